// textures.h -- the procedural texture images of the kit and their alternatives
#pragma once

#include <string>
#include <vector>

#include "tools/kitgen/image.h"

// An image and its path below the kit folder ("stone.tga", "textures/wood_oak.tga").
struct KgNamedImage {
    std::string path;
    KgImage     image;
};

// Every texture the models name (cube-map faces included), then the alternatives of
// the folders "textures" and "bonus".
std::vector<KgNamedImage> kgMakeTextures();

// The image of a path in the list; null when missing.
const KgImage *kgFindImage(const std::vector<KgNamedImage> &images, const std::string &path);

// Deterministic noise in 0..1, tiling with the period (lattice cells) given.
float kgNoise(float x, float y, int period, unsigned seed);
float kgFractal(float x, float y, int period, unsigned seed, int octaves);

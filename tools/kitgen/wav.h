// wav.h -- the four interface sounds, synthesised, as PCM WAV files
#pragma once

#include <string>
#include <vector>

enum { KG_SOUND_RATE = 22050 };

// Samples (-1..1) of the sound named "select", "moved", "inplace" or "done"; empty otherwise.
std::vector<float> kgSynthSound(const std::string &name);
// RIFF WAVE file: one "fmt " chunk (PCM, mono, 16 bits) and one "data" chunk.
std::vector<unsigned char> kgWavBytes(const std::vector<float> &samples, int rate);

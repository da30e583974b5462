// parts.h -- the geometry of every single part of the windmill, and of the axis model
#pragma once

#include "tools/kitgen/mesh.h"

// Drawing frame of the parts: y up, the mill's front faces +z, the ground is y = 0,
// the tower's axis is the y axis (the cap turns about it). Units are model units.
// The kit stands them upright with z up when it builds them (kit.cpp); the axis
// model is drawn in the kit's frame directly.
constexpr double kgPlinthTop = 100.0;
constexpr double kgTowerTop = 900.0;
constexpr double kgHubY = 1000.0;   // height of the windshaft
constexpr double kgSailZ = 407.0;   // plane of the sails
constexpr double kgSackX = 440.0;   // where the sack hangs, below the jib

// Corner radius of the tower's octagon at a height (it narrows upwards).
double kgTowerRadius(double y);
// Point at an angle (degrees from +z towards +x) and radius, at a height.
KgVec kgRound(double angle, double radius, double y);
// Frame on tower face k (0 = front, counting towards +x) at a height: origin on the
// face's middle line, x along the face, y up the (leaning) face, z out of it.
KgFrame kgTowerFace(int face, double y);

KgModel kgMakePlinth();
KgModel kgMakeSteps();
KgModel kgMakeFence();
KgModel kgMakeBody();
KgModel kgMakeDoor();
KgModel kgMakeWindows();
KgModel kgMakeGallery();
KgModel kgMakeSack();
KgModel kgMakeHood();
KgModel kgMakeWindshaft();
// Sail 0..3: towards upper right, upper left, lower left, lower right seen from the front.
KgModel kgMakeSail(int which);
KgModel kgMakeAxis();

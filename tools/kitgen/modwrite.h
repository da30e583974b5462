// modwrite.h -- ".mod" text of a model record, and the stand-by (ghost) twin of a model
#pragma once

#include <string>

#include "tools/kitgen/mesh.h"

// A number as a model-file token: fixed point, no exponent, trailing zeros dropped.
std::string kgNum(double v, int decimals);

std::string kgModelText(const KgModel &m);

// The look of a part that is not placed yet: the same points (so markers keep their
// ids) in one pale, see-through layer, and the ghosts of its children.
KgModel kgGhostOf(const KgModel &m);

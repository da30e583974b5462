// axis.h -- the kit's axis model: the start-up check and the arrows' distance from a part
#pragma once

// Loads the kit's "axis.mod" on its own once: when it cannot be loaded or its box
// reaches no x but 0 (the arrows would stand on the part, and no drag could move it),
// prints "axis model missing or flat: <path>". 1 when the model is usable, else 0.
int appCheckAxisModel();

// The move arrows' distance d from the part: 1.2 x r x the axis model's box maximum x.
// When that is 0 (no axis model, or a flat one), 1.2 x half the part's largest extent,
// what an axis model as large as the part would give, so the part can still be placed.
float appArrowDistance(float axisMaxX, float r, float partExtent);

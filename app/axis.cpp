// axis.cpp -- the kit's axis model: the start-up check and the arrows' distance from a part
#include "app/axis.h"

#include <cstdio>
#include <cstdlib>

#include "app/path.h"
#include "core/matrix.h"
#include "core/strings.h"
#include "model/load.h"
#include "model/query.h"

// Takes the axis model's reach from its box's maximum x: the check loads a temporary copy to
// measure it, the distance function scales a value passed in, and both reject zero and NaN.
int appCheckAxisModel()
{
    char path[APP_PATH_SIZE], folder[APP_PATH_SIZE];
    gluiStrCopyN(appKitPath("axis.mod"), path, sizeof path);
    gluiStrCopyN(appKitPath(nullptr), folder, sizeof folder);
    Model *axis = path[0] ? modelLoad(path, folder) : nullptr;
    float maxX = 0.0f;
    if (axis) {
        GluiMatrix identity;
        gluiMatIdentity(&identity);
        maxX = modelBoundsUnder(axis, &identity).max[0];
        modelFree(axis);
    }
    // A failed load arrives here with maxX still 0; the self-comparison fails only for NaN, and a
    // negative maximum passes.
    if (maxX != 0.0f && maxX == maxX)
        return 1;
    char shown[APP_PATH_SIZE];
    printf("axis model missing or flat: %s\n", appHostForm(path, shown, (int)sizeof shown));
    return 0;
}

float appArrowDistance(float axisMaxX, float r, float partExtent)
{
    float d = axisMaxX * 1.2f * r;
    // A negative distance is returned with its sign, so callers needing a width must take its
    // magnitude.
    if (d != 0.0f && d == d)
        return d;
    // A partExtent of 10 gives 6.
    return 1.2f * 0.5f * partExtent;
}

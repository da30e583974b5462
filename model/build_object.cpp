// build_object.cpp -- child placements, collide objects, joints and their weights
#include "model/build.h"

#include "core/strings.h"

#include <cstring>

// Adds child placements and collide objects to a model, each under a fresh serial, and joints
// under their names, every joint with its own table of weights keyed by point id. Arguments are
// checked before a table gains a record, and a new record is zeroed before it is filled. A joint
// has to be added before modelSetWeight can attach points to it. Success gives the serial or 1,
// refusal gives 0.
static int modelBuildNameFits(const char *name)
{
    return name && strnlen(name, MODEL_NAME_SIZE) < MODEL_NAME_SIZE;
}

int modelAddChild(Model *model, Model *child, const char *name, const float position[3],
                  const float scale[3], const float rotation[9], const char *jointName,
                  float attachWeight)
{
    if (!model || !position || !scale || !rotation || !modelBuildNameFits(name))
        return 0;
    // A null joint name is allowed and leaves the field empty from the memset; one that is too
    // long refuses the whole placement.
    if (jointName && !modelBuildNameFits(jointName))
        return 0;
    // A zero factor would flatten the child along that axis and could not be inverted. Negative
    // factors pass.
    if (scale[0] == 0.0f || scale[1] == 0.0f || scale[2] == 0.0f)
        return 0;
    int serial = modelNextChildSerial();
    ModelChild *placement = (ModelChild *)gluiTableAdd(&model->children, serial);
    if (!placement)
        return 0;
    memset(placement, 0, sizeof *placement);
    gluiStrCopyN(name, placement->name, MODEL_NAME_SIZE);
    placement->serial = serial;
    // Keeps the pointer itself, not a copy of the child model.
    placement->model = child;
    memcpy(placement->position, position, sizeof placement->position);
    memcpy(placement->scale, scale, sizeof placement->scale);
    memcpy(placement->rotation, rotation, sizeof placement->rotation);
    if (jointName)
        gluiStrCopyN(jointName, placement->jointName, MODEL_NAME_SIZE);
    placement->attachWeight = attachWeight;
    // Needs setting by hand, because the memset leaves 0, which could be read as a real index.
    placement->childTransformIndex = -1;
    return serial;
}

int modelAddCollide(Model *model, const char *name, int type, const float position[3],
                    const float size[3], const float matrix[9], const float values[3], int value)
{
    if (!model || !position || !size || !matrix || !values || !modelBuildNameFits(name))
        return 0;
    // Same rule as for a child's scale: zero on one axis is enough to refuse.
    if (size[0] == 0.0f || size[1] == 0.0f || size[2] == 0.0f)
        return 0;
    int serial = modelNextCollideSerial();
    ModelCollide *collide = (ModelCollide *)gluiTableAdd(&model->collides, serial);
    if (!collide)
        return 0;
    memset(collide, 0, sizeof *collide);
    gluiStrCopyN(name, collide->name, MODEL_NAME_SIZE);
    collide->serial = serial;
    collide->type = type;
    memcpy(collide->position, position, sizeof collide->position);
    memcpy(collide->size, size, sizeof collide->size);
    memcpy(collide->matrix, matrix, sizeof collide->matrix);
    memcpy(collide->values, values, sizeof collide->values);
    collide->value = value;
    return serial;
}

static float modelBuildClamp01(float value)
{
    // 1.5 becomes 1 and -0.2 becomes 0; a NaN fails both tests and is returned as it came.
    if (value > 1.0f)
        return 1.0f;
    if (value < 0.0f)
        return 0.0f;
    return value;
}

// A new joint record under the name. "world" is never found by modelFindJoint, so
// its stored record is set up anew each time: what the old one held is given back.
static ModelJoint *modelBuildNewJoint(Model *model, const char *name)
{
    // The old weights must be released before the memset below, which would drop the table's hold
    // on them. The add then returns this same record, as its key is already present.
    ModelJoint *old = (ModelJoint *)gluiTableFind(&model->joints, name);
    if (old)
        gluiTableFree(&old->weights);
    ModelJoint *joint = (ModelJoint *)gluiTableAdd(&model->joints, name);
    if (!joint)
        return nullptr;
    memset(joint, 0, sizeof *joint);
    gluiStrCopyN(name, joint->name, MODEL_NAME_SIZE);
    gluiTableInit(&joint->weights, sizeof(ModelWeight), GLUI_TABLE_INTKEY);
    for (int i = 0; i < 3; i++)
        joint->poseScale[i] = 1.0f;
    // Indices 0, 4 and 8 are the diagonal of the 3 x 3 matrix, so this is the identity.
    for (int i = 0; i < 9; i++)
        joint->poseRotation[i] = (i % 4 == 0) ? 1.0f : 0.0f;
    return joint;
}

int modelAddJoint(Model *model, const char *name, float x, float y, float z,
                  const char *parentName, const float factors[3])
{
    if (!model || !factors || !modelBuildNameFits(name) || !modelBuildNameFits(parentName))
        return 0;
    // A joint that is its own parent would make a walk up the parents endless. The parent is kept
    // by name and need not exist yet.
    if (strcmp(parentName, name) == 0) {
        modelSetError("Bad joint parent");
        return 0;
    }
    // A joint found here is updated in place: it keeps its weights, poseScale and poseRotation,
    // while parent, positions, factors and matrices are set anew.
    ModelJoint *joint = modelFindJoint(model, name);
    if (!joint)
        joint = modelBuildNewJoint(model, name);
    if (!joint)
        return 0;
    gluiStrCopyN(parentName, joint->parentName, MODEL_NAME_SIZE);
    const float position[3] = { x, y, z };
    for (int i = 0; i < 3; i++) {
        joint->position[i] = position[i];
        joint->currentPosition[i] = position[i];
        joint->factors[i] = modelBuildClamp01(factors[i]);
    }
    for (int i = 0; i < 4; i++)
        gluiMatIdentity(&joint->poseMatrices[i]);
    // The bind pose is a pure shift, so its inverse shifts back: for a joint at (1, 2, 3) it moves
    // a point by (-1, -2, -3), into the joint's own frame.
    GluiMatrix translation;
    gluiMatIdentity(&translation);
    gluiMatTranslate(&translation, x, y, z);
    gluiMatInvert(&translation, &joint->bindInverse);
    return 1;
}

int modelSetWeight(Model *model, const char *jointName, int pointId, float weight)
{
    if (!model || !jointName)
        return 0;
    ModelJoint *joint = modelFindJoint(model, jointName);
    // A weight for "world" ends here as well, since modelFindJoint never finds that name.
    if (!joint) {
        modelSetError("cannot find joint");
        return 0;
    }
    // Zero means no influence, so the entry is dropped instead of stored. The result is 1 even
    // when the point had no entry.
    if (weight == 0.0f) {
        gluiTableRemove(&joint->weights, pointId);
        return 1;
    }
    // A second weight for the same point replaces the first, as the add returns the existing
    // entry.
    ModelWeight *entry = (ModelWeight *)gluiTableAdd(&joint->weights, pointId);
    if (!entry)
        return 0;
    entry->pointId = pointId;
    entry->weight = weight;
    return 1;
}

// textures.h -- the GL textures made of model pictures, one for each picture in each
// form, shared by every slot of every model that shows it
#pragma once

#include "scene/records.h"

// Uploads the picture into the texture bound to its target.
typedef void (*SceneUpload)(const void *data);

// Makes *name show the wanted picture (cube, format, serials, size; users ignored): a
// texture already showing it is shared, another is made and uploaded. What *name held
// before is given back when it showed another picture; when it shows this one already,
// reupload sends the pixels again (they may have changed in place). Leaves the texture
// bound to its target. 1, or 0 when no texture could be had (*name then 0).
int  sceneTextureHold(SceneContext *ctx, unsigned int *name, const SceneTexture *wanted,
                      SceneUpload upload, const void *data, int reupload);
// Gives back one use of the texture; the last use deletes it. A name the table does not
// know is deleted at once.
void sceneTextureRelease(SceneContext *ctx, unsigned int name);
// GL textures made and not yet deleted.
int  sceneTextureCount(const SceneContext *ctx);

// scene.h -- the scene engine: registry of loaded models, current-model editing, display flags, renderer
#pragma once

#include "scene/records.h"    // SceneContext and every record of the engine, flag constants
#include "scene/registry.h"   // context life, models, transforms, extent, status, GL extensions
#include "scene/flags.h"      // display-flag setters
#include "scene/edit.h"       // the current model
#include "scene/arrays.h"     // shared vertex arrays and their helpers
#include "scene/render.h"     // frame pass, layers, textures

// uiimages.h -- every image of the interface folder "ui"
#pragma once

#include <vector>

#include "tools/kitgen/font.h"
#include "tools/kitgen/textures.h"

// Mode, menu, drag-mode and move buttons, the tick, the splash background and the
// off, on and locked look of each view option; paths relative to "ui". Buttons that
// the application keys black have exactly black backgrounds and no black elsewhere.
std::vector<KgNamedImage> kgMakeUiImages(KgFont &font);

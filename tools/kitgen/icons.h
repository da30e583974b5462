// icons.h -- the kit's own images: part icons, splash screen, action slot toggles
#pragma once

#include <vector>

#include "tools/kitgen/font.h"
#include "tools/kitgen/kit.h"
#include "tools/kitgen/textures.h"

// Every image of the kit's "glui" folder, paths relative to it ("door.tga",
// "splash.tga", "on_action1.tga").
std::vector<KgNamedImage> kgMakeKitIcons(const KgKit &kit, const std::vector<KgNamedImage> &textures,
                                         KgFont &font);

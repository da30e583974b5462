// glui.h -- the UI toolkit for the application: window, events, view, panels, textures, text
#pragma once

#include "toolkit/clock.h"
#include "toolkit/draw.h"
#include "toolkit/element.h"
#include "toolkit/errorlog.h"
#include "toolkit/flyin.h"
#include "toolkit/input.h"
#include "toolkit/panel.h"
#include "toolkit/shell.h"
#include "toolkit/text.h"
#include "toolkit/texture.h"
#include "toolkit/view.h"

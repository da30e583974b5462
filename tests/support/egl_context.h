// egl_context.h -- an offscreen OpenGL context for the GL tests and the benchmarks:
// surfaceless Mesa, a pbuffer of RGBA 8 bits and a 24-bit depth buffer, compatibility
// profile, so the fixed-function calls work as on a window.
#pragma once

// Makes a new context of width x height current; false when EGL or Mesa can't give one.
bool testOffscreenContext(int width, int height);

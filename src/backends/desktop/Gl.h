#pragma once

// OpenGL for the player: libepoxy's loader on the desktop, the OpenGL ES 3 (WebGL 2) headers in
// the browser build. The renderer uses only what both offer.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

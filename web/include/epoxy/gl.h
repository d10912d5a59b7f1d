#pragma once
// The browser has no libepoxy: WebGL 2 is OpenGL ES 3.0, whose functions Emscripten declares
// and links directly. The renderer keeps to the calls both share, so this is all it needs.
#include <GLES3/gl3.h>

#pragma once
// The GL entry points: libepoxy's loader on the desktop (desktop GL 3.3 or GLES 3.0, whichever
// context was made), the browser's WebGL2 under emscripten. The renderer keeps to what GL 3.3 core
// and GLES 3.0 have in common; ShaderDialect says which shading language the context speaks.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

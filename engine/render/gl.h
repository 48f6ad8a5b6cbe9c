// The one place the GL API is included from: OpenGL ES 3.0 only, so everything here also maps
// onto WebGL 2. Private to engine/render's sources.
#pragma once

#include <GLES3/gl3.h>

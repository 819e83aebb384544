// Compiling and linking GLSL for the device: the generated stage programs and the pixel shaders share one
// path, so both report failures the same way. Names are GL object names (0: failed, reason on stderr).
#pragma once

#include <string>

namespace Veltrix {

// theKind is GL_VERTEX_SHADER or GL_FRAGMENT_SHADER; theWhat names the shader in the message ("a pixel
// shader"); with theShowSource the failing source follows the compiler's log.
unsigned CompileGLShader(unsigned theKind, const std::string& theSource, const char* theWhat,
                         bool theShowSource);
// Links the two shaders into a program; the shaders stay the caller's.
unsigned LinkGLProgram(unsigned theVertex, unsigned theFragment, const char* theWhat);

}  // namespace Veltrix

// Turns GLSL text into GL shader and program objects on the current context, asking GL for the
// status after each step so that a failure prints GL's log, frees the half-made object and returns
// 0.
#define GL_GLEXT_PROTOTYPES 1
#include "Veltrix/GLShaderBuild.h"

#include <GL/glcorearb.h>

#include <cstdio>

namespace Veltrix {

unsigned CompileGLShader(unsigned theKind, const std::string& theSource, const char* theWhat,
                         bool theShowSource) {
  GLuint aShader = glCreateShader(theKind);
  const char* aText = theSource.c_str();
  glShaderSource(aShader, 1, &aText, nullptr);
  glCompileShader(aShader);
  GLint anOk = 0;
  glGetShaderiv(aShader, GL_COMPILE_STATUS, &anOk);
  if (anOk) return aShader;
  char aLog[2048] = {};
  // The log must be read before the shader is deleted; one longer than the buffer is cut short,
  // still zero-terminated.
  glGetShaderInfoLog(aShader, sizeof aLog - 1, nullptr, aLog);
  std::fprintf(stderr, "Veltrix: %s does not compile:\n%s%s", theWhat, aLog, theShowSource ? aText : "");
  glDeleteShader(aShader);
  return 0;
}

unsigned LinkGLProgram(unsigned theVertex, unsigned theFragment, const char* theWhat) {
  GLuint aProgram = glCreateProgram();
  // Both shaders stay attached after a successful link, so one the caller then deletes is only
  // marked, and goes when the program does.
  glAttachShader(aProgram, theVertex);
  glAttachShader(aProgram, theFragment);
  glLinkProgram(aProgram);
  GLint anOk = 0;
  glGetProgramiv(aProgram, GL_LINK_STATUS, &anOk);
  if (anOk) return aProgram;
  char aLog[2048] = {};
  glGetProgramInfoLog(aProgram, sizeof aLog - 1, nullptr, aLog);
  std::fprintf(stderr, "Veltrix: %s does not link:\n%s", theWhat, aLog);
  // Deleting the program detaches the shaders without deleting them, so the caller still has both
  // to free.
  glDeleteProgram(aProgram);
  return 0;
}

}  // namespace Veltrix

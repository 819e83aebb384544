// A copy that scales, drawn as one textured quad. GL's blit would do the same, but the software rasteriser
// draws a scaled blit through a blit program of its own, whose making costs some 50 ms of processor time the
// first time (a window smaller than the game's screen scales every frame from the first one); this quad's
// program costs a few.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include "Veltrix/D3DObjects.h"
#include "Veltrix/GLShaderBuild.h"

namespace Veltrix {
namespace {

// The quad's corners come from the vertex number: no vertex buffer. uTo is the target rectangle in clip
// space, uFrom the source rectangle in texture coordinates, both as (left, top, right, bottom) in the rows
// as stored.
const char* const kVertexSource =
    "#version 330 core\n"
    "uniform vec4 uTo;\n"
    "uniform vec4 uFrom;\n"
    "out vec2 vCoord;\n"
    "void main() {\n"
    "  vec2 aCorner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));\n"
    "  vCoord = mix(uFrom.xy, uFrom.zw, aCorner);\n"
    "  gl_Position = vec4(mix(uTo.xy, uTo.zw, aCorner), 0.0, 1.0);\n"
    "}\n";

const char* const kFragmentSource =
    "#version 330 core\n"
    "uniform sampler2D uSource;\n"
    "in vec2 vCoord;\n"
    "out vec4 oColor;\n"
    "void main() { oColor = texture(uSource, vCoord); }\n";

// The unit the copy samples on: above the stages', which keep their bindings.
constexpr int kCopyUnit = D3D_MAX_STAGES + 1;

}  // namespace

bool Device::DrawScaledCopy(TextureData& theFrom, const RECT& theFromRect, UINT theToWidth, UINT theToHeight,
                            const RECT& theToRect, bool theLinear) {
  const unsigned aTexture = theFrom.TextureForDraw();
  if (!aTexture || theToWidth == 0 || theToHeight == 0) return false;
  if (!mScaledCopyProgram) {
    const unsigned aVertex = CompileGLShader(GL_VERTEX_SHADER, kVertexSource, "the scaled copy", true);
    const unsigned aFragment = CompileGLShader(GL_FRAGMENT_SHADER, kFragmentSource, "the scaled copy", true);
    if (aVertex && aFragment) mScaledCopyProgram = LinkGLProgram(aVertex, aFragment, "the scaled copy");
    if (aVertex) glDeleteShader(aVertex);
    if (aFragment) glDeleteShader(aFragment);
    if (!mScaledCopyProgram) return false;
    mScaledCopyTo = glGetUniformLocation(mScaledCopyProgram, "uTo");
    mScaledCopyFrom = glGetUniformLocation(mScaledCopyProgram, "uFrom");
    glUseProgram(mScaledCopyProgram);
    glUniform1i(glGetUniformLocation(mScaledCopyProgram, "uSource"), kCopyUnit);
    glGenVertexArrays(1, &mScaledCopyArray);
    glGenSamplers(1, &mScaledCopySampler);
    glSamplerParameteri(mScaledCopySampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(mScaledCopySampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  const GLint aFilter = theLinear ? GL_LINEAR : GL_NEAREST;
  glSamplerParameteri(mScaledCopySampler, GL_TEXTURE_MIN_FILTER, aFilter);
  glSamplerParameteri(mScaledCopySampler, GL_TEXTURE_MAG_FILTER, aFilter);
  // As a blit writes: every channel, no blending, depth or culling (the next draw sets its own states).
  glViewport(0, 0, GLsizei(theToWidth), GLsizei(theToHeight));
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glUseProgram(mScaledCopyProgram);
  const float aWidth = float(theToWidth), aHeight = float(theToHeight);
  glUniform4f(mScaledCopyTo, 2.0f * float(theToRect.left) / aWidth - 1.0f,
              2.0f * float(theToRect.top) / aHeight - 1.0f, 2.0f * float(theToRect.right) / aWidth - 1.0f,
              2.0f * float(theToRect.bottom) / aHeight - 1.0f);
  const float aFromWidth = float(theFrom.mWidth), aFromHeight = float(theFrom.mHeight);
  glUniform4f(mScaledCopyFrom, float(theFromRect.left) / aFromWidth, float(theFromRect.top) / aFromHeight,
              float(theFromRect.right) / aFromWidth, float(theFromRect.bottom) / aFromHeight);
  glActiveTexture(GL_TEXTURE0 + kCopyUnit);
  glBindTexture(GL_TEXTURE_2D, aTexture);
  glBindSampler(kCopyUnit, mScaledCopySampler);
  glBindVertexArray(mScaledCopyArray);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindTexture(GL_TEXTURE_2D, 0);
  mFixedStateDirty = true;
  return true;
}

}  // namespace Veltrix

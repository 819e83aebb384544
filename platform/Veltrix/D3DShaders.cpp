// Pixel shaders in our GLSL form, the refused vertex shaders, and the validation of the texture stages.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include "Veltrix/D3DObjects.h"
#include "Veltrix/D3DShaderGen.h"
#include "Veltrix/GLShaderBuild.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace Veltrix {
namespace {

// Shader text is at most this long: it comes from resource files.
constexpr size_t kMaxShaderText = 1u << 16;

bool GeneratedOperation(DWORD theOp) {
  switch (theOp) {
    case D3DTOP_SELECTARG1:
    case D3DTOP_SELECTARG2:
    case D3DTOP_MODULATE:
    case D3DTOP_MODULATE2X:
    case D3DTOP_MODULATE4X:
    case D3DTOP_ADD:
    case D3DTOP_ADDSIGNED:
    case D3DTOP_SUBTRACT:
    case D3DTOP_BLENDDIFFUSEALPHA:
    case D3DTOP_BLENDTEXTUREALPHA:
    case D3DTOP_BLENDFACTORALPHA:
    case D3DTOP_BLENDCURRENTALPHA:
      return true;
    default:
      return false;
  }
}

bool GeneratedArgument(DWORD theArg) {
  return (theArg & D3DTA_SELECTMASK) <= D3DTA_SPECULAR &&
         (theArg & ~DWORD(D3DTA_SELECTMASK | D3DTA_COMPLEMENT | D3DTA_ALPHAREPLICATE)) == 0;
}

// The arguments an operation reads: SELECTARG1 only the first, SELECTARG2 only the second.
bool ArgumentsSupported(DWORD theOp, DWORD theArg1, DWORD theArg2) {
  return (theOp == D3DTOP_SELECTARG2 || GeneratedArgument(theArg1)) &&
         (theOp == D3DTOP_SELECTARG1 || GeneratedArgument(theArg2));
}

}  // namespace

PixelShader::~PixelShader() { GLContext::Delete(GLContext::Kind::kShader, mFragment); }

HRESULT PixelShader::QueryInterface(REFIID riid, void** ppvObject) {
  if (!ppvObject) return E_POINTER;
  *ppvObject = nullptr;
  if (!SameIID(riid, IID_IUnknown)) return E_NOINTERFACE;
  AddRef();
  *ppvObject = static_cast<IDirect3DPixelShader9*>(this);
  return S_OK;
}

HRESULT Device::CreatePixelShader(const DWORD* pFunction, IDirect3DPixelShader9** ppShader) {
  if (!ppShader) return D3DERR_INVALIDCALL;
  *ppShader = nullptr;
  HRESULT aResult;
  if (Refuse("CreatePixelShader", aResult)) return aResult;
  if (!pFunction) return D3DERR_INVALIDCALL;
  const char* aText = reinterpret_cast<const char*>(pFunction);
  const size_t aLength = strnlen(aText, kMaxShaderText + 1);
  if (aLength > kMaxShaderText) return D3DERR_INVALIDCALL;
  const std::string aBody(aText, aLength);
  // Assembly-language shader text is not ours to read.
  const size_t aStart = aBody.find_first_not_of(" \t\r\n");
  if (aStart != std::string::npos && aBody.compare(aStart, 3, "ps_") == 0) {
    std::fprintf(stderr, "Veltrix: pixel shader text in another shader language is refused\n");
    return D3DERR_INVALIDCALL;
  }
  const GLuint aShader =
      CompileGLShader(GL_FRAGMENT_SHADER, PixelShaderSource(aBody), "a pixel shader", false);
  if (!aShader) return D3DERR_INVALIDCALL;
  // Linked once with a plain vertex stage, so that a shader that can never link is refused here.
  ProgramSetup aSetup;
  aSetup.mPixelShader = true;
  aSetup.mStages = D3D_MAX_STAGES;
  const GLuint aVertex =
      CompileGLShader(GL_VERTEX_SHADER, VertexShaderSource(aSetup), "a generated shader", true);
  const GLuint aProgram = aVertex ? LinkGLProgram(aVertex, aShader, "a pixel shader") : 0;
  if (aProgram) glDeleteProgram(aProgram);
  if (aVertex) glDeleteShader(aVertex);
  if (!aProgram) {
    glDeleteShader(aShader);
    return D3DERR_INVALIDCALL;
  }
  auto* aPixelShader = new (std::nothrow) PixelShader(aShader);
  if (!aPixelShader) {
    glDeleteShader(aShader);
    return E_OUTOFMEMORY;
  }
  *ppShader = aPixelShader;
  return D3D_OK;
}

HRESULT Device::CreateVertexShader(const DWORD*, IDirect3DVertexShader9** ppShader) {
  if (ppShader) *ppShader = nullptr;
  HRESULT aResult;
  if (Refuse("CreateVertexShader", aResult)) return aResult;
  // This system has no vertex-shader text: the generated vertex stage does all vertex work.
  return D3DERR_INVALIDCALL;
}

HRESULT Device::ValidateDevice(DWORD* pNumPasses) {
  if (pNumPasses) *pNumPasses = 0;
  HRESULT aResult;
  if (Refuse("ValidateDevice", aResult)) return aResult;
  if (!pNumPasses) return D3DERR_INVALIDCALL;
  if (!mPixelShader) {
    for (int i = 0; i < D3D_MAX_STAGES; ++i) {
      const auto& ts = mStageStates[i];
      if (ts[D3DTSS_COLOROP] == D3DTOP_DISABLE) break;
      if (!GeneratedOperation(ts[D3DTSS_COLOROP])) return D3DERR_UNSUPPORTEDCOLOROPERATION;
      if (!ArgumentsSupported(ts[D3DTSS_COLOROP], ts[D3DTSS_COLORARG1], ts[D3DTSS_COLORARG2]))
        return D3DERR_UNSUPPORTEDCOLORARG;
      // A disabled alpha operation under an enabled colour operation passes the alpha on.
      if (ts[D3DTSS_ALPHAOP] == D3DTOP_DISABLE) continue;
      if (!GeneratedOperation(ts[D3DTSS_ALPHAOP])) return D3DERR_UNSUPPORTEDALPHAOPERATION;
      if (!ArgumentsSupported(ts[D3DTSS_ALPHAOP], ts[D3DTSS_ALPHAARG1], ts[D3DTSS_ALPHAARG2]))
        return D3DERR_UNSUPPORTEDALPHAARG;
    }
  }
  *pNumPasses = 1;
  return D3D_OK;
}

}  // namespace Veltrix

/*
 * Receives the device state an effect sets while a pass is applied and sorts it three ways.
 * Render, sampler and texture-stage states become commands in mOut, each led by its own non-zero
 * byte, since CompileEffect closes a pass's list with a 0. Fixed-function, texture, N-patch and
 * vertex-format calls store a refusal text in mError, which CompileEffect reads after the pass and
 * turns into a failed compile. Shader and constant calls leave nothing but a log line. All three
 * kinds return S_OK, so mError is the sole sign of a refusal.
 */
#include "FaynAppFramework/Renderer/CD3DEffectStateManager.h"

#include "FaynAppFramework/Foundation/Buffer.h"

#include <cstdarg>
#include <cstdio>

namespace Fayn {

namespace {
const char kTransformRefused[] = "Fixed-function transform parameters should not be set directly in fx files";
const char kLightingRefused[] = "Fixed-function lighting parameters should not be set directly in fx files";
const char kTextureRefused[] = "Textures should not be set directly from fx files";
const char kNPatchRefused[] = "NPatchMode is not supported in our framework";
const char kFVFRefused[] = "Vertex format should not be set directly in fx files";
}  // namespace

// Formats into a fixed 256-byte line; vsnprintf cuts longer text at 255 characters and still ends
// it with a null.
void CD3DEffectStateManager::LogF(const char* theFormat, ...) {
  char aLine[256];
  va_list aArgs;
  va_start(aArgs, theFormat);
  std::vsnprintf(aLine, sizeof aLine, theFormat, aArgs);
  va_end(aArgs);
  Log(aLine);
}

// Later texts are dropped until Reset empties mError, so a pass that calls SetLight and then
// SetFVF reports the lighting text.
void CD3DEffectStateManager::Error(const char* theText) {
  if (mError.empty() && theText != nullptr) mError = theText;
}

HRESULT CD3DEffectStateManager::QueryInterface(REFIID, void**) {
  Log("QueryInterface");
  return kNoInterface;
}

// The count starts at 0, not 1, so a new manager is held by nobody until the first AddRef, which
// returns 1.
ULONG CD3DEffectStateManager::AddRef() {
  Log("AddRef");
  return ++mRefCount;
}

// Going from 1 to 0 returns 0 but leaves the object alive; only a further call at 0 deletes it.
// This is why CompileEffect follows its last Release with an explicit delete.
ULONG CD3DEffectStateManager::Release() {
  Log("Release");
  if (mRefCount > 0) return --mRefCount;
  delete this;
  return 0;
}

HRESULT CD3DEffectStateManager::SetTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX*) {
  LogF("SetTransform: %d", int(State));
  Error(kTransformRefused);
  return S_OK;
}

HRESULT CD3DEffectStateManager::SetMaterial(const D3DMATERIAL9*) {
  Log("SetMaterial:");
  Error(kLightingRefused);
  return S_OK;
}

HRESULT CD3DEffectStateManager::SetLight(DWORD Index, const D3DLIGHT9*) {
  LogF("SetLight: %d", int(Index));
  Error(kLightingRefused);
  return S_OK;
}

HRESULT CD3DEffectStateManager::LightEnable(DWORD Index, BOOL Enable) {
  LogF("LightEnable: %d, %d", int(Index), int(Enable));
  Error(kLightingRefused);
  return S_OK;
}

HRESULT CD3DEffectStateManager::SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) {
  LogF("SetRenderState: %d = %d", int(State), int(Value));
  // Command 1 is the state number, then its value: setting D3DRS_ZENABLE (7) to 1 writes 1, 7, 1.
  mOut->WriteByte(1);
  mOut->WriteLong(int32_t(State));
  mOut->WriteLong(int32_t(Value));
  return S_OK;
}

HRESULT CD3DEffectStateManager::SetTexture(DWORD Stage, IDirect3DBaseTexture9* pTexture) {
  LogF("SetTexture: %d, 0x%08x", int(Stage), unsigned(reinterpret_cast<uintptr_t>(pTexture)));
  Error(kTextureRefused);
  return S_OK;
}

HRESULT CD3DEffectStateManager::SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type,
                                                     DWORD Value) {
  LogF("SetTextureStageState: %d[%d] = %d", int(Type), int(Stage), int(Value));
  // Command 3 puts the stage before the type, although the log line names the type first. Command
  // 2 below has the same layout with a sampler number, so the leading byte alone tells the two
  // apart.
  mOut->WriteByte(3);
  mOut->WriteByte(uint8_t(Stage));
  mOut->WriteLong(int32_t(Type));
  mOut->WriteLong(int32_t(Value));
  return S_OK;
}

HRESULT CD3DEffectStateManager::SetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD Value) {
  LogF("SetSamplerState: %d[%d] = %d", int(Type), int(Sampler), int(Value));
  mOut->WriteByte(2);
  mOut->WriteByte(uint8_t(Sampler));
  mOut->WriteLong(int32_t(Type));
  mOut->WriteLong(int32_t(Value));
  return S_OK;
}

HRESULT CD3DEffectStateManager::SetNPatchMode(FLOAT NumSegments) {
  LogF("SetNPatchMode: %f", double(NumSegments));
  Error(kNPatchRefused);
  return S_OK;
}

HRESULT CD3DEffectStateManager::SetFVF(DWORD FVF) {
  LogF("SetFVF: %d", int(FVF));
  Error(kFVFRefused);
  return S_OK;
}

// Not a refusal: an effect sets its shaders through here, so recording an error would fail each
// pass that has one. WriteShader takes the code from the pass description instead.
HRESULT CD3DEffectStateManager::SetVertexShader(IDirect3DVertexShader9*) {
  Log("SetVertexShader:");
  return S_OK;
}

HRESULT CD3DEffectStateManager::SetPixelShader(IDirect3DPixelShader9*) {
  Log("SetPixelShader:");
  return S_OK;
}

// The constant setters drop the values; what the format keeps of a constant is its name, semantic
// and registers, written by ProcessConstantTable.
HRESULT CD3DEffectStateManager::SetVertexShaderConstantF(UINT RegisterIndex, const FLOAT*,
                                                         UINT RegisterCount) {
  LogF("SetVertexShaderConstantF: %d, %d", int(RegisterIndex), int(RegisterCount));
  return S_OK;
}

HRESULT CD3DEffectStateManager::SetVertexShaderConstantI(UINT RegisterIndex, const INT*, UINT RegisterCount) {
  LogF("SetVertexShaderConstantI: %d, %d", int(RegisterIndex), int(RegisterCount));
  return S_OK;
}

HRESULT CD3DEffectStateManager::SetVertexShaderConstantB(UINT RegisterIndex, const BOOL*,
                                                         UINT RegisterCount) {
  LogF("SetVertexShaderConstantB: %d, %d", int(RegisterIndex), int(RegisterCount));
  return S_OK;
}

HRESULT CD3DEffectStateManager::SetPixelShaderConstantF(UINT RegisterIndex, const FLOAT*,
                                                        UINT RegisterCount) {
  LogF("SetPixelShaderConstantF: %d, %d", int(RegisterIndex), int(RegisterCount));
  return S_OK;
}

HRESULT CD3DEffectStateManager::SetPixelShaderConstantI(UINT RegisterIndex, const INT*, UINT RegisterCount) {
  LogF("SetPixelShaderConstantI: %d, %d", int(RegisterIndex), int(RegisterCount));
  return S_OK;
}

HRESULT CD3DEffectStateManager::SetPixelShaderConstantB(UINT RegisterIndex, const BOOL*, UINT RegisterCount) {
  LogF("SetPixelShaderConstantB: %d, %d", int(RegisterIndex), int(RegisterCount));
  return S_OK;
}

}  // namespace Fayn

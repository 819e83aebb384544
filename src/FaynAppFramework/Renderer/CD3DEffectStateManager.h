// The state manager the effect compiler installs on an effect while it applies each pass once: render,
// sampler and texture-stage states are written to the output as the compiled format's state commands;
// transforms, lighting, textures, N-patches and vertex formats are refused (the first refusal since the
// last Reset is kept for the compiler to report); shaders and shader constants are accepted and dropped,
// as the compiler copies shaders from the pass and constants are set at run time. Every entry answers
// success to the library.
#pragma once

#include "Veltrix/D3DX9Effect.h"

#include <cstdint>
#include <string>

namespace Fayn {

class Buffer;

class CD3DEffectStateManager : public ID3DXEffectStateManager {
 public:
  // What QueryInterface answers: this manager gives out no other interface.
  static constexpr HRESULT kNoInterface = HRESULT(0x80000004);

  uint32_t mRefCount = 0;
  IDirect3DDevice9* mDevice;
  Buffer* mOut;
  std::string mError;

  CD3DEffectStateManager(IDirect3DDevice9* theDevice, Buffer* theOut) : mDevice(theDevice), mOut(theOut) {}
  CD3DEffectStateManager(const CD3DEffectStateManager&) = delete;
  CD3DEffectStateManager& operator=(const CD3DEffectStateManager&) = delete;
  ~CD3DEffectStateManager() override = default;

  HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
  // Release at a count of 0 destroys the manager; the compiler holds a reference of its own while the
  // manager is installed, so that never happens under it.
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) override;
  HRESULT SetMaterial(const D3DMATERIAL9* pMaterial) override;
  HRESULT SetLight(DWORD Index, const D3DLIGHT9* pLight) override;
  HRESULT LightEnable(DWORD Index, BOOL Enable) override;
  HRESULT SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) override;
  HRESULT SetTexture(DWORD Stage, IDirect3DBaseTexture9* pTexture) override;
  HRESULT SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value) override;
  HRESULT SetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD Value) override;
  HRESULT SetNPatchMode(FLOAT NumSegments) override;
  HRESULT SetFVF(DWORD FVF) override;
  HRESULT SetVertexShader(IDirect3DVertexShader9* pShader) override;
  HRESULT SetVertexShaderConstantF(UINT RegisterIndex, const FLOAT* pConstantData,
                                   UINT RegisterCount) override;
  HRESULT SetVertexShaderConstantI(UINT RegisterIndex, const INT* pConstantData, UINT RegisterCount) override;
  HRESULT SetVertexShaderConstantB(UINT RegisterIndex, const BOOL* pConstantData,
                                   UINT RegisterCount) override;
  HRESULT SetPixelShader(IDirect3DPixelShader9* pShader) override;
  HRESULT SetPixelShaderConstantF(UINT RegisterIndex, const FLOAT* pConstantData,
                                  UINT RegisterCount) override;
  HRESULT SetPixelShaderConstantI(UINT RegisterIndex, const INT* pConstantData, UINT RegisterCount) override;
  HRESULT SetPixelShaderConstantB(UINT RegisterIndex, const BOOL* pConstantData, UINT RegisterCount) override;

  void Reset() { mError.clear(); }
  // A line for every call; nothing keeps them.
  void Log(const char* theText) { (void)theText; }
  // Keeps theText unless a refusal is already recorded.
  void Error(const char* theText);

 private:
  void LogF(const char* theFormat, ...);
};

}  // namespace Fayn

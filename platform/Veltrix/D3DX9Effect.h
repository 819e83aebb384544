// The shapes of the Direct3D extension library's effect framework that the effect compiler calls: the
// effect, its state-manager callback interface, constant tables and the three entry points it resolves by
// name. Declarations only: the library is not on this host, its module handle stays null, and nothing here
// is implemented. The state manager's slots are in the library's order, since the library calls through
// them; the other interfaces list only the calls the compiler makes.
#pragma once

#include "Veltrix/Direct3D9.h"

// A plain character pointer, so the compiler accepts any string where a handle is expected and
// catches no mix-up between the two.
typedef const char* D3DXHANDLE;

// Used only through pointers in D3DXCreateEffectFromFileWFunc, so they can stay incomplete types.
struct D3DXMACRO;
struct ID3DXInclude;
struct ID3DXEffectPool;

// The values are shared with the library and count up from 0, so D3DXPC_OBJECT is 4. An entry
// inserted in the middle would shift the ones after it. The DWORD base fixes the field's size in
// the description structs.
enum D3DXPARAMETER_CLASS : DWORD {
  D3DXPC_SCALAR = 0,
  D3DXPC_VECTOR,
  D3DXPC_MATRIX_ROWS,
  D3DXPC_MATRIX_COLUMNS,
  D3DXPC_OBJECT,
  D3DXPC_STRUCT
};

// The order forms ranges: the textures run from 5 to 9 and the samplers from 10 to 14.
enum D3DXPARAMETER_TYPE : DWORD {
  D3DXPT_VOID = 0,
  D3DXPT_BOOL,
  D3DXPT_INT,
  D3DXPT_FLOAT,
  D3DXPT_STRING,
  D3DXPT_TEXTURE,
  D3DXPT_TEXTURE1D,
  D3DXPT_TEXTURE2D,
  D3DXPT_TEXTURE3D,
  D3DXPT_TEXTURECUBE,
  D3DXPT_SAMPLER,
  D3DXPT_SAMPLER1D,
  D3DXPT_SAMPLER2D,
  D3DXPT_SAMPLER3D,
  D3DXPT_SAMPLERCUBE
};

// Each set numbers its own registers, so float register 0 and sampler register 0 are different
// places. A RegisterIndex means nothing without its set.
enum D3DXREGISTER_SET : DWORD { D3DXRS_BOOL = 0, D3DXRS_INT4, D3DXRS_FLOAT4, D3DXRS_SAMPLER };

// Flags of ID3DXEffect::Begin: leave device, shader and sampler state as the passes set it.
#define D3DXFX_DONOTSAVESTATE 0x1
// Each flag is a bit of its own, so they combine with OR; all three together are 0x7.
#define D3DXFX_DONOTSAVESHADERSTATE 0x2
#define D3DXFX_DONOTSAVESAMPLERSTATE 0x4
// Compilation flag: no preshaders.
#define D3DXSHADER_NO_PRESHADER 0x100

struct D3DXEFFECT_DESC {
  LPCSTR Creator;
  UINT Parameters;
  UINT Techniques;
  UINT Functions;
};

// Passes is the upper bound for the index given to GetPass and BeginPass.
struct D3DXTECHNIQUE_DESC {
  LPCSTR Name;
  UINT Passes;
  UINT Annotations;
};

struct D3DXPASS_DESC {
  LPCSTR Name;
  UINT Annotations;
  // Shader token streams, in the form that the shader-size and constant-table entry points take as
  // pFunction.
  const DWORD* pVertexShaderFunction;
  const DWORD* pPixelShaderFunction;
};

// Class gives the shape and Type the kind of each component. A single row-major float4x4 has
// D3DXPC_MATRIX_ROWS, D3DXPT_FLOAT, 4 rows, 4 columns and 64 bytes.
struct D3DXPARAMETER_DESC {
  LPCSTR Name;
  LPCSTR Semantic;
  D3DXPARAMETER_CLASS Class;
  D3DXPARAMETER_TYPE Type;
  UINT Rows;
  UINT Columns;
  // 0 for a parameter that is not an array, so a loop over elements must treat 0 as one value.
  UINT Elements;
  UINT Annotations;
  UINT StructMembers;
  DWORD Flags;
  UINT Bytes;
};

struct D3DXCONSTANTTABLE_DESC {
  LPCSTR Creator;
  DWORD Version;
  UINT Constants;
};

struct D3DXCONSTANT_DESC {
  LPCSTR Name;
  D3DXREGISTER_SET RegisterSet;
  // The constant covers RegisterCount registers from here: index 4 with count 3 takes registers 4,
  // 5 and 6.
  UINT RegisterIndex;
  UINT RegisterCount;
  D3DXPARAMETER_CLASS Class;
  D3DXPARAMETER_TYPE Type;
  UINT Rows;
  UINT Columns;
  UINT Elements;
  UINT StructMembers;
  UINT Bytes;
  const void* DefaultValue;
};

struct D3DXVECTOR4 {
  FLOAT x, y, z, w;
};

// Reference counted like other COM objects, so whoever receives one must Release it. The size is
// in bytes.
struct ID3DXBuffer : IUnknown {
  virtual void* GetBufferPointer() = 0;
  virtual DWORD GetBufferSize() = 0;
};

// What the library calls while an effect applies a pass, in the library's slot order.
struct ID3DXEffectStateManager : IUnknown {
  // Virtual slots follow declaration order after the three from IUnknown, so this is the fourth.
  // Moving, adding or removing a method in between would make the library call the wrong one.
  virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) = 0;
  virtual HRESULT SetMaterial(const D3DMATERIAL9* pMaterial) = 0;
  virtual HRESULT SetLight(DWORD Index, const D3DLIGHT9* pLight) = 0;
  virtual HRESULT LightEnable(DWORD Index, BOOL Enable) = 0;
  virtual HRESULT SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) = 0;
  virtual HRESULT SetTexture(DWORD Stage, IDirect3DBaseTexture9* pTexture) = 0;
  virtual HRESULT SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value) = 0;
  virtual HRESULT SetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD Value) = 0;
  virtual HRESULT SetNPatchMode(FLOAT NumSegments) = 0;
  virtual HRESULT SetFVF(DWORD FVF) = 0;
  virtual HRESULT SetVertexShader(IDirect3DVertexShader9* pShader) = 0;
  // RegisterCount counts four-component registers, so a count of 3 reads 12 floats from
  // pConstantData.
  virtual HRESULT SetVertexShaderConstantF(UINT RegisterIndex, const FLOAT* pConstantData,
                                           UINT RegisterCount) = 0;
  virtual HRESULT SetVertexShaderConstantI(UINT RegisterIndex, const INT* pConstantData,
                                           UINT RegisterCount) = 0;
  // Unlike the float and integer calls, each boolean register takes a single BOOL.
  virtual HRESULT SetVertexShaderConstantB(UINT RegisterIndex, const BOOL* pConstantData,
                                           UINT RegisterCount) = 0;
  virtual HRESULT SetPixelShader(IDirect3DPixelShader9* pShader) = 0;
  virtual HRESULT SetPixelShaderConstantF(UINT RegisterIndex, const FLOAT* pConstantData,
                                          UINT RegisterCount) = 0;
  virtual HRESULT SetPixelShaderConstantI(UINT RegisterIndex, const INT* pConstantData,
                                          UINT RegisterCount) = 0;
  virtual HRESULT SetPixelShaderConstantB(UINT RegisterIndex, const BOOL* pConstantData,
                                          UINT RegisterCount) = 0;
};

struct ID3DXConstantTable : IUnknown {
  virtual HRESULT GetDesc(D3DXCONSTANTTABLE_DESC* pDesc) = 0;
  virtual D3DXHANDLE GetConstant(D3DXHANDLE hConstant, UINT Index) = 0;
  // pCount goes both ways: the room in pConstantDesc on entry, the number of descriptions filled
  // on return.
  virtual HRESULT GetConstantDesc(D3DXHANDLE hConstant, D3DXCONSTANT_DESC* pConstantDesc, UINT* pCount) = 0;
};

// Drawing follows a fixed order: SetTechnique, Begin, then BeginPass and EndPass around each pass,
// and End last.
struct ID3DXEffect : IUnknown {
  virtual HRESULT GetDesc(D3DXEFFECT_DESC* pDesc) = 0;
  virtual HRESULT GetParameterDesc(D3DXHANDLE hParameter, D3DXPARAMETER_DESC* pDesc) = 0;
  virtual HRESULT GetTechniqueDesc(D3DXHANDLE hTechnique, D3DXTECHNIQUE_DESC* pDesc) = 0;
  virtual HRESULT GetPassDesc(D3DXHANDLE hPass, D3DXPASS_DESC* pDesc) = 0;
  // A null hParameter searches the top-level parameters; otherwise the search is among that
  // parameter's members.
  virtual D3DXHANDLE GetParameterByName(D3DXHANDLE hParameter, LPCSTR pName) = 0;
  virtual D3DXHANDLE GetAnnotation(D3DXHANDLE hObject, UINT Index) = 0;
  virtual D3DXHANDLE GetTechnique(UINT Index) = 0;
  virtual D3DXHANDLE GetPass(D3DXHANDLE hTechnique, UINT Index) = 0;
  virtual HRESULT GetBool(D3DXHANDLE hParameter, BOOL* pb) = 0;
  virtual HRESULT GetInt(D3DXHANDLE hParameter, INT* pn) = 0;
  virtual HRESULT GetFloat(D3DXHANDLE hParameter, FLOAT* pf) = 0;
  virtual HRESULT GetVector(D3DXHANDLE hParameter, D3DXVECTOR4* pVector) = 0;
  virtual HRESULT GetString(D3DXHANDLE hParameter, LPCSTR* ppString) = 0;
  virtual HRESULT SetTechnique(D3DXHANDLE hTechnique) = 0;
  virtual HRESULT Begin(UINT* pPasses, DWORD Flags) = 0;
  virtual HRESULT BeginPass(UINT Pass) = 0;
  // Needed when parameters change between BeginPass and the draw; without it the draw uses the
  // values the pass began with.
  virtual HRESULT CommitChanges() = 0;
  virtual HRESULT EndPass() = 0;
  virtual HRESULT End() = 0;
  // Once a manager is set, the effect sends its state changes to it instead of setting them on the
  // device.
  virtual HRESULT SetStateManager(ID3DXEffectStateManager* pManager) = 0;
};

// The signature must match the library's entry point exactly, since a pointer resolved by name is
// cast to it with no check by the compiler.
typedef HRESULT (*D3DXCreateEffectFromFileWFunc)(IDirect3DDevice9* pDevice, LPCWSTR pSrcFile,
                                                 const D3DXMACRO* pDefines, ID3DXInclude* pInclude,
                                                 DWORD Flags, ID3DXEffectPool* pPool, ID3DXEffect** ppEffect,
                                                 ID3DXBuffer** ppCompilationErrors);
typedef UINT (*D3DXGetShaderSizeFunc)(const DWORD* pFunction);
typedef HRESULT (*D3DXGetShaderConstantTableFunc)(const DWORD* pFunction,
                                                  ID3DXConstantTable** ppConstantTable);

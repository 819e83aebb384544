/*
 * Sends cached states to a Direct3D 9 device. GetCommitFunc picks a function by the state's group,
 * and that function reaches the manager, its device and its tables through the state's mOwner.
 * States with a device call of their own are sent singly; light properties, materials, stream
 * bindings, transforms and viewports are gathered from the tables into one call, and every state
 * gathered is marked sent so that it needs no second one. A state leaves the dirty list before the
 * device is checked or called, and a false result does not put it back.
 */
#include "FaynAppFramework/Renderer/D3DInterface.h"
#include "FaynAppFramework/Renderer/D3DStateManager.h"
#include "Veltrix/Direct3D9.h"

#include <bit>

namespace Fayn {

namespace {

typedef RenderStateManager::State State;

// The downcast is not checked at run time, so these functions may be used only on states owned by
// a D3DStateManager9.
D3DStateManager9* OwnerOf(State* theState) { return static_cast<D3DStateManager9*>(theState->mOwner); }

// Marks a state as sent: off the dirty list, committed = current.
void MarkSent(State& theState) {
  // A grouped commit is handed one state but sends several, so the committed value of the others
  // has to be recorded here.
  theState.ClearDirty();
  theState.mCommitted = theState.mValue;
}

// CheckDXError returns true for a failure; the answer is turned round because commit functions
// return true for success.
bool Checked(HRESULT theResult, const char* theContext) {
  return !D3DInterface::CheckDXError(theResult, theContext);
}

D3DCOLORVALUE ColorValue(const State& theState) {
  D3DCOLORVALUE aColor;
  theState.GetVector(aColor.r, aColor.g, aColor.b, aColor.a);
  return aColor;
}

// GetVector yields four floats; the fourth has no place in a D3DVECTOR and is dropped.
D3DVECTOR VectorValue(const State& theState) {
  float aW;
  D3DVECTOR aVector;
  theState.GetVector(aVector.x, aVector.y, aVector.z, aW);
  return aVector;
}

}  // namespace

D3DStateManager9::D3DStateManager9(D3D9Interface* theInterface, IDirect3DDevice9* theDevice)
    : mInterface(theInterface), mDevice(theDevice) {}

D3DStateManager9::~D3DStateManager9() = default;

// A group outside EGroup gives null instead of a function.
RenderStateManager::CommitFunc D3DStateManager9::GetCommitFunc(State* theState) {
  switch (theState->mGroup) {
    case GROUP_RenderState:
      return DoCommitRenderState;
    case GROUP_TextureStageState:
      return DoCommitTextureStageState;
    case GROUP_SamplerState:
      return DoCommitSamplerState;
    case GROUP_Light:
      return DoCommitLightState;
    case GROUP_Material:
      return DoCommitMaterialState;
    case GROUP_Stream:
      return DoCommitStreamState;
    case GROUP_Transform:
      return DoCommitTransformState;
    case GROUP_Viewport:
      return DoCommitViewportState;
    case GROUP_Misc:
      return DoCommitMiscState;
    default:
      return nullptr;
  }
}

// mFirst is Direct3D's own state number, so it is cast and passed on without a lookup.
bool D3DStateManager9::DoCommitRenderState(State* theState) {
  theState->ClearDirty();
  IDirect3DDevice9* aDevice = OwnerOf(theState)->mDevice;
  if (aDevice == nullptr) return false;
  return Checked(
      aDevice->SetRenderState(static_cast<D3DRENDERSTATETYPE>(theState->mFirst), theState->GetDword()),
      "SetRenderState");
}

// Direct3D takes the stage ahead of the type, while the state holds the type in mFirst and the
// stage in mSecond; hence the swapped order in the call.
bool D3DStateManager9::DoCommitTextureStageState(State* theState) {
  theState->ClearDirty();
  IDirect3DDevice9* aDevice = OwnerOf(theState)->mDevice;
  if (aDevice == nullptr) return false;
  return Checked(aDevice->SetTextureStageState(static_cast<DWORD>(theState->mSecond),
                                               static_cast<D3DTEXTURESTAGESTATETYPE>(theState->mFirst),
                                               theState->GetDword()),
                 "SetTextureStageState");
}

// Same order as for texture stages: mSecond is the sampler and mFirst the type.
bool D3DStateManager9::DoCommitSamplerState(State* theState) {
  theState->ClearDirty();
  IDirect3DDevice9* aDevice = OwnerOf(theState)->mDevice;
  if (aDevice == nullptr) return false;
  return Checked(
      aDevice->SetSamplerState(static_cast<DWORD>(theState->mSecond),
                               static_cast<D3DSAMPLERSTATETYPE>(theState->mFirst), theState->GetDword()),
      "SetSamplerState");
}

// SetLight takes a complete D3DLIGHT9, so one changed property means building the record from all
// of that light's properties. If the diffuse colour and the position of light 2 are both dirty,
// whichever is committed first sends both and takes both off the list: one SetLight call, not two.
bool D3DStateManager9::DoCommitLightState(State* theState) {
  D3DStateManager9* aOwner = OwnerOf(theState);
  IDirect3DDevice9* aDevice = aOwner->mDevice;
  const unsigned long aLight = theState->mSecond;
  // D3DLIGHT9 has no enabled field, so this property goes out alone and leaves the light's other
  // dirty properties waiting for their own commit.
  if (theState->mFirst == LIGHT_Enabled) {
    theState->ClearDirty();
    if (aDevice == nullptr) return false;
    return Checked(aDevice->LightEnable(static_cast<DWORD>(aLight), theState->GetDword() != 0 ? 1 : 0),
                   "LightEnable");
  }
  auto& aTable = aOwner->mLightStates;
  D3DLIGHT9 aRecord{};
  aRecord.Type = static_cast<D3DLIGHTTYPE>(aTable[LIGHT_Type][aLight].GetDword());
  aRecord.Diffuse = ColorValue(aTable[LIGHT_Diffuse][aLight]);
  aRecord.Specular = ColorValue(aTable[LIGHT_Specular][aLight]);
  aRecord.Ambient = ColorValue(aTable[LIGHT_Ambient][aLight]);
  aRecord.Position = VectorValue(aTable[LIGHT_Position][aLight]);
  aRecord.Direction = VectorValue(aTable[LIGHT_Direction][aLight]);
  aRecord.Range = aTable[LIGHT_Range][aLight].GetFloat();
  aRecord.Falloff = aTable[LIGHT_Falloff][aLight].GetFloat();
  float aUnused;
  // GetVector writes four floats, so the surplus components need somewhere to go; the placeholders
  // are never read.
  aTable[LIGHT_Attenuation][aLight].GetVector(aRecord.Attenuation0, aRecord.Attenuation1,
                                              aRecord.Attenuation2, aUnused);
  float aUnused2;
  aTable[LIGHT_Angles][aLight].GetVector(aRecord.Theta, aRecord.Phi, aUnused, aUnused2);
  // Starts at LIGHT_Type so that a pending LIGHT_Enabled stays on the dirty list for its own
  // device call.
  for (unsigned long aProperty = LIGHT_Type; aProperty < LIGHT_COUNT; ++aProperty)
    MarkSent(aTable[aProperty][aLight]);
  if (aDevice == nullptr) return false;
  return Checked(aDevice->SetLight(static_cast<DWORD>(aLight), &aRecord), "SetLight");
}

// The state passed in serves only to find the owner: whichever property triggered the commit, the
// record is filled from all five and the whole table is marked sent.
bool D3DStateManager9::DoCommitMaterialState(State* theState) {
  D3DStateManager9* aOwner = OwnerOf(theState);
  auto& aTable = aOwner->mMaterialStates;
  D3DMATERIAL9 aRecord{};
  aRecord.Diffuse = ColorValue(aTable[MATERIAL_Diffuse]);
  aRecord.Ambient = ColorValue(aTable[MATERIAL_Ambient]);
  aRecord.Specular = ColorValue(aTable[MATERIAL_Specular]);
  aRecord.Emissive = ColorValue(aTable[MATERIAL_Emissive]);
  aRecord.Power = aTable[MATERIAL_Power].GetFloat();
  for (State& aState : aTable) MarkSent(aState);
  if (aOwner->mDevice == nullptr) return false;
  return Checked(aOwner->mDevice->SetMaterial(&aRecord), "SetMaterial");
}

bool D3DStateManager9::DoCommitStreamState(State* theState) {
  D3DStateManager9* aOwner = OwnerOf(theState);
  IDirect3DDevice9* aDevice = aOwner->mDevice;
  const unsigned long aStream = theState->mSecond;
  auto& aTable = aOwner->mStreamStates;
  // The frequency is not an argument of SetStreamSource, so it is sent alone and the buffer,
  // offset and stride keep their dirty marks.
  if (theState->mFirst == STREAM_Freq) {
    theState->ClearDirty();
    if (aDevice == nullptr) return false;
    return Checked(aDevice->SetStreamSourceFreq(static_cast<UINT>(aStream), theState->GetDword()),
                   "SetStreamSourceFreq");
  }
  // SetStreamSource replaces buffer, offset and stride together. A change of offset alone
  // therefore passes the current buffer and stride again. A null buffer unbinds the stream.
  auto* aBuffer = static_cast<IDirect3DVertexBuffer9*>(aTable[STREAM_Data][aStream].GetPtr());
  const UINT aOffset = aTable[STREAM_Offset][aStream].GetDword();
  const UINT aStride = aTable[STREAM_Stride][aStream].GetDword();
  for (unsigned long aProperty = STREAM_Data; aProperty <= STREAM_Stride; ++aProperty)
    MarkSent(aTable[aProperty][aStream]);
  if (aDevice == nullptr) return false;
  return Checked(aDevice->SetStreamSource(static_cast<UINT>(aStream), aBuffer, aOffset, aStride),
                 "SetStreamSource");
}

// mFirst is the transform type. The row in mSecond is not needed, because any dirty row sends the
// whole matrix: when all four rows have changed, the first commit clears them all and makes one
// SetTransform call.
bool D3DStateManager9::DoCommitTransformState(State* theState) {
  D3DStateManager9* aOwner = OwnerOf(theState);
  auto& aRows = aOwner->mTransformStates[theState->mFirst];
  D3DMATRIX aMatrix;
  for (int r = 0; r < 4; ++r) {
    aRows[r].GetVector(aMatrix.m[r][0], aMatrix.m[r][1], aMatrix.m[r][2], aMatrix.m[r][3]);
    MarkSent(aRows[r]);
  }
  if (aOwner->mDevice == nullptr) return false;
  return Checked(
      aOwner->mDevice->SetTransform(static_cast<D3DTRANSFORMSTATETYPE>(theState->mFirst), &aMatrix),
      "SetTransform");
}

// The position and size are read as integers and the depth range as floats, to match the fields of
// D3DVIEWPORT9. SetViewport replaces all six, so they are marked sent together.
bool D3DStateManager9::DoCommitViewportState(State* theState) {
  D3DStateManager9* aOwner = OwnerOf(theState);
  auto& aTable = aOwner->mViewportStates;
  D3DVIEWPORT9 aViewport;
  aViewport.X = aTable[VIEWPORT_X].GetDword();
  aViewport.Y = aTable[VIEWPORT_Y].GetDword();
  aViewport.Width = aTable[VIEWPORT_Width].GetDword();
  aViewport.Height = aTable[VIEWPORT_Height].GetDword();
  aViewport.MinZ = aTable[VIEWPORT_MinZ].GetFloat();
  aViewport.MaxZ = aTable[VIEWPORT_MaxZ].GetFloat();
  for (State& aState : aTable) MarkSent(aState);
  if (aOwner->mDevice == nullptr) return false;
  return Checked(aOwner->mDevice->SetViewport(&aViewport), "SetViewport");
}

bool D3DStateManager9::DoCommitMiscState(State* theState) {
  theState->ClearDirty();
  IDirect3DDevice9* aDevice = OwnerOf(theState)->mDevice;
  const unsigned long aIndex = theState->mSecond;
  float aVector[4];
  // Tested ahead of the device pointer, so that these values, which have no device call, commit
  // successfully even when the device is null.
  switch (theState->mFirst) {
    case MISC_FVFSize:
    case MISC_SrcBlendOverride:
    case MISC_DestBlendOverride:
    case MISC_BltDepth:
      return true;
    default:
      break;
  }
  if (aDevice == nullptr) return false;
  switch (theState->mFirst) {
    case MISC_FVF:
      return Checked(aDevice->SetFVF(theState->GetDword()), "SetFVF");
    case MISC_Indices:
      return Checked(aDevice->SetIndices(static_cast<IDirect3DIndexBuffer9*>(theState->GetPtr())),
                     "SetIndices");
    case MISC_PixelShader:
      return Checked(aDevice->SetPixelShader(static_cast<IDirect3DPixelShader9*>(theState->GetPtr())),
                     "SetPixelShader");
    case MISC_VertexShader:
      return Checked(aDevice->SetVertexShader(static_cast<IDirect3DVertexShader9*>(theState->GetPtr())),
                     "SetVertexShader");
    case MISC_TexturePalette:
      return Checked(aDevice->SetCurrentTexturePalette(theState->GetDword()), "SetCurrentTexturePalette");
    // The rectangle is stored as one vector in the order left, top, right, bottom. The casts cut
    // towards zero, and a float holds whole numbers exactly up to 16,777,216, so ordinary pixel
    // coordinates come back unchanged.
    case MISC_ScissorRect: {
      theState->GetVector(aVector[0], aVector[1], aVector[2], aVector[3]);
      RECT aRect;
      aRect.left = static_cast<LONG>(aVector[0]);
      aRect.top = static_cast<LONG>(aVector[1]);
      aRect.right = static_cast<LONG>(aVector[2]);
      aRect.bottom = static_cast<LONG>(aVector[3]);
      return Checked(aDevice->SetScissorRect(&aRect), "SetScissorRect");
    }
    case MISC_NPatchMode:
      return Checked(aDevice->SetNPatchMode(theState->GetFloat()), "SetNPatchMode");
    // aIndex is the stage here. A null texture is a valid argument and clears the stage.
    case MISC_Texture:
      return Checked(aDevice->SetTexture(static_cast<DWORD>(aIndex),
                                         static_cast<IDirect3DBaseTexture9*>(theState->GetPtr())),
                     "SetTexture");
    // Each register is a state of its own, so the count passed is 1: a matrix spread over four
    // changed registers takes four calls. The vertex shader constants below work the same way.
    case MISC_PixelShaderConst:
      theState->GetVector(aVector[0], aVector[1], aVector[2], aVector[3]);
      return Checked(aDevice->SetPixelShaderConstantF(static_cast<UINT>(aIndex), aVector, 1),
                     "SetPixelShaderConstantF");
    case MISC_VertexShaderConst:
      theState->GetVector(aVector[0], aVector[1], aVector[2], aVector[3]);
      return Checked(aDevice->SetVertexShaderConstantF(static_cast<UINT>(aIndex), aVector, 1),
                     "SetVertexShaderConstantF");
    case MISC_ClipPlane:
      theState->GetVector(aVector[0], aVector[1], aVector[2], aVector[3]);
      return Checked(aDevice->SetClipPlane(static_cast<DWORD>(aIndex), aVector), "SetClipPlane");
    // A value without a case has nothing to send and counts as committed.
    default:
      return true;
  }
}

}  // namespace Fayn

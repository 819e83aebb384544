// The Direct3D 9 flavour of the render-state cache: one State for every piece of device state the renderer
// tracks, with its default and (for some) the value each scene starts from, typed setters and getters, and
// in D3DStateManager9 the commit functions that send each state to a device. Indices come from hostile
// effect data too: a stage, sampler, light, register, plane or state number outside the tables changes
// nothing and reads as zero.
#pragma once

#include "FaynAppFramework/Drawing/Graphics3D.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Renderer/RenderStateManager.h"

#include <string>
#include <vector>

// RECT below is only named, not defined, so this header needs no Direct3D or Windows header; code
// that reads the members must include one.
struct IDirect3DDevice9;
struct RECT;
typedef RECT tagRECT;

namespace Fayn {

class D3D9Interface;
class FaynMatrix4;
class FaynVector3;

// Holds the cached values and no device; a subclass supplies the commit functions. A State carries
// its own place as mGroup, mFirst and mSecond, and the commit functions use these both to find
// neighbouring states in the tables and as arguments for the device call. So wherever a commit
// function casts mFirst to a Direct3D type, the table index has to be Direct3D's own number.
class D3DStateManager : public RenderStateManager {
 public:
  // Stored in State::mGroup and switched on in D3DStateManager9::GetCommitFunc. A group added here
  // needs a case there, or its states get a null commit function.
  enum EGroup : unsigned long {
    GROUP_RenderState = 0,
    GROUP_TextureStageState = 1,
    GROUP_SamplerState = 2,
    GROUP_Light = 3,
    GROUP_Material = 4,
    GROUP_Stream = 5,
    GROUP_Transform = 6,
    GROUP_Viewport = 7,
    GROUP_Misc = 8
  };
  // LIGHT_Enabled has to stay ahead of LIGHT_Type: it has its own device call, while the commit
  // loop marks everything from LIGHT_Type up to LIGHT_COUNT as sent with one light record. A new
  // property must also be copied into that record, or it would be marked sent without reaching the
  // device.
  enum ELight : unsigned long {
    LIGHT_Enabled = 0,
    LIGHT_Type,
    LIGHT_Diffuse,
    LIGHT_Specular,
    LIGHT_Ambient,
    LIGHT_Position,
    LIGHT_Direction,
    LIGHT_Range,
    LIGHT_Falloff,
    // One vector for three factors: x goes to Attenuation0, y to Attenuation1 and z to
    // Attenuation2.
    LIGHT_Attenuation,
    // Also packed: x is the light's Theta and y its Phi, and the other two components are dropped
    // at commit.
    LIGHT_Angles,
    LIGHT_COUNT
  };
  // All five travel in one device record, so a change to one sends the others again with their
  // current values.
  enum EMaterial : unsigned long {
    MATERIAL_Diffuse = 0,
    MATERIAL_Ambient,
    MATERIAL_Specular,
    MATERIAL_Emissive,
    MATERIAL_Power,
    MATERIAL_COUNT
  };
  // Data, Offset and Stride must stay adjacent and in this order, since the commit loop marks the
  // run from STREAM_Data to STREAM_Stride as sent. Freq lies outside the run because it goes
  // through a separate device call.
  enum EStream : unsigned long { STREAM_Data = 0, STREAM_Offset, STREAM_Stride, STREAM_Freq, STREAM_COUNT };
  enum EViewport : unsigned long {
    VIEWPORT_X = 0,
    VIEWPORT_Y,
    VIEWPORT_Width,
    VIEWPORT_Height,
    VIEWPORT_MinZ,
    VIEWPORT_MaxZ,
    VIEWPORT_COUNT
  };
  // A mixed group in which DoCommitMiscState treats each value separately. FVFSize, the two blend
  // overrides and BltDepth succeed there without a device call. A new value with no case there
  // would also be reported as committed, given a device, without being sent.
  enum EMisc : unsigned long {
    MISC_FVF = 0,
    MISC_FVFSize,
    MISC_Indices,
    MISC_PixelShader,
    MISC_VertexShader,
    MISC_TexturePalette,
    MISC_ScissorRect,
    MISC_NPatchMode,
    MISC_SrcBlendOverride,
    MISC_DestBlendOverride,
    MISC_BltDepth,
    MISC_Texture,
    MISC_PixelShaderConst,
    MISC_VertexShaderConst,
    MISC_ClipPlane,
    MISC_COUNT
  };

  static constexpr unsigned long kRenderStates = 256;
  static constexpr unsigned long kTextureStageTypes = 48;
  static constexpr unsigned long kStages = 8;
  static constexpr unsigned long kSamplerTypes = 16;
  static constexpr unsigned long kLights = 8;
  // With a single stream, 0 is the only valid stream index.
  static constexpr unsigned long kStreams = 1;
  // Transforms are indexed by Direct3D's own number, and its world matrices start at 256, so 256
  // entries would not be enough.
  static constexpr unsigned long kTransformTypes = 512;
  static constexpr unsigned long kPixelShaderConsts = 32;
  static constexpr unsigned long kVertexShaderConsts = 256;
  static constexpr unsigned long kClipPlanes = 4;
  // The blend-override value meaning "none".
  static constexpr unsigned long kNoBlendOverride = 0xFFFF;

  std::vector<State> mRenderStates;
  // In this group a state's mFirst is the type and mSecond the stage, the reverse of the argument
  // order of SetTextureStageState. Sampler states follow the same pattern.
  std::vector<std::vector<State>> mTextureStageStates;
  std::vector<std::vector<State>> mSamplerStates;
  // Indexed [property][light]: the diffuse colour of light 2 is mLightStates[LIGHT_Diffuse][2].
  std::vector<std::vector<State>> mLightStates;
  std::vector<State> mMaterialStates;
  std::vector<std::vector<State>> mStreamStates;
  // Indexed [type][row]. A matrix takes four states, one vector per row, and the commit of any row
  // gathers all four.
  std::vector<std::vector<State>> mTransformStates;
  std::vector<State> mViewportStates;
  // Indexed [EMisc value][index]. The index is the stage for MISC_Texture, the register for shader
  // constants and the plane for MISC_ClipPlane; the blend overrides use index 0.
  std::vector<std::vector<State>> mMiscStates;

  D3DStateManager();
  ~D3DStateManager() override;

  void Init() override { InitStates(); }
  void Reset() override { ResetStates(); }

  // Device states.
  void SetRenderState(unsigned long theState, unsigned long theValue);
  // Read for every batched draw (the blend of each draw mode is checked against it), so kept inline.
  unsigned long GetRenderState(unsigned long theState) const {
    // The check uses the vector's real size, not kRenderStates, so a call on an empty table also
    // returns 0.
    return theState < mRenderStates.size() ? mRenderStates[theState].GetDword() : 0;
  }
  void SetTextureStageState(unsigned long theStage, unsigned long theType, unsigned long theValue);
  unsigned long GetTextureStageState(unsigned long theStage, unsigned long theType) const;
  void SetSamplerState(unsigned long theSampler, unsigned long theType, unsigned long theValue);
  unsigned long GetSamplerState(unsigned long theSampler, unsigned long theType) const;
  void SetTexture(unsigned long theStage, void* theTexture);
  void* GetTexture(unsigned long theStage) const;
  void SetFVF(unsigned long theFVF);
  unsigned long GetFVF() const;
  unsigned long GetFVFSize() const;
  void SetTransform(unsigned long theType, const FaynMatrix4* theMatrix);
  void GetTransform(unsigned long theType, FaynMatrix4* theMatrix) const;
  void SetViewport(unsigned long theX, unsigned long theY, unsigned long theWidth, unsigned long theHeight,
                   float theMinZ, float theMaxZ);
  void SetStreamSource(unsigned long theStream, void* theBuffer, unsigned long theOffset,
                       unsigned long theStride, unsigned long theFrequency);
  void SetIndices(void* theIndices);
  void SetVertexShader(void* theShader);
  void SetPixelShader(void* theShader);
  void* GetIndices() const;
  void* GetVertexShader() const;
  void* GetPixelShader() const;
  void SetCurrentTexturePalette(unsigned long thePalette);
  void SetNPatchMode(float theSegments);
  void SetScissorRect(const tagRECT* theRect);
  void SetClipPlane(unsigned long theIndex, const float* thePlane);
  void SetVertexShaderConstantF(unsigned long theRegister, const float* theData, unsigned long theCount);
  void SetPixelShaderConstantF(unsigned long theRegister, const float* theData, unsigned long theCount);

  // Material.
  void SetMaterialDiffuse(const Color& theColor, int theVertexColorComponent);
  void SetMaterialAmbient(const Color& theColor, int theVertexColorComponent);
  void SetMaterialEmissive(const Color& theColor, int theVertexColorComponent);
  void SetMaterialSpecular(const Color& theColor, int theVertexColorComponent, float thePower);
  void GetMaterialInfo(Color& theAmbient, Color& theDiffuse, Color& theSpecular, Color& theEmissive,
                       float& thePower) const;

  // Lights.
  void SetDirectionalLight(int theLight, const FaynVector3& theDirection,
                           const Graphics3D::LightColors& theColors);
  void SetPointLight(int theLight, const FaynVector3& thePosition, const Graphics3D::LightColors& theColors,
                     float theRange, const FaynVector3& theAttenuation);
  void SetLightEnabled(unsigned long theLight, bool enabled);
  void GetLightInfo(int theLight, Graphics3D::LightColors& theColors, FaynVector3& thePosition,
                    FaynVector3& theDirection, FaynVector3& theAttenuation, float& theRange) const;

  // Values that never reach the device.
  void SetBlendOverride(Graphics3D::EBlendMode theSrc, Graphics3D::EBlendMode theDest);
  // Both values are plain casts, so kNoBlendOverride (0xFFFF) can come back in an EBlendMode;
  // compare with it before using the result as a blend mode. The indices are fixed and not
  // checked, so the tables must have been built first.
  void GetBlendOverride(Graphics3D::EBlendMode& theSrc, Graphics3D::EBlendMode& theDest) const {
    theSrc = static_cast<Graphics3D::EBlendMode>(mMiscStates[MISC_SrcBlendOverride][0].GetDword());
    theDest = static_cast<Graphics3D::EBlendMode>(mMiscStates[MISC_DestBlendOverride][0].GetDword());
  }
  void SetBltDepth(float theDepth);
  float GetBltDepth() const;

  static StateValue MakeLightColorStateValue(const Color& theColor, float theScale);
  static Color MakeStateValueLightColor(const State& theState);
  static unsigned long MakeFVFSize(unsigned long theFVF);

  // The state at a place in the tables, or null outside them.
  State* FindState(unsigned long theGroup, unsigned long theFirst, unsigned long theSecond);
  const State* FindState(unsigned long theGroup, unsigned long theFirst, unsigned long theSecond) const;

 protected:
  // The flag is needed because 0 is itself a possible context default, so the value alone could
  // not say that there is none.
  void InitRenderState(unsigned long theState, const char* theName, unsigned long theDefault,
                       bool hasContextDefault = false, unsigned long theContextDefault = 0);
  void InitRenderStateFloat(unsigned long theState, const char* theName, float theDefault);
  void InitTextureStageState(unsigned long theFirstStage, unsigned long theLastStage, unsigned long theType,
                             const char* theName, unsigned long theDefault, bool hasContextDefault = false,
                             unsigned long theContextDefault = 0);
  void InitTextureStageStateFloat(unsigned long theFirstStage, unsigned long theLastStage,
                                  unsigned long theType, const char* theName, float theDefault);
  void InitSamplerState(unsigned long theFirstSampler, unsigned long theLastSampler, unsigned long theType,
                        const char* theName, unsigned long theDefault, bool hasContextDefault = false,
                        unsigned long theContextDefault = 0);
  void InitStates();
  void ResetStates();

 private:
  void SetMaterialColor(unsigned long theProperty, unsigned long theSourceState, const Color& theColor,
                        int theVertexColorComponent);
  void SetShaderConstants(unsigned long theKind, unsigned long theRegister, const float* theData,
                          unsigned long theCount);
  // A directional (3) or point (1) light; thePlace is the direction's or the position's property.
  void SetLightStates(int theLight, unsigned long theType, const Graphics3D::LightColors& theColors,
                      unsigned long thePlace, const FaynVector3& thePlaceValue, float theRange,
                      const FaynVector3& theAttenuation);
};

class D3DStateManager9 : public D3DStateManager {
 public:
  D3D9Interface* mInterface;
  // Not owned: the destructor does not release it. It may be null, in which case a commit that
  // needs the device returns false, having already taken its state off the dirty list.
  IDirect3DDevice9* mDevice;

  D3DStateManager9(D3D9Interface* theInterface, IDirect3DDevice9* theDevice);
  ~D3DStateManager9() override;

  CommitFunc GetCommitFunc(State* theState) override;

  // The commit functions are static and have no manager of their own; they find it through
  // theState->mOwner. True means that the device accepted the call or that there was nothing to
  // send.
  static bool DoCommitRenderState(State* theState);
  static bool DoCommitTextureStageState(State* theState);
  static bool DoCommitSamplerState(State* theState);
  static bool DoCommitLightState(State* theState);
  static bool DoCommitMaterialState(State* theState);
  static bool DoCommitStreamState(State* theState);
  static bool DoCommitTransformState(State* theState);
  static bool DoCommitViewportState(State* theState);
  static bool DoCommitMiscState(State* theState);
};

}  // namespace Fayn

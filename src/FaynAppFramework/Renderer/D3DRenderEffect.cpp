/*
 * Runs shader effects on the Direct3D device from a parsed definition. The effect builds a
 * technique for each definition entry and settles at construction which of them the device can
 * run, following fall-back names where it cannot. A caller then goes through Begin, BeginPass,
 * drawing, EndPass and End; BeginPass saves the device state and applies the pass through the
 * state cache, and EndPass restores it. All techniques share the effect's one parameter
 * collection, and a constant without a set parameter may be computed from the cache by its
 * semantic code. Techniques and passes point into the definition, which must outlive them.
 */
#include "FaynAppFramework/Renderer/D3DRenderEffect.h"

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/FaynMatrix.h"
#include "FaynAppFramework/Foundation/FaynVector.h"
#include "FaynAppFramework/Renderer/D3DInterface.h"
#include "FaynAppFramework/Renderer/D3DStateManager.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "Veltrix/Direct3D9.h"

#include <algorithm>

namespace Fayn {

namespace {

constexpr unsigned long kStages = D3DStateManager::kStages;
constexpr unsigned long kLights = D3DStateManager::kLights;
constexpr float kEffectPi = 3.14159265f;

void PushColor(std::vector<float>& theOut, const Color& theColor) {
  theOut.insert(theOut.end(), {float(theColor.mRed) / 255.0f, float(theColor.mGreen) / 255.0f,
                               float(theColor.mBlue) / 255.0f, float(theColor.mAlpha) / 255.0f});
}

// The shifts take red, green, blue and then alpha from a packed ARGB value, the order PushColor
// writes: 0x80FF0000 becomes 1, 0, 0 and about 0.502.
void PushPackedColor(std::vector<float>& theOut, uint32_t thePacked) {
  for (int aShift : {16, 8, 0, 24}) theOut.push_back(float((thePacked >> aShift) & 0xFF) / 255.0f);
}

// Appends 16 floats, which fill four registers. Transposed, the first register gets m[0][0],
// m[1][0], m[2][0] and m[3][0].
void PushMatrix(std::vector<float>& theOut, const FaynMatrix4& theMatrix, bool transposed) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) theOut.push_back(transposed ? theMatrix.m[j][i] : theMatrix.m[i][j]);
}

// The annotation of that name; a later one of the same name replaces an earlier one.
const RenderEffectDefinition::Annotation* FindAnnotation(
    const std::vector<RenderEffectDefinition::Annotation>& theAnnotations, const char* theName) {
  const RenderEffectDefinition::Annotation* aFound = nullptr;
  for (const auto& aAnnotation : theAnnotations)
    if (aAnnotation.mName == theName) aFound = &aAnnotation;
  return aFound;
}

}  // namespace

// Parameters ---------------------------------------------------------------------------------------------

void D3DRenderEffect::ParamData::SetValue(const float* theValues, unsigned long theCount) {
  // Null values leave the parameter present but empty. Padding to a multiple of four fills whole
  // registers, the unit in which constants are uploaded: 5 floats are stored as 8, the last three
  // zero.
  mData.assign(theValues, theValues + (theValues != nullptr ? theCount : 0));
  while (mData.size() % 4 != 0) mData.push_back(0.0f);
}

// With theCreate false a missing name gives null, which lets ApplyConstants tell an unset
// parameter from an empty one. SetParameter passes true, so setting a name for the first time adds
// it.
D3DRenderEffect::ParamData* D3DRenderEffect::ParamCollection::GetParamNamed(const std::string& theName,
                                                                            bool theCreate) {
  const auto aFound = mParams.find(theName);
  if (aFound != mParams.end()) return &aFound->second;
  return theCreate ? &mParams[theName] : nullptr;
}

// Passes -------------------------------------------------------------------------------------------------

D3DRenderEffect::Pass::Pass(D3DRenderEffect* theEffect, D3DInterface* theDevice,
                            const RenderEffectDefinition::Pass* theDefPass)
    : mEffect(theEffect), mDevice(theDevice), mDefPass(theDefPass) {
  // Our device reads a shader's "function" as its source text.
  auto aFunction = [](const std::string& theText) {
    // Only the pointer is passed on, so the text must stay alive during the create call; here it
    // belongs to the definition.
    return reinterpret_cast<const unsigned long*>(theText.c_str());
  };
  if (!mDefPass->mVertexShader.mSourceText.empty() &&
      mDevice->InternalCreateVertexShader(aFunction(mDefPass->mVertexShader.mSourceText), &mVertexShader) < 0)
    mVertexShader = nullptr;
  if (!mDefPass->mPixelShader.mSourceText.empty() &&
      mDevice->InternalCreatePixelShader(aFunction(mDefPass->mPixelShader.mSourceText), &mPixelShader) < 0)
    mPixelShader = nullptr;
}

D3DRenderEffect::Pass::~Pass() {
  if (mVertexShader != nullptr) mVertexShader->Release();
  if (mPixelShader != nullptr) mPixelShader->Release();
}

// A null shader alone is ambiguous: the pass may have no source, which is fine, or creation may
// have failed. Comparing with the source text tells the two apart.
bool D3DRenderEffect::Pass::HasFailedShader() const {
  return (!mDefPass->mVertexShader.mSourceText.empty() && mVertexShader == nullptr) ||
         (!mDefPass->mPixelShader.mSourceText.empty() && mPixelShader == nullptr);
}

// Applies the pass through the state cache: shaders, then state commands, then constants. With
// constantsOnly the first two are left alone, which is how ParametersChanged refreshes a pass that
// is already running. Without a state cache nothing happens.
void D3DRenderEffect::Pass::ApplyToDevice(ParamCollection& theParams, bool constantsOnly) {
  D3DStateManager* aCache = mDevice->mStateManager;
  if (aCache == nullptr) return;
  if (!constantsOnly) {
    // Null is set as well, so a pass without a shader does not inherit the one from an earlier
    // pass.
    aCache->SetVertexShader(mVertexShader);
    aCache->SetPixelShader(mPixelShader);
    for (const RenderEffectDefinition::StateCommand& aCommand : mDefPass->mStateCommands) {
      // Commands outside the cache's tables are skipped rather than handed on.
      switch (aCommand.mKind) {
        case RenderEffectDefinition::StateCommand::KIND_RenderState:
          if (aCache->FindState(D3DStateManager::GROUP_RenderState, aCommand.mState, 0) != nullptr)
            mDevice->SetRenderState(aCommand.mState, aCommand.mValue);
          break;
        case RenderEffectDefinition::StateCommand::KIND_SamplerState:
          // The stage is checked before it is used in the lookup.
          if (aCommand.mStage < kStages && aCache->FindState(D3DStateManager::GROUP_SamplerState,
                                                             aCommand.mState, aCommand.mStage) != nullptr)
            mDevice->SetSamplerState(aCommand.mStage, aCommand.mState, aCommand.mValue);
          break;
        case RenderEffectDefinition::StateCommand::KIND_TextureStageState:
          if (aCommand.mStage < kStages && aCache->FindState(D3DStateManager::GROUP_TextureStageState,
                                                             aCommand.mState, aCommand.mStage) != nullptr)
            mDevice->SetTextureStageState(aCommand.mStage, aCommand.mState, aCommand.mValue);
          break;
        default:
          break;
      }
    }
  }
  if (mVertexShader != nullptr) ApplyConstants(mDefPass->mVertexShader, theParams, true);
  if (mPixelShader != nullptr) ApplyConstants(mDefPass->mPixelShader, theParams, false);
}

// Uploads each float constant of one shader. A parameter set by name wins over the semantic code,
// even when it is empty; a constant with neither is skipped and keeps whatever its registers held.
void D3DRenderEffect::Pass::ApplyConstants(const RenderEffectDefinition::Shader& theShader,
                                           ParamCollection& theParams, bool isVertexShader) {
  D3DStateManager* aCache = mDevice->mStateManager;
  for (const RenderEffectDefinition::ShaderConstant& aConstant : theShader.mConstants) {
    // Samplers get their textures from the drawing code; a negative register has nowhere to go.
    if (aConstant.mType != RenderEffectDefinition::ShaderConstant::TYPE_Float4 ||
        aConstant.mRegisterIndex < 0)
      continue;
    // Declared inside the loop so that each constant starts with an empty value; aValue may point
    // at it until the upload below.
    ParamData aTemp;
    const ParamData* aValue = theParams.GetParamNamed(aConstant.mName, false);
    if (aValue == nullptr && aConstant.mSemanticCode != 0)
      aValue = MakeTempParamForSemantic(&aTemp, mDevice, aConstant.mSemanticCode, aConstant.mRegisterCount);
    if (aValue == nullptr) continue;
    // The smaller of the two sizes counts. A parameter of 8 floats for a constant of one register
    // uploads 4 floats, and one of 4 floats for a constant of four registers fills just the first.
    const size_t aFloats = std::min<size_t>(aValue->mData.size(), size_t(aConstant.mRegisterCount) * 4);
    const unsigned long aRegisters = static_cast<unsigned long>(aFloats / 4);
    if (aRegisters == 0) continue;
    // The cache drops registers past its table (32 for pixel shaders, 256 for vertex shaders).
    const auto aRegister = static_cast<unsigned long>(aConstant.mRegisterIndex);
    if (isVertexShader)
      aCache->SetVertexShaderConstantF(aRegister, aValue->mData.data(), aRegisters);
    else
      aCache->SetPixelShaderConstantF(aRegister, aValue->mData.data(), aRegisters);
  }
}

// Computes a value from the cached device state for a semantic code from 1 to 45: matrices below
// 32, lights from 32 to 38, material values from 39 to 43, and two packed render state colors at
// 44 and 45. It always returns theOut, left untouched when there is nothing to give; an empty
// result then makes ApplyConstants skip the constant. Only the light codes use theRegisters.
D3DRenderEffect::ParamData* D3DRenderEffect::Pass::MakeTempParamForSemantic(ParamData* theOut,
                                                                            D3DInterface* theDevice,
                                                                            unsigned long theSemantic,
                                                                            unsigned long theRegisters) {
  const D3DStateManager* aCache = theDevice != nullptr ? theDevice->mStateManager : nullptr;
  if (aCache == nullptr || theSemantic == 0 || theSemantic > 45) return theOut;
  std::vector<float> aValue;
  if (theSemantic < 32) {
    FaynMatrix4 aMatrix;
    aMatrix.LoadIdentity();
    if (theSemantic >= 16) {
      // The low three bits choose one of eight transforms starting at 16: code 20 reads transform
      // 20, and code 26 reads transform 18 and, having bit 8, writes it row after row.
      aCache->GetTransform(16 + (theSemantic & 7), &aMatrix);
    } else {
      // Codes 0 and 8 name no factor: nothing to give.
      if ((theSemantic & 7) == 0) return theOut;
      // Each pair is a bit of the code and the transform it brings in. The table's order is the
      // order of multiplication: code 5 gives transform 256 times transform 3, and code 7 puts
      // transform 2 between them.
      const unsigned long kFactors[3][2] = {{1, 256}, {2, 2}, {4, 3}};
      for (const auto& aFactor : kFactors) {
        if ((theSemantic & aFactor[0]) == 0) continue;
        FaynMatrix4 aNext;
        aCache->GetTransform(aFactor[1], &aNext);
        aMatrix = aMatrix * aNext;
      }
    }
    // Without bit 8 the matrix goes column after column, as shaders read it; with it, row after row.
    PushMatrix(aValue, aMatrix, (theSemantic & 8) == 0);
  } else if (theSemantic <= 38) {
    // One register per light; lights past the cache's eight read as zeros.
    for (unsigned long i = 0; i < theRegisters; ++i) {
      // A constant of 10 registers gets lights 0 to 7 and two registers of zeros, so the result
      // has the full length asked for.
      if (i >= kLights) {
        aValue.insert(aValue.end(), 4, 0.0f);
        continue;
      }
      Graphics3D::LightColors aColors;
      FaynVector3 aPosition, aDirection, aAttenuation;
      float aRange = 0.0f;
      aCache->GetLightInfo(int(i), aColors, aPosition, aDirection, aAttenuation, aRange);
      switch (theSemantic) {
        case 32:
          PushColor(aValue, aColors.mAmbient);
          break;
        case 33:
          aValue.insert(aValue.end(), {aAttenuation.x, aAttenuation.y, aAttenuation.z, 0.0f});
          break;
        case 34:
          PushColor(aValue, aColors.mDiffuse);
          break;
        case 35:
          PushColor(aValue, aColors.mSpecular);
          break;
        case 36:
          aValue.insert(aValue.end(), {aDirection.x, aDirection.y, aDirection.z, 0.0f});
          break;
        case 37:
          aValue.insert(aValue.end(), {aPosition.x, aPosition.y, aPosition.z, 0.0f});
          break;
        default:
          aValue.insert(aValue.end(), {aRange, 1.0f, 0.0f, kEffectPi});
          break;
      }
    }
  } else if (theSemantic <= 43) {
    Color aAmbient, aDiffuse, aSpecular, aEmissive;
    float aPower = 0.0f;
    // Material codes yield one register whatever theRegisters says; further registers of a longer
    // constant are not written.
    aCache->GetMaterialInfo(aAmbient, aDiffuse, aSpecular, aEmissive, aPower);
    switch (theSemantic) {
      case 39:
        PushColor(aValue, aAmbient);
        break;
      case 40:
        PushColor(aValue, aDiffuse);
        break;
      case 41:
        PushColor(aValue, aSpecular);
        break;
      case 42:
        PushColor(aValue, aEmissive);
        break;
      default:
        aValue.insert(aValue.end(), {aPower, 0.0f, 0.0f, 0.0f});
        break;
    }
  } else {
    // Code 44 reads render state 139 and code 45 reads state 60, both unpacked as ARGB colors.
    PushPackedColor(aValue, uint32_t(aCache->GetRenderState(theSemantic == 44 ? 139 : 60)));
  }
  theOut->mData = std::move(aValue);
  return theOut;
}

// Techniques ---------------------------------------------------------------------------------------------

D3DRenderEffect::Technique::Technique(D3DRenderEffect* theEffect, D3DInterface* theDevice,
                                      const RenderEffectDefinition::Technique* theDefTechnique,
                                      ParamCollection* theParams)
    : mEffect(theEffect), mDevice(theDevice), mDefTechnique(theDefTechnique), mParams(theParams) {
  // The passes are made in the definition's order, so the pass numbers callers use match it. Each
  // keeps a pointer to its definition entry, so that list must not be changed afterwards.
  for (const RenderEffectDefinition::Pass& aPass : mDefTechnique->mPasses)
    mPasses.push_back(std::make_unique<Pass>(theEffect, theDevice, &aPass));
}

// A number out of range is ignored. Marking the pass active makes later parameter changes reach it
// until EndPass.
void D3DRenderEffect::Technique::BeginPass(int thePass) {
  if (thePass < 0 || size_t(thePass) >= mPasses.size()) return;
  mPasses[size_t(thePass)]->ApplyToDevice(*mParams, false);
  mPasses[size_t(thePass)]->mActive = true;
}

void D3DRenderEffect::Technique::EndPass(int thePass) {
  if (thePass < 0 || size_t(thePass) >= mPasses.size()) return;
  mPasses[size_t(thePass)]->mActive = false;
}

// Uploads the constants again for passes between BeginPass and EndPass only; the others read the
// parameters when they begin.
void D3DRenderEffect::Technique::ParametersChanged() {
  for (const auto& aPass : mPasses)
    if (aPass->mActive) aPass->ApplyToDevice(*mParams, true);
}

// True only when the device really made the shader: a pass whose source failed to compile answers
// false, like a number out of range.
bool D3DRenderEffect::Technique::PassUsesVertexShader(int thePass) const {
  return thePass >= 0 && size_t(thePass) < mPasses.size() &&
         mPasses[size_t(thePass)]->mVertexShader != nullptr;
}

bool D3DRenderEffect::Technique::PassUsesPixelShader(int thePass) const {
  return thePass >= 0 && size_t(thePass) < mPasses.size() &&
         mPasses[size_t(thePass)]->mPixelShader != nullptr;
}

// Returns this technique if the device can run it, otherwise what its fall-back resolves to, or
// null. The answer is worked out once and kept. If A falls back to B and B to A, a start at A
// makes the inner call on A return null; B then settles on itself or null, and A on itself or B's
// answer.
D3DRenderEffect::Technique* D3DRenderEffect::Technique::GetValidTechnique(
    std::map<std::string, Technique*>& theMap) {
  if (mValidated) return mValidTechnique;
  // Met again on its own fall-back chain: the chain would never end, so this way is unusable.
  if (mValidating) return nullptr;
  mValidating = true;

  const auto& aAnnotations = mDefTechnique->mAnnotations;
  std::string aFallbackName;
  if (const auto* aFallback = FindAnnotation(aAnnotations, "rfx_fallback_technique"))
    aFallbackName = aFallback->GetString();
  // The annotation names an application string property, and that property's value names the
  // technique. It is only stored here; SetCurrentTechnique follows it later. The property is read
  // only when the machine's compatibility configuration is present.
  if (const auto* aCompat = FindAnnotation(aAnnotations, "rfx_fallback_compat_property")) {
    FaynAppBase* aApp = gFaynAppBase;
    if (aApp != nullptr && aApp->mCompat.mCompatCfgMachine != nullptr)
      mCompatFallbackName = FaynStringToString(aApp->GetString(aCompat->GetString(), FaynString()));
  }

  Technique* aFallback = nullptr;
  // Resolved even when this technique proves usable, so the fall-back's own answer is settled too.
  // An unknown name leaves no fall-back.
  if (!aFallbackName.empty()) {
    const auto aFound = theMap.find(aFallbackName);
    if (aFound != theMap.end()) aFallback = aFound->second->GetValidTechnique(theMap);
  }

  mValidTechnique = IsUsable() ? this : aFallback;
  mValidating = false;
  mValidated = true;
  return mValidTechnique;
}

// Checks the declared requirements first and tries the passes on the device only when those hold.
// A missing annotation asks for nothing.
bool D3DRenderEffect::Technique::IsUsable() {
  const auto& aAnnotations = mDefTechnique->mAnnotations;
  // Compared as unsigned, so a negative count becomes huge and rules the technique out: -1 turns
  // into 4294967295.
  if (const auto* aStages = FindAnnotation(aAnnotations, "rfx_min_texture_stages"))
    if (uint32_t(aStages->GetInt()) > uint32_t(mDevice->GetMaxTextureStages())) return false;
  if (const auto* aCubes = FindAnnotation(aAnnotations, "rfx_requires_cubemaps"))
    if (aCubes->GetBool() && !mDevice->SupportsCubeMaps()) return false;
  if (const auto* aVolumes = FindAnnotation(aAnnotations, "rfx_requires_volumemaps"))
    if (aVolumes->GetBool() && !mDevice->SupportsVolumeMaps()) return false;
  for (const auto& aPass : mPasses)
    if (!PassValidates(*aPass)) return false;
  return true;
}

// Decides whether the device can run one pass. A pass with a pixel shader is accepted once its
// shaders exist; one without is set up for real and put to the device's own validation.
bool D3DRenderEffect::Technique::PassValidates(Pass& thePass) {
  const RenderEffectDefinition::Pass& aDefPass = *thePass.mDefPass;
  if (!aDefPass.mVertexShader.mSourceText.empty() && !mDevice->SupportsVertexShaders()) return false;
  if (!aDefPass.mPixelShader.mSourceText.empty() && !mDevice->SupportsPixelShaders()) return false;
  // A shader the device could not make would leave the pass drawing something else entirely.
  if (thePass.HasFailedShader()) return false;
  if (!aDefPass.mPixelShader.mSourceText.empty()) return true;

  D3DStateManager* aCache = mDevice->mStateManager;
  if (aCache == nullptr) return false;
  // The trial changes real device state, so it runs between PushState and PopState, and no return
  // may come in between.
  mDevice->PushState();
  const int aIndex =
      int(std::find_if(mPasses.begin(), mPasses.end(),
                       [&](const std::unique_ptr<Pass>& theOne) { return theOne.get() == &thePass; }) -
          mPasses.begin());
  BeginPass(aIndex);
  // The cache has to hand its states to the device first, since validation judges what the device
  // holds. If that fails, the device is not asked.
  bool aValid = aCache->CommitState();
  if (aValid) {
    unsigned long aPasses = 0;
    aValid = mDevice->InternalValidateDevice(&aPasses) >= 0;
  }
  // Ends the trial pass so that it does not stay active and pick up later parameter changes.
  EndPass(aIndex);
  mDevice->PopState();
  return aValid;
}

// The effect ---------------------------------------------------------------------------------------------

D3DRenderEffect::D3DRenderEffect(D3DInterface* theDevice, RenderEffectDefinition* theDefinition)
    : mDevice(theDevice), mDefinition(theDefinition) {
  if (mDefinition == nullptr || mDevice == nullptr) return;
  // The list owns the techniques and the map only finds them by name. When a name occurs twice,
  // the map keeps the later one.
  for (const RenderEffectDefinition::Technique& aDefTechnique : mDefinition->mTechniques) {
    mTechniques.push_back(std::make_unique<Technique>(this, mDevice, &aDefTechnique, &mParams));
    mTechniqueMap[aDefTechnique.mName] = mTechniques.back().get();
  }
  // Runs after the map is complete, because a fall-back may name a technique that comes later in
  // the definition. From here on GetValidTechnique just returns the stored answers.
  for (const auto& aTechnique : mTechniques) aTechnique->GetValidTechnique(mTechniqueMap);
  // Without a technique of this name, no current one is chosen here.
  if (mTechniqueMap.count("Default") != 0) SetCurrentTechnique("Default", true);
}

D3DRenderEffect::~D3DRenderEffect() = default;

RenderDevice3D* D3DRenderEffect::GetDevice() { return mDevice; }

void D3DRenderEffect::SetParameter(const std::string& theName, const float* theValues,
                                   unsigned long theCount) {
  mParams.GetParamNamed(theName, true)->SetValue(theValues, theCount);
  // Inside a pass the new value must reach the device before the next draw; outside one, the next
  // BeginPass picks it up.
  if (mPassDepth > 0 && mCurrentTechnique != nullptr) mCurrentTechnique->ParametersChanged();
}

// Copies at most theCount floats and leaves the rest of theOut as it was. With theCount 6, a light
// code computes one register, so 4 floats are written and the last two stay untouched; a matrix
// code fills all 6.
void D3DRenderEffect::GetParameterBySemantic(unsigned long theSemantic, float* theOut,
                                             unsigned long theCount) {
  if (theOut == nullptr) return;
  ParamData aValue;
  Pass::MakeTempParamForSemantic(&aValue, mDevice, theSemantic, theCount / 4);
  std::copy_n(aValue.mData.begin(), std::min<size_t>(theCount, aValue.mData.size()), theOut);
}

void D3DRenderEffect::SetCurrentTechnique(const std::string& theName, bool validate) {
  std::set<Technique*> aVisited;
  SetCurrentTechnique(theName, validate, aVisited);
}

// Follows compatibility names first and validates afterwards. If A's compatibility name is B, the
// inner call makes B current, and the validation then starts from B and not from A. An unknown
// name anywhere along the chain leaves no current technique.
void D3DRenderEffect::SetCurrentTechnique(const std::string& theName, bool validate,
                                          std::set<Technique*>& theVisited) {
  const auto aFound = mTechniqueMap.find(theName);
  // A name already entered on this chain of compatibility names would lead round again: unusable.
  if (aFound == mTechniqueMap.end() || !theVisited.insert(aFound->second).second) {
    mCurrentTechnique = nullptr;
    return;
  }
  mCurrentTechnique = aFound->second;
  if (!mCurrentTechnique->mCompatFallbackName.empty())
    SetCurrentTechnique(mCurrentTechnique->mCompatFallbackName, validate, theVisited);
  // The inner call may have cleared the current technique. As it unwinds, each level asks again,
  // which is cheap because the answers are stored.
  if (validate && mCurrentTechnique != nullptr)
    mCurrentTechnique = mCurrentTechnique->GetValidTechnique(mTechniqueMap);
}

std::string D3DRenderEffect::GetCurrentTechniqueName() {
  return mCurrentTechnique != nullptr ? mCurrentTechnique->GetName() : std::string();
}

// Returns the number of passes to run as the technique gives it, or 1 without a technique, so the
// caller still draws once with the state as it stands.
int D3DRenderEffect::Begin(void*& theRunHandle, const HRenderContext& theContext) {
  HRenderContext aContext = theContext;
  if (aContext.IsValid())
    mDevice->SetCurrentContext(aContext);
  else
    aContext = mDevice->GetCurrentContext();
  // The handle is the context's raw pointer. BeginPass, EndPass and End turn it back into a
  // context, so the caller must hand the same value to each of them.
  theRunHandle = aContext.GetPointer();
  return mCurrentTechnique != nullptr ? mCurrentTechnique->Begin() : 1;
}

void D3DRenderEffect::BeginPass(void* const& theRunHandle, int thePass) {
  mDevice->SetCurrentContext(HRenderContext(theRunHandle));
  ++mPassDepth;
  // Saved before the pass applies anything, so that PopState in EndPass takes all of it back. It
  // happens without a technique too, which keeps the pairs balanced.
  mDevice->PushState();
  if (mCurrentTechnique != nullptr) mCurrentTechnique->BeginPass(thePass);
}

// Undoes BeginPass and must be called once for each. Both look up the current technique afresh, so
// it should not be changed between them.
void D3DRenderEffect::EndPass(void* const& theRunHandle, int thePass) {
  mDevice->SetCurrentContext(HRenderContext(theRunHandle));
  if (mCurrentTechnique != nullptr) mCurrentTechnique->EndPass(thePass);
  mDevice->PopState();
  if (mPassDepth > 0) --mPassDepth;
}

void D3DRenderEffect::End(void* const& theRunHandle) {
  mDevice->SetCurrentContext(HRenderContext(theRunHandle));
}

bool D3DRenderEffect::PassUsesVertexShader(int thePass) {
  return mCurrentTechnique != nullptr && mCurrentTechnique->PassUsesVertexShader(thePass);
}

bool D3DRenderEffect::PassUsesPixelShader(int thePass) {
  return mCurrentTechnique != nullptr && mCurrentTechnique->PassUsesPixelShader(thePass);
}

}  // namespace Fayn

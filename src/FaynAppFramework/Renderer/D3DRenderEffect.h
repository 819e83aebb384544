// A render effect run by the 3D interface: creates its passes' shaders, picks for every technique the first
// usable one along its fall-back chain (validated once, on the device), applies a pass's states, shaders
// and shader constants through the state cache, and computes the constants a shader asks for by semantic.
// The definition's data is hostile: stages, state numbers and registers outside the cache's tables are
// skipped, and a technique met again on its own fall-back chain is unusable. Main thread only.
#pragma once

#include "FaynAppFramework/Renderer/RenderEffect.h"
#include "FaynAppFramework/Renderer/RenderEffectDefinition.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct IUnknown;

namespace Fayn {

class D3DInterface;

class D3DRenderEffect : public RenderEffect {
 public:
  class ParamData {
   public:
    std::vector<float> mData;
    // Replaces the value by the floats, padded with zeros to a multiple of 4.
    void SetValue(const float* theValues, unsigned long theCount);
  };

  class ParamCollection {
   public:
    std::map<std::string, ParamData> mParams;
    // The named value; a new empty one when theCreate is true and the name is new, else null.
    ParamData* GetParamNamed(const std::string& theName, bool theCreate);
  };

  class Pass {
   public:
    D3DRenderEffect* mEffect;
    D3DInterface* mDevice;
    const RenderEffectDefinition::Pass* mDefPass;
    IUnknown* mVertexShader = nullptr;
    IUnknown* mPixelShader = nullptr;
    bool mActive = false;

    Pass(D3DRenderEffect* theEffect, D3DInterface* theDevice, const RenderEffectDefinition::Pass* theDefPass);
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;
    ~Pass();

    // States and shaders (unless constantsOnly), then the shaders' float constants.
    void ApplyToDevice(ParamCollection& theParams, bool constantsOnly);
    // A shader whose text is present but which the device could not make.
    bool HasFailedShader() const;
    static ParamData* MakeTempParamForSemantic(ParamData* theOut, D3DInterface* theDevice,
                                               unsigned long theSemantic, unsigned long theRegisters);

   private:
    void ApplyConstants(const RenderEffectDefinition::Shader& theShader, ParamCollection& theParams,
                        bool isVertexShader);
  };

  class Technique {
   public:
    D3DRenderEffect* mEffect;
    D3DInterface* mDevice;
    const RenderEffectDefinition::Technique* mDefTechnique;
    ParamCollection* mParams;
    std::vector<std::unique_ptr<Pass>> mPasses;
    Technique* mValidTechnique = nullptr;
    bool mValidated = false;
    std::string mCompatFallbackName;

    Technique(D3DRenderEffect* theEffect, D3DInterface* theDevice,
              const RenderEffectDefinition::Technique* theDefTechnique, ParamCollection* theParams);

    int Begin() const { return int(mPasses.size()); }
    void BeginPass(int thePass);
    void EndPass(int thePass);
    void End() {}
    void ParametersChanged();
    // This technique when usable, else its fall-back's valid technique, else null; worked out once.
    Technique* GetValidTechnique(std::map<std::string, Technique*>& theMap);
    bool PassUsesVertexShader(int thePass) const;
    bool PassUsesPixelShader(int thePass) const;
    const std::string& GetName() const { return mDefTechnique->mName; }
    D3DRenderEffect* GetEffect() { return mEffect; }

   private:
    bool IsUsable();
    bool PassValidates(Pass& thePass);
    // True while this technique's own fall-back chain is being walked.
    bool mValidating = false;
  };

  D3DInterface* mDevice;
  RenderEffectDefinition* mDefinition;
  ParamCollection mParams;
  std::vector<std::unique_ptr<Technique>> mTechniques;
  std::map<std::string, Technique*> mTechniqueMap;
  Technique* mCurrentTechnique = nullptr;
  int mPassDepth = 0;

  // A null definition gives an effect without techniques.
  D3DRenderEffect(D3DInterface* theDevice, RenderEffectDefinition* theDefinition);
  D3DRenderEffect(const D3DRenderEffect&) = delete;
  D3DRenderEffect& operator=(const D3DRenderEffect&) = delete;
  ~D3DRenderEffect() override;

  RenderDevice3D* GetDevice() override;
  RenderEffectDefinition* GetDefinition() override { return mDefinition; }
  void SetParameter(const std::string& theName, const float* theValues, unsigned long theCount) override;
  void GetParameterBySemantic(unsigned long theSemantic, float* theOut, unsigned long theCount) override;
  void SetCurrentTechnique(const std::string& theName, bool validate = true) override;
  std::string GetCurrentTechniqueName() override;
  int Begin(void*& theRunHandle, const HRenderContext& theContext = HRenderContext()) override;
  void BeginPass(void* const& theRunHandle, int thePass) override;
  void EndPass(void* const& theRunHandle, int thePass) override;
  void End(void* const& theRunHandle) override;
  bool PassUsesVertexShader(int thePass) override;
  bool PassUsesPixelShader(int thePass) override;

 private:
  // theVisited: the techniques already entered along a chain of compatibility fall-back names.
  void SetCurrentTechnique(const std::string& theName, bool validate, std::set<Technique*>& theVisited);
};

}  // namespace Fayn

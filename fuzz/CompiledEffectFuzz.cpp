// Feeds arbitrary bytes to the compiled effect reader and builds an effect instance from whatever it read,
// on a 3D interface without a device whose state cache records its commits instead of sending them. Every
// technique is then made current and every pass run, and every semantic asked for: nothing may touch
// memory outside what the reader and the cache own.
#include "FaynAppFramework/Renderer/D3D9Interface.h"
#include "FaynAppFramework/Renderer/D3DRenderEffect.h"
#include "FaynAppFramework/Renderer/D3DStateManager.h"
#include "FaynAppFramework/Renderer/RenderEffectDefinition.h"

#include <cstdint>
#include <vector>

namespace {

class RecordingStateManager : public Fayn::D3DStateManager {
 public:
  CommitFunc GetCommitFunc(State*) override { return &Record; }
  static bool Record(State* theState) { return theState != nullptr; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  Fayn::RenderEffectDefinition aDefinition;
  aDefinition.LoadCompiledEffect(theSize, theData, "effects/fuzz.fx");

  Fayn::D3D9Interface aInterface;
  aInterface.mStateManager = new RecordingStateManager();
  aInterface.mStateManager->Init();
  {
    Fayn::D3DRenderEffect aEffect(&aInterface, &aDefinition);
    const std::vector<float> aValues(64, 0.5f);
    for (const auto& aTechnique : aDefinition.mTechniques) {
      for (bool aValidate : {true, false}) {
        aEffect.SetCurrentTechnique(aTechnique.mName, aValidate);
        void* aRun = nullptr;
        const int aPasses = aEffect.Begin(aRun);
        for (int aPass = -1; aPass <= aPasses && aPass < 64; ++aPass) {
          aEffect.BeginPass(aRun, aPass);
          for (const auto& aDefPass : aTechnique.mPasses)
            for (const auto* aShader : {&aDefPass.mVertexShader, &aDefPass.mPixelShader})
              for (const auto& aConstant : aShader->mConstants) {
                aEffect.SetParameter(aConstant.mName, aValues.data(), aConstant.mRegisterCount % 17);
                float aOut[64];
                aEffect.GetParameterBySemantic(aConstant.mSemanticCode, aOut, aConstant.mRegisterCount % 65);
              }
          aEffect.PassUsesPixelShader(aPass);
          aEffect.EndPass(aRun, aPass);
        }
        aEffect.End(aRun);
      }
    }
  }
  return 0;
}

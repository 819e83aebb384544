// Feeds the key="value" pairs of arbitrary bytes (as a level file's SetEffectParams elements carry them) to
// a lava and a water effect, builds their layers on the tests' counting resource manager and draws them.
// Unknown keys are ignored, numbers saturate and a layer without its picture is skipped: nothing may crash,
// leak, or allocate beyond the input's size.
#include "Corvane/Effects/LavaShader.h"
#include "Corvane/Effects/WaterShader1.h"
#include "FuzzFiles.h"
#include "Support/PlayfieldFixture.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// A level has a handful of parameters; more only makes the run longer.
constexpr size_t kMaxPairs = 256;

class EffectParamsRun : public PlayfieldTest {
 public:
  void TestBody() override {}
  void Start() {
    SetUp();
    UseFixtureResources();
  }
};

EffectParamsRun* gRun = nullptr;

void Check(bool theCondition) {
  if (!theCondition) std::abort();
}

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Every name="value" of the text, in order.
std::vector<std::pair<std::string, std::string>> Pairs(const std::string& theText) {
  std::vector<std::pair<std::string, std::string>> aPairs;
  size_t aPos = 0;
  while (aPairs.size() < kMaxPairs && (aPos = theText.find("=\"", aPos)) != std::string::npos) {
    size_t aStart = aPos;
    while (aStart > 0 && IsNameChar(theText[aStart - 1])) --aStart;
    const size_t anEnd = theText.find('"', aPos + 2);
    if (anEnd == std::string::npos) break;
    aPairs.emplace_back(theText.substr(aStart, aPos - aStart), theText.substr(aPos + 2, anEnd - aPos - 2));
    aPos = anEnd + 1;
  }
  return aPairs;
}

template <class Layers>
void CheckLayers(const Layers& theLayers, size_t thePairs) {
  Check(theLayers.size() <= thePairs);
  for (size_t i = 0; i < theLayers.size(); ++i) {
    Check(theLayers[i].mNumber >= 0);
    for (size_t j = i + 1; j < theLayers.size(); ++j) Check(theLayers[i].mNumber != theLayers[j].mNumber);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzMakeUserFolder("effectparams");
  gRun = new EffectParamsRun;
  gRun->Start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  const auto aPairs = Pairs(std::string(reinterpret_cast<const char*>(theData), theSize));
  Fayn::LavaShader aLava;
  Fayn::WaterShader1 aWater;
  for (const auto& [aKey, aValue] : aPairs) {
    aLava.SetParams(aKey, aValue);
    aWater.SetParams(aKey, aValue);
  }
  CheckLayers(aLava.mImages, aPairs.size());
  CheckLayers(aWater.mImages, aPairs.size());
  aLava.Init();
  aWater.Init();
  Fayn::MemoryImage aTarget;
  aTarget.Create(80, 60);
  {
    Fayn::Graphics g(&aTarget);
    aLava.DrawUnderBackground(&g);
    aWater.DrawUnderBackground(&g);
  }
  // Init runs again at every level start.
  aWater.Init();
  aLava.NukeParams();
  Check(aLava.mImages.empty());
  return 0;
}

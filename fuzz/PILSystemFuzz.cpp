// Feeds arbitrary bytes to the particle library's reader of saved systems. A system it takes must run,
// draw into a small image and save again into bytes it takes once more; one it refuses must leave nothing
// behind. Nothing may crash, leak, hang, or allocate beyond a small multiple of the input (run with
// -malloc_limit_mb). Seeds come from PILSystemSeeds: systems saved idle, mid-flight and as stun stars.
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "PIL/System.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

void Check(bool theCondition) {
  if (!theCondition) abort();
}

// Image 0 is a small picture of 2 x 2 cels; every other id names nothing.
Fayn::MemoryImage* Picture() {
  static Fayn::MemoryImage* sPicture = [] {
    auto* anImage = new Fayn::MemoryImage();
    anImage->Create(8, 8);
    anImage->mRows = anImage->mColumns = 2;
    for (int i = 0; i < 64; ++i) anImage->GetBits()[i] = 0xFFFFFFFFu;
    return anImage;
  }();
  return sPicture;
}

Fayn::Image* ImageById(int theId) { return theId == 0 ? Picture() : nullptr; }
int IdOfImage(Fayn::Image* theImage) { return theImage == Picture() ? 0 : -1; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  if (theSize > (1u << 20)) return 0;
  // Spawning draws on the shared generator: each input starts it alike, so that a finding replays alone as
  // it ran among the others.
  Fayn::SRand(1);
  Fayn::Buffer aBuffer;
  aBuffer.SetData(theData, static_cast<int>(theSize));
  std::unique_ptr<PIL::System> aSystem(PIL::System::Deserialize(aBuffer, ImageById));
  if (aSystem == nullptr) return 0;

  Fayn::MemoryImage aTarget;
  aTarget.Create(64, 48);
  for (int i = 0; i < 3; ++i) {
    aSystem->Update();
    Fayn::Graphics g(&aTarget);
    aSystem->Draw(&g, i == 0, 0, 0);
  }
  PIL::System::FadeParticlesFPSCallback(aSystem.get(), 10);

  Fayn::Buffer aSaved;
  aSystem->Serialize(aSaved, IdOfImage);
  std::unique_ptr<PIL::System> anAgain(PIL::System::Deserialize(aSaved, ImageById));
  Check(anAgain != nullptr);
  Check(anAgain->GetTotalParticles() == aSystem->GetTotalParticles());
  return 0;
}

// Writes seeds for the particle library's reader of saved systems into the folder given as the only
// argument: an idle system, a busy one mid-flight (emitters of every shape, a free emitter and the emitters
// it made, a force and a deflector), the same after many more updates, and the frog's stun stars.
#include "Corvane/Chains/StunStars.h"
#include "FaynAppFramework/Foundation/Buffer.h"
#include "FuzzFiles.h"
#include "PIL/System.h"
#include "Support/ParticleSystemSamples.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

bool Write(const std::string& thePath, const PIL::System& theSystem, Fayn::Image* thePicture) {
  Fayn::Buffer aBuffer;
  theSystem.Serialize(aBuffer,
                      [thePicture](Fayn::Image* theImage) { return theImage == thePicture ? 0 : -1; });
  return FuzzSaveFile(thePath, aBuffer.GetDataPtr(), size_t(aBuffer.GetDataLen()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::string aFolder = std::string(argv[1]) + "/";
  const auto aPicture = Support::ParticlePicture(8);
  bool ok = true;
  ok &= Write(aFolder + "idle", PIL::System(16, 8), aPicture.get());
  // Few particles keep the seeds small, as the fuzzer's inputs are.
  ok &= Write(aFolder + "busy-early", *Support::BusySystem(aPicture.get(), 11), aPicture.get());
  ok &= Write(aFolder + "busy-later", *Support::BusySystem(aPicture.get(), 25), aPicture.get());
  const std::unique_ptr<PIL::System> aStars(Fayn::MakeStunStars(100, 320, 240));
  for (int i = 0; i < 30; ++i) aStars->Update();
  ok &= Write(aFolder + "stun-stars", *aStars, aPicture.get());
  return ok ? 0 : 1;
}

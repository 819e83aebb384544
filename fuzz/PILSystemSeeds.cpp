// Writes seeds for the particle library's reader of saved systems into the folder given as the only
// argument: an idle system, a busy one mid-flight (emitters of every shape, a free emitter and the emitters
// it made, a force and a deflector), the same after many more updates, the frog's stun stars, and an
// emitter whose particles are made to live longer than a save holds.
#include "Corvane/Chains/StunStars.h"
#include "FaynAppFramework/Foundation/Buffer.h"
#include "FuzzFiles.h"
#include "PIL/Emitter.h"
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

// Writes the seeds into theFolder ("FOLDER/"); false when one was not written.
static bool WriteSeeds(const std::string& theFolder) {
  const auto aPicture = Support::ParticlePicture(8);
  bool ok = true;
  ok &= Write(theFolder + "idle", PIL::System(16, 8), aPicture.get());
  // Few particles keep the seeds small, as the fuzzer's inputs are.
  ok &= Write(theFolder + "busy-early", *Support::BusySystem(aPicture.get(), 11), aPicture.get());
  ok &= Write(theFolder + "busy-later", *Support::BusySystem(aPicture.get(), 25), aPicture.get());
  const std::unique_ptr<PIL::System> aStars(Fayn::MakeStunStars(100, 320, 240));
  for (int i = 0; i < 30; ++i) aStars->Update();
  ok &= Write(theFolder + "stun-stars", *aStars, aPicture.get());
  // A type whose life setting, in tenths, spawns particles that live beyond what a save holds.
  PIL::System aLongLived(8, 8);
  PIL::Emitter* anEmitter = Support::SampleEmitter(PIL::Emitter::kPoint);
  anEmitter->AddParticleType(Support::SampleType(aPicture.get(), 100, 1 << 27));
  aLongLived.AddEmitter(anEmitter);
  ok &= Write(theFolder + "life-setting-beyond-the-counter-bound", aLongLived, aPicture.get());
  return ok;
}

int main(int argc, char** argv) { return FuzzSeedMain(argc, argv, WriteSeeds); }

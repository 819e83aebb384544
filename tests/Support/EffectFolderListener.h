// An animation listener that hands the player the particle effects lying in a folder of a data set, as
// the files beside an animation would give them, for a test application that loads no pictures: each
// name asked for is read from FOLDER/NAME/NAME.ppf as a DiskImageEffect (its textures blank). Every other
// call goes on to the listener it stands in for, if any, so an owner that made itself the listener still
// hears its animation stop.
#pragma once

#include "FaynAppFramework/Animation/TavrinAnimListener.h"
#include "Support/PIEffectFiles.h"

#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

class EffectFolderListener final : public Fayn::TavrinAnimListener {
 public:
  // The names of the effects asked for, in order, whether found or not.
  std::vector<std::string> mRequests;

  explicit EffectFolderListener(std::string theFolder, Fayn::TavrinAnimListener* theOwner = nullptr)
      : mFolder(std::move(theFolder)), mOwner(theOwner) {}

  // Null when the folder lacks the effect: the player then looks for it in its own places.
  Fayn::PIEffect* TavrinAnimLoadParticleEffect(const std::string& theName) override {
    mRequests.push_back(theName);
    auto* anEffect = new DiskImageEffect();
    if (anEffect->LoadEffect(mFolder + "/" + theName + "/" + theName + ".ppf")) return anEffect;
    delete anEffect;
    return nullptr;
  }

  void TavrinAnimPlaySample(const std::string& theSampleName, int thePan, double theVolume,
                            double thePitchSteps) override {
    if (mOwner != nullptr) mOwner->TavrinAnimPlaySample(theSampleName, thePan, theVolume, thePitchSteps);
  }
  bool TavrinAnimObjectPredraw(int theId, Fayn::Graphics* g, Fayn::TASpriteInst* theSpriteInst,
                               Fayn::TAObjectInst* theObjectInst, Fayn::TATransform* theTransform,
                               Fayn::Color& theColor) override {
    return mOwner != nullptr &&
           mOwner->TavrinAnimObjectPredraw(theId, g, theSpriteInst, theObjectInst, theTransform, theColor);
  }
  bool TavrinAnimObjectPostdraw(int theId, Fayn::Graphics* g, Fayn::TASpriteInst* theSpriteInst,
                                Fayn::TAObjectInst* theObjectInst, Fayn::TATransform* theTransform,
                                Fayn::Color& theColor) override {
    return mOwner != nullptr &&
           mOwner->TavrinAnimObjectPostdraw(theId, g, theSpriteInst, theObjectInst, theTransform, theColor);
  }
  void TavrinAnimStopped(int theId) override {
    if (mOwner != nullptr) mOwner->TavrinAnimStopped(theId);
  }
  // The player calls this form; the owner's own default passes it to the shorter one.
  using Fayn::TavrinAnimListener::TavrinAnimCommand;
  bool TavrinAnimCommand(int theId, Fayn::TASpriteInst* theSpriteInst, const std::string& theCommand,
                         const std::string& theParam) override {
    return mOwner != nullptr && mOwner->TavrinAnimCommand(theId, theSpriteInst, theCommand, theParam);
  }

 private:
  std::string mFolder;
  Fayn::TavrinAnimListener* mOwner;
};

}  // namespace TestSupport

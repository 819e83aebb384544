// The ground of the animation tests: an application (recording its popups) with a display over a fresh
// resource folder, into which a test writes the pictures and the .qam files (through the stand-in tool's
// writer) it loads; a listener that records what a player tells it; and small builders for the files'
// parts.
#pragma once

#include "Support/ScopedEnv.h"
#include "Support/ShellTestApp.h"
#include "Support/TempFolderTest.h"

#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "ImageLib/ImageWriters.h"
#include "Module/HostGlue.h"
#include "QamWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace AnimTest {

// Everything a player tells its listener, in order, as text.
class RecordingListener : public Fayn::TavrinAnimListener {
 public:
  std::vector<std::string> mEvents;
  // Commands slot 6 reports as handled.
  std::vector<std::string> mHandled;
  bool mDrawHooks = false;  // the hooks ask to be called again
  // Effects slot 1 hands over: an empty effect for each name here, one with an error for the names in
  // mBrokenEffects.
  std::vector<std::string> mEffects;
  std::vector<std::string> mBrokenEffects;

  void TavrinAnimPlaySample(const std::string& theName, int thePan, double theVolume,
                            double theSteps) override {
    mEvents.push_back("sample " + theName + " pan " + std::to_string(thePan) + " volume " + Num(theVolume) +
                      " steps " + Num(theSteps));
  }
  Fayn::PIEffect* TavrinAnimLoadParticleEffect(const std::string& theName) override {
    mEvents.push_back("effect " + theName);
    for (const std::string& aName : mBrokenEffects) {
      if (aName != theName) continue;
      auto* anEffect = new Fayn::PIEffect();
      anEffect->mError = "broken";
      return anEffect;
    }
    for (const std::string& aName : mEffects)
      if (aName == theName) return new Fayn::PIEffect();
    return nullptr;
  }
  void TavrinAnimStopped(int theId) override { mEvents.push_back("stopped " + std::to_string(theId)); }
  void TavrinAnimCommand(int, const std::string& theCommand, const std::string& theParam) override {
    mEvents.push_back("command " + theCommand + " " + theParam);
  }
  bool TavrinAnimCommand(int theId, Fayn::TASpriteInst* theSpriteInst, const std::string& theCommand,
                         const std::string& theParam) override {
    Fayn::TavrinAnimListener::TavrinAnimCommand(theId, theSpriteInst, theCommand, theParam);
    for (const std::string& aWord : mHandled)
      if (aWord == theCommand) return true;
    return false;
  }
  bool TavrinAnimObjectPredraw(int, Fayn::Graphics*, Fayn::TASpriteInst*, Fayn::TAObjectInst* theObject,
                               Fayn::TATransform*, Fayn::Color&) override {
    mEvents.push_back(std::string("predraw ") + (theObject->mName != nullptr ? theObject->mName : "?"));
    return mDrawHooks;
  }
  bool TavrinAnimObjectPostdraw(int, Fayn::Graphics*, Fayn::TASpriteInst*, Fayn::TAObjectInst* theObject,
                                Fayn::TATransform*, Fayn::Color&) override {
    mEvents.push_back(std::string("postdraw ") + (theObject->mName != nullptr ? theObject->mName : "?"));
    return mDrawHooks;
  }
  // The events that start with thePrefix.
  std::vector<std::string> Events(const std::string& thePrefix) const {
    std::vector<std::string> anEvents;
    for (const std::string& anEvent : mEvents)
      if (anEvent.rfind(thePrefix, 0) == 0) anEvents.push_back(anEvent);
    return anEvents;
  }

 private:
  static std::string Num(double theValue) {
    char aText[32];
    std::snprintf(aText, sizeof aText, "%g", theValue);
    return aText;
  }
};

// A frame adding image objects 0..n-1 (image record 0, named "o<n>") at x = 10 n.
inline Qam::Frame AddImages(int theCount) {
  Qam::Frame aFrame;
  for (int i = 0; i < theCount; ++i) {
    aFrame.mAdds.push_back({i, 0, false, false, {}, "o" + std::to_string(i), {}});
    Qam::Move aMove;
    aMove.mObjectNum = i;
    aMove.mX = float(10 * i);
    aFrame.mMoves.push_back(aMove);
  }
  return aFrame;
}

using Qam::Frames;
using Qam::MoveTo;

class AnimationTest : public TempFolderTest {
 protected:
  void SetUp() override {
    mEnv.Set("PELLACORD_DATA", Root().string());
    Halvorn::ResetResourceFolderCache();
    mApp.mDDInterface = &mDisplay;
    PutPng("anims/red.png", 8, 4, 0xFFFF0000);
  }
  void TearDown() override {
    mApp.CleanSharedImages();
    mApp.mDDInterface = nullptr;
    mEnv.Restore();
    Halvorn::ResetResourceFolderCache();
  }

  void PutPng(const std::string& theName, int theWidth, int theHeight, uint32_t theColor) {
    ImageLib::Image anImage;
    anImage.mWidth = theWidth;
    anImage.mHeight = theHeight;
    anImage.mBits = new uint32_t[size_t(theWidth) * size_t(theHeight)];
    std::fill(anImage.mBits, anImage.mBits + size_t(theWidth) * size_t(theHeight), theColor);
    std::filesystem::create_directories(std::filesystem::path(Path(theName)).parent_path());
    ASSERT_TRUE(ImageLib::WritePNGImage(Path(theName), &anImage));
  }
  // Writes the file as theName (relative to the resource folder) and returns the name.
  std::string PutQam(const Qam::File& theFile, const std::string& theName = "anims/test.qam") {
    std::filesystem::create_directories(std::filesystem::path(Path(theName)).parent_path());
    Write(theName, Qam::Write(theFile));
    return theName;
  }
  // A file of one image record ("red.png" beside it) and a main sprite.
  static Qam::File OneImageFile(const Qam::Sprite& theMain) {
    Qam::File aFile;
    aFile.mRect = {0, 0, 200, 100};
    aFile.mImages.push_back({"red.png", 8, 4, 0, {}});
    aFile.mMain = theMain;
    return aFile;
  }
  // A player of the file; it failed to load when mError is set.
  std::unique_ptr<Fayn::TavrinAnim> Load(const Qam::File& theFile,
                                         Fayn::TavrinAnimListener* theListener = nullptr,
                                         bool mirrored = false) {
    auto anAnim = std::make_unique<Fayn::TavrinAnim>(7, theListener);
    anAnim->LoadFile(PutQam(theFile), mirrored);
    return anAnim;
  }

  TestSupport::ScopedEnv mEnv;
  FakeClock mClock;
  // The display outlives the application, whose destructor deletes the registry's images. The
  // application records the popups that mod files show.
  Fayn::DDInterface mDisplay{&mApp};
  ShellTestApp mApp{mClock};
};

}  // namespace AnimTest

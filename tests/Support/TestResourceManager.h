// A resource manager whose loaders load nothing from disk: each load is counted, gives the record a fresh
// object (an image bound to a shared-image entry of its own, sound ids from 100, a fake font, an empty
// animation or particle effect) and fails on demand for the ids in mFailing.
#pragma once

#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Resources/ResourceManager.h"
#include "Support/FakeFont.h"

#include <list>
#include <map>
#include <set>
#include <string>

namespace TestSupport {

class TestResourceManager : public Fayn::ResourceManager {
 public:
  std::map<std::string, int> mLoads;  // loads by id
  int mLoadCount = 0;
  std::set<std::string> mFailing;
  int mNextSoundId = 100;
  // The entries loaded images are bound to; they outlive the records (see the destructor).
  std::list<Fayn::SharedImage> mEntries;

  explicit TestResourceManager(Fayn::FaynAppBase* theApp = nullptr) : ResourceManager(theApp) {}
  // The records go first, while the entries their handles point at still exist.
  ~TestResourceManager() override {
    for (int aType = 0; aType < ResType_Count; ++aType) DeleteMap(*GetMap(aType));
    for (Fayn::SharedImage& anEntry : mEntries) delete anEntry.mImage.exchange(nullptr);
  }

  // Entries that no handle holds any longer go, as the application's own image registry lets them go, so
  // that a run loading and letting go a level's art thousands of times (a fuzz harness) does not grow.
  void ForgetUnusedImages() {
    for (auto it = mEntries.begin(); it != mEntries.end();) {
      if (it->mRefCount != 0) {
        ++it;
        continue;
      }
      delete it->mImage.exchange(nullptr);
      it = mEntries.erase(it);
    }
  }

  bool DoLoadImage(ImageRes* theRes) override {
    if (!Count(theRes)) return false;
    Fayn::SharedImage& anEntry = mEntries.emplace_back();
    anEntry.mImage = new Fayn::DDImage(static_cast<Fayn::DDInterface*>(nullptr));
    theRes->mImage = &anEntry;
    if (theRes->mGlobalPtr != nullptr) *static_cast<Fayn::Image**>(theRes->mGlobalPtr) = anEntry.mImage;
    return true;
  }
  bool DoLoadSound(SoundRes* theRes) override {
    if (!Count(theRes)) return false;
    theRes->mSoundId = mNextSoundId++;
    if (theRes->mGlobalPtr != nullptr) *static_cast<int*>(theRes->mGlobalPtr) = theRes->mSoundId;
    return true;
  }
  bool DoLoadFont(FontRes* theRes) override {
    if (!Count(theRes)) return false;
    theRes->mFont = new Support::FakeFont();
    if (theRes->mGlobalPtr != nullptr) *static_cast<Fayn::Font**>(theRes->mGlobalPtr) = theRes->mFont;
    return true;
  }
  bool DoLoadTavrinAnim(TavrinAnimRes* theRes) override {
    if (!Count(theRes)) return false;
    theRes->mTavrinAnim = new Fayn::TavrinAnim(0, nullptr);
    return true;
  }
  bool DoLoadPIEffect(PIEffectRes* theRes) override {
    if (!Count(theRes)) return false;
    theRes->mPIEffect = new Fayn::PIEffect();
    return true;
  }

 private:
  bool Count(BaseRes* theRes) {
    ++mLoadCount;
    ++mLoads[theRes->mId];
    if (mFailing.count(theRes->mId) != 0) return Fail("Cannot load " + theRes->mId);
    return true;
  }
};

}  // namespace TestSupport

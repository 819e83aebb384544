// A sound manager for tests of the code that plays sounds: every instance it hands out records what was
// done to it, and the test decides which ids have sounds, when channels run out and when a sound ends.
#pragma once

#include "FaynAppFramework/Sound/SoundInstance.h"
#include "FaynAppFramework/Sound/SoundManager.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace TestSupport {

class FakeSoundInstance : public Fayn::SoundInstance {
 public:
  explicit FakeSoundInstance(int theId) : mId(theId) {}

  void Release() override {
    mReleased = true, mPlaying = false;
    if (mLog != nullptr) mLog->push_back("release " + std::to_string(mId));
  }
  void SetBaseVolume(double theBaseVolume) override { mBaseVolume = theBaseVolume; }
  void SetBasePan(int theBasePan) override { mBasePan = theBasePan; }
  void AdjustPitch(double theNumSteps) override { mPitch = theNumSteps; }
  void SetVolume(double theVolume) override { mVolume = theVolume; }
  void SetPan(int thePosition) override { mPan = thePosition; }
  bool Play(bool theLooping, bool theAutoRelease) override {
    mLooping = theLooping;
    mAutoRelease = theAutoRelease;
    mPlaying = true;
    mPanAtPlay = mPan;
    ++mPlays;
    return true;
  }
  void Stop() override { mPlaying = false; }
  bool IsPlaying() override { return mPlaying; }
  bool IsReleased() override { return mReleased; }
  double GetVolume() override { return mVolume; }

  int mId;
  int mPlays = 0;
  bool mPlaying = false;
  bool mLooping = false;
  bool mAutoRelease = false;
  bool mReleased = false;
  double mVolume = 1.0;
  double mBaseVolume = 1.0;
  double mPitch = 0.0;
  int mPan = 0;
  int mPanAtPlay = 0;  // the pan the last Play started with
  int mBasePan = 0;
  std::shared_ptr<std::vector<std::string>> mLog;  // the manager's, when it keeps one
};

class FakeSoundManager : public Fayn::SoundManager {
 public:
  bool Initialized() override { return true; }
  bool LoadSound(unsigned int theSfxID, const std::string& theFilename) override {
    mLoads.push_back(theFilename);
    if (mUnloadable.count(theFilename) || theSfxID >= 4096) return false;
    mNames[theSfxID] = theFilename;
    return true;
  }
  int LoadSound(const std::string& theFilename) override {
    for (const auto& [aId, aName] : mNames) {
      if (aName == theFilename) return static_cast<int>(aId);
    }
    const int aId = mNextId++;
    return LoadSound(static_cast<unsigned int>(aId), theFilename) ? aId : -1;
  }
  void ReleaseSound(unsigned int theSfxID) override {
    mReleasedSounds.push_back(static_cast<int>(theSfxID));
    mNames.erase(theSfxID);
  }
  void SetVolume(double theVolume) override {
    mMasterVolume = theVolume;
    mVolumes.push_back(theVolume);
  }
  bool SetBaseVolume(unsigned int theSfxID, double theVolume) override {
    mBaseVolumes[theSfxID] = theVolume;
    return theSfxID < 4096;
  }
  bool SetBasePan(unsigned int theSfxID, int thePan) override {
    mBasePans[theSfxID] = thePan;
    return theSfxID < 4096;
  }
  Fayn::SoundInstance* GetSoundInstance(unsigned int theSfxID) override {
    if (mNoChannels || theSfxID >= 4096 || mSilentIds.count(static_cast<int>(theSfxID))) return nullptr;
    mInstances.push_back(std::make_unique<FakeSoundInstance>(static_cast<int>(theSfxID)));
    mInstances.back()->mLog = mLog;
    return mInstances.back().get();
  }
  void ReleaseSounds() override { mNames.clear(); }
  void ReleaseChannels() override {
    if (mLog != nullptr) mLog->push_back("channels");
  }
  double GetMasterVolume() override { return mSystemVolume; }
  void SetMasterVolume(double theVolume) override { mSystemVolume = theVolume; }
  void Flush() override {}
  void SetCooperativeWindow(HWND, bool) override {}
  void StopAllSounds() override { ++mStopAllCount; }
  // The first id from mNextId on that holds no sound.
  int GetFreeSoundId() override {
    int anId = mNextId;
    while (mNames.count(static_cast<unsigned int>(anId)) != 0) ++anId;
    return anId;
  }
  int GetNumSounds() override { return static_cast<int>(mNames.size()); }

  // Every instance handed out for the id, oldest first.
  std::vector<FakeSoundInstance*> InstancesOf(int theId) const {
    std::vector<FakeSoundInstance*> aFound;
    for (const auto& aInstance : mInstances) {
      if (aInstance->mId == theId) aFound.push_back(aInstance.get());
    }
    return aFound;
  }
  // How many times the id was started, over all its instances.
  int PlaysOf(int theId) const {
    int aPlays = 0;
    for (FakeSoundInstance* aInstance : InstancesOf(theId)) aPlays += aInstance->mPlays;
    return aPlays;
  }

  std::vector<std::unique_ptr<FakeSoundInstance>> mInstances;
  std::set<int> mSilentIds;  // ids that hold no sound: no instance
  bool mNoChannels = false;
  std::set<std::string> mUnloadable;
  std::map<unsigned int, std::string> mNames;
  std::map<unsigned int, double> mBaseVolumes;  // base settings by id, as last set
  std::map<unsigned int, int> mBasePans;
  std::vector<std::string> mLoads;
  std::vector<int> mReleasedSounds;
  int mNextId = 100;
  double mMasterVolume = 1.0;
  std::vector<double> mVolumes;  // every volume SetVolume received, in order
  double mSystemVolume = 1.0;    // the wave-output volume behind Get/SetMasterVolume
  int mStopAllCount = 0;
  // When set, instances made from now on log their releases ("release <id>") and the manager its channel
  // release ("channels"), in order; the log outlives the manager.
  std::shared_ptr<std::vector<std::string>> mLog;
};

}  // namespace TestSupport

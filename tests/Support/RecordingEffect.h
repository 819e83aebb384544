// A level effect that records the hooks the level calls on it, one text per call ("Reset plain",
// "SetParams strength=3", "LevelStarted 0"), so tests see what a level did to its effects and in what order.
// With mSharedLog set, each call is also written there as "Name: call", so the order across several
// effects shows.
#pragma once

#include "Corvane/Effects/Effect.h"

#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

class RecordingEffect : public Fayn::Effect {
 public:
  std::vector<std::string> mCalls;
  std::string mName = "Recording";
  std::vector<std::string>* mSharedLog = nullptr;  // not owned

  RecordingEffect() = default;
  explicit RecordingEffect(std::string theName, std::vector<std::string>* theSharedLog = nullptr)
      : mName(std::move(theName)), mSharedLog(theSharedLog) {}

  void Update() override { Record("Update"); }
  std::string GetName() const override { return mName; }
  void UserDied() override { Record("UserDied"); }
  void LoadResources() override { Record("LoadResources"); }
  void DeleteResources() override { Record("DeleteResources"); }
  void Reset(const std::string& theLevelId) override { Record("Reset " + theLevelId); }
  void LevelStarted(bool thePassOn) override {
    Record(std::string("LevelStarted ") + (thePassOn ? "1" : "0"));
  }
  void NukeParams() override { Record("NukeParams"); }
  void SetParams(const std::string& theName, const std::string& theValue) override {
    Record("SetParams " + theName + "=" + theValue);
  }
  void BulletFired(Fayn::Bullet*) override { Record("BulletFired"); }
  void BulletHit(Fayn::Bullet*) override { Record("BulletHit"); }
  // The drawing hooks go only to the shared log: the level's own tests above count the other calls.
  void DrawUnderBackground(Fayn::Graphics*) override { Shared("DrawUnderBackground"); }
  void DrawUnderBalls(Fayn::Graphics*) override { Shared("DrawUnderBalls"); }
  void DrawFullSceneNoFrog(Fayn::Graphics*) override { Shared("DrawFullSceneNoFrog"); }
  void DrawAboveBalls(Fayn::Graphics*) override { Shared("DrawAboveBalls"); }
  void DrawFullScene(Fayn::Graphics*) override { Shared("DrawFullScene"); }
  bool DrawSkullPit(Fayn::Graphics*, Fayn::HoleMgr*) override {
    Shared("DrawSkullPit");
    return false;
  }

 private:
  void Record(const std::string& theCall) {
    mCalls.push_back(theCall);
    Shared(theCall);
  }
  void Shared(const std::string& theCall) {
    if (mSharedLog != nullptr) mSharedLog->push_back(mName + ": " + theCall);
  }
};

}  // namespace TestSupport

// A level effect that records the hooks the level calls on it, one text per call ("Reset plain",
// "SetParams strength=3", "LevelStarted 0"), so tests see what a level did to its effects and in what order.
#pragma once

#include "Corvane/Effects/Effect.h"

#include <string>
#include <vector>

namespace TestSupport {

class RecordingEffect : public Fayn::Effect {
 public:
  std::vector<std::string> mCalls;

  void Update() override { mCalls.push_back("Update"); }
  void UserDied() override { mCalls.push_back("UserDied"); }
  void LoadResources() override { mCalls.push_back("LoadResources"); }
  void DeleteResources() override { mCalls.push_back("DeleteResources"); }
  void Reset(const std::string& theLevelId) override { mCalls.push_back("Reset " + theLevelId); }
  void LevelStarted(bool thePassOn) override {
    mCalls.push_back(std::string("LevelStarted ") + (thePassOn ? "1" : "0"));
  }
  void NukeParams() override { mCalls.push_back("NukeParams"); }
  void SetParams(const std::string& theName, const std::string& theValue) override {
    mCalls.push_back("SetParams " + theName + "=" + theValue);
  }
};

}  // namespace TestSupport

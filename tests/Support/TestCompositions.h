// Compositions for tests: of a chosen width and length, counting their updates and draws, handed out by
// name either shared with the test (TestCompositions) or owned by each manager as loaded ones are
// (OwnedTestCompositions).
#pragma once

#include "AELib/Composition.h"
#include "AELib/CompositionMgr.h"
#include "AELib/CumulativeTransform.h"
#include "FaynAppFramework/Foundation/Common.h"

#include <map>
#include <memory>
#include <string>
#include <initializer_list>
#include <utility>

// A composition with a width and a length, counting its updates and draws.
class TestComposition : public AELib::Composition {
 public:
  TestComposition(int theWidth, int theDuration) {
    mWidth = theWidth;
    mHeight = theWidth / 2;
    mMaxDuration = theDuration;
  }
  void Update() override {
    ++mUpdates;
    Composition::Update();
  }
  void Draw(Fayn::Graphics* g, AELib::CumulativeTransform* theTransform, int theFrame,
            float theScale) override {
    ++mDraws;
    mLastOpacity = theTransform != nullptr ? theTransform->mOpacity : 1.0f;
    Composition::Draw(g, theTransform, theFrame, theScale);
  }
  int mUpdates = 0;  // every update, across resets
  int mDraws = 0;
  float mLastOpacity = -1;
};

// Hands out the test compositions of every name it has a length for; the level owns the manager, so the
// compositions are shared with the test, which owns them.
class TestCompositions {
 public:
  std::map<std::string, int> mSizes = {{"start", 20}, {"squish", 30}, {"rattle", 20}};
  std::map<std::string, std::unique_ptr<TestComposition>> mMade;

  TestComposition* Get(const std::string& theName) {
    auto anItr = mMade.find(theName);
    return anItr != mMade.end() ? anItr->second.get() : nullptr;
  }

  class Mgr : public AELib::CompositionMgr {
   public:
    explicit Mgr(TestCompositions& theOwner) : mOwner(theOwner) {}
    AELib::Composition* GetComposition(const std::string& theName) override {
      if (mOwner.mSizes.count(theName) == 0) return nullptr;
      auto& aComp = mOwner.mMade[theName];
      if (aComp == nullptr) aComp = std::make_unique<TestComposition>(400, mOwner.mSizes[theName]);
      return aComp.get();
    }

   private:
    TestCompositions& mOwner;
  };
};

// A manager holding its own test composition of each (name, length), as a loaded file's manager does.
class OwnedTestCompositions : public AELib::CompositionMgr {
 public:
  OwnedTestCompositions(std::initializer_list<std::pair<const char*, int>> theLengths, int theWidth = 200) {
    for (const auto& [aName, aLength] : theLengths)
      mCompositions[Fayn::StringToLower(aName)] = new TestComposition(theWidth, aLength);
  }
  TestComposition* Get(const std::string& theName) {
    return static_cast<TestComposition*>(GetComposition(theName));
  }
};

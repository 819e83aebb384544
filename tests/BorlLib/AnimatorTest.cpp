// The frame-strip animator: cel timing by delays (the update count runs on across cels), the ways of
// playing a strip (forwards, backwards, bouncing, sub-ranges, random order), the passes, time limits and
// fades that stop it, its five drawings in each style, and what a fresh, reset, image-fed or assigned
// animator holds.
#include "BorlLib/Animator.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "Support/RecordingImage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>

namespace {

using BorlLib::Animator;

// The cel after each update, starred when the update reported a change.
std::string Play(Animator& theAnim, int theUpdates) {
  std::string aText;
  for (int i = 0; i < theUpdates; ++i) {
    const bool isChanged = theAnim.UpdateAnim(true);
    if (!aText.empty()) aText += ' ';
    aText += std::to_string(theAnim.GetFrame());
    if (isChanged) aText += '*';
  }
  return aText;
}

TEST(AnimatorTest, StepsCelsByDelayForwardsBackwardsAndBouncing) {
  struct Case {
    const char* mName;
    int mCels;
    std::function<void(Animator&)> mSetUp;
    int mUpdates;
    const char* mFrames;
    int mIterations;
    bool mDone;
  };
  const auto Delay = [](int theDelay) { return [=](Animator& a) { a.SetDelay(theDelay); }; };
  const Case kCases[] = {
      {"delay 3, wraps and counts a pass", 4, Delay(3), 13, "0 0 1* 1 1 2* 2 2 3* 3 3 0* 0", 1, false},
      // Cel 1 changes at update 5, a multiple of its delay, not 5 updates after it began.
      {"per-cel delays 3 and 5", 2,
       [](Animator& a) {
         a.SetDelay(3, 0);
         a.SetDelay(5, 1);
       },
       6, "0 0 1* 1 0* 1*", 1, false},
      {"backwards wraps to the last cel", 3,
       [](Animator& a) {
         a.mLoopDir = -1;
         a.SetMaxFrames(3);
       },
       4, "1* 0* 2* 1*", 1, false},
      // A fresh animator bounces as if it had been moving back, so the first change goes from 0 to 1.
      {"ping-pong", 4, [](Animator& a) { a.SetPingPong(true); }, 8, "1* 2* 3* 2* 1* 0* 1* 2*", 3, false},
      {"ping-pong stops at the low end, not the high one", 4,
       [](Animator& a) {
         a.SetPingPong(true);
         a.mPingPongBack = false;
         a.StopWhenDone(true);
       },
       8, "1* 2* 3* 2* 1* 0* -1* -1", 2, true},
      {"stop when done ends the first pass", 3, [](Animator& a) { a.StopWhenDone(true); }, 5, "1* 2* 0* 0 0",
       1, true},
      {"one cel never changes", 1, Delay(1), 3, "0 0 0", 3, false},
      {"delay 0 stands still", 3, Delay(0), 3, "0 0 0", 0, false},
      {"paused", 3, [](Animator& a) { a.PauseAnim(true); }, 3, "0 0 0", 0, false},
      {"two passes then done", 3, [](Animator& a) { a.SetNumIterations(2); }, 8, "1* 2* 0* 1* 2* 0* 0 0", 2,
       true},
      // The limit is reached on the tenth update, which no longer steps.
      {"time limit 10", 4, [](Animator& a) { a.SetTimeLimit(10); }, 12, "1* 2* 3* 0* 1* 2* 3* 0* 1* 1 1 1", 2,
       true},
      {"sub-range forwards runs from its start up to its end", 6, [](Animator& a) { a.LoopSubsection(2, 4); },
       6, "1* 2* 3* 4* 2* 3*", 1, false},
      {"sub-range backwards runs from its end less one down to its start", 6,
       [](Animator& a) {
         a.SetLoopDir(-1);
         a.LoopSubsection(2, 4);
       },
       5, "4* 3* 2* 3* 2*", 1, false},
      {"frame step 2", 5, [](Animator& a) { a.mFrameStep = 2; }, 4, "2* 4* 0* 2*", 1, false},
      // Alpha 200 falls by 100 to 0 (one turn), rises to 255 on the fifth update (the second) and ends.
      {"fade ends the animation", 8, [](Animator& a) { *a.mFadeData = {1, 100, 100, 0, 255, 200, 2, true}; },
       6, "1* 2* 3* 4* 5* 5", 0, true},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    Animator anAnim;
    anAnim.SetMaxFrames(aCase.mCels);
    anAnim.ResetAnim();
    aCase.mSetUp(anAnim);
    EXPECT_EQ(Play(anAnim, aCase.mUpdates), aCase.mFrames);
    EXPECT_EQ(anAnim.mIterations, aCase.mIterations);
    EXPECT_EQ(anAnim.mDone, aCase.mDone);
    EXPECT_EQ(anAnim.IsDone(), aCase.mDone);
    // A fade ends the animation without pausing it.
    const std::string aName = aCase.mName;
    EXPECT_EQ(anAnim.IsPaused(), (aCase.mDone && aName != "fade ends the animation") || aName == "paused");
    // Every update counts, paused or not.
    EXPECT_EQ(anAnim.mUpdateCount, aCase.mUpdates);
  }
}

TEST(AnimatorTest, RandomOrderShowsEveryCelOncePerPass) {
  Fayn::SRand(1234);
  Animator anAnim;
  anAnim.SetMaxFrames(5);
  anAnim.ResetAnim();
  anAnim.DrawRandomly(true);
  EXPECT_EQ(anAnim.mRandomFrames, (std::vector<int32_t>{0, 1, 2, 3, 4}));
  std::string anOrders;
  for (int aPass = 0; aPass < 4; ++aPass) {
    std::set<int> aSeen;
    std::string anOrder;
    for (int i = 0; i < 5; ++i) {
      EXPECT_TRUE(anAnim.UpdateAnim(true));
      aSeen.insert(anAnim.GetFrame());
      anOrder += std::to_string(anAnim.GetFrame());
    }
    EXPECT_EQ(aSeen.size(), 5u) << anOrder;
    anOrders += anOrder + ' ';
  }
  // The first pass ends when the sixth change finds the list empty.
  EXPECT_EQ(anAnim.mIterations, 3);
  // The passes are not all one order.
  EXPECT_NE(anOrders.substr(0, 5), anOrders.substr(6, 5)) << anOrders;
}

// One drawing of the animator onto a recording target, as the calls it made with their arguments.
std::vector<std::string> Drawn(const std::function<void(Fayn::Graphics&)>& theDraw) {
  Support::RecordingImage aTarget(200, 200);
  Fayn::Graphics g(&aTarget);
  theDraw(g);
  // The style is put back after every drawing.
  EXPECT_FALSE(g.GetColorizeImages());
  EXPECT_EQ(g.GetDrawMode(), 0);
  std::vector<std::string> aDrawn;
  for (const auto& aCall : aTarget.mCalls) {
    std::string aText = aCall.mName;
    for (const double v : aCall.mArgs) {
      char aNumber[24];
      if (v >= 0x1000000 && v <= 0xFFFFFFFF)
        std::snprintf(aNumber, sizeof(aNumber), " %08x", unsigned(v));
      else
        std::snprintf(aNumber, sizeof(aNumber), " %g", v);
      aText += aNumber;
    }
    aDrawn.push_back(aText);
  }
  return aDrawn;
}

TEST(AnimatorTest, TheFiveDrawingsInEachStyle) {
  // Four 10 x 8 cels in a row, showing cel 2, 0.5 right and 1 down of where it is asked.
  Fayn::MemoryImage aStrip;
  aStrip.Create(40, 8);
  aStrip.mColumns = 4;
  Animator anAnim;
  anAnim.SetImage(&aStrip);
  anAnim.ResetAnim();
  anAnim.SetFrame(2);
  anAnim.mOffsetX = 0.5f;
  anAnim.mOffsetY = 1;

  using Draw = std::function<void(Fayn::Graphics&)>;
  const std::pair<const char*, Draw> kDrawings[] = {
      {"int", [&](Fayn::Graphics& g) { anAnim.Draw(&g, 5, 6); }},
      {"float with source", [&](Fayn::Graphics& g) { anAnim.Draw(&g, 5.25f, 6.0f, true); }},
      {"float as int", [&](Fayn::Graphics& g) { anAnim.Draw(&g, 5.25f, 6.0f, false); }},
      {"scaled", [&](Fayn::Graphics& g) { anAnim.DrawStretched(&g, 5.0f, 6.0f, 1.5f); }},
      {"sized", [&](Fayn::Graphics& g) { anAnim.DrawStretched(&g, 5.0f, 6.0f, 30, 20); }},
      {"rotated float", [&](Fayn::Graphics& g) { anAnim.DrawRotated(&g, 5.0f, 6.0f, 0.5f, true, 3, 4); }},
      {"rotated int",
       [&](Fayn::Graphics& g) { anAnim.DrawRotated(&g, 5.0f, 6.0f, 0.5f, false, 3.5f, 4.5f); }},
  };
  struct Style {
    const char* mName;
    std::function<void()> mSetUp;
    const char* mColour;
    int mMode;
  };
  const Style kStyles[] = {
      {"plain", [] {}, "ffffffff", 0},
      {"fade only",
       [&] {
         anAnim.mFadeData->mState = 1;
         anAnim.mFadeData->mAlpha = 90;
       },
       "5affffff", 0},
      // While fading the style's colour takes the fade's alpha.
      {"additive", [&] { anAnim.DrawAdditively(Fayn::Color(10, 20, 30, 200)); }, "5a0a141e", 1},
      {"colourised", [&] { anAnim.DrawColorized(Fayn::Color(40, 50, 60, 200)); }, "5a28323c", 0},
      {"colourised without fade", [&] { anAnim.mFadeData->mState = 0; }, "c828323c", 0},
  };
  const char* const kExpected[] = {
      "Blt 20 0 10 8 5 7 %s %d",
      "BltF 20 0 10 8 5.75 7 %s %d",
      "Blt 20 0 10 8 5 7 %s %d",
      "BltStretched 5 7 15 12 20 0 10 8 %s %d 0 0",
      "BltStretched 5 7 30 20 20 0 10 8 %s %d 0 0",
      "BltRotated 20 0 10 8 5.5 7 %s %d 0.5 3 4",
      "BltRotated 20 0 10 8 5 7 %s %d 0.5 3 4",
  };
  for (const Style& aStyle : kStyles) {
    SCOPED_TRACE(aStyle.mName);
    aStyle.mSetUp();
    for (size_t i = 0; i < std::size(kDrawings); ++i) {
      SCOPED_TRACE(kDrawings[i].first);
      char aLine[128];
      std::snprintf(aLine, sizeof(aLine), kExpected[i], aStyle.mColour, aStyle.mMode);
      EXPECT_EQ(Drawn(kDrawings[i].second), std::vector<std::string>{aLine});
    }
  }

  // Paused, done or without an image nothing is drawn.
  const std::pair<const char*, std::function<void()>> kSilent[] = {
      {"paused", [&] { anAnim.PauseAnim(true); }},
      {"done", [&] { anAnim.ResetAnim(), anAnim.mDone = true; }},
      {"no image", [&] { anAnim.ResetAnim(), anAnim.mImage = nullptr; }},
  };
  for (const auto& [aName, aSetUp] : kSilent) {
    SCOPED_TRACE(aName);
    aSetUp();
    for (const auto& aDrawing : kDrawings) EXPECT_TRUE(Drawn(aDrawing.second).empty());
  }
}

TEST(AnimatorTest, AStripDownAColumnIsCutDownwards) {
  Fayn::MemoryImage aStrip;
  aStrip.Create(10, 24);
  aStrip.mRows = 3;
  Animator anAnim;
  anAnim.SetImage(&aStrip);
  anAnim.ResetAnim();
  anAnim.SetFrame(1);
  EXPECT_EQ(Drawn([&](Fayn::Graphics& g) { anAnim.Draw(&g, 0.5f, 0.0f, true); }),
            std::vector<std::string>{"BltF 0 8 10 8 0.5 0 ffffffff 0"});
}

TEST(AnimatorTest, AssignmentTakesTheSettingsButNotTheCelDelaysColourisingOrRandomOrder) {
  Fayn::MemoryImage aStrip;
  aStrip.Create(60, 10);
  aStrip.mColumns = 6;
  Animator anOther;
  anOther.SetImage(&aStrip);
  anOther.SetDelay(4);
  anOther.SetDelay(9, 2);
  anOther.ResetAnim();
  anOther.SetFrame(3);
  anOther.SetPingPong(true);
  anOther.StopWhenDone(true);
  anOther.SetNumIterations(5);
  anOther.mIterations = 2;
  anOther.LoopSubsection(1, 4);
  anOther.SetTimeLimit(50);
  anOther.mUpdateCount = 17;
  anOther.mFrameStep = 2;
  anOther.mOffsetX = 3;
  anOther.mOffsetY = 4;
  anOther.DrawAdditively(Fayn::Color(1, 2, 3, 4));
  anOther.mColorizeColor = Fayn::Color(5, 6, 7, 8);
  anOther.mDrawColorized = true;
  anOther.DrawRandomly(true);
  *anOther.mFadeData = {2, 5, 6, 10, 200, 50, 3, false};

  Animator aCopy(anOther);
  Animator anAssigned;
  anAssigned.mDrawRandomly = false;
  anAssigned = anOther;
  for (const Animator* anAnim : {&aCopy, &anAssigned}) {
    EXPECT_EQ(anAnim->mImage, &aStrip);
    EXPECT_EQ(anAnim->GetMaxFrames(), 6);
    EXPECT_EQ(anAnim->GetFrame(), 0);
    EXPECT_EQ(anAnim->mDelay, 9);
    EXPECT_EQ(anAnim->mDelays, std::vector<int32_t>(6, 9));
    EXPECT_FALSE(anAnim->IsPaused());
    EXPECT_TRUE(anAnim->mPingPong);
    EXPECT_TRUE(anAnim->mStopWhenDone);
    EXPECT_EQ(anAnim->mNumIterations, 5);
    EXPECT_EQ(anAnim->mIterations, 2);
    EXPECT_TRUE(anAnim->mLoopSubsection);
    EXPECT_EQ(anAnim->mLoopStart, 1);
    EXPECT_EQ(anAnim->mLoopEnd, 4);
    EXPECT_EQ(anAnim->mTimeLimit, 50);
    EXPECT_EQ(anAnim->mUpdateCount, 17);
    EXPECT_EQ(anAnim->mFrameStep, 2);
    EXPECT_EQ(anAnim->mOffsetX, 3);
    EXPECT_EQ(anAnim->mOffsetY, 4);
    EXPECT_TRUE(anAnim->mDrawAdditive);
    EXPECT_EQ(anAnim->mAdditiveColor, Fayn::Color(1, 2, 3, 4));
    EXPECT_FALSE(anAnim->mDrawColorized);
    EXPECT_EQ(anAnim->mColorizeColor, Fayn::Color(0, 0, 0, 255));
    EXPECT_FALSE(anAnim->mDrawRandomly);
    EXPECT_TRUE(anAnim->mRandomFrames.empty());
    // The fade is copied into a record of its own.
    ASSERT_NE(anAnim->mFadeData, nullptr);
    EXPECT_NE(anAnim->mFadeData.get(), anOther.mFadeData.get());
    EXPECT_EQ(anAnim->mFadeData->mMaxAlpha, 200);
    EXPECT_EQ(anAnim->mFadeData->mAlpha, 50);
    EXPECT_FALSE(anAnim->mFadeData->mStopWhenFaded);
  }

  // An animator without a fade record passes that on, and one assigned to itself keeps its image.
  anOther.mFadeData.reset();
  anAssigned = anOther;
  EXPECT_EQ(anAssigned.mFadeData, nullptr);
  anAssigned.mFadeData = nullptr;
  anAssigned.UpdateAnim(true);
  Animator& aSame = anAssigned;
  anAssigned = aSame;
  EXPECT_EQ(anAssigned.mImage, &aStrip);
}

TEST(AnimatorTest, FrameChangedIsReportedOnceAndTheCountRestartsOnReset) {
  Animator anAnim;
  anAnim.SetMaxFrames(3);
  EXPECT_TRUE(anAnim.IsPaused());
  EXPECT_FALSE(anAnim.UpdateAnim(true));
  anAnim.ResetAnim();
  EXPECT_FALSE(anAnim.IsPaused());
  EXPECT_EQ(anAnim.mUpdateCount, 0);
  EXPECT_TRUE(anAnim.UpdateAnim(true));
  EXPECT_TRUE(anAnim.FrameChanged());
  EXPECT_FALSE(anAnim.FrameChanged());
  anAnim.SetFrame(2);
  EXPECT_EQ(anAnim.GetFrame(), 2);
  // A cel set beyond the strip takes the default delay and wraps.
  anAnim.SetFrame(7);
  EXPECT_TRUE(anAnim.UpdateAnim(true));
  EXPECT_EQ(anAnim.GetFrame(), 0);
}

TEST(AnimatorTest, DefaultsImagesAndResets) {
  Animator anAnim;
  EXPECT_EQ(anAnim.GetMaxFrames(), 1);
  EXPECT_EQ(anAnim.mDelay, 1);
  EXPECT_TRUE(anAnim.mFrameChanged);
  EXPECT_TRUE(anAnim.mPingPongBack);
  EXPECT_EQ(anAnim.mTimeLimit, -1);
  ASSERT_NE(anAnim.mFadeData, nullptr);
  EXPECT_TRUE(anAnim.mFadeData->mStopWhenFaded);

  Fayn::MemoryImage aStrip;
  aStrip.Create(40, 10);
  aStrip.mColumns = 4;
  anAnim.SetDelay(6);
  anAnim.SetImage(&aStrip);
  EXPECT_EQ(anAnim.GetMaxFrames(), 4);
  EXPECT_EQ(anAnim.mDelays, (std::vector<int32_t>{6, 6, 6, 6}));
  aStrip.mColumns = 1;
  aStrip.mRows = 5;
  anAnim.SetImage(&aStrip);
  EXPECT_EQ(anAnim.GetMaxFrames(), 5);
  EXPECT_EQ(anAnim.mImage, &aStrip);

  // Backwards, a reset starts from the last cel.
  anAnim.mLoopDir = -1;
  anAnim.SetFrame(1);
  anAnim.ResetAnim();
  EXPECT_EQ(anAnim.GetFrame(), 4);
  EXPECT_EQ(anAnim.mLoopEnd, 5);

  anAnim.Clear();
  EXPECT_EQ(anAnim.GetMaxFrames(), 1);
  EXPECT_EQ(anAnim.mImage, nullptr);
  EXPECT_TRUE(anAnim.IsPaused());
  // The delay list stays.
  EXPECT_EQ(anAnim.mDelays.size(), 5u);
}

}  // namespace

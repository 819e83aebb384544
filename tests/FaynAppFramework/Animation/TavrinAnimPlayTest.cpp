// The player: work areas that loop or stop, rates and time scales down the tree, "delay", nested sprites
// restarting, the listener's command slots, Play's rewinding, copies and object lookup.
#include "AnimationFixture.h"

namespace {

using AnimTest::AnimationTest;
using AnimTest::Frames;
using AnimTest::RecordingListener;

// Most cases here run sprites at rate 100, where one Update moves a sprite by exactly one frame,
// so an update count can be read as a frame count. The listener is a fixture member and so
// outlives the players the tests create, which are given its address.
class TavrinAnimPlayTest : public AnimationTest {
 protected:
  static void Updates(Fayn::TavrinAnim& theAnim, int theCount) {
    for (int i = 0; i < theCount; ++i) theAnim.Update();
  }
  // A main sprite of theCount frames, labelled "Main" on frame 0, with a work area.
  static Qam::File MainOf(int theCount, float theRate, int16_t theStart = 0, int16_t theDuration = -1) {
    Qam::Sprite aMain = Frames("main", theCount, theRate);
    aMain.mFrames[0].mLabel = "Main";
    aMain.mWorkAreaStart = theStart;
    aMain.mWorkAreaDuration = theDuration;
    return OneImageFile(aMain);
  }
  RecordingListener mListener;
};

TEST_F(TavrinAnimPlayTest, WorkAreasLoopOrStopAtTheirLastFrame) {
  struct Case {
    const char* mWhat;
    int16_t mStart;
    int16_t mDuration;
    float mRate;
    int mUpdates;
    // Counted from the file's frame 0, not from the start of the work area.
    int mFrame;
    bool mRunning;
  };
  // A lap is the length of the work area, not of the sprite. Starting on 4 with 6 frames, 13
  // updates lead to 17, and two laps of 6 taken off leave 5. At rate 2300 a single update advances
  // 23 frames, which two laps of 10 bring back to 3.
  const Case aCases[] = {
      {"loops over all frames", 0, -1, 100, 23, 3, true},
      {"stops on the work area's last frame", 0, 5, 100, 23, 4, false},
      {"loops inside a work area reaching the end", 4, 6, 100, 13, 5, true},
      {"half a frame an update", 0, -1, 50, 7, 3, true},
      // One advance covering several laps still lands inside the frames.
      {"many laps at once", 0, -1, 2300, 1, 3, true},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE(aCase.mWhat);
    mListener.mEvents.clear();
    auto anAnim = Load(MainOf(10, aCase.mRate, aCase.mStart, aCase.mDuration), &mListener);
    ASSERT_EQ(anAnim->mError, "");
    ASSERT_TRUE(anAnim->Play(aCase.mStart));
    Updates(*anAnim, aCase.mUpdates);
    EXPECT_EQ(anAnim->GetMainFrameNum(), aCase.mFrame);
    EXPECT_EQ(anAnim->IsActive(), aCase.mRunning);
    // The stopping sprite reaches frame 4 after 4 of its 23 updates. The updates that follow must
    // not report the stop again.
    EXPECT_EQ(mListener.Events("stopped").size(), aCase.mRunning ? 0u : 1u);
  }
}

TEST_F(TavrinAnimPlayTest, PlayStartsFromLabelsOrFramesAndRewindsOnlyWhenItMoves) {
  Qam::File aFile = MainOf(10, 100, 2);
  aFile.mMain->mFrames[1].mCommands = {{"marker", "one"}};
  aFile.mMain->mFrames[5].mLabel = "Late";
  auto anAnim = Load(aFile, &mListener);
  // An unknown label and a frame one past the last (9) are both refused, and neither sets the
  // player running.
  EXPECT_FALSE(anAnim->Play("nothing"));
  EXPECT_FALSE(anAnim->Play(10));
  EXPECT_FALSE(anAnim->IsActive());
  // Binding fast-forwards over frame 1, running its command.
  EXPECT_EQ(mListener.Events("command marker").size(), 1u);
  EXPECT_EQ(anAnim->GetMainFrameNum(), 2);
  // Labels match without regard to case, yet the player remembers the spelling the caller passed,
  // "late" and not "Late".
  ASSERT_TRUE(anAnim->Play("late"));
  EXPECT_EQ(anAnim->mLastPlayedFrameLabel, "late");
  EXPECT_EQ(anAnim->GetMainFrameNum(), 5);
  Updates(*anAnim, 1);
  mListener.mEvents.clear();
  ASSERT_TRUE(anAnim->Play(6));  // where it is: no rewind
  EXPECT_TRUE(mListener.Events("command marker").empty());
  ASSERT_TRUE(anAnim->Play(3));  // elsewhere: rewound through frame 1 again
  EXPECT_EQ(mListener.Events("command marker").size(), 1u);
  // A reset stops the player and puts it back on the work area's start, here frame 2, rather than
  // on frame 0.
  anAnim->ResetAnim();
  EXPECT_FALSE(anAnim->IsActive());
  EXPECT_EQ(anAnim->GetMainFrameNum(), 2);
}

TEST_F(TavrinAnimPlayTest, AFileWithoutMainSpritePlaysItsSpritesByName) {
  Qam::File aFile;
  aFile.mSprites = {Frames("first", 4), Frames("Second", 6)};
  aFile.mSprites[1].mWorkAreaStart = 1;
  auto anAnim = Load(aFile);
  ASSERT_EQ(anAnim->mError, "");
  // With no main sprite the name picks a sprite instead of a label, again without regard to case,
  // and play begins at that sprite's own work area.
  ASSERT_TRUE(anAnim->Play("second"));
  EXPECT_EQ(anAnim->GetMainFrameCount(), 6);
  EXPECT_EQ(anAnim->GetMainFrameNum(), 1);
  // An unknown name still succeeds here, unlike an unknown label in a file with a main sprite: it
  // falls back to the first sprite, the one with 4 frames.
  ASSERT_TRUE(anAnim->Play("unknown"));
  EXPECT_EQ(anAnim->GetMainFrameCount(), 4);
}

TEST_F(TavrinAnimPlayTest, DelayHoldsTheSpriteForThatManyFrameChanges) {
  // Spaces around the number are ignored, and a range that is empty ("3,3") or reversed ("3,2")
  // gives its first number.
  for (const char* aParam : {"3", " 3 ", "3,3", "3,2"}) {
    SCOPED_TRACE(aParam);
    Qam::File aFile = MainOf(10, 100);
    aFile.mMain->mFrames[1].mCommands = {{"DELAY", aParam}};
    auto anAnim = Load(aFile);
    ASSERT_TRUE(anAnim->Play(0));
    std::vector<int> aSeen;
    for (int i = 0; i < 6; ++i) {
      anAnim->Update();
      aSeen.push_back(anAnim->GetMainFrameNum());
    }
    // The first update enters frame 1 and sets the delay, the next three use it up, and the fifth
    // moves on to frame 2.
    EXPECT_EQ(aSeen, (std::vector<int>{1, 1, 1, 1, 2, 3}));
  }
  // A random range stays within it.
  Qam::File aFile = MainOf(40, 100);
  aFile.mMain->mFrames[1].mCommands = {{"delay", "2,5"}};
  auto anAnim = Load(aFile);
  ASSERT_TRUE(anAnim->Play(0));
  anAnim->Update();
  EXPECT_GE(anAnim->mMainSpriteInst->mDelayFrames, 2);
  // The upper bound is excluded, so "2,5" yields 2, 3 or 4.
  EXPECT_LT(anAnim->mMainSpriteInst->mDelayFrames, 5);
}

TEST_F(TavrinAnimPlayTest, NestedSpritesFollowTimeScalesPreloadAndRestartWhenTheyComeBack) {
  Qam::File aFile = MainOf(10, 100);
  Qam::Sprite& aMain = *aFile.mMain;
  // The last value is the time scale and it divides the speed: at 2 the kid of rate 100 advances
  // half a frame an update.
  aMain.mFrames[0].mAdds.push_back({0, 0, true, false, {}, "slow", 2.0f});
  aMain.mFrames[0].mAdds.push_back({1, 0, true, false, 3, "early", {}});
  aMain.mFrames[7].mRemoves = {1};
  aMain.mFrames[9].mAdds.push_back({1, 0, true, false, {}, "early", {}});
  aFile.mSprites.push_back(Frames("kid", 20, 100));
  auto anAnim = Load(aFile);
  ASSERT_TRUE(anAnim->Play(0));
  // Both pointers are read again after later updates, so the test relies on "early" keeping its
  // instance while it is off the frame.
  Fayn::TASpriteInst* aSlow = anAnim->GetObjectInst("slow")->mSpriteInst;
  Fayn::TASpriteInst* anEarly = anAnim->GetObjectInst("EARLY")->mSpriteInst;
  // Played to, the frame preloads its sprite; nested sprites start over at the first update after Play.
  EXPECT_EQ(anEarly->FrameIndex(), 3);
  Updates(*anAnim, 1);
  EXPECT_EQ(anEarly->FrameIndex(), 0);
  Updates(*anAnim, 4);
  // The first update only restarted the nested sprites, so five updates make four advances: 4 x
  // 0.5 = 2 for "slow" and 4 for "early".
  EXPECT_EQ(aSlow->FrameIndex(), 2);
  EXPECT_EQ(anEarly->FrameIndex(), 4);
  Updates(*anAnim, 4);  // absent on frames 7 and 8, back on 9 from its first frame
  EXPECT_EQ(anAnim->GetMainFrameNum(), 9);
  EXPECT_EQ(anEarly->FrameIndex(), 0);
  EXPECT_EQ(aSlow->FrameIndex(), 4);
}

TEST_F(TavrinAnimPlayTest, TheListenerSeesEveryCommandAndMayHandleIt) {
  Qam::File aFile = MainOf(4, 100);
  aFile.mMain->mFrames[1].mCommands = {
      {"playsample", "croak, volume = 0.5,PAN=-300,steps=2,junk"},
      {"playsample", ""},
      {"addparticleeffect", " Spark , x=3, once"},
      {"custom", "a,b"},
  };
  // Together with the one on frame 1 this makes the two "custom" commands expected below, so an
  // effect command ahead of it must not end the frame's command list.
  aFile.mMain->mFrames[2].mCommands = {{"addparticleeffect", "Spark,once"}, {"custom", "skipped?"}};
  for (const bool isHandled : {false, true}) {
    SCOPED_TRACE(isHandled);
    mListener.mEvents.clear();
    // A command the listener reports as handled is still shown to it, but the player's own action,
    // here playing the sample, is left out.
    mListener.mHandled = isHandled ? std::vector<std::string>{"playsample"} : std::vector<std::string>{};
    auto anAnim = Load(aFile, &mListener);
    ASSERT_TRUE(anAnim->Play(0));
    Updates(*anAnim, 2);
    EXPECT_EQ(mListener.Events("command playsample").size(), 2u);
    EXPECT_EQ(mListener.Events("command custom").size(), 2u);
    const std::vector<std::string> aSamples = mListener.Events("sample");
    if (isHandled) {
      EXPECT_TRUE(aSamples.empty());
    } else {
      // Option names ignore case and the spaces around "=", and the unknown "junk" is skipped. An
      // empty parameter still asks for a sample, with an empty name and the default pan, volume
      // and steps.
      EXPECT_EQ(aSamples, (std::vector<std::string>{"sample croak pan -300 volume 0.5 steps 2",
                                                    "sample  pan 0 volume 1 steps 0"}));
    }
  }
}

TEST_F(TavrinAnimPlayTest, ACopyStartsAtTheWorkAreaAndOutlivesItsSource) {
  Qam::File aFile = MainOf(10, 100, 2);
  aFile.mMain->mFrames[3].mAdds.push_back({0, 0, false, false, {}, "dot", {}});
  auto anAnim = Load(aFile);
  ASSERT_TRUE(anAnim->Play(4));
  anAnim->SetColor(Fayn::Color(1, 2, 3, 4));
  Updates(*anAnim, 2);
  std::unique_ptr<Fayn::TavrinAnim> aCopy(anAnim->Duplicate());
  // The source goes before the copy is used, so the copy may not lean on anything the source alone
  // owns.
  anAnim.reset();
  EXPECT_EQ(aCopy->mColor, Fayn::Color(1, 2, 3, 4));
  EXPECT_TRUE(aCopy->IsActive());
  aCopy->Update();
  // The source stood on frame 6. The copy takes over the colour and the running state but not the
  // position: it begins at 2, and one update brings it to 3, where "dot" is added.
  EXPECT_EQ(aCopy->GetMainFrameNum(), 3);
  EXPECT_NE(aCopy->GetObjectInst("dot"), nullptr);
}

TEST_F(TavrinAnimPlayTest, ObjectsAreFoundByPathThroughSprites) {
  Qam::File aFile = MainOf(2, 100);
  aFile.mMain->mFrames[0].mAdds.push_back({0, 0, true, false, {}, "Arm", {}});
  aFile.mMain->mFrames[0].mAdds.push_back({1, 0, false, false, {}, "dot", {}});
  Qam::Sprite anArm = Frames("arm", 1);
  anArm.mFrames[0].mAdds.push_back({0, 0, false, false, {}, "hand", {}});
  aFile.mSprites.push_back(anArm);
  auto anAnim = Load(aFile);
  Fayn::TAObjectInst* aHand = anAnim->GetObjectInst("ARM/hand");
  ASSERT_NE(aHand, nullptr);
  EXPECT_STREQ(aHand->mName, "hand");
  // A path can only lead on through a sprite. "dot" is an image, so the lookup gives null, as it
  // does for a missing last name or a player with nothing loaded.
  EXPECT_EQ(anAnim->GetObjectInst("dot/hand"), nullptr);
  EXPECT_EQ(anAnim->GetObjectInst("arm/foot"), nullptr);
  Fayn::TavrinAnim anEmpty(1, nullptr);
  EXPECT_EQ(anEmpty.GetObjectInst("arm"), nullptr);
}

TEST_F(TavrinAnimPlayTest, FastForwardEndsWhenAStopFrameBlocksTheWay) {
  Qam::File aFile = MainOf(10, 100, 5);
  aFile.mMain->mFrames[2].mStop = true;
  auto anAnim = Load(aFile, &mListener);
  ASSERT_TRUE(anAnim->Play(7));
  EXPECT_EQ(anAnim->GetMainFrameNum(), 7);
  anAnim->ResetAnim();
  // The reset heads for the work area's start at 5 but is held at the stop frame 2, although
  // Play(7) above did arrive at its frame beyond it.
  EXPECT_EQ(anAnim->GetMainFrameNum(), 2);
}

}  // namespace

// Drawing: which blit each transform takes, interpolation and its jumps, frozen sprites, colours multiplied
// down the tree, additive drawing, the per-object hooks and the mirrored path.
#include "AnimationFixture.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "Support/RecordingImage.h"

#include <cmath>

namespace {

using AnimTest::AnimationTest;
using AnimTest::Frames;
using AnimTest::MoveTo;
using AnimTest::RecordingListener;
using Support::CallRecorder;

// Loads one small animation per case, draws it onto a recording image and compares the blits it
// receives. Path builds a file in which one object follows a list of moves, Load makes the player,
// Update advances it where time matters, and Draw returns only the blits of that single draw. The
// recorder's matrices stay in mImage until the next Draw, so a test reads them straight after the
// call. Hook calls are followed separately, through a RecordingListener given to Load.
class TavrinAnimDrawTest : public AnimationTest {
 protected:
  // A main sprite of theCount frames at theRate with image object 0 ("dot", the 8 x 4 red image) moved to
  // each of theMoves in turn.
  static Qam::File Path(std::vector<Qam::Move> theMoves, float theRate = 100) {
    // theMoves needs at least one entry, since the object is added in frame 0, and its moves must
    // name object 0. Inside this fixture the function hides the inherited Path that turns a name
    // into a file path.
    Qam::Sprite aMain = Frames("main", int(theMoves.size()), theRate);
    aMain.mFrames[0].mAdds.push_back({0, 0, false, false, {}, "dot", {}});
    for (size_t i = 0; i < theMoves.size(); ++i) aMain.mFrames[i].mMoves.push_back(theMoves[i]);
    return OneImageFile(aMain);
  }
  // The image blits of one draw.
  std::vector<CallRecorder::Call> Draw(Fayn::TavrinAnim& theAnim) {
    // Clearing both lists first keeps an earlier draw of the same test out of the result.
    mImage.mCalls.clear();
    mImage.mMatrices.clear();
    Fayn::Graphics g(&mImage);
    theAnim.Draw(&g);
    std::vector<CallRecorder::Call> aBlits;
    // The prefix keeps Blt, BltF, BltRotated and BltMatrix and drops other calls to the image.
    for (const CallRecorder::Call& aCall : mImage.mCalls)
      if (aCall.mName.rfind("Blt", 0) == 0) aBlits.push_back(aCall);
    return aBlits;
  }
  // Name, x and y of a blit (its rectangle comes first).
  static std::tuple<std::string, double, double> Where(const CallRecorder::Call& theCall) {
    // Arguments 0 to 3 are the source rectangle, 4 and 5 the position, 6 the colour, 7 the draw
    // mode and, for BltRotated, 8 the angle.
    return {theCall.mName, theCall.mArgs[4], theCall.mArgs[5]};
  }
  static constexpr double kWhite = double(0xFFFFFFFFu);
  Support::RecordingImage mImage{200, 100};
};

TEST_F(TavrinAnimDrawTest, EachTransformTakesTheCheapestBlitThatDrawsIt) {
  Qam::Move aTurned = MoveTo(0, 20, 10);
  aTurned.mRotation = 0.5f;
  Qam::Move aScaled = MoveTo(0, 20, 10);
  aScaled.mMatrix = std::array<float, 4>{2, 0, 0, 1};
  // In order: a whole position, a fractional one, a pure rotation and a stretch; only the last
  // needs a full matrix.
  const Qam::Move aCases[] = {MoveTo(0, 20, 10), MoveTo(0, 20.5f, 10), aTurned, aScaled};
  const char* kNames[] = {"Blt", "BltF", "BltRotated", "BltMatrix"};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(kNames[i]);
    auto anAnim = Load(Path({aCases[i]}));
    ASSERT_EQ(anAnim->mError, "");
    const auto aBlits = Draw(*anAnim);
    ASSERT_EQ(aBlits.size(), 1u);
    EXPECT_EQ(aBlits[0].mName, kNames[i]);
    EXPECT_EQ(aBlits[0].mArgs[6], kWhite);
  }
  // The matrix blit's origin sits at the rectangle's centre: (20, 10) plus the scaled half size.
  auto anAnim = Load(Path({aScaled}));
  Draw(*anAnim);
  ASSERT_EQ(mImage.mMatrices.size(), 1u);
  // The picture is 8 x 4 and doubled in width, so the centre is 20 + 2 * 8 / 2 = 28 across and 10
  // + 4 / 2 = 12 down.
  EXPECT_FLOAT_EQ(mImage.mMatrices[0].m[0][0], 2);
  EXPECT_FLOAT_EQ(mImage.mMatrices[0].m[0][2], 28);
  EXPECT_FLOAT_EQ(mImage.mMatrices[0].m[1][2], 12);
  // The placement and the draw scale apply to all.
  anAnim = Load(Path({MoveTo(0, 20, 10)}));
  anAnim->mTransform.m[0][2] = 5;
  anAnim->mDrawScale = 2;
  const auto aBlits = Draw(*anAnim);
  ASSERT_EQ(aBlits.size(), 1u);
  EXPECT_EQ(aBlits[0].mName, "BltMatrix");
  // The draw scale doubles the position (40) and the half width (8) but not the placement of 5.
  EXPECT_FLOAT_EQ(mImage.mMatrices[0].m[0][2], 5 + 40 + 8);
}

TEST_F(TavrinAnimDrawTest, PositionsAreInterpolatedUnlessTheyJumpOrTheSpriteIsFrozen) {
  // From 0 to 10, then a leap to 100: between frames 1 and 2 the object jumps.
  auto anAnim = Load(Path({MoveTo(0, 0, 0), MoveTo(0, 10, 0), MoveTo(0, 100, 0), MoveTo(0, 110, 0)}, 25));
  ASSERT_TRUE(anAnim->Play(0));
  std::vector<std::tuple<std::string, double, double>> aSeen;
  // At 25 frames a second and 100 updates a second, an update moves a quarter frame: 2.5, 5, 7.5,
  // 10. Across the leap nothing is blended: at frame 1.25 the object is still at 10, and from 1.5
  // on it is at 100.
  for (int i = 0; i < 8; ++i) {
    anAnim->Update();
    aSeen.push_back(Where(Draw(*anAnim).at(0)));
  }
  const std::vector<std::tuple<std::string, double, double>> kExpected = {
      {"BltF", 2.5, 0}, {"Blt", 5, 0},   {"BltF", 7.5, 0}, {"Blt", 10, 0},
      {"Blt", 10, 0},   {"Blt", 100, 0}, {"Blt", 100, 0},  {"Blt", 100, 0}};
  EXPECT_EQ(aSeen, kExpected);

  for (const bool isStopped : {false, true}) {
    SCOPED_TRACE(isStopped);
    Qam::File aFile = Path({MoveTo(0, 0, 0), MoveTo(0, 10, 0)}, 25);
    if (isStopped)
      aFile.mMain->mFrames[0].mStop = true;
    else
      aFile.mMain->mFrames[0].mCommands = {{"delay", "1"}};
    auto aFrozen = Load(aFile);
    ASSERT_TRUE(aFrozen->Play(0));
    aFrozen->Update();
    // Half-way between the frames interpolation would give x = 5; a sprite held by a stop or a
    // delay must stay at frame 0's position.
    aFrozen->mMainSpriteInst->mFrameNum = 0.5f;
    aFrozen->Update();
    EXPECT_EQ(Where(Draw(*aFrozen).at(0)), std::make_tuple(std::string("Blt"), 0.0, 0.0));
  }
  anAnim = Load(Path({MoveTo(0, 0, 0), MoveTo(0, 10, 0)}, 25));
  anAnim->mInterpolate = false;
  ASSERT_TRUE(anAnim->Play(0));
  anAnim->Update();
  // The one update reaches frame 0.25, which would be drawn at 2.5 with interpolation on.
  EXPECT_EQ(Where(Draw(*anAnim).at(0)), std::make_tuple(std::string("Blt"), 0.0, 0.0));
}

TEST_F(TavrinAnimDrawTest, ColoursMultiplyDownTheTreeAndAdditiveReachesEveryImageBelow) {
  Qam::Sprite aMain = Frames("main", 1);
  aMain.mFrames[0].mAdds.push_back({0, 0, true, true, {}, "group", {}});
  aMain.mFrames[0].mAdds.push_back({1, 1, false, false, {}, "glow", {}});
  aMain.mFrames[0].mAdds.push_back({2, 0, false, false, {}, "hidden", {}});
  Qam::Move aTint = MoveTo(0, 10, 20);
  aTint.mColor = std::array<uint8_t, 4>{255, 128, 255, 255};
  Qam::Move aHidden = MoveTo(2, 0, 0);
  aHidden.mColor = std::array<uint8_t, 4>{255, 255, 255, 0};
  aMain.mFrames[0].mMoves = {aTint, MoveTo(1, 50, 0), aHidden};
  Qam::Sprite aGroup = Frames("group", 1);
  aGroup.mFrames[0].mAdds.push_back({0, 0, false, false, {}, "leaf", {}});
  aGroup.mFrames[0].mMoves.push_back(MoveTo(0, 1, 2));
  Qam::File aFile = OneImageFile(aMain);
  aFile.mImages.push_back({"(add)red.png", 8, 4, 0, {}});
  aFile.mSprites.push_back(aGroup);
  RecordingListener aListener;
  auto anAnim = Load(aFile, &aListener);
  ASSERT_EQ(anAnim->mError, "");
  anAnim->SetColor(Fayn::Color(255, 255, 255, 128));
  // The path is made of instance names from the main sprite downwards, so this multiplier touches
  // only the leaf within "group".
  anAnim->GetObjectInst("group/leaf")->mColorMult = Fayn::Color(0, 255, 255, 255);
  anAnim->Update();
  const auto aBlits = Draw(*anAnim);
  ASSERT_EQ(aBlits.size(), 2u);
  // The leaf: placed through its group, tinted by the group, the player and its own multiplier; additive.
  EXPECT_EQ(Where(aBlits[0]), std::make_tuple(std::string("Blt"), 11.0, 22.0));
  // Colours multiply channel by channel: red is cleared by the leaf's multiplier, green is 128
  // from the group, blue stays 255 and alpha is 128 from the player.
  EXPECT_EQ(aBlits[0].mArgs[6], double(0x800080FFu));
  // The leaf's own add is not additive; the mode comes from the flag on its group.
  EXPECT_EQ(aBlits[0].mArgs[7], 1);
  // The image record's own mode.
  EXPECT_EQ(aBlits[1].mArgs[6], double(0x80FFFFFFu));
  EXPECT_EQ(aBlits[1].mArgs[7], 1);
  // Each hook once with the listener's default answer; the hidden object gets no postdraw.
  EXPECT_EQ(aListener.Events("p"),
            (std::vector<std::string>{"predraw group", "predraw leaf", "postdraw leaf", "postdraw group",
                                      "predraw glow", "postdraw glow", "predraw hidden"}));
  // The listener answered false, so a later draw no longer calls the hooks.
  aListener.mEvents.clear();
  Draw(*anAnim);
  EXPECT_TRUE(aListener.mEvents.empty());
}

TEST_F(TavrinAnimDrawTest, MirroredPlayersDrawAboutTheAnimationWidth) {
  Qam::Move aTurned = MoveTo(0, 20, 10);
  aTurned.mRotation = 0.5f;
  auto aPlain = Load(Path({aTurned}));
  auto aMirrored = Load(Path({aTurned}), nullptr, true);
  const auto aPlainBlit = Draw(*aPlain).at(0);
  const auto aMirroredBlit = Draw(*aMirrored).at(0);
  ASSERT_EQ(aMirroredBlit.mName, "BltRotated");
  // Mirroring maps the left edge x to 200 - 8 - x, the animation width less the picture width, and
  // reverses the angle.
  EXPECT_NEAR(aMirroredBlit.mArgs[4], 200 - 8 - aPlainBlit.mArgs[4], 1e-3);
  EXPECT_NEAR(aMirroredBlit.mArgs[5], aPlainBlit.mArgs[5], 1e-3);
  EXPECT_NEAR(aMirroredBlit.mArgs[8], -aPlainBlit.mArgs[8], 1e-6);

  aMirrored = Load(Path({MoveTo(0, 20, 10)}), nullptr, true);
  // 200 - 8 - 20 = 172. The mirrored path uses BltF even for a whole position.
  EXPECT_EQ(Where(Draw(*aMirrored).at(0)), std::make_tuple(std::string("BltF"), 172.0, 10.0));
}

TEST_F(TavrinAnimDrawTest, CelsPickTheirRectangleOrImageAndCelsOutOfRangeDrawNothing) {
  // mX is the left edge of the source rectangle and counts only when a blit is expected. Four
  // columns of an 8 pixel picture are 2 wide, so cel 2 starts at 4. With several images the cel
  // picks the image instead, so cel 1 takes the second one from its left edge.
  struct Case {
    const char* mName;
    int16_t mCel;
    size_t mBlits;
    int mX;
  };
  const Case aCases[] = {
      {"red[4,1].png", 2, 1, 4},    {"red[4,1].png", 4, 0, 0}, {"red.png,red[2,1].png", 1, 1, 0},
      {"red.png,red.png", 2, 0, 0}, {"red.png", -1, 0, 0},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE(std::string(aCase.mName) + " " + std::to_string(aCase.mCel));
    Qam::Move aMove = MoveTo(0, 0, 0);
    aMove.mCel = aCase.mCel;
    Qam::File aFile = Path({aMove});
    aFile.mImages[0].mName = aCase.mName;
    auto anAnim = Load(aFile);
    ASSERT_EQ(anAnim->mError, "");
    const auto aBlits = Draw(*anAnim);
    ASSERT_EQ(aBlits.size(), aCase.mBlits);
    if (aCase.mBlits == 1) {
      EXPECT_EQ(aBlits[0].mArgs[0], aCase.mX);
    }
  }
}

}  // namespace

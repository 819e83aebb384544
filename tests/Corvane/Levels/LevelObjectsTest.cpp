// The elements inside a Level that place things on the playfield: the gun and its lily pads, walls and
// moving walls, torches, treasure points, tunnels, power-up regions and effect parameters.
#include "LevelFileFixture.h"

#include "BorlLib/SafeRand.h"
#include "FaynAppFramework/Foundation/MTRand.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// A level lvl3 whose children start on line 3.
std::string InLevel(const std::string& theChildren, const char* theLevelAttributes = "") {
  // The extra attributes go straight into the open tag, so a non-empty argument has to start with
  // a space, as in " psd=\"1\"".
  return "<Config>\n<Level id=\"lvl3\" curve1=\"c\"" + std::string(theLevelAttributes) + ">\n" + theChildren +
         "\n</Level>\n</Config>\n";
}

TEST_F(LevelFileTest, GunElementsGiveTheirPointsTypesAndPads) {
  // Each level isolates one form of the gun: numbered pads, image overrides, the two sliding
  // types, a type without points, and no Gun element at all.
  ASSERT_TRUE(Load(
      "<Config>\n"
      "<Level id=\"pads\"><Gun gx1=\"10\" gy1=\"11\" gx2=\"20\" gy2=\"21\" gx4=\"40\" gy4=\"41\" "
      "jumpspeed=\"7\""
      " resid1=\"pad\" image2=\"p2.png\" resid=\"all\"/></Level>\n"
      "<Level id=\"lvl3\"><Gun gx1=\"1\" gy1=\"2\" image1=\"one\" resid2=\"two\" image=\"every\" "
      "resid=\"x\"/>"
      "</Level>\n"
      "<Level id=\"h\"><Gun type=\"HORIZONTAL\" startx=\"5\" starty=\"6\" width=\"300\" gx1=\"9\" gy1=\"9\"/>"
      "</Level>\n"
      "<Level id=\"v\"><Gun type=\"vert\" startx=\"7\" starty=\"8\" height=\"200\"/></Level>\n"
      "<Level id=\"n\"><Gun type=\"Normal\"/></Level>\n"
      "<Level id=\"none\"/>\n"
      "</Config>\n"))
      << mMgr->GetErrorText();
  // Gun point 3 is missing, so 4 is never read; "resid" is upper-cased and replaces resid1.
  const Fayn::Level* aPads = Level("pads");
  // Gun types are stored as 0 for pads, 1 for horizontal and 2 for vertical sliding. Without a
  // type attribute the gun has pads.
  EXPECT_EQ(aPads->mGunType, 0);
  EXPECT_EQ(aPads->mNumGunPoints, 2);
  EXPECT_EQ(aPads->mGunPointX[1], 20);
  EXPECT_EQ(aPads->mGunPointY[1], 21);
  EXPECT_EQ(aPads->mGunPointX[3], 0);
  EXPECT_EQ(aPads->mJumpSpeed, 7);
  // The loop runs over the whole array, so the common "resid" also fills the pads that have no gun
  // point.
  for (const Fayn::LillyPadImageInfo& aPad : aPads->mLillyPadImages)
    EXPECT_EQ(aPad.mResName, "IMAGE_LEVELS_PADS_ALL");
  // An image path is kept beside the resource name. Only a part of it is compared, because the
  // stored path may have more around it.
  EXPECT_NE(aPads->mLillyPadImages[1].mImagePath.find("levels/pads/p2.png"), std::string::npos);

  // "image" overrides every numbered image and hides "resid"; resid2 stays, as written.
  const Fayn::Level* aLvl = Level("lvl3");
  for (const Fayn::LillyPadImageInfo& aPad : aLvl->mLillyPadImages)
    EXPECT_NE(aPad.mImagePath.find("levels/lvl3/every"), std::string::npos) << aPad.mImagePath;
  EXPECT_EQ(aLvl->mLillyPadImages[0].mResName, "");
  // Only the level id is upper-cased in a name made from a numbered resid; the common "resid" is
  // upper-cased as a whole, as in ALL above.
  EXPECT_EQ(aLvl->mLillyPadImages[1].mResName, "IMAGE_LEVELS_LVL3_two");

  // Sliding frogs: the start is the one gun point; gun points are not read.
  const Fayn::Level* aH = Level("h");
  // The type is matched without regard to case, and short forms such as "vert" are accepted too.
  EXPECT_EQ(aH->mGunType, 1);
  EXPECT_EQ(aH->mNumGunPoints, 1);
  // The gx1 and gy1 of 9 in this element are ignored in favour of startx and starty.
  EXPECT_EQ(aH->mGunPointX[0], 5);
  EXPECT_EQ(aH->mGunPointY[0], 6);
  EXPECT_EQ(aH->mGunMoveWidth, 300);
  const Fayn::Level* aV = Level("v");
  EXPECT_EQ(aV->mGunType, 2);
  EXPECT_EQ(aV->mGunMoveHeight, 200);
  EXPECT_EQ(aV->mGunPointY[0], 8);
  EXPECT_EQ(Level("n")->mNumGunPoints, 0);
  const Fayn::Level* aNone = Level("none");
  // A level without a gun still has a first point and a jump speed, but its point count is 0, so
  // code that goes by the count finds no place for the frog.
  EXPECT_EQ(aNone->mNumGunPoints, 0);
  EXPECT_EQ(aNone->mGunPointX[0], 320);
  EXPECT_EQ(aNone->mGunPointY[0], 240);
  EXPECT_EQ(aNone->mJumpSpeed, 25);
}

TEST_F(LevelFileTest, WallsReadTheirSidesColoursAndTimers) {
  constexpr uint32_t kSeed = 4242;
  // The expected life time is drawn first, then the generator is seeded again, so the load draws
  // the same value for the first wall. This works only while nothing in the load draws a random
  // number before that wall's life timer.
  Fayn::SRand(kSeed);
  const int aFirstLife = BorlLib::IntRange(10, 20);
  Fayn::SRand(kSeed);
  ASSERT_TRUE(Load(InLevel(
      "<Wall x=\"1\" y=\"2\" w=\"3\" h=\"4\" minlifetime=\"10\" maxlifetime=\"20\" minrespawntime=\"5\""
      " maxrespawntime=\"6\"/>\n"
      "<Wall x=\"1\" y=\"2\" width=\"30\" w=\"3\" height=\"40\" h=\"4\" strength=\"3\" id=\"9\" "
      "color=\"FF0000\"/>\n"
      "<Wall x=\"0\" y=\"0\" w=\"1\" h=\"1\" color=\"80FF0000\"/>\n"
      "<Wall x=\"0\" y=\"0\" w=\"1\" h=\"1\" color=\"00FF00\"/>\n"
      "<Wall x=\"0\" y=\"0\" w=\"1\" h=\"1\" color=\"FF00FF00\"/>\n"
      "<MovingWall x=\"5\" y=\"6\" w=\"7\" h=\"8\" vx=\"1.5\" vy=\"-2\" spacing=\"40\" strength=\"4\"/>\n"
      "<MovingWall x=\"5\" y=\"6\" w=\"7\" h=\"8\" vx=\"+1\" spacing=\"50000\"/>")))
      << mMgr->GetErrorText();
  const std::vector<Fayn::Wall>& aWalls = Level("lvl3")->mWalls;
  ASSERT_EQ(aWalls.size(), 5u);
  EXPECT_EQ(aWalls[0].mX, 1.0f);
  EXPECT_EQ(aWalls[0].mY, 2.0f);
  EXPECT_EQ(aWalls[0].mWidth, 3.0f);
  EXPECT_EQ(aWalls[0].mHeight, 4.0f);
  // A wall without strength or id gets -1 for each, which keeps "not given" apart from a real
  // value.
  EXPECT_EQ(aWalls[0].mStrength, -1);
  EXPECT_EQ(aWalls[0].mWallId, -1);
  EXPECT_EQ(aWalls[0].mMinRespawnTime, 5);
  EXPECT_EQ(aWalls[0].mMaxRespawnTime, 6);
  EXPECT_EQ(aWalls[0].mLifeTimer, aFirstLife);
  EXPECT_EQ(aWalls[0].mColor, Fayn::Color(255, 0, 0, 255));
  // "width" and "height" win over "w" and "h".
  EXPECT_EQ(aWalls[1].mWidth, 30.0f);
  EXPECT_EQ(aWalls[1].mHeight, 40.0f);
  EXPECT_EQ(aWalls[1].mStrength, 3);
  // The strength read from the file is also stored as the maximum.
  EXPECT_EQ(aWalls[1].mMaxStrength, 3);
  EXPECT_EQ(aWalls[1].mWallId, 9);
  // Without life times the timer is 0 and not a random value.
  EXPECT_EQ(aWalls[1].mLifeTimer, 0);
  EXPECT_EQ(aWalls[1].mColor, Fayn::Color(255, 0, 0, 255));
  // The first of four bytes is alpha: 80FF0000 gives alpha 128 and red 255. A six-digit 00FF00
  // leaves that byte 0, so the green wall below has alpha 0 and needs a leading FF to be opaque.
  EXPECT_EQ(aWalls[2].mColor, Fayn::Color(255, 0, 0, 128));
  EXPECT_EQ(aWalls[3].mColor, Fayn::Color(0, 255, 0, 0));
  EXPECT_EQ(aWalls[4].mColor, Fayn::Color(0, 255, 0, 255));

  const std::vector<Fayn::Wall>& aMoving = Level("lvl3")->mMovingWalls;
  ASSERT_EQ(aMoving.size(), 2u);
  // Moving walls have a list of their own and are numbered from 1 in file order, whereas a plain
  // wall takes its id from the file.
  EXPECT_EQ(aMoving[0].mWallId, 1);
  EXPECT_EQ(aMoving[1].mWallId, 2);
  // The strength of 4 in the element is not taken over for a moving wall.
  EXPECT_EQ(aMoving[0].mStrength, -1);
  EXPECT_EQ(aMoving[0].mVX, 1.5f);
  EXPECT_EQ(aMoving[0].mVY, -2.0f);
  // The spacing is kept squared: 40 becomes 1600.
  EXPECT_EQ(aMoving[0].mSpacingSq, 1600);
  // The platform's float reader takes no "+"; a spacing whose square overflows stays at the largest.
  EXPECT_EQ(aMoving[1].mVX, 0.0f);
  // 50000 squared is 2,500,000,000, above the 32-bit limit of 2,147,483,647.
  EXPECT_EQ(aMoving[1].mSpacingSq, INT_MAX);
}

TEST_F(LevelFileTest, TorchesAndTreasurePointsReadTheirNumbers) {
  ASSERT_TRUE(Load(InLevel(
      "<Torch x=\"10\" y=\" 20px\" w=\"30\" h=\"40\"/>\n"
      "<TreasurePoint dist2=\"50\"/>\n"
      "<TreasurePoint x=\" -7\" y=\"abc\" dist1=\"99999999999\" dist3=\"-99999999999\" dist4=\"+12x\"/>")))
      << mMgr->GetErrorText();
  const Fayn::Level* aLevel = Level("lvl3");
  ASSERT_EQ(aLevel->mTorches.size(), 1u);
  const Fayn::Torch& aTorch = aLevel->mTorches[0];
  EXPECT_EQ(aTorch.mX, 10);
  // Leading blanks are skipped and reading stops at the first character that is no digit, so "
  // 20px" gives 20.
  EXPECT_EQ(aTorch.mY, 20);
  EXPECT_EQ(aTorch.mWidth, 30);
  EXPECT_EQ(aTorch.mHeight, 40);
  EXPECT_TRUE(aTorch.mBurning);
  EXPECT_TRUE(aTorch.mVisible);
  EXPECT_FALSE(aTorch.mPutOut);
  // The text gives no boss and no final-level flag, yet this level with its torch counts as the
  // final boss level.
  EXPECT_TRUE(aLevel->IsFinalBossLevel());

  ASSERT_EQ(aLevel->mTreasurePoints.size(), 2u);
  const Fayn::TreasurePoint& aFirst = aLevel->mTreasurePoints[0];
  EXPECT_EQ(aFirst.mX, 0);
  EXPECT_EQ(aFirst.mY, 0);
  // dist1 to dist4 fill places 0 to 3. Treasure points have no required attribute, so whatever is
  // left out stays 0.
  EXPECT_EQ(std::vector<int>(aFirst.mDist, aFirst.mDist + 4), (std::vector<int>{0, 50, 0, 0}));
  // Text without a leading number leaves the field; numbers beyond 32 bits saturate.
  const Fayn::TreasurePoint& aSecond = aLevel->mTreasurePoints[1];
  EXPECT_EQ(aSecond.mX, -7);
  EXPECT_EQ(aSecond.mY, 0);
  // The whole-number reader accepts a leading plus, so "+12x" gives 12.
  EXPECT_EQ(std::vector<int>(aSecond.mDist, aSecond.mDist + 4), (std::vector<int>{INT_MAX, 0, INT_MIN, 12}));
}

TEST_F(LevelFileTest, TunnelsRegionsAndEffectParametersAreStoredAsRead) {
  ASSERT_TRUE(Load(
      "<Config>\n"
      "<Level id=\"lvl3\" psd=\"true\"><Tunnel pri=\"0\" layer=\"front\" aboveshadows=\"TRUE\" image=\"i\""
      " x=\"5\" y=\"6\"/><Tunnel pri=\"4\" layer=\"2\" nothumb=\"1\"/></Level>\n"
      "<Level id=\"plain\"><Tunnel pri=\"3\" image=\"over.png\" x=\"5\" y=\"6\" layer=\"front\""
      " aboveshadows=\"true\"/>\n"
      "<PowerupRegion start=\"25\" end=\"60\" chance=\"7\"/>\n"
      "<PowerupRegion start=\"90\" end=\"10\" chance=\"1\" curve=\"9\" debugdraw=\"true\"/>\n"
      "<SetEffectParams speed=\"3\" num=\"2\" alpha=\"0.5\"/></Level>\n"
      "</Config>\n"))
      << mMgr->GetErrorText();
  const std::vector<Fayn::TunnelData>& aLayered = Level("lvl3")->mTunnels;
  ASSERT_EQ(aLayered.size(), 2u);
  // On a "psd" level the art is a resource named from the upper-cased level id and layer. The
  // image, x and y of the element are ignored, so they stay empty and 0.
  EXPECT_EQ(aLayered[0].mResId, "IMAGE_LEVELS_LVL3_CHUTEFRONT");
  EXPECT_EQ(aLayered[0].mImage, "");
  EXPECT_EQ(aLayered[0].mX, 0);
  EXPECT_TRUE(aLayered[0].mAboveShadows);
  EXPECT_EQ(aLayered[1].mResId, "IMAGE_LEVELS_LVL3_CHUTE2");
  EXPECT_EQ(aLayered[1].mPriority, 4);
  EXPECT_TRUE(aLayered[1].mNoThumb);
  const Fayn::Level* aPlain = Level("plain");
  ASSERT_EQ(aPlain->mTunnels.size(), 1u);
  // Without "psd" it is the other way round: image and position are read, while layer and
  // aboveshadows are ignored even though the element gives them.
  EXPECT_EQ(aPlain->mTunnels[0].mImage, "over.png");
  EXPECT_EQ(aPlain->mTunnels[0].mResId, "");
  EXPECT_EQ(aPlain->mTunnels[0].mX, 5);
  EXPECT_EQ(aPlain->mTunnels[0].mY, 6);
  EXPECT_FALSE(aPlain->mTunnels[0].mAboveShadows);

  ASSERT_EQ(aPlain->mPowerupRegions.size(), 2u);
  // Start and end are percentages in the file and fractions in memory, so 25 becomes 0.25.
  EXPECT_EQ(aPlain->mPowerupRegions[0].mStart, 0.25f);
  EXPECT_EQ(aPlain->mPowerupRegions[0].mEnd, 0.6f);
  EXPECT_EQ(aPlain->mPowerupRegions[0].mCurve, 0);
  EXPECT_EQ(aPlain->mPowerupRegions[0].mChance, 7);
  EXPECT_FALSE(aPlain->mPowerupRegions[0].mDebugDraw);
  // Curves count from 1 in the file and from 0 in memory, so 9 becomes 8. Neither a curve the
  // level lacks nor a start of 90 after an end of 10 is refused here.
  EXPECT_EQ(aPlain->mPowerupRegions[1].mCurve, 8);
  EXPECT_EQ(aPlain->mPowerupRegions[1].mStart, 0.9f);
  EXPECT_TRUE(aPlain->mPowerupRegions[1].mDebugDraw);

  // Attribute order, every one for effect index 1; the LavaShader's defaults follow.
  const std::vector<Fayn::EffectParams>& aParams = aPlain->mEffectParams;
  ASSERT_GE(aParams.size(), 3u);
  // The file gives speed, num, alpha; they are stored in sorted order. "num" picks the effect, 2
  // becoming index 1, and is also stored as a parameter itself.
  const char* kOrder[][2] = {{"alpha", "0.5"}, {"num", "2"}, {"speed", "3"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(aParams[i].mName, kOrder[i][0]);
    EXPECT_EQ(aParams[i].mValue, kOrder[i][1]);
    EXPECT_EQ(aParams[i].mEffectIndex, 1);
  }
}

TEST_F(LevelFileTest, LevelObjectRefusalsHaveTheirExactText) {
  struct Case {
    std::string mChild;
    const char* mLevelAttributes;
    std::string mError;
  };
  // These shared endings begin with the quote that closes the parameter name, so each case
  // supplies the text up to and including that name. The comparison is exact, so the spelling has
  // to follow the manager's, "Unabled" for walls and "Unable" for torches and tunnels.
  const std::string kWall = "\" parameter in \"Wall\" or \"MovingWall\" tag";
  const std::string kTunnel = "\" parameter in \"Tunnel\" tag";
  const std::string kTorch = "\" parameter in \"Torch\" tag";
  // Several cases fix a rule beyond a missing attribute. A startx of -1 counts as not given, and
  // gun points do not stand in for a missing starty. A lone gy is refused just like a lone gx,
  // under its own point number. A tunnel needs a layer on a "psd" level but an image and a
  // position on others. An effect num of 0 is refused, as it would give index -1.
  const Case kCases[] = {
      {"<Gun type=\"diagonal\"/>", "", "Invalid gun type"},
      {"<Gun type=\"horiz\" startx=\"5\" gx1=\"1\" gy1=\"1\" width=\"3\"/>", "",
       "You must specify a startx and starty for this gun type"},
      {"<Gun type=\"vert\" startx=\"-1\" starty=\"5\" height=\"3\"/>", "",
       "You must specify a startx and starty for this gun type"},
      {"<Gun type=\"horiz\" startx=\"1\" starty=\"5\" height=\"3\"/>", "",
       "\"width\" expected for horizontal gun type"},
      {"<Gun type=\"vertical\" startx=\"1\" starty=\"5\" width=\"3\"/>", "",
       "\"height\" expected for vertical gun type"},
      {"<Gun gx1=\"1\"/>", "",
       "For every gx, there must also be a gy: A mistmatch was detected for gun point 1"},
      {"<Gun gx1=\"1\" gy1=\"1\" gy2=\"1\"/>", "",
       "For every gx, there must also be a gy: A mistmatch was detected for gun point 2"},
      {"<Wall y=\"1\" w=\"1\" h=\"1\"/>", "", "Unabled to find \"x" + kWall},
      {"<Wall x=\"1\" w=\"1\" h=\"1\"/>", "", "Unabled to find \"y" + kWall},
      {"<MovingWall x=\"1\" y=\"1\" h=\"1\"/>", "", "Unabled to find \"width" + kWall},
      {"<Wall x=\"1\" y=\"1\" width=\"1\"/>", "", "Unabled to find \"height" + kWall},
      {"<Torch y=\"1\" w=\"1\" h=\"1\"/>", "", "Unable to find \"x" + kTorch},
      {"<Torch x=\"1\" y=\"1\" w=\"1\"/>", "", "Unable to find \"h" + kTorch},
      {"<Tunnel layer=\"a\"/>", " psd=\"1\"",
       "Unable to find \"pri\" (priority) parameter in \"Tunnel\" tag"},
      {"<Tunnel pri=\"1\" image=\"a\" x=\"1\" y=\"1\"/>", " psd=\"1\"", "Unable to find \"layer" + kTunnel},
      {"<Tunnel pri=\"1\" layer=\"a\" x=\"1\" y=\"1\"/>", "", "Unable to find \"image" + kTunnel},
      {"<Tunnel pri=\"1\" image=\"a\" y=\"1\"/>", "", "Unable to find \"x" + kTunnel},
      {"<Tunnel pri=\"1\" image=\"a\" x=\"1\"/>", "", "Unable to find \"y" + kTunnel},
      {"<Tunnel pri=\"5\" layer=\"a\"/>", " psd=\"1\"", "Priority must be in the range of 0 to 4"},
      {"<Tunnel pri=\"-1\" image=\"a\" x=\"1\" y=\"1\"/>", "", "Priority must be in the range of 0 to 4"},
      {"<PowerupRegion end=\"1\" chance=\"1\"/>", "", "Need /start/ tag in PowerupRegion"},
      {"<PowerupRegion start=\"1\" chance=\"1\"/>", "", "Need /end/ tag in PowerupRegion"},
      {"<PowerupRegion start=\"1\" end=\"1\"/>", "", "need /chance/ tag in PowerupRegion"},
      {"<SetEffectParams speed=\"1\"/>", "", "Unable to find \"num\" parameter in \"SetEffectParams\" tag"},
      {"<SetEffectParams num=\"0\"/>", "", "\"num\" in \"SetEffectParams\" tag must be 1 or more"},
  };
  for (const Case& c : kCases) {
    mMgr = std::make_unique<Fayn::LevelMgr>();
    EXPECT_FALSE(Load(InLevel(c.mChild, c.mLevelAttributes))) << c.mChild;
    EXPECT_EQ(mMgr->GetErrorText(), c.mError + At(3)) << c.mChild;
  }
}

TEST_F(LevelFileTest, AWallWithoutASideFailsTheLoadOnlyAtTheEnd) {
  // The wall stays with the rectangle of its construction and the elements after it are read.
  EXPECT_FALSE(
      Load(InLevel("<Wall y=\"1\" w=\"2\" h=\"3\"/>\n<Wall x=\"4\" y=\"5\" w=\"6\"/>\n"
                   "<Torch x=\"1\" y=\"1\" w=\"1\" h=\"1\"/>")));
  EXPECT_EQ(mMgr->GetErrorText(),
            "Unabled to find \"x\" parameter in \"Wall\" or \"MovingWall\" tag" + At(3));
  const Fayn::Level* aLevel = Level("lvl3");
  ASSERT_EQ(aLevel->mWalls.size(), 2u);
  // The y of 1 was given and still is not stored: the rectangle is set only when all four sides
  // are found.
  EXPECT_EQ(aLevel->mWalls[0].mY, 0.0f);
  EXPECT_EQ(aLevel->mWalls[1].mX, 0.0f);
  // The torch follows both bad walls, so finding it shows that the element loop went on to the end
  // of the file.
  EXPECT_EQ(aLevel->mTorches.size(), 1u);
}

}  // namespace

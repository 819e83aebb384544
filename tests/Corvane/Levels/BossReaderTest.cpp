// The Boss element's frame: the class its art names, its place and number, the child loop and its errors,
// and the copies a play gets.
#include "BossFixture.h"

#include "Corvane/LevelRuntime/DDS.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

namespace {

// Each art must yield exactly its own class: the typeid comparison would also fail for a class
// derived from the expected one. The art is matched in any case, as "SKELETON" and "StoneHead"
// show.
TEST_F(BossFileTest, TheArtNamesTheClassInAnyCaseWithItsRadius) {
  struct Case {
    const char* mArt;
    // A type_info cannot be copied, so the table holds references; typeid's results live until the
    // program ends.
    const std::type_info& mClass;
    int mRadius;
  };
  const Case kCases[] = {
      {"tiger", typeid(Fayn::BossTiger), 100},      {"SKELETON", typeid(Fayn::BossSkeleton), 58},
      {"Doctor", typeid(Fayn::BossDoctor), 85},     {"squid", typeid(Fayn::BossSquid), 70},
      {"mosquito", typeid(Fayn::BossMosquito), 50}, {"StoneHead", typeid(Fayn::BossStoneHead), 70},
      {"lame", typeid(Fayn::BossLame), 70},         {"volcano", typeid(Fayn::BossVolcano), 70},
      {"darkfrog", typeid(Fayn::BossDarkFrog), 55},
  };
  for (const Case& aCase : kCases) {
    mMgr->Reset();
    // Any type is taken when the art is valid.
    ASSERT_TRUE(Load(InLevel("<Boss type=\"0\" art=\"" + std::string(aCase.mArt) + "\" " + kRequired + "/>")))
        << aCase.mArt << ": " << mMgr->GetErrorText();
    const Fayn::Boss* aBoss = Level("boss1")->mBoss;
    // Dereferencing gives the dynamic class of the boss. If no boss was read, typeid on the null
    // pointer throws std::bad_typeid and the test fails there.
    EXPECT_EQ(typeid(*aBoss), aCase.mClass) << aCase.mArt;
    EXPECT_EQ(aBoss->mBossRadius, aCase.mRadius) << aCase.mArt;
    // A boss in a definition points at no level; the pointer is set on the copies made for play.
    EXPECT_EQ(aBoss->mLevel, nullptr);
    EXPECT_EQ(aBoss->mBossNum, 1);
  }
  // The skeleton boss's own defaults.
  auto* aSkeleton = dynamic_cast<Fayn::BossSkeleton*>(LoadInto("", "", "skeleton"));
  // LoadInto gives null for a failed load and for a boss that is not a BossShoot, and the cast
  // here adds a wrong class, so this one check covers all three.
  ASSERT_NE(aSkeleton, nullptr);
  EXPECT_EQ(aSkeleton->mWpnHPDec, 5);
  EXPECT_FALSE(aSkeleton->mSpawnPowerupWhilePoweredUp);
  EXPECT_EQ(aSkeleton->mChanceToSpawnPowerup, 4);
  EXPECT_EQ(aSkeleton->mEmitX, -200.0f);
}

// The numbers run through the whole file, not per level: boss1 takes 1 and 2, the debug level
// repeats 2 without using up a number, and boss2 takes 3, 4 and 5.
TEST_F(BossFileTest, PlacementNumberingAndTheThirdBossReplacingTheSecond) {
  const std::string aTwo = BossElement("sepia=\"intro.jpg\"") + "\n" + BossElement("", "", "squid");
  // Two bosses on boss1, one on a debug level (repeating the number), three on boss2: the third replaces
  // the second, which must be deleted (the sanitizer's leak check sees it otherwise).
  ASSERT_TRUE(Load("<Config>\n<Level id=\"boss1\">" + aTwo + "</Level>\n<Level id=\"MyDebugBoss\">" +
                   BossElement("") + "</Level>\n<Level id=\"boss2\">" + aTwo + BossElement("", "", "lame") +
                   "</Level>\n</Config>\n"))
      << mMgr->GetErrorText();
  const Fayn::Level* aFirst = Level("boss1");
  // The first boss is held under two names, mBoss and mPrimaryBoss, which must stay one object.
  EXPECT_EQ(aFirst->mBoss, aFirst->mPrimaryBoss);
  EXPECT_EQ(aFirst->mPrimaryBoss->mBossNum, 1);
  EXPECT_EQ(aFirst->mPrimaryBoss->mIntroImageName, "intro.jpg");
  ASSERT_NE(aFirst->mSecondaryBoss, nullptr);
  EXPECT_EQ(aFirst->mSecondaryBoss->mBossNum, 2);
  EXPECT_NE(dynamic_cast<Fayn::BossSquid*>(aFirst->mSecondaryBoss), nullptr);
  EXPECT_EQ(Level("MyDebugBoss")->mBoss->mBossNum, 2);
  const Fayn::Level* aSecond = Level("boss2");
  EXPECT_EQ(aSecond->mPrimaryBoss->mBossNum, 3);
  EXPECT_NE(dynamic_cast<Fayn::BossLame*>(aSecond->mSecondaryBoss), nullptr);
  // The squid that was replaced had already used number 4, so the boss in its place has 5.
  EXPECT_EQ(aSecond->mSecondaryBoss->mBossNum, 5);
}

// The unknown element has a child and an end tag of its own. If that end tag ended the Boss loop,
// both death texts behind it would be lost.
TEST_F(BossFileTest, TheChildLoopSkipsStrangersAndEndsAtTheEndTag) {
  Fayn::BossShoot* aBoss =
      LoadInto("",
               "text between <Other a=\"1\"><Nested/>inner</Other><!-- note -->"
               "<DeathText line=\"first\" value=\"not this\"/><deathtext value=\"second\"/>");
  ASSERT_NE(aBoss, nullptr) << mMgr->GetErrorText();
  ASSERT_EQ(aBoss->mDeathText.size(), 2u);
  // When both attributes are present, "line" wins over "value"; "value" alone also works, as the
  // second entry shows.
  EXPECT_EQ(aBoss->mDeathText[0].mText, L"first");
  EXPECT_EQ(aBoss->mDeathText[1].mText, L"second");

  // The input ends inside the Boss: its reader is content and the level is reported open.
  EXPECT_FALSE(Load("<Config>\n<Level id=\"boss1\">\n<Boss type=\"3\" art=\"tiger\" " +
                    std::string(kRequired) +
                    ">\n<Hint text=\"a\" condition=\"0\" deaths=\"0\" delay=\"1\"/>"));
  // rfind with start 0 can match only at the beginning, so this is a "starts with" test; the line
  // and file that follow are left unchecked.
  EXPECT_EQ(mMgr->GetErrorText().rfind("Level 'boss1' is not closed", 0), 0u) << mMgr->GetErrorText();
  // A failed load does not discard what was read: the level, its boss and the one hint are still
  // there.
  ASSERT_NE(Level("boss1")->mBoss, nullptr);
  EXPECT_EQ(Level("boss1")->mBoss->mHints.size(), 1u);
}

TEST_F(BossFileTest, FrameErrorsAreReportedOnceWithTheirLine) {
  struct Case {
    const char* mBoss;
    const char* mText;
  };
  // The cases follow the order of the checks. A missing type is found first, then the art, whose
  // message quotes the type given even when that is 3. Only the last case has all required
  // attributes, because the children are read after them.
  const Case kCases[] = {
      {"<Boss art=\"tiger\"/>", "Unable to find \"type\" in \"Boss\" tag"},
      {"<Boss type=\"3\"/>", "Invalid boss type: 3. Only type 3 is valid"},
      {"<Boss type=\"7\" art=\"dragon\"/>", "Invalid boss type: 7. Only type 3 is valid"},
      {"<Boss type=\"3\" art=\"tiger\" hpdec=\"1\" minhover=\"1\" maxhover=\"1\" minfire=\"1\" maxfire=\"1\" "
       "minbullet=\"1\" maxbullet=\"1\" movespeed=\"1\"><DeathText/></Boss>",
       "<DeathText> section needs a /line/ or /value/ tag"},
  };
  for (const Case& aCase : kCases) {
    mMgr->Reset();
    EXPECT_FALSE(Load(InLevel(aCase.mBoss)));
    EXPECT_EQ(mMgr->GetErrorText(), aCase.mText + At(3)) << aCase.mBoss;
  }
  EXPECT_TRUE(static_cast<PlayfieldTestApp*>(mGame)->mPopups.empty());
}

// The first boss fills each list once and the second is of another class, so a field or a class
// lost in copying shows up as a wrong count, value or null cast.
TEST_F(BossFileTest, CopiesOwnTheirBossesAndKeepEveryReadField) {
  ASSERT_TRUE(
      Load(InLevel(BossElement("wall1x=\"1\" wall1y=\"2\" wall1w=\"3\" wall1h=\"4\" x1=\"5\" y1=\"6\" "
                               "ShotType=\"homing\" homingspeed=\"0.2\"",
                               "<Berserk value=\"MinFire\" amount=\"-20\" HealthLimit=\"50\"/>"
                               "<Hint text=\"hi\" condition=\"0\" deaths=\"0\" delay=\"9\"/>"
                               "<DeathText line=\"bye\"/>") +
                   BossElement("",
                               "<Skeleton NumPerGroup=\"2\" GroupDelay=\"3\" DelayAfterEmit=\"4\" "
                               "vx=\"1\" x=\"7\" y=\"8\"/>",
                               "skeleton"))))
      << mMgr->GetErrorText();
  const Fayn::Level* aDefinition = Level("boss1");
  Fayn::Level* aCopy = nullptr;
  // The manager keeps the definition; the copy belongs to the caller, which deletes it at the end.
  mMgr->CopyLevel(aDefinition, &aCopy, mBoard);
  ASSERT_NE(aCopy, nullptr);
  auto* aPrimary = dynamic_cast<Fayn::BossTiger*>(aCopy->mPrimaryBoss);
  auto* aSecondary = dynamic_cast<Fayn::BossSkeleton*>(aCopy->mSecondaryBoss);
  ASSERT_NE(aPrimary, nullptr);
  ASSERT_NE(aSecondary, nullptr);
  EXPECT_NE(aPrimary, aDefinition->mPrimaryBoss);
  EXPECT_NE(aSecondary, aDefinition->mSecondaryBoss);
  EXPECT_EQ(aPrimary->mLevel, aCopy);
  EXPECT_EQ(aSecondary->mLevel, aCopy);
  EXPECT_EQ(aPrimary->mWalls.size(), 1u);
  EXPECT_EQ(aPrimary->mWarpPoints.size(), 1u);
  // The text "homing" is stored as the number 3.
  EXPECT_EQ(aPrimary->mShotType, 3);
  EXPECT_FLOAT_EQ(aPrimary->mHomingSpeed, 0.2f);
  EXPECT_EQ(aPrimary->mBerserkTiers.size(), 1u);
  EXPECT_EQ(aPrimary->mHints.size(), 1u);
  EXPECT_EQ(aPrimary->mDeathText.size(), 1u);
  EXPECT_EQ(aPrimary->mBossNum, 1);
  EXPECT_EQ(aSecondary->mNumPerGroup, 2);
  // The x of 7 from the Skeleton child has replaced the default of -200.
  EXPECT_EQ(aSecondary->mEmitX, 7.0f);
  EXPECT_EQ(aSecondary->mBossNum, 2);
  delete aCopy;
}

}  // namespace

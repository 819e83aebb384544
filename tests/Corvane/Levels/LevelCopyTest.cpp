// Lookups of level definitions and the playable copies: their own curves, bosses and holes, their curve
// files read, and a copy whose curve file is missing.
#include "LevelFileFixture.h"

#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/CurveDesc.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/HoleMgr.h"
#include "Corvane/Chains/WayPointMgr.h"
#include "Support/CurveFileWriter.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

namespace {

// A boss of a class of its own, recording the definition its hook was given.
class CopiedBoss : public Fayn::Boss {
 public:
  // Stays null until the hook runs; it is only compared, never followed or deleted.
  const Fayn::Boss* mHookedFrom = nullptr;
  // Set on a definition's boss to show that the copy carries the fields of the derived class.
  int mMark = 0;

  // Copying through the derived class keeps mMark; the new object belongs to the caller.
  Fayn::Boss* Instantiate() override { return new CopiedBoss(*this); }
  void PostInstantiationHook(Fayn::Boss* theDefinition) override { mHookedFrom = theDefinition; }
};

class LevelCopyTest : public LevelFileTest {
 protected:
  // A curve file of theCount points along y = theY, speed theSpeed.
  void WriteCurve(const std::string& theName, float theY, int theCount, float theSpeed = 0.5f) {
    TestSupport::CurveFile aFile;
    aFile.mTuning.mSpeed = theSpeed;
    aFile.mPoints = CurveRun(10, theY, 1, 0, theCount);
    WriteDataFile(theName, aFile.Bytes());
  }
};

// The file gives indices 0 jungle1, 1 jungle2, 2 JUNGLE2, 3 boss1 and 4 iron. Ids 1 and 2 differ
// only in case, so a lookup by id finds index 1 and the other is reached by index or by its place
// in the zone.
TEST_F(LevelCopyTest, LookupsFindTheFirstDefinitionIgnoringCase) {
  ASSERT_TRUE(
      Load(Config("<Zone num=\"1\" start=\"jungle1\" boss=\"boss1\" fruit=\"f\"/>\n"
                  "<Level id=\"jungle1\" dispname=\"First\" gauntlet=\"4\"/>\n<Level id=\"jungle2\"/>\n"
                  "<Level id=\"JUNGLE2\" gauntlet=\"9\"/>\n"
                  "<Level id=\"boss1\"/>\n<Level id=\"iron\" ironfrog=\"1\"/>")))
      << mMgr->GetErrorText();
  EXPECT_EQ(mMgr->GetLevelById("JUNGLE1"), mMgr->mLevels[0]);
  EXPECT_EQ(mMgr->GetLevelById("Jungle2"), mMgr->mLevels[1]);
  EXPECT_EQ(mMgr->GetLevelById("none"), nullptr);
  EXPECT_EQ(mMgr->GetLevelIndex("Boss1"), 3);
  EXPECT_EQ(mMgr->GetLevelIndex("none"), -1);
  EXPECT_EQ(mMgr->GetLevelByIndex(-1), nullptr);
  EXPECT_EQ(mMgr->GetLevelByIndex(5), nullptr);
  EXPECT_EQ(mMgr->GetLevelByIndex(4), mMgr->mLevels[4]);
  EXPECT_EQ(mMgr->GetLevelId(2), "JUNGLE2");
  EXPECT_EQ(mMgr->GetLevelId(5), "");
  EXPECT_EQ(mMgr->GetStartingGauntletLevel("jungle1"), 4);
  // The first jungle2 has no gauntlet attribute and answers 1; the 9 belongs to its duplicate. An
  // unknown id answers -1 instead.
  EXPECT_EQ(mMgr->GetStartingGauntletLevel("jungle2"), 1);
  EXPECT_EQ(mMgr->GetStartingGauntletLevel("none"), -1);
  EXPECT_EQ(mMgr->GetLevelByZone(1, 1), mMgr->mLevels[0]);
  EXPECT_EQ(mMgr->GetLevelByZone(1, 2), mMgr->mLevels[1]);
  // The duplicate id still counts as a level of its own and is third in zone 1.
  EXPECT_EQ(mMgr->GetLevelByZone(1, 3), mMgr->mLevels[2]);
  // INT_MAX stands for the boss level of a zone, whatever the number of levels before it.
  EXPECT_EQ(mMgr->GetLevelByZone(1, INT_MAX), mMgr->mLevels[3]);
  EXPECT_EQ(mMgr->GetLevelByZone(7, 1), mMgr->mLevels[4]);
  int aZone = 0;
  int aNumber = 0;
  mMgr->GetZoneInfo("boss1", &aZone, &aNumber);
  EXPECT_EQ(aZone, 1);
  EXPECT_EQ(aNumber, INT_MAX);
  // An unknown id overwrites both outputs with -1, so results of the call before cannot be
  // mistaken for its own.
  mMgr->GetZoneInfo("none", &aZone, &aNumber);
  EXPECT_EQ(aZone, -1);
  EXPECT_EQ(aNumber, -1);

  Fayn::FaynString anId = L"old";
  Fayn::FaynString aName = L"old";
  // Either output may be null, which makes the call a plain test of the index. An index out of
  // range returns false and leaves the strings as they were.
  EXPECT_TRUE(mMgr->GetLevelStrData(0, nullptr, nullptr));
  EXPECT_FALSE(mMgr->GetLevelStrData(9, &anId, &aName));
  EXPECT_EQ(anId, L"old");
  ASSERT_TRUE(mMgr->GetLevelStrData(0, &anId, &aName));
  EXPECT_EQ(anId, L"jungle1");
  EXPECT_EQ(aName, L"First");

  // Any non-null address would do: it is only compared, never followed, and shows that a failed
  // lookup does not write to the output, not even null.
  Fayn::Level* aCopy = reinterpret_cast<Fayn::Level*>(this);
  EXPECT_FALSE(mMgr->GetLevelById("none", &aCopy, mBoard));
  EXPECT_FALSE(mMgr->GetLevelByIndex(-1, &aCopy, mBoard));
  EXPECT_FALSE(mMgr->GetLevelByIndex(5, &aCopy, mBoard));
  EXPECT_EQ(aCopy, reinterpret_cast<Fayn::Level*>(this));
}

TEST_F(LevelCopyTest, CopiesShareNothingWithTheDefinitionOrEachOther) {
  // The name must be the path where level "twin" looks for curve "a". The two files differ in
  // point count, and this one has its own speed, so swapped or unread curves would show.
  WriteCurve("levels/twin/a.dat", 100, 500, 0.7f);
  WriteCurve("levels/twin/b.dat", 300, 600);
  ASSERT_TRUE(Load(Config("<Level id=\"twin\" dispname=\"Twin\" curve1=\"a\" curve2=\"b\"/>")))
      << mMgr->GetErrorText();
  Fayn::Level* aDefinition = Level("twin");
  auto* aPrimary = new CopiedBoss();
  auto* aSecondary = new CopiedBoss();
  aSecondary->mMark = 2;
  // The first boss is stored under both names, as the reader does. The test never deletes the two
  // bosses; they are left to the definition.
  aDefinition->mBoss = aDefinition->mPrimaryBoss = aPrimary;
  aDefinition->mSecondaryBoss = aSecondary;

  Fayn::Level* aCopies[2] = {};
  ASSERT_TRUE(mMgr->GetLevelById("TWIN", &aCopies[0], mBoard));
  ASSERT_TRUE(mMgr->GetLevelByIndex(0, &aCopies[1], mBoard));
  // One set covers every pair: it starts with the definition's objects, and insert reports false
  // for a pointer already in it, whether that came from the definition or from the copy before.
  std::set<const void*> aSeen = {aDefinition->mCurveMgr[0], aDefinition->mCurveMgr[1], aDefinition->mHoleMgr,
                                 aPrimary, aSecondary};
  for (Fayn::Level* aCopy : aCopies) {
    ASSERT_NE(aCopy, nullptr);
    ASSERT_NE(aCopy, aDefinition);
    EXPECT_EQ(aCopy->mId, "twin");
    ASSERT_EQ(aCopy->mNumCurves, 2);
    for (int i = 0; i < 2; ++i) {
      Fayn::CurveMgr* aCurve = aCopy->mCurveMgr[i];
      EXPECT_TRUE(aSeen.insert(aCurve).second);
      EXPECT_EQ(aCurve->mBoard, mBoard);
      EXPECT_EQ(aCurve->mLevel, aCopy);
      EXPECT_EQ(aCurve->mCurveNum, i);
      EXPECT_TRUE(aCurve->mCurveLoaded);
      EXPECT_EQ(aCurve->mWayPointMgr->GetNumPoints(), i == 0 ? 500 : 600);
    }
    EXPECT_EQ(aCopy->mCurveMgr[0]->mCurveDesc->mSpeed, 0.7f);
    EXPECT_EQ(aCopy->mCurveMgr[2], nullptr);
    EXPECT_TRUE(aSeen.insert(aCopy->mHoleMgr).second);
    EXPECT_EQ(aCopy->mHoleMgr->GetNumHoles(), 2);
    auto* aBoss = dynamic_cast<CopiedBoss*>(aCopy->mBoss);
    auto* aSecond = dynamic_cast<CopiedBoss*>(aCopy->mSecondaryBoss);
    ASSERT_NE(aBoss, nullptr);
    ASSERT_NE(aSecond, nullptr);
    EXPECT_TRUE(aSeen.insert(aBoss).second);
    EXPECT_TRUE(aSeen.insert(aSecond).second);
    // Both names must lead to the same new boss; copying each pointer by itself would make two.
    EXPECT_EQ(aCopy->mPrimaryBoss, aBoss);
    EXPECT_EQ(aSecond->mMark, 2);
    for (CopiedBoss* b : {aBoss, aSecond}) {
      EXPECT_EQ(b->mLevel, aCopy);
      EXPECT_EQ(b->mDisplayName, L"Twin");
      EXPECT_EQ(b->mDifficultyKey, L"twin");
    }
    // The hook receives the definition's boss, not the copy.
    EXPECT_EQ(aBoss->mHookedFrom, aPrimary);
    EXPECT_EQ(aSecond->mHookedFrom, aSecondary);
  }
  // The definition still has its own, untouched.
  EXPECT_FALSE(aDefinition->mCurveMgr[0]->mCurveLoaded);
  EXPECT_EQ(aDefinition->mBoss, aPrimary);
  EXPECT_TRUE(mGame->mMessageBoxes.empty());
  // Each copy belongs to the caller, and deleting one must leave the other and the definition
  // intact.
  delete aCopies[0];
  delete aCopies[1];
}

TEST_F(LevelCopyTest, ACopyWhoseCurveFileIsMissingPlaysTheStandInCurve) {
  ASSERT_TRUE(Load(Config("<Level id=\"lost\" curve1=\"gone\"/>")));
  Fayn::Level* aCopy = nullptr;
  ASSERT_TRUE(mMgr->GetLevelById("lost", &aCopy, mBoard));
  ASSERT_NE(aCopy, nullptr);
  EXPECT_TRUE(aCopy->mCurveMgr[0]->mCurveLoaded);
  EXPECT_EQ(aCopy->mCurveMgr[0]->mWayPointMgr->GetNumPoints(), 400);
  EXPECT_EQ(mGame->mMessageBoxes.size(), 1u);
  // Without bosses the copy has none.
  EXPECT_EQ(aCopy->mBoss, nullptr);
  EXPECT_EQ(aCopy->mPrimaryBoss, nullptr);
  EXPECT_EQ(aCopy->mSecondaryBoss, nullptr);
  delete aCopy;
}

}  // namespace

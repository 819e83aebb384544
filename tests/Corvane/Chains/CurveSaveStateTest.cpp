// A curve's part of a saved game: a curve in play comes back as it was, and a hostile section is refused
// with the curve left without balls. The sections made here are also left in the build's seed folder of
// the curve-state fuzz target.
#include "Support/PlayfieldFixture.h"

#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/HoleMgr.h"

#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

class CurveSaveStateTest : public ChainScenarioTest {
 protected:
  // A curve of points in a file, loaded: with 1000 points, 15 warning lights.
  Fayn::CurveMgr& LoadedCurve(int theNumPoints = 1000) {
    PlayLevel().mPotPct = 0.5f;
    std::vector<Fayn::PathPoint> aPoints;
    for (int i = 0; i < theNumPoints; ++i) {
      Fayn::PathPoint p;
      p.mX = 10.0f + float(i) * 0.5f;
      p.mY = 100.0f + float(i) * 0.25f;
      aPoints.push_back(p);
    }
    return AddCurve(Fayn::CurveTuning(), aPoints);
  }

  // The curve in the middle of play: a chain, balls waiting, the light trail, ink, lit lamps, a hole
  // open while the level is being lost, and every saved counter away from its start.
  void PutInPlay(Fayn::CurveMgr& theCurve) {
    for (int i = 0; i < 3; ++i) {
      auto* aBall = new Fayn::Ball();
      aBall->SetColorType(i);
      theCurve.mWayPointMgr->SetWayPoint(aBall, 200.0f + 34.0f * float(i), false);
      aBall->InsertInList(&theCurve.mBallList, theCurve.mBallList.end(), &theCurve);
    }
    theCurve.mBallList.front()->SetSuckCount(-3, true);
    for (int aColor : {4, 5}) {
      theCurve.mPendingBalls.push_back(new Fayn::Ball());
      theCurve.mPendingBalls.back()->SetColorType(aColor);
    }
    theCurve.mPathSparkles.resize(2);
    theCurve.mPathSparkles[1] = {3, 40, 50, 7, 2};
    Fayn::InkBlot aBlot;
    aBlot.mX = 300;
    aBlot.mSize = 80;
    aBlot.mFadeSpeed = 1.5f;
    aBlot.mDelay = 4;
    aBlot.mHoldTime = 250;
    theCurve.mInkBlots.assign(2, aBlot);
    theCurve.mWarningLights[2].mLitStep = 30;
    theCurve.mWarningLights[3].mAlpha = 120;
    theCurve.mWarningLights[3].mFadeDir = 1;
    mBoard->mGameState = 2;
    mBoard->mLevel->mHoleMgr->SetPctOpen(theCurve.mCurveNum, 0.75f);
    theCurve.mBossBombCountdown = 6;
    theCurve.mRollInAfterClear = theCurve.mPathHilite = theCurve.mReserved = true;
    theCurve.mSkullPathAlpha = 128;
    theCurve.mSkullPathAlphaDelta = -12;
    theCurve.mPathHilitePoint = 990;
    theCurve.mHurryReady = theCurve.mReachedRolloutPoint = true;
    theCurve.mPowerLastSpawnTime[13] = -1000;
    theCurve.mPowerSpawnCount[0] = 3;
    theCurve.mPowerTriggerCount[7] = 2;
    theCurve.mColorPowerCount[5] = 1;
    theCurve.mHoldTimer = 9;
    theCurve.mSlowTimer = 400;
    theCurve.mReverseTimer = 20;
    theCurve.mTotalBalls = 31;
    theCurve.mCurSpeed = 0.625f;
    theCurve.mPushFrontPoint = 268;
    theCurve.mMovingBackwards = theCurve.mAnyExploding = theCurve.mPowerActivatedInSet = true;
    theCurve.mLastWarningStateCount = 77;
    theCurve.mLastWarningTick = 4000000000u;
    theCurve.mLastExplodedPoint = 150;
    theCurve.mStopAddingBalls = theCurve.mInDanger = theCurve.mCruisingSpeed = true;
    theCurve.mNumBallsCreated = 30;
    theCurve.mSpeedScale = 1.0f;
    theCurve.mExtraSpeed = 0.25f;
  }

  // The section, and unless asked not to the pointer table that ends every saved game.
  static Bytes Save(Fayn::CurveMgr& theCurve, bool withPointers = true) {
    Fayn::DataSync aSync;
    Fayn::DataWriter* aWriter = aSync.StartWriteMemory();
    theCurve.SyncState(aSync);
    if (withPointers) aSync.SyncPointers();
    return Bytes(aWriter->mMemoryHandle, aWriter->mMemoryHandle + aWriter->mMemoryLength);
  }
  static void Load(Fayn::CurveMgr& theCurve, const Bytes& theBytes) {
    Fayn::DataSync aSync;
    aSync.StartReadMemory(theBytes.data(), static_cast<uint32_t>(theBytes.size()), false);
    theCurve.SyncState(aSync);
    aSync.SyncPointers();
    EXPECT_TRUE(aSync.GetReader()->CanReadBytes(0));
    EXPECT_FALSE(aSync.GetReader()->CanReadBytes(1)) << "the section was not read to its end";
  }

  // Refused, leaving the curve without balls, sparkles or blots, and no refused value in its fields.
  void ExpectRefused(Fayn::CurveMgr& theCurve, const Bytes& theBytes, const std::string& theWhat) {
    SCOPED_TRACE(theWhat);
    Fayn::DataSync aSync;
    aSync.StartReadMemory(theBytes.data(), static_cast<uint32_t>(theBytes.size()), false);
    EXPECT_THROW(theCurve.SyncState(aSync), Fayn::DataReaderException);
    EXPECT_TRUE(theCurve.mBallList.empty());
    EXPECT_TRUE(theCurve.mPendingBalls.empty());
    EXPECT_TRUE(theCurve.mPathSparkles.empty());
    EXPECT_TRUE(theCurve.mInkBlots.empty());
    EXPECT_EQ(theCurve.mBossBombCountdown, -1);
    EXPECT_GT(theCurve.mSpeedScale, 0);
    EXPECT_TRUE(std::isfinite(theCurve.mCurSpeed) && std::isfinite(theCurve.mExtraSpeed));
    for (const Fayn::WarningLight& aLight : theCurve.mWarningLights) {
      EXPECT_TRUE(std::isfinite(aLight.mLitStep) && aLight.mAlpha >= 0 && aLight.mAlpha <= 255);
    }
  }

  static void WriteSeed(const std::string& theName, const Bytes& theBytes) {
#ifdef PELLACORD_CURVE_STATE_SEED_DIR
    // Seeds stay small, as the fuzzer's inputs are.
    if (theBytes.size() <= 65536)
      TestSupport::WriteFile(std::filesystem::path(PELLACORD_CURVE_STATE_SEED_DIR) / theName, theBytes);
#else
    (void)theName, (void)theBytes;
#endif
  }

  static void SetFloat(Bytes& theBytes, size_t theOffset, float theValue) {
    std::memcpy(&theBytes[theOffset], &theValue, 4);
  }
};

TEST_F(CurveSaveStateTest, ACurveInPlayComesBackAsItWas) {
  Fayn::CurveMgr& aCurve = LoadedCurve();
  ASSERT_EQ(aCurve.mWarningLights.size(), 15u);
  PutInPlay(aCurve);
  const Bytes aSaved = Save(aCurve);
  WriteSeed("in-play", aSaved);

  Fayn::CurveMgr& aLoaded = LoadedCurve();
  aLoaded.mPendingBalls.push_back(new Fayn::Ball());  // replaced by the saved ones
  Load(aLoaded, aSaved);
  // Written again, the loaded curve gives the same bytes: every saved field came back.
  EXPECT_EQ(Save(aLoaded), aSaved);
  ASSERT_EQ(aLoaded.mBallList.size(), 3u);
  ASSERT_EQ(aLoaded.mPendingBalls.size(), 2u);
  EXPECT_EQ(aLoaded.mPendingBalls.back()->GetColorType(), 5);
  int aColor = 0;
  for (Fayn::Ball* aBall : aLoaded.mBallList) {
    EXPECT_EQ(aBall->GetColorType(), aColor++);
    EXPECT_EQ(aBall->mCurve, &aLoaded);
  }
  EXPECT_EQ(aLoaded.mBallList.front()->GetNextBall(), *std::next(aLoaded.mBallList.begin()));
  EXPECT_EQ(aLoaded.mBallList.front()->GetSuckCount(), -3);
  EXPECT_FLOAT_EQ(mBoard->mLevel->mHoleMgr->GetHole(aLoaded.mCurveNum)->GetPctOpen(), 0.75f);
  EXPECT_EQ(aLoaded.mWarningLights[2].mLitStep, 30);
  EXPECT_EQ(aLoaded.mPathSparkles[1].mPriority, 2);
  EXPECT_EQ(aLoaded.mInkBlots[1].mHoldTime, 250);
  EXPECT_EQ(aLoaded.mLastWarningTick, 4000000000u);
  EXPECT_TRUE(aLoaded.mPowerActivatedInSet);

  // Outside the losing state only a false flag stands for the hole.
  mBoard->mGameState = 1;
  const Bytes aPlaying = Save(aCurve);
  EXPECT_EQ(aPlaying.size() + 4, aSaved.size());
  WriteSeed("playing", aPlaying);
  Fayn::CurveMgr& anEmpty = LoadedCurve();
  WriteSeed("fresh", Save(anEmpty));
}

TEST_F(CurveSaveStateTest, ExactlyTheSavedNumberOfWarningLightsIsRead) {
  // Saved with 15 lights; the curve file now gives fewer or more: the rest of the section still reads
  // right.
  Fayn::CurveMgr& aCurve = LoadedCurve();
  PutInPlay(aCurve);
  const Bytes aSaved = Save(aCurve);
  for (int aNumPoints : {500, 1500}) {
    SCOPED_TRACE(aNumPoints);
    Fayn::CurveMgr& aLoaded = LoadedCurve(aNumPoints);
    const size_t aNumLights = aLoaded.mWarningLights.size();
    EXPECT_NE(aNumLights, 15u);
    Load(aLoaded, aSaved);
    EXPECT_EQ(aLoaded.mWarningLights.size(), aNumLights);
    EXPECT_EQ(aLoaded.mWarningLights[2].mLitStep, 30);
    EXPECT_EQ(aLoaded.mWarningLights[3].mFadeDir, 1);
    EXPECT_EQ(aLoaded.mExtraSpeed, 0.25f);
    EXPECT_EQ(aLoaded.mNumBallsCreated, 30);
    EXPECT_EQ(aLoaded.mPathHilitePoint, 990);
  }
}

TEST_F(CurveSaveStateTest, HostileSectionsAreRefused) {
  Fayn::CurveMgr& aCurve = LoadedCurve();
  PutInPlay(aCurve);
  mBoard->mGameState = 1;
  const Bytes aGood = Save(aCurve, false);
  // Offsets in a section saved while playing: the merging-shot count follows 18 bytes of trail state
  // and the hole's flag; the pending count follows it.
  constexpr size_t kMergingCount = 19;
  constexpr size_t kPendingCount = 21;
  const size_t kSpeedScale = aGood.size() - 8;
  const size_t kExtraSpeed = aGood.size() - 4;

  struct Case {
    const char* mName;
    size_t mOffset;
    std::vector<uint8_t> mPatch;
  };
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  std::vector<std::pair<std::string, Bytes>> aBad;
  auto Patched = [&](const char* theName, size_t theOffset, std::vector<uint8_t> thePatch) {
    Bytes b = aGood;
    std::copy(thePatch.begin(), thePatch.end(), b.begin() + std::ptrdiff_t(theOffset));
    aBad.emplace_back(theName, b);
  };
  Patched("merging shot", kMergingCount, {1, 0});
  Patched("pending balls beyond the data", kPendingCount, {0xFF, 0xFF});
  for (auto [aName, aOffset, aValue] :
       {std::tuple{"speed scale 0", kSpeedScale, 0.0f}, std::tuple{"speed scale below 0", kSpeedScale, -1.0f},
        std::tuple{"speed scale NaN", kSpeedScale, kNaN},
        std::tuple{"extra speed infinite", kExtraSpeed, INFINITY}}) {
    Bytes b = aGood;
    SetFloat(b, aOffset, aValue);
    aBad.emplace_back(aName, b);
  }
  // Counts written by curves holding them: more sparkles than 16 bits, a non-finite blot.
  Fayn::CurveMgr& aSource = LoadedCurve();
  aSource.mPathSparkles.resize(65536);
  aBad.emplace_back("sparkle count above 65535", Save(aSource));
  aSource.mPathSparkles.clear();
  aSource.mInkBlots.resize(1);
  aSource.mInkBlots[0].mRotation = kNaN;
  aBad.emplace_back("ink blot not finite", Save(aSource));
  aSource.mInkBlots.clear();
  aSource.mWarningLights[0].mLitStep = kNaN;
  aBad.emplace_back("warning light not finite", Save(aSource));

  Fayn::CurveMgr& aLoaded = LoadedCurve();
  for (const auto& [aName, aBytes] : aBad) {
    PutInPlay(aLoaded);
    std::string aSeed = "bad-" + aName;
    std::replace(aSeed.begin(), aSeed.end(), ' ', '-');
    WriteSeed(aSeed, aBytes);
    ExpectRefused(aLoaded, aBytes, aName);
  }
  // Cut anywhere, the section is refused whole.
  for (size_t aLength = 0; aLength < aGood.size(); ++aLength) {
    ExpectRefused(aLoaded, Bytes(aGood.begin(), aGood.begin() + std::ptrdiff_t(aLength)),
                  "cut at " + std::to_string(aLength));
  }
}

TEST_F(CurveSaveStateTest, CountsBeyondWhatRemainsAreRefusedBeforeAnythingIsMade) {
  // A fresh curve's section: the sparkle, blot and light counts are the longs after the 16-bit counts.
  Fayn::CurveMgr& aCurve = LoadedCurve();
  aCurve.mWarningLights.clear();
  const Bytes aGood = Save(aCurve, false);
  constexpr size_t kLights = 25;
  constexpr size_t kSparkles = 29;
  constexpr size_t kBlots = 33;
  Fayn::CurveMgr& aLoaded = LoadedCurve();
  for (size_t anOffset : {kLights, kSparkles, kBlots}) {
    for (uint32_t aCount : {60000u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
      Bytes b = aGood;
      std::memcpy(&b[anOffset], &aCount, 4);
      ExpectRefused(aLoaded, b, std::to_string(anOffset) + ": " + std::to_string(aCount));
    }
  }
}

}  // namespace

namespace {

// Shots merging into the chain come back linked to their balls; a saved game whose links name anything
// else (another chain's ball, the curve, a ball that does not link back) is refused once the pointers
// are fixed up.
TEST_F(CurveSaveStateTest, MergingShotsComeBackLinkedAndBadLinksAreRefused) {
  Fayn::CurveMgr& aCurve = LoadedCurve();
  PutInPlay(aCurve);
  mBoard->mGameState = 1;
  auto aShot = NewShot(0, 0, 5);
  Fayn::Ball* aHit = aCurve.mBallList.back();
  aShot->SetPos(aHit->GetX(), aHit->GetY() + 10);
  aShot->SetHitBall(aHit, true);
  aShot->AddGapInfo(0, 80, 12);
  aCurve.mMergingBullets.push_back(aShot.release());
  const Bytes aGood = Save(aCurve);
  WriteSeed("merging-shot", aGood);

  Fayn::CurveMgr& aLoaded = LoadedCurve();
  Load(aLoaded, aGood);
  aLoaded.CheckLinks();
  ASSERT_EQ(aLoaded.mMergingBullets.size(), 1u);
  Fayn::Bullet* aBack = aLoaded.mMergingBullets.front();
  EXPECT_EQ(aBack->GetHitBall(), aLoaded.mBallList.back());
  EXPECT_EQ(aLoaded.mBallList.back()->GetBullet(), aBack);
  EXPECT_EQ(aBack->GetMinGapDist(), 80);
  EXPECT_EQ(aBack->GetColorType(), 5);

  // Each bad link is made in the loaded curve and saved from there, as a hostile file would carry it.
  Fayn::CurveMgr& anOther = LoadedCurve();
  PutInPlay(anOther);
  mBoard->mGameState = 1;
  struct Case {
    const char* mName;
    std::function<void(Fayn::CurveMgr&)> mBreak;
  };
  const Case kCases[] = {
      {"hit ball of another chain",
       [&](Fayn::CurveMgr& c) {
         c.mBallList.back()->SetBullet(nullptr);
         c.mMergingBullets.front()->mHitBall = anOther.mBallList.front();
       }},
      {"hit ball is the curve",
       [&](Fayn::CurveMgr& c) {
         c.mBallList.back()->SetBullet(nullptr);
         c.mMergingBullets.front()->mHitBall = reinterpret_cast<Fayn::Ball*>(&c);
       }},
      {"ball names a shot that is not merging",
       [&](Fayn::CurveMgr& c) {
         c.mBallList.front()->SetBullet(reinterpret_cast<Fayn::Bullet*>(c.mBallList.back()));
       }},
      {"two balls name one shot",
       [&](Fayn::CurveMgr& c) { c.mBallList.front()->SetBullet(c.mMergingBullets.front()); }},
      {"shot without its hit ball", [&](Fayn::CurveMgr& c) {
         c.mBallList.back()->SetBullet(nullptr);
         c.mMergingBullets.front()->mHitBall = nullptr;
       }}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    Load(aLoaded, aGood);
    aLoaded.CheckLinks();
    c.mBreak(aLoaded);
    // Both curves in one game, so a link may name anything the game holds.
    Fayn::DataSync aWrite;
    Fayn::DataWriter* aWriter = aWrite.StartWriteMemory();
    aLoaded.SyncState(aWrite);
    anOther.SyncState(aWrite);
    aWrite.SyncPointers();
    const Bytes aBad(aWriter->mMemoryHandle, aWriter->mMemoryHandle + aWriter->mMemoryLength);
    // Cut the bad links before the curve lets go of its balls.
    for (Fayn::Ball* aBall : aLoaded.mBallList) aBall->mBullet = nullptr;
    for (Fayn::Bullet* aBullet : aLoaded.mMergingBullets) aBullet->mHitBall = nullptr;
    std::string aSeed = std::string("bad-link-") + c.mName;
    std::replace(aSeed.begin(), aSeed.end(), ' ', '-');
    WriteSeed(aSeed, aBad);
    Fayn::DataSync aSync;
    aSync.StartReadMemory(aBad.data(), static_cast<uint32_t>(aBad.size()), false);
    aLoaded.SyncState(aSync);
    anOther.SyncState(aSync);
    aSync.SyncPointers();
    EXPECT_NO_THROW(anOther.CheckLinks());
    EXPECT_THROW(aLoaded.CheckLinks(), Fayn::DataReaderException);
    EXPECT_TRUE(aLoaded.mBallList.empty() && aLoaded.mMergingBullets.empty() &&
                aLoaded.mPendingBalls.empty());
  }
  anOther.DeleteBalls();
}

}  // namespace

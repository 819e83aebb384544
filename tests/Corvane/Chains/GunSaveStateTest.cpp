// The frog's part of a saved game: a frog in the middle of play comes back as it was, and hostile values
// are refused without reaching the frog. The sections made here are also left in the build's seed folder
// of the gun-state fuzz target.
#include "Support/PlayfieldFixture.h"

#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Effects/OrbPowerRing.h"

#include "FaynAppFramework/Foundation/MTRand.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"
#include "PIL/System.h"
#include "Support/ParticleSystemSamples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Where the power ring count lies in a section: after the fixed fields, the empty laser pulse list and
// the two absent stun animations.
constexpr size_t kRingCountOffset = 167;

class GunSaveStateTest : public ChainScenarioTest {
 protected:
  static Bytes Save(Fayn::Gun& theGun) {
    Fayn::DataSync aSync;
    Fayn::DataWriter* aWriter = aSync.StartWriteMemory();
    theGun.SyncState(aSync);
    return Bytes(aWriter->mMemoryHandle, aWriter->mMemoryHandle + aWriter->mMemoryLength);
  }
  static void Load(Fayn::Gun& theGun, const Bytes& theBytes) {
    Fayn::DataSync aSync;
    aSync.StartReadMemory(theBytes.data(), static_cast<uint32_t>(theBytes.size()), false);
    theGun.SyncState(aSync);
    EXPECT_FALSE(aSync.GetReader()->CanReadBytes(1)) << "the section was not read to its end";
  }

  static void WriteSeed(const std::string& theName, const Bytes& theBytes) {
#ifdef PELLACORD_GUN_STATE_SEED_DIR
    // Seeds stay small, as the fuzzer's inputs are.
    if (theBytes.size() <= 65536)
      TestSupport::WriteFile(std::filesystem::path(PELLACORD_GUN_STATE_SEED_DIR) / theName, theBytes);
#else
    (void)theName, (void)theBytes;
#endif
  }

  // A frog in the middle of a spread cannon shot, having hopped, slowed and inked, with a laser pulse, a
  // cannon copy waiting, power orbs and lightning beams.
  Fayn::Gun& FrogInPlay() {
    Fayn::Gun& aGun = NewGun(300, 200, 2, 4);
    aGun.SetAngle(1.25f);
    aGun.SetDestPos(350, 260, 4, false);
    for (int i = 0; i < 3; ++i) aGun.Update();
    // Turning into the cannon frog: the white rune fades in and the cannon body is half faded in.
    aGun.SetCannonCount(3, false, 5, 0.4f);
    for (int i = 0; i < 3; ++i) aGun.Update();
    ASSERT_FIRE(aGun);
    for (int i = 0; i < 3; ++i) aGun.Update();
    aGun.GetNextBullet()->mFiredCannonCopy = true;
    aGun.mSlowTimer = 77;
    aGun.mOverlayAlpha = 120.5f;
    aGun.mOverlayDir = 1;
    aGun.mOverlayTimer = 300;
    aGun.mOverlayKind = 1;
    aGun.MoveToBossDeathPosition(100, 500);
    aGun.mLaserPulse = {BorlLib::Component(0, 255, 10, 50), BorlLib::Component(255, 0, 51, 91)};
    aGun.mLaserPulse[0].Update();
    aGun.mPowerOrbs = {{0.5f, 255}, {2.0f, 90}};
    Fayn::BeamComponent aPiece;
    aPiece.mX = 310, aPiece.mY = 220, aPiece.mDX = 1.5f, aPiece.mDY = -0.5f, aPiece.mSpeed = 1.6f;
    aPiece.mDistance = 44, aPiece.mAdditive = true, aPiece.mAlphaStep = -20, aPiece.mMinAlpha = 3;
    aPiece.mCel = 2, aPiece.mColor = Fayn::Color(96, 0, 150, 201);
    aGun.mBeams1 = {aPiece};
    aGun.mBeams3 = {aPiece, aPiece};
    aGun.mElectricOrb = aPiece;
    aGun.mBeamTargetX = 640, aGun.mBeamTargetY = -3;
    aGun.mBeamEndX = 900.5f, aGun.mBeamEndY = -40, aGun.mBeamLength = 333, aGun.mCornerDist = 640;
    aGun.mStunBlinkCount = 2, aGun.mStunBlinkTimer = 7, aGun.mSpinFrame = 1, aGun.mStunLength = 100;
    aGun.mTongue = 3.5f;
    aGun.mLaserShots = 4, aGun.mLaserStrength = 0.35f;
    aGun.mWidth = 110;
    return aGun;
  }

  static void ASSERT_FIRE(Fayn::Gun& theGun) { ASSERT_TRUE(theGun.StartFire()); }
};

TEST_F(GunSaveStateTest, AFrogInPlayComesBackAsItWas) {
  Fayn::Gun& aGun = FrogInPlay();
  ASSERT_EQ(aGun.mFireState, 1);
  ASSERT_EQ(aGun.mQueuedShots.size(), 2u);
  ASSERT_EQ(aGun.mPendingBodies.size(), 1u);
  ASSERT_EQ(aGun.mPendingBodies.back().mAlpha, 120);
  ASSERT_EQ(aGun.mRuneState, 1);
  // Two power rings half a turn apart, a little way into their spiral.
  aGun.AddPowerRing(new Fayn::OrbPowerRing(0, 50, 8.0f, 0.01f, 0.1f));
  aGun.AddPowerRing(new Fayn::OrbPowerRing(3.14159f, 50, 8.0f, 0.01f, 0.1f));
  for (Fayn::OrbPowerRing* aRing : aGun.mPowerRings)
    for (int n = 0; n < 12; ++n) aRing->Update();
  const Bytes aSaved = Save(aGun);
  WriteSeed("frog-in-play", aSaved);

  Fayn::Gun aCopy(mBoard);
  Load(aCopy, aSaved);
  EXPECT_EQ(Save(aCopy), aSaved);
  ASSERT_EQ(aCopy.mPowerRings.size(), 2u);
  EXPECT_EQ(aCopy.mPowerRings.back()->mParticles.size(), aGun.mPowerRings.back()->mParticles.size());
  EXPECT_FLOAT_EQ(aCopy.mPowerRings.back()->mAngle, aGun.mPowerRings.back()->mAngle);
  // The cross-fade to the cannon frog goes on from the saved alpha, with the rune fading in.
  ASSERT_EQ(aCopy.mPendingBodies.size(), 1u);
  EXPECT_EQ(aCopy.mPendingBodies.back().mType, Fayn::FrogType_Cannon);
  EXPECT_EQ(aCopy.mPendingBodies.back().mAlpha, 120);
  EXPECT_EQ(aCopy.mBody.mType, Fayn::FrogType_Normal);
  EXPECT_EQ(aCopy.GetType(), Fayn::FrogType_Cannon);
  EXPECT_EQ(aCopy.mRuneState, 1);
  EXPECT_EQ(aCopy.mRuneColor, 5);
  EXPECT_EQ(aCopy.mFireState, 1);
  EXPECT_FLOAT_EQ(aCopy.mFireProgress, aGun.mFireProgress);
  EXPECT_FLOAT_EQ(aCopy.GetAngle(), 1.25f);
  EXPECT_EQ(aCopy.mHopStepsLeft, aGun.mHopStepsLeft);
  ASSERT_NE(aCopy.GetBullet(), nullptr);
  EXPECT_EQ(aCopy.GetBullet()->mGun, &aCopy);
  EXPECT_TRUE(aCopy.GetBullet()->GetIsCannon());
  EXPECT_TRUE(aCopy.GetNextBullet()->mFiredCannonCopy);
  ASSERT_EQ(aCopy.mQueuedShots.size(), 2u);
  EXPECT_EQ(aCopy.mQueuedShots.back()->mGun, &aCopy);
  EXPECT_EQ(aCopy.mBeams3.size(), 2u);
  EXPECT_EQ(aCopy.mBeams3[0].mImage, Fayn::IMAGE_FROG_BEAM_C);
  EXPECT_EQ(aCopy.mElectricOrb.mImage, Fayn::IMAGE_FROG_ELECTRIC_ORB);
  EXPECT_EQ(aCopy.mPowerOrbs.size(), 2u);
  EXPECT_EQ(aCopy.mLaserPulse.size(), 2u);

  // Both frogs go on alike: the three shots leave at the same update with the same flights.
  auto aRun = [](Fayn::Gun& theGun) {
    std::vector<ShotRecord> aShots;
    for (int aTick = 0; aTick < 10; ++aTick) {
      theGun.Update();
      while (Fayn::Bullet* aShot = theGun.GetFiredBullet()) {
        aShots.push_back({aShot->GetX(), aShot->GetY(), aShot->mVelX, aShot->mVelY, aTick});
        delete aShot;
      }
    }
    return aShots;
  };
  const std::vector<ShotRecord> aFirst = aRun(aGun);
  EXPECT_EQ(aFirst.size(), 3u);
  EXPECT_EQ(aRun(aCopy), aFirst);

  // An idle frog with nothing loaded.
  Fayn::Gun anEmpty(mBoard);
  const Bytes anEmptySaved = Save(anEmpty);
  WriteSeed("empty-frog", anEmptySaved);
  Load(aCopy, anEmptySaved);
  EXPECT_EQ(aCopy.GetBullet(), nullptr);
  EXPECT_TRUE(aCopy.mQueuedShots.empty());
  EXPECT_EQ(Save(aCopy), anEmptySaved);
}

TEST_F(GunSaveStateTest, HostileValuesAreRefused) {
  struct Case {
    std::string mName;
    std::function<void(Fayn::Gun&)> mSpoil;  // before saving
    std::function<void(Bytes&)> mPatch;      // after saving
  };
  const float aNaN = std::numeric_limits<float>::quiet_NaN();
  const float anInf = std::numeric_limits<float>::infinity();
  auto aPut = [](Bytes& theBytes, size_t theOffset, int32_t theValue) {
    std::memcpy(theBytes.data() + theOffset, &theValue, 4);
  };
  const std::vector<Case> aCases = {
      {"fire state 3", [](Fayn::Gun& g) { g.mFireState = 3; }, {}},
      {"fire state -1", [](Fayn::Gun& g) { g.mFireState = -1; }, {}},
      {"overlay kind 2", [](Fayn::Gun& g) { g.mOverlayKind = 2; }, {}},
      {"rune colour 7", [](Fayn::Gun& g) { g.mRuneColor = 7; }, {}},
      {"rune state 4", [](Fayn::Gun& g) { g.mRuneState = 4; }, {}},
      {"body kind 4", [](Fayn::Gun& g) { g.mBody.mType = static_cast<Fayn::FrogType>(4); }, {}},
      {"pending kind -1",
       [](Fayn::Gun& g) {
         g.mPendingBodies.emplace_back();
         g.mPendingBodies.back().mType = static_cast<Fayn::FrogType>(-1);
       },
       {}},
      {"body alpha 300", [](Fayn::Gun& g) { g.mBody.mAlpha = 300; }, {}},
      {"angle NaN", [aNaN](Fayn::Gun& g) { g.mAngle = aNaN; }, {}},
      {"target angle huge", [](Fayn::Gun& g) { g.mDestAngle = 1e9f; }, {}},
      {"centre infinite", [anInf](Fayn::Gun& g) { g.mCenterX = anInf; }, {}},
      {"position beyond 100000", [](Fayn::Gun& g) { g.mCurY = -100001; }, {}},
      {"hop of no steps", [](Fayn::Gun& g) { g.mHopSteps = 0; }, {}},
      {"hop left beyond its length", [](Fayn::Gun& g) { g.mHopStepsLeft = 2; }, {}},
      // Timers the update counts down or up, and whole-pixel points the hop subtracts.
      {"stun blink timer at the int limit", [](Fayn::Gun& g) { g.mStunBlinkTimer = INT32_MIN; }, {}},
      {"update count at the int limit", [](Fayn::Gun& g) { g.mUpdateCount = INT32_MAX; }, {}},
      {"slow timer beyond a billion", [](Fayn::Gun& g) { g.mSlowTimer = 1000000001; }, {}},
      {"hop end beyond 100000", [](Fayn::Gun& g) { g.mHopEndX = -100001; }, {}},
      {"beam piece NaN",
       [aNaN](Fayn::Gun& g) {
         g.mBeams2 = {Fayn::BeamComponent{nullptr, aNaN}};
       },
       {}},
      {"power rings beyond the data", {}, [aPut](Bytes& b) { aPut(b, kRingCountOffset, 50000); }},
      {"power orbs beyond the data", {}, [aPut](Bytes& b) { aPut(b, kRingCountOffset + 4, 50000); }},
      {"queued shots beyond the data", {}, [aPut](Bytes& b) { aPut(b, b.size() - 98, 3); }},
      {"cut short",
       {},
       [](Bytes& b) {
         if (!b.empty()) b.pop_back();
       }},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.mName);
    Fayn::Gun& aGun = NewGun(100, 100);
    if (c.mSpoil) c.mSpoil(aGun);
    Bytes aBytes = Save(aGun);
    if (c.mPatch) c.mPatch(aBytes);
    if (c.mName == "fire state 3") WriteSeed("hostile-fire-state", aBytes);

    Fayn::Gun aTarget(mBoard);
    Fayn::DataSync aSync;
    aSync.StartReadMemory(aBytes.data(), static_cast<uint32_t>(aBytes.size()), false);
    EXPECT_THROW(aTarget.SyncState(aSync), Fayn::DataReaderException);
    // No refused value reached the frog.
    EXPECT_TRUE(aTarget.mFireState >= 0 && aTarget.mFireState <= 2);
    EXPECT_TRUE(std::isfinite(aTarget.mAngle) && std::fabs(aTarget.mDestAngle) <= 100000);
    EXPECT_GE(aTarget.mHopSteps, 1);
    EXPECT_TRUE(aTarget.mOverlayKind >= -1 && aTarget.mOverlayKind <= 1);
  }
}

TEST_F(GunSaveStateTest, StunStarsComeBackAndGoOnAsTheyWould) {
  Fayn::Gun& aGun = NewGun(100, 100);
  const Bytes anUnstunned = Save(aGun);
  const size_t aStarsFlag = kRingCountOffset + 4 + 4 + 16 + 4 + 8 + 2;
  ASSERT_EQ(anUnstunned[aStarsFlag], 0);

  aGun.Stun(150);
  for (int i = 0; i < 60; ++i) aGun.Update();
  ASSERT_NE(aGun.mStunStars, nullptr);
  ASSERT_GT(aGun.mStunStars->GetTotalParticles(), 5);
  const Bytes aStunned = Save(aGun);
  ASSERT_EQ(aStunned[aStarsFlag], 1);
  WriteSeed("stunned", aStunned);
  Fayn::Gun aTarget(mBoard);
  Load(aTarget, aStunned);
  ASSERT_NE(aTarget.mStunStars, nullptr);
  EXPECT_EQ(Save(aTarget), aStunned);
  // The same stars, update after update, from the same random numbers.
  auto Trace = [](Fayn::Gun& theGun) {
    Fayn::SRand(99);
    std::vector<std::vector<Support::ParticleState>> aTrace;
    for (int i = 0; i < 200 && theGun.mStunStars != nullptr; ++i) {
      theGun.Update();
      if (theGun.mStunStars != nullptr) aTrace.push_back(Support::Particles(*theGun.mStunStars));
    }
    return aTrace;
  };
  const auto aSaved = Trace(aGun);
  const auto aLoaded = Trace(aTarget);
  ASSERT_EQ(aSaved.size(), 200u);
  ASSERT_EQ(aSaved.size(), aLoaded.size());
  for (size_t i = 0; i < aSaved.size(); ++i) {
    ASSERT_EQ(aSaved[i].size(), aLoaded[i].size()) << i;
    for (size_t j = 0; j < aSaved[i].size(); ++j) {
      EXPECT_NEAR(aSaved[i][j].mX, aLoaded[i][j].mX, 0.01f);
      EXPECT_EQ(aSaved[i][j].mColor, aLoaded[i][j].mColor);
      EXPECT_EQ(aSaved[i][j].mAlpha, aLoaded[i][j].mAlpha);
    }
  }

  // A block that is no particle system, or runs past the data, is a corrupt section.
  Bytes aGarbage(anUnstunned.begin(), anUnstunned.begin() + std::ptrdiff_t(aStarsFlag));
  aGarbage.push_back(1);
  const int32_t aLength = 5000;
  aGarbage.insert(aGarbage.end(), reinterpret_cast<const uint8_t*>(&aLength),
                  reinterpret_cast<const uint8_t*>(&aLength) + 4);
  aGarbage.insert(aGarbage.end(), 5000, 0xab);
  aGarbage.insert(aGarbage.end(), anUnstunned.begin() + std::ptrdiff_t(aStarsFlag) + 1, anUnstunned.end());
  for (const size_t aKeep : {aGarbage.size(), aStarsFlag + 1 + 4 + 100}) {
    Bytes aCase(aGarbage.begin(), aGarbage.begin() + std::ptrdiff_t(aKeep));
    Fayn::DataSync aSync;
    aSync.StartReadMemory(aCase.data(), static_cast<uint32_t>(aCase.size()), false);
    EXPECT_THROW(aTarget.SyncState(aSync), Fayn::DataReaderException) << aKeep;
  }
}

}  // namespace

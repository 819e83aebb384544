// A ball's part of a saved game: every state comes back as it was, and a hostile stream is refused.
#include "Support/PlayfieldFixture.h"

#include "Corvane/Chains/Ball.h"

#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace {

using Fayn::Ball;

// The tests make a round trip: Save turns live balls into bytes, Load builds new balls from them,
// and ExpectSameSavedState compares the two sides member by member. A field added to the saved
// state needs a line in that comparison, or a loss of it goes unnoticed.
class BallSaveStateTest : public PlayfieldTest {
 protected:
  // SyncPointers runs once, after the last ball. The result is a copy of the writer's memory, so
  // it stays valid when aSync goes out of scope.
  static std::vector<uint8_t> Save(const std::vector<Ball*>& theBalls) {
    Fayn::DataSync aSync;
    Fayn::DataWriter* aWriter = aSync.StartWriteMemory();
    for (Ball* aBall : theBalls) aBall->SyncState(aSync);
    aSync.SyncPointers();
    return std::vector<uint8_t>(aWriter->mMemoryHandle, aWriter->mMemoryHandle + aWriter->mMemoryLength);
  }
  // The ball count is not taken from the bytes, so theCount must match the number of balls saved,
  // in the same order. Holding the balls by unique_ptr keeps their addresses fixed while the
  // vector grows and until SyncPointers has run. If SyncState throws, the balls made so far are
  // destroyed with the vector.
  static std::vector<std::unique_ptr<Ball>> Load(const std::vector<uint8_t>& theBytes, size_t theCount) {
    Fayn::DataSync aSync;
    aSync.StartReadMemory(theBytes.data(), static_cast<uint32_t>(theBytes.size()), false);
    std::vector<std::unique_ptr<Ball>> aBalls;
    for (size_t i = 0; i < theCount; ++i) {
      aBalls.push_back(std::make_unique<Ball>());
      aBalls.back()->SyncState(aSync);
    }
    aSync.SyncPointers();
    return aBalls;
  }
  // Floats are compared exactly, with no tolerance: a saved value must come back bit for bit, not
  // merely close.
  static void ExpectSameSavedState(const Ball& a, const Ball& b, const char* theWhat) {
    SCOPED_TRACE(theWhat);
    EXPECT_EQ(a.mId, b.mId);
    EXPECT_EQ(a.mExpiredPowerTimer, b.mExpiredPowerTimer);
    EXPECT_EQ(a.mExpiredPowerType, b.mExpiredPowerType);
    EXPECT_EQ(a.mColorType, b.mColorType);
    EXPECT_EQ(a.mWayPoint, b.mWayPoint);
    EXPECT_EQ(a.mRotation, b.mRotation);
    EXPECT_EQ(a.mDestRotation, b.mDestRotation);
    EXPECT_EQ(a.mRotationStep, b.mRotationStep);
    EXPECT_EQ(a.mX, b.mX);
    EXPECT_EQ(a.mY, b.mY);
    EXPECT_EQ(a.mInTunnel, b.mInTunnel);
    EXPECT_EQ(a.mMultOverlayAlpha, b.mMultOverlayAlpha);
    // Only presence is compared, because the loaded ball has an effect object of its own at
    // another address.
    EXPECT_EQ(a.mMultOverlay != nullptr, b.mMultOverlay != nullptr);
    EXPECT_EQ(a.mBlink, b.mBlink);
    EXPECT_EQ(a.mRadius, b.mRadius);
    EXPECT_EQ(a.mPulseStage, b.mPulseStage);
    EXPECT_EQ(a.mPulseTimer, b.mPulseTimer);
    EXPECT_EQ(a.mCannonState, b.mCannonState);
    EXPECT_EQ(a.mCollidesWithNext, b.mCollidesWithNext);
    EXPECT_EQ(a.mNeedCheckCollision, b.mNeedCheckCollision);
    EXPECT_EQ(a.mSuckPending, b.mSuckPending);
    EXPECT_EQ(a.mSuckFromCompacting, b.mSuckFromCompacting);
    EXPECT_EQ(a.mInLayerExplosion, b.mInLayerExplosion);
    EXPECT_EQ(a.mIsExploding, b.mIsExploding);
    EXPECT_EQ(a.mExplosionTimer, b.mExplosionTimer);
    EXPECT_EQ(a.mShouldRemove, b.mShouldRemove);
    EXPECT_EQ(a.mIsCannon, b.mIsCannon);
    EXPECT_EQ(a.mUpdateCount, b.mUpdateCount);
    EXPECT_EQ(a.mPowerAnimCel, b.mPowerAnimCel);
    EXPECT_EQ(a.mSuckCount, b.mSuckCount);
    EXPECT_EQ(a.mSuckBack, b.mSuckBack);
    EXPECT_EQ(a.mBackwardsCount, b.mBackwardsCount);
    EXPECT_EQ(a.mBackwardsSpeed, b.mBackwardsSpeed);
    EXPECT_EQ(a.mComboCount, b.mComboCount);
    EXPECT_EQ(a.mComboScore, b.mComboScore);
    EXPECT_EQ(a.mFrame, b.mFrame);
    EXPECT_EQ(a.mPowerCount, b.mPowerCount);
    EXPECT_EQ(a.mPowerFadeTimer, b.mPowerFadeTimer);
    EXPECT_EQ(a.mSpeedy, b.mSpeedy);
    EXPECT_EQ(a.mGapBonus, b.mGapBonus);
    EXPECT_EQ(a.mNumGaps, b.mNumGaps);
    EXPECT_EQ(a.mElectricCel, b.mElectricCel);
    EXPECT_EQ(a.mElectricExplosion, b.mElectricExplosion);
    EXPECT_EQ(a.mElectricExplode.mStage, b.mElectricExplode.mStage);
    EXPECT_EQ(a.mElectricExplode.mCel2, b.mElectricExplode.mCel2);
    EXPECT_EQ(a.mElectricExplode.mCel3, b.mElectricExplode.mCel3);
    const std::vector<BorlLib::Component>* kTracks[][2] = {
        {&a.mOverlayPulse, &b.mOverlayPulse},
        {&a.mElectricOverlay, &b.mElectricOverlay},
        {&a.mElectricExplode.mAlpha3, &b.mElectricExplode.mAlpha3},
        {&a.mElectricExplode.mAlpha2, &b.mElectricExplode.mAlpha2},
        {&a.mElectricExplode.mScale3, &b.mElectricExplode.mScale3}};
    for (auto& aPair : kTracks) {
      // A size mismatch leaves this helper at once, which keeps the indexing below in range; the
      // power types after the loop are then not compared, but the caller goes on to its next ball.
      ASSERT_EQ(aPair[0]->size(), aPair[1]->size());
      for (size_t i = 0; i < aPair[0]->size(); ++i) {
        EXPECT_EQ((*aPair[0])[i].mValue, (*aPair[1])[i].mValue);
        EXPECT_EQ((*aPair[0])[i].mEndFrame, (*aPair[1])[i].mEndFrame);
        EXPECT_EQ((*aPair[0])[i].mStep, (*aPair[1])[i].mStep);
      }
    }
    EXPECT_EQ(a.mPowerType, b.mPowerType);
    EXPECT_EQ(a.mDestPowerType, b.mDestPowerType);
    EXPECT_EQ(a.mBullet, b.mBullet);
  }
};

// None of these balls is put in a list or given a curve, so all their updates run without one.
// Each is stopped in the middle of some process, so that its timers and tracks hold values other
// than their defaults.
TEST_F(BallSaveStateTest, EveryStateComesBack) {
  Ball aPlain;  // rolling, turning, after a merge
  aPlain.SetWayPoint(12.5f, true);
  aPlain.SetPos(-3.25f, 77.5f);
  aPlain.SetRotation(3.0f, true);
  aPlain.SetRotation(-3.0f);
  // The negative frame, counts and speed check that signs survive the trip.
  aPlain.ForceFrame(-3);
  aPlain.SetSuckCount(-5, false);
  aPlain.SetBackwardsCount(-2);
  aPlain.SetBackwardsSpeed(-1.5f);
  aPlain.SetComboCount(4, 123456);
  aPlain.SetGapBonus(300, 2);
  aPlain.SetSpeedy(true);
  aPlain.SetIsCannon(true);
  aPlain.mBlink = true;
  Ball aHidden;  // colour -1 is saved as the byte 255
  aHidden.SetColorType(-1);
  aHidden.SetSpeedy(false);
  Ball aFading;  // a power coming in
  aFading.SetColorType(4);
  aFading.SetPowerType(Fayn::PowerType_Accuracy, true);
  // A power takes hold on the 100th update, so after 30 it is still only the destination type, and
  // the two power fields differ when saved.
  for (int i = 0; i < 30; ++i) aFading.Update();
  aFading.SetSpeedy(true);
  // The pool must be filled before the updates, since a bonus ball without one gets no overlay.
  // Its name goes with the ball's colour: "YPI" for colour 1 here, "RPI" for colour 2 in
  // BallPowerTest.
  FillEffectPool("YPI", 1);
  Ball aBonus;  // a bonus ball with its overlay
  aBonus.SetColorType(1);
  aBonus.SetPowerType(Fayn::PowerType_Multiplier, true);
  // The overlay arrives on update 100 with alpha 3 and gains 3 per update, so 120 updates leave it
  // at 63, well short of the 255 limit.
  for (int i = 0; i < 120; ++i) aBonus.Update();
  ASSERT_NE(aBonus.mMultOverlay, nullptr);
  Ball aBursting;  // an electric explosion half way
  aBursting.DoElectricOverlay(true);
  aBursting.Explode(true, true);
  // Stage 1 lasts from update 42 until stage 2 begins at 73, so 50 steps stop inside the hold.
  // Each step needs both calls, as in play.
  for (int i = 0; i < 50; ++i) {
    aBursting.Update();
    aBursting.UpdateExplosion();
  }
  ASSERT_EQ(aBursting.mElectricExplode.mStage, 1);
  Ball anExpired;  // a power just expired, fading out
  anExpired.SetPowerType(Fayn::PowerType_Reverse, false);
  // With a count of 1 the power runs out within the three updates below rather than after 2000,
  // which leaves the expiry and fade timers still running when saved.
  anExpired.SetPowerCount(1);
  for (int i = 0; i < 3; ++i) anExpired.Update();
  ASSERT_EQ(anExpired.mExpiredPowerType, Fayn::PowerType_Reverse);

  // The order matters: kWhat runs parallel to it, and the checks below pick loaded balls by index,
  // such as 3 for the bonus ball and 4 for the bursting one.
  const std::vector<Ball*> aSaved = {&aPlain, &aHidden, &aFading, &aBonus, &aBursting, &anExpired};
  const char* const kWhat[] = {"plain", "hidden", "fading", "bonus", "bursting", "expired"};
  const std::vector<uint8_t> aBytes = Save(aSaved);
  const std::vector<std::unique_ptr<Ball>> aLoaded = Load(aBytes, aSaved.size());
  for (size_t i = 0; i < aSaved.size(); ++i) ExpectSameSavedState(*aSaved[i], *aLoaded[i], kWhat[i]);
  EXPECT_EQ(aLoaded[1]->GetColorType(), -1);
  EXPECT_EQ(aLoaded[0]->mFrame, -3);
  // The loaded overlay is the ball's own; it goes with the ball, the pooled one stays pooled.
  EXPECT_TRUE(aLoaded[3]->mOwnsMultOverlay);
  EXPECT_NE(aLoaded[3]->mMultOverlay, aBonus.mMultOverlay);
  // Loading again into the same ball replaces it (the old one is deleted, not leaked).
  const std::vector<uint8_t> aBonusBytes = Save({&aBonus});
  Ball aTwice;
  // The first pass meets a ball with no overlay, the second one that already owns an overlay. Each
  // pass has its own DataSync, so it reads from the first byte.
  for (int i = 0; i < 2; ++i) {
    Fayn::DataSync aSync;
    aSync.StartReadMemory(aBonusBytes.data(), static_cast<uint32_t>(aBonusBytes.size()), false);
    aTwice.SyncState(aSync);
    aSync.SyncPointers();
  }
  EXPECT_TRUE(aTwice.mOwnsMultOverlay);

  // A loaded ball plays on: the burst ends, the turn ends.
  Ball& aBurst = *aLoaded[4];
  // The burst was saved at step 50 and ends at 94, so about 44 more steps are enough; the limit of
  // 100 only stops a burst that never ends from hanging the test.
  for (int i = 0; i < 100 && !aBurst.GetShouldRemove(); ++i) {
    aBurst.Update();
    aBurst.UpdateExplosion();
  }
  EXPECT_TRUE(aBurst.GetShouldRemove());
}

TEST_F(BallSaveStateTest, CopyAssignmentKeepsOverlaysApart) {
  // Only the bytes leave the lambda; the pooled ball is gone by then. Loading them gives a ball
  // that owns its overlay, the case where a copied pointer would be deleted twice.
  const std::vector<uint8_t> aBytes = [&] {
    FillEffectPool("BPI", 1);
    Ball aBonus;
    aBonus.SetPowerType(Fayn::PowerType_Multiplier, true);
    for (int i = 0; i < 120; ++i) aBonus.Update();
    return Save({&aBonus});
  }();
  std::vector<std::unique_ptr<Ball>> aLoaded = Load(aBytes, 1);
  Ball aCopy;
  aCopy = *aLoaded[0];
  EXPECT_EQ(aCopy.mId, aLoaded[0]->mId);
  ASSERT_NE(aCopy.mMultOverlay, nullptr);
  EXPECT_NE(aCopy.mMultOverlay, aLoaded[0]->mMultOverlay);
  aLoaded.clear();  // the copy outlives the original safely
  // The update runs on the copy's overlay after the original's has been destroyed, so a shared
  // effect would be touched here after its deletion.
  aCopy.Update();
}

TEST_F(BallSaveStateTest, HostileStreamsAreRefused) {
  Ball aBall;
  const std::vector<uint8_t> aGood = Save({&aBall});
  // The offsets below count bytes in this exact layout, for a fresh ball with empty tracks. If the
  // saved format changes, this size fails first, and every offset must then be worked out again.
  ASSERT_EQ(aGood.size(), 153u);
  EXPECT_NO_THROW(Load(aGood, 1));

  // Each call patches a fresh copy of the good bytes, so a case differs from a loadable stream in
  // one field only, and a throw can be put down to that field.
  auto aPatched = [&](size_t theOffset, const void* theBytes, size_t theLength) {
    std::vector<uint8_t> aBytes = aGood;
    std::memcpy(aBytes.data() + theOffset, theBytes, theLength);
    return aBytes;
  };
  auto aLong = [&](size_t theOffset, uint32_t theValue) { return aPatched(theOffset, &theValue, 4); };
  auto aFloat = [&](size_t theOffset, float theValue) { return aPatched(theOffset, &theValue, 4); };
  const uint8_t kColour6 = 6, kColour200 = 200, kColour255 = 255;
  struct Case {
    const char* mWhat;
    std::vector<uint8_t> mBytes;
    bool mThrows;
  };
  // Several cases sit next to a limit: power 14 loads and 15 does not, y may equal -100000 but x
  // may not be 100001. The three track counts fail for different reasons. A count of 1000 is under
  // the cap, but its field ends at byte 133 of 153, so only 20 bytes are left to hold 1000
  // components.
  const Case kCases[] = {
      {"colour 255 is -1", aPatched(12, &kColour255, 1), false},
      {"colour 6", aPatched(12, &kColour6, 1), true},
      {"colour 200", aPatched(12, &kColour200, 1), true},
      {"expired power -1", aLong(8, 0xFFFFFFFFu), true},
      {"power 99", aLong(141, 99), true},
      {"destination power 15", aLong(145, 15), true},
      {"power 14", aLong(141, 14), false},
      {"NaN rotation", aFloat(17, NAN), true},
      {"infinite x", aFloat(29, INFINITY), true},
      {"x beyond 100000", aFloat(29, 100001.0f), true},
      {"y at -100000", aFloat(33, -100000.0f), false},
      {"radius 0", aFloat(44, 0.0f), true},
      {"radius -3", aFloat(44, -3.0f), true},
      {"overlay alpha 256", aLong(38, 256), true},
      {"update count -1", aLong(73, 0xFFFFFFFFu), true},
      {"huge track count", aLong(121, 0x7FFFFFFFu), true},
      {"track count past the cap", aLong(125, 100001), true},
      {"track count past the data", aLong(129, 1000), true},
      {"cut short", std::vector<uint8_t>(aGood.begin(), aGood.begin() + 100), true},
  };
  for (const Case& aCase : kCases) {
    if (aCase.mThrows) {
      // Only DataReaderException counts as a refusal; another exception type, such as a failed
      // allocation from a huge count, fails the case.
      EXPECT_THROW(Load(aCase.mBytes, 1), Fayn::DataReaderException) << aCase.mWhat;
    } else {
      EXPECT_NO_THROW(Load(aCase.mBytes, 1)) << aCase.mWhat;
    }
  }
  // Relies on the colour 255 case staying first in kCases. Loading without a throw is not enough
  // there: the byte must also turn back into -1.
  EXPECT_EQ(Load(kCases[0].mBytes, 1)[0]->GetColorType(), -1);
}

}  // namespace

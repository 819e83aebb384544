// The frog's part of a saved game. Saved games are hostile input: values that index tables, feed the
// turning loops or divide are checked, counts are bounded by what remains, and a bad value throws
// DataReaderException.
#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Chains/SavedCounts.h"
#include "Corvane/Effects/OrbPowerRing.h"
#include "Corvane/LevelRuntime/EffectState.h"
#include "Corvane/Resources/ResourceTable.h"

#include "BorlLib/MathUtils.h"
#include "BorlLib/SoundPlayer.h"
#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"
#include "PIL/System.h"

#include <cmath>
#include <memory>
#include <string>

namespace Fayn {

namespace {

// The fewest bytes a saved ball can take (its ball part alone is longer), a pending body (type, alpha,
// cel), a power orb, a power ring and a beam piece.
constexpr uint32_t kMinBulletBytes = 100;
constexpr uint32_t kPendingBodyBytes = 3 * 4;
constexpr uint32_t kPowerOrbBytes = 2 * 4;
// A power ring: six floats, two flags, its update count and its particle count.
constexpr uint32_t kPowerRingBytes = 6 * 4 + 2 + 4 + 4;
constexpr uint32_t kBeamBytes = 6 * 4 + 1 + 8 * 4;
// Cels and frames are small; this keeps the arithmetic on them from overflowing.
constexpr int32_t kMaxCel = 1 << 20;
constexpr int32_t kMaxCounter = kMaxSavedCounter;

// This must always throw: the callers go straight on to store or use the value they have just
// tested.
[[noreturn]] void Fail(const char* theWhat) { throw DataReaderException(std::string("Gun: bad ") + theWhat); }

// The same sync functions serve both directions, and the presence of a reader is what tells
// loading from saving.
bool Loading(const DataSync& theSync) { return theSync.GetReader() != nullptr; }

// A refused value never reaches the field.
void SyncCheckedFloat(DataSync& theSync, float& theValue, const char* theWhat) {
  float aValue = theValue;
  theSync.SyncFloat(aValue);
  if (Loading(theSync) && !SavedFloatFits(aValue)) Fail(theWhat);
  theValue = aValue;
}

// Both limits are accepted values. They are tested on loading only, so if the game starts to set a
// field beyond its range, the save still succeeds but can no longer be read; widen the range along
// with the game code.
void SyncRangedLong(DataSync& theSync, int32_t& theValue, int32_t theLow, int32_t theHigh,
                    const char* theWhat) {
  int32_t aValue = theValue;
  theSync.SyncLong(aValue);
  if (Loading(theSync) && (aValue < theLow || aValue > theHigh)) Fail(theWhat);
  theValue = aValue;
}

// Timers, counters and colour parts are stepped by one or a small amount every update: a saved value
// far from anything the frog sets would overflow there.
void SyncCounter(DataSync& theSync, int32_t& theValue, const char* theWhat) {
  SyncRangedLong(theSync, theValue, -kMaxCounter, kMaxCounter, theWhat);
}

// Whole-pixel positions feed the hop and reload arithmetic.
void SyncPixel(DataSync& theSync, int32_t& theValue, const char* theWhat) {
  const int32_t aMax = static_cast<int32_t>(kMaxSavedMagnitude);
  SyncRangedLong(theSync, theValue, -aMax, aMax, theWhat);
}

// Call this before the count sizes a list or drives a loop, so that a made-up count cannot demand
// more memory than the remaining data could justify.
void CheckCount(DataSync& theSync, int64_t theCount, uint32_t theBytes, const char* theWhat) {
  if (!SavedCountFits(theSync, theCount, theBytes)) Fail(theWhat);
}

// The list is saved as a count followed by its pieces. Images are not saved; each list has a
// single image, which the caller passes in and which is put back on every piece after loading.
void SyncBeamList(DataSync& theSync, std::vector<BeamComponent>& theList, Image* theImage) {
  int32_t aCount = static_cast<int32_t>(theList.size());
  theSync.SyncLong(aCount);
  if (Loading(theSync)) {
    CheckCount(theSync, aCount, kBeamBytes, "beam count");
    // Assigning replaces the old pieces altogether, so each one is read over default values.
    theList.assign(static_cast<size_t>(aCount), BeamComponent());
  }
  for (BeamComponent& aPiece : theList) {
    aPiece.SyncState(theSync);
    if (Loading(theSync)) aPiece.mImage = theImage;
  }
}

Bullet* LoadBullet(DataSync& theSync, Gun* theGun) {
  // Until the ball has been read completely the smart pointer owns it, so an exception on the way
  // frees it. After release the caller owns the ball.
  auto aBullet = std::make_unique<Bullet>();
  aBullet->mGun = theGun;
  aBullet->SyncState(theSync);
  return aBullet.release();
}

}  // namespace

// Only the fade and the eye loop's cel are stored. Kind, images and offsets come from SetFrogType,
// which has to run before this when loading, because it sets both of these fields itself.
void FrogBody::SyncState(DataSync& theSync) {
  SyncRangedLong(theSync, mAlpha, -1, 255, "body alpha");
  SyncRangedLong(theSync, mEyeLoopCel, 0, kMaxCel, "eye cel");
}

// mImage is not part of the data; whoever loads a piece must set it afterwards, as SyncBeamList
// and SyncBeams do.
void BeamComponent::SyncState(DataSync& theSync) {
  SyncCheckedFloat(theSync, mX, "beam position");
  SyncCheckedFloat(theSync, mY, "beam position");
  SyncCheckedFloat(theSync, mDX, "beam movement");
  SyncCheckedFloat(theSync, mDY, "beam movement");
  SyncCheckedFloat(theSync, mSpeed, "beam speed");
  SyncCheckedFloat(theSync, mDistance, "beam distance");
  theSync.SyncBool(mAdditive);
  SyncCounter(theSync, mAlphaStep, "beam alpha step");
  SyncCounter(theSync, mMinAlpha, "beam alpha");
  SyncRangedLong(theSync, mCel, 0, kMaxCel, "beam cel");
  SyncCounter(theSync, mColor.mAlpha, "beam colour");
  SyncCounter(theSync, mColor.mRed, "beam colour");
  SyncCounter(theSync, mColor.mGreen, "beam colour");
  SyncCounter(theSync, mColor.mBlue, "beam colour");
}

void SkeletonPowerOrb::SyncState(DataSync& theSync) {
  SyncCheckedFloat(theSync, mScale, "orb scale");
  SyncCheckedFloat(theSync, mAlpha, "orb alpha");
}

// The order of the calls is the layout of the save, for reading as well as writing. Moving, adding
// or removing one makes existing saves unreadable. Some later steps also depend on fields read
// earlier, such as mAngle and mHopSteps.
void Gun::SyncState(DataSync& theSync) {
  const bool isLoading = Loading(theSync);
  SyncCheckedFloat(theSync, mOverlayAlpha, "overlay alpha");
  SyncCounter(theSync, mOverlayTimer, "overlay timer");
  SyncCounter(theSync, mOverlayDir, "overlay direction");
  SyncRangedLong(theSync, mOverlayKind, -1, 1, "overlay kind");

  // This count is reached only through a getter and a setter, so it passes through a local that is
  // stored back when loading.
  int32_t aSickCount = GetSickFrogUpdateCount();
  SyncRangedLong(theSync, aSickCount, 0, kMaxCounter, "sick-frog update count");
  if (isLoading) SetSickFrogUpdateCount(aSickCount);

  SyncCheckedFloat(theSync, mDeathMoveStepY, "glide step");
  SyncCheckedFloat(theSync, mDeathMoveStepX, "glide step");
  SyncCheckedFloat(theSync, mDeathMoveTargetX, "glide target");
  SyncCheckedFloat(theSync, mDeathMoveTargetY, "glide target");

  SyncCheckedFloat(theSync, mSpread, "spread");
  SyncCounter(theSync, mStunTimer, "stun timer");
  SyncCheckedFloat(theSync, mAngle, "angle");
  SyncCheckedFloat(theSync, mDestAngle, "target angle");
  SyncCheckedFloat(theSync, mCenterX, "centre");
  SyncCheckedFloat(theSync, mCenterY, "centre");

  SyncPixel(theSync, mHopStartX, "hop point");
  SyncPixel(theSync, mHopStartY, "hop point");
  SyncPixel(theSync, mHopEndX, "hop point");
  SyncPixel(theSync, mHopEndY, "hop point");
  SyncCounter(theSync, mSlowTimer, "slow timer");
  // The hop divides by its length.
  SyncRangedLong(theSync, mHopSteps, 1, INT32_MAX, "hop length");
  // The length has to be read first, since it is the upper limit here: with a length of 30,
  // anything from 0 to 30 steps left is accepted and 31 is refused.
  SyncRangedLong(theSync, mHopStepsLeft, 0, mHopSteps, "hop progress");

  SyncCheckedFloat(theSync, mCurX, "position");
  SyncCheckedFloat(theSync, mCurY, "position");
  SyncCounter(theSync, mWidth, "size");
  SyncCounter(theSync, mHeight, "size");
  SyncCounter(theSync, mCannonShots, "cannon shots");
  SyncCounter(theSync, mLaserShots, "laser shots");

  SyncPixel(theSync, mReloadOriginX, "reload origin");
  SyncPixel(theSync, mReloadOriginY, "reload origin");
  SyncCheckedFloat(theSync, mTongue, "tongue");
  SyncCheckedFloat(theSync, mFireProgress, "fire progress");
  SyncCheckedFloat(theSync, mShotSpeed, "shot speed");

  SyncCounter(theSync, mSpinFrame, "spin frame");
  SyncCounter(theSync, mStunLength, "stun length");
  SyncCounter(theSync, mStunBlinkCount, "stun blinks");
  SyncCounter(theSync, mStunBlinkTimer, "stun blink timer");
  SyncCheckedFloat(theSync, mLaserStrength, "laser strength");
  theSync.SyncBool(mHopMakesBubbles);
  SyncCounter(theSync, mUpdateCount, "update count");

  // The state travels as four raw bytes, which bypasses the checked helpers, so its range of 0 to
  // 2 is tested by hand before the field is set.
  int32_t aFireState = mFireState;
  theSync.SyncBytes(&aFireState, 4);
  if (isLoading) {
    if (aFireState < 0 || aFireState > 2) Fail("fire state");
    mFireState = aFireState;
  }

  DataSync_SyncSTLVectorImplSimple(theSync, mLaserPulse, DataSyncFunc_SyncClass<BorlLib::Component>(), true);

  // Must come after mAngle has been read, because restored animations are turned by it.
  SyncStunAnims(theSync);

  int32_t aRingCount = static_cast<int32_t>(mPowerRings.size());
  theSync.SyncLong(aRingCount);
  if (isLoading) {
    CheckCount(theSync, aRingCount, kPowerRingBytes, "power ring count");
    DeletePowerRings();
    // The rings go into the list before any of them is read, so if a read throws, the gun still
    // holds them all and can delete them.
    for (int32_t i = 0; i < aRingCount; ++i) mPowerRings.push_back(new OrbPowerRing());
  }
  for (OrbPowerRing* aRing : mPowerRings) aRing->SyncState(theSync);
  int32_t anOrbCount = static_cast<int32_t>(mPowerOrbs.size());
  theSync.SyncLong(anOrbCount);
  if (isLoading) {
    CheckCount(theSync, anOrbCount, kPowerOrbBytes, "power orb count");
    mPowerOrbs.assign(static_cast<size_t>(anOrbCount), SkeletonPowerOrb());
  }
  for (SkeletonPowerOrb& anOrb : mPowerOrbs) anOrb.SyncState(theSync);

  SyncCounter(theSync, mRuneAlpha, "rune alpha");
  SyncCounter(theSync, mRuneCounter, "rune counter");
  // An offset from the blue rune: seven runes.
  SyncRangedLong(theSync, mRuneColor, -1, 6, "rune colour");
  SyncRangedLong(theSync, mRuneState, -1, 3, "rune state");

  // Rebuilding the bodies below switches the rune off for the normal kind; a rune fading in while the
  // frog turns into the cannon frog is kept.
  const int32_t aRune[4] = {mRuneAlpha, mRuneCounter, mRuneColor, mRuneState};
  SyncBodies(theSync);
  if (isLoading) mRuneAlpha = aRune[0], mRuneCounter = aRune[1], mRuneColor = aRune[2], mRuneState = aRune[3];
  // Balls and beams are read after the bodies on purpose. Rebuilding a body through SetFrogType
  // clears the cannon mark on unfired balls and, for the lightning kind, sets up new beams, which
  // would spoil values loaded earlier.
  SyncBullets(theSync);
  SyncBeams(theSync);
  // This flag comes after the bodies for the same reason: switching to the cannon or laser kind
  // turns it off.
  theSync.SyncBool(mLightningActive);

  if (!isLoading) return;
  if (mBoard != nullptr && mBoard->LevelIsSkeletonBoss() && mBullet != nullptr && mBullet->GetIsCannon())
    SetCannonCount(1, false, 0, 0);
  if (GetType() == FrogType_Cannon) mBlastEffect = PIEFFECT_NONRESIZE_CANNONBLAST;
  // SetFrogType stays silent while the board is loading, so a lightning frog's loop has to be
  // started here.
  if (GetType() == FrogType_Lightning && gApp != nullptr && gApp->mSoundPlayer != nullptr)
    gApp->mSoundPlayer->Loop(SOUND_LIGHTNING_LOOP, 1.0f);
}

void Gun::SyncStunAnims(DataSync& theSync) {
  const bool isLoading = Loading(theSync);
  if (isLoading) DeletePowerRings();
  // Per animation: present, which of its two lengths, and the frame it had reached.
  auto aSync = [&](TavrinAnim* theAnim, bool& isShort, auto theRestore) {
    bool isPresent = theAnim != nullptr;
    theSync.SyncBool(isPresent);
    if (!isPresent) return;
    bool aShort = isShort;
    theSync.SyncBool(aShort);
    int32_t aFrame = theAnim != nullptr ? theAnim->GetMainFrameNum() : 0;
    // A negative frame would be refused on loading, so it is saved as 0.
    if (aFrame < 0) aFrame = 0;
    SyncRangedLong(theSync, aFrame, 0, kMaxCel, "stun animation frame");
    if (isLoading) theRestore(aShort, aFrame);
  };
  if (isLoading) {
    // The fire breath is a private duplicate and must be deleted, while the hit animation is the
    // source object itself and is only let go.
    delete mFireBreathAnim;
    mFireBreathAnim = nullptr;
    mHitAnim = nullptr;
  }
  aSync(mFireBreathAnim, mFireBreathIsShort, [this](bool isShort, int theFrame) {
    mFireBreathIsShort = isShort;
    TavrinAnim* aSource = GetFireBreathSource(isShort);
    // With no source the animation stays null, but its length and frame have been read by now, so
    // the rest of the save still lines up.
    if (aSource == nullptr) return;
    mFireBreathAnim = aSource->Duplicate();
    mFireBreathAnim->ResetAnim();
    SetStunAnimTransform(mFireBreathAnim, mAngle, 100, 80);
    mFireBreathAnim->Play(theFrame);
  });
  aSync(mHitAnim, mHitAnimIsShort, [this](bool isShort, int theFrame) {
    mHitAnimIsShort = isShort;
    // The source is played directly here, without a duplicate, so the gun must not delete it.
    mHitAnim = GetHitSource(isShort);
    if (mHitAnim == nullptr) return;
    mHitAnim->ResetAnim();
    SetStunAnimTransform(mHitAnim, mAngle, 45, 15);
    mHitAnim->Play(theFrame);
  });
}

// Saving and loading take separate paths that have to match step by step: the kind and state of
// the body, a short count, the kind and state of each pending body, then the stars' flag and data.
void Gun::SyncBodies(DataSync& theSync) {
  int32_t aType = mBody.mType;
  SyncRangedLong(theSync, aType, 0, kNumFrogTypes - 1, "frog kind");
  if (!Loading(theSync)) {
    mBody.SyncState(theSync);
    int32_t aCount = static_cast<int32_t>(mPendingBodies.size());
    theSync.SyncShort(aCount);
    for (FrogBody& aBody : mPendingBodies) {
      int32_t aPendingType = aBody.mType;
      theSync.SyncLong(aPendingType);
      aBody.SyncState(theSync);
    }
    bool hasStars = mStunStars != nullptr;
    theSync.SyncBool(hasStars);
    if (hasStars) SerializeParticleSystem(mStunStars, theSync);
    return;
  }
  // The immediate change sets the alpha to 255 and fills in images and offsets; the saved alpha
  // and cel are then read over that.
  SetFrogType(static_cast<FrogType>(aType), true);
  mBody.SyncState(theSync);
  int32_t aCount = 0;
  theSync.SyncShort(aCount);
  CheckCount(theSync, aCount, kPendingBodyBytes, "pending body count");
  for (int32_t i = 0; i < aCount; ++i) {
    int32_t aPendingType = 0;
    SyncRangedLong(theSync, aPendingType, 0, kNumFrogTypes - 1, "pending frog kind");
    // Pending bodies are rebuilt by the same call the game uses, which adds them at alpha 0 before
    // their saved fade is read.
    SetFrogType(static_cast<FrogType>(aPendingType), false);
    // A kind the body already shows drops the pending bodies: the saved fade is then read and dropped.
    FrogBody aSpare;
    FrogBody& aTarget = mPendingBodies.empty() ? aSpare : mPendingBodies.back();
    aTarget.SyncState(theSync);
  }
  delete mStunStars;
  // Cleared at once, so that an exception in the reads below cannot leave a pointer to the deleted
  // stars.
  mStunStars = nullptr;
  bool hasStars = false;
  theSync.SyncBool(hasStars);
  if (hasStars) mStunStars = DeserializeParticleSystem(theSync);
}

// The current and the next ball each have a flag in front that says whether data follows. Queued
// shots have only a count, as there are no gaps in that list.
void Gun::SyncBullets(DataSync& theSync) {
  if (!Loading(theSync)) {
    for (Bullet* aBall : {mBullet, mNextBullet}) {
      bool isPresent = aBall != nullptr;
      theSync.SyncBool(isPresent);
      if (isPresent) aBall->SyncState(theSync);
    }
    int32_t aCount = static_cast<int32_t>(mQueuedShots.size());
    theSync.SyncLong(aCount);
    for (Bullet* aShot : mQueuedShots) aShot->SyncState(theSync);
    return;
  }
  // The old balls must go first, because a slot whose flag is false is not written below and would
  // otherwise keep its ball.
  EmptyBullets(false);
  for (Bullet** aSlot : {&mBullet, &mNextBullet}) {
    bool isPresent = false;
    theSync.SyncBool(isPresent);
    // The slot is filled only once the ball has been read in full, so a failed read never leaves a
    // half-loaded ball in it.
    if (isPresent) *aSlot = LoadBullet(theSync, this);
  }
  int32_t aCount = 0;
  theSync.SyncLong(aCount);
  // Every queued shot is a separate allocation, so the count is checked before the first one is
  // made.
  CheckCount(theSync, aCount, kMinBulletBytes, "queued shot count");
  for (int32_t i = 0; i < aCount; ++i) mQueuedShots.push_back(LoadBullet(theSync, this));
}

// On loading this replaces whatever beams SetFrogType prepared for a lightning body. The orb is a
// single piece without a count, so its image is restored here and not in SyncBeamList.
void Gun::SyncBeams(DataSync& theSync) {
  mElectricOrb.SyncState(theSync);
  if (Loading(theSync)) mElectricOrb.mImage = IMAGE_FROG_ELECTRIC_ORB;
  SyncBeamList(theSync, mBeams1, IMAGE_FROG_BEAM_A);
  SyncBeamList(theSync, mBeams2, IMAGE_FROG_BEAM_B);
  SyncBeamList(theSync, mBeams3, IMAGE_FROG_BEAM_C);
  SyncPixel(theSync, mBeamTargetX, "beam target");
  SyncPixel(theSync, mBeamTargetY, "beam target");
  SyncCheckedFloat(theSync, mBeamEndX, "beam end");
  SyncCheckedFloat(theSync, mBeamEndY, "beam end");
  SyncCheckedFloat(theSync, mBeamLength, "beam length");
  SyncCheckedFloat(theSync, mCornerDist, "corner distance");
}

}  // namespace Fayn

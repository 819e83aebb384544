// The doctor's life: construction, start, the introduction of a first meeting, hits, the order of one
// update and its saved state. Shields, runes and art have files of their own.
#include "Corvane/Bosses/BossDoctor.h"
#include "Corvane/Bosses/BossSyncChecks.h"

#include "Corvane/App/AdvModeVars.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/LevelRuntime/EffectState.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ResourceTable.h"

#include "AELib/CompositionMgr.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "OmbLib/DataReader.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"
#include "OmbLib/DataWriter.h"
#include "PIL/System.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

namespace {

// Leads a boss through a staged first meeting into the ordinary fight. mIntroPhase steers it: 1
// keeps walls and tikis hidden until the first hit, 2 holds the board and the boss while they
// appear, and 0 is the normal fight. DoHit takes it from 1 to 2 and Update from 2 to 0, so Update
// has to keep running during the hold. SyncState saves the phase with the rest and must read the
// fields in the order it writes them.
void SetChainsHeld(Level* theLevel, bool isHeld) {
  if (theLevel != nullptr && theLevel->mBoard != nullptr) theLevel->mBoard->mPlayHeld = isHeld;
}

TauntText IntroTaunt(int theTextId, const wchar_t* theDefault) {
  TauntText aTaunt;
  aTaunt.mText = LocalizedText(theTextId, theDefault);
  aTaunt.mDelay = 1000;
  return aTaunt;
}

}  // namespace

// Shared by every doctor, and null until an Init fills them.
Image* gBulletImages[2] = {nullptr, nullptr};

BossDoctor::BossDoctor(Level* theLevel) : BossShoot(theLevel) {
  mResGroup = "Boss2";
  mResPrefix = "IMAGE_BOSS_DOCTOR_";
  mBossRadius = 85;
  mDeathImageXOff = 10;
  mDeathImageYOff = 15;
  mHitRadiusExtra = 25;
  mIntroPhase = StartingIntroPhase();
}

// mShieldZaps is left out: its effects have a single owner each, so a copy starts with none. A new
// field has to be added here by hand, or copies will hold its default.
BossDoctor::BossDoctor(const BossDoctor& o)
    : BossShoot(o),
      mHitReaction(o.mHitReaction),
      mHitReactionRising(o.mHitReactionRising),
      mCircleTikiFX(o.mCircleTikiFX),
      mTriangleTikiFX(o.mTriangleTikiFX),
      mHairCel(o.mHairCel),
      mFaceCel(o.mFaceCel),
      mSpareCount(o.mSpareCount),
      mBerserkTicks(o.mBerserkTicks),
      mIntroPhase(o.mIntroPhase),
      mIntroTimer(o.mIntroTimer),
      mFaceOffsetY(o.mFaceOffsetY),
      mBerserkPulse(o.mBerserkPulse),
      mBerserkPulseStep(o.mBerserkPulseStep) {
  std::copy(std::begin(o.mStaffs), std::end(o.mStaffs), std::begin(mStaffs));
  std::copy(std::begin(o.mStaffActive), std::end(o.mStaffActive), std::begin(mStaffActive));
}

BossDoctor::~BossDoctor() { ClearBulletSystems(); }

// The introduction plays outside hard mode while the profile shows no win in slot 1. A missing
// profile counts as no win and gives 1, but a missing app gives 0.
int32_t BossDoctor::StartingIntroPhase() {
  if (gApp == nullptr) return 0;
  if (gApp->IsHardMode()) return 0;
  AdvModeVars* aVars = gApp->mProfile != nullptr ? gApp->mProfile->GetAdvModeVars() : nullptr;
  return aVars != nullptr && aVars->mBossWins[1] > 0 ? 0 : 1;
}

// The phase is the profile's at play time, not at the time the levels were read.
Boss* BossDoctor::Instantiate() {
  auto* aBoss = static_cast<BossDoctor*>(CopyForPlay(*this));
  aBoss->mIntroPhase = StartingIntroPhase();
  return aBoss;
}

void BossDoctor::Init(Level* theLevel) {
  mWidth = 185;
  mHeight = 153;
  BossShoot::Init(theLevel);
  gBulletImages[0] = IMAGE_BOSS_DOCTOR_BALL;
  gBulletImages[1] = IMAGE_BOSS_DOCTOR_RUNE_LEFT;
  // This follows BossShoot::Init so that the hidden state is the last one set on walls, tikis and
  // taunts.
  if (mIntroPhase == 1) {
    // No shields, tikis or taunts until the first hit.
    for (BossWall& aWall : mWalls) {
      aWall.mState = -1;
      aWall.mAlpha = 0;
    }
    for (Tiki& aTiki : mTikis) {
      aTiki.mAlphaDir = -1;
      aTiki.mAlpha = 0;
    }
    mActiveTaunts.clear();
  }
  LoadShieldArt();
  mDeathImage = IMAGE_BOSS_DOCTOR_BANDAGED;
}

bool BossDoctor::AllowFrogToFire() {
  // Firing is barred only in phase 2. In phase 1 the player must be able to shoot, since a hit is
  // what moves the introduction on.
  if (mIntroPhase == 2) return false;
  return Boss::AllowFrogToFire();
}

bool BossDoctor::DoHit(Bullet* theBullet, bool isProxBomb) {
  // Only the very first hit of an introduction does damage.
  if (mIntroPhase != 0 && mHP != mMaxHP) return false;
  // The face reacts only when neither staff is active.
  if (!mStaffActive[0] && !mStaffActive[1]) {
    mHitReaction = true;
    mFaceCel = 4;
    mHitReactionRising = true;
  }
  if (mIntroPhase == 1) {
    // The hold, the phase and the frozen movement are set together here, and Update undoes all
    // three together.
    SetChainsHeld(mLevel, true);
    mActiveTaunts.push_back(IntroTaunt(113, L"Do you think to best me so easily? Minions, come hither!"));
    mActiveTaunts.push_back(IntroTaunt(114, L"Try and breach my defences!"));
    mIntroTimer = 100;
    // A level may give fewer than two walls or tikis: only those it has rise.
    for (size_t i = 0; i < std::min<size_t>(mWalls.size(), 2); ++i) mWalls[i].mState = 1;
    for (size_t i = 0; i < std::min<size_t>(mTikis.size(), 2); ++i) {
      mTikis[i].mHit = false;
      mTikis[i].mAlphaDir = 1;
    }
    mIntroPhase = 2;
    mFreezeMovement = true;
  }
  // The damage comes last, so the test at the top compares the health from before this hit. The
  // first hit finds full health and passes; once it has taken some, later ones are turned away
  // until the phase is 0.
  return BossShoot::DoHit(theBullet, isProxBomb);
}

void BossDoctor::Update(float theFrac) {
  BossShoot::Update(theFrac);
  if (mIntroPhase == 2) {
    // With fewer than two walls or tikis there is nothing more to wait for.
    const bool isShort = mWalls.size() < 2 || mTikis.size() < 2;
    // isShort is tested first, so indexes 0 and 1 are read only when both lists have them.
    // Otherwise both walls and both tikis must reach full alpha.
    const bool isRisen = isShort || (mWalls[0].mAlpha >= 255 && mWalls[1].mAlpha >= 255 &&
                                     mTikis[0].mAlpha >= 255 && mTikis[1].mAlpha >= 255);
    if (isRisen) {
      // If one of these were left set, the fight would stay stuck: firing barred by phase 2, the
      // boss frozen or the board held.
      mIntroPhase = 0;
      mFreezeMovement = false;
      SetChainsHeld(mLevel, false);
      mIntroTimer = 20;
    }
  }
  if (mShieldComps != nullptr) mShieldComps->UpdateAll();
  if (mTikiComps != nullptr) mTikiComps->UpdateAll();
  UpdateTikiExplosions();
  UpdateBulletSystems();
  // What stands above goes on through the introduction and after death, so running effects can
  // finish. The face, staffs, pulse and zaps below stop.
  if (mDying || mHP <= 0 || IsInBossIntro()) return;
  UpdateFace();
  PlaceStaffSystems();
  if (mBerserkDrawing) {
    ++mBerserkTicks;
    mBerserkPulse += mBerserkPulseStep;
    // The pulse swings between 0 and 102. With a step of 4 it goes from 100 to 104, is set to 102,
    // and the step turns to -4. The step's sign is tested too, so a pulse resting on a limit isn't
    // turned round twice.
    if (mBerserkPulseStep > 0 && mBerserkPulse >= 102) {
      mBerserkPulse = 102;
      mBerserkPulseStep = -mBerserkPulseStep;
    } else if (mBerserkPulseStep < 0 && mBerserkPulse <= 0) {
      mBerserkPulse = 0;
      mBerserkPulseStep = -mBerserkPulseStep;
    }
  }
  for (auto& aZap : mShieldZaps) aZap->Update();
}

void BossDoctor::SyncState(DataSync& theSync) {
  BossShoot::SyncState(theSync);
  // Tells loading from saving. The shots were already read by BossShoot::SyncState, which is why
  // their staff numbers can be checked further down.
  const bool isReading = theSync.GetReader() != nullptr;
  SyncInRange(theSync, mIntroPhase, 0, 2, "Bad saved doctor");
  SyncBossInt(theSync, mIntroTimer, "Bad saved doctor");
  theSync.SyncBool(mStaffActive[0]);
  theSync.SyncBool(mStaffActive[1]);
  theSync.SyncBool(mHitReaction);
  theSync.SyncBool(mHitReactionRising);
  // The cels index the art: a save's are kept within what any art could have.
  SyncInRange(theSync, mHairCel, 0, 255, "Bad saved doctor");
  SyncInRange(theSync, mFaceCel, 0, 255, "Bad saved doctor");
  SyncBossInts(theSync, {&mSpareCount, &mBerserkTicks}, "Bad saved doctor");
  SyncBossFloat(theSync, mFaceOffsetY, "Bad saved doctor");
  SyncBossFloat(theSync, mBerserkPulse, "Bad saved doctor");
  SyncBossFloat(theSync, mBerserkPulseStep, "Bad saved doctor");
  for (DoctorStaff& aStaff : mStaffs) {
    SyncBossFloat(theSync, aStaff.mRaise, "Bad saved doctor");
    SyncBossFloat(theSync, aStaff.mAngle, "Bad saved doctor");
    SyncBossFloat(theSync, aStaff.mGlowScale, "Bad saved doctor");
    SyncBossFloat(theSync, aStaff.mGlowAlpha, "Bad saved doctor");
    theSync.SyncBool(aStaff.mDrivesFace);
    SyncBossInt(theSync, aStaff.mPendingShots, "Bad saved doctor");
  }
  // A shot's staff picks its hit rectangle's image.
  if (isReading)
    for (const BossBullet& aShot : mBullets)
      if (aShot.mUserInt2 < 0 || aShot.mUserInt2 > 1) throw DataReaderException("Bad saved doctor shot");
  SyncBulletSystems(theSync);
  SyncShieldZaps(theSync);
}

void BossDoctor::SyncShieldZaps(DataSync& theSync) {
  if (theSync.GetReader() == nullptr) {
    // The count goes first, as the reading side needs it to know how many records follow.
    WriteSavedCount(theSync, mShieldZaps.size());
    for (auto& aZap : mShieldZaps) SerializePIEffect(aZap.get(), theSync);
    return;
  }
  // Loading replaces the zaps; without this the saved ones would be added to those already
  // playing.
  mShieldZaps.clear();
  const int aCount = ReadSavedCount(theSync);
  for (int i = 0; i < aCount; ++i) {
    // Each saved zap gets a duplicate of its own, so its state is not written into the shared
    // resource.
    std::unique_ptr<PIEffect> aZap(
        PIEFFECT_NONRESIZE_SHIELD_ZAP != nullptr ? PIEFFECT_NONRESIZE_SHIELD_ZAP->Duplicate() : nullptr);
    // Without the effect the record is still read past.
    DeserializePIEffect(aZap.get(), theSync);
    // Skipped only after the record has been read, or the next read would start in the middle of
    // it.
    if (aZap == nullptr) continue;
    // Chosen by the renderer in use now, which may differ from the one in use at the time of the
    // save.
    SetFXNumScale(aZap.get(), gApp != nullptr && gApp->Is3DAccelerated() ? 1.0f : 0.5f);
    mShieldZaps.push_back(std::move(aZap));
  }
}

}  // namespace Fayn

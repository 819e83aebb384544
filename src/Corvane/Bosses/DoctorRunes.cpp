// The doctor's shots: a volley waits on the tip of a staff, which rises and glows first; the shots then
// leave one by one, their hit rectangles growing from nothing. Each shot is seen only through the rune
// particle system that follows it; a rune that hits the frog swells, spins and drifts onto it as it fades.
#include "Corvane/Bosses/BossDoctor.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Effects/ParticleRecipe.h"
#include "Corvane/LevelRuntime/EffectState.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Resources/ResourceTable.h"

#include "BorlLib/SafeRand.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"
#include "OmbLib/DataReader.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"
#include "OmbLib/DataWriter.h"
#include "PIL/ColorKeyManager.h"
#include "PIL/Emitter.h"
#include "PIL/LifetimeSettings.h"
#include "PIL/Particle.h"
#include "PIL/ParticleType.h"
#include "PIL/System.h"

#include <cmath>
#include <memory>

namespace Fayn {

namespace {

// Carries each shot from its volley to the end of its rune system. DidFire and DidRetaliate tag
// the newest bullets with their staff in mUserInt2 and add to its pending count. PreBulletUpdate
// then holds them until the staff is up and fully lit, counts their delay and releases them.
// mBulletSystems pairs bullet ids with particle systems and owns those systems.
// UpdateBulletSystems moves each one with its shot, or towards the frog once the id is -1, and
// deletes it when it is done.
constexpr float kRuneStaffRaise = -50.0f;

// Without an application or level manager the answer is yes, so DropQueuedShotsAfterHit then drops
// nothing.
bool MayHitAffectedFrog() {
  return gApp == nullptr || gApp->GetLevelMgr() == nullptr ||
         gApp->GetLevelMgr()->mBossesCanAttackAffectedFrog;
}

// One rune on its emitter for the system's whole life.
PIL::ParticleType* NewRuneType(float theSize, float theSpinDegrees) {
  PIL::ParticleType* aType = NewParticleType(IMAGE_BOSS_DOCTOR_RUNE_LEFT, "IMAGE_BOSS_DOCTOR_RUNE_LEFT");
  aType->mSingleParticle = true;
  const ParticleSettingsRow kParticles[] = {
      {.mFrame = 0, .mSizeX = theSize, .mSpin = Degrees(theSpinDegrees), .mNumber = 9999, .mLife = 6}};
  AddParticleSettingsRows(aType, kParticles);
  return aType;
}

// The rune again, larger, glowing blue and turning the other way.
PIL::ParticleType* NewRuneGlowType() {
  PIL::ParticleType* aType = NewRuneType(20, -70);
  aType->mAdditive = true;
  const ColorKeyRow kColors[] = {{0, Color(50, 100, 255)}};
  AddColorKeyRows(aType->mColorKeys, kColors);
  return aType;
}

PIL::ParticleType* NewOutlineType() {
  PIL::ParticleType* aType =
      NewParticleType(IMAGE_BOSS_DOCTOR_RUNE_LEFT_OUTLINE, "IMAGE_BOSS_DOCTOR_RUNE_LEFT_OUTLINE");
  aType->mAdditive = true;
  const ColorKeyRow kColors[] = {
      {0, Color(121, 12, 255)}, {0.2f, Color(121, 12, 255)}, {1, Color(255, 0, 0)}};
  AddColorKeyRows(aType->mColorKeys, kColors);
  // Alpha is 0 at both ends of an outline's life, so outlines neither pop in nor cut off.
  const AlphaKeyRow kAlphas[] = {{0, 0}, {0.15f, 255}, {0.85f, 255}, {1, 0}};
  AddAlphaKeyRows(aType->mAlphaKeys, kAlphas);
  const ParticleSettingsRow kParticles[] = {
      {.mFrame = 0, .mSizeX = 9, .mSpin = Degrees(50), .mNumber = 27, .mLife = 13}};
  AddParticleSettingsRows(aType, kParticles);
  const ParticleVarianceRow kVariance[] = {{.mFrame = 0, .mSizeX = 10, .mSpin = Degrees(50)}};
  AddParticleVarianceRows(aType, kVariance);
  const LifeFractionRow kLife[] = {{.mFraction = 0, .mSize = 1},
                                   {.mFraction = 1, .mSize = 1.5f, .mSizeY = 1}};
  AddLifeFractionRows(aType, kLife);
  return aType;
}

// A rune that struck the frog: it lives 150 more updates, swelling, spinning and fading to white.
void SendToFrog(PIL::Particle* theParticle) {
  // The age goes back to 0 together with the new life, so the 150 updates count from the hit and
  // not from the particle's birth. BulletHitPlayer gives the system the same 150, and the two
  // numbers must stay equal for the fade to finish.
  theParticle->mLife = 150;
  theParticle->mUpdateCount = 0;
  // The old size and spin keys go first, leaving the end key below as the one that shapes the rest
  // of the life: four times the size and twice the spin.
  theParticle->ClearLifetimeFrames();
  PIL::LifetimeSettings anEnd;
  anEnd.mSizeXMult = 4.0f;
  anEnd.mSpinMult = 2.0f;
  theParticle->AddLifetimeKeyFrame(1.0f, anEnd);
  theParticle->mColorKeys.ForceTransition(150, Color(255, 255, 255, 0));
}

}  // namespace

// Returns null when no record carries the id. The pointer leads into a vector, so it must not be
// kept across an AddParticleSystem or an erase.
BossBulletParticleSystem* BossDoctor::FindSystem(int theBulletId) {
  for (BossBulletParticleSystem& aRecord : mBulletSystems)
    if (aRecord.mBulletId == theBulletId) return &aRecord;
  return nullptr;
}

void BossDoctor::AddParticleSystem(int theBulletId, int x, int y, int theStaff, int theDelay) {
  BossBulletParticleSystem aRecord;
  aRecord.mBulletId = theBulletId;
  aRecord.mStaff = theStaff;
  auto aSystem = std::make_unique<PIL::System>(50, 50);
  aSystem->mDrawScale = ParticleArtScale();
  // Spawning waits for the shot's own delay plus one frame, so a late shot of a volley shows no
  // rune early.
  aSystem->SetMinSpawnFrame(theDelay + 1);
  aSystem->WaitForEmitters(true);
  PIL::Emitter* anEmitter = NewScreenEmitter();
  anEmitter->SetEmitterType(PIL::Emitter::kEllipse);
  // The ring is about the shot: without this its points are screen positions and the outlines puff out of
  // the top-left corner.
  anEmitter->mRelativeEmission = true;
  const EmitterScaleRow kScale[] = {{.mFrame = 0,
                                     .mLife = 0.27f,
                                     .mNumber = 2.0f,
                                     .mSizeX = 0.8f,
                                     .mVelocity = 1.5f,
                                     .mWeight = 3.0f,
                                     .mSpin = 0.54f,
                                     .mZoom = 3.63f}};
  AddEmitterScaleRows(anEmitter, kScale);
  const EmitterSettingsRow kSettings[] = {{.mFrame = 0, .mRange = Degrees(163), .mWidth = 3, .mHeight = 3}};
  AddEmitterSettingsRows(anEmitter, kSettings);
  // The indices of rune and glow are kept because BulletHitPlayer needs them to find those
  // particles again. The outline's index is not kept, as a hit leaves the outlines alone.
  aRecord.mRuneType = anEmitter->AddParticleType(NewRuneType(14, 70));
  aRecord.mGlowType = anEmitter->AddParticleType(NewRuneGlowType());
  anEmitter->AddParticleType(NewOutlineType());
  aRecord.mEmitterId = aSystem->AddEmitter(anEmitter);
  aSystem->SetPos(float(x), float(y));
  // From here the record's plain pointer owns the system. UpdateBulletSystems and
  // ClearBulletSystems are where it is deleted.
  aRecord.mSystem = aSystem.release();
  mBulletSystems.push_back(aRecord);
}

void BossDoctor::DidFire() {
  // The face changes its driver only at rest, so a volley that starts while the other staff is
  // moving the face doesn't take it over halfway.
  const bool isFaceAtRest = mHairCel == 0 && mFaceOffsetY == 0 && !mHitReaction;
  if (isFaceAtRest) {
    mStaffs[kRightStaff].mDrivesFace = true;
    mStaffs[kLeftStaff].mDrivesFace = false;
  }
  // Relies on the volley already being at the end of mBullets. With 5 bullets and mMaxBullets 3,
  // aFirst is 2 and bullets 2, 3 and 4 are tagged; the clamps keep aFirst within the vector.
  const int aCount = std::min(int(mBullets.size()), std::max(mMaxBullets, 0));
  const size_t aFirst = mBullets.size() - size_t(aCount);
  // Tested before the flag is set below: a staff that starts from rest gets the first shot's
  // system at once, which PlaceStaffSystems carries up on the tip. The other shots get theirs in
  // PreState0Helper.
  if (!mStaffActive[kRightStaff] && aCount > 0) {
    const BossBullet& b = mBullets[aFirst];
    AddParticleSystem(b.mId, int(mX), int(mY), kRightStaff, b.mFireDelay);
  }
  mStaffActive[kRightStaff] = true;
  mStaffs[kRightStaff].mPendingShots = WrappedSum(mStaffs[kRightStaff].mPendingShots, mMaxBullets);
  for (size_t i = aFirst; i < mBullets.size(); ++i) {
    mBullets[i].mUserInt2 = kRightStaff;
    // A scale of 0 gives an empty hit rectangle until PreBulletUpdate lets the shot grow.
    mBullets[i].mScale = 0;
  }
}

void BossDoctor::DidRetaliate(int theCount) {
  // As in DidFire, the newest theCount bullets are the volley, here for the left staff.
  const int aCount = std::min(int(mBullets.size()), std::max(theCount, 0));
  const size_t aFirst = mBullets.size() - size_t(aCount);
  if (!mStaffActive[kLeftStaff] && aCount > 0) {
    const BossBullet& b = mBullets[aFirst];
    AddParticleSystem(b.mId, int(mX), int(mY), kLeftStaff, b.mFireDelay);
  }
  mStaffActive[kLeftStaff] = true;
  mStaffs[kLeftStaff].mPendingShots = WrappedSum(mStaffs[kLeftStaff].mPendingShots, theCount);
  if (mHairCel == 0 && mFaceOffsetY == 0 && !mHitReaction) {
    mStaffs[kLeftStaff].mDrivesFace = true;
    mStaffs[kRightStaff].mDrivesFace = false;
  }
  for (size_t i = aFirst; i < mBullets.size(); ++i) {
    mBullets[i].mUserInt2 = kLeftStaff;
    mBullets[i].mScale = 0;
  }
}

float BossDoctor::StaffTipX(int theStaff, float theLeftOffset) const {
  // The offset matters only for the left staff; other values are treated as the right one.
  return theStaff == kLeftStaff ? mX - theLeftOffset : mX + 74;
}

void BossDoctor::ReleaseFromStaff(int theStaff, BossBullet& b, float theLeftOffset, float theYOffset) {
  DoctorStaff& aStaff = mStaffs[theStaff];
  // Each release takes one off the count, and at 0 UpdateStaffState lets the staff sink.
  --aStaff.mPendingShots;
  b.mX = StaffTipX(theStaff, theLeftOffset);
  // At full raise with an offset of 16 the shot starts at mY - 50 + 16 = mY - 34.
  b.mY = mY + aStaff.mRaise + theYOffset;
  BossBulletParticleSystem* aRecord = FindSystem(b.mId);
  if (aRecord != nullptr) aRecord->mSystem->SetPos(b.mX - 5, b.mY);
}

void BossDoctor::AimReleased(BossBullet& b) {
  // Needs the release position, so it runs after ReleaseFromStaff. Other shot types keep the
  // velocity they already have.
  if (b.mShotType != kAimedShot) return;
  FireBulletAtPlayer(&b, BorlLib::FloatRange(mMinBullet, mMaxBullet), b.mX, b.mY);
  b.mTargetVX = b.mVX;
  b.mTargetVY = b.mVY;
}

bool BossDoctor::PreState0Helper(int theStaff, BossBullet& b) {
  const DoctorStaff& aStaff = mStaffs[theStaff];
  // The staff is clamped at -50 in UpdateStaffState, so the raise test passes only at the very
  // top. The two limits must agree, or the shot would never leave.
  if (b.mUserInt2 != theStaff || aStaff.mRaise > kRuneStaffRaise || aStaff.mGlowAlpha < 255) return false;
  // The record gets staff -1, so PlaceStaffSystems leaves it alone.
  if (b.mUserInt1 != 1 && FindSystem(b.mId) == nullptr)
    AddParticleSystem(b.mId, int(b.mX), int(b.mY), -1, b.mFireDelay);
  b.mUserInt1 = 1;
  // With a delay left the shot is only readied here; PreDelayHelper releases it when the count
  // runs out.
  if (b.mFireDelay != 0) return true;
  ReleaseFromStaff(theStaff, b, 65, 16);
  // Looked up afresh, since a system may have been added above.
  BossBulletParticleSystem* aRecord = FindSystem(b.mId);
  if (aRecord != nullptr) aRecord->mStaff = -1;
  AimReleased(b);
  return true;
}

bool BossDoctor::PreDelayHelper(int theStaff, BossBullet& b) {
  if (b.mUserInt2 != theStaff || b.mFireDelay != 0) return false;
  ReleaseFromStaff(theStaff, b, 45, 24);
  AimReleased(b);
  return true;
}

bool BossDoctor::PreBulletUpdate(BossBullet& b, int) {
  // A shot carries one staff number, so at most one of the two calls acts on it. True comes back
  // while its staff isn't ready, false in the call that readies or releases it.
  if (b.mUserInt1 == 0) return !(PreState0Helper(0, b) || PreState0Helper(1, b));
  if (b.mFireDelay > 0) {
    // A delay of 1 becomes 0 here, and the helper releases the shot in the same call.
    --b.mFireDelay;
    if (!PreDelayHelper(0, b)) PreDelayHelper(1, b);
    return true;
  }
  // Growth starts in a call after the release and takes about ten updates. Until it ends, a shot
  // from the right staff stays level with the tip sideways, even if the boss moves.
  if (b.mUserInt1 > 0 && b.mScale < 1) {
    b.mScale = std::min(b.mScale + 0.1f, 1.0f);
    if (b.mUserInt2 == kRightStaff) b.mX = mX + 74;
  }
  return false;
}

TRect<int> BossDoctor::GetBulletRect(BossBullet& b) const {
  // A staff number outside 0 and 1 has no image, and the rectangle is then empty. With an image 40
  // wide and a scale of 0.5, the width is 20 and the left edge lies 10 left of the shot.
  const Image* anImage = b.mUserInt2 >= 0 && b.mUserInt2 <= 1 ? gBulletImages[b.mUserInt2] : nullptr;
  const int w = int(b.mScale * float(anImage != nullptr ? anImage->GetWidth() : 0));
  const int h = int(b.mScale * float(anImage != nullptr ? anImage->GetHeight() : 0));
  return {int(b.mX - float(w / 2)), int(b.mY - float(h / 2)), w, h};
}

void BossDoctor::DropQueuedShotsAfterHit() {
  if (MayHitAffectedFrog()) return;
  // Shots are marked and not erased, so references into mBullets held by a caller stay valid.
  for (BossBullet& aShot : mBullets)
    if (aShot.mFireDelay > 0) aShot.mDead = true;
}

void BossDoctor::BulletHitPlayer(BossBullet& b) {
  BossShoot::BulletHitPlayer(b);
  BossBulletParticleSystem* aRecord = FindSystem(b.mId);
  if (aRecord != nullptr) {
    // Cuts the record loose from its shot: FindSystem no longer finds it under that id, so
    // BossBulletDestroyed won't stop it, and UpdateBulletSystems starts drawing it to the frog.
    aRecord->mBulletId = -1;
    PIL::System* aSystem = aRecord->mSystem;
    aSystem->SetLife(aSystem->GetUpdateCount() + 150);
    PIL::Emitter* anEmitter = aSystem->GetEmitter(aRecord->mEmitterId);
    if (anEmitter != nullptr) {
      std::vector<PIL::Particle*> aParticles;
      // The indices are checked against the emitter before they are used to fetch particles.
      for (int aType : {aRecord->mRuneType, aRecord->mGlowType})
        if (aType >= 0 && aType < anEmitter->GetNumParticleTypes())
          anEmitter->GetParticlesOfType(aType, aParticles);
      for (PIL::Particle* aParticle : aParticles) SendToFrog(aParticle);
    }
  }
  DropQueuedShotsAfterHit();
}

void BossDoctor::BossBulletDestroyed(BossBullet* b) {
  BossShoot::BossBulletDestroyed(b);
  BossBulletParticleSystem* aRecord = FindSystem(b->mId);
  // The record stays in the list so that its remaining particles can play out; UpdateBulletSystems
  // deletes it once the system is done.
  if (aRecord != nullptr) aRecord->mSystem->ForceStopEmitting(true);
}

void BossDoctor::ClearBulletSystems() {
  for (BossBulletParticleSystem& aRecord : mBulletSystems) delete aRecord.mSystem;
  mBulletSystems.clear();
}

void BossDoctor::DeleteAllBullets() {
  BossShoot::DeleteAllBullets();
  ClearBulletSystems();
}

void BossDoctor::UpdateBulletSystems() {
  const float aFrogX = FrogCenterX();
  const float aFrogY = FrogCenterY();
  for (size_t i = 0; i < mBulletSystems.size();) {
    BossBulletParticleSystem& aRecord = mBulletSystems[i];
    PIL::System* aSystem = aRecord.mSystem;
    const BossBullet* aShot = nullptr;
    for (const BossBullet& b : mBullets)
      if (b.mId == aRecord.mBulletId) aShot = &b;
    // Only a released shot moves its system, and by velocity, not position. A shot still waiting
    // leaves it where it is.
    if (aShot != nullptr && aShot->mFireDelay == 0 && aShot->mUserInt1 > 0) {
      aSystem->Move(aShot->mVX, aShot->mVY);
    } else if (aRecord.mBulletId == -1) {
      // A tenth of the way to the frog on each axis not yet there.
      const float dx = aFrogX - aSystem->GetLastX();
      const float dy = aFrogY - aSystem->GetLastY();
      // From 100 away the steps are 10, then 9, leaving 81, so the rune slows as it nears the frog
      // and stops within 0.1.
      aSystem->Move(std::fabs(dx) > 0.1f ? dx / 10 : 0, std::fabs(dy) > 0.1f ? dy / 10 : 0);
    }
    aSystem->Update();
    if (aSystem->Done()) {
      // After the erase the next record sits at the same index, so i advances only in the other
      // branch.
      delete aSystem;
      mBulletSystems.erase(mBulletSystems.begin() + std::ptrdiff_t(i));
    } else {
      ++i;
    }
  }
}

void BossDoctor::PlaceStaffSystems() {
  for (BossBulletParticleSystem& aRecord : mBulletSystems) {
    if (aRecord.mStaff != kRightStaff && aRecord.mStaff != kLeftStaff) continue;
    // Uses the same 65 and 16 as the release in PreState0Helper, so the rune barely shifts when
    // its shot leaves.
    aRecord.mSystem->SetPos(StaffTipX(aRecord.mStaff, 65), mY + mStaffs[aRecord.mStaff].mRaise + 16);
  }
}

void BossDoctor::DrawTopLevel(Graphics* g) {
  BossShoot::DrawTopLevel(g);
  const bool isPaused = mLevel != nullptr && mLevel->mBoard != nullptr && mLevel->mBoard->IsPaused();
  if (mHP <= 0 || mDying || isPaused) return;
  const bool isTeleporting = mTeleportState != 0;
  if (isTeleporting) {
    // Runes in flight would otherwise be cut by the clip set during a teleport. The pushed state
    // brings that clip back afterwards.
    g->PushState();
    g->ClearClipRect();
  }
  for (BossBulletParticleSystem& aRecord : mBulletSystems) {
    // Runes fade with the boss: an mAlpha of 127.5 draws them at half opacity.
    aRecord.mSystem->mOpacityFactor = mAlpha / 255.0f;
    aRecord.mSystem->Draw(g, false, 0, 0);
  }
  if (isTeleporting) g->PopState();
}

// Each record: its staff, shot, emitter and the two type indices, then its system. The indices are checked
// against the system read, which is read into a temporary so that a failure leaves no half record.
void BossDoctor::SyncBulletSystems(DataSync& theSync) {
  // No reader means the game is being saved. The fields must be written in the order in which they
  // are read below.
  if (theSync.GetReader() == nullptr) {
    WriteSavedCount(theSync, mBulletSystems.size());
    for (BossBulletParticleSystem& r : mBulletSystems) {
      theSync.SyncLong(r.mStaff);
      theSync.SyncLong(r.mBulletId);
      theSync.SyncLong(r.mEmitterId);
      theSync.SyncLong(r.mRuneType);
      theSync.SyncLong(r.mGlowType);
      SerializeParticleSystem(r.mSystem, theSync);
    }
    return;
  }
  // The present systems are deleted before loading, as the records about to be read replace them.
  ClearBulletSystems();
  const int aCount = ReadSavedCount(theSync);
  for (int i = 0; i < aCount; ++i) {
    BossBulletParticleSystem r;
    theSync.SyncLong(r.mStaff);
    theSync.SyncLong(r.mBulletId);
    theSync.SyncLong(r.mEmitterId);
    theSync.SyncLong(r.mRuneType);
    theSync.SyncLong(r.mGlowType);
    if (r.mStaff < -1 || r.mStaff > 1) throw DataReaderException("Bad saved rune staff");
    std::unique_ptr<PIL::System> aSystem(DeserializeParticleSystem(theSync));
    const PIL::Emitter* anEmitter = aSystem->GetEmitter(r.mEmitterId);
    // A missing emitter counts as having no types, so the test below then rejects any index.
    const int aTypes = anEmitter != nullptr ? anEmitter->GetNumParticleTypes() : 0;
    if (r.mRuneType < 0 || r.mRuneType >= aTypes || r.mGlowType < 0 || r.mGlowType >= aTypes)
      throw DataReaderException("Bad saved rune types");
    r.mSystem = aSystem.release();
    mBulletSystems.push_back(r);
  }
}

}  // namespace Fayn

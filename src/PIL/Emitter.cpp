/*
 * Steps an emitter through its frames: an update moves it, refreshes its keyframed scale and
 * settings, spawns, then thins out its particles and runs the same update on the emitters it made.
 * Particles are borrowed and go back through the system's DeleteParticle, while particle types,
 * free emitters, their records and made emitters are deleted here. mScale and mSettings point into
 * the time lines, which must be updated before a step reads them.
 */
#include "PIL/Emitter.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "PIL/Deflector.h"
#include "PIL/EmitterScale.h"
#include "PIL/EmitterSettings.h"
#include "PIL/Force.h"
#include "PIL/FrameCount.h"
#include "PIL/FreeEmitter.h"
#include "PIL/FreeEmitterSettings.h"
#include "PIL/ColorKeyManager.h"
#include "PIL/Particle.h"
#include "PIL/ParticleVariance.h"
#include "PIL/ParticleSettings.h"
#include "PIL/ParticleType.h"
#include "PIL/System.h"
#include "PIL/WaypointManager.h"

#include <algorithm>

namespace PIL {

const Fayn::TRect<int> ZERO_RECT;

namespace {

constexpr size_t kReservedParticles = 500;
constexpr size_t kReservedEmitters = 100;
// Image flag: no triangle representation of the image's alpha coverage.
constexpr uint32_t kNoQuadRepFlag = 128;

// How many particles ahead of the one being updated an emitter asks for the next one's cache lines.
constexpr size_t kPrefetchAhead = 3;

// Asks for every cache line of theParticle's record, for reading.
void PrefetchParticle(const Particle* theParticle) {
  const char* aBytes = reinterpret_cast<const char*>(theParticle);
  for (size_t anOffset = 0; anOffset < sizeof(Particle); anOffset += 64)
    __builtin_prefetch(aBytes + anOffset);
}

// The two rectangles overlap, reckoned wide so that boxes at the ends of the int range cannot overflow.
bool Meet(const Fayn::TRect<int>& a, const Fayn::TRect<int>& b) {
  // Strict comparisons mean that boxes which only share an edge do not meet: with a at x 0, 10
  // wide, and b at x 10, the test 10 < 0 + 10 fails.
  return int64_t(a.mX) < int64_t(b.mX) + b.mWidth && int64_t(a.mY) < int64_t(b.mY) + b.mHeight &&
         int64_t(b.mX) < int64_t(a.mX) + a.mWidth && int64_t(b.mY) < int64_t(a.mY) + a.mHeight;
}

}  // namespace

// mWaypoints has no default in the class and Init deletes what it points to, so it has to be null
// first.
Emitter::Emitter() : mSettings(nullptr), mScale(nullptr), mWaypoints(nullptr) { Init(); }

Emitter::Emitter(const Emitter& theOther)
    : MovableObject(), mSettings(nullptr), mScale(nullptr), mWaypoints(nullptr) {
  Init();
  *this = theOther;
}

Emitter::~Emitter() {
  Clear();
  delete mMaskCopy;
}

void Emitter::Init() {
  // mSettings and mScale are second pointers to the time lines' current records, so they must not
  // be deleted as well.
  delete mSettingsTimeLine.mCurrentSettings;
  delete mScaleTimeLine.mCurrentSettings;
  mSettings = new EmitterSettings();
  mSettingsTimeLine.mCurrentSettings = mSettings;
  mScale = new EmitterScale();
  mScaleTimeLine.mCurrentSettings = mScale;
  delete mWaypoints;
  mWaypoints = new WaypointManager();
  mParticles.reserve(kReservedParticles);
  mSpawnedEmitters.reserve(kReservedEmitters);
}

Emitter& Emitter::operator=(const Emitter& theOther) {
  // Clear would otherwise empty the source along with the target.
  if (this == &theOther) return *this;
  // Emptied first, so that this emitter's particles go back to the system they came from.
  Clear();
  MovableObject::operator=(theOther);
  mTint = theOther.mTint;
  mNumPoints = theOther.mNumPoints;
  mNumRows = theOther.mNumRows;
  mLaunchMode = theOther.mLaunchMode;
  mPreRollUpdates = theOther.mPreRollUpdates;
  mDrawReversed = theOther.mDrawReversed;
  mKillRect = theOther.mKillRect;
  mClipRect = theOther.mClipRect;
  mEmitterType = theOther.mEmitterType;
  mParentFreeEmitter = theOther.mParentFreeEmitter;
  mWaitForParticles = theOther.mWaitForParticles;
  mSystem = theOther.mSystem;
  mQuadRepDisabled = theOther.mQuadRepDisabled;
  mKillFadedParticles = theOther.mKillFadedParticles;
  mContinuousSpawn = theOther.mContinuousSpawn;
  mSpawnAccumulator = theOther.mSpawnAccumulator;
  mTimeOffset = theOther.mTimeOffset;
  mKillOnlySeenParticles = theOther.mKillOnlySeenParticles;
  mParentVisibility = theOther.mParentVisibility;

  delete mMaskCopy;
  mMaskCopy = nullptr;
  mMaskImage = theOther.mMaskImage;
  mInvertMask = theOther.mInvertMask;
  mNumMaskPoints = theOther.mNumMaskPoints;
  mMaskPoints = theOther.mMaskPoints;
  if (mNumMaskPoints > 0 && theOther.mMaskCopy != nullptr)
    mMaskCopy = new Fayn::MemoryImage(*theOther.mMaskCopy);

  mScaleTimeLine = theOther.mScaleTimeLine;
  mSettingsTimeLine = theOther.mSettingsTimeLine;
  mScale = static_cast<EmitterScale*>(mScaleTimeLine.mCurrentSettings);
  mSettings = static_cast<EmitterSettings*>(mSettingsTimeLine.mCurrentSettings);

  // Going through the Add methods gives each copy its index, a last spawn frame of 0 and a fresh
  // settings record; the source's records are not carried over. mQuadRepDisabled must be set by
  // now, because AddParticleType applies it to the image.
  for (const auto& [aType, aFrame] : theOther.mParticleTypes) AddParticleType(new ParticleType(*aType));
  for (const auto& [aFreeEmitter, aFrame] : theOther.mFreeEmitters)
    AddFreeEmitter(new FreeEmitter(*aFreeEmitter));
  mLinePoints = theOther.mLinePoints;
  mWaypoints =
      theOther.mWaypoints != nullptr ? new WaypointManager(*theOther.mWaypoints) : new WaypointManager();
  return *this;
}

void Emitter::ReturnParticles() {
  if (mSystem != nullptr)
    for (Particle* aParticle : mParticles) mSystem->DeleteParticle(aParticle);
  mParticles.clear();
}

// The time lines and the mask stay, so mSettings and mScale remain valid afterwards. mWaypoints
// stays null, which FollowsPath and Update check for.
void Emitter::Clear() {
  delete mWaypoints;
  mWaypoints = nullptr;
  ReturnParticles();
  for (Emitter* anEmitter : mSpawnedEmitters) delete anEmitter;
  for (auto& [aType, aFrame] : mParticleTypes) delete aType;
  for (auto& [aFreeEmitter, aFrame] : mFreeEmitters) delete aFreeEmitter;
  for (auto& [aType, aSettings] : mTypeSettings) delete aSettings;
  for (auto& [aFreeEmitter, aSettings] : mFreeEmitterSettings) delete aSettings;
  mSpawnedEmitters.clear();
  mParticleTypes.clear();
  mFreeEmitters.clear();
  mTypeSettings.clear();
  mFreeEmitterSettings.clear();
}

EmitterScale* Emitter::AddScaleKeyFrame(int theFrame, EmitterScale* theScale, int theSecondFrame,
                                        bool returnCopy) {
  return AddKeyFrames(mScaleTimeLine, theFrame, theScale, theSecondFrame, returnCopy);
}

EmitterSettings* Emitter::AddSettingsKeyFrame(int theFrame, EmitterSettings* theSettings, int theSecondFrame,
                                              bool returnCopy) {
  return AddKeyFrames(mSettingsTimeLine, theFrame, theSettings, theSecondFrame, returnCopy);
}

int Emitter::AddParticleType(ParticleType* theType) {
  if (theType == nullptr) return -1;
  if (theType->mImage != nullptr) {
    if (mQuadRepDisabled)
      theType->mImage->AddImageFlags(kNoQuadRepFlag);
    else
      theType->mImage->RemoveImageFlags(kNoQuadRepFlag);
  }
  // A single particle stays with its emitter: CarryParticles then gives it the whole step.
  if (theType->mSingleParticle) theType->mFollowFactor = 1.0f;
  if (theType->mSettingsTimeLine.mKeyFrames.empty())
    theType->AddSettingsKeyFrame(0, new ParticleSettings(), -1, false);
  if (theType->mVarianceTimeLine.mKeyFrames.empty())
    theType->AddVarianceKeyFrame(0, new ParticleVariance(), -1, false);
  for (ColorKeyManager* aKeys : {theType->mColorKeys, theType->mAlphaKeys}) {
    if (aKeys->GetColorMode() == ColorKeyManager::kNoMode && aKeys->GetNumKeys() > 0)
      aKeys->SetColorMode(ColorKeyManager::kGradient);
    // A gradient without keys has no last colour to hold at the end.
    if (aKeys->GetColorMode() == ColorKeyManager::kGradient && aKeys->GetNumKeys() > 0 &&
        !aKeys->HasMaxIndex())
      aKeys->AddColorKey(1.0f, aKeys->mKeys.back().second.GetColor());
  }
  mParticleTypes.emplace_back(theType, 0);
  theType->mIndex = int32_t(mParticleTypes.size()) - 1;
  ParticleSettings*& aSettings = mTypeSettings[theType];
  if (aSettings == nullptr) aSettings = new ParticleSettings();
  return theType->mIndex;
}

int Emitter::AddFreeEmitter(FreeEmitter* theFreeEmitter) {
  if (theFreeEmitter == nullptr) return -1;
  mFreeEmitters.emplace_back(theFreeEmitter, 0);
  FreeEmitterSettings*& aSettings = mFreeEmitterSettings[theFreeEmitter];
  if (aSettings == nullptr) aSettings = new FreeEmitterSettings();
  theFreeEmitter->mIndex = int32_t(mFreeEmitters.size()) - 1;
  return theFreeEmitter->mIndex;
}

Emitter* Emitter::GetEmitter(int theIndex) const {
  if (theIndex < 0 || theIndex >= int(mFreeEmitters.size())) return nullptr;
  return mFreeEmitters[size_t(theIndex)].first->mTemplate;
}

// An emitter with a parent free emitter does not count as following a path even when it has
// waypoints. Update tests the waypoints without that condition, so they still place it, but Move,
// GetX and GetY ignore them.
bool Emitter::FollowsPath() const {
  return mWaypoints != nullptr && mWaypoints->GetNumPoints() > 0 && mParentFreeEmitter == nullptr;
}

void Emitter::CarryParticles(float theDX, float theDY) {
  for (Particle* aParticle : mParticles) {
    // With a factor of 0.5 a particle moves 5 when the emitter moves 10; with 0, or without a
    // type, it stays where it is.
    const float aFollow = aParticle->mType != nullptr ? aParticle->mType->mFollowFactor : 0.0f;
    if (aFollow == 0) continue;
    aParticle->SetX(aParticle->GetX() + aFollow * theDX);
    aParticle->SetY(aParticle->GetY() + aFollow * theDY);
  }
}

void Emitter::SetPos(float theX, float theY) {
  // Read from mX rather than GetX: on a path GetX already reports the new waypoint position, and
  // the step would come out as 0.
  const float anOldX = mX;
  const float anOldY = mY;
  mX = theX;
  mY = theY;
  CarryParticles(theX - anOldX, theY - anOldY);
}

void Emitter::Move(float theDX, float theDY) {
  if (FollowsPath()) return;
  mX += theDX;
  mY += theDY;
  CarryParticles(theDX, theDY);
}

bool Emitter::Active() const { return mSettings != nullptr && mSettings->mActive; }

bool Emitter::Dead() const {
  if (mWaitForParticles && !mParticles.empty()) return false;
  return MovableObject::Dead();
}

float Emitter::GetX() const { return FollowsPath() ? mWaypoints->GetLastPoint().x : mX; }

float Emitter::GetY() const { return FollowsPath() ? mWaypoints->GetLastPoint().y : mY; }

bool Emitter::CanInteract() const { return FollowsPath() ? false : MovableObject::CanInteract(); }

int Emitter::NumParticles() const {
  int aCount = int(mParticles.size());
  for (const Emitter* anEmitter : mSpawnedEmitters) aCount += anEmitter->NumParticles();
  return aCount;
}

int Emitter::GetNumSingleParticles() const {
  return int(std::count_if(mParticles.begin(), mParticles.end(), [](const Particle* p) {
    return p->mType != nullptr && p->mType->mSingleParticle;
  }));
}

void Emitter::GetParticlesOfType(int theIndex, std::vector<Particle*>& theOut) const {
  if (theIndex < 0 || theIndex >= int(mParticleTypes.size())) return;
  const ParticleType* aType = mParticleTypes[size_t(theIndex)].first;
  for (Particle* aParticle : mParticles)
    if (aParticle->mType == aType) theOut.push_back(aParticle);
}

void Emitter::ApplyCurrentLifetime() {
  // The factors go into the current record in place, so this must run once per step, after the
  // scale time line is updated: a multiplier of 0.5 applied twice would shrink the size to a
  // quarter.
  mScale->mSizeXScale *= mCurLifetimeSettings.mSizeXMult;
  mScale->mSizeYScale *= mCurLifetimeSettings.mSizeYMult;
  mScale->mZoom *= mCurLifetimeSettings.mZoomMult;
}

void Emitter::Update(int theFrame, bool theMaySpawn) {
  bool aSpawn = theMaySpawn;
  if (mLife > 0 && mUpdateCount >= mLife) aSpawn = false;
  // At frame 130 an offset of 100 gives the emitter's own frame 30. Made emitters are passed that
  // frame, so their offsets are relative to it.
  const int aFrame = SubFrames(theFrame, mFrameOffset);

  const float x0 = mX;
  const float y0 = mY;
  MovableObject::Update();
  const float x1 = mX;
  const float y1 = mY;
  if (Dead()) return;

  if (mWaypoints != nullptr && mWaypoints->GetNumPoints() > 0) {
    mWaypoints->Update(aFrame);
    SetPos(mWaypoints->GetLastPoint().x, mWaypoints->GetLastPoint().y);
  } else {
    // The base step is taken back and repeated through Move so that the particles are carried
    // along: going from 10 to 13 resets mX to 10 and moves by 3.
    mX = x0;
    mY = y0;
    Move(x1 - x0, y1 - y0);
  }

  mScaleTimeLine.Update(aFrame);
  mSettingsTimeLine.Update(aFrame);
  const std::vector<KeyFrame>& aKeys = mSettingsTimeLine.mKeyFrames;
  // Settings with a single key at frame 0 count as ended from that frame on, so faded particles
  // may be dropped from the start.
  const bool anEnded = aKeys.empty() || aFrame >= aKeys.back().first;
  ApplyCurrentLifetime();

  if (!mSettings->mActive) ReturnParticles();
  if (mEmitterType == kLine) UpdateLineEmitter(aFrame);
  if (aSpawn && mSettings->mActive) {
    SpawnEmitters(aFrame);
    SpawnParticles(aFrame);
  }
  UpdateParticles(anEnded);

  for (size_t i = 0; i < mSpawnedEmitters.size();) {
    Emitter* anEmitter = mSpawnedEmitters[i];
    // Set before the child's update, whose UpdateParticles reckons with it. aSpawn is passed on,
    // so once this emitter's life is over its made emitters stop spawning too, whereas an inactive
    // setting does not stop them.
    anEmitter->mParentVisibility = mSettings->mVisibility;
    anEmitter->Update(aFrame, aSpawn);
    if (anEmitter->Dead()) {
      // The destructor returns the child's remaining particles to its system. After the erase the
      // next emitter sits at i, so i is not advanced.
      delete anEmitter;
      mSpawnedEmitters.erase(mSpawnedEmitters.begin() + std::ptrdiff_t(i));
    } else {
      ++i;
    }
  }
}

float Emitter::TypeVisibility(ParticleType* theType) const {
  const auto aFound = mTypeSettings.find(theType);
  return aFound != mTypeSettings.end() && aFound->second != nullptr ? aFound->second->mVisibility : 1.0f;
}

void Emitter::UpdateParticles(bool theEnded) {
  const bool aCull = mKillRect != ZERO_RECT;
  // Only an emitter that drops faded particles needs to know which show; it works out each survivor's
  // alpha as Draw would, by the same factors in the same order.
  const float anOpacity = mSystem != nullptr ? mSystem->mOpacityFactor : 1.0f;
  const ParticleType* aLastType = nullptr;
  float aTypeVisibility = 1.0f;
  // Survivors are packed forward in place, so one walk keeps the creation order.
  size_t aKept = 0;
  for (size_t i = 0; i < mParticles.size(); ++i) {
    Particle* aParticle = mParticles[i];
    // A particle spans many cache lines, and its update reads them all: the ones a few particles on are
    // asked for while this one is worked out.
    if (i + kPrefetchAhead < mParticles.size()) PrefetchParticle(mParticles[i + kPrefetchAhead]);
    aParticle->Update();
    // The flag tells of the previous update, so a faded particle goes one update after it stopped
    // showing. With mKillOnlySeenParticles one that starts out invisible is spared until it has
    // shown once.
    const bool isFaded = mKillFadedParticles && theEnded && !aParticle->mVisibleLastUpdate &&
                         (!mKillOnlySeenParticles || aParticle->mEverVisible);
    if (aParticle->Dead() || isFaded || (aCull && !Meet(mKillRect, aParticle->GetRect()))) {
      if (mSystem != nullptr) mSystem->DeleteParticle(aParticle);
      continue;
    }
    // aKept never passes i, so no pointer is overwritten before it is read: of A, B, C with B
    // removed, C moves to slot 1 and the resize leaves two.
    mParticles[aKept++] = aParticle;
    if (!mKillFadedParticles) continue;
    // Particles in runs of one type share a lookup: A, A, B, B needs two. A null last type always
    // looks up, which covers the first particle.
    if (aParticle->mType != aLastType || aLastType == nullptr) {
      aLastType = aParticle->mType;
      aTypeVisibility = TypeVisibility(aParticle->mType);
    }
    // mParentVisibility stands for the alpha that Draw is given by the parent. The grouping has to
    // stay as in Draw, since float products can round differently when regrouped.
    aParticle->NoteShown(mSettings->mVisibility * (anOpacity * aTypeVisibility) * mParentVisibility);
  }
  mParticles.resize(aKept);
}

void Emitter::Draw(Fayn::Graphics* g, float theAlpha, float theTintStrength) {
  const bool aClip = mClipRect != ZERO_RECT;
  if (aClip) {
    g->PushState();
    g->ClipRect(mClipRect);
  }
  const float anOpacity = mSystem != nullptr ? mSystem->mOpacityFactor : 1.0f;
  const float aDrawScale = mSystem != nullptr ? mSystem->mDrawScale : 1.0f;
  const float aVisibility = mSettings->mVisibility;
  const float aTintStrength = mSettings->mTintStrength * theTintStrength;
  // The type of the last particle drawn and its record: particles of one type come in runs.
  const ParticleType* aLastType = nullptr;
  float aTypeVisibility = 1.0f;
  auto DrawOne = [&](Particle* p) {
    if (p->Dead()) return;
    if (p->mType != aLastType || aLastType == nullptr) {
      aLastType = p->mType;
      aTypeVisibility = TypeVisibility(p->mType);
    }
    p->Draw(g, aVisibility * (anOpacity * aTypeVisibility) * theAlpha, mTint, aTintStrength, aDrawScale);
  };
  auto DrawEmitter = [&](Emitter* e) {
    // Passes on this emitter's own values, not their product with theAlpha: with a visibility of
    // 0.5 at three levels and the other factors at 1, the innermost particles get 0.5 * 0.5 =
    // 0.25, not 0.125.
    if (!e->Dead()) e->Draw(g, mSettings->mVisibility, mSettings->mTintStrength);
  };
  // Reversal applies within each group; particles still come first, so made emitters are drawn
  // over them either way.
  if (mDrawReversed) {
    std::for_each(mParticles.rbegin(), mParticles.rend(), DrawOne);
    std::for_each(mSpawnedEmitters.rbegin(), mSpawnedEmitters.rend(), DrawEmitter);
  } else {
    std::for_each(mParticles.begin(), mParticles.end(), DrawOne);
    std::for_each(mSpawnedEmitters.begin(), mSpawnedEmitters.end(), DrawEmitter);
  }
  if (aClip) g->PopState();
}

void Emitter::ApplyForce(const Force* theForce) {
  if (theForce == nullptr) return;
  for (Particle* aParticle : mParticles) theForce->Apply(aParticle);
  // A made emitter is itself a movable object and takes the force before its own particles do. The
  // emitter this is called on is left out.
  for (Emitter* anEmitter : mSpawnedEmitters) {
    theForce->Apply(anEmitter);
    anEmitter->ApplyForce(theForce);
  }
}

void Emitter::ApplyDeflector(const Deflector* theDeflector) {
  if (theDeflector == nullptr) return;
  for (Particle* aParticle : mParticles) theDeflector->Apply(aParticle);
  for (Emitter* anEmitter : mSpawnedEmitters) {
    theDeflector->Apply(anEmitter);
    anEmitter->ApplyDeflector(theDeflector);
  }
}

void Emitter::DisableQuadRep(bool disable) {
  // Kept as well as applied, because AddParticleType reads it for types added later.
  mQuadRepDisabled = disable;
  for (auto& [aType, aFrame] : mParticleTypes) {
    if (aType->mImage == nullptr) continue;
    if (disable)
      aType->mImage->AddImageFlags(kNoQuadRepFlag);
    else
      aType->mImage->RemoveImageFlags(kNoQuadRepFlag);
  }
}

void Emitter::SyncSuperEmitters(const std::vector<std::pair<Emitter*, int32_t>>& theEmitters) {
  // Turns a loaded link id into a pointer; the first emitter with that id wins, and without a
  // match mSuperEmitter keeps its value.
  if (mSuperEmitterId != -1) {
    for (const auto& [anEmitter, aFrame] : theEmitters) {
      if (anEmitter->mLinkId == mSuperEmitterId) {
        mSuperEmitter = anEmitter;
        break;
      }
    }
  }
  // The same list serves every level, so it has to include made emitters that are makers
  // themselves.
  for (Emitter* anEmitter : mSpawnedEmitters) anEmitter->SyncSuperEmitters(theEmitters);
  // Clearing the id makes a repeated call leave the pointer alone.
  mSuperEmitterId = -1;
}

}  // namespace PIL

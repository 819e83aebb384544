/*
 * Carries a boss through its time on a level: copied from a definition, readied by Init, stepped
 * by Update and finally moved to its death position. Init loads the resource groups first and sets
 * up hearts, tunables, walls, tikis, sounds and taunts only if that succeeds. Update runs fades,
 * effects and timers in any phase, then stops early during the boss intro, hands over to
 * UpdateDeathStep at zero hit points, or goes on with the living boss's stun, hula waves,
 * impatience and ball marking. The board and the chains are reached through mLevel, which may be
 * null. The fading texts and the sound and taunt indices are global, so one boss's changes are
 * seen by the next.
 */
#include "Corvane/Bosses/Boss.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Effects/HulaDancer.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "BorlLib/FaynBassMusicInterface.h"
#include "BorlLib/SafeRand.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Resources/ResourceManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Fayn {

// Each alpha is also its text's timer: Update takes 1 off it and moves the text up by 1 until it
// reaches 0, so a text started at 255 lasts 255 updates and rises 255 units.
float gBerserkTextAlpha = 0;
float gBerserkTextY = 0;
float gImpatientTextAlpha = 0;
float gImpatientTextY = 0;
int gBossTalkSoundIndex = 0;
int gForcedTauntIndex = 0;
int gLastBulletId = 0;

namespace {

int SoundByName(const char* theName) { return GetSoundById(GetIdByStringId(theName)); }

int SoundByFormat(const char* theFormat, int theNumber) {
  char aName[64];
  std::snprintf(aName, sizeof(aName), theFormat, theNumber);
  return SoundByName(aName);
}

}  // namespace

// Constructing a boss, even a definition, clears both texts for whichever boss is in play.
Boss::Boss(Level* theLevel) : mLevel(theLevel) {
  gBerserkTextAlpha = gBerserkTextY = gImpatientTextAlpha = gImpatientTextY = 0;
  mMaxHP = 100.0f;
}

// Dancers, hit effect and death explosions keep their empty defaults here, because CopyFrom leaves
// them out. Sharing the dancer pointers would make both destructors delete them.
Boss::Boss(const Boss& theOther) : mLevel(theOther.mLevel) {
  gBerserkTextAlpha = gBerserkTextY = gImpatientTextAlpha = gImpatientTextY = 0;
  CopyFrom(theOther);
}

// Unlike the copy constructor, assignment leaves the global texts alone, and the target keeps the
// dancers and effects it already has.
Boss& Boss::operator=(const Boss& theOther) {
  if (this != &theOther) CopyFrom(theOther);
  return *this;
}

// Everything but the owned effects and dancers: a definition has none, and a copy makes its own.
void Boss::CopyFrom(const Boss& o) {
  // The unique_ptr members rule out a generated copy, so the fields are listed by hand. A field
  // added to the class must be added here too, or play copies will start with its default instead
  // of the definition's value.
  mShowExplosions = o.mShowExplosions;
  mDying = o.mDying;
  mDeathTextHeld = o.mDeathTextHeld;
  mIntroSoundPending = o.mIntroSoundPending;
  mNormalPassUnder = o.mNormalPassUnder;
  mLevel = o.mLevel;
  mCanCompact = o.mCanCompact;
  mXShake = o.mXShake;
  mYShake = o.mYShake;
  mHeartXOff = o.mHeartXOff;
  mHeartYOff = o.mHeartYOff;
  mResetWallsOnHit = o.mResetWallsOnHit;
  mResetTimerOnTikiHit = o.mResetTimerOnTikiHit;
  mAllowLevelDDS = o.mAllowLevelDDS;
  mDrawRadius = o.mDrawRadius;
  mRadiusColorMode = o.mRadiusColorMode;
  mWallDownTime = o.mWallDownTime;
  mWallDownTimer = o.mWallDownTimer;
  mTikiHealthRespawn = o.mTikiHealthRespawn;
  mTikiHealthDamage = o.mTikiHealthDamage;
  mImpatientTimer = o.mImpatientTimer;
  mBossNum = o.mBossNum;
  mResPrefix = o.mResPrefix;
  mBallRadius = o.mBallRadius;
  mBossRadius = o.mBossRadius;
  mBossRadiusYOff = o.mBossRadiusYOff;
  mDeathText = o.mDeathText;
  mWordBubbleText = o.mWordBubbleText;
  mIntroImageName = o.mIntroImageName;
  mResGroup = o.mResGroup;
  mHints = o.mHints;
  mAlpha = o.mAlpha;
  mWordBubbleYOff = o.mWordBubbleYOff;
  mDeathImage = o.mDeathImage;
  mDeathImageXOff = o.mDeathImageXOff;
  mDeathImageYOff = o.mDeathImageYOff;
  mHulaEntries = o.mHulaEntries;
  mCurHulaEntry = o.mCurHulaEntry;
  // The maps point into the other boss: PostInstantiationHook registers this one's own.
  mFloatParams = o.mFloatParams;
  mIntParams = o.mIntParams;
  mBoolParams = o.mBoolParams;
  mBerserkTiers = o.mBerserkTiers;
  mWalls = o.mWalls;
  mTikis = o.mTikis;
  mActiveTaunts = o.mActiveTaunts;
  std::copy(std::begin(o.mSounds), std::end(o.mSounds), std::begin(mSounds));
  mDrawDeathBGTikis = o.mDrawDeathBGTikis;
  mX = o.mX;
  mY = o.mY;
  mMaxHP = o.mMaxHP;
  mHP = o.mHP;
  mHPDecPerHit = o.mHPDecPerHit;
  mHPDecPerProxBomb = o.mHPDecPerProxBomb;
  mDeathX = o.mDeathX;
  mDeathY = o.mDeathY;
  mDeathVX = o.mDeathVX;
  mDeathVY = o.mDeathVY;
  mHulaSpawnDelay = o.mHulaSpawnDelay;
  mWidth = o.mWidth;
  mHeight = o.mHeight;
  mShakeX = o.mShakeX;
  mShakeY = o.mShakeY;
  mUpdateCount = o.mUpdateCount;
  mHeartCelsPerHit = o.mHeartCelsPerHit;
  mHeartCelsPerProxBomb = o.mHeartCelsPerProxBomb;
  std::copy(std::begin(o.mHearts), std::end(o.mHearts), std::begin(mHearts));
  mStunTimer = o.mStunTimer;
  mDeathCounter = o.mDeathCounter;
  mHitEffectPlaying = o.mHitEffectPlaying;
  mCompactPending = o.mCompactPending;
  mBerserkDrawing = o.mBerserkDrawing;
  mBallInRange = o.mBallInRange;
  mIntroCountdown = o.mIntroCountdown;
  mBombFreqMin = o.mBombFreqMin;
  mBombFreqMax = o.mBombFreqMax;
  mBombDuration = o.mBombDuration;
  mDisplayName = o.mDisplayName;
  mDifficultyKey = o.mDifficultyKey;
  mIntroImage = o.mIntroImage;
}

// The dancers are held as raw pointers and are deleted here. Only the boss's own group is
// released; the shared groups CommonBoss and Boss6Common are not touched.
Boss::~Boss() {
  for (HulaDancer* aDancer : mHulaDancers) delete aDancer;
  if (!mResGroup.empty() && gApp != nullptr && gApp->mResourceManager != nullptr)
    gApp->mResourceManager->DeleteResources(mResGroup);
}

void Boss::ResetSharedCounters() {
  gBossTalkSoundIndex = 0;
  gForcedTauntIndex = 0;
  gLastBulletId = 0;
  gBerserkTextAlpha = gBerserkTextY = gImpatientTextAlpha = gImpatientTextY = 0;
}

bool Boss::IsInBossIntro() const {
  return mLevel != nullptr && mLevel->mBoard != nullptr && mLevel->mBoard->DoingBossIntro();
}

// Without a board the state reads as 1, which Update treats as ordinary play: the boss fades in
// and does not fade out while it has hit points.
int Boss::GetGameState() const {
  return mLevel != nullptr && mLevel->mBoard != nullptr ? mLevel->mBoard->GetGameState() : 1;
}

// A definition (no level) has no chains to wait for.
bool Boss::AllowFrogToFire() { return mLevel == nullptr || mLevel->HasReachedCruisingSpeed(); }

// Going from x 300 to x 400 gives a step of 0.5 per update. UpdateDeathStep takes the steps and
// stops each axis at its target.
void Boss::MoveToDeathPosition(float x, float y) {
  mDeathX = x;
  mDeathY = y;
  mDeathVX = (x - mX) / 200.0f;
  mDeathVY = (y - mY) / 200.0f;
}

// Position and radius are ignored, so the caller decides whether the bomb reaches the boss. The
// default ForceActivation passes a null bullet to DoHit, which overrides must accept.
void Boss::ProximityBombActivated(float, float, int) { ForceActivation(true); }

// A new stun replaces what is left of the old one and may shorten it. The timer runs only while
// the boss is alive and no boss intro is on.
void Boss::Stun(int theUpdates) {
  mStunTimer = theUpdates;
  if (gApp != nullptr) gApp->PlaySample(SOUND_BOSS_STUNNED, 5);
}

// A slot holding -1 is silent, so a boss may ask for a sound its set lacks. A sound asked for
// during the board's intros is dropped, not postponed.
void Boss::PlaySoundA(int theSlot) {
  if (theSlot < 0 || theSlot >= kNumSounds || mSounds[theSlot] == -1 || gApp == nullptr) return;
  if (mLevel != nullptr && mLevel->mBoard != nullptr && mLevel->mBoard->DoingIntros()) return;
  gApp->PlaySample(mSounds[theSlot], 5);
}

float Boss::ParticleCountScale() { return gApp != nullptr && gApp->Is3DAccelerated() ? 1.0f : 0.25f; }

// Without a resource manager this counts as success, so Init carries on. The first group that
// fails keeps the later ones from being tried.
bool Boss::LoadResourceGroups() {
  ResourceManager* aResources = gApp != nullptr ? gApp->mResourceManager : nullptr;
  if (aResources == nullptr) return true;
  bool isLoaded = LoadResourceGroup(aResources, "CommonBoss", ExtractCommonBossResources);
  if (isLoaded && !mResGroup.empty()) isLoaded = LoadResourceGroup(aResources, mResGroup, nullptr);
  if (isLoaded && mBossNum == 6)
    isLoaded = LoadResourceGroup(aResources, "Boss6Common", ExtractBoss6CommonResources);
  if (!isLoaded) {
    gApp->ShowResourceError(true);
    gApp->Shutdown();
  }
  return isLoaded;
}

// Slots 0 to 5 are die, enrage, fire, hit, player hit and intro; 6 to 9 belong to single bosses
// and are cleared first. With a boss number of 0 or less, slots 0 to 5 keep what they held.
void Boss::FillSoundSlots() {
  for (int i = 6; i < kNumSounds; ++i) mSounds[i] = -1;
  if (mBossNum >= 1 && mBossNum <= 5) {
    mSounds[0] = SoundByFormat("SOUND_BOSS%d_DIE", mBossNum);
    mSounds[1] = SoundByFormat("SOUND_BOSS%d_ENRAGE", mBossNum);
    mSounds[2] = SoundByFormat("SOUND_BOSS%d_FIRE", mBossNum);
    mSounds[3] = SoundByFormat("SOUND_BOSS%d_HIT", mBossNum);
    mSounds[4] = SoundByFormat("SOUND_BOSS%d_PLAYER_HIT", mBossNum);
    mSounds[5] = SoundByFormat("SOUND_BOSS%d_INTRO", mBossNum);
    if (mBossNum == 4) mSounds[6] = SoundByName("SOUND_BOSS4_EAT_BALL");
    if (mBossNum == 1) mSounds[7] = SoundByName("SOUND_BOSS1_ROAR");
    if (mBossNum == 4) mSounds[8] = SoundByName("SOUND_BOSS4_TELEPORT");
    if (mBossNum == 5) mSounds[9] = SoundByName("SOUND_BOSS5_SHIELD_HIT");
  } else if (mBossNum > 5) {
    // The random numbers in the order die, hit, intro.
    mSounds[0] = SoundByFormat("SOUND_BOSS_DIE%d", Rand() % 3 + 1);
    mSounds[1] = -1;
    mSounds[2] = SoundByName("SOUND_BOSS_FIRE");
    mSounds[3] = SoundByFormat("SOUND_BOSS_HIT%d", Rand() % 4 + 1);
    mSounds[4] = SoundByName("SOUND_BULLET_HIT");
    mSounds[5] = SoundByFormat("SOUND_BOSS_INTRO%d", Rand() % 3 + 1);
  }
}

// Hit points start at 100 whatever the definition held. A null level keeps the current one and
// skips handing the tikis their boss.
void Boss::Init(Level* theLevel) {
  mMaxHP = mHP = 100.0f;
  if (theLevel != nullptr) {
    mLevel = theLevel;
    for (Tiki& aTiki : mTikis) aTiki.Init(this);
  }
  if (!LoadResourceGroups()) return;
  if (gApp != nullptr)
    mHitExplosion.reset(PIEFFECT_NONRESIZE_DEATH_EXPLOSION != nullptr
                            ? PIEFFECT_NONRESIZE_DEATH_EXPLOSION->Duplicate()
                            : nullptr);
  SetFXNumScale(mHitExplosion.get(), ParticleCountScale());
  ReInit();
  // The hearts start empty and are filled by Update while the path is highlighted. With five
  // columns the last cel is 4, the same as the fallback without an image.
  const int aLastCel = IMAGE_BOSS_HEARTS != nullptr ? std::max(IMAGE_BOSS_HEARTS->mColumns, 1) - 1 : 4;
  std::fill(std::begin(mHearts), std::end(mHearts), aLastCel);
  InitParamPointers();
  InitWallsAndTikis();
  FillSoundSlots();
  mCurHulaEntry = HulaEntry();
  // The first entry with a limit above 99 is in force from the start; with none, the default entry
  // stays.
  for (const HulaEntry& anEntry : mHulaEntries) {
    if (anEntry.mBerserk > 99) {
      mCurHulaEntry = anEntry;
      break;
    }
  }
  InitStartTaunts();
}

void Boss::AddDeathExplosion() {
  PIEffect* anEffect = PIEFFECT_NONRESIZE_DEATH_EXPLOSION != nullptr
                           ? PIEFFECT_NONRESIZE_DEATH_EXPLOSION->Duplicate()
                           : nullptr;
  // The random numbers are drawn even without an effect, so the run's sequence does not depend on it.
  const int aYRand = Rand();
  // The number for y is taken before the one for x; swapping them would change where explosions
  // land in a repeated run.
  const int aXRand = Rand();
  if (anEffect == nullptr) return;
  SetFXNumScale(anEffect, ParticleCountScale());
  // The offset stays within about a third of the size on each side of the centre. A width of 101
  // gives a span of 67 and a dx from -33 to 33. The lower limit of 1 keeps the remainder below
  // from dividing by zero for a tiny boss.
  const int aXSpan = std::max(int(float(mWidth) / 1.5f), 1);
  const int aYSpan = std::max(int(float(mHeight) / 1.5f), 1);
  const int dx = -mWidth / 3 + aXRand % aXSpan;
  const int dy = -mHeight / 3 + aYRand % aYSpan;
  anEffect->mEmitterTransform = FaynTransform2D();
  anEffect->mEmitterTransform.Translate(float(gApp != nullptr ? gApp->ScaleNum(dx) : dx),
                                        float(gApp != nullptr ? gApp->ScaleNum(dy) : dy));
  mDeathExplosions.emplace_back(anEffect);
}

void Boss::Update(float) {
  const int aState = GetGameState();
  // 1. Opacity and hearts.
  if (mHP <= 0 || aState == 2) {
    // A living boss in state 2 goes from 255 to 0 in 85 updates, a dead one loses only 1 per
    // update.
    mAlpha = std::max(mAlpha - (mHP <= 0 ? 1.0f : 3.0f), 0.0f);
  } else if (mLevel != nullptr && mLevel->DoingInitialPathHilite() && aState != 11 && mUpdateCount % 8 == 0) {
    // One cel is taken off the first heart not yet full, so they fill in order. Five hearts at cel
    // 4 need 20 steps, one every 8 updates, or about 160 updates.
    for (int& aCel : mHearts) {
      if (aCel != 0) {
        --aCel;
        break;
      }
    }
  }
  // Outside states 2 and 4 this gain of 3 outweighs the 1 taken from a dead boss above, so the
  // death fade shows only in those two states.
  if (mAlpha < 255 && aState != 2 && aState != 4) mAlpha = std::min(mAlpha + 3.0f, 255.0f);
  // 2-3.
  ++mUpdateCount;
  // One effect serves every hit, so it is rewound when it ends. Without an effect the flag drops
  // at once and cannot stay set.
  if (mHitEffectPlaying) {
    if (mHitExplosion != nullptr) mHitExplosion->Update();
    if (mHitExplosion == nullptr || !mHitExplosion->IsActive()) {
      if (mHitExplosion != nullptr) mHitExplosion->ResetAnim();
      mHitEffectPlaying = false;
    }
  }
  // 4-5.
  UpdateWallTimer();
  const bool isIntro = IsInBossIntro();
  if (mIntroCountdown >= 1 && !isIntro) --mIntroCountdown;
  // 6-7. The death explosions.
  if (mDying && mShowExplosions && mHP <= 0 && mUpdateCount % 25 == 0) AddDeathExplosion();
  // Explosions already started play to their end even after new ones stop. After an erase the
  // index stays, since the next one has moved into its place.
  for (size_t i = 0; i < mDeathExplosions.size();) {
    mDeathExplosions[i]->Update();
    if (!mDeathExplosions[i]->IsActive())
      mDeathExplosions.erase(mDeathExplosions.begin() + std::ptrdiff_t(i));
    else
      ++i;
  }
  // 8-10.
  UpdateTaunts();
  if (mHitEffectPlaying || mDying) {
    mShakeX = BorlLib::IntRange(0, mXShake);
    mShakeY = BorlLib::IntRange(0, mYShake);
  }
  if (gBerserkTextAlpha > 0) {
    gBerserkTextAlpha -= 1;
    gBerserkTextY -= 1;
  }
  if (gImpatientTextAlpha > 0) {
    gImpatientTextAlpha -= 1;
    gImpatientTextY -= 1;
  }
  // 11-12.
  if (isIntro) return;
  // Stun, hula waves, impatience, tikis and wall fading below all stand still once the boss is
  // dead.
  if (mHP <= 0) {
    UpdateDeathStep();
    return;
  }
  // 13-16.
  const bool isRolledOut = mLevel != nullptr && mLevel->AllCurvesAtRolloutPoint();
  const bool isBoardInIntros =
      mLevel != nullptr && mLevel->mBoard != nullptr && mLevel->mBoard->DoingIntros();
  // The flag is kept until the board's intros are over, because PlaySoundA would drop the sound
  // and it would never be heard.
  if (mIntroSoundPending && isRolledOut && !isBoardInIntros) {
    mIntroSoundPending = false;
    PlaySoundA(5);
  }
  if (IsStunned()) --mStunTimer;
  // A request made by a hit is tried again each update until the stun is over and every curve is
  // ready.
  if (mCompactPending && !IsStunned() && CompactCurves()) mCompactPending = false;
  // 17.
  UpdateHula();
  // 18. Impatience.
  if (mImpatientTimer > 0 && isRolledOut && --mImpatientTimer == 0) {
    // This runs once, on the update that brings the timer to 0. The timer then stays at 0, which
    // is what IsImpatient tests, while a negative one never counts.
    auto* aMusic =
        gApp != nullptr ? dynamic_cast<BorlLib::FaynBassMusicInterface*>(gApp->mMusicInterface) : nullptr;
    if (aMusic != nullptr) aMusic->SetTargetBPM(150, 0.03f);
    gImpatientTextAlpha = 255;
    gImpatientTextY = float((gApp != nullptr ? gApp->mHeight : 600) / 2);
  }
  // 19-20.
  if (mDrawRadius && isRolledOut) UpdateBallMarking();
  // The chains speed up steadily while the boss is impatient: 1000 updates add 0.1 to each curve's
  // scale. No upper limit is set here.
  if (IsImpatient() && mLevel != nullptr) {
    for (int i = 0; i < std::min(mLevel->mNumCurves, Level::kMaxCurves); ++i)
      if (mLevel->mCurveMgr[i] != nullptr) mLevel->mCurveMgr[i]->mSpeedScale += 0.0001f;
  }
  // 21-22.
  for (Tiki& aTiki : mTikis) aTiki.Update();
  UpdateWallAlpha();
}

void Boss::UpdateDeathStep() {
  const bool isClosing = mLevel != nullptr && mLevel->mFinalLevel && mLevel->mBoard != nullptr &&
                         mLevel->mBoard->mBossDeathClicked;
  if (!isClosing && mUpdateCount % 500 == 0 && gApp != nullptr) {
    // The table holds the addresses of the sound variables, so the ids are read when a sound is
    // played and not when this static table is set up.
    static const int* const kTalk[] = {&SOUND_BOSS_GENERIC_TALK1, &SOUND_BOSS_GENERIC_TALK2,
                                       &SOUND_BOSS_GENERIC_TALK3, &SOUND_BOSS_GENERIC_TALK4};
    gApp->PlaySample(*kTalk[gBossTalkSoundIndex], 5);
    gBossTalkSoundIndex = (gBossTalkSoundIndex + 1) % 4;
  }
  // The death texts wait until mDying is cleared, while the movement below goes on regardless.
  if (!mDying) UpdateDeathText();
  mX += mDeathVX;
  mY += mDeathVY;
  // The test follows the direction of travel, so a step past the target is pulled back onto it.
  // The zeroed speed then ends the movement on this axis.
  if ((mDeathVX > 0 && mX >= mDeathX) || (mDeathVX < 0 && mX <= mDeathX)) {
    mX = mDeathX;
    mDeathVX = 0;
  }
  if ((mDeathVY > 0 && mY >= mDeathY) || (mDeathVY < 0 && mY <= mDeathY)) {
    mY = mDeathY;
    mDeathVY = 0;
  }
}

bool Boss::CompactCurves() {
  if (mLevel == nullptr) return false;
  const int aCount = std::min(mLevel->mNumCurves, Level::kMaxCurves);
  // All curves are asked before one is changed, so they close their gaps together or not at all.
  // False leaves the request pending in Update.
  for (int i = 0; i < aCount; ++i)
    if (mLevel->mCurveMgr[i] != nullptr && !mLevel->mCurveMgr[i]->CanCompact()) return false;
  for (int i = 0; i < aCount; ++i)
    if (mLevel->mCurveMgr[i] != nullptr) mLevel->mCurveMgr[i]->CompactCurve(false);
  return true;
}

void Boss::UpdateBallMarking() {
  mBallInRange = false;
  // With the default mBallRadius of 80 this is 136 plus one ball radius.
  const float r = float(mBallRadius + GetDefaultBallRadius() + 56);
  const int aCount = std::min(mLevel->mNumCurves, Level::kMaxCurves);
  for (int i = 0; i < aCount && !mBallInRange; ++i) {
    CurveMgr* aCurve = mLevel->mCurveMgr[i];
    if (aCurve == nullptr) continue;
    // All balls of a curve are visited before mBallInRange is tested again, so the search ends
    // only between curves. A ball with a power is passed over.
    for (Ball* aBall : aCurve->mBallList) {
      if (aBall->GetPowerOrDestType(false) != 0) continue;
      const float dx = aBall->GetX() - mX;
      const float dy = aBall->GetY() - mY;
      // Y grows downward. In mode 2, a boss at y 100 with height 78 counts only balls with y above
      // 61.
      const bool isBelowTop = mRadiusColorMode != 2 || aBall->GetY() > mY - float(mHeight / 2);
      aBall->mInBossRange = isBelowTop && dx * dx + dy * dy <= r * r;
      if (aBall->mInBossRange) mBallInRange = true;
    }
  }
}

}  // namespace Fayn

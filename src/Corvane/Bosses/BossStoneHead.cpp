// The stone head's class: construction, its hit reaction (rocks and steam), the trigger of its
// transformation and the order of one update.
#include "Corvane/Bosses/BossStoneHead.h"

#include "AELib/Composition.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Board/BoardSupport.h"
#include "Corvane/Bosses/BossArt.h"
#include "Corvane/Bosses/BossVolcano.h"
#include "Corvane/Effects/HulaDancer.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ResourceTable.h"

#include "BorlLib/MathUtils.h"
#include "BorlLib/SoundPlayer.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Particles/PIEffect.h"

namespace Fayn {

namespace {

void PlayStoneSound(int theSound) {
  if (gApp != nullptr) gApp->PlaySample(theSound, 5);
}

// A steam puff or rock chunk's step; false once it has faded out.
bool StepSteam(Steam& thePuff) {
  thePuff.mX += thePuff.mVX;
  thePuff.mY += thePuff.mVY;
  thePuff.mAngle += thePuff.mSpin;
  thePuff.mScale += 0.01f;
  thePuff.mAlpha -= thePuff.mAlphaDec;
  return thePuff.mAlpha > 0.0f;
}

bool StepRock(RockChunk& theRock, bool withGravity) {
  theRock.mX += theRock.mVX;
  theRock.mY += theRock.mVY;
  if (withGravity) theRock.mVY += 0.2f;
  theRock.mAlpha -= 4.5f;
  return theRock.mAlpha > 0.0f;
}

}  // namespace

int RandomRockCel() {
  // A missing picture has no columns to pick from: the chunk takes cel 0 rather than dividing by zero.
  const Image* aRocks = IMAGE_BOSS_STONEHEAD_ROCKS;
  const int aColumns = aRocks != nullptr ? aRocks->mColumns : 0;
  const int aDraw = Rand();
  return aColumns > 0 ? aDraw % aColumns : 0;
}

BossStoneHead::BossStoneHead(Level* theLevel) : BossShoot(theLevel) {
  mResGroup = "Boss6_StoneHead";
  mBossRadius = 70;
  mHitRadiusExtra = 5;
  mDrawDeathBGTikis = false;
  mShowExplosions = false;
}

BossStoneHead::~BossStoneHead() {
  delete mBreakComp;
  FreeEyeShots();
  FreeEffect(gApp, mLeftEye.mEffect);
  FreeEffect(gApp, mRightEye.mEffect);
}

void BossStoneHead::FreeEyeShots() {
  for (BossBullet& aShot : mBullets) {
    delete EyeOf(aShot);
    aShot.mUserPtr = nullptr;
  }
}

Boss* BossStoneHead::Instantiate() {
  auto* aHead = new BossStoneHead(mLevel);
  *aHead = *this;
  // A definition is never started, so it owns nothing; the copy must not share what a started one owns.
  aHead->mBreakComp = nullptr;
  aHead->mVolcanoBoss = nullptr;
  aHead->mLeftEye = EyeAnim();
  aHead->mRightEye = EyeAnim();
  aHead->mBullets.clear();
  aHead->mSteam.clear();
  aHead->mRocks.clear();
  return aHead;
}

void BossStoneHead::Init(Level* theLevel) {
  mWidth = 120;
  mHeight = 182;
  BossShoot::Init(theLevel);
  delete mBreakComp;
  mBreakComp = new AELib::Composition();
  mBreakComp->mLoadImageFunc = &GameApp::CompositionLoadFunc;
  mBreakComp->mPostLoadImageFunc = &GameApp::CompositionPostLoadFunc;
  // A break that does not load is simply not drawn; the handover still waits for the lines to fade.
  mBreakComp->LoadFromFile("pax/BreakEasterIsland_FINAL.pax");
  for (EyeAnim* anEye : {&mLeftEye, &mRightEye}) {
    FreeEffect(gApp, anEye->mEffect);
    anEye->mEffect = gApp != nullptr ? gApp->GetPIEffect("StoneBossEyes", true) : nullptr;
  }
}

void BossStoneHead::BerserkActivated(int theHealthLimit) {
  BossShoot::BerserkActivated(theHealthLimit);
  PlayStoneSound(SOUND_BOSS_STONE_BERSERK);
}

bool BossStoneHead::CanTaunt() const {
  if (BorlLib::_leq(mHP, float(kTransformHealth), 1e-6f)) return false;
  return BossShoot::CanTaunt();
}

bool BossStoneHead::AllowFrogToFire() { return BossShoot::AllowFrogToFire() && !mTransforming; }

BossVolcano* BossStoneHead::LevelVolcano() const {
  return mLevel != nullptr ? dynamic_cast<BossVolcano*>(mLevel->mSecondaryBoss) : nullptr;
}

void BossStoneHead::SetChainsHeld(bool isHeld) {
  if (mLevel != nullptr && mLevel->mBoard != nullptr) mLevel->mBoard->mPlayHeld = isHeld;
}

bool BossStoneHead::DoHit(Bullet* theBullet, bool isProxBomb) {
  if (mTransforming) return false;
  PlayStoneSound(SOUND_BOSS_STONE_HIT);
  mSteamTimer = 200;
  // The chunks fall whether or not the hit counts: the head is stone either way.
  const int aLeft = int(mX - float(mWidth / 2));
  const int aTop = int(mY - float(mHeight / 2));
  for (int i = 0; i < 6; ++i) {
    RockChunk aRock;
    aRock.mCel = RandomRockCel();
    aRock.mAlpha = 255.0f;
    aRock.mVX = 0.0f;
    aRock.mVY = BorlLib::FloatRange(3.0f, 4.0f);
    aRock.mY = float(aTop + (i / 2) * 50);
    aRock.mX = float(aLeft - 10 + (i % 2 == 0 ? 100 : 0));
    mRocks.push_back(aRock);
  }
  const bool hasCounted = BossShoot::DoHit(theBullet, isProxBomb);
  // Without a volcano to hand over to (a level that names none), the head fights on to 0 as any boss.
  if (hasCounted && BorlLib::_leq(mHP, float(kTransformHealth), 1e-6f) && LevelVolcano() != nullptr)
    StartTransformation();
  return hasCounted;
}

void BossStoneHead::StartTransformation() {
  mVolcanoBoss = LevelVolcano();
  mVolcanoBoss->mHeld = true;
  mVolcanoBoss->SetXY(float(GetX()), float(GetY()));
  if (gApp != nullptr && gApp->mSoundPlayer != nullptr)
    gApp->mSoundPlayer->PlayDelayed(SOUND_BOSS_STONE_TRANSFORM, 130, 0);
  SetChainsHeld(true);
  mFreezeMovement = true;
  mTransforming = true;
  for (BossBullet& aShot : mBullets) aShot.mDead = true;
  mTextAlpha = 0.0f;
  // The dancers fade out without their death animation, which Disable would start.
  for (HulaDancer* aDancer : mHulaDancers) aDancer->mDisabled = true;
}

void BossStoneHead::UpdateSteamAndRocks(bool withGravity) {
  std::erase_if(mRocks, [withGravity](RockChunk& r) { return !StepRock(r, withGravity); });
  std::erase_if(mSteam, [](Steam& s) { return !StepSteam(s); });
}

void BossStoneHead::UpdateBlink() {
  if (!mBlinking && !mFiring && Rand() % 400 == 0) {
    mBlinking = true;
    mBlinkClosing = true;
  }
  if (!mBlinking || mUpdateCount % 5 != 0) return;
  if (mBlinkClosing) {
    if (++mEyeCel > 2) {
      mEyeCel = 2;
      mBlinkClosing = false;
    }
  } else if (--mEyeCel < 0) {
    mEyeCel = 0;
    mBlinking = false;
  }
}

void BossStoneHead::Update(float theFrac) {
  BossShoot::Update(theFrac);
  if (mSteamTimer > 0 && BorlLib::_geq(mAlpha, 255.0f, 1e-6f)) {
    --mSteamTimer;
    if (mUpdateCount % 2 == 0) {
      for (const float aVX : {-2.0f, 2.0f}) {
        Steam aPuff;
        aPuff.mAlphaDec = 4.0f;
        aPuff.mSpin = BorlLib::FloatRange(0.01f, 0.1f);
        aPuff.mVY = -0.02f;
        aPuff.mImageSel = Rand() % 2;
        aPuff.mImage = aPuff.mImageSel == 1 ? IMAGE_BOSS_STONEHEAD_FOG2 : IMAGE_BOSS_STONEHEAD_FOG1;
        aPuff.mVX = aVX;
        mSteam.push_back(aPuff);
      }
    }
  }
  UpdateSteamAndRocks(false);
  UpdateBlink();
  UpdateEyes();
  mLeftEye.Update(int(mX - 16.0f), int(mY - 35.0f), int(mAlpha));
  mRightEye.Update(int(mX + 30.0f), int(mY - 35.0f), int(mAlpha));
  if (mTransforming) UpdateTransformation();
}

}  // namespace Fayn

// The chicken-legged tiki's class: construction, its greeting, the order of one update, its surrender at
// the first damaging hit, its ten hearts, the surrender speech and its saved state.
#include "Corvane/Bosses/BossLame.h"

#include "AELib/Composition.h"
#include "AELib/CompositionMgr.h"
#include "BorlLib/MathUtils.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/BossSyncChecks.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

BossLame::BossLame(Level* theLevel) : BossShoot(theLevel) {
  mResGroup = "Boss6_Lame";
  mResPrefix = "IMAGE_BOSS_LAME_";
  mBossRadius = 70;
  mHitRadiusExtra = 25;
  // Makes Boss::DrawDeathBGTikis return at once.
  mDrawDeathBGTikis = false;
  mDrawHeartsUnderArt = true;
}

// The compositions and the poof effect are left out, as Init loads them for the boss in play. A
// new field must be added to this list by hand, or a copy starts with its default.
BossLame::BossLame(const BossLame& o)
    : BossShoot(o),
      mLegWobble(o.mLegWobble),
      mLegWobbleStep(o.mLegWobbleStep),
      mHeartsShown(o.mHeartsShown),
      mLaying(o.mLaying),
      mHitFaceTimer(o.mHitFaceTimer),
      mSurrenderTimer(o.mSurrenderTimer),
      mBlinking(o.mBlinking),
      mBlinkClosing(o.mBlinkClosing),
      mFleeRight(o.mFleeRight),
      mEyeCel(o.mEyeCel),
      mCryCount(o.mCryCount),
      mSurrenderState(o.mSurrenderState),
      mFleeCounter(o.mFleeCounter),
      mFeathers(o.mFeathers),
      mEggFragments(o.mEggFragments) {}

// The eggs hang on the shots as raw pointers. They are freed here because the base's shot list
// still exists while this body runs.
BossLame::~BossLame() { FreeEggs(); }

void BossLame::FreeEggs() {
  for (BossBullet& aShot : mBullets) {
    delete EggOf(aShot);
    // Cleared so that a second call finds null, which delete ignores, instead of a freed egg.
    aShot.mUserPtr = nullptr;
  }
}

void BossLame::DeleteAllBullets() {
  BossShoot::DeleteAllBullets();
  FreeEggs();
}

Board* BossLame::TheBoard() const { return mLevel != nullptr ? mLevel->mBoard : nullptr; }

AELib::Composition* BossLame::GetComposition(const char* theName) const {
  return mCompositions != nullptr ? mCompositions->GetComposition(theName) : nullptr;
}

// A missing effect counts as finished; otherwise the flag in UpdateSurrender would never start to
// wave.
bool BossLame::PoofPlayedOut() const {
  return mPoofEffect == nullptr || mPoofEffect->mFrameNum >= float(mPoofEffect->mLastFrameNum);
}

void BossLame::Init(Level* theLevel) {
  mWidth = 151;
  mHeight = 201;
  BossShoot::Init(theLevel);
  // Below zero, so DrawHearts shows nothing at first; Update then raises it step by step to 5.
  mHeartsShown = -1;
  mX = float(LayoutWidth() / 2 + DownScaled(32));
  // The counter is set as soon as it is read as 0, so a profile that keeps it gets the greeting a
  // single time.
  if (gApp != nullptr && gApp->mProfile != nullptr && gApp->mProfile->mBossIntroTaunts == 0) {
    gApp->mProfile->mBossIntroTaunts = 1;
    TauntText aGreeting;
    aGreeting.mText = LocalizedFormat(116, L"Baaawwwk! I am Vael Orvash! Fear me!");
    aGreeting.mDelay = 500;
    mActiveTaunts.push_back(aGreeting);
  }
  if (gApp != nullptr) {
    mCompositions.reset(gApp->LoadComposition("pax/Lametiki_flagwave1.pax", "_BOSS_LAME"));
    mPoofEffect.reset(gApp->GetPIEffect("GenericBossPoof", true));
    SetFXNumScale(mPoofEffect.get(), gApp->Is3DAccelerated() ? 1.0f : 0.15f);
  }
  for (int32_t& aHeart : mHearts) aHeart = 0;
}

// It fires only at full hit points: the first damaging hit ends its shooting.
bool BossLame::CanFire() { return std::fabs(mHP - mMaxHP) <= 0.000001f; }

void BossLame::DidFire() {
  BossShoot::DidFire();
  mLaying = true;
}

// While the surrender speech runs, this also makes Boss::Collides pass over the boss's body and
// tikis.
bool BossLame::AllowFrogToFire() { return BossShoot::AllowFrogToFire() && mSurrenderTimer <= 0; }

// Same test as the base's, but with the circle's centre 30 layout units to the left of mX.
bool BossLame::BulletIntersectsBoss(Bullet* theBullet) {
  return BorlLib::CirclesIntersect(theBullet->GetX(), theBullet->GetY(), mX - DownScaled(30.0f),
                                   mY + float(mBossRadiusYOff), float(mBossRadius + theBullet->GetRadius()));
}

bool BossLame::DoHit(Bullet* theBullet, bool isProxBomb) {
  // The hurt face and the feathers come before the damage test, so they answer a hit that takes no
  // hit points too. The surrender below needs real damage.
  mHitFaceTimer = 100;
  AddFeathers(false);
  const bool isDamaged = BossShoot::DoHit(theBullet, isProxBomb);
  if (!isDamaged) return false;
  if (gApp != nullptr) gApp->PlaySample(SOUND_NEW_CHICKEN_SURRENDER, 5);
  // It runs towards the far side of the screen.
  mFleeRight = float(ScreenWidth() / 2) > Scaled(mX);
  mFreezeMovement = true;
  mSurrenderTimer = kSurrenderUpdates;
  if (Board* aBoard = TheBoard()) {
    aBoard->mPlayHeld = true;
    // A game saved from now on goes on with the next level.
    aBoard->mContinueOnLoad = true;
  }
  // State 0 is the crying and state 1 the poof, the flag and the flight; UpdateSurrender moves
  // from one to the other.
  mSurrenderState = 0;
  mCryCount = 0;
  return true;
}

void BossLame::Update(float theFrac) {
  BossShoot::Update(theFrac);
  // One step per 40 updates once the curves have rolled out, from -1 up to 5.
  if (mLevel != nullptr && !mLevel->AllCurvesAtRolloutPoint() && mLevel->mShowBoss &&
      mUpdateCount % 40 == 0 && mHeartsShown <= 4)
    ++mHeartsShown;

  if (mFireTimer > 100) {
    mLegWobble = 0;
  } else {
    mLaying = true;
    mLegWobble += mLegWobbleStep;
    // The wobble swings between 0 and 0.26. The sign of the step is part of the test, so a value
    // still beyond an end after turning does not turn the step again.
    if ((mLegWobbleStep > 0 && mLegWobble >= 0.26f) || (mLegWobbleStep < 0 && mLegWobble <= 0))
      mLegWobbleStep = -mLegWobbleStep;
  }
  if (mSurrenderTimer > 0) --mSurrenderTimer;

  // The level is won here and not at the hit: the speech must have run out, and the boss must be
  // 200 layout units past the edge it flees to.
  if (mSurrenderTimer <= 0 && GetGameState() != 8 && mSurrenderState == 1) {
    const float aScreenX = Scaled(mX);
    const bool isOff =
        mFleeRight ? aScreenX > float(ScreenWidth() + DownScaled(200)) : aScreenX < float(DownScaled(-200));
    if (isOff) {
      mHP = 0;
      if (Board* aBoard = TheBoard()) aBoard->BossDied();
      // Leaves before the surrender, egg and feather steps, which have nothing more to do for a
      // boss that is gone.
      return;
    }
  }
  UpdateSurrender();
  UpdateEggOrder();
  if (mHitFaceTimer > 0) --mHitFaceTimer;
  UpdateBlink();
  UpdateFeathers();
  UpdateFragments();
}

void BossLame::UpdateSurrender() {
  if (mSurrenderState == 0) {
    AELib::Composition* aCry = GetComposition("CRY");
    if (aCry != nullptr) aCry->Update();
    // A missing composition counts as done: the crying still ends.
    if (aCry == nullptr || aCry->Done()) {
      ++mCryCount;
      if (aCry != nullptr) {
        aCry->Reset();
        aCry->mUpdateCount = 1;
      }
    }
    if (mCryCount >= 2) {
      // Rewound at the change of state so that the poof plays from its start; the flag waits for
      // its end.
      if (mPoofEffect != nullptr) mPoofEffect->ResetAnim();
      mSurrenderState = 1;
    }
    return;
  }
  if (mSurrenderState != 1) return;
  if (mPoofEffect != nullptr) {
    mPoofEffect->mDrawTransform = FaynTransform2D();
    if (!GameUsesHighResArt()) mPoofEffect->mDrawTransform.Scale(0.5f, 0.5f);
    mPoofEffect->mDrawTransform.Translate(Scaled(float(Left())) + DownScaled(0.0f),
                                          Scaled(float(Top())) + DownScaled(200.0f));
    mPoofEffect->Update();
  }
  if (AELib::Composition* aFlag = GetComposition("FLAG WAVE")) {
    aFlag->mLoop = true;
    aFlag->mLoopEnd = 32;
    if (PoofPlayedOut()) aFlag->Update();
  }
  // The counter rises by one per update and passes this value once, so sound and feathers come
  // once. The increment below then reaches kFleeStart, and the run begins in the same update.
  if (mFleeCounter == kFleeStart - 1) {
    if (gApp != nullptr) gApp->PlaySample(SOUND_NEW_CHICKEN_FLEE, 5);
    AddFeathers(true);
  }
  ++mFleeCounter;
  if (mFleeCounter >= kFleeStart) mX += mFleeRight ? 16.0f : -16.0f;
}

// Lets one egg be laid at a time. Marker 0 is a waiting shot, 1 and 2 one being laid; while there
// is one of those, no other is started.
void BossLame::UpdateEggOrder() {
  bool isLaying = false;
  BossBullet* aWaiting = nullptr;
  for (BossBullet& aShot : mBullets) {
    if (aShot.mUserInt1 == 1 || aShot.mUserInt1 == 2) isLaying = true;
    // Overwritten by later matches, so the waiting shot nearest the end of the list goes next.
    if (aShot.mUserInt1 == 0) aWaiting = &aShot;
  }
  if (isLaying) return;
  if (aWaiting != nullptr)
    aWaiting->mUserInt1 = 1;
  else
    mLaying = false;
}

// The eye cel runs up to the last column and back, a step every 4 updates. With 3 columns it goes
// 0, 1, 2, stays at 2 for the turn, then 1, 0 and -1, which ends the blink.
void BossLame::UpdateBlink() {
  if (!mLaying && !mBlinking && mHitFaceTimer == 0 && Rand() % 100 == 0) {
    mBlinkClosing = mBlinking = true;
    mEyeCel = 0;
  }
  if (!mBlinking || mUpdateCount % 4 != 0) return;
  if (mBlinkClosing) {
    const int aColumns = IMAGE_BOSS_LAME_EYES != nullptr ? std::max(IMAGE_BOSS_LAME_EYES->mColumns, 1) : 1;
    if (++mEyeCel >= aColumns) {
      mEyeCel = aColumns - 1;
      mBlinkClosing = false;
    }
  } else if (--mEyeCel < 0) {
    mBlinking = false;
  }
}

void BossLame::DrawHearts(Graphics* g) {
  if (mHP <= 0 || mDying || mHeartsShown <= 0 || IsInBossIntro()) return;
  Image* anImage = IMAGE_BOSS_HEARTS;
  if (anImage == nullptr) return;
  g->PushState();
  if (mAlpha != 255) {
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, int(mAlpha)));
  }
  // The row opens from its middle: 1 shows hearts 4 and 5, 2 shows 3 to 6, and 5 shows the full 0
  // to 9.
  const int aFirst = 5 - mHeartsShown;
  const int aLast = 4 + mHeartsShown;
  const bool isHurt = mHP < mMaxHP - 1;
  const int aCelWidth = anImage->GetCelWidth();
  for (int i = std::max(aFirst, 0); i <= std::min(aLast, kNumShownHearts - 1); ++i) {
    // Once more than 1 hit point is gone, the whole row is drawn with cel 4. Before that, the
    // slots past kNumHearts have no entry in mHearts and use cel 0, which also keeps the index in
    // bounds.
    const int aCel = isHurt ? 4 : i < kNumHearts ? mHearts[i] : 0;
    g->DrawImageCel(anImage, int(Scaled(mX + float(mHeartXOff))) + i * aCelWidth,
                    int(Scaled(mY + float(mHeartYOff))), aCel);
  }
  g->SetColorizeImages(false);
  g->PopState();
}

void BossLame::DrawTopLevel(Graphics* g) {
  BossShoot::DrawTopLevel(g);
  // The timer doubles as the opacity: the speech is solid while 255 or more updates remain, then
  // fades by one per update, so 100 left gives 100.
  const int anAlpha = std::min(mSurrenderTimer, 255);
  Font* aFont = FONT_BOSS_TAUNT;
  if (anAlpha <= 0 || aFont == nullptr) return;
  const bool isHeroic = TheBoard() != nullptr && TheBoard()->IsHardAdventureMode();
  const FaynString aLines[3] = {
      isHeroic ? LocalizedText(120, L"Oof! Got me! Well, I gotta run.")
               : LocalizedText(117, L"No! You are much too powerful!"),
      isHeroic ? LocalizedText(121, L"Catch you later! Enjoy the fake credits!")
               : LocalizedText(118, L"Even my doomy chicken legs were useless."),
      isHeroic ? FaynString() : LocalizedText(119, L"I yield to your amphibian agility!")};
  g->SetFont(aFont);
  g->SetColor(Color(0, 0, 0, anAlpha));
  for (int aLine = 0; aLine < 3; ++aLine)
    g->WriteString(aLines[aLine], 0, DownScaled(650) + aLine * aFont->GetHeight(), ScreenWidth(), 0);
}

void Egg::SyncState(DataSync& theSync) {
  SyncBossFloat(theSync, mAngle, "Bad saved egg");
  SyncBossFloat(theSync, mScale, "Bad saved egg");
}

// The order of these calls is the layout of the saved record; moving one makes existing saves read
// wrongly.
void EggFragment::SyncState(DataSync& theSync) {
  SyncBossFloats(theSync, {&mVX, &mVY, &mDecelX, &mDecelY}, "Bad saved shell");
  SyncBossAlpha(theSync, mAlpha, "Bad saved shell");
  SyncInRange(theSync, mCel, 0, 1000000, "Bad saved shell");
  SyncBossFloat(theSync, mX, "Bad saved shell");
  SyncBossFloat(theSync, mY, "Bad saved shell");
}

void Feather::SyncState(DataSync& theSync) {
  SyncBossFloats(theSync, {&mX, &mY, &mVX, &mVY, &mDecelX, &mDecelY}, "Bad saved feather");
  SyncBossAlpha(theSync, mAlpha, "Bad saved feather");
  // The number names the feather's image: only 1 to 4 have one.
  SyncInRange(theSync, mImageNum, 1, 4, "Bad saved feather");
  // The image pointer is not saved. It is looked up again from the number, which has passed its
  // range check by now.
  if (theSync.GetReader() != nullptr) {
    const std::string anId = "IMAGE_BOSS_LAME_FEATHER" + std::to_string(mImageNum);
    mImage = GetImageById(GetIdByStringId(anId.c_str()));
  }
  mSway.SyncState(theSync);
}

void BossLame::SyncState(DataSync& theSync) {
  const bool isReading = theSync.GetReader() != nullptr;
  // Loading replaces the shots: their eggs would be lost with them.
  if (isReading) FreeEggs();
  BossShoot::SyncState(theSync);
  if (isReading)
    for (BossBullet& aShot : mBullets) aShot.mUserPtr = nullptr;
  SyncInRange(theSync, mHeartsShown, -1, 5, "Bad saved lame boss");
  SyncBossInt(theSync, mSurrenderTimer, "Bad saved lame boss");
  SyncBossFloat(theSync, mLegWobble);
  SyncBossFloat(theSync, mLegWobbleStep);
  theSync.SyncBool(mLaying);
  SyncBossInt(theSync, mHitFaceTimer, "Bad saved lame boss");
  theSync.SyncBool(mBlinking);
  theSync.SyncBool(mBlinkClosing);
  // The lower bound is -1 because a finished blink leaves the cel there.
  SyncInRange(theSync, mEyeCel, -1, 1000000, "Bad saved lame boss");
  SyncRecordList(theSync, mFeathers);
  SyncRecordList(theSync, mEggFragments);
  for (BossBullet& aShot : mBullets) {
    // Applies to writing as well: a shot without an egg gets a default one, so the save holds one
    // egg record per shot, as reading expects.
    if (aShot.mUserPtr == nullptr) aShot.mUserPtr = new Egg();
    EggOf(aShot)->SyncState(theSync);
  }
}

}  // namespace Fayn

// The tiger's class: construction, the entrance on a first meeting, and the order of one update.
#include "Corvane/Bosses/BossTiger.h"

#include "Corvane/App/AdvModeVars.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/TigerSkull.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ResourceTable.h"

#include "AELib/CompositionMgr.h"
#include "FaynAppFramework/Foundation/MTRand.h"

namespace Fayn {

// Where the paws and skulls sit on the tiger. These are globals that change at run time:
// SetTigerOffsets overwrites them in each update that gets past the checkpoint test, and
// ResetTigerOffsets puts these starting values back.
int PAW_LEFT_X_OFF = 0;
int PAW_RIGHT_X_OFF = 151;
int SKULL_LEFT_X_OFF = 2;
int SKULL_LEFT_Y_OFF = 72;
int SKULL_RIGHT_X_OFF = 147;
int SKULL_RIGHT_Y_OFF = 73;

// Indexed 1 for left and 2 for right; entry 0 stays null. FillImageTables copies the pointers from
// the resource globals, so the tables hold what was loaded when Init ran.
Image* gTigerBulletImages[3] = {};
Image* gFiringImages[3] = {};

void ResetTigerOffsets() {
  PAW_LEFT_X_OFF = 0;
  PAW_RIGHT_X_OFF = 151;
  SKULL_LEFT_X_OFF = 2;
  SKULL_LEFT_Y_OFF = 72;
  SKULL_RIGHT_X_OFF = 147;
  SKULL_RIGHT_Y_OFF = 73;
}

namespace {

// Differs from the starting values in two places only: the left paw at -4 instead of 0 and the
// right skull at 154 instead of 147.
void SetTigerOffsets() {
  PAW_LEFT_X_OFF = -4;
  PAW_RIGHT_X_OFF = 151;
  SKULL_LEFT_X_OFF = 2;
  SKULL_LEFT_Y_OFF = 72;
  SKULL_RIGHT_X_OFF = 154;
  SKULL_RIGHT_Y_OFF = 73;
}

}  // namespace

BossTiger::BossTiger(Level* theLevel) : BossShoot(theLevel) {
  mResGroup = "Boss1";
  mResPrefix = "IMAGE_BOSS_TIGER_";
  mBossRadius = 100;
  mBossRadiusYOff = -30;
  mDrawHeartsUnderArt = true;
  mHitRadiusExtra = 25;
  SetIntroWish();
}

BossTiger::BossTiger(const BossTiger& theOther) = default;
BossTiger& BossTiger::operator=(const BossTiger& theOther) = default;

BossTiger::~BossTiger() { FreeSkulls(); }

// Each shot owns its skull through mUserPtr, and mDeadSkulls owns the others. Clearing the
// pointers and the list makes a second call harmless.
void BossTiger::FreeSkulls() {
  for (BossBullet& aShot : mBullets) {
    delete static_cast<Skull*>(aShot.mUserPtr);
    aShot.mUserPtr = nullptr;
  }
  for (Skull* aSkull : mDeadSkulls) delete aSkull;
  mDeadSkulls.clear();
}

// The entrance plays when hard mode is off and the first boss has no recorded win; a missing
// profile counts as no win.
void BossTiger::SetIntroWish() {
  bool isFirstMeeting = true;
  if (gApp != nullptr) {
    const UserProfile* aProfile = gApp->mProfile;
    AdvModeVars* aVars = aProfile != nullptr ? gApp->mProfile->GetAdvModeVars() : nullptr;
    isFirstMeeting = !gApp->IsHardMode() && (aVars == nullptr || aVars->mBossWins[0] <= 0);
  }
  mIntroState = isFirstMeeting ? kDescending : kNoIntro;
}

Boss* BossTiger::Instantiate() {
  auto* aTiger = new BossTiger(mLevel);
  *aTiger = *this;
  // The assignment has just copied the definition's state, decided when that was built. It is
  // decided again here from the profile as it is now.
  aTiger->SetIntroWish();
  // The copied lists hold the same skull pointers as the source, so they are emptied to keep two
  // destructors from deleting one skull.
  aTiger->mDeadSkulls.clear();
  aTiger->mBullets.clear();
  return aTiger;
}

Board* BossTiger::TheBoard() const { return mLevel != nullptr ? mLevel->mBoard : nullptr; }

void BossTiger::SetPlayHeld(bool isHeld) {
  if (Board* aBoard = TheBoard()) aBoard->mPlayHeld = isHeld;
}

bool BossTiger::PlayHeld() const {
  const Board* aBoard = TheBoard();
  return aBoard != nullptr && aBoard->mPlayHeld;
}

bool BossTiger::AllAtRollout() const { return mLevel != nullptr && mLevel->AllCurvesAtRolloutPoint(); }

void BossTiger::AddTaunt(int theId, const wchar_t* theDefault, int theDelay) {
  TauntText aTaunt;
  aTaunt.mText = LocalizedFormat(theId, theDefault);
  aTaunt.mDelay = theDelay;
  mActiveTaunts.push_back(aTaunt);
}

void BossTiger::PlaySmash() {
  if (gApp != nullptr) gApp->PlaySample(SOUND_NEW_TIGER_BOSS_SMASH, 5);
}

void BossTiger::Shake(int theUpdates, int theX, int theY) {
  if (Board* aBoard = TheBoard()) aBoard->ShakeScreen(theUpdates, theX, theY);
}

void BossTiger::FillImageTables() {
  gTigerBulletImages[0] = gFiringImages[0] = nullptr;
  gTigerBulletImages[1] = IMAGE_BOSS_TIGER_SKULL_LEFT;
  gTigerBulletImages[2] = IMAGE_BOSS_TIGER_SKULL_RIGHT;
  gFiringImages[1] = IMAGE_BOSS_TIGER_SKULL_LEFT_PARTICLE;
  gFiringImages[2] = IMAGE_BOSS_TIGER_SKULL_RIGHT_PARTICLE;
}

void BossTiger::Init(Level* theLevel) {
  mWidth = 197;
  mHeight = 134;
  BossShoot::Init(theLevel);
  mDeathImage = IMAGE_BOSS_TIGER_BANDAGED;
  FillImageTables();
  if (!mTikis.empty()) mTikiPictures = LoadTikiPictures();
  if (mIntroState == kNoIntro) return;
  SetPlayHeld(true);
  if (mIntroState == kDescending) {
    // The resting height is kept before the tiger is moved off the top. The speeds cover the way
    // in 40 updates: for a resting height of 130, (130 + 150) / 40 = 7 an update.
    mIntroLandY = mY;
    mX = 0;
    mY = -150;
    const int aHalfWidth = LayoutWidth() / 2;
    mIntroVX = (float(aHalfWidth - 150) - mX) / 40.0f;
    mIntroVY = (mIntroLandY - mY) / 40.0f;
    mIntroAccelY = 0;
  }
  // Drops lines already queued, since AllowFrogToFire and UpdateIntro judge the entrance's
  // progress by the queue's length.
  mActiveTaunts.clear();
}

bool BossTiger::AllowFrogToFire() {
  switch (mIntroState) {
    case kNoIntro:
      return BossShoot::AllowFrogToFire();
    case kDaring:
      // Two lines are queued for the dare, so firing opens when the first is gone and the
      // invitation to shoot is showing.
      return mActiveTaunts.size() <= 1;
    case kWaiting:
      // The second shot is allowed only after the balls have rolled in and Update has held play
      // again.
      return PlayHeld() && AllAtRollout();
    default:
      return false;
  }
}

int BossTiger::GetFrogReloadType() {
  if (mIntroState == kDaring) return Rand() % 4;
  return BossShoot::GetFrogReloadType();
}

// Two hits drive the entrance on: the one during the dare sends the tiger leaping up, and the one
// while it waits ends the entrance, releases the balls and starts the fight.
bool BossTiger::Collides(Bullet* theBullet) {
  const bool isHit = BossShoot::Collides(theBullet);
  if (!isHit) return false;
  if (mIntroState == kDaring) {
    mActiveTaunts.clear();
    mIntroState = kLeapingUp;
  } else if (mIntroState == kWaiting) {
    mActiveTaunts.clear();
    mIntroState = kNoIntro;
    SetPlayHeld(false);
    AddTaunt(139, L"LITTLE FROG HAS CALLED DOWN THE TIGER!", 200);
    AddTaunt(140, L"NOW HE WILL REAP THE PAIN! RAAAAAAAR!", 200);
  }
  return true;
}

// One step of the entrance: descending with two landings, daring, leaping up, falling back with a
// stop on the way, then waiting. Daring has no case here because only a hit in Collides ends it.
void BossTiger::UpdateIntro() {
  const float aHalfWidth = float(LayoutWidth() / 2);
  switch (mIntroState) {
    case kDescending: {
      mAlpha = 255;
      if (mIntroTimer != 0) {
        --mIntroTimer;
        return;
      }
      mX += mIntroVX;
      mY += mIntroVY;
      mIntroVY += mIntroAccelY;
      // A landing needs the tiger at its resting height and moving down, so the rising part of the
      // hop cannot count as one.
      if (mY < mIntroLandY || mIntroVY <= 0) return;
      ++mIntroLandings;
      Shake(50, 2, 2);
      PlaySmash();
      if (mIntroLandings == 1) {
        // A hop towards the middle that rises 2 an update and lands in T updates.
        constexpr float T = 50;
        mY = mIntroLandY;
        mIntroTimer = 25;
        mIntroVX = (aHalfWidth - mX) / T;
        mIntroVY = -2;
        // With T at 50 this is (150 + 100) / 2500 = 0.1 an update, so the rise of 2 is used up
        // after about 20 updates.
        mIntroAccelY = (150 - mIntroVY * T) / (T * T);
      } else {
        mIntroState = kDaring;
        AddTaunt(131, L"I will munch your power and add it to mine!", 300);
        AddTaunt(132, L"Do you have fight in you? Shoot me if you dare!", 500);
      }
      return;
    }
    case kLeapingUp:
      if (mY > -120) mY -= 12;
      if (mY <= -120) {
        mY = -120;
        Shake(100, 3, 3);
        mIntroLandings = 0;
        mIntroState = kFallingBack;
        mIntroTimer = 150;
      }
      return;
    case kFallingBack:
      // The landing count keeps this line to the end of the 150-update wait above the screen; the
      // 25-update stop further down uses the same timer.
      if (mIntroTimer > 0 && --mIntroTimer == 0 && mIntroLandings == 0) {
        mActiveTaunts.clear();
        AddTaunt(133, L"You dared! How dare you?", 300);
      }
      if (mIntroTimer != 0) return;
      mY += 10;
      // The fall is broken at the resting height divided by 1.8, such as 100 for 180, before it
      // goes on to the ground.
      if (mIntroLandings == 0 && mY >= mIntroLandY / 1.8f) {
        PlaySmash();
        mY = mIntroLandY / 1.8f;
        mIntroTimer = 25;
        Shake(50, 3, 3);
        mIntroLandings = 1;
      } else if (mIntroLandings == 1 && mY >= mIntroLandY) {
        PlaySmash();
        Shake(30, 3, 3);
        mY = mIntroLandY;
        AddTaunt(134, L"BRING FORTH THE BALLS!", 400);
        mIntroState = kWaiting;
      }
      return;
    case kWaiting:
      // Once the first of the two lines is gone the balls are let in. The rollout test keeps this
      // from undoing the hold that Update sets when they arrive.
      if (mActiveTaunts.size() <= 1 && !AllAtRollout()) SetPlayHeld(false);
      return;
    default:
      return;
  }
}

void BossTiger::Update(float theFrac) {
  const Board* aBoard = TheBoard();
  // The whole tiger stands still here, base update included.
  if (aBoard != nullptr && aBoard->IsAboutToDoCheckpointEffect()) return;
  SetTigerOffsets();
  if (mAlpha >= 255.0f - 1e-6f) UpdateSkulls();
  // A dying tiger, or one during the board's own boss intro, gets the base update only, so its
  // entrance and paws do not advance.
  if (mDying || mHP <= 0 || (aBoard != nullptr && aBoard->DoingBossIntro())) {
    BossShoot::Update(theFrac);
    return;
  }
  UpdateIntro();
  if (AllAtRollout()) {
    if (mIntroState == kWaiting) {
      // Play not being held means the balls have just arrived, so the hold and the line happen
      // once.
      if (!PlayHeld()) {
        SetPlayHeld(true);
        AddTaunt(135, L"Fiesty meal! Break through the wall and hit me again!", 1000);
      }
    } else if (mAlpha >= 255.0f - 1e-6f) {
      UpdatePaw(mLeftPaw);
      UpdatePaw(mRightPaw);
    }
  }
  BossShoot::Update(theFrac);
}

}  // namespace Fayn

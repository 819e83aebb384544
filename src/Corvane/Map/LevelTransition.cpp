#include "Corvane/Map/LevelTransition.h"

#include "BorlLib/MathUtils.h"
#include "BorlLib/SafeRand.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Effects/FrogFlyOff.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"
#include "Corvane/Screens/ScreenImages.h"

#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Images/Image.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace Fayn {

namespace {

constexpr int kHoldUpdates = 20;
constexpr int kCoveredOnHold = 19;
constexpr int kPuffCount = 20;
constexpr int kSmokingColumns = 4;

// Steps every particle of the list and drops the finished ones.
void UpdateParticles(std::vector<LTSmokeParticle>& theParticles) {
  std::erase_if(theParticles, [](LTSmokeParticle& p) { return LevelTransition::UpdateSmokeParticle(&p); });
}

}  // namespace

LevelTransition::LevelTransition(int theOwnerTag, bool theOwnerFlag)
    : mOwnerTag(theOwnerTag), mOwnerFlag(theOwnerFlag) {
  Board* aBoard = gApp != nullptr ? gApp->GetBoard() : nullptr;
  mGun = aBoard != nullptr ? aBoard->GetGun() : nullptr;
  mFrogFlyOff = new FrogFlyOff();
  Reset(true);
}

// Puffs already handed to the gun stay with the gun.
LevelTransition::~LevelTransition() { delete mFrogFlyOff; }

void LevelTransition::Reset(bool theJumpOut) {
  mDrawFrog = true;
  mJumpOut = theJumpOut;
  mState = 0;
  mDone = false;
  mHoldCount = 0;
  mFrogSmoke.clear();
  mMuteClose = false;

  if (mGun == nullptr) {
    // No frog to fly: the flight's clock still runs, so the pass keeps its timing.
    mFrogFlyOff->mFrame = 0;
  } else if (theJumpOut) {
    mFrogFlyOff->JumpOut(mGun, INT_MAX, INT_MAX, INT_MAX, INT_MAX, FLT_MAX);
    for (int i = 0; i < kPuffCount; ++i)
      mFrogSmoke.push_back(SpawnSmokeParticle(mFrogFlyOff->mX, mFrogFlyOff->mY, true, false));
  } else {
    mFrogFlyOff->JumpIn(mGun, mGun->GetCenterX(), mGun->GetCenterY(), true, INT_MAX, INT_MAX);
  }

  mFadeAlpha = 0;
  mBamboo.clear();
  mSlideFrames = 40;
  LayOutRow();
  SetupBambooSmoke();
}

void LevelTransition::LayOutRow() {
  const int aWidth = ScreenWidth();
  const int aHeight = ScreenHeight();
  for (int x = -160; x < aWidth + 160;) {
    Bamboo aColumn;
    aColumn.mImage = GetImageById(IMAGE_BAMBOO_A_ID + Rand() % 4);
    const int h = ImageHeight(aColumn.mImage);
    const int r = BorlLib::IntRange(Scale(-500), Scale(-200));
    aColumn.mBottomRestY = float(r + h);
    aColumn.mTopRestY = float(r + Scale(5));
    aColumn.mX = float(x);
    aColumn.mTopY = float(-h - Scale(80));
    aColumn.mBottomY = float(aHeight + Scale(80));
    aColumn.mTopVY = (aColumn.mTopRestY - aColumn.mTopY) / float(mSlideFrames);
    aColumn.mBottomVY = (aColumn.mBottomRestY - aColumn.mBottomY) / float(mSlideFrames);
    mBamboo.push_back(aColumn);
    // Neighbours overlap a little; a stalk too narrow for that (or missing) ends the row, which would
    // otherwise never reach the right edge.
    const int aStep = ImageWidth(aColumn.mImage) - Scale(5);
    if (aStep < 1) break;
    x += aStep;
  }
}

void LevelTransition::SetupBambooSmoke() {
  std::vector<size_t> aColumns(mBamboo.size());
  for (size_t i = 0; i < aColumns.size(); ++i) aColumns[i] = i;
  // A row shorter than the smoking columns smokes in every column it has.
  for (int n = 0; n < kSmokingColumns && !aColumns.empty(); ++n) {
    const size_t k = size_t(unsigned(Rand()) % unsigned(aColumns.size()));
    Bamboo& aColumn = mBamboo[aColumns[k]];
    const float x = gApp != nullptr ? gApp->ScreenScaleNum(aColumn.mX) : aColumn.mX;
    const float y = gApp != nullptr ? gApp->ScreenScaleNum(aColumn.mBottomRestY) : aColumn.mBottomRestY;
    for (int i = 0; i < kPuffCount; ++i) aColumn.mSmoke.push_back(SpawnSmokeParticle(x, y, false, false));
    aColumns.erase(aColumns.begin() + std::ptrdiff_t(k));
  }
}

void LevelTransition::UpdateBambooParticles(Bamboo* theBamboo) { UpdateParticles(theBamboo->mSmoke); }

bool LevelTransition::FrogHalfWay() const { return mFrogFlyOff->mFrame >= mFrogFlyOff->mNumFrames / 2; }

bool LevelTransition::FrogLanded() const { return mFrogFlyOff->mFrame >= mFrogFlyOff->mNumFrames; }

bool LevelTransition::Update() {
  if (mDone) return false;
  switch (mState) {
    case 0:
      UpdateClosing();
      return false;
    case 1:
      ++mHoldCount;
      if (mHoldCount >= kHoldUpdates) mState = 2;
      for (Bamboo& aColumn : mBamboo) UpdateBambooParticles(&aColumn);
      return mHoldCount == kCoveredOnHold;
    default:
      UpdateOpening();
      return false;
  }
}

void LevelTransition::UpdateClosing() {
  if (mJumpOut) {
    mFrogFlyOff->Update();
    UpdateParticles(mFrogSmoke);
  }
  // The stalks wait for the leaping frog to be half-way out.
  if (mJumpOut && !FrogHalfWay()) return;
  mFadeAlpha = std::min(mFadeAlpha + 255.0f / float(mSlideFrames), 255.0f);

  bool isSettled = true;
  for (Bamboo& aColumn : mBamboo) {
    if (aColumn.mClosed) {
      // Shut: both halves rebound, slower each update, and come back to rest.
      const float n = float(++aColumn.mBounceFrames);
      aColumn.mTopY -= aColumn.mTopVY / 3 - 0.4f * n;
      aColumn.mBottomY -= 0.4f * n + aColumn.mBottomVY / 3;
      UpdateBambooParticles(&aColumn);
    } else {
      aColumn.mTopY += aColumn.mTopVY;
      aColumn.mBottomY += aColumn.mBottomVY;
    }
    if (aColumn.mTopY >= aColumn.mTopRestY) {
      aColumn.mTopY = aColumn.mTopRestY;
      if (aColumn.mBounceFrames == 0 && !aColumn.mClosed) {
        aColumn.mClosed = true;
        if (!mMuteClose && gApp != nullptr) gApp->PlaySample(SOUND_BAMBOO_CLOSE, 5);
      }
    }
    if (aColumn.mBottomY <= aColumn.mBottomRestY) aColumn.mBottomY = aColumn.mBottomRestY;
    isSettled = isSettled && aColumn.mClosed && aColumn.mBounceFrames >= 1 &&
                aColumn.mTopY >= aColumn.mTopRestY && aColumn.mBottomY <= aColumn.mBottomRestY;
  }
  if (isSettled) mState = 1;
}

void LevelTransition::UpdateOpening() {
  mFrogFlyOff->Update();
  for (Bamboo& aColumn : mBamboo) UpdateBambooParticles(&aColumn);
  // Falling back in, the frog is half-way down before the stalks part.
  if (!mJumpOut && !FrogHalfWay()) return;
  mFadeAlpha = std::max(mFadeAlpha - 255.0f / float(mSlideFrames), 0.0f);

  const int aHeight = ScreenHeight();
  bool isOpen = true;
  for (Bamboo& aColumn : mBamboo) {
    // Back out at the approach speed; a stalk whose resting place lay beyond its start (a very short or
    // a missing image) still leaves, at a pixel an update, so the row always opens.
    aColumn.mTopY -= std::max(aColumn.mTopVY, 1.0f);
    aColumn.mBottomY -= std::min(aColumn.mBottomVY, -1.0f);
    isOpen = isOpen && aColumn.mTopY + float(ImageHeight(aColumn.mImage)) <= 0 &&
             aColumn.mBottomY >= float(aHeight);
  }
  if (!isOpen || !(mJumpOut || FrogLanded())) return;
  mDone = true;
  if (mJumpOut || !mDrawFrog || mGun == nullptr) return;
  // The frog lands in a puff that the gun keeps, steps and draws from now on.
  const float x = float(mGun->GetCenterX());
  const float y = float(mGun->GetCenterY());
  for (int i = 0; i < kPuffCount; ++i)
    mGun->mSmokeParticles.push_back(new LTSmokeParticle(SpawnSmokeParticle(x, y, false, true)));
}

void LevelTransition::RehupFrogPosition() {
  if (mGun == nullptr) return;
  mFrogFlyOff->RehupFrogPosition(mGun->GetCenterX(), mGun->GetCenterY(), mGun->GetAngle());
}

LTSmokeParticle LevelTransition::SpawnSmokeParticle(float x, float y, bool fast, bool lingering) {
  LTSmokeParticle p;
  p.mX = x;
  p.mY = y;
  p.mFadingIn = true;
  p.mSize = BorlLib::FloatRange(0.22f, 0.45f);
  const float aSpeed = fast ? BorlLib::FloatRange(1.5f, 2.5f) : BorlLib::FloatRange(0.75f, 1.5f);
  const float anAngle = BorlLib::FloatRange(0, 2 * BorlLib::JL_PI);
  p.mVX = std::cos(anAngle) * aSpeed;
  p.mVY = -std::sin(anAngle) * aSpeed;
  p.mAlphaFader.mColor = BorlLib::FColor(0, 0, 0, 0);
  p.mAlphaFader.mAlphaStep = float(BorlLib::IntRange(10, 20));
  p.mFadeOutFrames = lingering ? BorlLib::IntRange(50, 75) : BorlLib::IntRange(10, 20);
  // One puff in a hundred is brighter.
  const bool isBright = Rand() % 100 == 0;
  BorlLib::CommonColorFader& aTint = p.mColorFader;
  aTint.mStartColor = isBright ? BorlLib::FColor(249, 255, 249, 255) : BorlLib::FColor(212, 217, 212, 255);
  aTint.mTargetColor = isBright ? BorlLib::FColor(205, 208, 148, 255) : BorlLib::FColor(153, 148, 99, 255);
  aTint.mColor = aTint.mStartColor;
  // The tint arrives about when the puff has faded out.
  aTint.FadeOverTime(int(255.0f / p.mAlphaFader.mAlphaStep + float(p.mFadeOutFrames)));
  return p;
}

bool LevelTransition::UpdateSmokeParticle(LTSmokeParticle* p) {
  BorlLib::AlphaFader& anOpacity = p->mAlphaFader;
  anOpacity.Update();
  p->mColorFader.Update();
  p->mX += p->mVX;
  p->mY += p->mVY;
  if (!p->mFadingIn && anOpacity.mColor.mAlpha <= 0) return true;
  if (p->mFadingIn && anOpacity.mColor.mAlpha == float(anOpacity.mMaxAlpha)) {
    p->mFadingIn = false;
    anOpacity.mMinAlpha = 0;
    anOpacity.mAlphaStep = -255.0f / float(std::max(p->mFadeOutFrames, 1));
  }
  return false;
}

}  // namespace Fayn

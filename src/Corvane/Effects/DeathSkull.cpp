/*
 * Plays the life-lost skull sequence with counters that Update advances once per call. Init aims
 * the skull from the hole at a point above the frog and splits the way into 50 steps. Update moves
 * it, leaves fading copies in mFrames and ends the rise by adding the one main copy. UpdateJaw
 * opens and shuts that copy's jaw, and the snap restarts mStep for the flight back. At the end of
 * the return ChooseText either finishes the sequence or starts the text, during whose fade a
 * FrogFlyOff brings in the new frog. Once mDone is set, Update does nothing.
 */
#include "Corvane/Effects/DeathSkull.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Effects/FrogFlyOff.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ResourceTable.h"

#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/Transform.h"
#include "FaynAppFramework/Images/Image.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"
#include "OmbLib/OmbCommon.h"

#include <algorithm>
#include <climits>
#include <string>

namespace Fayn {

const float MIN_MOUTH_OPEN = 0.41f;
const float STARTING_SIZE = 0.31f;
const float MAX_SIZE = 2.2f;

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kSnapPoint = 0.37f;  // the jaw snaps shut a little past where it started
constexpr float kJawClose = 0.12f;   // a closing jaw's fall per update
constexpr float kTextFade = 3.2f;
// Bounds of a stored rise or return: far beyond the 50 steps a sequence takes, so that a loaded counter
// can never run into the int range.
constexpr int32_t kMaxSteps = 100000;
constexpr int32_t kMaxStepsPastCount = 100000;

// The four pieces of one skull, at offsets from its centre in high-resolution pixels; the mouth and the
// lower jaw hang lower the wider the jaw is open.
struct SkullPiece {
  ResourceId mId;
  float mX;
  float mY;
  bool mOpensWithMouth;
};
constexpr SkullPiece kPieces[4] = {{IMAGE_DEATHSKULL_LARGE_BOTTOM_ID, 0, 167, false},
                                   {IMAGE_DEATHSKULL_LARGE_BLACK_ID, 2, 200, true},
                                   {IMAGE_DEATHSKULL_LARGE_MIDDLE_ID, 0, 200, true},
                                   {IMAGE_DEATHSKULL_LARGE_TOP_ID, 0, 0, false}};

// Null when there is no application or no board, so callers must test the result before using it.
Board* TheBoard() { return gApp != nullptr ? gApp->GetBoard() : nullptr; }

}  // namespace

// The order of these calls is the stored layout of a copy; reading and writing share it, so moving
// a line makes existing saves load into the wrong fields.
void DeathSkull::SkullFrame::SyncState(DataSync& theSync) {
  theSync.SyncFloat(mMouth);
  theSync.SyncFloat(mAngle);
  theSync.SyncFloat(mScale);
  theSync.SyncFloat(mAlpha);
  theSync.SyncFloat(mX);
  theSync.SyncFloat(mY);
  theSync.SyncBool(mMain);
}

// The leap may still be running when the sequence is destroyed; deleting null is harmless.
DeathSkull::~DeathSkull() { delete mFlyOff; }

void DeathSkull::Init(float theAngle, float theHoleX, float theHoleY, float theFrogX, float theFrogY) {
  mFrogX = mFrogY = -1;
  mFrogAngle = 0;
  delete mFlyOff;
  mFlyOff = nullptr;
  mChompDelay = 10;
  mChompSpeed = 0.016f;
  mAngle = mStartAngle = theAngle;

  // The skull leaves from the hole image's middle, a little to the left and below.
  Image* aHole = IMAGE_HOLE_BASE;
  // A missing hole image counts as size zero, so the skull then starts from the given position
  // plus the two fixed offsets.
  const int aHalfWidth = aHole != nullptr ? aHole->GetWidth() / 2 : 0;
  const int aHalfHeight = aHole != nullptr ? aHole->GetHeight() / 2 : 0;
  mX = mHoleX = Scaled(theHoleX) + float(aHalfWidth) - DownScaled(10.0f);
  mY = mHoleY = Scaled(theHoleY) + float(aHalfHeight) + DownScaled(45.0f);
  mDestX = Scaled(theFrogX);
  mDestY = Scaled(theFrogY) - Scaled(250.0f);

  mChomping = false;
  mDelay = 0;
  mTextAlpha = 255;
  mDone = false;
  mShowText = false;
  mJawWait = 0;
  mNumSteps = 50;
  // Velocity is per update: a way of 400 pixels over 50 steps gives 8 pixels a step.
  mVX = (mDestX - mX) / 50;
  mVY = (mDestY - mY) / 50;
  mReturning = false;

  // The rise turns the skull upright the shorter way round; the return turns it on by the rest.
  const float a = GetCanonicalAngleRad(theAngle);
  // Rise and return together make one full turn in the same direction. With an angle of 4.71
  // (three quarters of a turn) the rise adds 1.57 / 50 per step up to the full turn, and the
  // return adds 4.71 / 50 from 0 and ends at the starting angle again. With 1.57 both increments
  // are negative.
  if (a > kTwoPi - a) {
    mAngleInc = (kTwoPi - a) / 50;
    mReturnAngleInc = a / 50;
  } else {
    mAngleInc = -a / 50;
    mReturnAngleInc = -(kTwoPi - a) / 50;
  }
}

// Picks the message for the end of the return. The order of the tests matters: a boss level wins
// over a checkpoint, and a checkpoint over the plain count. The paths that find nothing to say set
// mDone and leave mShowText false.
void DeathSkull::ChooseText() {
  Board* aBoard = TheBoard();
  const Level* aLevel = aBoard != nullptr ? aBoard->mLevel : nullptr;
  if (aBoard == nullptr || aBoard->IronFrogMode() || aBoard->GauntletMode() ||
      (aLevel != nullptr && aLevel->IsFinalBossLevel())) {
    mDone = true;
    return;
  }
  mShowText = true;
  // Starts above 255 on purpose of the fade: drawing caps the alpha at 255, so the text stays
  // opaque for 77 updates (500 - 77 * 3.2 = 253.6) and is gone after 157.
  mTextAlpha = 500;
  // The life being lost is still in the board's count, so a count of 3 is announced as 2 and a
  // count of 1 leaves nothing to announce.
  const int aLives = aBoard->GetNumLives() - 1;
  if (aLevel != nullptr && aLevel->mBoss != nullptr) {
    mText = LocalizedText(178, L"Try Again!");
  } else if (aBoard->IsCheckpointLevel() && aLives <= 2) {
    mText = LocalizedText(179, L"Lives Replenished!");
  } else if (aLives >= 2) {
    // Only the first "%d" takes the count: a translation with more conversions must not read past it.
    mText = LocalizedText(180, L"%d Lives Left");
    const size_t aMark = mText.find(L"%d");
    if (aMark != FaynString::npos) mText.replace(aMark, 2, std::to_wstring(aLives));
  } else if (aLives == 1) {
    mText = LocalizedText(181, L"1 Life Left");
  } else {
    mShowText = false;
    mDone = true;
  }
}

void DeathSkull::Update() {
  if (mDone) return;
  if (mDelay > 0) {
    // While the delay runs the step stands still. Otherwise the step advances first in the
    // condition, whatever the later tests say, and equality with the count lets the text be chosen
    // in one update only.
    --mDelay;
  } else if (++mStep == mNumSteps && mReturning && !mShowText) {
    ChooseText();
    if (mDone) return;
  }

  Board* aBoard = TheBoard();
  const int aLives = aBoard != nullptr ? aBoard->GetNumLives() : 0;
  // The leap waits until the text has faded below 255, which keeps the message alone on screen at
  // first. With no lives on the board there is no leap, and the sequence ends when the text is
  // gone.
  if (mShowText && mFlyOff == nullptr && aLives > 0 && mTextAlpha > 0 && mTextAlpha < 255 && !mDone) {
    Gun* aGun = aBoard->GetGun();
    if (aGun != nullptr) {
      // The gun's centre is read when the leap starts, not in Init, and just for a coordinate that
      // still holds -1.
      if (mFrogX == -1) mFrogX = aGun->GetCenterX();
      if (mFrogY == -1) mFrogY = aGun->GetCenterY();
      mFlyOff = new FrogFlyOff();
      mFlyOff->JumpIn(aGun, mFrogX, mFrogY, false, INT_MAX, INT_MAX);
    }
  }
  if (mFlyOff != nullptr) {
    mFlyOff->Update();
    if (mFlyOff->mFrame > mFlyOff->mNumFrames) {
      // The angle has to be taken over before the leap is deleted. Setting mDone in the same step
      // keeps a second leap from starting.
      mFrogAngle = mFlyOff->mAngle;
      delete mFlyOff;
      mFlyOff = nullptr;
      mDone = true;
    }
  } else if (aLives <= 0 && mTextAlpha <= 0) {
    mDone = true;
  }
  if (mShowText && mTextAlpha > 0) mTextAlpha = std::max(mTextAlpha - kTextFade, 0.0f);

  if (mDelay <= 0) mAngle += mAngleInc;
  // Progress from 0 to 1 along the current flight. At step 24 of 50 it is 0.48, so a copy made
  // then has scale 0.31 + 1.89 * 0.48 = 1.22 on the rise and 2.2 - 0.91 = 1.29 on the return.
  const float t = float(mStep) / float(mNumSteps);
  const bool isMoving = mStep < mNumSteps && mDelay <= 0;
  if (isMoving) {
    mX += mVX;
    mY += mVY;
  }
  // Every new copy starts with its jaw barely open, at the skull's present place.
  auto aNewFrame = [this](float theAngle, float theScale, float theAlpha, bool isMain) {
    SkullFrame aFrame;
    aFrame.mMouth = MIN_MOUTH_OPEN;
    aFrame.mAngle = theAngle;
    aFrame.mScale = theScale;
    aFrame.mAlpha = theAlpha;
    aFrame.mX = mX;
    aFrame.mY = mY;
    aFrame.mMain = isMain;
    mFrames.push_back(aFrame);
  };
  // A copy on every second step spaces out the trail. Steps past the count make none, so the skull
  // stays where it stopped.
  if (isMoving && mStep % 2 == 0) {
    const float aGrowth = (MAX_SIZE - STARTING_SIZE) * t;
    aNewFrame(mAngle, mReturning ? MAX_SIZE - aGrowth : STARTING_SIZE + aGrowth, 128, false);
  }
  // The step keeps growing past the count, so the test on the last copy is what keeps the main
  // skull single. Zeroing the angle and its increment holds the heading upright until the snap
  // sets the return's increment.
  if (mStep >= mNumSteps && !mReturning && (mFrames.empty() || !mFrames.back().mMain)) {
    aNewFrame(0, MAX_SIZE, 255, true);
    mAngle = 0;
    mAngleInc = 0;
  }

  for (size_t i = 0; i < mFrames.size();) {
    SkullFrame& aFrame = mFrames[i];
    // Trail copies fade at once, the main skull only after the snap and its delay. A copy added
    // above already loses 10 here, so it is first drawn at 118 and is removed on its 13th pass;
    // the main skull lasts 26.
    if ((!aFrame.mMain || mReturning) && mDelay <= 0) {
      aFrame.mAlpha -= 10;
      if (aFrame.mAlpha <= 0) {
        // Erasing moves the next copy into this index, so the index must not advance.
        mFrames.erase(mFrames.begin() + std::ptrdiff_t(i));
        continue;
      }
    } else {
      UpdateJaw(aFrame);
    }
    ++i;
  }
}

// The jaw's counters are the sequence's own: the one chomping skull drives them.
void DeathSkull::UpdateJaw(SkullFrame& theFrame) {
  // The tenth call brings the delay to 0 and sets mChomping; the opening itself begins with the
  // call after it.
  if (mChompDelay > 0) {
    if (--mChompDelay == 0) mChomping = true;
  } else if (mChomping) {
    // The jaw opens a little slower each update. From 0.41 with a starting speed of 0.016 it takes
    // 41 updates to reach 1.
    mChompSpeed -= 0.00007f;
    theFrame.mMouth += mChompSpeed;
    if (theFrame.mMouth >= 1.0f) {
      theFrame.mMouth = 1.0f;
      mChomping = false;
      if (gApp != nullptr) gApp->PlaySample(SOUND_DEATH_SKULL_CHOMP, 5);
    }
  } else {
    // From 1 the jaw falls through 0.88, 0.76, 0.64, 0.52 and 0.40 to 0.28, which is below the
    // snap point, so it shuts on the sixth update.
    if (theFrame.mMouth > kSnapPoint) theFrame.mMouth -= kJawClose;
    if (theFrame.mMouth < kSnapPoint) {
      // Setting exactly the snap point makes both comparisons false in later calls. Thus the shake
      // and the turn-back happen once, and the calls during the delay just go on lowering
      // mJawWait.
      theFrame.mMouth = kSnapPoint;
      if (Board* aBoard = TheBoard()) aBoard->ShakeScreen(50, 5, 5);
      mDestX = mHoleX;
      mDestY = mHoleY;
      // The velocity is worked out anew from where the skull really stands, so a full count of
      // steps ends at the hole.
      mVX = (mDestX - mX) / float(mNumSteps);
      mVY = (mDestY - mY) / float(mNumSteps);
      mStep = 0;
      mDelay = 25;
      mAngleInc = mReturnAngleInc;
      mReturning = true;
    } else {
      mJawWait -= 40;
    }
  }
}

// The main skull is held back and drawn last, over its trail. Until the jaw has opened it is drawn
// whole here; after that just its back pieces are, and DrawAboveFrog adds the other two under the
// opposite condition, so no piece is drawn twice or left out.
void DeathSkull::DrawBelowFrog(Graphics* g) {
  const SkullFrame* aMain = nullptr;
  auto aDraw = [&](const SkullFrame& theFrame) {
    if (theFrame.mMain) {
      aMain = &theFrame;
    } else {
      DrawFrogItem(g, theFrame, 2);
    }
  };
  // On the way back the newest copies, nearest the hole, lie below the older ones.
  if (mReturning) {
    std::for_each(mFrames.rbegin(), mFrames.rend(), aDraw);
  } else {
    std::for_each(mFrames.begin(), mFrames.end(), aDraw);
  }
  if (aMain != nullptr) DrawFrogItem(g, *aMain, mChomping || mChompDelay > 0 ? 2 : 0);
}

void DeathSkull::DrawAboveFrog(Graphics* g) {
  // Once the jaw has opened the frog sits between the skull's lower and upper pieces.
  if (!mChomping && mChompDelay <= 0) {
    auto aMain = std::find_if(mFrames.begin(), mFrames.end(), [](const SkullFrame& f) { return f.mMain; });
    if (aMain != mFrames.end()) DrawFrogItem(g, *aMain, 1);
  }
  if (mShowText && mTextAlpha > 0 && gApp != nullptr) {
    Font* aFont = FONT_SHAG_55;
    // The alpha can be as high as 500 and must be capped to fit a colour.
    g->SetColor(Color(255, 0, 0, BorlLib::TruncToInt(std::min(mTextAlpha, 255.0f))));
    g->SetFont(aFont);
    const int aFontHeight = aFont != nullptr ? aFont->GetHeight() : 0;
    if (aFont != nullptr) g->WriteString(mText, 0, (gApp->mHeight - aFontHeight) / 2, gApp->mWidth, 0);
  }
  if (mFlyOff != nullptr) mFlyOff->Draw(g);
}

void DeathSkull::DrawFrogItem(Graphics* g, const SkullFrame& theFrame, int thePart) {
  // Parts are index ranges of kPieces: 0 takes pieces 0 to 1, 1 takes 2 to 3, and other values
  // take 0 to 3. Reordering the table would change what lies behind the frog.
  const int aFirst = thePart == 1 ? 2 : 0;
  const int aLast = thePart == 0 ? 1 : 3;
  g->SetColorizeImages(true);
  g->SetColor(Color(255, 255, 255, BorlLib::TruncToInt(theFrame.mAlpha)));
  for (int i = aFirst; i <= aLast; ++i) {
    const SkullPiece& aPiece = kPieces[i];
    Image* anImage = GetImageById(aPiece.mId);
    if (anImage == nullptr) continue;
    float x = DownScaled(aPiece.mX) * theFrame.mScale;
    float y = DownScaled(aPiece.mY) * theFrame.mScale;
    // A wide-open jaw at scale 2.2 puts the lower jaw at 200 * 2.2 = 440 high-resolution pixels
    // below the centre, a shut one at 440 * 0.37 = 163.
    if (aPiece.mOpensWithMouth) y *= theFrame.mMouth;
    // The offset is turned by the skull's own angle, so the pieces stay together when the skull is
    // tilted. The image itself is scaled and turned before it is moved.
    BorlLib::RotatePoint(theFrame.mAngle, &x, &y, 0, 0);
    Transform aTransform;
    aTransform.Scale(theFrame.mScale, theFrame.mScale);
    aTransform.RotateRad(theFrame.mAngle);
    aTransform.Translate(x + theFrame.mX, y + theFrame.mY);
    g->DrawImageTransformF(anImage, aTransform, anImage->GetCelRect(0), 0, 0);
  }
  g->SetColorizeImages(false);
}

void DeathSkull::SyncState(DataSync& theSync) {
  theSync.SyncLong(mFrogX);
  theSync.SyncLong(mFrogY);
  theSync.SyncBool(mDone);
  theSync.SyncFloat(mJawWait);
  theSync.SyncFloat(mFrogAngle);
  theSync.SyncLong(mNumSteps);
  theSync.SyncLong(mStep);
  theSync.SyncLong(mChompDelay);
  theSync.SyncLong(mDelay);
  // The text is stored as UTF-8, and the copy is turned back into mText only when loading.
  std::string aText = WStringToUTF8String(mText);
  theSync.SyncString(aText);
  theSync.SyncBool(mChomping);
  theSync.SyncBool(mReturning);
  theSync.SyncBool(mShowText);
  for (float* aField : {&mTextAlpha, &mChompSpeed, &mHoleX, &mHoleY, &mDestX, &mDestY, &mX, &mY, &mVX, &mVY,
                        &mAngleInc, &mReturnAngleInc, &mAngle, &mStartAngle})
    theSync.SyncFloat(*aField);
  const bool isLoading = theSync.GetReader() != nullptr;
  if (isLoading) {
    // The step runs on past the count while the full skull chomps and while the text shows; a return
    // that has passed its count without text could never end.
    const bool isPastCountValid = !mReturning || mShowText;
    // The sum is made in 64 bits because the loaded count has not been checked yet and could
    // overflow an int.
    const int64_t aLastStep = int64_t(mNumSteps) + (isPastCountValid ? kMaxStepsPastCount : 0);
    if (mNumSteps < 1 || mNumSteps > kMaxSteps || mStep < 0 || mStep > aLastStep)
      throw DataReaderException("skull steps out of range");
    mText = UTF8StringToWString(aText);
    // A leap from before the load must go first; otherwise a save without one would leave the old
    // frog leaping.
    delete mFlyOff;
    mFlyOff = nullptr;
  }
  bool hasFlyOff = mFlyOff != nullptr;
  theSync.SyncBool(hasFlyOff);
  if (hasFlyOff) {
    if (isLoading) mFlyOff = new FrogFlyOff();
    mFlyOff->SyncState(theSync);
  }
  DataSync_SyncSTLVectorImplSimple(theSync, mFrames, DataSyncFunc_SyncClass<SkullFrame>(), true);
}

}  // namespace Fayn

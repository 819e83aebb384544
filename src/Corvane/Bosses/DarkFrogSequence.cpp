// The dark-frog cut-scene's stages: the walk under the fading black, the main animation with its frame
// events (the smoke, the portrait fading in and blinking, the hold), the dialogue, and the fade to the
// fight; and its drawing over the playfield.
#include "Corvane/Bosses/DarkFrogSequence.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Drawing/Graphics3D.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "PIL/System.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

namespace {

// Counted in mFrame, which advances by one per update in the main stage, so the equality test in
// UpdateFrameEvents meets it once.
constexpr int kHoldFrame = 1300;

Board* TheBoard() { return gApp != nullptr ? gApp->GetBoard() : nullptr; }

}  // namespace

DarkFrogSequence::~DarkFrogSequence() { FreeEffects(); }

// Clearing the pointers lets both Init and the destructor call this, in whatever state the effects
// are.
void DarkFrogSequence::FreeEffects() {
  delete mGenieSmoke;
  delete mBoilingSmoke;
  delete mFrogFog;
  mGenieSmoke = mBoilingSmoke = nullptr;
  mFrogFog = nullptr;
}

// Puts every stage value back to its start, so the sequence can be run again on the same object.
// The timelines are emptied before the groups are added, and the old effects are freed before new
// ones take their pointers.
void DarkFrogSequence::Init() {
  const Board* aBoard = TheBoard();
  const bool isHard = aBoard != nullptr && aBoard->IsHardAdventureMode();
  mTexts.clear();
  // The three lines use consecutive text ids: 172 to 174 in hard adventure mode, 169 to 171
  // otherwise.
  const int aFirst = isHard ? 172 : 169;
  const wchar_t* const kNormal[] = {L"Spooky, no? It's like a dark mirror.",
                                    L"Something like that. Either way,", L"how can you defeat... yourself?"};
  const wchar_t* const kHard[] = {L"This evil frog version looks pretty cool, huh?",
                                  L"Maybe he should be the star of Rodovaz of Pellacord",
                                  L"Anyway, en garde!"};
  for (int i = 0; i < 3; ++i)
    mTexts.emplace_back(LocalizedFormat(aFirst + i, isHard ? kHard[i] : kNormal[i]));

  mUpdateCnt = 0;
  mFadingOut = false;
  mStageCounter = 0;
  mNextLevelPending = true;
  mHolding = false;
  mPortraitAlpha = 0;
  mPortraitX = kDarkFrogDestX;
  mPortraitY = kDarkFrogPortraitY;
  mPortraitStepX = mPortraitStepY = 0;
  mFrogOffsetX = mFrogOffsetY = 0;
  mBlinkState = 1;
  mHoldTimer = 0;
  mTattooAlpha = 255;
  mHoldRising = true;
  mStage = kWalk;
  mFrame = 0;
  mGun = aBoard != nullptr ? aBoard->mGun : nullptr;
  mTimelines.clear();

  mMovedX = mMovedY = 0;
  // Without a gun the frog counts as already at its destination. Both distances are then zero, and
  // the walk ends on its first update.
  const float aFrogX = mGun != nullptr ? float(mGun->GetCenterX()) : kDarkFrogDestX;
  const float aFrogY = mGun != nullptr ? float(mGun->GetCenterY()) : kDarkFrogDestY;
  mMoveDX = kDarkFrogDestX - aFrogX;
  mMoveDY = kDarkFrogDestY - aFrogY;
  mMoveStepX = mMoveDX / kDarkFrogMoveTime;
  mMoveStepY = mMoveDY / kDarkFrogMoveTime;

  AddStartGroup();
  AddShakeGroup();
  AddInflationGroup(137, false, false);
  AddLooksGroup(269, false);
  AddInflationGroup(374, false, true);
  AddLooksGroup(454, true);
  mSpin = BorlLib::Component(0, 360, 179, 261);

  FreeEffects();
  MakeSmoke();
  mFrogFog = gApp != nullptr ? gApp->GetPIEffect("FrogFog", true) : nullptr;
  MakeBackground();
}

// The black gains 1.5 per update of the walk and is full at count 170. In the dialogue it falls at
// the same rate, but only once the last line is fading out; before that mStageCounter is timing
// how long the text stays up, and the alpha must remain 255.
float DarkFrogSequence::GetBGAlpha() const {
  float anAlpha = 255;
  if (mStage == kWalk)
    anAlpha = 1.5f * float(mStageCounter);
  else if (mStage == kDialogue && !mTexts.empty() && !mTexts.back().mFadingIn)
    anAlpha = 255 - 1.5f * float(mStageCounter);
  return std::clamp(anAlpha, 0.0f, 255.0f);
}

// Start plus steps taken, with the start worked back from the destination: for a walk of 100, half
// the move time gives the destination minus 50. After the walk the full count is used, which gives
// the destination itself.
float DarkFrogSequence::GetMoveXAmt() const {
  const float aCount = mStage == kWalk ? float(mStageCounter) : kDarkFrogMoveTime;
  return kDarkFrogDestX - mMoveDX + aCount * mMoveStepX;
}

float DarkFrogSequence::GetMoveYAmt() const {
  const float aCount = mStage == kWalk ? float(mStageCounter) : kDarkFrogMoveTime;
  return kDarkFrogDestY - mMoveDY + aCount * mMoveStepY;
}

// Answers true once per run, after the settle stage has set mFadingOut. The pending flag is
// cleared first, so later calls return false and the gun is not moved again.
bool DarkFrogSequence::CanStartNextLevel() {
  if (!mFadingOut || !mNextLevelPending) return false;
  mNextLevelPending = false;
  if (mGun != nullptr) {
    mGun->SetPos(int(kDarkFrogDestX), int(kDarkFrogDestY));
    mGun->SetDestAngle(-3.14159f);
  }
  if (Board* aBoard = TheBoard()) aBoard->mContinueOnLoad = false;
  return true;
}

void DarkFrogSequence::Update() {
  // The count also runs before the start frame, since it is what ends the wait. The stage goes
  // first, so the frame events see the frame number it has just reached.
  ++mUpdateCnt;
  if (mUpdateCnt < mStartFrame) return;
  UpdateStage();
  UpdateFrameEvents();
}

void DarkFrogSequence::UpdateStage() {
  switch (mStage) {
    case kWalk:
      mMovedX += std::fabs(mMoveStepX);
      mMovedY += std::fabs(mMoveStepY);
      ++mStageCounter;
      // Ends on time or on distance, whichever comes first. Distances are summed as absolute
      // values because the gun may start on either side of the destination.
      if (float(mStageCounter) >= kDarkFrogMoveTime ||
          (mMovedX >= std::fabs(mMoveDX) && mMovedY >= std::fabs(mMoveDY))) {
        mStage = kMain;
        if (mGun != nullptr) mGun->SetPos(int(kDarkFrogDestX), int(kDarkFrogDestY));
      }
      // The offset is measured from the destination: a walk of 100 starts near -100, is at -50
      // half way and ends at 0. Draw adds it to artwork that is already laid out at the
      // destination.
      mFrogOffsetX = mMoveStepX * float(mStageCounter) - mMoveDX;
      mFrogOffsetY = mMoveStepY * float(mStageCounter) - mMoveDY;
      break;
    case kMain:
      ++mFrame;
      if (mSpin.Active(mFrame)) mSpin.Update();
      for (BorlLib::AfterEffectsTimeline& aTimeline : mTimelines) aTimeline.Update();
      break;
    case kSettle:
      ++mFrame;
      mPortraitX += mPortraitStepX;
      mPortraitY += mPortraitStepY;
      // Settling takes ten updates from the zero that UpdateFrameEvents left in the counter.
      // Setting mFadingOut here is what lets CanStartNextLevel answer true while the dialogue is
      // still to come.
      if (++mStageCounter == 10) {
        mFadingOut = true;
        mStage = kDialogue;
        mStageCounter = 0;
      }
      mFrogOffsetX += mMoveStepX;
      mFrogOffsetY += mMoveStepY;
      break;
    case kDialogue:
      UpdateDialogue();
      break;
    default:
      break;
  }
}

void DarkFrogSequence::UpdateDialogue() {
  // A line starts to fade in when the one before it reaches 128: from zero at 1.5 per update that
  // is the 86th update, at 129. When fading out nothing waits, and all lines sink together by 2.
  for (SimpleFadeText& aLine : mTexts) {
    if (aLine.mFadingIn) {
      aLine.mAlpha = std::min(aLine.mAlpha + 1.5f, 255.0f);
      if (aLine.mAlpha < 128) break;  // the later lines wait
    } else {
      aLine.mAlpha = std::max(aLine.mAlpha - 2, 0.0f);
    }
  }
  if (mTexts.empty()) {
    mStage = kDone;
    return;
  }
  const SimpleFadeText& aLast = mTexts.back();
  if (!aLast.mFadingIn && aLast.mAlpha <= 0) {
    // The count starts only when the text is gone. At 170 GetBGAlpha has come down to 0 (255 - 1.5
    // * 170), so the two numbers belong together.
    if (++mStageCounter >= 170) mStage = kDone;
  } else if (aLast.mFadingIn && aLast.mAlpha >= 255) {
    // The full text stays for 300 updates. The counter must restart with the fade-out, as
    // GetBGAlpha reads it as the progress of the black from then on.
    if (++mStageCounter > 299) {
      for (SimpleFadeText& aLine : mTexts) aLine.mFadingIn = false;
      mStageCounter = 0;
    }
  }
}

// Runs after every stage update, the walk and the dialogue included. mFrame is 0 through the walk,
// so nothing starts early, and it stands still in the dialogue, where the tests against a lower
// frame go on holding.
void DarkFrogSequence::UpdateFrameEvents() {
  if (mFrame > 450) {
    for (PIL::System* aSmoke : {mGenieSmoke, mBoilingSmoke})
      if (aSmoke != nullptr) aSmoke->Update();
    if (mFrame == 451 && gApp != nullptr) gApp->PlaySample(SOUND_BOSS_DARK_FROG_TRANSFORMATION, 5);
  }
  // Falls from 255 at frame 1251 and reaches 0 at frame 1335. It then goes on below zero, so
  // DrawPortrait clamps it.
  if (mFrame > 1250) mTattooAlpha -= 3;
  if (mFrame <= 500) return;
  // Passes 255 at frame 1128 and keeps growing, so it is capped where it is drawn.
  if (mFrame > 1000) mPortraitAlpha += 2;
  // Steps at frames 1205, 1210 and so on to 1245. The state goes from 1 to 0 at 1205 and to -1 at
  // 1210, where the lids are gone; the further steps down to -8 look the same.
  if (mFrame > 1200 && mFrame < 1250 && mFrame % 5 == 0) --mBlinkState;
  // A missing "FrogFog" is left out.
  if (mFrame > 950 && mFrogFog != nullptr) {
    // Rebuilt from identity on each update so the scale does not build up. The move comes after
    // the scale and is therefore not halved with it.
    mFrogFog->mDrawTransform = FaynTransform2D();
    if (!GameUsesHighResArt()) mFrogFog->mDrawTransform.Scale(0.5f, 0.5f);
    mFrogFog->mDrawTransform.Translate(float(DownScaled(800)), float(DownScaled(220)));
    mFrogFog->Update();
  }
  if (mFrame == kHoldFrame) {
    mBlinkState = 0;
    mHolding = true;
  }
  if (!mHolding) return;
  // The timer climbs to 60 and returns to 0 in twos. Counting from frame 1300, the lids lift at
  // frame 1329 and the settle stage is set at frame 1359.
  if (mHoldRising) {
    mHoldTimer += 2;
    if (mHoldTimer >= 60) {
      mBlinkState = -1;
      mHoldRising = false;
    }
    return;
  }
  mHoldTimer -= 2;
  if (mHoldTimer > 0) return;
  mHolding = false;
  mStage = kSettle;
  mStageCounter = 0;
  mMovedX = mMovedY = 0;
  mMoveStepX = (kDarkFrogDestX - kDarkFrogDestX) / kDarkFrogMoveTime;
  mMoveStepY = 0;
  mPortraitStepX = (kDarkFrogDestX - mPortraitX) / kDarkFrogMoveTime;
  mPortraitStepY = (kDarkFrogPortraitY - mPortraitY) / kDarkFrogMoveTime;
}

void DarkFrogSequence::Draw(Graphics* g) {
  if (mUpdateCnt < mStartFrame) return;
  const float aBGAlpha = GetBGAlpha();
  g->PushState();
  g->SetColor(Color(0, 0, 0, int(aBGAlpha)));
  // The black reaches 80 units past the screen on both sides: it starts at -80 and is 160 wider.
  g->WinFillRect(Scaled(-80), 0, ScreenWidth() + Scaled(160), ScreenHeight());
  const bool isColourised = aBGAlpha > 0 && aBGAlpha < 255;
  if (isColourised) {
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, int(aBGAlpha)));
  }
  for (const BGElementParams& aPiece : mBGElements)
    if (aPiece.mImage != nullptr) g->DrawImage(aPiece.mImage, aPiece.mX, aPiece.mY);
  g->SetColorizeImages(false);
  for (PIL::System* aSmoke : {mBoilingSmoke, mGenieSmoke})
    if (aSmoke != nullptr) aSmoke->Draw(g, false, 0, 0);

  // The frog's drawing: the spin, about a point 80 to the frog's right on a wide screen, and the walk.
  Graphics3D* a3D = g->Get3D();
  bool isTransformed = false;
  FaynTransform2D aTransform;
  if (mSpin.Active(mFrame) && mSpin.mValue != 0 && a3D != nullptr) {
    // The display's own aspect: the logical screen is 4:3 on every display.
    const DDInterface* aDisplay = gApp != nullptr ? gApp->mDDInterface : nullptr;
    const bool isFourThree = aDisplay == nullptr || aDisplay->mAspect == Ratio(4, 3);
    const float cx = Scaled(kDarkFrogDestX + (isFourThree ? 0 : 80));
    const float cy = Scaled(kDarkFrogDestY);
    // Moving the pivot to the origin, turning, and moving it back makes the frog spin in place and
    // not about the screen's corner.
    aTransform.Translate(-cx, -cy);
    aTransform.RotateDeg(mSpin.mValue);
    aTransform.Translate(cx, cy);
    isTransformed = true;
  }
  bool isTranslated = false;
  // In the main stage the timelines stand at the destination, so no offset is added. Without 3D a
  // plain translation of the graphics carries the walk, in whole units, and the spin is left out.
  if (mStage != kMain) {
    if (a3D != nullptr) {
      aTransform.Translate(Scaled(mFrogOffsetX), Scaled(mFrogOffsetY));
      isTransformed = true;
    } else {
      g->Translate(Scaled(int(mFrogOffsetX)), Scaled(int(mFrogOffsetY)));
      isTranslated = true;
    }
  }
  if (isTransformed) a3D->PushTransform(aTransform, true);
  for (const BorlLib::AfterEffectsTimeline& aTimeline : mTimelines) aTimeline.Draw(g, int(aBGAlpha));
  if (isTransformed) a3D->PopTransform();
  // Takes back exactly what was added above, with the same truncation to int, so no remainder is
  // left in the translation.
  if (isTranslated) g->Translate(-Scaled(int(mFrogOffsetX)), -Scaled(int(mFrogOffsetY)));
  g->PopState();

  DrawPortrait(g);
  if (mStage != kDialogue) return;
  Font* aFont = FONT_BOSS_TAUNT;
  if (aFont == nullptr) return;
  g->PushState();
  g->SetFont(aFont);
  for (size_t i = 0; i < mTexts.size(); ++i) {
    const SimpleFadeText& aLine = mTexts[i];
    if (aLine.mAlpha <= 0) continue;
    g->SetColor(Color(255, 255, 255, int(aLine.mAlpha)));
    const int x = (ScreenWidth() - aFont->StringWidth(aLine.mText)) / 2;
    g->DrawString(aLine.mText, x, Scaled(300) + int(i) * aFont->GetHeight());
  }
  g->PopState();
}

// Uses the same anchor sums as BossDarkFrog::DrawPiece, so at equal positions the portrait and the
// fight's figure coincide. A change to 146 or 134 has to be made in both.
void DarkFrogSequence::DrawPortrait(Graphics* g) {
  const int ax = int(2 * mPortraitX - 146);
  const int ay = int(2 * mPortraitY - 134);
  const auto Piece = [&](Image* theImage, int theId) {
    if (theImage != nullptr)
      g->DrawImage(theImage, DownScaled(ImgXOfs(theId) + ax), DownScaled(ImgYOfs(theId) + ay));
  };
  const auto Opacity = [&](float theAlpha) {
    const int anAlpha = int(std::clamp(theAlpha, 0.0f, 255.0f));
    g->SetColorizeImages(anAlpha < 255);
    g->SetColor(Color(255, 255, 255, anAlpha));
  };
  const float aPortrait = std::min(mPortraitAlpha, 255.0f);
  g->PushState();
  Opacity(aPortrait);
  if (aPortrait > 0) {
    Piece(IMAGE_BOSS_DARKFROG_BACK, IMAGE_BOSS_DARKFROG_BACK_ID);
    Piece(IMAGE_BOSS_DARKFROG_TOP, IMAGE_BOSS_DARKFROG_TOP_ID);
    if (mBlinkState > 0)
      Piece(IMAGE_BOSS_DARKFROG_BLINK1, IMAGE_BOSS_DARKFROG_BLINK1_ID);
    else if (mBlinkState == 0)
      Piece(IMAGE_BOSS_DARKFROG_BLINK2, IMAGE_BOSS_DARKFROG_BLINK2_ID);
  }
  // Drawn between the body and the tattoos, and even while the portrait itself is still invisible,
  // since the fog begins at frame 951 and the portrait at 1001.
  if (mFrogFog != nullptr) {
    g->PushState();
    mFrogFog->Draw(g);
    g->PopState();
  }
  // The tattoos appear with the portrait and switch to their own alpha once it is full. That alpha
  // is still 255 at the switch, so there is no jump.
  const float aTattoo = mPortraitAlpha >= 255 ? std::max(mTattooAlpha, 0.0f) : aPortrait;
  Opacity(aTattoo);
  if (aTattoo > 0) {
    Piece(IMAGE_BOSS_DARKFROG_TAT1, IMAGE_BOSS_DARKFROG_TAT1_ID);
    Piece(IMAGE_BOSS_DARKFROG_TAT2, IMAGE_BOSS_DARKFROG_TAT2_ID);
  }
  // The tattoos may have left a lower opacity, so the portrait's is set again for the tongue.
  Opacity(aPortrait);
  if (aPortrait > 0) Piece(IMAGE_BOSS_DARKFROG_TONGUE, IMAGE_BOSS_DARKFROG_TONGUE_ID);
  g->PopState();
}

}  // namespace Fayn

// The stone head's art: the break composition or the volcano once it has swelled, the steam, the face with
// its eyes overlay, the eye glows, the rock chunks, and either the eye shots or the transformation's lines.
#include "Corvane/Bosses/BossStoneHead.h"

#include "AELib/Composition.h"
#include "AELib/CumulativeTransform.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/BossVolcano.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ResourceTable.h"

#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Transform.h"
#include "FaynAppFramework/Images/Image.h"

#include <algorithm>

namespace Fayn {

namespace {

// The break composition's update from which the volcano is drawn in its place.
constexpr int kVolcanoShownUpdate = 149;

// Without an app the number is used at full size, with theAdd still applied.
int StoneHeadDownScaled(int n, int theAdd) {
  return gApp != nullptr ? gApp->DownScaleNum(n, theAdd) : n + theAdd;
}

// Leaves colourizing on; callers either switch it off or wrap the drawing in PushState and
// PopState.
void ColorizeStoneHead(Graphics* g, int theAlpha) {
  g->SetColorizeImages(true);
  g->SetColor(Color(255, 255, 255, std::clamp(theAlpha, 0, 255)));
}

// The transformation's lines by mode: the heroic adventure's are its own.
struct StoneHeadLine {
  int mId;
  const wchar_t* mText;
};
constexpr StoneHeadLine kNormalLines[3] = {{125, L"Maybe that wasn't my true face."},
                                           {126, L"I have an even truer one!"},
                                           {127, L"You cannot defeat the truest face of Vael Orvash!"}};
constexpr StoneHeadLine kHeroicLines[3] = {{128, L"Actually, this never was my true face."},
                                           {129, L"I was just trying out my Hallowe'en costume"},
                                           {130, L"Let's dance one more time!"}};

}  // namespace

// Without a level or board the normal lines are used. The font and colour set here are undone by
// the PopState that closes DrawBossSpecificArt.
void BossStoneHead::DrawTransformationLines(Graphics* g) {
  Font* aFont = FONT_BOSS_TAUNT;
  if (aFont == nullptr) return;
  const Board* aBoard = mLevel != nullptr ? mLevel->mBoard : nullptr;
  const StoneHeadLine* aLines =
      aBoard != nullptr && aBoard->IsHardAdventureMode() ? kHeroicLines : kNormalLines;
  g->SetFont(aFont);
  // mTextAlpha may run past 255, so it is capped before it becomes a colour component.
  g->SetColor(Color(0, 0, 0, int(std::min(mTextAlpha, 255.0f))));
  const int aYs[3] = {StoneHeadDownScaled(530, 0), StoneHeadDownScaled(630, 0), StoneHeadDownScaled(730, 0)};
  for (int i = 0; i < 3; ++i)
    g->WriteString(LocalizedText(aLines[i].mId, aLines[i].mText), 0, aYs[i], ScreenWidth(), 0);
}

void BossStoneHead::DrawBossSpecificArt(Graphics* g) {
  // At full stretch the face is no longer drawn, and the break composition or the volcano takes
  // its place.
  const bool hasSwelled = mStretch >= MAX_STONE_HEAD_STRETCH;
  if (hasSwelled && mBreakComp != nullptr) {
    // Update 149 still draws the composition; 150 is the first to draw the volcano.
    if (mBreakComp->GetUpdateCount() > kVolcanoShownUpdate) {
      if (mVolcanoBoss != nullptr) mVolcanoBoss->Draw(g);
    } else {
      AELib::CumulativeTransform aTransform;
      // Moves the composition by the boss's distance from the middle of the screen. A boss exactly
      // in the middle leaves just the fixed offset of -193 and -91 layout units.
      aTransform.Translate(float(Scaled(GetX()) - ScreenWidth() / 2 + Scaled(-193)),
                           float(Scaled(GetY()) - ScreenHeight() / 2 + Scaled(-91)));
      const int aDuration = mBreakComp->GetMaxDuration();
      // Once the composition has run out, its last frame is held until the volcano replaces it.
      // With a duration of 120, count 119 passes -1 and count 120 passes frame 119.
      const int aFrame = mBreakComp->GetUpdateCount() < aDuration ? -1 : aDuration - 1;
      const float aScale = gApp != nullptr ? float(gApp->DownScaleNum(1.0)) : 1.0f;
      mBreakComp->Draw(g, &aTransform, aFrame, aScale);
    }
  }

  for (const Steam& aPuff : mSteam) {
    if (aPuff.mImage == nullptr) continue;
    // The smaller alpha wins, so a puff is never more opaque than the boss.
    const int a = int(std::min(aPuff.mAlpha, mAlpha));
    if (a != 255) ColorizeStoneHead(g, a);
    Transform aTransform;
    aTransform.Scale(aPuff.mScale, aPuff.mScale);
    aTransform.RotateRad(aPuff.mAngle);
    // Puff positions are relative to the boss's centre, so steam moves with it.
    g->DrawImageTransformF(aPuff.mImage, aTransform, Scaled(mX + aPuff.mX), Scaled(mY + aPuff.mY));
    g->SetColorizeImages(false);
  }

  // Half the stretched size is taken off, which keeps the face centred while it swells: at width
  // 200 and stretch 1.5 the left edge is 150 units left of mX.
  const float aKX = mX - float(mWidth) * mStretch / 2.0f + float(mShakeX);
  const float aKY = mY - float(mHeight) * mStretch / 2.0f + float(mShakeY);
  const bool isShown = BorlLib::_geq(mAlpha, 255.0f, 1e-6f);
  if (!hasSwelled) {
    if (Image* aFaces = IMAGE_BOSS_STONEHEAD_FACES; aFaces != nullptr) {
      // Cel 1 is for a boss without health or a steam timer of 195 and up, cel 2 for a timer from
      // 1 to 194, and cel 0 for the rest.
      const int aCel = mHP <= 0.0f || mSteamTimer > 194 ? 1 : (mSteamTimer > 0 ? 2 : 0);
      if (mHP <= 0.0f) {
        // Only a boss without health is drawn stretched, and this branch ignores mAlpha. The
        // position is scaled from layout units, while the size starts from the image's own pixels
        // and is multiplied by the stretch alone.
        const TRect<int> aRect(int(Scaled(aKX)), int(Scaled(aKY)),
                               int(float(aFaces->GetCelWidth()) * mStretch),
                               int(float(aFaces->GetCelHeight()) * mStretch));
        g->DrawImageCel(aFaces, aRect, aCel);
      } else {
        g->PushState();
        if (!isShown) ColorizeStoneHead(g, int(mAlpha));
        g->DrawImageCel(aFaces, int(Scaled(aKX)), int(Scaled(aKY)), aCel);
        g->PopState();
      }
    }
  }

  // This state lasts to the end of the method, so the fade set here does not reach the caller.
  g->PushState();
  if (!isShown) ColorizeStoneHead(g, int(mAlpha));
  // The overlay needs a fully opaque boss, no steam and no transformation, so it appears only over
  // face cel 0 or 1.
  if (mSteamTimer == 0 && !mTransforming && isShown && IMAGE_BOSS_STONEHEAD_EYES != nullptr) {
    g->DrawImageCel(IMAGE_BOSS_STONEHEAD_EYES, int(Scaled(aKX) + float(StoneHeadDownScaled(50, -1))),
                    int(Scaled(aKY) + float(StoneHeadDownScaled(58, 0))), mEyeCel);
  }
  if (!mTransforming) {
    for (EyeAnim* anEye : {&mLeftEye, &mRightEye}) {
      // Each eye gets its own state, so what it changes cannot affect the other eye or the rocks.
      g->PushState();
      anEye->Draw(g);
      g->PopState();
    }
  }
  if (Image* aRocks = IMAGE_BOSS_STONEHEAD_ROCKS; aRocks != nullptr) {
    for (const RockChunk& aRock : mRocks) {
      if (aRock.mAlpha != 255.0f) ColorizeStoneHead(g, int(aRock.mAlpha));
      // Chunks are drawn at half the cel's size, from their own positions and not relative to the
      // boss.
      const TRect<int> aRect(int(Scaled(aRock.mX)), int(Scaled(aRock.mY)),
                             int(float(aRocks->GetCelWidth()) * 0.5f),
                             int(float(aRocks->GetCelHeight()) * 0.5f));
      // A cel number outside the picture is held to its first or last cel.
      g->DrawImageCel(aRocks, aRect, std::clamp(aRock.mCel, 0, aRocks->GetCelCount() - 1));
      g->SetColorizeImages(false);
    }
  }
  const bool isTeleporting = mTeleportState != 0;
  if (isTeleporting) {
    // Lets shots and text be drawn outside the caller's clip area. This push is conditional, so
    // its pop must come before the outer one and under the same condition.
    g->PushState();
    g->ClearClipRect();
  }
  const Board* aBoard = mLevel != nullptr ? mLevel->mBoard : nullptr;
  // A missing board counts as not paused. The other branch is reached by a pause as well as by the
  // transformation, so the text's alpha and visibility flag decide whether any lines appear.
  if (!mTransforming && (aBoard == nullptr || !aBoard->IsPaused())) {
    for (const BossBullet& aShot : mBullets) {
      // Skips shots whose fire delay is still running, whose mUserInt1 is 0 or which have no eye
      // object to draw.
      if (aShot.mFireDelay < 1 && aShot.mUserInt1 != 0 && EyeOf(aShot) != nullptr)
        EyeOf(aShot)->Draw(g, int(mAlpha));
    }
  } else if (mTextAlpha > 0.0f && mTextVisible) {
    DrawTransformationLines(g);
  }
  if (isTeleporting) g->PopState();
  g->PopState();
}

}  // namespace Fayn

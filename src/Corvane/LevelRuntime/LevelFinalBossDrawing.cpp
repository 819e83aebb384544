// The final-boss scene's pictures: the dais and its rocks, the cloaked boss and its eggs, the frog on the
// dais, the torch taunt and the closing figures and texts.
#include "Corvane/LevelRuntime/Level.h"

#include "AELib/Composition.h"
#include "AELib/CumulativeTransform.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Effects/FrogFlyOff.h"
#include "Corvane/LevelRuntime/FinalBossSupport.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"
#include "Corvane/Screens/ScreenImages.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/FaynTransform.h"
#include "FaynAppFramework/Foundation/Transform.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Particles/PIEffect.h"

#include <algorithm>

namespace Fayn {

namespace {

constexpr float kFinalBossPi = 3.14159f;
// Compared with mFinalBossTimer, which counts upwards during the closing texts.
constexpr int kClosingFigureFrames = 569;  // closing timer after which the cloaked figure is gone

// A rock turns as it fades, two and a half half-turns by the time it is gone.
void DrawRock(Graphics* g, const DaisRock& theRock) {
  g->SetColorizeImages(true);
  g->SetColor(White(int(theRock.mAlpha)));
  Transform aTransform;
  aTransform.Scale(theRock.mScale, theRock.mScale);
  // The angle follows the alpha alone: 0 at 255, and at 204 a fifth of the fade gives half of pi,
  // a quarter turn.
  aTransform.RotateRad(kFinalBossPi * ((255 - theRock.mAlpha) / 255 * 2.5f));
  g->DrawImageTransformF(theRock.mImage, aTransform, theRock.mX, theRock.mY);
}

// Writes theText centred on x.
void WriteCentred(Graphics* g, Font* theFont, const FaynString& theText, int x, int y) {
  // Half the text's width is taken off x, so the font passed in must be the one already set on g.
  g->WriteString(theText, x - theFont->StringWidth(theText) / 2, y);
}

}  // namespace

void Level::DrawDaisRocks(Graphics* g) {
  for (const DaisRock& aRock : mDaisRocks) DrawRock(g, aRock);
}

// Draws from back to front: torches, blackout, base, dais, rocks, then either the frog or the
// cloaked boss with its eggs. It follows the same level rule as the update, so states above 9 are
// drawn on any level.
void Level::DrawFinalBossScene(Graphics* g) {
  if ((!IsFinalBossLevel() && mFinalBossState <= 9) || mApp == nullptr) return;
  GameApp& anApp = *mApp;
  const float s = mCloakedBossScale;
  // At full scale the drop is 0; at half scale it is half of the scaled 189. The dais, the frog
  // and the shrinking boss all add it, which keeps them together.
  const float aDrop = float(anApp.DownScaleNum(189)) * (1 - s);  // the dais sinks as the scene shrinks
  const int aShake = anApp.DownScaleNum(mDaisShake);

  for (Torch& aTorch : mTorches) aTorch.DrawAbove(g);
  // The blackout goes over the torches but under everything drawn below, so the dais and the frog
  // stay visible against black. Rumble can push the alpha past 255, hence the cap.
  if (mBlackoutAlpha > 0) {
    g->SetColor(Black(int(std::min(255.0f, mBlackoutAlpha))));
    g->WinFillRect(anApp.ScaleNum(-80), 0, anApp.mWidth + anApp.ScaleNum(160), anApp.mHeight);
  }
  // Manifest offsets are 160 too far right for this layout, so that is removed before scaling.
  // AddDaisRock does the same.
  auto aManifestX = [&anApp](int theId) { return anApp.DownScaleNum(ImgXOfs(theId) - 160); };
  auto aManifestY = [&anApp](int theId) { return anApp.DownScaleNum(ImgYOfs(theId)); };
  if (IsFinalBossLevel() && IMAGE_LEVELS_BOSS6PART1_BASE != nullptr)
    g->DrawImage(IMAGE_LEVELS_BOSS6PART1_BASE, aManifestX(IMAGE_LEVELS_BOSS6PART1_BASE_ID),
                 aManifestY(IMAGE_LEVELS_BOSS6PART1_BASE_ID));
  // From state 9 on the dais has shrunk away and is no longer drawn.
  if (Image* aDais = IMAGE_LEVELS_BOSS6PART1_DIAS; aDais != nullptr && mFinalBossState <= 8) {
    const float aWidth = float(aDais->GetWidth());
    const float aHeight = float(aDais->GetHeight());
    // Half of the lost width is added so that the dais shrinks about its centre: 400 wide at scale
    // 0.5 moves right by 100. The shake pushes it right and up by the same amount.
    const float x =
        float(aManifestX(IMAGE_LEVELS_BOSS6PART1_DIAS_ID)) + (aWidth - s * aWidth) / 2 + float(aShake);
    const float y = float(aManifestY(IMAGE_LEVELS_BOSS6PART1_DIAS_ID)) + (aHeight - s * aHeight) / 2 -
                    float(aShake) + aDrop;
    g->DrawImage(aDais, int(x), int(y), int(s * aWidth), int(s * aHeight));
  }
  for (const DaisRock& aRock : mDaisRocks) {
    DrawRock(g, aRock);
    // DrawRock leaves colouring on, and the pictures that follow must not take on a rock's fading
    // alpha.
    g->SetColorizeImages(false);
  }

  // After state 3 the cloaked boss is off the dais, so this branch returns before it and the eggs
  // are reached.
  if (mFinalBossState > 3) {
    if (mFinalBossState == 7 || mFinalBossState == 8) {
      // The frog stands on the dais and sinks with it.
      if (mGun == nullptr) return;
      const float anAngle = mGun->GetAngle();
      if (Image* aShadow = IMAGE_FROG_SHADOW) {
        FaynTransform2D aMatrix;
        aMatrix.Scale(s, s);
        // The opposite moves before and after the rotation make the shadow turn about a point
        // slightly off its centre, unlike the frog, which turns about its own.
        aMatrix.Translate(float(anApp.ScaleNum(-2)), float(anApp.ScaleNum(3)));
        aMatrix.RotateRad(anAngle);
        aMatrix.Translate(float(anApp.ScaleNum(2)), float(anApp.ScaleNum(-3)));
        const float x =
            float(anApp.ScaleNum(mGun->GetCurX())) + (1 - s) * float(anApp.DownScaleNum(-2)) + float(aShake);
        const float y = float(anApp.ScaleNum(mGun->GetCurY())) + (1 - s) * float(anApp.DownScaleNum(20)) +
                        aDrop - float(aShake);
        g->DrawImageMatrix(aShadow, aMatrix, aShadow->GetCelRect(1), x, y);
      }
      if (Image* aFrog = IMAGE_LARGE_FROG) {
        FaynTransform2D aMatrix;
        // The frog picture is drawn at half size even at full scale, then shrinks with the dais.
        aMatrix.Scale(0.5f * s, 0.5f * s);
        aMatrix.RotateRad(anAngle);
        const float x = float(anApp.ScaleNum(mGun->GetCenterX()) + aShake - anApp.DownScaleNum(2));
        const float y = float(anApp.ScaleNum(mGun->GetCenterY()) - anApp.DownScaleNum(10)) +
                        (1 - s) * float(anApp.DownScaleNum(30)) + aDrop - float(aShake);
        g->DrawImageMatrix(aFrog, aMatrix, x, y);
      }
    } else if (mFrogFlyOff != nullptr) {
      mFrogFlyOff->Draw(g);
    }
    return;
  }
  if (mFinalBossState < 0) return;

  // The cloaked boss: squishing as it lands, rattling as it throws and shrinks away.
  if (AELib::Composition* aComp = CloakedBossComp(*this, mFinalBossState <= 1 ? "squish" : "rattle")) {
    const int aCount = aComp->GetUpdateCount();
    // A finished animation holds its last frame, which is the duration minus 1. A count of 0, as
    // after the rewind following a throw, shows frame 1 instead.
    int aFrame = std::min(aCount, aComp->GetMaxDuration() - 1);
    if (mFinalBossState == 0 || aCount == 0) aFrame = 1;
    AELib::CumulativeTransform aTransform;
    aTransform.Translate(mCloakedBossX, mCloakedBossY);
    // The boss itself is scaled in state 3 alone. The added offset moves its corner inwards as it
    // shrinks: at scale 0.5, a width of 600 adds 200 plus half of the scaled 80.
    if (mFinalBossState == 3) {
      const float aCompWidth = float(anApp.DownScaleNum(aComp->mWidth));
      const float aCompHeight = float(anApp.DownScaleNum(aComp->mHeight));
      aTransform.mTransform.Scale(s, s);
      aTransform.Translate((1 - s) * float(anApp.DownScaleNum(80)) + (aCompWidth - s * aCompWidth) / 1.5f,
                           (aCompHeight - s * aCompHeight) / 1.5f + aDrop);
    }
    aComp->Draw(g, &aTransform, aFrame, anApp.DownScaleNum(1.0f));
  }
  for (const TorchLevelEgg& anEgg : mTorchEggs) {
    // The scale also fades the eggs, so they vanish along with the shrinking boss: alpha 255 at
    // scale 0.5 gives 127.
    const int anAlpha = int(anEgg.mAlpha * s);
    if (anAlpha != 255) g->SetColorizeImages(true);
    g->SetColor(White(anAlpha));
    if (Image* aGlow = IMAGE_BOSSES_EGG_ADD) {
      g->SetDrawMode(1);
      g->DrawImageRotatedF(aGlow, anEgg.mX + float(anApp.DownScaleNum(-30)),
                           anEgg.mY + float(anApp.DownScaleNum(-30)), anEgg.mAngle);
      // The egg itself needs the normal mode, so the glow's mode is undone first.
      g->SetDrawMode(0);
    }
    if (Image* anImage = IMAGE_BOSSES_EGG) g->DrawImageRotatedF(anImage, anEgg.mX, anEgg.mY, anEgg.mAngle);
    g->SetColorizeImages(false);
  }
}

void Level::DrawFinalBossToplevel(Graphics* g) {
  if (mApp == nullptr) return;
  GameApp& anApp = *mApp;
  const bool aHeroic = mBoard != nullptr && mBoard->IsHardAdventureMode();
  Font* aFont = FONT_BOSS_TAUNT;
  const TavrinLoc& aLoc = anApp.mTavrinLoc;

  const bool aBossIntro = mBoard != nullptr && mBoard->GetGameState() == 11;
  // The fade already runs in state 5, but the taunt waits until the frog has landed and there is a
  // gun to place it around.
  if (mTauntFade > 0 && !aBossIntro && mFinalBossState > 5 && mGun != nullptr && aFont != nullptr) {
    // The first line fades out well before the second.
    const FaynString aFirst =
        aHeroic ? aLoc.GetString(522, L"Way too bright!") : aLoc.GetString(523, L"In darkness I await.");
    const FaynString aSecond = aHeroic ? aLoc.GetString(524, L"Kill those torches!")
                                       : aLoc.GetString(525, L"Extinguish the torches!");
    const float fx = float(mGun->GetCenterX());
    const float fy = float(mGun->GetCenterY());
    g->SetFont(aFont);
    // Subtracting 350 makes the first line end early. From 700 it starts to dim after 74 updates
    // and is gone after 270, whereas the second line starts to dim after 343 and lasts until 539.
    if (mTauntFade - 350 > 0) {
      g->SetColor(Black(int(std::min(mTauntFade - 350, 255.0f))));
      WriteCentred(g, aFont, aFirst, int(anApp.ScaleNum(fx)), int(anApp.ScaleNum(fy - 90)));
    }
    g->SetColor(Black(int(std::min(mTauntFade, 255.0f))));
    WriteCentred(g, aFont, aSecond, int(anApp.ScaleNum(fx)), int(anApp.ScaleNum(fy + 120)));
  }

  if (mFinalBossState <= 10) return;
  // Without the explosion the boss is uncovered when the scene shows it.
  const bool aCovered =
      mCloakExplosion != nullptr ? mCloakExplosion->mFrameNum < kCloakRevealFrame : !mShowBoss;
  // The timer keeps this block open after the reveal, so the figure can stay behind the explosion
  // until kClosingFigureFrames.
  if ((aCovered || mFinalBossTimer > 0) && mBoss != nullptr) {
    const int bx = int(anApp.ScaleNum(mBoss->mX));
    const int by = int(anApp.ScaleNum(mBoss->mY));
    const int o = anApp.DownScaleNum(32);
    // An arm image at its manifest place, beside the boss and lowered with the figure.
    auto aDrawArm = [&](Image* theImage, int theId) {
      const int x = bx + anApp.DownScaleNum(ImgXOfs(theId) - 160) - theImage->GetWidth() / 2 - o;
      // BossDescends raises mCloakedBossY towards 0, and that is what brings the arm down to the
      // boss's place.
      const int y = int(float(anApp.DownScaleNum(ImgYOfs(theId)) + by) + mCloakedBossY -
                        float(theImage->GetHeight() / 2));
      g->DrawImage(theImage, x, y);
    };
    if (Image* aShadow = IMAGE_BOSS_LAME_CLOAKEDBOSS_ARMDOWN_SHADOW;
        aShadow != nullptr && mFinalBossTimer <= kClosingFigureFrames) {
      g->SetColorizeImages(true);
      g->SetColor(White(128));
      aDrawArm(aShadow, IMAGE_BOSS_LAME_CLOAKEDBOSS_ARMDOWN_SHADOW_ID);
      g->SetColorizeImages(false);
    }
    // A negative cel means the clap hasn't begun, so the arm hangs at rest.
    if (mClapCel < 0) {
      if (Image* aRest = IMAGE_BOSS_LAME_CLOAKEDBOSS_ARMDOWN_REST)
        aDrawArm(aRest, IMAGE_BOSS_LAME_CLOAKEDBOSS_ARMDOWN_REST_ID);
    } else if (Image* aClap = IMAGE_BOSS_LAME_CLOAKEDBOSS_CLAP;
               aClap != nullptr && mFinalBossTimer <= kClosingFigureFrames) {
      // The cel number keeps rising through the fade-out, so it is held at the last picture.
      const int aCel = std::min(mClapCel, aClap->GetCelCount() - 1);
      g->DrawImageCel(aClap, bx - aClap->GetCelWidth() / 2 - o,
                      int(float(by - aClap->GetCelHeight() / 2) + mCloakedBossY), aCel);
    }
  }

  // The texts and the explosion belong to state 12, while the figure above can also be drawn in
  // states 11 and 13.
  if (mFinalBossState != 12) return;
  if (aFont != nullptr) {
    const FaynString aLines[3] = {
        aHeroic ? aLoc.GetString(529, L"Hey, Frog, it's me again!") : aLoc.GetString(526, L"Tremble, frog!"),
        aHeroic ? aLoc.GetString(530, L"I'm the chicken guy pretending to be Vael Orvash!")
                : aLoc.GetString(527, L"You face Vael Orvash!"),
        aHeroic ? FaynString() : aLoc.GetString(528, L"Prepare to witness my true form!")};
    g->SetFont(aFont);
    for (int k = 0; k < 3; ++k) {
      // A line that hasn't started or has faded out is skipped, but its row stays reserved because
      // y depends on k.
      if (mEndTextAlpha[k] <= 0) continue;
      g->SetColor(Black(int(mEndTextAlpha[k])));
      g->WriteString(aLines[k], 0, anApp.DownScaleNum(550) + k * aFont->GetHeight(), anApp.mWidth, 0);
    }
  }
  // Drawn last, so the explosion covers the figure while it is being swapped. Frame 0 means it
  // hasn't started, and from its last frame on it is no longer drawn.
  if (mCloakExplosion != nullptr && mCloakExplosion->mFrameNum > 0 &&
      mCloakExplosion->mFrameNum < float(mCloakExplosion->mLastFrameNum))
    mCloakExplosion->Draw(g);
}

}  // namespace Fayn

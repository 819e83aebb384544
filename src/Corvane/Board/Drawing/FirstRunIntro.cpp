// The first-run intro's overlay: the story (the cloaked boss, the burst, the story lines, the croaking
// frog), the zoom out of the story picture after the click, and the adventure map it opens onto. Without
// 3D the zooms are left out: the story fades to black and the map fades in from black.
#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Board/BoardGlobals.h"
#include "Corvane/Effects/FrogFlyOff.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Map/MapScreen.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"
#include "Corvane/Screens/ScreenImages.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Drawing/Graphics3D.h"
#include "FaynAppFramework/Foundation/FaynTransform.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Renderer/D3DInterface.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

namespace {

// The burst has run long enough for the cloaked boss to stand in its smoke.
constexpr float kCloakedBossFrame = 108.0f;

void DrawIntroImageAt(Graphics* g, Image* theImage, int x, int y) {
  if (theImage != nullptr) g->DrawImage(theImage, x, y);
}

}  // namespace

// DrawOverlay calls this while mFirstRunIntro is set. The layers go down in painter's order:
// story, zooming picture, frog, prompt, then the map. The method only reads mIntroCurve and the
// text alphas, so their pace is set elsewhere; what it does change is the map screen's alpha, near
// the end.
void Board::DrawFirstRunIntro(Graphics* g) {
  if (g == nullptr || mApp == nullptr) return;
  GameApp& anApp = *mApp;
  const int bx = anApp.mScreenBounds.mX;
  Graphics3D* a3D = g->Get3D();

  // The story, while the frog leaps out of the shooter.
  if (mFrogFlyOff != nullptr && mFrogFlyOff->mJumpingOut) {
    // Without a burst effect the boss shows at once; with one he waits for frame 108. The burst is
    // drawn after him, so its smoke lies over him.
    if (mIntroBurstFX == nullptr || mIntroBurstFX->mFrameNum >= kCloakedBossFrame) {
      const int aBossX = mWidth / 2 + anApp.DownScaleNum(-154);
      const int aBossY = anApp.DownScaleNum(40);
      g->PushState();
      // At 255 the images need no tint, so colorizing is switched on only below that. The push and
      // pop around the block keep the tint off the burst and the text.
      if (mIntroFadeAlpha <= 254) {
        g->SetColorizeImages(true);
        g->SetColor(White(mIntroFadeAlpha));
      }
      for (ResourceId anId :
           {IMAGE_BOSS_LAME_CLOAKEDBOSS_ARMDOWN_SHADOW_ID, IMAGE_BOSS_LAME_CLOAKEDBOSS_ARMDOWN_REST_ID})
        DrawIntroImageAt(g, GetImageById(anId), anApp.DownScaleNum(ImgXOfs(anId)) + aBossX,
                         anApp.DownScaleNum(ImgYOfs(anId)) + aBossY);
      g->PopState();
    }
    if (mIntroBurstFX != nullptr) mIntroBurstFX->Draw(g);

    Font* aFont = FONT_BOSS_TAUNT;
    g->SetFont(aFont);
    int aLine = 0;
    bool isAllShown = false;
    for (const SimpleFadeText& aText : mIntroTexts) {
      // The lines come in one after another, and the first one still at zero ends the loop. aLine
      // therefore counts the lines already drawn and sets the height of the next, 65 art units
      // lower.
      if (aText.mAlpha <= 0) break;
      g->SetColor(White(int(aText.mAlpha)));
      if (aFont != nullptr)
        g->WriteString(aText.mText, 0, mHeight / 2 + anApp.DownScaleNum(-60) + anApp.DownScaleNum(65) * aLine,
                       mWidth, 0);
      // This is rewritten on each pass, so only the last text at full alpha can leave it true. An
      // early break or an empty list leaves it false.
      isAllShown = &aText == &mIntroTexts.back() && aText.mAlpha >= 255;
      ++aLine;
    }
    if (isAllShown && !mIntroSkipped && gIntroRibbitTimer <= 0)
      DrawIntroImageAt(g, IMAGE_FROG_RIBBIT,
                       int(anApp.ScaleNum(mFrogFlyOff->mX) + float(anApp.ScaleNum(-60))),
                       int(anApp.ScaleNum(mFrogFlyOff->mY) - float(anApp.ScaleNum(120))));
  }

  // After the click the story picture turns, grows and slides away, the frog with it.
  g->SetColorizeImages(true);
  const double c0 = mIntroCurve[0];
  const float c1 = float(double(mIntroCurve[1]));
  const float aSlide = float(anApp.ScaleNum(double(mIntroCurve[2])));
  const double c3 = mIntroCurve[3];
  const float c7 = float(double(mIntroCurve[7]));
  // The flag guards both pushes and both pops below, so a transform that was pushed is also
  // popped. It includes the null test for a3D.
  const bool isZooming = c0 > 0 && mDoingIntros && gIs3D && a3D != nullptr;
  if (isZooming) {
    const float aPivotX = float(anApp.ScaleNum(469.5) - bx);
    const float aPivotY = float(anApp.ScaleNum(382.5));
    FaynTransform2D aPicture;
    // Turn and growth happen about the pivot: it is moved to the origin and back again. The slide
    // is added last so that it is neither rotated nor scaled. With c1 at 1, c7 at 0 and no slide
    // the picture stays where it is.
    aPicture.Translate(-aPivotX, -aPivotY);
    aPicture.RotateRad(c7);
    aPicture.Scale(c1, c1);
    aPicture.Translate(aPivotX, aPivotY);
    aPicture.Translate(aSlide, 0);
    a3D->PushTransform(aPicture, true);
    g->SetColor(mIntroCurve[0]);
    DrawIntroImageAt(g, IMAGE_UI_MAP_ZOOM, anApp.ScaleNum(-80), 0);
    a3D->PopTransform();

    const float aFrogX = float(anApp.ScaleNum(450.0));
    const float aFrogY = float(anApp.ScaleNum(500.0));
    const float c8 = float(double(mIntroCurve[8]));
    const float aFrogPivotX = float(anApp.ScaleNum(468.75) - bx);
    // The frog first scales by c8 about its own point, then follows the picture about nearly the
    // same pivot. Dividing c1 by 4 makes this second scale 1 when the picture stands at 4, and the
    // added 0.265 radians cancels out when c7 is -0.265.
    FaynTransform2D aFrog;
    aFrog.Translate(-aFrogX, -aFrogY);
    aFrog.Scale(c8, c8);
    aFrog.Translate(aFrogX, aFrogY);
    aFrog.Translate(-aFrogPivotX, -aPivotY);
    aFrog.Scale(c1 / 4, c1 / 4);
    aFrog.RotateRad(c7 + 0.265f);
    aFrog.Translate(aFrogPivotX, aPivotY);
    aFrog.Translate(aSlide, 0);
    aFrog.Translate(float(anApp.ScaleNum(0.25)), float(anApp.ScaleNum(0.25)));
    a3D->PushTransform(aFrog, true);
  }
  // The frog is drawn whether or not the picture zooms; during the zoom its own transform is still
  // pushed here and comes off right after.
  if (mFrogFlyOff != nullptr) mFrogFlyOff->Draw(g);
  if (isZooming) a3D->PopTransform();

  // The emptiness test must come first, since back() on an empty list is undefined.
  const bool isLastLineIn = !mIntroTexts.empty() && mIntroTexts.back().mAlpha >= 255;
  if (isLastLineIn && !mIntroSkipped && gIntroRibbitTimer <= 0 && !mDoingIntros && FONT_TEXT24 != nullptr) {
    g->SetFont(FONT_TEXT24);
    g->SetColor(Color::White);
    g->WriteString(LocalizedText(78, L"(Click to continue)"), 0, anApp.DownScaleNum(1170), mWidth, 0);
  }

  // The cover darkens with c0: 0.5 gives alpha 127. At c0 = 1 it stays only while c3 is 0, because
  // the map starts to show once c3 rises.
  if (c0 > 0 && mDoingIntros && !gIs3D && (c0 < 1 || c3 == 0)) {
    g->SetColor(Color(0, 0, 0, std::clamp(int(255 * c0), 0, 255)));
    g->WinFillRect(0, 0, mWidth, mHeight);
  }

  if (!mDoingIntros) return;
  const bool isMapZoomed = gIs3D && a3D != nullptr;
  if (isMapZoomed) {
    const float aPivotX = float(anApp.ScaleNum(710.75) - bx);
    const float aPivotY = float(anApp.ScaleNum(402.5));
    const float c5 = float(double(mIntroCurve[5]));
    FaynTransform2D aMap;
    aMap.Translate(-aPivotX, -aPivotY);
    aMap.Scale(c5, c5);
    aMap.Translate(aPivotX, aPivotY);
    // The slide follows the scaling, so c5 does not enlarge it.
    aMap.Translate(float(anApp.ScaleNum(double(mIntroCurve[6]))), 0);
    a3D->PushTransform(aMap, true);
  }
  // Without 3D the map fades in from black rather than over the story.
  if (a3D == nullptr && c3 > 0 && c3 < 1) {
    g->SetColor(Color(0, 0, 0, 255));
    g->WinFillRect(0, 0, mWidth, mHeight);
  }
  // With a Graphics3D the map is drawn from the start, even at alpha 0; without one it waits for
  // c3 to leave zero.
  if (a3D != nullptr || c3 > 0) {
    g->SetColorizeImages(gIs3D);
    if (mMapScreen != nullptr) {
      // The map takes its alpha from the intro's curve. It is set again on each frame before Draw,
      // which replaces whatever the map screen held.
      mMapScreen->mAlpha.SetConstant(c3);
      mMapScreen->Draw(g);
    }
    g->SetColorizeImages(true);
    g->SetColor(mIntroCurve[4]);
    const int aPinX = anApp.ScaleNum(687);
    const int aPinY = anApp.ScaleNum(379);
    DrawIntroImageAt(g, IMAGE_UI_MAP_PIN, aPinX, aPinY);
    // The glow pulses only once the pin has fully lit.
    g->PushState();
    g->SetDrawMode(1);
    const double aPulse = 128 + 32 * std::sin(double(mUpdateCount) * anApp.ScaleNum(0.025));
    // Truncation turns a curve value below 1 into 0, so the second pin stays invisible until the
    // curve reaches 1. From then on the alpha swings between 96 and 160.
    g->SetColor(White(int(aPulse * std::trunc(double(mIntroCurve[4])))));
    DrawIntroImageAt(g, IMAGE_UI_MAP_PIN, aPinX, aPinY);
    g->PopState();
  }
  if (isMapZoomed) a3D->PopTransform();
}

}  // namespace Fayn

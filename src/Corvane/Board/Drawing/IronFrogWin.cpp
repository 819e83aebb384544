// The iron-frog win screen and the challenge multiplier gauge above the frog.
#include "Corvane/Board/Board.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/TempleStats.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Screens/ScreenImages.h"

#include "BorlLib/ExtraFaynButton.h"
#include "BorlLib/MathUtils.h"
#include "BorlLib/TimeUtils.h"
#include "FaynAppFramework/Drawing/FaynVertex.h"
#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Drawing/Graphics3D.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Shell/DDInterface.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

namespace {

// These index the plain integer array mIronFrogTempleStats.mStats, so they have to match the order
// in which the record is stored.
constexpr int kIronFrogRunTime = 3;
constexpr int kIronFrogBestScore = 4;

}  // namespace

// One alpha, clamped to 0..255, fades the whole screen. The text colours carry it themselves,
// while the background gets it through the tint. All changes to g lie between one push and one
// pop.
void Board::DrawIronFrogWin(Graphics* g) {
  if (mApp == nullptr) return;
  GameApp* a = mApp;
  auto D = [a](int n) { return a->DownScaleNum(n); };
  const float anAlpha = std::clamp(mIronFrogWinAlpha, 0.0f, 255.0f);
  const int A = int(anAlpha);
  const Color aWhite(255, 255, 255, A);
  const Color aGold(255, 252, 157, A);

  g->PushState();
  if (anAlpha < 255) {
    g->SetColorizeImages(true);
    g->SetColor(aWhite);
  }
  if (Image* aBkg = IMAGE_UI_IF_WIN_BKGRND; aBkg != nullptr) g->DrawImage(aBkg, mApp->ScaleNum(-80), 0);

  if (Font* aFont = FONT_SHAG_55; aFont != nullptr) {
    g->SetFont(aFont);
    g->SetColor(aWhite);
    g->WriteWordWrapped(TRect<int>(D(316), D(0), D(700), 1000), LocalizedText(79, L"VICTORY!"), -1, 0);
  }
  if (Font* aFont = FONT_SHAG_25; aFont != nullptr) {
    g->SetFont(aFont);
    g->SetColor(Color(50, 255, 162, A));
    g->WriteWordWrapped(TRect<int>(D(316), D(170), D(700), 1000),
                        LocalizedText(80, L"You have beaten the\nVidu Redo Deridevu!"), D(70), 0);
  }

  // Without a profile the record stays null: the time is then formatted from 0 and the two record
  // lines are left out.
  const int32_t* aRecord = nullptr;
  if (UserProfile* aProfile = mApp->mProfile; aProfile != nullptr)
    aRecord = aProfile->mIronFrogTempleStats.mStats;
  const int aRunTime = aRecord != nullptr ? aRecord[kIronFrogRunTime] : 0;
  if (Font* aFont = FONT_SHAGEXOTICA68OUTLINE; aFont != nullptr) {
    g->SetFont(aFont);
    const FaynString aTime = LocalizedText(81, L"Time:");
    g->SetColor(aGold);
    g->DrawString(aTime, D(600), D(640));
    g->SetColor(aWhite);
    // The value starts 20 art units after the measured end of its label, so a longer translation
    // pushes it to the right. StringWidth measures with the font currently set on g, so SetFont
    // has to come first.
    g->DrawString(BorlLib::UpdateToTimeStr(aRunTime, true, 1), D(620) + g->StringWidth(aTime), D(640));
    const FaynString aScore = LocalizedText(82, L"Score:");
    g->SetColor(aGold);
    g->DrawString(aScore, D(670), D(790));
    g->SetColor(aWhite);
    g->DrawString(CommaSeperate(mScore), D(690) + g->StringWidth(aScore), D(790));
  }
  // The record was raised to this run's values when the run beat it.
  if (Font* aFont = FONT_SHAGLOUNGE31RED; aFont != nullptr && aRecord != nullptr) {
    g->SetFont(aFont);
    g->SetColor(aWhite);
    if (aRecord[kIronFrogBestTime] == aRunTime)
      g->DrawString(LocalizedText(83, L"New best time!"), D(780), D(690));
    if (aRecord[kIronFrogBestScore] == mScore)
      g->DrawString(LocalizedText(84, L"New high score!"), D(1000), D(850));
  }

  // During the fade the button is drawn here, faded with the screen; afterwards the widget manager draws it.
  if (anAlpha < 255 && mIronFrogWinButton != nullptr) {
    g->SetColor(aWhite);
    mIronFrogWinButton->mShowButton = true;
    // The button draws relative to its own corner, so g is moved there first. The shift lasts
    // until PopState, so anything drawn between the button and the pop would be displaced as well.
    g->Translate(mIronFrogWinButton->mX, mIronFrogWinButton->mY);
    mIronFrogWinButton->Draw(g);
    mIronFrogWinButton->mShowButton = false;
  }
  g->PopState();
}

// DrawPlaying calls this before the balls on one particular level and after the walls on the
// others. The gauge is centred on the gun's position and raised by 108 art units. There is no push
// or pop here: colorizing and draw mode are reset by hand, while the font and colour stay changed
// for the caller.
void Board::DrawGauntletWidget(Graphics* g) {
  if (mLevel == nullptr || mApp == nullptr || mGun == nullptr || !mGauntletMode) return;
  const int aLeft = mLevel->mMultTimer;
  const int aFull = mLevel->mMultDuration;
  // This also protects the division by aFull below.
  if (aFull <= 0) return;
  if (aLeft <= 0 && mGauntletTimeLeftAlpha <= 0 && mStateCount >= mMultTextEndCount) return;
  Image* anEmpty = IMAGE_UI_CHALLENGE_GAUGE_EMPTY;
  if (anEmpty == nullptr) return;
  GameApp* a = mApp;
  auto D = [a](int n) { return a->DownScaleNum(n); };

  const float aPct = float(aLeft) / float(aFull);
  const int x = mApp->ScaleNum(mGun->GetCurX()) - anEmpty->GetWidth() / 2 + D(0);
  const int y = mApp->ScaleNum(mGun->GetCurY()) - anEmpty->GetHeight() / 2 + D(-108);
  if (mGauntletTimeLeftAlpha <= 0 && aLeft <= 0) return;

  const int anAlpha = int(std::min(mGauntletTimeLeftAlpha, 255.0f));
  if (anAlpha != 255) g->SetColorizeImages(true);
  g->SetColor(Color(255, 255, 255, std::max(0, anAlpha)));
  g->DrawImage(anEmpty, x, y);
  // The gauge brightens for 7 of every 12 updates of the multiplier's last 150.
  if (aLeft <= 150 && aLeft > 0 && mGameState != 2 && mGauntletEndDelay <= 0 && aLeft % 12 <= 6) {
    g->SetDrawMode(kDrawAdditive);
    g->DrawImage(anEmpty, x, y);
    g->SetDrawMode(kDrawNormal);
  }

  Image* aFill = IMAGE_UI_CHALLENGE_GAUGE_FILL;
  if (aPct > 0 && aFill != nullptr) {
    if (Graphics3D* a3D = g->Get3D(); a3D != nullptr) {
      // An arc from the left end over the top, as long as the time left. Its vertices are in screen
      // units: on a wide display the board sits 160 art units to the right.
      const Ratio& anAspect = mApp->mDDInterface != nullptr ? mApp->mDDInterface->mAspect : Ratio(4, 3);
      // A 4:3 display needs no shift, and a missing display interface is treated as one.
      const int wo = anAspect.mNumerator == 4 || anAspect.mDenominator == 3 ? 0 : D(160);
      const float cx = float(x + D(144) + wo);
      const float cy = float(y + D(128));
      const float r1 = float(D(90));
      const float r2 = float(D(150));
      const float aFillWidth = float(aFill->GetWidth());
      const float aFillHeight = float(aFill->GetHeight());
      // Angles run counterclockwise from the right end: 0 is right, 90 the top, 180 the left. The
      // sine is subtracted because y grows downwards on the screen. The arc's centre maps to the
      // middle of the fill image horizontally and to 0.9 of its height, so the image stays put
      // while the arc shortens.
      auto Vertex = [&](float r, float theAngle) {
        FaynVertex2D v(cx + r * std::cos(theAngle), cy - r * std::sin(theAngle));
        v.u = 0.5f + (v.x - cx + 0.5f) / aFillWidth;
        v.v = 0.9f + (v.y - cy + 0.5f) / aFillHeight;
        return v;
      };
      a3D->SetTexture(0, aFill);
      // The start angle follows the time left and the arc is laid in whole 20-degree segments from
      // there, so the last one can reach past 180. With half the time left the segments start at
      // 90, 110, 130, 150 and 170, and the last ends at 190.
      for (int d = int(180.0f * (1.0f - aPct)); d <= 180; d += 20) {
        const float a1 = BorlLib::DegreesToRadians(float(d));
        const float a2 = BorlLib::DegreesToRadians(float(d + 20));
        // Two triangles form one segment of the ring between r1 and r2, sharing the diagonal from
        // the inner point at a1 to the outer point at a2. The 2 passed below is the number of
        // triangles.
        const FaynVertex2D aQuad[6] = {Vertex(r1, a1), Vertex(r2, a1), Vertex(r2, a2),
                                       Vertex(r2, a2), Vertex(r1, a2), Vertex(r1, a1)};
        a3D->DrawPrimitive(Graphics3D::PT_TriangleList, aQuad, 2, Color::White, kDrawNormal, 0, 0, true);
      }
    } else {
      // A bar cut from the left.
      g->DrawImage(aFill, x, y, TRect<int>(0, 0, int(float(aFill->GetWidth()) * aPct), aFill->GetHeight()));
    }
  }

  if (Font* aFont = FONT_SHAG_25; aFont != nullptr) {
    g->SetFont(aFont);
    g->SetColor(Color(255, 255, 255, std::max(0, anAlpha)));
    g->DrawString(StrFormat(LocalizedFormat(35, L"%dx").c_str(), mScoreMultiplier), x + D(110), y + D(20));
  }
  // Switches off the tint set above for a partly faded gauge, so that it does not reach what the
  // caller draws next.
  g->SetColorizeImages(false);
}

}  // namespace Fayn

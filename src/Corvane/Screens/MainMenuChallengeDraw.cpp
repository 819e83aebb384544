// The challenge selector's drawing: the lava, the cup's trophy with its gold tiki, flare and god light,
// the information panel and the title block over the crossbeam.
#include "Corvane/Screens/MainMenu.h"

#include "BorlLib/StringUtils.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Screens/PulsingLava.h"

#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Particles/PIEffect.h"

#include <algorithm>

namespace Fayn {

namespace {

// Where each cup's trophy stands (its centre from the panel's x) and where its flare sits from there, in
// 1600 x 1200 units.
constexpr int kTrophyX[7] = {194, 184, 188, 194, 188, 194, 194};
// Stands in for cup 2's 184 when GameUsesHighResArt() holds.
constexpr int kTrophyXHighRes2 = 186;
// Each pair is x, then y. Cup 1's flare lands at 194 - 250 = -56 from the panel's x and at 1010 -
// 830 = 180 from the top.
constexpr int kFlareOffsets[7][2] = {{-250, -830}, {-246, -850}, {-246, -850}, {-252, -876},
                                     {-246, -850}, {-252, -860}, {-248, -838}};

// The clamp keeps the indexes into the seven-entry tables above in range: a gLastZone of 0 shows
// cup 1, and 9 shows cup 7.
int ShownCup() { return std::clamp(gLastZone, 1, 7); }

// Cup 7 locked in the adventure: the panel moves right to leave room for its hint.
bool IsIronFrogCupLocked(const GameApp* theApp) {
  // With ten challenges to a cup, index 60 is the first one of cup 7: (7 - 1) * 10. A missing
  // player counts as locked.
  return ShownCup() == 7 && (theApp->mProfile == nullptr || theApp->mProfile->mChallengeStates[60] == 0);
}

}  // namespace

// Draws from back to front, so the order of the calls matters. Draw calls it whenever the view is
// right of 960, so it runs during slides as well as at rest, and everything has to be placed from
// px or pz.
void MainMenu::DrawChallengeScreen(Graphics* g) {
  // At view 1920 only the shake is left in px; at view 1440 the screen still stands 480 scaled
  // units to the right.
  const int px = int(float(gScreenShake) + mApp->ScaleNum(1920 - mViewX));
  const bool isCupLocked = IsIronFrogCupLocked(mApp);
  const int pz = px + mApp->DownScaleNum(isCupLocked ? 635 : 608);
  const bool is3D = mApp->Is3DAccelerated();
  const int aCup = ShownCup();
  Font* aFont = FONT_TEXT24;
  if (aFont != nullptr) g->SetFont(aFont);

  DrawPulsingLava(g, IMAGE_UI_MAIN_MENU_CH_LAVA, px + mApp->DownScaleNum(1559), mApp->DownScaleNum(280),
                  mPulseAlpha, is3D);

  if (mTrophyImage != nullptr) {
    if (mCupAced && IMAGE_UI_MAIN_MENU_CHALLENGE_GOLDTIKI != nullptr) {
      // The alpha counts only while the tiki fades in; afterwards it is drawn untinted.
      g->SetColorizeImages(mGoldTikiFadingIn);
      g->SetColor(Color(255, 255, 255, int(mGoldTikiAlpha)));
      g->DrawImage(IMAGE_UI_MAIN_MENU_CHALLENGE_GOLDTIKI, px + mApp->DownScaleNum(561),
                   mApp->DownScaleNum(626) + gScreenShake);
      // Switched off again so that the trophy does not take the tiki's alpha.
      g->SetColorizeImages(false);
    }
    // The table gives the trophy's centre, so half the image's width comes off below. In the same
    // units, cup 1 is centred 608 + 194 = 802 from px.
    const int t = aCup == 2 && GameUsesHighResArt() ? kTrophyXHighRes2 : kTrophyX[aCup - 1];
    g->DrawImage(mTrophyImage, pz + mApp->DownScaleNum(t) - mTrophyImage->GetWidth() / 2,
                 int(float(gScreenShake) + mTrophyY));
    // The flare's place assumes a trophy at rest, so it is held back during the drop. Update stops
    // stepping it for the same time.
    if (is3D && mTrophyFlare != nullptr && !mTrophyDropping) {
      // Translate adds to the transform, so without the reset the flare would wander off a little
      // more with each draw.
      mTrophyFlare->mTransform.LoadIdentity();
      mTrophyFlare->mTransform.Translate(
          float(pz + mApp->DownScaleNum(t + kFlareOffsets[aCup - 1][0])),
          float(mApp->DownScaleNum(1010) + mApp->DownScaleNum(kFlareOffsets[aCup - 1][1])));
      mTrophyFlare->Draw(g);
    }
    if (is3D && mGodLight != nullptr) {
      g->PushState();
      // Keeps the light inside the strip from 540 to 1070. The push and pop around it keep the
      // clip from cutting off the panel and the crossbeam.
      g->ClipRect(px + mApp->DownScaleNum(540), mApp->DownScaleNum(40), mApp->DownScaleNum(530),
                  mApp->DownScaleNum(1200));
      // Until the full light is due only its "mask" layer shows, and an effect without that layer
      // draws nothing.
      if (mFullGodLight)
        mGodLight->Draw(g);
      else if (PILayer* aMask = mGodLight->GetLayer("mask"))
        mGodLight->DrawLayer(g, aMask);
      g->PopState();
    }
  }

  // The panel: a hint, "Choose a level.", or the hovered level's scores.
  const int y0 = mApp->DownScaleNum(1010);
  const int m = mApp->DownScaleNum(10);
  const FaynString aChoose = DefaultStringContainer::NothingSelected();
  // An item has no kind of its own. Its text is compared with the lock hint and the "nothing
  // selected" string, and whatever matches neither is laid out as scores, so both strings must be
  // the same ones that were put into the items.
  for (const CSDisplayItem& anItem : mDisplayItems) {
    const int anAlpha = std::clamp(int(anItem.mAlpha), 0, 255);
    g->SetColor(Color(214, 143, 7, anAlpha));
    if (BorlLib::StrEquals(anItem.mTargetText, mLockHint.mString, true)) {
      const int y = y0 + mApp->DownScaleNum(aCup == 7 ? -22 : -40);
      // The locked panel starts 27 units further right, so its text is narrower: 635 + 320 ends at
      // 955, 608 + 362 at 970, before the margin m.
      const int w = mApp->DownScaleNum(isCupLocked ? 320 : 362);
      g->WriteWordWrapped(TRect<int>(pz + m, y, w, mHeight), anItem.mTargetText, -1, 0);
    } else if (BorlLib::StrEquals(anItem.mTargetText, aChoose, true)) {
      // Uses the fixed 608 and not pz, so this text stays put when the locked cup moves the panel.
      g->WriteWordWrapped(TRect<int>(px + mApp->DownScaleNum(608) + m, y0, mApp->DownScaleNum(362), mHeight),
                          anItem.mTargetText, -1, 0);
    } else {
      const int aLineHeight = aFont != nullptr ? aFont->GetHeight() : 0;
      const int aLabelWidth = mApp->DownScaleNum(195);
      const int aValueX = pz + mApp->DownScaleNum(200);
      const int aValueWidth = mApp->DownScaleNum(100);
      // mValue refers into anItem, so the rows must not outlive this pass of the loop. The label
      // is held by value.
      const struct {
        FaynString mLabel;
        const FaynString& mValue;
        Color mLabelColor;
      } kRows[] = {
          {LocalizedText(307, L"Challenge:"), anItem.mTargetText, Color(214, 143, 7, anAlpha)},
          {LocalizedText(308, L"Ace:"), anItem.mAceText, Color(214, 143, 7, anAlpha)},
          {LocalizedText(309, L"Your Best:"), anItem.mBestText, Color(220, 220, 0, anAlpha)},
      };
      // The label box is 195 wide and the values begin at 200, which leaves 5 units between the
      // columns.
      int y = y0 - m;
      for (const auto& aRow : kRows) {
        g->SetColor(aRow.mLabelColor);
        g->WriteString(aRow.mLabel, pz, y, aLabelWidth, 1);
        g->SetColor(Color(214, 143, 7, anAlpha));
        g->WriteString(aRow.mValue, aValueX, y, aValueWidth, -1);
        y += aLineHeight;
      }
    }
  }

  // Comes after the panel and before DrawCupInfo, whose title has to land on the beam.
  if (IMAGE_UI_MAIN_MENU_CH_CROSSBEAM != nullptr)
    g->DrawImage(IMAGE_UI_MAIN_MENU_CH_CROSSBEAM, px + mApp->DownScaleNum(-65),
                 mApp->DownScaleNum(2) + gScreenShake);
  DrawCupInfo(g);
}

// Also called by DrawOverlay during a slide, so it works out its own position and sets its own
// fonts and colours. Without a level manager the name and rating are empty and the fixed labels
// still show.
void MainMenu::DrawCupInfo(Graphics* g) {
  const int aCup = ShownCup();
  const int cx = gScreenShake + int(mApp->ScaleNum(1920 - mViewX));
  const LevelMgr* aLevels = mApp->GetLevelMgr();
  const FaynString aCupName = aLevels != nullptr ? aLevels->mZones[aCup - 1].mCup : FaynString();
  const FaynString aRating = aLevels != nullptr ? aLevels->mZones[aCup - 1].mRating : FaynString();
  if (Font* aTitleFont = FONT_CCBATTLECRY40) {
    g->SetFont(aTitleFont);
    g->SetColor(Color(248, 167, 26));
    g->WriteString(aCupName, cx, mApp->DownScaleNum(110), mWidth, 0);
  }
  Font* aFont = FONT_MM_26;
  if (aFont != nullptr) {
    g->SetFont(aFont);
    g->SetColor(Color(170, 194, 242));
    const int x = cx + mApp->DownScaleNum(192);
    const int w = mApp->DownScaleNum(350);
    g->WriteString(LocalizedText(316, L"Difficulty:"), x, mApp->DownScaleNum(100), w, 0);
    g->WriteString(aRating, x, mApp->DownScaleNum(135), w, 0);
  }
  if (Image* anIcon = ZoneImage("IMAGE_UI_MAIN_MENU_CUPICON_ZONE%d", aCup))
    g->DrawImage(anIcon, cx + mApp->DownScaleNum(1160), mApp->DownScaleNum(14));
  // Relies on the font set above still being current, hence the same null check.
  if (aFont != nullptr) {
    g->SetColor(Color::White);
    g->WriteString(LocalizedText(317, L"Beat all 10 challenges"), cx, mApp->DownScaleNum(150), mWidth, 0);
  }
}

}  // namespace Fayn

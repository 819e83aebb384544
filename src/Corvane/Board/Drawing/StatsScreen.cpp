// The adventure statistics screen shown between two levels: the level's name and number, the hopping frog
// on its row of pips, the level's statistics and times, the bonus lines, the tip bubble and the zone's
// boss icon with its red flash.
#include "Corvane/Board/Board.h"

#include "Corvane/App/AdvModeVars.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/Board/BoardSupport.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Map/LevelTransition.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"
#include "Corvane/Screens/ScreenImages.h"

#include "BorlLib/CommonGraphics.h"
#include "BorlLib/TimeUtils.h"
#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Drawing/Graphics3D.h"
#include "FaynAppFramework/Foundation/FaynTransform.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Renderer/D3DInterface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Fayn {

namespace {

const Color kHeaderColor(255, 253, 98);
const Color kValueColor(253, 126, 0);

// The headers in the order they are built: four statistics, then the two times.
enum StatsHeader { kMaxCombo, kMaxChain, kGapShots, kFruit, kAceTime, kYourTime, kNumHeaders };

// Built from the text table at the first statistics screen, on the main thread, and kept; a test puts
// them back through the board's globals.
const FaynString* StatsHeaders() {
  static FaynString sHeaders[kNumHeaders];
  if (!gBoardGlobals.mStatsHeadersBuilt) {
    sHeaders[kMaxCombo] = LocalizedText(37, L"Max Combo");
    sHeaders[kMaxChain] = LocalizedText(38, L"Max Chain");
    sHeaders[kGapShots] = LocalizedText(39, L"Gap Shots");
    sHeaders[kFruit] = LocalizedText(40, L"Fruit");
    sHeaders[kAceTime] = LocalizedText(42, L"Ace Time");
    sHeaders[kYourTime] = LocalizedText(43, L"Your Time");
    gBoardGlobals.mStatsHeadersBuilt = true;
  }
  return sHeaders;
}

// The power-up whose hint the first six levels of the first zone show, as a cel of the red power-ups.
constexpr int kPowerHintCels[6] = {4, 2, 0, 5, 1, 6};

// The zone's boss, by zone 1 to 6.
Image* BossIcon(int theZone) {
  switch (theZone) {
    case 1:
      return IMAGE_UI_ADVENTURE_STATS_TIGER;
    case 2:
      return IMAGE_UI_ADVENTURE_STATS_DOCTOR;
    case 3:
      return IMAGE_UI_ADVENTURE_STATS_SKULL;
    case 4:
      return IMAGE_UI_ADVENTURE_STATS_MOSQUITO;
    case 5:
      return IMAGE_UI_ADVENTURE_STATS_SQUID;
    case 6:
      return IMAGE_UI_ADVENTURE_STATS_CLOAK;
    default:
      return nullptr;
  }
}
int BossIconId(int theZone) {
  switch (theZone) {
    case 1:
      return IMAGE_UI_ADVENTURE_STATS_TIGER_ID;
    case 2:
      return IMAGE_UI_ADVENTURE_STATS_DOCTOR_ID;
    case 3:
      return IMAGE_UI_ADVENTURE_STATS_SKULL_ID;
    case 4:
      return IMAGE_UI_ADVENTURE_STATS_MOSQUITO_ID;
    case 5:
      return IMAGE_UI_ADVENTURE_STATS_SQUID_ID;
    case 6:
      return IMAGE_UI_ADVENTURE_STATS_CLOAK_ID;
    default:
      return -1;
  }
}

// The level manager's score tip of that number; empty when there is none.
FaynString ScoreTipText(const Board* theBoard, int theIndex) {
  const LevelMgr* aMgr = LevelMgrOf(theBoard);
  if (aMgr == nullptr || theIndex < 0 || size_t(theIndex) >= aMgr->mScoreTips.size()) return FaynString();
  return aMgr->mScoreTips[size_t(theIndex)].mText;
}

}  // namespace

void Board::DrawStatsScreen(Graphics* g) {
  if (mApp == nullptr || mLevel == nullptr) return;
  GameApp* a = mApp;
  auto D = [a](int n) { return a->DownScaleNum(n); };
  auto S = [a](int n) { return a->ScaleNum(n); };
  // An image's manifest place, in pixels.
  auto ManifestX = [&](int theId) { return D(ImgXOfs(theId) - 160); };
  auto ManifestY = [&](int theId) { return D(ImgYOfs(theId)); };

  const int aZone = mLevel->mZone;
  const int aNumber = mLevel->mNumInZone;
  // Without 3D the screen shows already in the transition's first states, before the frog's level counts
  // as done.
  int aShownNumber = aNumber;
  if (!gIs3D && mLevelTransition != nullptr && !mLevelTransition->IsDone() &&
      !mLevelTransition->mRevealsStats)
    aShownNumber = aNumber - 1;
  float p = std::clamp(float(mStatsAnimCounter - 50) / 40.0f, 0.0f, 1.0f);
  if (aNumber == 10) p = 0;

  // 1-3: the background, its burst and the continue button's resting look until the button exists. The
  // clip is the whole wide screen, margins included: the board's x 0 is the playfield's left edge, so a clip
  // from 0 would leave the left margin showing whatever was drawn there before.
  g->PushState();
  if (gIs3D) g->ClipRect(S(-80), 0, S(960), S(600));
  if (Image* aBkg = IMAGE_UI_ADVENTURE_STATS_BACKGROUND; aBkg != nullptr) g->DrawImage(aBkg, S(-80), 0);
  g->PopState();
  if (Image* aBurst = IMAGE_GUI_STATSCREEN_BURST; aBurst != nullptr) {
    g->SetDrawMode(kDrawAdditive);
    g->DrawImage(aBurst, D(1064), D(504));
    g->SetDrawMode(kDrawNormal);
  }
  if (mStatsContinueButton == nullptr && IMAGE_UI_ADVENTURE_STATS_CONTINUE_UP != nullptr)
    g->DrawImage(IMAGE_UI_ADVENTURE_STATS_CONTINUE_UP, ManifestX(IMAGE_UI_ADVENTURE_STATS_CONTINUE_UP_ID),
                 ManifestY(IMAGE_UI_ADVENTURE_STATS_CONTINUE_UP_ID));

  // 4: the pips of the levels done and the small frog hopping to the next one.
  if (Image* aPip = IMAGE_UI_ADVENTURE_STATS_PIP; aPip != nullptr) {
    const int aPips = std::clamp(p < 0.5f ? aShownNumber - 1 : aShownNumber, 0, 10);
    for (int i = 0; i < aPips; ++i)
      g->DrawImage(aPip, ManifestX(IMAGE_UI_ADVENTURE_STATS_PIP_ID) + i * aPip->GetWidth(),
                   ManifestY(IMAGE_UI_ADVENTURE_STATS_PIP_ID));
  }
  if (Image* aFrog = IMAGE_UI_ADVENTURE_STATS_FROG; aFrog != nullptr) {
    constexpr int kStep = 70;
    const int x0 =
        ImgXOfs(IMAGE_UI_ADVENTURE_STATS_FROG_ID) - 160 + (aNumber - 1) * kStep - (aNumber == 10 ? 10 : 0);
    const int x1 = aShownNumber == 10 ? x0 : x0 + kStep;
    const int x = D(x0 + int(float(x1 - x0) * p));
    const float s = p < 0.5f ? 1.0f + 0.2f * 2.0f * p : 1.2f - 0.2f * 2.0f * (p - 0.5f);
    g->DrawImage(aFrog, x, ManifestY(IMAGE_UI_ADVENTURE_STATS_FROG_ID), int(float(aFrog->GetWidth()) * s),
                 int(float(aFrog->GetHeight()) * s));
  }

  // 5: the speech balloon carries the level's statistics-screen text. No level file fills that table, so
  // there is never a text, and an empty balloon is not drawn.

  // 6: the level's name and number.
  g->SetColor(Color::White);
  if (Font* aFont = FONT_SHAG_25; aFont != nullptr) {
    g->SetFont(aFont);
    g->WriteString(mStatsLevelName, D(680), D(324), D(785), 0);
  }
  if (Font* aFont = FONT_MM_32; aFont != nullptr) {
    g->SetFont(aFont);
    g->WriteString(StrFormat(LocalizedFormat(36, L"Level %d").c_str(), aZone * 10 + aShownNumber - 10),
                   D(998), D(380), D(148), 0);
  }

  // 7-9: the statistics, the times, the ace-time bonus and the best time.
  const FaynString* aHeaders = StatsHeaders();
  Font* aText = FONT_TEXT36_2;
  if (aText != nullptr) {
    g->SetFont(aText);
    const FaynString aCountFormat = LocalizedFormat(41, L"x%d");
    const int aCounts[4] = {mLevelEndStats.mMaxCombo + 1, mLevelEndStats.mMaxInARow, mLevelEndStats.mNumGaps,
                            mLevelEndStats.mNumCoins};
    for (int k = 0; k < 4; ++k) {
      const int y = D(520 + k * 52);
      g->SetColor(kHeaderColor);
      g->WriteString(aHeaders[kMaxCombo + k], D(700), y);
      g->SetColor(kValueColor);
      g->WriteString(StrFormat(aCountFormat.c_str(), aCounts[k]), D(1030), y, -1, 0);
    }
    // The right column: label at 1072, its value ending at 1450.
    auto RightRow = [&](const FaynString& theLabel, const FaynString& theValue, int y) {
      g->SetColor(kHeaderColor);
      g->WriteString(theLabel, D(1072), y);
      g->SetColor(kValueColor);
      if (!theValue.empty()) g->WriteString(theValue, D(1450), y, 0, 1);
    };
    RightRow(aHeaders[kAceTime], BorlLib::UpdateToTimeStr(mStatsAceTime, false, 2), D(520));
    RightRow(aHeaders[kYourTime], BorlLib::UpdateToTimeStr(mLevelEndStats.mTimePlayed, false, 2), D(572));
    const int aBonus = mTallyStage < 0 ? 0 : mTallyStage == 0 ? mTallyValue : mAceTimeBonus;
    RightRow(LocalizedText(44, L"Bonus"), CommaSeperate(aBonus), D(624));
    // A saved game may carry any level index: outside the adventure's 60 levels, or before any time was
    // kept, no best time is shown.
    FaynString aBest;
    const AdvModeVars* aVars = AdvVarsOf(this);
    if (aVars != nullptr && mStatsLevelIdx >= 1 && mStatsLevelIdx <= AdvModeVars::kNumLevels &&
        aVars->mBestTimes[mStatsLevelIdx - 1] != AdvModeVars::kNoTime)
      aBest = BorlLib::UpdateToTimeStr(aVars->mBestTimes[mStatsLevelIdx - 1], false, 2);
    RightRow(LocalizedText(45, L"Best"), aBest, D(676));

    // 10: the perfect-level bonus, for a level never lost.
    if (aNumber <= 10 && mNoLevelDeaths && !IronFrogMode()) {
      const FaynString aLabel = LocalizedText(46, L"Perfect Level Bonus");
      const FaynString aValue = CommaSeperate(GetPerfectBonus(-1, -1));
      const int L = g->StringWidth(aLabel);
      const int V = g->StringWidth(aValue);
      const int x = D(790) + (D(785) - (L + V - D(50))) / 2;
      g->SetColor(Color(255, 231, 40));
      g->WriteString(aLabel, x, D(740), -1, 0);
      g->SetColor(Color(251, 105, 61));
      g->WriteString(aValue, x + L - D(50), D(740), -1, 0);
    }

    // 11: the level's points, laid out with the final total's width so the line stays put while counting.
    const int aTotal = mLevelPoints + mAceTimeBonus + GetPerfectBonus(aZone, aShownNumber);
    const int aShown = mTallyStage == 1 ? mTallyValue : mTallyStage == 2 ? aTotal : 0;
    const FaynString aLabel = LocalizedText(47, L"Points This Level");
    const int L = g->StringWidth(aLabel);
    const int x = D(680) + (D(785) - (L + g->StringWidth(CommaSeperate(aTotal)) + D(50))) / 2;
    g->SetColor(Color(255, 215, 0));
    g->WriteString(aLabel, x, D(880));
    g->SetColor(Color(233, 96, 0));
    g->WriteString(CommaSeperate(aShown), x + L + D(50), D(880));
  }
  // 12: the total score.
  if (Font* aFont = FONT_TEXT44; aFont != nullptr) {
    g->SetFont(aFont);
    const FaynString aLabel = LocalizedText(48, L"Total Points");
    const FaynString aScore = CommaSeperate(mScore);
    const int L = g->StringWidth(aLabel);
    const int x = D(680) + (D(785) - (L + g->StringWidth(aScore) + D(50))) / 2;
    g->SetColor(Color(254, 255, 101));
    g->WriteString(aLabel, x, D(960));
    g->SetColor(Color::White);
    g->WriteString(aScore, x + L + D(50), D(960));
  }

  DrawStatsBubble(g, aZone, aNumber);
  DrawStatsBossIcon(g, aZone, aNumber);
}

void Board::DrawStatsBubble(Graphics* g, int theZone, int theNumber) {
  GameApp* a = mApp;
  auto D = [a](int n) { return a->DownScaleNum(n); };
  auto S = [a](int n) { return a->ScaleNum(n); };
  Graphics3D* a3D = g->Get3D();
  if (a3D != nullptr) {
    // The bubble grows in with the transition.
    const float aScale = float(mTransitionCurve[0].GetOutVal());
    const float cx = g->mTranslateX + float(S(250));
    const float cy = float(S(100));
    FaynTransform2D aTransform;
    aTransform.Translate(-cx, -cy);
    aTransform.Scale(aScale, aScale);
    aTransform.Translate(cx, cy);
    a3D->PushTransform(aTransform, true);
  }
  Font* aFont = FONT_MM_32;
  g->SetColor(Color::White);
  if (aFont != nullptr) g->SetFont(aFont);
  const TRect<int> aBox(D(400), D(-10), D(800), D(240));
  // The capture taken as the continue button is released must not show the bubble or the tips.
  if (!gScreenShotFlag && IMAGE_GUI_AD_STATS_BUBBLE != nullptr)
    g->DrawImageBox(aBox, IMAGE_GUI_AD_STATS_BUBBLE);
  // A text wrapped and centred at x, theWidth wide, its block centred in the box less theRaise.
  auto WriteTip = [&](const FaynString& theText, int x, int theWidth, int theSpacing, int theRaise) {
    if (aFont == nullptr || theText.empty()) return;
    const int aHeight = g->GetWordWrappedHeight(theWidth, theText, theSpacing);
    const int aTop = aBox.mY + (aBox.mHeight - aHeight) / 2 - D(theRaise);
    g->WriteWordWrapped(TRect<int>(x, aTop, theWidth, 10000), theText, theSpacing, 0);
  };
  if (mScoreTipIdx < 0 || mAreaStatFX != nullptr) {
    const FaynString aText = theZone == 1 ? LocalizedText(49, L"Challenge Mode\nnow unlocked!")
                                          : LocalizedText(50, L"New Challenge Mode\ncup available!");
    WriteTip(aText, D(400 - 90), D(800 + 14), S(22), 24);
    const int anIconId = GetIdByStringId(StrFormat("IMAGE_UI_MAIN_MENU_CUPICON_ZONE%d", theZone).c_str());
    if (Image* anIcon = GetImageById(anIconId); anIcon != nullptr)
      g->DrawImage(anIcon, D(400 + 590), aBox.mY + (aBox.mHeight - anIcon->GetHeight()) / 2 - D(16));
    if (mAreaStatFX != nullptr) mAreaStatFX->Draw(g);
  } else if (!gScreenShotFlag && (IsHardAdventureMode() || theZone > 1 || theNumber > 6)) {
    WriteTip(ScoreTipText(this, mScoreTipIdx), D(400 + 10), D(800 + 14), S(24), 20);
  } else if (!gScreenShotFlag) {
    const int aHint = std::clamp(theNumber - 1, 0, 5);
    WriteTip(ScoreTipText(this, aHint), D(400 + 60), D(800 - 240), S(24), 20);
    if (Image* aPowers = IMAGE_POWERUPS_RED; aPowers != nullptr) {
      const int aCelHeight = aPowers->GetCelHeight();
      g->DrawImageCel(aPowers, D(400 + 800 - 140), aBox.mY + (aBox.mHeight - aCelHeight) / 2 - D(14),
                      kPowerHintCels[aHint]);
    }
  }
  if (a3D != nullptr) a3D->PopTransform();
}

void Board::DrawStatsBossIcon(Graphics* g, int theZone, int theNumber) {
  GameApp* a = mApp;
  auto D = [a](int n) { return a->DownScaleNum(n); };
  auto S = [a](float n) { return a->ScaleNum(n); };
  const float c0 = float(mStatsCurve[0].GetOutVal());
  const float c1 = float(mStatsCurve[1].GetOutVal());
  const float c2 = float(mStatsCurve[2].GetOutVal());
  float ox = 0;
  float oy = 0;
  if (gIs3D) {
    ox = S(-10.0f) * c1;
    oy = theZone == 3 ? S(-10.0f) * c1 : 0.0f;
  } else {
    ox = S(-300.0f) * c1;
    oy = S(60.0f) * c1;
  }
  Image* aFlash = IMAGE_UI_ADVENTURE_STATS_RED_BOSS_FLASH;
  const int aFlashX = D(ImgXOfs(IMAGE_UI_ADVENTURE_STATS_RED_BOSS_FLASH_ID) - 160);
  const int aFlashY = D(ImgYOfs(IMAGE_UI_ADVENTURE_STATS_RED_BOSS_FLASH_ID));
  const float cx = float(aFlashX + ImageWidth(aFlash) / 2) + ox;
  const float cy = float(aFlashY + ImageHeight(aFlash) / 2) + oy;

  // 15: the red flash over the whole screen, margins included.
  if (c2 > 0) {
    g->PushState();
    if (gIs3D) g->ClipRect(int(S(-80.0f)), 0, int(S(960.0f)), int(S(600.0f)));
    g->SetColor(Color(255, 0, 0, int(255.0f * c2)));
    g->WinFillRect(int(S(-80.0f)), 0, mWidth + int(S(160.0f)), mHeight);
    g->PopState();
  }
  // 16: on a zone's last level the flash pulses behind the boss.
  const bool isLastLevel = theNumber == 10;
  if (isLastLevel && aFlash != nullptr) {
    g->SetColorizeImages(true);
    const int anAlpha =
        std::min(255, int(64.0f * (c0 - 1.0f)) + 127 + BorlLib::GetAlphaFromUpdateCount(mUpdateCount, 128));
    g->SetColor(Color(255, 255, 255, std::max(0, anAlpha)));
    g->DrawImage(aFlash, aFlashX, aFlashY);
    g->SetColorizeImages(false);
  }

  // 17-19: the boss grows about its centre.
  g->PushState();
  Graphics3D* a3D = gIs3D ? g->Get3D() : nullptr;
  if (a3D != nullptr) {
    const float aScale = 1.0f + (c0 - 1.0f) * 0.3f;
    const float px = cx + g->mTranslateX;
    const float py = cy + g->mTranslateY;
    FaynTransform2D aTransform;
    aTransform.Translate(-px, -py);
    aTransform.Scale(aScale, aScale);
    aTransform.Translate(px, py);
    a3D->PushTransform(aTransform, true);
  } else {
    g->SetScale(c0, c0, cx, cy);
  }
  if (isLastLevel && aFlash != nullptr) {
    const int aGrey = std::clamp(int(239.0f + 16.0f * std::sin(0.5f * float(mUpdateCount))), 0, 255);
    g->SetColorizeImages(true);
    g->SetColor(Color(aGrey, aGrey, aGrey, std::clamp(int(255.0f * (c0 - 1.0f)), 0, 255)));
    g->DrawImageF(aFlash, float(aFlashX) + ox, float(aFlashY) + oy);
    g->SetColorizeImages(false);
  }
  const int anIconId = BossIconId(theZone);
  if (Image* anIcon = BossIcon(theZone); anIcon != nullptr) {
    const float x = float(D(ImgXOfs(anIconId) - 160)) + ox;
    const float y = float(D(ImgYOfs(anIconId))) + oy;
    if (gIs3D)
      g->DrawImageF(anIcon, x, y);
    else
      g->DrawImage(anIcon, int(x), int(y));
  }
  if (a3D != nullptr) a3D->PopTransform();
  g->PopState();
}

}  // namespace Fayn

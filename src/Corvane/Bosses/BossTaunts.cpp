// What the boss says: taunts in a word bubble during the fight, and the death texts that fade in under
// the croaking frog after it.
#include "Corvane/App/AdvModeVars.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Resources/ResourceTable.h"

#include "BorlLib/StringUtils.h"
#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Images/Image.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

namespace {

// The odds of a random taunt, as one in this many per hint and update; 0 without a level manager,
// which UpdateTaunts takes as no random taunts at all.
int TauntChance() {
  const LevelMgr* aMgr = gApp != nullptr ? gApp->GetLevelMgr() : nullptr;
  return aMgr != nullptr ? aMgr->mBossTauntChance : 0;
}

bool IsNear(float a, float b) { return std::fabs(a - b) <= 0.000001f; }

}  // namespace

int Boss::LevelDeathCount() const {
  UserProfile* aProfile = gApp != nullptr ? gApp->mProfile : nullptr;
  const AdvModeVars* aVars = aProfile != nullptr ? aProfile->GetAdvModeVars() : nullptr;
  return aVars != nullptr ? aVars->mLevelLosses : 0;
}

// Queues the opening lines for how often the player has lost here. The highest mDeaths not above
// the loss count wins: with hints for 0, 3 and 5 losses and 4 losses so far, the lines for 3 are
// queued. A negative mDeaths is matched only when no other threshold applies.
void Boss::InitStartTaunts() {
  const int aDeaths = LevelDeathCount();
  int aBest = -1;
  for (const TauntText& aTaunt : mHints)
    if (aTaunt.mDeaths <= aDeaths && aTaunt.mDeaths > aBest) aBest = aTaunt.mDeaths;
  for (const TauntText& aTaunt : mHints)
    if (aTaunt.mCondition == 0 && aTaunt.mDeaths == aBest) mActiveTaunts.push_back(aTaunt);
}

void Boss::UpdateTaunts() {
  while (!mActiveTaunts.empty()) {
    TauntText& aFirst = mActiveTaunts.front();
    // Only the front line ages. When it expires, the loop gives the next line its first tick in
    // the same update, so no update passes without a bubble between queued lines.
    if (++aFirst.mTimer < aFirst.mDelay) break;
    mActiveTaunts.erase(mActiveTaunts.begin());
  }
  const int aChance = TauntChance();
  // Random taunts wait for an empty queue and a fully opaque boss, so they never cut into queued
  // lines.
  if (!mActiveTaunts.empty() || aChance <= 0 || !CanTaunt() || mAlpha < 255.0f - 0.000001f) return;
  const int aDeaths = LevelDeathCount();
  std::vector<const TauntText*> aCandidates;
  for (const TauntText& aTaunt : mHints) {
    if (mUpdateCount <= aTaunt.mMinTime) continue;
    // Each hint past its minimum time draws its own chance, and one of the winners is then picked
    // evenly. Condition 1 asks for full health. Here mDeaths must equal the loss count exactly
    // unless it is negative, unlike the threshold in InitStartTaunts.
    const bool isDrawn = Rand() % aChance == 0;
    if (isDrawn && (aTaunt.mCondition != 1 || IsNear(mHP, mMaxHP)) &&
        (aTaunt.mDeaths < 0 || aTaunt.mDeaths == aDeaths))
      aCandidates.push_back(&aTaunt);
  }
  if (!aCandidates.empty()) mActiveTaunts.push_back(*aCandidates[size_t(Rand()) % aCandidates.size()]);
}

void Boss::ForceNextTauntText() {
  if (mHints.empty()) return;
  mActiveTaunts.clear();
  // The index is global and outlives a boss, so the modulo also brings it into range for one with
  // fewer hints. With three hints it runs 1, 2, 0.
  gForcedTauntIndex = int((size_t(std::max(gForcedTauntIndex, 0)) + 1) % mHints.size());
  mActiveTaunts.push_back(mHints[size_t(gForcedTauntIndex)]);
}

void Boss::DrawWordBubble(Graphics* g) {
  if (mActiveTaunts.empty() || gApp == nullptr) return;
  Font* aFont = FONT_MAIN22;
  if (aFont == nullptr) return;
  const TauntText& aTaunt = mActiveTaunts.front();
  int w = 0;
  int h = 0;
  BorlLib::StringDimensions(aTaunt.mText, aFont, &w, &h, true);
  // Opaque until the last 20 updates, then out by 26 an update.
  const int aLeft = aTaunt.mDelay - aTaunt.mTimer;
  int a = aLeft > 20 ? 255 : 255 - (20 - aLeft) * 26;
  if (mAlpha <= 254) a = std::min(a, int(mAlpha));
  // With 11 updates left the alpha is 255 - 9 * 26 = 21, and with 10 left it is -5, so the last
  // ten updates draw nothing.
  if (a < 0) return;

  g->SetColor(Color(255, 255, 255, a));
  // While another line waits, the bubble itself stays opaque and only the text fades, so the
  // bubble does not blink between lines. A fading boss always takes its bubble along.
  if ((a != 255 && mActiveTaunts.size() == 1) || mAlpha <= 254) g->SetColorizeImages(true);
  // mX is the boss's centre, so this is its right edge in screen pixels.
  const int cx = Scaled(int(mX + float(mWidth / 2)));
  const int aTop = mWordBubbleYOff + Scaled(int(mY - float(mHeight / 2)));
  const int aTextTop = mWordBubbleYOff + Scaled(int(mY - float(mHeight / 2) + 13));
  const bool isLeft = cx + w / 2 + Scaled(60) >= gApp->mWidth - Scaled(150);
  // The text gets about half its measured width, so it wraps to roughly two lines; the box height
  // allows for two.
  const int aBoxWidth = w / 2 + Scaled(70);
  const int aBoxHeight = 2 * h + Scaled(25);
  const int aTextWidth = w / 2 + Scaled(35);
  TRect<int> aBox;
  TRect<int> aTextBox;
  Image* aBubble;
  if (isLeft) {
    aBubble = IMAGE_BOSS_WORD_BUBBLE_MIRROR;
    // The mirrored box ends Scaled(140) left of the boss's right edge. In both layouts the text
    // starts 18 layout units inside the box.
    aBox = TRect<int>(cx - w / 2 - Scaled(210), aTop, aBoxWidth, aBoxHeight);
    aTextBox = TRect<int>(cx - w / 2 - Scaled(192), aTextTop, aTextWidth, 9999);
  } else {
    aBubble = IMAGE_BOSS_WORD_BUBBLE;
    aBox = TRect<int>(cx, aTop, aBoxWidth, aBoxHeight);
    aTextBox = TRect<int>(Scaled(int(mX + float(mWidth / 2) + 18)), aTextTop, aTextWidth, 9999);
  }
  if (aBubble != nullptr) g->DrawImageBox(aBox, aBubble);
  g->SetColor(Color(0, 0, 0, a));
  g->SetFont(aFont);
  g->WriteWordWrapped(aTextBox, aTaunt.mText, aFont->GetLineSpacing(), 0);
  g->SetColorizeImages(false);
}

void Boss::UpdateDeathText() {
  for (size_t i = 0; i < mDeathText.size(); ++i) {
    BossText& aLine = mDeathText[i];
    if (aLine.mAlpha < 255) {
      aLine.mAlpha = std::min(aLine.mAlpha + 3.0f, 255.0f);
      // True only on the step that brings the last line to 255, so the cursor is set once.
      if (i + 1 == mDeathText.size() && aLine.mAlpha >= 255 && gApp != nullptr)
        gApp->__SetCursor(CURSOR_HAND);
    }
    // Each line starts once the one before it is well in.
    if (aLine.mAlpha < 200) break;
  }
}

// With theAlpha at -1 each line shows at its own fade; any other value is used for every line that
// has started, so the whole text can fade together. The prompt appears once the last line reaches
// 200.
void Boss::DrawDeathText(Graphics* g, int theAlpha) {
  if (gApp == nullptr) return;
  const int aWidth = gApp->mWidth;
  const int aHeight = gApp->mHeight;
  bool isPromptShown = false;
  for (size_t i = 0; i < mDeathText.size(); ++i) {
    const BossText& aLine = mDeathText[i];
    if (aLine.mAlpha <= 0) break;
    Font* aFont = FONT_BOSS_TAUNT;
    if (aFont != nullptr) {
      g->SetFont(aFont);
      g->SetColor(Color(255, 255, 255, theAlpha == -1 ? int(aLine.mAlpha) : theAlpha));
      g->WriteWordWrapped(TRect<int>(0, Scaled(200) + Scaled(30) * int(i), aWidth, aHeight), aLine.mText,
                          aFont->GetLineSpacing(), 0);
    }
    if (i + 1 == mDeathText.size() && aLine.mAlpha >= 200) isPromptShown = true;
  }
  if (!isPromptShown) return;
  if (theAlpha != -1) {
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, theAlpha));
  }
  if (Image* aFrog = IMAGE_FROG_RIBBIT; aFrog != nullptr)
    g->DrawImage(aFrog, (aWidth - aFrog->GetWidth()) / 2, Scaled(330));
  g->SetColorizeImages(false);
  if (Font* aFont = FONT_TEXT24; aFont != nullptr) {
    g->SetFont(aFont);
    g->SetColor(Color(255, 255, 255, 255));
    g->WriteString(LocalizedText(111, L"(Click to continue)"), 0, gApp->DownScaleNum(1170), aWidth, 0);
  }
}

// Sets the cursor itself, because UpdateDeathText does so only while a line is still fading in.
void Boss::ShowAllDeathText() {
  if (gApp != nullptr) gApp->__SetCursor(CURSOR_HAND);
  for (BossText& aText : mDeathText) aText.mAlpha = 255;
}

}  // namespace Fayn

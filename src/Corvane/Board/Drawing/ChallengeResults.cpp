// The challenge results screen: targets, verdict, bonus, the level's high-score table and the flying letters.
#include "Corvane/Board/Board.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/GauntletHighScores.h"
#include "Corvane/App/ProfileMgr.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/BoardSupport.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"
#include "Corvane/Screens/ScreenImages.h"

#include "BorlLib/CommonGraphics.h"
#include "BorlLib/MathUtils.h"
#include "BorlLib/StringUtils.h"
#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Drawing/Graphics3D.h"
#include "FaynAppFramework/Foundation/FaynTransform.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

namespace {

// Draws a button that the widget manager's own pass leaves out (it carries the skip-drawing flag), here
// above the screen's background.
void DrawHeldButton(Graphics* g, ButtonWidget* theButton) {
  // The widget draws itself about its own origin, so the graphics are first moved to its position,
  // and the pushed state keeps that offset from reaching later drawing. The flag is set back to
  // true whatever it was before, so only a button that is meant to stay held back should be passed
  // here.
  g->PushState();
  g->Translate(theButton->mX, theButton->mY);
  theButton->mBtnNoDraw = false;
  theButton->Draw(g);
  theButton->mBtnNoDraw = true;
  g->PopState();
}

// The same line again, additive and pulsing, over a target the score has reached.
void PulseLine(Graphics* g, const FaynString& theText, int x, int y, int theWidth, int theUpdateCount) {
  // The additive mode stays inside the pushed state; without the pop, the text and images drawn
  // next would be added to the background too.
  g->PushState();
  g->SetColor(Color(255, 255, 255, BorlLib::GetAlphaFromUpdateCount(theUpdateCount, 128)));
  g->SetDrawMode(kDrawAdditive);
  g->WriteString(theText, x, y, theWidth, 0);
  g->PopState();
}

// A row's colour: the new score's row cycles through the hues, 5 steps an update; the others are white.
Color HighScoreRowColor(GameApp* theApp, int theRow, int theNewRank, int theUpdateCount, float theAlpha) {
  const int anAlpha = std::clamp(int(theAlpha), 0, 255);
  if (theRow != theNewRank) return Color(255, 255, 255, anAlpha);
  // Dividing by 0.2 gives the five steps: update 10 yields hue 50, and update 51 reaches 255 and
  // wraps to 0, so the cycle repeats every 51 updates.
  const int aHue = int(float(theUpdateCount) / 0.2f) % 255;
  // The mask drops the top byte of the converted colour, so the opacity comes from the fade alone.
  return Color(int(theApp->HSLToRGB(aHue, 255, 220) & 0xFFFFFF), anAlpha);
}

}  // namespace

// Draws the screen from back to front, so the order of the blocks is also their layering. Two
// separate fades are at work: mGauntletEndAlpha for the background, the target lines and the table
// rows, and mGauntletEndFade for the verdict and bonus lines.
void Board::DrawChallengeResults(Graphics* g) {
  if (mApp == nullptr) return;
  GameApp* a = mApp;
  auto D = [a](int n) { return a->DownScaleNum(n); };
  const float anAlpha = mGauntletEndAlpha;
  const Color aWhite(255, 255, 255, std::clamp(int(anAlpha), 0, 255));
  const UserProfile* aProfile = mApp->mProfile;
  // Any one of the three cup notices switches the layout: another strip, no first button, and the
  // title and table placed higher.
  const bool isCup = aProfile != nullptr && (aProfile->mNoticeCupCompleted || aProfile->mNoticeCupAced ||
                                             aProfile->mNoticeCupAcedAgain);
  const int aTarget = mLevel != nullptr ? mLevel->mChallengePoints : 0;
  const int anAceTarget = mLevel != nullptr ? mLevel->mAceChallengePoints : 0;

  // 1-3: background, the strip behind the buttons and, once faded in, the buttons.
  g->SetColor(aWhite);
  // Tinting with translucent white is what fades the images in; at full opacity it would change
  // nothing, so it is left off.
  if (anAlpha < 255) g->SetColorizeImages(true);
  if (Image* aBkg = IMAGE_UI_CHALLENGE_STATS_SCREEN_CHALLENGE_BACKGROUND; aBkg != nullptr)
    g->DrawImage(aBkg, mApp->ScaleNum(-80), 0);
  const int aStripId = isCup ? IMAGE_UI_CHALLENGE_STATS_SCREEN_CONTINUE_STRIP_ID
                             : IMAGE_UI_CHALLENGE_STATS_SCREEN_MENU_STRIP_ID;
  if (Image* aStrip = GetImageById(aStripId); aStrip != nullptr)
    g->DrawImage(aStrip, D(ImgXOfs(aStripId) - 160), D(ImgYOfs(aStripId)));
  // The buttons are not tinted by the fade, so they wait until the background is fully opaque
  // instead of standing out over a half-faded screen.
  if ((mGauntletEndButton1 != nullptr || mGauntletEndButton2 != nullptr) &&
      BorlLib::_geq(anAlpha, 255, BorlLib::EPSILON)) {
    if (!isCup && mGauntletEndButton1 != nullptr) DrawHeldButton(g, mGauntletEndButton1);
    if (mGauntletEndButton2 != nullptr) DrawHeldButton(g, mGauntletEndButton2);
  }
  // With colorizing off, a later SetColor affects the text but not the images, so the crown and
  // ace icons keep their own colours beside a row that cycles through the hues.
  g->SetColorizeImages(false);
  g->SetColor(aWhite);

  // 5-7: the level and its two targets; a reached target's line pulses.
  Font* aBig = FONT_SHAGLOUNGE45;
  Font* aSmall = FONT_SHAGLOUNGE31;
  const int aLevelNumber = mLevel != nullptr ? int(AbsoluteLevel(mLevel)) : 0;
  if (aBig != nullptr) {
    g->SetFont(aBig);
    g->WriteString(StrFormat(LocalizedFormat(53, L"Level %d").c_str(), aLevelNumber), D(170), D(150), -1, -1);
  }
  if (aSmall != nullptr) {
    g->SetFont(aSmall);
    const int anAscent = aSmall->GetAscent();
    const FaynString aTargetText = CommaSeperate(aTarget);
    const FaynString anAceText = CommaSeperate(anAceTarget);
    const int aTargetY = D(170) + anAscent;
    const int anAceY = D(210) + anAscent;
    g->WriteString(StrFormat(LocalizedFormat(54, L"Challenge: %s").c_str(), aTargetText.c_str()), D(-32),
                   aTargetY, D(570), 0);
    // At most one line pulses when the ace target is the higher one. With targets of 10,000 and
    // 20,000, a score of 15,000 pulses the challenge line, while 20,000 fails this test and pulses
    // the ace line.
    if (aTarget <= mScore && mScore < anAceTarget)
      PulseLine(g, StrFormat(LocalizedFormat(55, L"Challenge: %s").c_str(), aTargetText.c_str()), D(-32),
                aTargetY, D(570), mUpdateCount);
    g->WriteString(StrFormat(LocalizedFormat(56, L"Ace: %s").c_str(), anAceText.c_str()), D(-32), anAceY,
                   D(570), 0);
    if (mScore >= anAceTarget)
      PulseLine(g, StrFormat(LocalizedFormat(57, L"Ace: %s").c_str(), anAceText.c_str()), D(-32), anAceY,
                D(570), mUpdateCount);
  }

  // 8-11: the banner, the verdict, the score and the bonus lines.
  mFwooshImages[3].Draw(g);
  g->PushState();
  g->SetColor(Color(255, 255, 255, std::clamp(int(mGauntletEndFade), 0, 255)));
  if (aBig != nullptr) {
    g->SetFont(aBig);
    // Reaching a target exactly counts as beating it: with targets of 10,000 and 20,000, a score
    // of 9,999 gets the first text, 10,000 the second and 20,000 the third.
    const FaynString aVerdict = mScore < aTarget ? LocalizedText(58, L"You didn't beat the Challenge Score")
                                : mScore < anAceTarget ? LocalizedText(59, L"You beat the Challenge Score!")
                                                       : LocalizedText(60, L"You beat the\nAce Score!");
    g->WriteWordWrapped(TRect<int>(D(480), D(125) + aBig->GetAscent(), D(640), 10000), aVerdict, D(54), 0);
  }
  mFwooshImages[4].Draw(g);
  if (aSmall != nullptr) {
    g->SetFont(aSmall);
    g->WriteString(StrFormat(LocalizedFormat(61, L"Bonus Ball Points: %s").c_str(),
                             CommaSeperate(mMultiplierPoints).c_str()),
                   0, D(530), mWidth, 0);
    g->WriteString(StrFormat(LocalizedFormat(62, L"Best Bonus: %dx").c_str(), mScoreMultiplier), 0, D(570),
                   mWidth, 0);
  }
  g->PopState();

  // 12-14: the table's title, the table and the letters of a row pushed out of it.
  if (Image* aTitle = IMAGE_UI_GAUNTLET_HIGHSCORES; aTitle != nullptr)
    g->DrawImage(aTitle, (mWidth - aTitle->GetWidth()) / 2, isCup ? D(650) : D(670));
  // The font has to be set before both calls: the table takes its line height and column widths
  // from the current font, and the letters are drawn with it as well. The letters come last so
  // that they fall in front of the rows.
  if (Font* aFont = FONT_SHAGLOUNGE39; aFont != nullptr) {
    g->SetFont(aFont);
    DrawChallengeHighScores(g, isCup, aTarget, anAceTarget);
    DrawScoreLetters(g);
  }
}

// Measures all rows first, because the block is centred by its total width, then works out each
// row's height and draws ranks, names and scores in separate passes. The list is expected to hold
// the new score at index mGauntletHSRank already. Besides drawing, it updates the stored name
// width and the sixth row's texts and places.
void Board::DrawChallengeHighScores(Graphics* g, bool theCup, int theTarget, int theAceTarget) {
  GameApp* a = mApp;
  auto D = [a](int n) { return a->DownScaleNum(n); };
  Font* aFont = g->GetFont();
  GauntletHSList aList;
  if (mApp->mProfileMgr != nullptr && mLevel != nullptr)
    mApp->mProfileMgr->GetGauntletHighScores(int(AbsoluteLevel(mLevel)), &aList);
  const int n = int(aList.size());
  // Ranks and rows are counted apart because the sixth row has no number: six entries with a new
  // score at index 2 give five ranks and six rows.
  const int aRanks = std::min(5, n);
  // A new score outside the top five adds no sixth row.
  const int aRows = mGauntletHSRank > 4 ? aRanks : std::min(6, n);
  if (aRows <= 0) return;
  const int aLine = aFont->GetHeight() + mApp->ScaleNum(-5);

  // 1-2: the columns; the name column never narrows while the screen is up.
  std::vector<FaynString> aNames(static_cast<size_t>(aRows));
  int aNameWidth = mGauntletHSNameWidth;
  int aScoreWidth = 0;
  bool hasCrown = false;
  for (int i = 0; i < aRows; ++i) {
    const GauntletHSInfo& anEntry = aList[size_t(i)];
    // Names are cut once, here, so that the text measured for the column is the same text drawn
    // later.
    aNames[size_t(i)] = BorlLib::TruncateStr(anEntry.mName, aFont, D(290));
    aNameWidth = std::max(aNameWidth, g->StringWidth(aNames[size_t(i)]));
    aScoreWidth = std::max(aScoreWidth, g->StringWidth(CommaSeperate(anEntry.mScore)));
    if (anEntry.mScore >= theTarget) hasCrown = true;
  }
  mGauntletHSNameWidth = aNameWidth;
  Image* aCrown = IMAGE_UI_CS_SCORE_CROWNICO;
  int aTotal = aScoreWidth + aNameWidth + g->StringWidth(L"5. ");
  // The crown's width is reserved for either icon, since a score that reaches the ace target shows
  // the ace icon in the same place.
  if (hasCrown && aCrown != nullptr) aTotal += aCrown->GetWidth() + D(0);
  const int aRankX = (mWidth - aTotal) / 2 + D(-20) + D(30);
  const int aBaseY = theCup ? D(770) : D(800);

  // 3: where each row lies while the new score climbs.
  const float aPos = mGauntletHSAnimPos;
  const int ip = int(aPos);
  const float aFrac = aPos - float(ip);
  // The move between two slots takes only the first 0.4 of the fraction; above that t stays at 0.5
  // and f at 1. The cosine eases both ends. At position 3.2 the fraction is 0.2, t is 0.25 and f
  // is about 0.5, so the new row lies midway between slots 3 and 4.
  const float t = std::min(0.5f, 1.25f * aFrac);
  const float f = 0.5f * (1.0f - std::cos(2.0f * 3.14159f * t));
  const float aLineF = float(aLine);
  std::vector<float> aYs(static_cast<size_t>(aRows));
  for (int j = 0; j < aRows; ++j) {
    float y = 0;
    if (j == mGauntletHSRank) {
      // Beyond slot 4 the new row leaves the row grid and slides in a straight line below the
      // table, meeting the fifth slot exactly at position 4.
      y = aPos > 4.0f ? 4.0f * aLineF + float(aBaseY) + (aPos - 4.0f) * mApp->ScaleNum(200.0f)
                      : float(aBaseY) + (float(ip) + f) * aLineF;
    } else if (j > mGauntletHSRank) {
      // A row the new score has not yet passed still sits one slot higher, at j - 1, and the one
      // being passed moves down by 1 - f. With rank 1 and position 3.2, row 3 is at slot 2, while
      // row 4 is at 3 + 0.5 and crosses the new row there. The j <= 4 test keeps the sixth row in
      // the fifth slot until it disappears.
      float r = float(j);
      float e = 0;
      if (j == ip + 1 && j <= 4) e = 1.0f - f;
      if (j <= ip + 1) r = float(j - 1);
      y = float(aBaseY) + (r + e) * aLineF;
    } else {
      y = float(aBaseY) + float(j) * aLineF;
    }
    aYs[size_t(j)] = y;
  }

  const Color aWhite(255, 255, 255, std::clamp(int(mGauntletEndAlpha), 0, 255));
  auto RowColor = [&](int theRow) {
    return HighScoreRowColor(mApp, theRow, mGauntletHSRank, mUpdateCount, mGauntletEndAlpha);
  };

  // 5: the rank numbers stay put; white while the new score still moves.
  const bool isMoving = aPos != float(mGauntletHSRank);
  for (int k = 0; k < aRanks; ++k) {
    g->SetColor(isMoving ? aWhite : RowColor(k));
    g->WriteString(StrFormat(L"%d.", k + 1), aRankX, aBaseY + k * aLine, -1, -1);
  }

  // 6-7: names and scores; the sixth row is gone once the new score has entered the top five. Its texts
  // and places are kept for the letters it breaks into.
  auto IsDrawn = [&](int j) { return j != 5 || aPos > 4.0f; };
  int aDrawnNameWidth = mGauntletHSNameWidth;
  for (int j = 0; j < aRows; ++j) {
    if (!IsDrawn(j)) continue;
    g->SetColor(RowColor(j));
    const FaynString aName = StrFormat(L"%s", aNames[size_t(j)].c_str());
    aDrawnNameWidth = std::max(aDrawnNameWidth, g->StringWidth(aName));
    const int x = aRankX + mApp->ScaleNum(30);
    const int y = int(aYs[size_t(j)]);
    g->WriteString(aName, x, y, -1, -1);
    // These are overwritten on each draw while the sixth row is visible, so what remains
    // afterwards is where it was last seen: index 0 for the name, index 1 for the score.
    if (j == 5) {
      mGauntletHSNameText = aName;
      mGauntletHSTextPos[0] = TPoint<int>(x, y);
    }
  }
  const int aScoreX = aRankX + D(90) + aDrawnNameWidth;
  for (int j = 0; j < aRows; ++j) {
    if (!IsDrawn(j)) continue;
    g->SetColor(RowColor(j));
    const int aScore = aList[size_t(j)].mScore;
    const FaynString aText = CommaSeperate(aScore);
    const int y = int(aYs[size_t(j)]);
    const int aWidth = g->WriteString(aText, aScoreX, y, -1, -1);
    // The ace target is tested first, because a score that reaches it normally reaches the
    // challenge target too and would otherwise get the crown.
    Image* anIcon = aScore >= theAceTarget ? IMAGE_UI_CS_SCORE_ACEICO
                    : aScore >= theTarget  ? aCrown
                                           : nullptr;
    if (anIcon != nullptr) g->DrawImage(anIcon, aScoreX + aWidth + D(12), y + D(-54));
    if (j == 5) {
      mGauntletHSScoreText = aText;
      mGauntletHSTextPos[1] = TPoint<int>(aScoreX, y);
    }
  }
}

void Board::DrawScoreLetters(Graphics* g) {
  // The colour below is set once for all letters, and it cycles only if the new score itself took
  // the fifth place; otherwise the letters are white.
  if (mScoreLetters.empty()) return;
  // The letters keep the colour of the row they fell from, the fifth.
  g->SetColor(HighScoreRowColor(mApp, 4, mGauntletHSRank, mUpdateCount, mGauntletEndAlpha));
  Graphics3D* a3D = g->Get3D();
  const float ox = mApp->ScaleNum(5.0f);
  const float oy = mApp->ScaleNum(-8.0f);
  for (const ScoreLetterEffect& aLetter : mScoreLetters) {
    if (a3D != nullptr) {
      // Each letter turns about a point near its centre.
      FaynTransform2D aTransform;
      // The order matters: the pivot is moved to the origin, turned, and moved back. Without the
      // first step the letter would swing about the screen's origin. For a letter at x 100 with ox
      // at 5, x 105 goes to 0 and returns to 105.
      aTransform.Translate(-aLetter.mX - ox, -aLetter.mY - oy);
      aTransform.RotateRad(aLetter.mAngle);
      aTransform.Translate(aLetter.mX + ox, aLetter.mY + oy);
      a3D->PushTransform(aTransform, true);
    }
    g->DrawString(FaynString(1, aLetter.mLetter), int(aLetter.mX), int(aLetter.mY));
    // Each transform is removed before the next letter, or the rotations would pile up. Without a
    // 3D interface the letters are drawn upright at the same positions.
    if (a3D != nullptr) a3D->PopTransform();
  }
}

}  // namespace Fayn

/*
 * Shows a postcard over the darkened game in one of two modes: a restart card with continue and
 * menu buttons, or a checkpoint-reached card that a click dismisses. The constructor copies what
 * it needs from the level into fields, so Update and Draw do not use the level again. Update moves
 * the card through its phases by mFadeDir: 1 fades in and zooms, 0 rests, -1 fades out. mDone
 * marks the end, set by the finished fade-out or at once by the continue button, which also sets
 * mContinue.
 */
#include "Corvane/Map/Checkpoint.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Map/DialogFrame.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"
#include "Corvane/Screens/ScreenImages.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Drawing/Graphics3D.h"
#include "FaynAppFramework/Foundation/FaynTransform.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

namespace Fayn {

namespace {

int AppWidth() { return gApp != nullptr ? gApp->mWidth : 800; }
int AppHeight() { return gApp != nullptr ? gApp->mHeight : 600; }
LevelMgr* Levels() { return gApp != nullptr ? gApp->mLevelMgr : nullptr; }

// zone x 10 + number - 10 without overflow from a hostile level file.
int32_t RunningNumber(const Level* theLevel) {
  // Ten numbers per zone: level 3 of zone 2 gives 20 + 3 - 10 = 13. The zone is widened before the
  // multiplication, so the product cannot overflow.
  const int64_t aNum = int64_t(theLevel->mZone) * 10 + theLevel->mNumInZone - 10;
  return int32_t(std::clamp<int64_t>(aNum, INT32_MIN, INT32_MAX));
}

// Text through the font, colour escapes honoured; nothing without the font.
void Write(Graphics* g, Font* theFont, const Color& theColor, const FaynString& theText, int x, int y,
           int theWidth = -1, int theJustification = -1) {
  if (theFont == nullptr) return;
  g->SetFont(theFont);
  g->SetColor(theColor);
  g->WriteString(theText, x, y, theWidth, theJustification);
}

}  // namespace

Checkpoint::Checkpoint(Level* theLevel, int theScore, bool theRestartMode)
    : mScore(theScore), mRestartMode(theRestartMode) {
  mClip = false;
  // Without a level the card keeps only its score and mode and makes no buttons, one reason for
  // the null tests wherever buttons are used.
  if (theLevel == nullptr) return;
  if (mRestartMode)
    InitRestartCard(theLevel);
  else
    InitReachedCard(theLevel);
}

Checkpoint::~Checkpoint() {
  for (ButtonWidget*& aButton : mButtons) {
    if (aButton == nullptr) continue;
    RemoveWidget(aButton);
    delete aButton;
    aButton = nullptr;
  }
}

void Checkpoint::InitRestartCard(Level* theLevel) {
  // The game goes on from the first level of the zone's half the level lies in. An unknown level, or a
  // checkpoint outside the list, leaves the card with the given level's zone and number and no thumbnail.
  const Level* aCheckpoint = nullptr;
  if (LevelMgr* aMgr = Levels(); aMgr != nullptr) {
    aCheckpoint = aMgr->GetLevelByIndex(
        aMgr->GetCheckpointIndex(aMgr->GetLevelIndex(theLevel->mId), theLevel->mNumInZone));
    mZoneName = aMgr->GetZoneName(aCheckpoint != nullptr ? aCheckpoint->mZone : theLevel->mZone);
  }
  // The number also picks the thumbnail, one lower because that list starts at 0: level 13 uses
  // entry 12.
  mLevelNum = RunningNumber(aCheckpoint != nullptr ? aCheckpoint : theLevel);
  // A missing thumbnail leaves the card without one too.
  if (aCheckpoint != nullptr && gApp != nullptr && mLevelNum >= 1 &&
      size_t(mLevelNum) <= gApp->mLevelThumbnails.size())
    mThumbnail = gApp->mLevelThumbnails[size_t(mLevelNum) - 1].second;

  Image* aBase = IMAGE_GUI_CHECKPOINT_POSTCARDTEXT_BASETEXT;
  // The constructor gives the card no size, so the buttons are placed as if mWidth were AppWidth
  // plus DialogScaleNum(160) and mHeight were AppHeight. They meet the picture in DrawRestartCard
  // only if the card is later resized to that.
  const int x0 = (AppWidth() + DialogScaleNum(160) - ImageWidth(aBase)) / 2;
  const int y0 = (AppHeight() - ImageHeight(aBase)) / 2;
  const ResourceId kDown[2] = {IMAGE_GUI_CHECKPOINT_POSTCARDTEXT_CLICKCONTINUE_ID,
                               IMAGE_GUI_CHECKPOINT_POSTCARDTEXT_CLICKMENU_ID};
  const ResourceId kOver[2] = {IMAGE_GUI_CHECKPOINT_POSTCARDTEXT_MOUSEOVERCONTINUE_ID,
                               IMAGE_GUI_CHECKPOINT_POSTCARDTEXT_MOUSEOVERMENU_ID};
  // The index becomes the button id, which ButtonDepress reads: 0 continues, 1 goes to the menu.
  // The order in kDown and kOver has to match.
  for (int i = 0; i < 2; ++i) {
    auto* aButton = new ButtonWidget(i, this);
    aButton->mFingerCursor = true;
    aButton->SetFont(FONT_MAIN22);
    aButton->mDownImage = GetImageById(kDown[i]);
    aButton->mOverImage = GetImageById(kOver[i]);
    aButton->Resize(x0 + DialogDownScaleNum(ImgXOfs(kDown[i])), y0 + DialogDownScaleNum(ImgYOfs(kDown[i])),
                    ImageWidth(aButton->mOverImage), ImageHeight(aButton->mOverImage));
    // Pressable only once the card stands.
    aButton->SetDisabled(true);
    mButtons[i] = aButton;
    AddWidget(aButton);
  }
}

void Checkpoint::InitReachedCard(Level* theLevel) {
  if (LevelMgr* aMgr = Levels(); aMgr != nullptr) {
    mZoneName = aMgr->GetZoneName(theLevel->mZone);
    const std::string aName =
        "IMAGE_UI_MAP_POSTCARDS_" + StringToUpper(aMgr->GetTerseZoneName(theLevel->mZone));
    mPostcard = GetImageById(GetIdByStringId(aName.c_str()));
  }
  // INT_MAX marks a boss level and is kept as it is, so that DrawReachedCard writes the boss's
  // name in place of a number.
  mLevelNum = theLevel->mNumInZone == INT_MAX ? INT_MAX : RunningNumber(theLevel);
  if (theLevel->mBoss != nullptr) mBossLabel = L"\"" + theLevel->mBoss->mDisplayName + L"\"";
}

void Checkpoint::Update() {
  Widget::Update();
  // Summed in single precision, so the zoom ends a hair from its limits (alpha 127.99992, scale 1.0000054).
  if (mFadeDir == 1) {
    mAlpha = std::min(kMaxAlpha, mAlpha + kMaxAlpha / kFadeSteps);
    mScale = std::max(1.0f, mScale - (kStartScale - 1) / kFadeSteps);
    // The count ends the fade, not the values, since the rounded sums may stop just short of their
    // limits. The restart buttons become pressable at the same moment.
    if (mUpdateCount >= kFadeSteps) {
      if (mRestartMode)
        for (ButtonWidget* aButton : mButtons)
          if (aButton != nullptr) aButton->SetDisabled(false);
      mFadeDir = 0;
    }
  } else if (mFadeDir == -1) {
    // Only the alpha runs back; the scale stays where the zoom left it. mDone waits until the card
    // is fully transparent, so it can be removed without a visible jump.
    mAlpha -= kMaxAlpha / kFadeSteps;
    if (mAlpha <= 0) {
      mAlpha = 0;
      mDone = true;
      mFadeDir = 0;
    }
  }
}

// Only the resting reached card answers a click; during either fade or once done it is ignored, so
// a fade cannot be restarted midway.
void Checkpoint::MouseDown(int, int, int) {
  if (mRestartMode || mFadeDir != 0 || mDone) return;
  mFadeDir = -1;
  mUpdateCount = 0;
}

void Checkpoint::ButtonDepress(int theId) {
  if (theId == 0) {
    mContinue = true;
    mDone = true;
  } else if (theId == 1 && gApp != nullptr) {
    // Ending the game deletes the board and with it this card: nothing of it is touched after.
    gApp->EndCurrentGame();
    gApp->ShowMainMenu(true);
  }
}

// The buttons are switched one by one along with the card itself; the reached card has none and
// returns early.
void Checkpoint::Disable(bool theDisabled) {
  SetDisabled(theDisabled);
  SetVisible(!theDisabled);
  if (!mRestartMode) return;
  for (ButtonWidget* aButton : mButtons) {
    if (aButton == nullptr) continue;
    aButton->SetDisabled(theDisabled);
    aButton->SetVisible(!theDisabled);
  }
}

void Checkpoint::Draw(Graphics* g) {
  g->SetColor(Color(0, 0, 0, int(mAlpha)));
  g->WinFillRect(0, 0, mWidth, mHeight);

  // The card runs at twice the backdrop's alpha: 64 gives 128, and 127.99992 gives 255 after
  // truncation, so the resting card is opaque and skips the colorizing.
  const int anAlpha = std::clamp(int(mAlpha * 2), 0, 255);
  if (anAlpha != 255) {
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, anAlpha));
  }
  // Without the 3D renderer the card stands at full size from the start and only fades in.
  Graphics3D* a3D = std::fabs(mScale - 1.0f) > 1e-6f ? g->Get3D() : nullptr;
  // Scales about the screen centre: with cx 400 and a scale of 2, x 500 becomes 100, then 200,
  // then 600. A scale of 1.0000054 is still more than 1e-6 away from 1 and takes this path too.
  if (a3D != nullptr) {
    const float cx = float(AppWidth()) / 2;
    const float cy = float(AppHeight()) / 2;
    FaynTransform2D aTransform;
    aTransform.Translate(-cx, -cy);
    aTransform.Scale(mScale, mScale);
    aTransform.Translate(cx, cy);
    a3D->PushTransform(aTransform, true);
  }

  if (Image* aShadow = IMAGE_GUI_CHECKPOINT_POSTCARD_SHADOW; aShadow != nullptr)
    g->DrawImage(aShadow, (mWidth - aShadow->GetWidth()) / 2, (mHeight - aShadow->GetHeight()) / 2);
  if (mRestartMode)
    DrawRestartCard(g, anAlpha);
  else
    DrawReachedCard(g, anAlpha);

  // Both settings are undone so that they do not reach what is drawn next; the pop runs only if a
  // transform was pushed.
  g->SetColorizeImages(false);
  if (a3D != nullptr) a3D->PopTransform();
}

void Checkpoint::DrawRestartCard(Graphics* g, int theAlpha) {
  Image* aBase = IMAGE_GUI_CHECKPOINT_POSTCARDTEXT_BASETEXT;
  const int bx = (mWidth - ImageWidth(aBase)) / 2;
  const int by = (mHeight - ImageHeight(aBase)) / 2;
  if (Image* aBack = IMAGE_GUI_CHECKPOINT_POSTCARD_BACK; aBack != nullptr) g->DrawImage(aBack, bx, by);
  if (aBase != nullptr) g->DrawImage(aBase, bx, by);
  if (mThumbnail != nullptr)
    g->DrawImage(mThumbnail, bx + DialogScaleNum(375), by + DialogScaleNum(28), DialogDownScaleNum(266),
                 DialogDownScaleNum(200));

  Font* aFont = FONT_CHECKPOINT_CURSIVE;
  const Color anInk(0, 0, 0, theAlpha);
  const int x = DialogScaleNum(480);
  const int y = DialogScaleNum(320);
  Write(g, aFont, anInk, mZoneName, x, y);
  Write(g, aFont, anInk, StrFormat(LocalizedFormat(159, L"Level %d").c_str(), mLevelNum), x,
        y + DialogScaleNum(25));
  Write(g, aFont, anInk, StrFormat(LocalizedFormat(160, L"%s pts").c_str(), CommaSeperate(mScore).c_str()), x,
        y + DialogScaleNum(50));
}

void Checkpoint::DrawReachedCard(Graphics* g, int theAlpha) {
  const int pw = ImageWidth(mPostcard);
  const int ph = ImageHeight(mPostcard);
  const int px = (mWidth - pw) / 2;
  const int py = (mHeight - ph) / 2;
  // Pictures come before text because Write changes the current colour, which would tint a picture
  // drawn while colorizing is on.
  if (mPostcard != nullptr) g->DrawImage(mPostcard, px, py);

  if (Font* aTitleFont = FONT_MM_44; aTitleFont != nullptr)
    Write(g, aTitleFont, Color(255, 255, 255, theAlpha), LocalizedText(156, L"Checkpoint Reached!"), 0,
          py - aTitleFont->GetHeight() + DialogScaleNum(30), mWidth, 0);

  Font* aFont = FONT_TEXT24;
  const Color aGold(240, 200, 0, theAlpha);
  const int m = DialogScaleNum(20);
  const int x = px + m;
  const int y = py + DialogScaleNum(30);
  // Leaves a margin of m on both sides. The zone name, level line and score share one line of this
  // width, aligned left (-1), centred (0) and right (1).
  const int w = pw - 2 * m;
  Write(g, aFont, aGold, mZoneName, x, y, w, -1);
  const FaynString aLevelLine =
      mLevelNum == INT_MAX ? mBossLabel : StrFormat(LocalizedFormat(157, L"Level %d").c_str(), mLevelNum);
  Write(g, aFont, aGold, aLevelLine, x, y, w, 0);
  Write(g, aFont, aGold, CommaSeperate(mScore), x, y, w, 1);
  Write(g, aFont, Color(255, 0, 0, theAlpha),
        LocalizedText(158, L"If you lose all your lives, you can restart from this level!"), 0,
        py + ph + DialogScaleNum(40), mWidth, 0);
}

}  // namespace Fayn

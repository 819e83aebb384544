// The game's main menu: one widget over the logical screen holding a strip three screens wide, the
// iron-frog screen on the left (view 0), the main screen in the middle (960) and the challenge selector on
// the right (1920). Its buttons are real children of the menu, created for the view at 960 and moved by
// the slide. It is its own listener for every button, the user-selection dialog and its animations.
#pragma once

#include "Corvane/Screens/CSDisplayItem.h"
#include "Corvane/Screens/MMText.h"

#include "FaynAppFramework/Animation/TavrinAnimListener.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/Rect.h"
#include "FaynAppFramework/Widgets/ButtonListener.h"
#include "FaynAppFramework/Widgets/DialogListener.h"
#include "FaynAppFramework/Widgets/Widget.h"

#include <vector>

namespace Fayn {

class ButtonWidget;
class CSButton;
class GameApp;
class Graphics;
class Image;
class PIEffect;
class TavrinAnim;
class VimuUserSelDlg;

// The cup (1 to 7) the challenge selector shows; kept across menus, back to 1 on a change of user.
extern int gLastZone;
// The level (1 to 10) of the cup last started from the selector.
extern int gLastLevel;
// The challenge selector's shake offset in pixels, and the updates of shaking left.
extern int gScreenShake;
extern int gScreenShakeTimer;
// Unlock sounds waiting for the menu's 50th update.
extern bool gNeedsIFUnlockSound;
extern bool gNeedsOtherModeUnlockSound;
// The effect images are drawn once into the renderer on the menu's first draw.
extern bool gNeedsPreCache;

class MainMenu : public Widget, public ButtonListener, public DialogListener, public TavrinAnimListener {
 public:
  // The lock hint of the shown cup, with the five hint texts it is picked from.
  class DefaultStringContainer {
   public:
    FaynString mString;

   public:
    DefaultStringContainer();
    static FaynString NonIfLocked();
    static FaynString IfLocked();
    static FaynString CanPlayZone();
    static FaynString ZoneUnlocked();
    static FaynString NothingSelected();
  };

  // Button ids.
  enum {
    ADVENTURE_BUTTON = 0,
    CHALLENGE_BUTTON = 1,
    HEROIC_BUTTON = 2,
    OPTIONS_BUTTON = 3,
    QUIT_BUTTON = 4,
    CHANGE_USER_BUTTON = 5,
    TEMPLE_BUTTON = 6,
    IRON_FROG_SIGN_BUTTON = 7,
    IRON_FROG_ENTER_BUTTON = 8,
    IRON_FROG_BACK_BUTTON = 9,
    CHALLENGE_BACK_BUTTON = 11,
    PREV_CUP_BUTTON = 12,
    NEXT_CUP_BUTTON = 13,
    FIRST_LEVEL_BUTTON = 14,
    LAST_LEVEL_BUTTON = 23
  };
  // Modes: the main screen, sliding, the challenge selector, the iron-frog screen.
  enum { MODE_MAIN = 0, MODE_SLIDING = 1, MODE_CHALLENGE = 2, MODE_IRON_FROG = 3 };
  // The user-selection dialog's id.
  static constexpr int kUserSelDialogId = 5;

  // 0 idle; 1 the iron-frog enter button was pressed and hidden; 2 a frame was drawn since; 3 the mode
  // was asked to start, so it is started once.
  int mStartIronFrogState = 0;
  PIEffect* mChallengeSparkle = nullptr;  // owned
  PIEffect* mHeroicSparkle = nullptr;     // owned
  PIEffect* mIronFrogSparkle = nullptr;   // owned
  TavrinAnim* mIronFrogIntro = nullptr;   // the shared unlock animation while it plays
  PIEffect* mGodLight = nullptr;          // shared
  PIEffect* mTorchFlame1 = nullptr;       // owned
  PIEffect* mTorchFlame2 = nullptr;       // owned
  PIEffect* mCandleFlame1 = nullptr;      // owned
  PIEffect* mCandleFlame2 = nullptr;      // owned
  PIEffect* mVolcanoSmoke = nullptr;      // owned
  TavrinAnim* mTrophyFlare = nullptr;     // shared
  // The challenge level button last hovered; handed on when a challenge starts.
  TRect<int> mLevelRect;
  std::vector<CSDisplayItem> mDisplayItems;
  CSButton* mChallengeButtons[10] = {};
  // Strip units still to travel in the slide, and the fraction of a unit carried to the next update.
  float mSlideRemaining = 0;
  float mSlideCarry = 0;
  // Every button the menu made, in creation order; children of the menu.
  std::vector<ButtonWidget*> mButtons;
  VimuUserSelDlg* mUserSelDlg = nullptr;
  // The speech-bubble texts, newest first.
  std::vector<MMText> mTexts;
  Image* mTrophyImage = nullptr;  // not owned
  float mTrophyY = 0;
  bool mTrophyDropping = false;
  float mTrophyVelY = 0;
  int mTrophyBounces = 0;
  int mTrophyDelay = 0;
  float mAceUpgradeCountdown = 255;
  bool mAceUpgrade = false;
  bool mCupAced = false;
  bool mFullGodLight = false;
  bool mPulseRising = true;
  bool mLoopTrophyFlare = false;
  float mPulseAlpha = 0;
  // The black fade before the very first adventure, 0 to 255.
  int mFadeToBlack = 0;
  bool mShowHat = false;
  bool mShowMonocle = false;
  bool mShowTux = false;
  bool mShowHair = false;
  bool mMuteNextHoverSound = false;
  float mGoldTikiAlpha = 0;
  bool mGoldTikiFadingIn = false;
  int mCrownStep = 0;
  int mMode = MODE_MAIN;
  // The mode a slide started from; 1 while no slide is under way.
  int mPrevMode = MODE_SLIDING;
  // The update count when the view was placed on the challenge selector without a slide.
  int mPlacedUpdateCnt = 0;
  float mViewX = 960;
  float mSlideVelocity = 0;
  float mCrownScale = 1;
  float mCrownAlpha = 255;
  int mCrownState = -1;
  int mCrownDelay = 0;
  GameApp* mApp;
  DefaultStringContainer mLockHint;

 public:
  explicit MainMenu(GameApp* theApp);
  MainMenu(const MainMenu&) = delete;
  MainMenu& operator=(const MainMenu&) = delete;
  ~MainMenu() override;

  void Init();

  void Update() override;
  void Draw(Graphics* g) override;
  using Widget::DrawOverlay;
  void DrawOverlay(Graphics* g, int thePriority) override;
  using Widget::MouseDown;
  void MouseDown(int x, int y, int theClickCount) override;
  void DialogButtonPress(int theDialogId, int theButtonId) override;
  void DialogButtonDepress(int theDialogId, int theButtonId) override;
  void ButtonMouseEnter(int theId) override;
  void ButtonMouseLeave(int theId) override;
  using ButtonListener::ButtonPress;
  void ButtonPress(int theId, int theClickCount) override;
  void ButtonDepress(int theId) override;
  void TavrinAnimStopped(int theId) override;

  // The first button of that id; null when none.
  ButtonWidget* GetButton(int theId);
  // Move the view to a screen: sliding, or at once when returning from a game.
  void DoMainMenu(bool animate);
  void DoChallengeScreen(bool animate);
  void DoIronFrog(bool animate);
  void SetupIFButton(bool unlocked);
  // The iron-frog sign, the decorations and the challenge buttons from the profile.
  void RehupButtons();
  void InitSparkles();

  // The change of user.
  void DoChangeUserDialog();
  void RehupUserList();
  void SelectUser(const FaynString& theName);
  void CloseUserSelDialog();

  // The challenge selector.
  void InitCS();
  void SetupChallengeZone(int theCup);
  void RehupChallengeButtons();
  void ChallengeMouseEvent(CSButton* theButton, bool entering);
  void StartChallengeGame(const FaynString& theLevelId);
  // The night sky's opacity factor, 0 to 1.
  float GetCSPct();
  int GetTrophyYOff();
  void DrawCupInfo(Graphics* g);
  // The selector's own drawing, called by Draw while the view lies right of the main screen.
  void DrawChallengeScreen(Graphics* g);
  // The cup's picture of a series named by theFormat ("IMAGE_..._ZONE%d"); null when there is none.
  static Image* ZoneImage(const char* theFormat, int theCup);

  // The speech-bubble texts: a new one in front, and the fade-out of every text from an index on.
  MMText& AddText(const FaynString& theText);
  void FadeOutText(int theFrom);

 protected:
  // The per-update steps of the drawing: the bubble texts' fades, the lava pulse, the ambient effects.
  void UpdateTexts();
  void UpdateLavaPulse();
  void UpdateAmbientEffects();
  // The per-update steps of the challenge selector: before the sparkles (gold tiki, god light, ace
  // upgrade), and in its own mode.
  void UpdateChallengeDecorations();
  void UpdateChallengeScreen();
  // A press on a level button of the shown cup.
  void ChallengeLevelPressed(int theId);

 private:
  // Which of the profile's sparkle-shown flags records which mode.
  static constexpr int kHeroicSparkleShown = 0;
  static constexpr int kChallengeSparkleShown = 1;
  static constexpr int kIronFrogSparkleShown = 2;
  // The iron-frog records' best time.
  static constexpr int kIronFrogBestTimeStat = 2;

  // The iron-frog sign shows the open mode, not the locked sign.
  bool mIronFrogUnlockedShown = false;

  void Slide();
  // The heroic, challenge and iron-frog unlock sparkles placed and stepped; spent ones are deleted.
  void UpdateSparkles();
  // True when no press may act now.
  bool PressesBlocked();
  // The credits' backdrop has faded in fully over the menu: the menu neither moves nor draws behind it.
  bool CreditsCoverMenu() const;
  // A level button's unlock sparkle is still showing.
  bool LevelSparkleBusy();
  void MakeModeButtons();
  void MakeIronFrogButtons();
  void MakeChallengeButtons();
  ButtonWidget* AddButton(ButtonWidget* theButton);
  // A gold sparkle from the shared effect (null when it did not load), and its placing: identity, halved
  // with the low-resolution art, scaled, then moved to (x, y).
  PIEffect* DuplicateSparkle();
  void PlaceSparkle(PIEffect* theSparkle, float theScaleX, float theScaleY, float x, float y);
  // Every button moved by theDelta pixels, keeping its y.
  void MoveButtons(int theDelta);
};

}  // namespace Fayn

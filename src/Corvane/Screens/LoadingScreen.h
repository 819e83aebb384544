// The game's first screen: partner logos and the title on black, the title's lightning flashes, then the
// storm at sea with its loading panel while the loading thread works, and the calm after it. A click once
// loading is done fades to black; the application puts the main menu under the screen at full black and
// removes the screen when the black has faded out again.
//
// Made by the game application (gApp) and run on its main thread, except CanLoad, which the loading thread
// polls before it loads.
#pragma once

#include "Corvane/Screens/LoadingSceneRecords.h"

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/CurvedVal.h"
#include "FaynAppFramework/Widgets/Widget.h"

#include <array>
#include <atomic>
#include <vector>

namespace Fayn {

class Graphics;
class Image;
class PIEffect;

// The storm's rocking limit, 0.08726 at program start; once the sky has cleared the raft rocks within
// 0.04313, for the rest of the run. Kept outside the screen, as the calmer sea outlives it.
extern float gLoadingSwayLimit;

// One partner logo still to show.
struct PartnerLogo {
  Image* mImage = nullptr;  // owned by the screen
  int mHoldLeft = 0;        // updates at full opacity still to go
  int mHoldTime = 0;
  int mAlpha = 0;
};

class LoadingScreen : public Widget {
 public:
  // The texts under the progress bar: 35 light-hearted ones, and the 7 of the back story that a first
  // run tells in order.
  class LoadingTextContainer {
   public:
    LoadingTextContainer();
    std::vector<FaynString>& GetLoadingText() { return mLoadingTexts; }
    std::vector<FaynString>& GetBackStoryText() { return mBackStoryTexts; }

   private:
    std::vector<FaynString> mLoadingTexts;
    std::vector<FaynString> mBackStoryTexts;
  };

  std::vector<PartnerLogo> mLogos;  // the front one is showing
  // 0 logos, 1 title flashes, 2 loading, 3 calm. Written on the main thread, read by the loading thread.
  std::atomic<int> mStage{0};
  bool mLogosStarted = false;  // stage 0 waits for the first drawing
  float mLogoFade = 0;         // times the wait before the title's hold, up to 255
  float mLogoFadeStep = 0;
  int mLogoHoldTime = 0;
  bool mFlashOn = true;
  int mFlashTimer = 0;
  int mFlashCount = 0;
  float mFlashAlpha = 0;  // the white lightning over everything
  float mPanelAlpha = 0;
  float mClickAlpha = 0;  // the click-to-continue image and the full green bar
  bool mLoadingDone = false;
  bool mContinueClicked = false;
  float mExitAlpha = 0;  // the black over everything after the click
  bool mExitRising = true;
  bool mMenuPending = true;
  bool mFirstRun = false;  // no player file yet: the back story is told
  int mStormHold = 100;
  int mClearDelay = 0;
  float mSkyClear = 0;  // 0 the full storm, 1 a clear sky
  int mCalmHold = 100;
  int mDoneCount = 0;  // updates since loading finished
  int mTextIndex = 0;
  int mTextTimer = 900;
  std::vector<int> mShownTexts;
  LoadingTextContainer mTexts;
  // Set by the application while it holds the screen still behind the new-user dialog.
  int mUpdateHold = 0;
  // Held still while the display-mode confirmation is up; its answer clears it.
  bool mHold = false;

  // The scene. The effects come with LoadingComplete and are owned.
  PIEffect* mTorchFlameLeft = nullptr;
  PIEffect* mTorchFlameRight = nullptr;
  PIEffect* mVolcanoSmoke = nullptr;
  VolcanoProjectile mProjectiles[3];
  float mVolcanoGlow = 0;
  bool mVolcanoGlowRising = true;
  LoadingWave mWaves[3];  // front to back; the front one carries the raft
  LoadingWave mCalmWaves[4];
  LoadingCloud mClouds[3];
  float mSway = 0;
  float mSwayStep = 0.004f;
  float mSwayDivisor = 1.0f;
  bool mSwayFalling = true;
  float mRaftProgress = 0;
  int mCloudDrift = 0;  // drawn frames since the clouds began to drift apart
  CurvedVal mFlagFrame;
  CurvedVal mFlagWind;
  float mFlagPhase = 0;
  // What the black stages showed when last marked for drawing; no stage is -1.
  std::array<float, 9> mIntroLook = {-1};

 public:
  LoadingScreen();
  LoadingScreen(const LoadingScreen&) = delete;
  LoadingScreen& operator=(const LoadingScreen&) = delete;
  ~LoadingScreen() override;

  // Reads the properties and sets the stages and the scene to their start.
  void Init();
  // From the loading thread: true while the storm stage runs, when loading may go on.
  bool CanLoad();
  void LoadingComplete();
  // True once, at full black after the click (or at once when minimised): time to show the menu.
  bool CanShowMenu();
  // The black has faded out over the menu after the click.
  bool Done();

  void Update() override;
  void Draw(Graphics* g) override;
  void MouseDown(int x, int y, int theClickCount) override;
  using Widget::MouseDown;
  // Cloud n's lit look and its bolt, the cloud's left edge at x.
  void DrawLightning(Graphics* g, int x, int theCloud);

 private:
  void InitScene();
  void FreeLogos();
  void UpdateLogos();
  void UpdateFlashes();
  void UpdateStormClearing();
  void UpdateLoadingText();
  void UpdateSway();
  void UpdateSceneAfterStages();
  void UpdateVolcano();
  // True when the screen must be drawn again: always once the scene shows; on black only when a logo,
  // the title's flash or an overlay changed since the last time.
  bool LookChanged();

  // Draws the partner logo, the title or the flash's piece of it; returns where it drew (empty: nothing).
  TRect<int> DrawLogos(Graphics* g);
  void DrawLoadingLabel(Graphics* g);
  void DrawPanel(Graphics* g);
  void DrawScene(Graphics* g);
  void DrawCloudsAndLightning(Graphics* g);
  void DrawRaft(Graphics* g);
  void DrawFlag(Graphics* g, float theRaftX, float theRaftY);
};

}  // namespace Fayn

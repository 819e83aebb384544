// The application's host widgets: the margin widget of a wide display, the credits' host and the host of
// the map opened from the menu.
#include "Support/PlayfieldFixture.h"
#include "Support/Scoped3DDevice.h"

#include "Corvane/App/CreditsHackWidget.h"
#include "Corvane/App/MapScreenHackWidget.h"
#include "Corvane/App/WidescreenBoardWidget.h"
#include "Corvane/Map/MapScreen.h"
#include "Corvane/Map/VimuDialog.h"
#include "Corvane/Screens/Credits.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"
#include "FaynAppFramework/Widgets/WidgetFlags.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

// A board that keeps the moves and presses it is given ("move x,y", "down x,y").
class MouseRecordingBoard : public Fayn::Board {
 public:
  using Fayn::Board::Board;
  std::vector<std::string> mCalls;
  using Fayn::Board::MouseDown;
  void MouseMove(int x, int y) override { mCalls.push_back("move " + Point(x, y)); }
  void MouseDown(int x, int y, int) override { mCalls.push_back("down " + Point(x, y)); }

 private:
  static std::string Point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
};

// A map that tells when the pointer left it.
class LeaveRecordingMap : public Fayn::MapScreen {
 public:
  int mLeaves = 0;
  void MouseLeave() override { ++mLeaves; }
};

class HostWidgetsTest : public ScreenPlayfieldTest {
 protected:
  // The margin widget as the first playfield adds it, over a recording board in the tree.
  MouseRecordingBoard& AddMarginWidgetOverBoard() {
    RemoveBoard();
    auto* aBoard = new MouseRecordingBoard(mGame, -1);
    mGame->mBoard = mBoard = aBoard;
    AttachBoard();
    gWidescreenBoardWidget = new WidescreenBoardWidget(mGame);
    gWidescreenBoardWidget->Resize(mGame->ScaleNum(-80), 0, 800 + mGame->ScaleNum(160), 600);
    mGame->mWidgetManager->AddWidget(gWidescreenBoardWidget);
    return *aBoard;
  }
  // The map opened from the menu in its host.
  LeaveRecordingMap& OpenMap() {
    RemoveBoard();
    mGame->ShowAdventureModeMapScreen();
    auto* aMap = new LeaveRecordingMap();
    delete mGame->mMapScreen;
    mGame->mMapScreen = aMap;
    aMap->mParent = mGame->mMapScreenHackWidget;
    aMap->Init(false, 1, 1, false, true);
    aMap->mDone = false;
    return *aMap;
  }
};

// In the margins the mouse reaches the board in its own coordinates, negative in the left one; inside the
// logical screen the margin widget takes no point, so the board below gets it directly.
TEST_F(HostWidgetsTest, TheMarginsOfAWideDisplayHandTheMouseToTheBoard) {
  MouseRecordingBoard& aBoard = AddMarginWidgetOverBoard();
  EXPECT_EQ(gWidescreenBoardWidget->mZOrder, INT_MAX - 1);
  struct Case {
    int mX;  // the margin widget's own x
    bool mVisible;
  };
  for (const Case& aCase : {Case{0, true}, Case{79, true}, Case{80, false}, Case{480, false},
                            Case{880, false}, Case{881, true}, Case{959, true}}) {
    SCOPED_TRACE(aCase.mX);
    EXPECT_EQ(gWidescreenBoardWidget->IsPointVisible(aCase.mX, 300), aCase.mVisible);
  }
  ClickWidgetsAt(-30, 250);
  EXPECT_EQ(aBoard.mCalls, (std::vector<std::string>{"move -30,250", "down -30,250"}));
  aBoard.mCalls.clear();
  ClickWidgetsAt(850, 250);
  EXPECT_EQ(aBoard.mCalls, (std::vector<std::string>{"move 850,250", "down 850,250"}));
}

TEST_F(HostWidgetsTest, WithoutABoardTheMarginWidgetLetsEveryPointThrough) {
  AddMarginWidgetOverBoard();
  RemoveBoard();
  for (int x : {0, 79, 480, 881, 959}) EXPECT_FALSE(gWidescreenBoardWidget->IsPointVisible(x, 300)) << x;
  gWidescreenBoardWidget->MouseDown(10, 10, 1);
  gWidescreenBoardWidget->MouseMove(10, 10);
}

// The credits advance only while the window has the focus; a press anywhere on the host fast-forwards them
// until it is released; after 300 counted updates the menu button slides in, 10 pixels an update, to 351.
TEST_F(HostWidgetsTest, TheCreditsHostDrivesTheCreditsWhileTheWindowHasTheFocus) {
  RemoveBoard();
  InstallImage(Fayn::IMAGE_CREDITS_MENU_BUTTON_ID, 1, 3);
  mGame->DoCredits();
  Fayn::Credits& aCredits = *mGame->mCredits;
  Fayn::CreditsHackWidget& aHost = *Fayn::gCreditsHackWidget;
  mGame->mHasFocus = false;
  UpdateWidgets(5);
  EXPECT_EQ(aCredits.mFadeAlpha, 0);
  mGame->mHasFocus = true;
  UpdateWidgets(32);
  EXPECT_EQ(aCredits.mFadeAlpha, 255);

  ClickWidgetsAt(400, 300);
  EXPECT_FALSE(aCredits.mFastForward);
  mGame->mWidgetManager->MouseDown(400, 300, 1);
  EXPECT_TRUE(aCredits.mFastForward);
  mGame->mWidgetManager->MouseUp(400, 300, 1);
  EXPECT_FALSE(aCredits.mFastForward);

  const int aStartX = aHost.mMenuButton->mX;
  UpdateWidgets(299);
  EXPECT_EQ(aHost.mMenuButton->mX, aStartX);
  UpdateWidgets();
  EXPECT_EQ(aHost.mMenuButton->mX, aStartX + 10);
  UpdateWidgets(60);
  EXPECT_EQ(aHost.mMenuButton->mX, 351);
  mGame->ReturnFromCredits();
}

// Clicks reach the map only while it is at rest: not while it zooms, while a dialog is open or once the
// start is counting down; leaving always reaches it.
TEST_F(HostWidgetsTest, TheMapTakesTheMouseOnlyWhileAtRestWithoutDialogs) {
  LeaveRecordingMap& aMap = OpenMap();
  Fayn::MapScreenHackWidget& aHost = *mGame->mMapScreenHackWidget;
  struct Case {
    const char* mName;
    std::function<void()> mSetUp;
    bool mTaken;
  };
  Fayn::VimuDialog* aDialog = nullptr;
  const std::vector<Case> aCases = {
      {"at rest", [] {}, true},
      {"zooming", [&aMap] { aMap.mZoom.SetConstant(1.5); }, false},
      {"a hair short of rest", [&aMap] { aMap.mZoom.SetConstant(0.99999); }, false},
      {"a dialog open",
       [this, &aDialog] {
         aDialog = new Fayn::VimuDialog(9, true, L"", L"", L"", Fayn::Dialog::BUTTONS_FOOTER);
         mGame->AddDialog(9, aDialog);
       },
       false},
      {"counting down", [&aHost] { aHost.mStartCountdown = 5; }, false},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE(aCase.mName);
    aMap.mZoom.SetConstant(1);
    aHost.mStartCountdown = 0;
    aMap.mMouseX = aMap.mMouseY = -1;
    aCase.mSetUp();
    aHost.MouseDown(11, 12, 1);
    EXPECT_EQ(aMap.mMouseX == 11 && aMap.mMouseY == 12, aCase.mTaken);
    aMap.mMouseX = -1;
    aHost.MouseDrag(21, 22);
    EXPECT_EQ(aMap.mMouseX == 21, aCase.mTaken);
    aMap.mMouseX = -1;
    aHost.MouseUp(31, 32);
    EXPECT_EQ(aMap.mMouseX == 31, aCase.mTaken);
    const int aLeaves = aMap.mLeaves;
    aHost.MouseLeave();
    EXPECT_EQ(aMap.mLeaves, aLeaves + 1);
    if (aDialog != nullptr) {
      mGame->KillDialog(9);
      aDialog = nullptr;
    }
  }
  mGame->HideAdventureModeMapScreen();
}

// Once the map has closed the adventure starts 10 updates later, or 40 when a restart zone was chosen.
TEST_F(HostWidgetsTest, TheAdventureStartsTenUpdatesAfterTheMapClosesFortyWithAChosenZone) {
  struct Case {
    int mZone;
    int mWait;
  };
  for (const Case& aCase : {Case{-1, 10}, Case{3, 40}}) {
    SCOPED_TRACE(aCase.mZone);
    LeaveRecordingMap& aMap = OpenMap();
    mGame->mScreens.clear();
    UpdateWidgets(3);
    EXPECT_EQ(mGame->mMapScreenHackWidget->mStartCountdown, 0);
    aMap.mDone = true;
    aMap.mRestartIndex = aCase.mZone;
    UpdateWidgets(aCase.mWait);
    EXPECT_TRUE(mGame->mScreens.empty());
    UpdateWidgets();
    EXPECT_EQ(mGame->mScreens, std::vector<std::string>{"adventure " + std::to_string(aCase.mZone)});
    mGame->HideAdventureModeMapScreen();
    mGame->ProcessSafeDeleteList();
  }
}

// While the map zooms the host scales its drawing about its centre, the context's translation included;
// at rest nothing is pushed.
TEST_F(HostWidgetsTest, TheZoomIsATransformAboutTheHostsCentre) {
  LeaveRecordingMap& aMap = OpenMap();
  Fayn::MapScreenHackWidget& aHost = *mGame->mMapScreenHackWidget;
  for (double aZoom : {1.0, 1.5}) {
    SCOPED_TRACE(aZoom);
    aMap.mZoom.SetConstant(aZoom);
    Support::Scoped3DDevice a3D;
    Support::RenderTargetImage aTarget;
    {
      Fayn::Graphics g(&aTarget);
      g.Translate(10, 20);
      Fayn::ModalFlags aFlags;
      aHost.DrawAll(&aFlags, &g);
    }
    int aPops = 0;
    for (const auto& aCall : a3D.mDevice.mCalls) aPops += aCall.mName == "PopTransform" ? 1 : 0;
    if (aZoom == 1.0) {
      EXPECT_TRUE(a3D.mDevice.mPushedTransforms.empty());
      EXPECT_EQ(aPops, 0);
      continue;
    }
    ASSERT_EQ(a3D.mDevice.mPushedTransforms.size(), 1u);
    EXPECT_EQ(aPops, 1);
    const Fayn::FaynMatrix3& aTransform = a3D.mDevice.mPushedTransforms[0];
    const Fayn::FaynVector2 aCentre = aTransform * Fayn::FaynVector2(410, 320);
    const Fayn::FaynVector2 aRight = aTransform * Fayn::FaynVector2(420, 320);
    EXPECT_FLOAT_EQ(aCentre.x, 410);
    EXPECT_FLOAT_EQ(aCentre.y, 320);
    EXPECT_FLOAT_EQ(aRight.x, 425);
    EXPECT_FLOAT_EQ(aRight.y, 320);
  }
  mGame->HideAdventureModeMapScreen();
}

}  // namespace

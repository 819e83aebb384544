// The options dialog in a running game, driven through the widget manager as a player drives it: the
// board's menu button opens it over the shade, the music slider is heard at once, Back To Game closes it
// and resumes the board, and Main Menu asks the real yes/no question of the board's mode.
#include "Support/PlayfieldFixture.h"
#include "Support/WidgetProbe.h"

#include "Corvane/Map/OptionsDialog.h"
#include "Corvane/Map/UnderDialogWidget.h"
#include "Corvane/Map/VimuSlider.h"

#include "FaynAppFramework/Widgets/DialogButton.h"

#include <algorithm>

namespace {

class OptionsInGameTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    UseDialogScreen();
    // A board made with the art in place, so that its menu button has its size.
    RemoveBoard();
    mBoard = new Fayn::Board(mGame, -1);
    mGame->mBoard = mBoard;
    AttachBoard();
    // The shade over the board, fully faded in, as the application keeps it while a dialog is up.
    mShade.Resize(0, 0, 800, 600);
    mGame->mWidgetManager->AddWidget(&mShade);
    mGame->mDialogFade = 1;
  }
  void TearDown() override {
    for (int anId : {1, 2}) mGame->KillDialog(anId);
    mGame->mWidgetManager->RemoveWidget(&mShade);
    mGame->ProcessSafeDeleteList();
    PlayfieldTest::TearDown();
  }

  // A left click at (x, y) on the screen.
  void ClickAt(int x, int y) {
    Fayn::WidgetManager* aManager = mGame->mWidgetManager;
    aManager->MouseMove(x, y);
    aManager->MouseDown(x, y, 1);
    aManager->MouseUp(x, y, 1);
  }
  // A left click inside theWidget, a child of theDialog.
  void ClickIn(Fayn::Widget* theDialog, Fayn::Widget* theWidget) {
    ClickAt(theDialog->mX + theWidget->mX + theWidget->mWidth / 2,
            theDialog->mY + theWidget->mY + theWidget->mHeight / 2);
  }
  Fayn::OptionsDialog* Options() { return dynamic_cast<Fayn::OptionsDialog*>(mGame->GetDialog(2)); }
  void ClickMenuButton() {
    Fayn::ButtonWidget* aButton = mBoard->mMenuButton;
    ClickAt(aButton->mX + 1, aButton->mY + 1);
  }
  // The manager's top-level widgets, bottom first.
  int StackIndex(Fayn::Widget* theWidget) {
    const auto& aChildren = mGame->mWidgetManager->mChildren;
    return int(std::distance(aChildren.begin(), std::find(aChildren.begin(), aChildren.end(), theWidget)));
  }

  Fayn::UnderDialogWidget mShade;
  Support::ScopedWidgetDefaults mDefaults;
};

TEST_F(OptionsInGameTest, MenuButtonOpensOptionsOverTheShadeAndBackToGameResumes) {
  ASSERT_NE(mBoard->mMenuButton, nullptr);
  ClickMenuButton();
  Fayn::OptionsDialog* aDialog = Options();
  ASSERT_NE(aDialog, nullptr);
  EXPECT_TRUE(aDialog->mInGame);
  EXPECT_TRUE(mBoard->IsPaused());
  EXPECT_GT(StackIndex(aDialog), StackIndex(&mShade));
  EXPECT_GT(StackIndex(&mShade), StackIndex(mBoard));

  // A click on the music track is heard at once.
  const double aBefore = mGame->GetMusicVolume();
  Fayn::VimuSlider* aMusic = aDialog->mMusicSlider;
  ClickAt(aDialog->mX + aMusic->mX + aMusic->mWidth - 2, aDialog->mY + aMusic->mY + aMusic->mHeight / 2);
  EXPECT_NE(mGame->GetMusicVolume(), aBefore);
  EXPECT_DOUBLE_EQ(mGame->GetMusicVolume(), aMusic->mValue);

  ClickIn(aDialog, aDialog->mBackButton);
  EXPECT_FALSE(mBoard->IsPaused());
  EXPECT_FALSE(mGame->mOptionsDialogShown);
  for (int i = 0; i < 40 && Options() != nullptr; ++i) aDialog->Update();
  EXPECT_EQ(Options(), nullptr);
  mGame->ProcessSafeDeleteList();

  // The board takes its menu button again.
  ClickMenuButton();
  EXPECT_NE(Options(), nullptr);
}

TEST_F(OptionsInGameTest, MainMenuAsksTheQuestionOfTheBoardsModeAndNoKeepsTheGame) {
  StartGameLoop();
  // A widget on the screen answers No to each question on its first update.
  Support::ProbeWidget anAnswerer("answerer", nullptr);
  std::function<void()> anAnswer = [&]() {
    if (Fayn::Dialog* aQuestion = mGame->GetDialog(1); aQuestion != nullptr) aQuestion->ButtonDepress(1001);
    anAnswerer.mOnUpdate = anAnswer;
  };
  anAnswerer.mOnUpdate = anAnswer;
  mGame->mWidgetManager->AddWidget(&anAnswerer);
  for (bool isChallenge : {false, true}) {
    SCOPED_TRACE(isChallenge ? "challenge" : "adventure");
    mBoard->mGauntletMode = isChallenge;
    mGame->mScreens.clear();
    ClickMenuButton();
    Fayn::OptionsDialog* aDialog = Options();
    ASSERT_NE(aDialog, nullptr);
    ClickIn(aDialog, aDialog->mMainMenuButton);
    ASSERT_EQ(mGame->mScreens.size(), 2u);
    EXPECT_EQ(mGame->mScreens[1],
              isChallenge ? "question: Challenge mode games are\nNOT SAVED!\nEnd this game anyway?"
                          : "question: Your progress will be saved.\nDo you wish to end your "
                            "game?");
    // No: the options are back, the game goes on.
    EXPECT_EQ(Options(), aDialog);
    EXPECT_TRUE(aDialog->mVisible);
    EXPECT_TRUE(mBoard->IsPaused());
    mGame->KillDialog(1);
    mGame->KillDialog(2);
    mGame->ProcessSafeDeleteList();
    mBoard->Pause(false, true);
  }
  mGame->mWidgetManager->RemoveWidget(&anAnswerer);
}

}  // namespace

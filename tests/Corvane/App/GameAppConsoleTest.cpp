// The game's developer console: made only on request, its key opening it over the held board and closing
// it, the open console's edit line taking the other keys, and the developer keys making it at its key.
#include "Support/PlayfieldFixture.h"

#include "BorlLib/CommandConsole.h"
#include "FaynAppFramework/Widgets/KeyCodes.h"

namespace {

using GameAppConsoleTest = PlayfieldTest;

TEST_F(GameAppConsoleTest, OnlyTheSwitchAsksForAConsoleAndItsKeyDoesNothingWithoutOne) {
  EXPECT_FALSE(mGame->mConsoleRequested);
  EXPECT_FALSE(mGame->KeyDown(Fayn::KEYCODE_BACKQUOTE));
  EXPECT_EQ(mGame->mCommandConsole, nullptr);
  mGame->HandleCmdLineParam("-console", "");
  EXPECT_TRUE(mGame->mConsoleRequested);
  EXPECT_FALSE(mGame->mDebugKeysEnabled);
}

TEST_F(GameAppConsoleTest, TheKeyOpensTheConsoleOverTheHeldBoardAndClosesIt) {
  NewInitedBoard();
  AttachBoard();
  mGame->MakeCommandConsole();
  ASSERT_NE(mGame->mCommandConsole, nullptr);
  // The board made before the console registered its commands when the console came.
  ASSERT_NE(mGame->mCommandConsole->GetCurrentContext(), nullptr);
  EXPECT_EQ(mGame->mCommandConsole->GetCurrentContext()->mHandlers.size(), 30u);

  EXPECT_TRUE(mGame->KeyDown(Fayn::KEYCODE_BACKQUOTE));
  EXPECT_TRUE(mGame->IsCommandConsoleOpen());
  EXPECT_EQ(mBoard->mPauseCount, 1);
  // The edit line takes Return and the arrows, the developer keys' handler included.
  mGame->mDebugKeysEnabled = true;
  for (int aKey : {int(Fayn::KEYCODE_RETURN), int(Fayn::KEYCODE_UP), 0x77})
    EXPECT_FALSE(mGame->KeyDown(aKey)) << aKey;
  EXPECT_TRUE(mGame->KeyDown(Fayn::KEYCODE_BACKQUOTE));
  EXPECT_FALSE(mGame->IsCommandConsoleOpen());
  EXPECT_EQ(mBoard->mPauseCount, 0);
}

TEST_F(GameAppConsoleTest, TheDeveloperKeysMakeTheConsoleAtItsKey) {
  EXPECT_TRUE(mGame->DebugKeyDown(Fayn::KEYCODE_BACKQUOTE));
  ASSERT_NE(mGame->mCommandConsole, nullptr);
  EXPECT_TRUE(mGame->IsCommandConsoleOpen());
}

}  // namespace

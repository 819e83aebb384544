/*
 * Checks that a menu which has only been constructed and initialised is on its main screen.
 */
#include "Support/PlayfieldFixture.h"

#include "Corvane/Screens/MainMenu.h"

#include <gtest/gtest.h>

namespace {

class MainMenuTest : public PlayfieldTest {};

TEST_F(MainMenuTest, StartsOnTheMainScreen) {
  Fayn::MainMenu aMenu(mGame);
  aMenu.Init();
  EXPECT_EQ(aMenu.mMode, Fayn::MainMenu::MODE_MAIN);
}

}  // namespace

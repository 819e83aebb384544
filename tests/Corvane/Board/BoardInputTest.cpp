// The board's input: the frog's aiming, the click gates, swapping and firing, keys and the board's buttons.
#include "Support/PlayfieldFixture.h"

#include <gtest/gtest.h>

namespace {

// Records the mouse calls that reach it.
class InputRecordingBoard : public Fayn::Board {
 public:
  using Fayn::Board::Board;
  void MouseMove(int x, int y) override {
    mCalls.push_back("move " + std::to_string(x) + "," + std::to_string(y));
  }
  void MouseDown(int x, int y, int theClickCount) override {
    mCalls.push_back("down " + std::to_string(x) + "," + std::to_string(y) + " " +
                     std::to_string(theClickCount));
  }
  std::vector<std::string> mCalls;
};

class BoardInputTest : public PlayfieldTest {};

TEST_F(BoardInputTest, FixtureRoutesMovesClicksAndUpdatesThroughTheManager) {
  delete mBoard;
  auto* aBoard = new InputRecordingBoard(mGame, -1);
  mGame->mBoard = mBoard = aBoard;
  ClickAt(120, 340, -1);
  EXPECT_EQ(aBoard->mCalls, (std::vector<std::string>{"move 120,340", "down 120,340 -1"}));
  UpdateUntilClicksTaken();
  EXPECT_EQ(aBoard->mUpdateCount, 10);
  UpdateBoard(2);
  EXPECT_EQ(aBoard->mUpdateCount, 12);
}

}  // namespace

// The scripted player against a boss whose balls pass under it (zone 4's mosquito): it never shoots the boss,
// which would only feed it, but makes the matches that set off bomb balls within the boss's reach, and so
// wins the stand-in "boss4" through clicks alone.
#include "Corvane/App/ProfileMgr.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/Ball.h"
#include "Corvane/Bosses/BossMosquito.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Support/BoardBot.h"
#include "Support/PlayfieldFixture.h"

#include <gtest/gtest.h>

namespace {

class BoardBotBombTacticTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    NewTesterProfile();
  }
};

TEST_F(BoardBotBombTacticTest, TheBotWinsByBombsAgainstABossThatEatsBalls) {
  LoadStandinLevels();
  mBoard->mAdventureMode = true;
  StartBoardLevel("boss4");
  mBoard->mGameState = 1;
  UpdateUntilClicksTaken();
  auto* aBoss = dynamic_cast<Fayn::BossMosquito*>(mBoard->mLevel->mBoss);
  ASSERT_NE(aBoss, nullptr);
  ASSERT_TRUE(aBoss->mNormalPassUnder);
  TestSupport::BoardBot aBot(*mBoard, [this](int x, int y, int n) { ClickAt(x, y, n); });
  // The bot aims at runs holding a bomb in the boss's reach and never at the boss itself (balls aimed past
  // it on the chain under its patrol may still be eaten).
  bool isAimedAtBoss = false;
  bool isBombAimed = false;
  auto aFight = [&] {
    const TestSupport::BoardBot::Target aTarget = aBot.ChooseTarget();
    if (aTarget.mClick && aTarget.mBall == nullptr)
      isAimedAtBoss = isAimedAtBoss || (aTarget.mX == int(aBoss->mX) && aTarget.mY == int(aBoss->mY));
    if (aTarget.mClick && aTarget.mBall != nullptr)
      for (Fayn::Ball* b :
           {aTarget.mBall, aTarget.mBall->GetNextBall(true), aTarget.mBall->GetPrevBall(true)})
        isBombAimed = isBombAimed || (b != nullptr && b->GetColorType() == aTarget.mBall->GetColorType() &&
                                      b->GetPowerOrDestType() == Fayn::PowerType_Bomb &&
                                      aBoss->IsHitByExplosion(b->GetX(), b->GetY(), 0));
    aBot.Act();
  };
  const int anUpdates = UpdateBoardUntil([this] { return mBoard->mGameState == 4; }, 20000, aFight);
  ASSERT_GT(anUpdates, 0) << "health " << aBoss->GetHP() << " after " << aBot.Clicks() << " clicks";
  EXPECT_EQ(aBoss->GetHP(), 0);
  // The last blow was a bomb's: the hit face is up.
  EXPECT_GT(aBoss->mHitFaceTimer, 0);
  EXPECT_TRUE(isBombAimed);
  EXPECT_FALSE(isAimedAtBoss);
}

}  // namespace

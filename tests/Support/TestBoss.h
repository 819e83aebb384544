// A boss for the playfield's tests: the test sets its hit points, death texts and position and kills it
// directly (bosses take no hits until their fights come). Counts its updates and the shots it was told
// to drop.
#pragma once

#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/BossShoot.h"
#include "Corvane/LevelRuntime/Level.h"

#include <vector>

namespace Support {

class TestBoss : public Fayn::BossShoot {
 public:
  int mUpdates = 0;
  int mBulletDeletes = 0;

  explicit TestBoss(Fayn::Level* theLevel = nullptr) : Fayn::BossShoot(theLevel) {}
  Fayn::Boss* Instantiate() override { return new TestBoss(*this); }
  void Update(float) override { ++mUpdates; }
  void DeleteAllBullets() override { ++mBulletDeletes; }

  void SetDeathTexts(const std::vector<Fayn::FaynString>& theLines) {
    mDeathText.clear();
    for (const Fayn::FaynString& aLine : theLines) mDeathText.emplace_back(aLine);
  }

  // The hit points run out and the boss tells the playfield, as a boss does.
  void Kill(Fayn::Board& theBoard) {
    mHP = 0;
    theBoard.BossDied();
  }

  // Puts a new test boss in place of the level's own (deleted) and returns it.
  static TestBoss* Replace(Fayn::Level* theLevel) {
    auto* aBoss = new TestBoss(theLevel);
    if (theLevel->mBoss != nullptr) {
      aBoss->mX = theLevel->mBoss->mX;
      aBoss->mY = theLevel->mBoss->mY;
      aBoss->mBossNum = theLevel->mBoss->mBossNum;
      aBoss->mDeathText = theLevel->mBoss->mDeathText;
      aBoss->mIntroImageName = theLevel->mBoss->mIntroImageName;
    }
    Fayn::Boss* anOld = theLevel->mBoss;
    if (theLevel->mPrimaryBoss == anOld || theLevel->mPrimaryBoss == nullptr) theLevel->mPrimaryBoss = aBoss;
    if (theLevel->mSecondaryBoss == anOld) theLevel->mSecondaryBoss = nullptr;
    delete anOld;
    theLevel->mBoss = aBoss;
    return aBoss;
  }
};

}  // namespace Support

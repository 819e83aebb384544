// A boss for the playfield's tests: the test sets its hit points, death texts and position and kills it
// directly. Counts its updates and the shots it was told to drop; by default it does nothing else on an
// update. With mRunsBase it runs the shooting boss's own update and records every hook call by name.
#pragma once

#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/BossShoot.h"
#include "Corvane/LevelRuntime/Level.h"

#include <string>
#include <vector>

namespace Support {

class TestBoss : public Fayn::BossShoot {
 public:
  int mUpdates = 0;
  int mBulletDeletes = 0;
  bool mRunsBase = false;
  std::vector<std::string> mHookCalls;  // with mRunsBase: "BulletErased 2", "DidFire", ...
  bool mCanFire = true;

  explicit TestBoss(Fayn::Level* theLevel = nullptr) : Fayn::BossShoot(theLevel) {}
  Fayn::Boss* Instantiate() override { return CopyForPlay(*this); }
  void Update(float theFrac) override {
    ++mUpdates;
    if (mRunsBase) BossShoot::Update(theFrac);
  }
  void DeleteAllBullets() override {
    ++mBulletDeletes;
    if (mRunsBase) BossShoot::DeleteAllBullets();
  }

  // Calls of one hook so far.
  int CallsOf(const std::string& theHook) const {
    int aCount = 0;
    for (const std::string& aCall : mHookCalls) aCount += aCall == theHook ? 1 : 0;
    return aCount;
  }

  void BulletErased(int theIndex) override { Note("BulletErased " + std::to_string(theIndex)); }
  void DidFire() override { Note("DidFire"); }
  void DidRetaliate(int theCount) override { Note("DidRetaliate " + std::to_string(theCount)); }
  bool CanFire() override {
    Note("CanFire");
    return mCanFire;
  }
  void BulletHitPlayer(Fayn::BossBullet& theBullet) override {
    Note("BulletHitPlayer");
    BossShoot::BulletHitPlayer(theBullet);
  }
  void BossBulletDestroyed(Fayn::BossBullet* theBullet) override {
    Note("BossBulletDestroyed " + std::to_string(theBullet->mId));
  }
  void ShieldQuadrantHit(int q) override { Note("ShieldQuadrantHit " + std::to_string(q)); }
  void QuadHitByProxBomb(int q) override { Note("QuadHitByProxBomb " + std::to_string(q)); }
  void ShotBounced(Fayn::BossBullet&) override { Note("ShotBounced"); }
  void AppliedSlowTimer() override { Note("AppliedSlowTimer"); }

 private:
  void Note(const std::string& theCall) {
    if (mRunsBase) mHookCalls.push_back(theCall);
  }

 public:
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
  // The final level's boss replaced by a test boss, dead with its one death text ("Argh") shown and clicked
  // away: the board is where the vortex begins.
  static TestBoss* ReplaceDeadFinal(Fayn::Board& theBoard) {
    TestBoss* aBoss = Replace(theBoard.mLevel);
    aBoss->SetDeathTexts({L"Argh"});
    aBoss->mDeathText.back().mAlpha = 255;
    theBoard.mLevel->mFinalLevel = true;
    theBoard.mGameState = 4;
    theBoard.mStateCount = 1000;
    theBoard.mBossDeathClicked = true;
    return aBoss;
  }
};

}  // namespace Support

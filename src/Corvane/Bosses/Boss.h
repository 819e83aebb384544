// A level's boss. A level definition keeps one filled from the level file; each play gets its own boss
// made from it. So far what the chains and the level ask of it: whether the chains may advance, its alpha,
// the bomb balls it sends down the curves, its name, level and difficulty key, copying, and the hooks the
// running level calls (start, update, health, position, hits, firing, drawing, saved state), which do
// nothing here beyond keeping health and position; each boss class fills in its behaviour.
#pragma once

#include "Corvane/Bosses/BossRecords.h"
#include "FaynAppFramework/Foundation/Common.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Fayn {

class Bullet;
class DDImage;
class DataSync;
class Graphics;
class Gun;
class Level;

class Boss {
 public:
  float mAlpha = 255.0f;  // limits the alpha of the curves' ink blots
  // Set by the playfield: the boss plays its intro sound once the chains have rolled out.
  bool mIntroSoundPending = false;
  // Fewest and most new balls between two bomb balls; a minimum of 0 or less sends none.
  int32_t mBombFreqMin = 0;
  int32_t mBombFreqMax = 0;
  int32_t mBombDuration = 0;  // power count of a bomb ball
  FaynString mDisplayName;    // the level's display name
  Level* mLevel;              // the level it plays on; null in a definition
  FaynString mDifficultyKey;  // under which the difficulty object looks up its parameter ranges

  // Set by the level file.
  int32_t mBossNum = 0;         // selects the boss's sound set
  std::string mIntroImageName;  // picture of the boss intro; none when empty
  std::vector<BossText> mDeathText;
  bool mDeathTextHeld = true;  // the death texts wait until the boss-death sequence releases them
  std::vector<TauntText> mHints;
  float mHP = 100.0f;
  float mHPDecPerHit = 0.0f;
  float mHPDecPerProxBomb = 0.0f;
  float mX = 0.0f;
  float mY = 0.0f;
  bool mNormalPassUnder = false;
  bool mCanCompact = false;
  int32_t mXShake = 0;
  int32_t mYShake = 0;
  int32_t mHeartXOff = 0;
  int32_t mHeartYOff = 150;
  bool mResetWallsOnHit = false;
  bool mDrawRadius = false;
  int32_t mRadiusColorMode = 1;
  int32_t mWallDownTime = 0;
  int32_t mTikiHealthRespawn = 0;
  int32_t mImpatientTimer = -1;  // negative: never impatient
  int32_t mBossRadius = 0;       // set by each class
  std::vector<BossWall> mWalls;
  std::vector<Tiki> mTikis;
  std::vector<HulaEntry> mHulaEntries;
  std::vector<BerserkTier> mBerserkTiers;  // descending health limits

  // The playfield's side of the boss's intro and death.
  std::shared_ptr<DDImage> mIntroImage;  // the intro's picture, loaded once by mIntroImageName
  bool mDying = false;   // set by the playfield at the boss's death; while set the boss keeps exploding
  float mDeathX = 0.0f;  // where the boss goes to die, and its step there per update
  float mDeathY = 0.0f;
  float mDeathVX = 0.0f;
  float mDeathVY = 0.0f;

 public:
  explicit Boss(Level* theLevel = nullptr) : mLevel(theLevel) {}
  // Member-wise: a boss for play is made as a copy of its definition.
  Boss(const Boss&) = default;
  Boss& operator=(const Boss&) = default;
  virtual ~Boss() = default;

  // A new boss of the same class copied from this definition. Each boss class gives its own.
  virtual Boss* Instantiate() { return new Boss(*this); }
  // Finishes a boss made by Instantiate from the definition given.
  virtual void PostInstantiationHook(Boss*) {}
  // Readies a boss for play on that level.
  virtual void Init(Level* theLevel) { mLevel = theLevel; }
  virtual void Update(float) {}
  // Removes every shot the boss has fired; bosses fire none until their attacks come.
  virtual void DeleteAllBullets() {}

  virtual void SetHPDecPerHit(float theAmount) { mHPDecPerHit = theAmount; }
  virtual void SetHPDecPerHitProxBomb(float theAmount) { mHPDecPerProxBomb = theAmount; }
  virtual void SetX(float theX) { mX = theX; }
  virtual void SetY(float theY) { mY = theY; }
  float GetHP() const { return mHP; }
  virtual void SetHP(float theHP) { mHP = theHP; }
  // Whole-pixel position.
  virtual int GetX() { return int(mX); }
  virtual int GetY() { return int(mY); }
  virtual void SetXY(float theX, float theY) {
    SetX(theX);
    SetY(theY);
  }
  // Whether an explosion of that radius at (x, y) reaches the boss.
  bool IsHitByExplosion(float, float, int) { return false; }
  virtual void ProximityBombActivated(float, float, int) {}
  // The kind of ball the boss makes the frog load next; -1 none.
  virtual int GetFrogReloadType() { return -1; }
  // Which frog the level plays with.
  virtual void FrogInitialized(Gun*) {}
  // The running state inside a saved game; nothing of its own yet.
  virtual void SyncState(DataSync&) {}

  void AddWall(int theX, int theY, int theWidth, int theHeight, int theIndex);
  // theIndex names the wall the tiki drops.
  void AddTiki(int theX, int theY, int theIndex, int theWidth, int theHeight, int theTime);
  void AddHulaEntry(float theVX, float theProjVY, int theSpawn, int theSpawnY, int theProjChance,
                    int theBerserk, int theProjRange, int theEffect, int theEffectDuration, int theAmnesty);
  // Appends a modifier to the tier of that limit, making the tier when missing; an empty name only makes
  // the tier. Null bounds are not in force.
  void AddBerserkValue(int theHealthLimit, const FaynString& theName, const std::string& theAmount,
                       const std::string* theMin, const std::string* theMax, bool theOverride);
  virtual void PlayerStartedFiring() {}
  // Whether the frog may fire now: once the level's chains have reached cruising speed. Bosses with an
  // entrance of their own answer for themselves.
  virtual bool AllowFrogToFire();
  // Whether a free shot hits the boss; each boss's hit area comes with its fight.
  virtual bool Collides(Bullet*) { return false; }
  // A click while the frog may not fire.
  virtual void MouseDownDuringNoFire(int, int) {}
  // The boss makes for (x, y) in 200 updates.
  void MoveToDeathPosition(float x, float y) {
    mDeathX = x;
    mDeathY = y;
    mDeathVX = (x - mX) / 200.0f;
    mDeathVY = (y - mY) / 200.0f;
  }
  // A click during the death texts: every line at full alpha at once.
  virtual void ShowAllDeathText();
  // What the boss draws under everything else of the level, below the balls and on the top layer.
  virtual void DrawBottomLevel(Graphics*) {}
  virtual void DrawBelowBalls(Graphics*) {}
  virtual void DrawTopLevel(Graphics*) {}
  // The boss itself and its word bubble, drawn by the playfield; each boss's look comes with its fight.
  virtual void Draw(Graphics*) {}
  virtual void DrawWordBubble(Graphics*) {}
  // At the boss's death: the tikis behind it and its death texts (theAlpha -1: each text's own fade).
  virtual void DrawDeathBGTikis(Graphics*) {}
  virtual void DrawDeathText(Graphics*, int /*theAlpha*/) {}
  // False stops the chains' pull-back and backwards motion.
  virtual bool CanAdvanceBalls() { return true; }
  // The impatience timer has run out: the boss then sets the music's tempo itself.
  bool IsImpatient() const { return mImpatientTimer == 0; }
};

}  // namespace Fayn

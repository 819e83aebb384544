// A level's boss. A level definition keeps one filled from the level file; each play gets its own boss
// made from it (Instantiate, then PostInstantiationHook). The base keeps what every boss shares: position,
// size, hit points and the five hearts that show them, opacity, stun, sounds, the death sequence, the
// named tunables and berserk tiers, walls and tikis, taunts and death texts, hula-dancer waves and the
// saved state; each boss class adds its look and attacks.
#pragma once

#include "Corvane/Bosses/BossRecords.h"
#include "FaynAppFramework/Foundation/Common.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace AELib {
class CompositionMgr;
}

namespace Fayn {

class Bullet;
class DDImage;
class DataSync;
class Graphics;
class Gun;
class HulaDancer;
class Image;
class Level;
class PIEffect;

// Where the "BERZERK!" and impatience texts stand; one boss is alive at a time.
extern float gBerserkTextAlpha;
extern float gBerserkTextY;
extern float gImpatientTextAlpha;
extern float gImpatientTextY;
// The next of the four generic talk sounds a dead boss plays, and the taunt ForceNextTauntText showed
// last; shared by every boss of the run.
extern int gBossTalkSoundIndex;
extern int gForcedTauntIndex;
// The id of the last boss shot made; saved with the boss, so ids run on after a restore.
extern int gLastBulletId;

class Boss {
 public:
  static constexpr int kNumHearts = 5;
  static constexpr int kNumSounds = 10;

  bool mShowExplosions = true;  // death explosions are made and drawn only while set
  // Set by the playfield at the boss's death and cleared when its sequence stops the explosions.
  bool mDying = false;
  bool mDeathTextHeld = true;  // the death texts wait until the boss-death sequence releases them
  // Set by the playfield: the boss plays its intro sound once the chains have rolled out.
  bool mIntroSoundPending = false;
  bool mNormalPassUnder = false;  // a shot ball touching the boss is eaten instead of hitting
  Level* mLevel;                  // the level it plays on; null in a definition
  bool mCanCompact = false;       // every hit asks the curves to close their gaps
  int32_t mXShake = 0;            // shake amplitude, screen pixels
  int32_t mYShake = 0;
  int32_t mHeartXOff = 0;
  int32_t mHeartYOff = 150;
  bool mResetWallsOnHit = false;
  bool mResetTimerOnTikiHit = false;  // kept and copied
  bool mAllowLevelDDS = false;        // kept and copied
  bool mDrawRadius = false;           // mark balls within mBallRadius and draw that circle
  int32_t mRadiusColorMode = 1;       // 2: only balls below the boss's top edge count
  int32_t mWallDownTime = 0;
  int32_t mWallDownTimer = 0;
  int32_t mTikiHealthRespawn = 0;
  int32_t mTikiHealthDamage = 0;
  int32_t mImpatientTimer = -1;  // updates until impatient; negative: never
  int32_t mBossNum = 0;          // selects the sound set
  std::string mResPrefix = "IMAGE_";
  int32_t mBallRadius = 80;  // ball marking, the range circle and bomb hits
  int32_t mBossRadius = 70;  // the shot-hit circle
  int32_t mBossRadiusYOff = 0;
  std::vector<BossText> mDeathText;
  std::string mWordBubbleText;    // kept and copied
  std::string mIntroImageName;    // the level's "sepia": picture of the boss intro; none when empty
  std::string mResGroup;          // resource group of the boss's own art
  std::vector<TauntText> mHints;  // taunt and hint definitions
  std::unique_ptr<PIEffect> mHitExplosion;
  float mAlpha = 255.0f;  // 0..255; also limits the alpha of the curves' ink blots
  int32_t mWordBubbleYOff = 0;
  Image* mDeathImage = nullptr;  // not owned
  int32_t mDeathImageXOff = 0;
  int32_t mDeathImageYOff = 0;
  std::vector<HulaDancer*> mHulaDancers;  // owned
  std::vector<HulaEntry> mHulaEntries;
  HulaEntry mCurHulaEntry;
  std::map<FaynString, float*, WStringLessNoCase> mFloatParams;
  std::map<FaynString, int32_t*, WStringLessNoCase> mIntParams;
  std::map<FaynString, bool*, WStringLessNoCase> mBoolParams;
  std::vector<BerserkTier> mBerserkTiers;  // descending health limits
  std::vector<BossWall> mWalls;
  std::vector<Tiki> mTikis;
  std::vector<std::unique_ptr<PIEffect>> mDeathExplosions;
  std::vector<TauntText> mActiveTaunts;
  int32_t mSounds[kNumSounds] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  bool mDrawDeathBGTikis = true;
  float mX = 0.0f;
  float mY = 0.0f;
  float mMaxHP = 0.0f;
  float mHP = 100.0f;
  float mHPDecPerHit = 0.0f;
  float mHPDecPerProxBomb = 0.0f;
  float mDeathX = 0.0f;  // where the boss goes to die, and its step there per update
  float mDeathY = 0.0f;
  float mDeathVX = 0.0f;
  float mDeathVY = 0.0f;
  int32_t mHulaSpawnDelay = 0;
  int32_t mWidth = 101;
  int32_t mHeight = 78;
  int32_t mShakeX = 0;
  int32_t mShakeY = 0;
  int32_t mUpdateCount = 0;
  int32_t mHeartCelsPerHit = 0;
  int32_t mHeartCelsPerProxBomb = 0;
  int32_t mHearts[kNumHearts] = {};  // cel of each heart: 0 full, the image's last cel empty
  int32_t mStunTimer = 0;
  int32_t mDeathCounter = 0;
  bool mHitEffectPlaying = false;
  bool mCompactPending = false;
  bool mBerserkDrawing = false;  // a tier has activated
  bool mBallInRange = false;
  int32_t mIntroCountdown = 300;

  // What the chains and the level ask of it beyond the fight.
  int32_t mBombFreqMin = 0;  // fewest and most new balls between two bomb balls; 0 or less sends none
  int32_t mBombFreqMax = 0;
  int32_t mBombDuration = 0;             // power count of a bomb ball
  FaynString mDisplayName;               // the level's display name
  FaynString mDifficultyKey;             // the boss's name, under which the difficulty ranges are looked up
  std::shared_ptr<DDImage> mIntroImage;  // the intro's picture, loaded once by mIntroImageName

 public:
  explicit Boss(Level* theLevel = nullptr);
  // Member-wise, for making a play copy of a definition (which owns no effects or dancers yet).
  Boss(const Boss& theOther);
  Boss& operator=(const Boss& theOther);
  virtual ~Boss();

  // Hits and hearts.
  virtual void DecHearts(int theSteps);
  virtual void ResetWallAndTikis(int theIndex);
  // One hit; true when damage was done.
  virtual bool DoHit(Bullet* theBullet, bool isProxBomb);
  virtual bool CompactCurves();
  virtual void DrawHearts(Graphics* g);
  virtual bool BulletIntersectsBoss(Bullet* theBullet);
  // The heart steps one hit costs.
  virtual void ReInit();
  virtual void BerserkActivated(int theHealthLimit);
  virtual void BallEaten(Bullet*) {}
  virtual bool CanSpawnHulaDancers() const { return true; }
  virtual void DrawWalls(Graphics*) {}
  virtual TRect<int> GetWallRect(const BossWall& theWall) const;
  virtual bool CollidesWithWall(Bullet* theBullet);
  virtual bool CanDecTikiHealthSpawnAmt() const { return true; }
  virtual bool CanTaunt() const { return true; }
  virtual void TikiHit(int) {}

  // Readies a play copy for the level.
  virtual void Init(Level* theLevel);
  virtual void Update(float theFrac);
  virtual void DrawDeathBGTikis(Graphics* g);
  // The hula dancers; each boss class adds its look.
  virtual void Draw(Graphics* g);
  virtual void DrawTopLevel(Graphics*) {}
  virtual void DrawBottomLevel(Graphics*) {}
  // The ball-range circle.
  virtual void DrawBelowBalls(Graphics* g);
  virtual void DrawWordBubble(Graphics* g);
  virtual void FrogInitialized(Gun*) {}
  // A click while the frog may not fire.
  virtual void MouseDownDuringNoFire(int, int) {}
  // Whether the frog may fire now: once the level's chains have reached cruising speed.
  virtual bool AllowFrogToFire();
  // The kind of ball the boss makes the frog load next; -1 none.
  virtual int GetFrogReloadType() { return -1; }
  // The boss makes for (x, y) in 200 updates.
  virtual void MoveToDeathPosition(float x, float y);
  virtual void ProximityBombActivated(float x, float y, int theRadius);
  virtual void SyncState(DataSync& theSync);
  // Whether a flying shot ball is used up by the boss, a wall, a dancer or a tiki.
  virtual bool Collides(Bullet* theBullet);
  virtual bool ForceActivation(bool isProxBomb) { return DoHit(nullptr, isProxBomb); }
  // A new boss of the same class assigned from this definition.
  virtual Boss* Instantiate() = 0;
  // Rebinds what a play copy may not share with its definition: the tunables and the tikis.
  virtual void PostInstantiationHook(Boss* theDefinition);
  // False stops the chains' pull-back and backwards motion.
  virtual bool CanAdvanceBalls() { return true; }
  virtual void PlayerStartedFiring() {}
  virtual void SetXY(float theX, float theY) {
    SetX(theX);
    SetY(theY);
  }
  virtual void SetX(float theX) { mX = theX; }
  virtual void SetY(float theY) { mY = theY; }
  virtual void SetHPDecPerHit(float theAmount) { mHPDecPerHit = theAmount; }
  virtual void SetHPDecPerHitProxBomb(float theAmount) { mHPDecPerProxBomb = theAmount; }
  virtual void Stun(int theUpdates);
  // Hit points without sound, death or tier: the hearts follow.
  virtual void SetHP(float theHP);
  virtual int GetX() { return int(mX); }
  virtual int GetY() { return int(mY); }
  virtual int GetTopLeftX() const { return int(mX - float(mWidth / 2)); }
  virtual int GetTopLeftY() const { return int(mY - float(mHeight / 2)); }
  // Removes every shot the boss has fired; bosses that fire give their own.
  virtual void DeleteAllBullets() {}

  float GetHP() const { return mHP; }
  void PlaySoundA(int theSlot);
  bool IsStunned() const { return mStunTimer > 0; }
  // The impatience timer has run out: the boss then sets the music's tempo itself.
  bool IsImpatient() const { return mImpatientTimer == 0; }
  // Whether a proximity bomb at (x, y) reaches the boss; the radius is not used.
  bool IsHitByExplosion(float x, float y, int theRadius);
  // The tikis and walls, the berserk and impatience texts, the death image and explosions.
  void DrawMisc(Graphics* g);
  // The death texts (theAlpha -1: each line's own fade) and, once the last line is in, the prompt.
  virtual void DrawDeathText(Graphics* g, int theAlpha);
  // A click during the death texts: every line at full alpha at once.
  virtual void ShowAllDeathText();
  // Shows the next taunt definition in turn.
  void ForceNextTauntText();

  void AddWall(int theX, int theY, int theWidth, int theHeight, int theIndex);
  // theIndex names the wall the tiki drops.
  void AddTiki(int theX, int theY, int theIndex, int theWidth, int theHeight, int theTime);
  void AddHulaEntry(float theVX, float theProjVY, int theSpawn, int theSpawnY, int theProjChance,
                    int theBerserk, int theProjRange, int theEffect, int theEffectDuration, int theAmnesty);
  // Appends a modifier to the tier of that limit, making the tier when missing; an empty name only makes
  // the tier. Null bounds are not in force.
  void AddBerserkValue(int theHealthLimit, const FaynString& theName, const std::string& theAmount,
                       const std::string* theMin, const std::string* theMax, bool theOverride);
  void AddParamPointer(const FaynString& theName, int32_t* theValue);
  void AddParamPointer(const FaynString& theName, float* theValue);
  void AddParamPointer(const FaynString& theName, bool* theValue);
  // Difficulty overrides of the tunables, then the tiers' modifiers bound to them.
  void InitParamPointers();
  void CheckIfShouldGoBerserk(float theOldHP);

  // Program-wide state of the texts, taunts and talk sounds, for tests.
  static void ResetSharedCounters();
  // The particle-count scale of the boss's effects: full with 3D acceleration, a quarter without.
  static float ParticleCountScale();

 protected:
  bool IsInBossIntro() const;
  int GetGameState() const;
  // False when a group failed: the application is shutting down.
  bool LoadResourceGroups();
  void FillSoundSlots();
  void InitStartTaunts();
  void UpdateTaunts();
  void UpdateDeathText();
  void UpdateDeathStep();
  void UpdateWallTimer();
  void UpdateWallAlpha();
  void UpdateHula();
  void UpdateBallMarking();
  void AddDeathExplosion();
  void InitWallsAndTikis();
  int LevelDeathCount() const;
  bool CollidesWithHulaDancer(Bullet* theBullet);
  bool CollidesWithTiki(Bullet* theBullet);
  // A composition file loaded with the doctor's resource prefix, every composition looping; null when it
  // did not load.
  static std::unique_ptr<AELib::CompositionMgr> LoadLoopingCompositions(const char* thePath);
  // The tiki figures (the 2D file without 3D acceleration); each tiki is handed the circle tiki when it
  // is the left one, the triangle tiki otherwise.
  std::unique_ptr<AELib::CompositionMgr> LoadTikiPictures();
  void CopyFrom(const Boss& theOther);
  // A saved list's count, checked against the limit and the bytes left (each item takes at least one).
  static int ReadSavedCount(DataSync& theSync);
  static void WriteSavedCount(DataSync& theSync, size_t theCount);
};

}  // namespace Fayn

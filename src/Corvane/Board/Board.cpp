/*
 * Builds the playfield, takes it down again and answers questions of mode and visibility. The
 * constructor settles challenge mode, makes the long-lived helpers and calls Reset for the gun and
 * level state; Init follows once with soundscapes, console commands and, on request, the first-run
 * intro, whose leap needs that gun. AddedToManager then aims the frog if a level is loaded. The
 * destructor first raises mTearingDown, which BallDeleted checks, and saves the game while level
 * and gun still exist. The mode and visibility tests read mGameState, mLevel, mLevelTransition and
 * mDarkFrogSequence afresh at each call.
 */
#include "Corvane/Board/Board.h"

#include "AELib/Composition.h"
#include "BorlLib/MathUtils.h"
#include "BorlLib/QRand.h"
#include "BorlLib/SoundPlayer.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/BallExplosion.h"
#include "Corvane/Board/BoardSupport.h"
#include "Corvane/Board/EndLevelExplosion.h"
#include "Corvane/Board/RollerScore.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Bosses/DarkFrogSequence.h"
#include "Corvane/Bosses/FakeCredits.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/CurveData.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Effects/DeathSkull.h"
#include "Corvane/Effects/FrogFlyOff.h"
#include "Corvane/Effects/FruitExplode.h"
#include "Corvane/Effects/MultiplierBallEffect.h"
#include "Corvane/Effects/PowerEffect.h"
#include "Corvane/Effects/ShadowCanopy1.h"
#include "Corvane/Effects/WaterEffect1.h"
#include "Corvane/LevelRuntime/DDS.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Map/LTSmokeParticle.h"
#include "Corvane/Map/LevelTransition.h"
#include "Corvane/Map/MapScreen.h"
#include "Corvane/Map/VimuTip.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"
#include "Corvane/Sound/SoundscapeMgr.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Resources/ResourceManager.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>

namespace Fayn {

namespace {

// Gives the caller a copy of its own to free, so the shared source is not changed. The result is
// null when the source is null or cannot be copied, and callers must allow for that.
PIEffect* DuplicateEffect(PIEffect* theSource, bool theEmitAfterTimeline) {
  if (theSource == nullptr) return nullptr;
  PIEffect* anEffect = theSource->Duplicate();
  if (anEffect != nullptr) anEffect->mEmitAfterTimeline = theEmitAfterTimeline;
  return anEffect;
}

// For lists that own their entries. The list ends empty, so a second call does nothing.
template <typename T>
void DeleteAll(std::list<T*>& theList) {
  // Emptied as freed, so a callback reached from a destructor never walks a freed entry.
  while (!theList.empty()) {
    // The pointer is taken before pop_front, which destroys the list node that holds it.
    T* anItem = theList.front();
    theList.pop_front();
    delete anItem;
  }
}

}  // namespace

Board::Board(GameApp* theApp, int theChallengeLevel) : mApp(theApp) {
  // No capture buffer up front: a capture sizes it to the display when it is taken.
  mScreenCapture = nullptr;
  mRollerScore = new RollerScore(theChallengeLevel != -1);

  // Must be set before MakeUIWidgets below, which places the menu button by it. A level of 0
  // leaves it false although the roller above already got its challenge style.
  mGauntletMode = theChallengeLevel > 0;
  if (mApp != nullptr) mBossPoofFX = mApp->GetPIEffect("GenericBossPoof", true);
  mTreasureBounce.SetTargetPercents(0.5f, 1.2f, 1.0f);
  mTreasureBounce.SetRate(0.15f);
  mTreasureBounce.SetNumBounces(6);
  mTreasureBounce.SetPct(0.0f, true);
  mTreasureBounce.SetRateDivFactor(1.25f);

  // Two separate copies, one for each eye, so that each beam keeps its own position and progress.
  mLaserBeamFX[0] = DuplicateEffect(PIEFFECT_NONRESIZE_LAZER_BEAM, true);
  mLaserBeamFX[1] = DuplicateEffect(PIEFFECT_NONRESIZE_LAZER_BEAM, true);
  mLaserBurnFX = DuplicateEffect(PIEFFECT_NONRESIZE_LAZER_BURN, false);

  mMapScreen = new MapScreen();
  mFruitExplode = new FruitExplode(this);

  // The per-level state, the gun and the colour generator.
  Reset(false, false, true, true);

  mScore = 0;
  mLevelBeginScore = 0;
  mPauseCount = mDialogPauseCount = mPauseKeyUpdateCnt = mUnpauseUpdateCnt = mLastUnpauseUpdateCnt = 0;
  mNumLives = 3;
  mLevelNum = 1;
  // Without a level manager the result is 0, the same as for a step of 0. With a step of 50000 the
  // counter starts at 50000.
  LevelMgr* aLevelMgr = mApp != nullptr ? mApp->GetLevelMgr() : nullptr;
  // A step of 0 or less means no life by points.
  mPointsToNextLife =
      aLevelMgr != nullptr && aLevelMgr->mPointsForExtraLife > 0 ? aLevelMgr->mPointsForExtraLife : 0;
  mTreasurePointIdx = -1;
  mTreasureAlpha = 255;
  mTreasureWobbleSpeed = 0.25f;
  mTreasureWobbleMax = 0.25f;
  mTreasureWobbleAccel = -0.01f;

  // The global helper follows the newest board; the destructor takes this link back.
  if (gDDS != nullptr) gDDS->mBoard = this;
  // When Reset ran above, this member came to it with its initial -1; mGauntletMode was already
  // set by then.
  mChallengeLevel = theChallengeLevel;
  MakeUIWidgets();
  mGauntletEndButton1 = mGauntletEndButton2 = nullptr;
  mClip = false;
  mShutdownSaveDone = false;
}

// Frees the owned objects in an order that matters: the shutdown save runs before the level and
// gun go, the gun goes before the levels, and the levels before their background image. Pointers
// are cleared after their delete, so code reached later in the teardown finds null instead of
// freed memory.
Board::~Board() {
  // From here on the ball callbacks leave the board alone: the lists they walk are being freed.
  mTearingDown = true;
  // Done before the freeing starts, so that no console command runs on a half-freed board.
  UnregisterConsoleCommands();

  delete mScreenCapture;
  mScreenCapture = nullptr;

  if (mApp != nullptr && mApp->mSoundPlayer != nullptr) mApp->mSoundPlayer->StopAll();

  // Written once: none when the game's end already wrote it.
  if (!mShutdownSaveDone) DoShutdownSaveGame();

  DeleteAll(mIntroSmoke);
  ClearPIEffects();

  for (PIEffect*& anEffect : mLaserBeamFX) FreeEffect(mApp, anEffect);
  FreeEffect(mApp, mLaserBurnFX);
  delete mIntroCanopy;
  mIntroCanopy = nullptr;
  delete mIntroWater;
  mIntroWater = nullptr;

  ResourceManager* aResources = mApp != nullptr ? mApp->mResourceManager : nullptr;
  if (aResources != nullptr) {
    aResources->DeleteResources("IronFrogWin");
    aResources->DeleteResources("BossIntro");
  }

  delete mFwooshImages[4].mImage;
  mFwooshImages[4].mImage = nullptr;
  delete mFwooshImages[2].mImage;
  mFwooshImages[2].mImage = nullptr;
  FreeEffect(mApp, mIntroBurstFX);
  FreeEffect(mApp, mBossPoofFX);
  for (PIEffect*& anEffect : mVolcanoFX) FreeEffect(mApp, anEffect);
  delete mFrogFlyOff;
  mFrogFlyOff = nullptr;
  delete mFakeCredits;
  mFakeCredits = nullptr;
  delete mDarkFrogSequence;
  mDarkFrogSequence = nullptr;
  DeleteAll(mMultiplierBallEffects);
  delete mRollerScore;
  mRollerScore = nullptr;
  delete mFruitExplode;
  mFruitExplode = nullptr;
  delete mStoneBurstComp;
  mStoneBurstComp = nullptr;
  delete mVolcanoMeltComp;
  mVolcanoMeltComp = nullptr;
  delete mDeathSkull;
  mDeathSkull = nullptr;

  if (aResources != nullptr) aResources->DeleteResources("CommonBoss");
  // Never left pointing at this board, even when the application still names it.
  if (gDDS != nullptr && (gDDS->mBoard == this || mApp == nullptr || mApp->GetBoard() == nullptr))
    gDDS->mBoard = nullptr;

  // The gun goes while the level whose chain may hold the guide ball still lives: its destructor empties
  // its shots and reads the guide ball.
  delete mGun;
  mGun = nullptr;

  // The resource name is built from the level, so it must be taken before mLevel is deleted. The
  // flag is kept for the same reason: ReleaseLevelBkg needs both afterwards to choose between the
  // resource manager and a plain delete.
  std::string aBkgName;
  const bool isBkgResource = mLevel != nullptr && mLevel->mPsd;
  if (isBkgResource) aBkgName = LevelBkgResName(mLevel);
  delete mNextLevel;
  mNextLevel = nullptr;
  delete mLevel;
  mLevel = nullptr;

  if (mLevelBkg != nullptr) ReleaseLevelBkg(isBkgResource, aBkgName);

  delete gDebugCurveData;
  gDebugCurveData = nullptr;
  delete mBallColorRand;
  mBallColorRand = nullptr;
  gDebugQRand = nullptr;
  delete mSoundscapeMgr;
  mSoundscapeMgr = nullptr;
  delete mLevelTransition;
  mLevelTransition = nullptr;
  delete mCachedBkg;
  mCachedBkg = nullptr;
  delete mMapScreen;
  mMapScreen = nullptr;
  delete mFwooshImages[0].mImage;
  mFwooshImages[0].mImage = nullptr;
  delete mFwooshImages[1].mImage;
  mFwooshImages[1].mImage = nullptr;

  // The buttons and screens below are children of the board and go through the widget tree, so
  // their pointers are only cleared, not deleted one by one.
  RemoveAllWidgets(true, false);
  mMenuButton = nullptr;
  mCheckpoint = nullptr;
  mChallengeHelp = nullptr;
  mStatsContinueButton = nullptr;
  mGauntletEndButton1 = mGauntletEndButton2 = nullptr;
  mBossDeathButton = nullptr;
  mIronFrogWinButton = nullptr;

  DeleteAll(mPowerEffects);
  DeleteAll(mTips);
  mBonusTexts.clear();

  EraseTunnels();
  DeleteAll(mBullets);
  // The balls in this list belong to others, so only the entries go.
  mProxBombBalls.clear();
}

// On failure mSoundscapeMgr is null again, no console command is registered and mFirstRunIntro is
// left untouched; only the profile change has already happened.
bool Board::Init(bool theFirstRunIntro) {
  if (mApp != nullptr && mApp->mProfile != nullptr && gDDS != nullptr) gDDS->ChangeProfile(mApp->mProfile);

  mSoundscapeMgr = new SoundscapeMgr(mApp != nullptr ? mApp->mSoundPlayer : nullptr,
                                     mApp != nullptr ? mApp->mSoundManager : nullptr);
  if (!mSoundscapeMgr->LoadXMLFile("properties/soundscapes.xml")) {
    delete mSoundscapeMgr;
    mSoundscapeMgr = nullptr;
    return false;
  }
  RegisterConsoleCommands();

  mFirstRunIntro = theFirstRunIntro;
  if (theFirstRunIntro) SetupFirstRunIntro();
  return true;
}

// Can run again on the same board: the burst, canopy, water and frog leap of an earlier run are
// freed before new ones are made. It needs mGun, which the constructor's Reset prepares.
void Board::SetupFirstRunIntro() {
  mIntroFadeAlpha = 0;
  gIntroRibbitTimer = 50;
  FreeEffect(mApp, mIntroBurstFX);
  mIntroBurstFX = DuplicateEffect(PIEFFECT_NONRESIZE_CLOAKTOLAMEEXPLOSION01, false);
  const Image* aClap = IMAGE_BOSS_LAME_CLOAKEDBOSS_CLAP;
  // One frame for each cel of the sheet: 3 rows of 5 columns would give 15 frames. A sheet that is
  // not loaded gives 0.
  mIntroClapFrames = aClap != nullptr ? aClap->mRows * aClap->mColumns : 0;
  mIntroBlackAlpha = 255.0f;
  ResourceManager* aResources = mApp != nullptr ? mApp->mResourceManager : nullptr;
  // The board does not own these two images, so earlier pointers are overwritten without a delete.
  mIntroBkgImage = LoadImageById(aResources, IMAGE_LEVELS_INTROSCREEN_BKGRND_ID);
  mIntroWaterImage = LoadImageById(aResources, IMAGE_LEVELS_INTROSCREEN_WATER_ID);
  // The number scale is full with 3D acceleration and a quarter without it; a missing application
  // counts as no acceleration.
  if (mIntroBurstFX != nullptr)
    SetFXNumScale(mIntroBurstFX, mApp != nullptr && mApp->Is3DAccelerated() ? 1.0f : 0.25f);

  delete mIntroCanopy;
  mIntroCanopy = new ShadowCanopy1();
  mIntroCanopy->mFullCanopy = true;
  mIntroCanopy->LoadResources();
  delete mIntroWater;
  mIntroWater = new WaterEffect1();
  mIntroWater->LoadResources();
  mIntroSkipped = false;

  // Emptied first, or a repeated set-up would show the three lines twice.
  mIntroTexts.clear();
  mIntroTexts.emplace_back(LocalizedText(1, L"Strange Frog, why do you intrude on us?"));
  mIntroTexts.emplace_back(LocalizedText(2, L"This island is no holiday resort!"));
  mIntroTexts.emplace_back(LocalizedText(3, L"Five fierce chiefs guard our mysteries!"));

  delete mFrogFlyOff;
  mFrogFlyOff = new FrogFlyOff();
  // The leap starts at the middle of the screen's width; without an application that is 400, half
  // of the 800-unit layout.
  const int aStartX = mApp != nullptr ? mApp->ScreenScaleNum(mApp->mWidth / 2) : 400;
  mFrogFlyOff->JumpOut(mGun, INT_MAX, INT_MAX, aStartX, 505, 3.14159f);
}

// Without a level, or in the dark-frog state 10, only the base class's work is done. While losing
// (state 2) the frog keeps its position and aim, but the level is still told that the board was
// added.
void Board::AddedToManager(WidgetManager* theManager) {
  Widget::AddedToManager(theManager);
  if (mLevel == nullptr || mGameState == 10) return;
  if (mGameState != 2) UpdateGunPos(true, -1, -1);
  mLevel->AfterBoardAdded();
}

// An old button leaves the widget tree before it is deleted, since the tree would otherwise keep a
// freed child.
void Board::MakeUIWidgets() {
  if (mMenuButton != nullptr) {
    RemoveWidget(mMenuButton);
    delete mMenuButton;
    mMenuButton = nullptr;
  }
  // The board is the listener, so a press comes back to its ButtonPress with id 1.
  mMenuButton = new ButtonWidget(1, this);
  // In challenge mode the button sits 2 layout units further right and 1 lower. Its size is that
  // of one cel, or zero when the image is not loaded.
  const int x = mGauntletMode ? ScaleNum(686) : ScaleNum(684);
  const int y = mGauntletMode ? ScaleNum(1) : ScaleNum(0);
  const Image* anImage = IMAGE_GUI_MENU_BUTTON;
  mMenuButton->Resize(x, y, anImage != nullptr ? anImage->GetCelWidth() : 0,
                      anImage != nullptr ? anImage->GetCelHeight() : 0);
  mMenuButton->mFingerCursor = true;
  AddWidget(mMenuButton);
}

// Without an application the layout number comes back unscaled.
int Board::ScaleNum(int n) const { return mApp != nullptr ? mApp->ScaleNum(n) : n; }

bool Board::IronFrogMode() const {
  return mLevel != nullptr && mLevel->mIronFrog && !mGauntletMode && !mAdventureMode;
}

// The start frame itself already counts: with mStartFrame at 100, update 99 gives false and update
// 100 gives true, provided no fade is running and the sequence is not done.
bool Board::DoingMainDarkFrogSequence() const {
  const DarkFrogSequence* aSeq = mDarkFrogSequence;
  return mGameState == 10 && aSeq != nullptr && aSeq->mUpdateCnt >= aSeq->mStartFrame && !aSeq->FadingIn() &&
         !aSeq->Done() && !aSeq->FadingOut();
}

// The gates are tried in order, and a covering transition hides the frog whatever the game state
// is.
bool Board::CanDrawFrog() const {
  if (mLevelTransition != nullptr && !mTransitionSliding &&
      !(IronFrogMode() && mLevelTransition->GetState() == 2))
    return false;
  if (mGameState == 8) return false;
  if (mGameState == 10) {
    // State 10 without a sequence object hides the frog. During the start delay it is still drawn,
    // just while DoingMainDarkFrogSequence is false.
    const DarkFrogSequence* aSeq = mDarkFrogSequence;
    return aSeq != nullptr && (aSeq->FadingToLevel() || aSeq->mUpdateCnt < aSeq->mStartFrame);
  }
  return true;
}

// Asks the application and not the board's own mHardMode, so the two need not agree; false without
// an application.
bool Board::IsHardAdventureMode() const { return mApp != nullptr && mApp->IsHardMode(); }

bool Board::LevelIsSkeletonBoss() const {
  return mLevel != nullptr && mLevel->mBoss != nullptr && mLevel->mZone == 3;
}

// Half a turn in radians. Only the destination angle is set here, and the turning is left to the
// gun.
void Board::ForceFlipFrog() {
  if (mGun != nullptr) mGun->SetDestAngle(-3.14159f);
}

// While losing, the multiplier ball's effect starts its burst where the ball was; otherwise it only forgets
// the ball, which is being freed. Nothing once teardown began, since the effects are being freed.
void Board::BallDeleted(Ball* theBall) {
  if (mTearingDown) return;
  for (MultiplierBallEffect* anEffect : mMultiplierBallEffects) {
    // At most one effect is told about a ball. The loop returns right after the call, so it does
    // not touch the list again if the call changed it.
    if (anEffect->GetBall() == theBall) {
      if (mGameState == 2)
        anEffect->BallDestroyed(theBall);
      else
        anEffect->ForgetBall(theBall);
      return;
    }
  }
}

// Takes ownership: the destructor frees what is still in the list. A null is dropped, so it cannot
// become an entry.
void Board::AddPowerEffect(PowerEffect* theEffect) {
  if (theEffect != nullptr) mPowerEffects.push_back(theEffect);
}

}  // namespace Fayn

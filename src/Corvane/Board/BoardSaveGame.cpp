// The adventure's saved game: the header SaveGame writes, the board's body in one routine for both
// directions, and the loading that treats the file as hostile. A save that cannot be used is given up
// whole: the board then starts level 1 from a fresh copy.
#include "Corvane/Board/Board.h"

#include "BorlLib/BonusText.h"
#include "BorlLib/QRand.h"
#include "Corvane/App/AdvModeVars.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/ProfileMgr.h"
#include "Corvane/App/SaveGameVersion.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/BallExplosion.h"
#include "Corvane/Board/BoardSupport.h"
#include "Corvane/Board/EndLevelExplosion.h"
#include "Corvane/Board/RollerScore.h"
#include "Corvane/Bosses/BossTiger.h"
#include "Corvane/Bosses/DarkFrogSequence.h"
#include "Corvane/Bosses/FakeCredits.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Effects/CannonPowerEffect.h"
#include "Corvane/Effects/DeathSkull.h"
#include "Corvane/Effects/FruitExplode.h"
#include "Corvane/Effects/PowerEffect.h"
#include "Corvane/Effects/ReversePowerEffect.h"
#include "Corvane/LevelRuntime/EffectState.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Map/Checkpoint.h"
#include "Corvane/Map/LevelTransition.h"
#include "Corvane/Map/VimuTip.h"
#include "Corvane/Resources/ResourceTable.h"

#include "AELib/Composition.h"
#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"

#include <cfloat>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace Fayn {

namespace {

// The level a save names when it skips the final sequence: the adventure starts over.
const char* const kFirstLevelId = "jungle1";
// Power-effect kinds a save may hold: 0 bomb ... 5 laser (every effect is given its look when made).
constexpr int32_t kMinPowerKind = 0;
constexpr int32_t kMaxPowerKind = 5;
// Upper bound, itself allowed, for the state read from a save. SyncState checks it before
// SyncShotsAndTreasure and SyncSequences act on the state.
constexpr int32_t kMaxGameState = 12;
// Taken as an inclusive bound for mStatsLevelIdx: both 0 and the number of levels itself pass.
constexpr int32_t kNumAdventureLevels = AdvModeVars::kNumLevels;
// The bytes the smallest entry of a counted list takes: an effect state's 32-bit length, a shot's first
// number. A count beyond the bytes left over this is corrupt before anything is made.
constexpr uint64_t kMinEntryBytes = 4;

// Reads a list's count (theIsShort: 16 bits, else 32), refusing one the remaining bytes cannot hold.
int ReadCappedCount(DataSync& theSync, bool theIsShort) {
  // Held in 64 bits so that a negative 32-bit count stays negative and is refused below. A 16-bit
  // count is read unsigned and lies between 0 and 65535.
  int64_t aCount = 0;
  if (theIsShort) {
    uint16_t aShort = 0;
    theSync.SyncShort(aShort);
    aCount = aShort;
  } else {
    int32_t aLong = 0;
    theSync.SyncLong(aLong);
    aCount = aLong;
  }
  // With 10 bytes left a count of 2 passes (8 bytes) and a count of 3 is refused (12 bytes). The
  // product is formed in 64 bits, so a huge count cannot wrap round to a small one. A count of 0
  // passes even at the end of the data.
  if (aCount < 0 || uint64_t(aCount) * kMinEntryBytes > theSync.GetReader()->GetBytesLeft())
    throw DataReaderException();
  return int(aCount);
}

// Throws the type LoadGame catches, so a failed check at any depth of the load ends in the same
// place: values put back, then a fresh level 1.
void CheckRead(bool isValid) {
  if (!isValid) throw DataReaderException();
}

// A lily pad of the level: an index its gun-point arrays hold.
bool IsPad(const Level& theLevel, int32_t thePad) {
  // A level with 3 gun points accepts 0 to 2. One with no gun points still accepts pad 0, because
  // the count is raised to at least 1. The value -1 is refused here, so a field that may hold it
  // needs its own test.
  return thePad >= 0 && thePad < Level::kMaxGunPoints &&
         thePad < std::max<int32_t>(theLevel.mNumGunPoints, 1);
}

// The board's values a saved body writes into and neither Reset nor a level start puts back: taken before
// a load and put back when the load is given up, so nothing of a rejected file stays.
struct BoardValues {
  // Tables of member pointers, one for each value type. Entry i here belongs to slot i of the
  // matching vector, so the constructor and PutBack cannot disagree about which field is which. A
  // new plain field in SyncState that neither Reset nor StartLevel sets again has to be added to
  // its table, or a rejected save would leave its value on the board.
  static constexpr int32_t Board::*kInts[] = {&Board::mBossFrogJumpCount,
                                              &Board::mHeldAccuracyTimer,
                                              &Board::mHallucinateTimer,
                                              &Board::mShakeTime,
                                              &Board::mShakeAmountX,
                                              &Board::mShakeAmountY,
                                              &Board::mPlayStartCount,
                                              &Board::mNumLives,
                                              &Board::mContinueOnLoadLevel,
                                              &Board::mScore,
                                              &Board::mBarTargetScore,
                                              &Board::mPointsToNextLife,
                                              &Board::mWhiteFlashAlpha,
                                              &Board::mTreasureMultiplier,
                                              &Board::mNextTreasureCount,
                                              &Board::mStateCount,
                                              &Board::mAccuracyTimer,
                                              &Board::mSuckModeStarted,
                                              &Board::mPauseFadeCount,
                                              &Board::mHoverLilyPad,
                                              &Board::mLevelBeginScore,
                                              &Board::mFewColorsStartCount,
                                              &Board::mLevelDeaths,
                                              &Board::mIntroHopIdx,
                                              &Board::mIntroHopTimer,
                                              &Board::mIntroHopCount,
                                              &Board::mNumClearsInARow,
                                              &Board::mCurInARowBonus,
                                              &Board::mCurComboScore,
                                              &Board::mCurComboCount,
                                              &Board::mNumCleared,
                                              &Board::mScoreMultiplier,
                                              &Board::mBallsAtBarFull,
                                              &Board::mGameState,
                                              &Board::mTreasurePointIdx,
                                              &Board::mTreasureFrame,
                                              &Board::mTreasureSize,
                                              &Board::mTreasureAlpha,
                                              &Board::mTreasureCel,
                                              &Board::mAceTimeBonus,
                                              &Board::mStatsLevelIdx,
                                              &Board::mStatsAceTime,
                                              &Board::mLevelNum,
                                              &Board::mEndTorchFadeStep};
  static constexpr float Board::*kFloats[] = {
      &Board::mBossDeathFade, &Board::mWinFadeAlpha,  &Board::mWinDoorY,    &Board::mTreasureTime,
      &Board::mTreasureDist1, &Board::mTreasureDist2, &Board::mVortexAlpha, &Board::mVortexRadius,
      &Board::mVortexAngle,   &Board::mVortexScale};
  static constexpr bool Board::*kBools[] = {&Board::mPlayHeld,
                                            &Board::mBossFrogJumping,
                                            &Board::mCheckpointShown,
                                            &Board::mCheckpointRequested,
                                            &Board::mRollingSoundOn,
                                            &Board::mContinueOnLoad,
                                            &Board::mReservedFlag1,
                                            &Board::mNoLevelDeaths,
                                            &Board::mEndless,
                                            &Board::mAccuracyOn,
                                            &Board::mDestroyAll,
                                            &Board::mLevelJustStarted,
                                            &Board::mReservedFlag2,
                                            &Board::mGuideBlocked,
                                            &Board::mTreasureHit,
                                            &Board::mLoadedAtCheckpoint,
                                            &Board::mBossExtraLifePending,
                                            &Board::mVortexOpening,
                                            &Board::mVortexGrowing,
                                            &Board::mGuideOn};
  static constexpr uint32_t Board::*kTimes[] = {&Board::mLastBallClickTime, &Board::mLastExplosionTime,
                                                &Board::mLastSmallExplosionTime};

  // Copies in table order, filled once by the constructor and only read afterwards.
  std::vector<int32_t> mInts;
  std::vector<float> mFloats;
  std::vector<bool> mBools;
  std::vector<uint32_t> mTimes;
  // An array member does not fit a table of plain bool members, so its two flags are kept by hand.
  bool mGuideDirty[2] = {};
  std::string mPendingLevelId;
  FaynString mStatsLevelName;
  GameStats mLevelStats;
  GameStats mGameStats;
  GameStats mLevelEndStats;
  // The two screen offsets are globals, not board members, yet a saved body writes them too, so
  // they are kept along with the board's values.
  int32_t mScreenShakeX = 0;
  int32_t mScreenShakeY = 0;

  explicit BoardValues(const Board& b)
      : mPendingLevelId(b.mPendingLevelId),
        mStatsLevelName(b.mStatsLevelName),
        mLevelStats(b.mLevelStats),
        mGameStats(b.mGameStats),
        mLevelEndStats(b.mLevelEndStats),
        mScreenShakeX(gScreenShakeX),
        mScreenShakeY(gScreenShakeY) {
    for (auto m : kInts) mInts.push_back(b.*m);
    for (auto m : kFloats) mFloats.push_back(b.*m);
    for (auto m : kBools) mBools.push_back(b.*m);
    for (auto m : kTimes) mTimes.push_back(b.*m);
    mGuideDirty[0] = b.mGuideDirty[0];
    mGuideDirty[1] = b.mGuideDirty[1];
  }

  // Restores plain values only. Objects the load made or replaced, such as the frog, the level and
  // the effects, are left to StartFreshAfterFailedLoad, which runs afterwards and also sets
  // mLevelNum to 1 over the number restored here.
  void PutBack(Board& b) const {
    for (size_t i = 0; i < std::size(kInts); ++i) b.*kInts[i] = mInts[i];
    for (size_t i = 0; i < std::size(kFloats); ++i) b.*kFloats[i] = mFloats[i];
    for (size_t i = 0; i < std::size(kBools); ++i) b.*kBools[i] = mBools[i];
    for (size_t i = 0; i < std::size(kTimes); ++i) b.*kTimes[i] = mTimes[i];
    b.mGuideDirty[0] = mGuideDirty[0];
    b.mGuideDirty[1] = mGuideDirty[1];
    b.mPendingLevelId = mPendingLevelId;
    b.mStatsLevelName = mStatsLevelName;
    b.mLevelStats = mLevelStats;
    b.mGameStats = mGameStats;
    b.mLevelEndStats = mLevelEndStats;
    gScreenShakeX = mScreenShakeX;
    gScreenShakeY = mScreenShakeY;
  }
};

// Saves the profile list and the current player's details, as the application does at its save points.
void SaveProfiles(GameApp* theApp, bool isChallenge, bool isIronFrog) {
  // The profile manager and the current profile are tested separately, so one is still saved when
  // the other is absent.
  if (theApp == nullptr) return;
  if (theApp->mProfileMgr != nullptr) theApp->mProfileMgr->Save();
  if (theApp->mProfile != nullptr) theApp->mProfile->SaveDetails(isChallenge, isIronFrog);
}

}  // namespace

// Tells whether a save should restart the adventure instead of resuming the end of the last level.
// SaveGame and SyncState both ask it and set mBypassFinalSequence on a yes, after which the answer
// stays yes whatever the state becomes.
bool Board::ShouldBypassFinalSequenceOnLoad() const {
  // Once the final boss's death has been clicked through, the adventure is over: a save skips it for good.
  if (mBypassFinalSequence) return true;
  // Only state 4 of the final level counts, and only once the vortex is opening, its alpha has
  // reached 255 or the boss's death has been clicked.
  return mLevel != nullptr && mLevel->mFinalLevel && mGameState == 4 &&
         (mVortexOpening || mVortexAlpha >= 255.0f || mBossDeathClicked);
}

// Says whether there is anything worth saving: not in the gauntlet or Iron Frog modes, and not in
// state 0.
bool Board::NeedSaveGame() {
  if (mGauntletMode || IronFrogMode()) return false;
  UserProfile* aProfile = mApp != nullptr ? mApp->mProfile : nullptr;
  // A player on level 1 who has not yet seen hint 1 has nothing to resume. Without a profile this
  // test is skipped.
  if (mLevelNum == 1 && aProfile != nullptr && !aProfile->HasSeenHint(1)) return false;
  return mGameState != 0;
}

// Writes the header, then the body through SyncState. With a writer from the caller the bytes stay
// in it and no file or profile is touched; with null they go to thePath. A mode that keeps no
// save, or a board without a level, returns true, so true does not prove that a file exists.
bool Board::SaveGame(const std::string& thePath, DataWriter* theWriter) {
  if (mGauntletMode || IronFrogMode()) return true;
  // Without a level there is no game to keep.
  if (mLevel == nullptr) return true;

  DataWriter anOwnWriter;
  DataWriter* aWriter = theWriter != nullptr ? theWriter : &anOwnWriter;
  // Whatever the writer held is dropped, never committed.
  aWriter->Discard();
  aWriter->OpenMemory(32);
  // The order from here on is the file format: version, level number, pending level, bypass flag,
  // game-over flag, level id, dialog flag, body. LoadGame reads the same order, so a change on one
  // side needs the same change on the other.
  aWriter->WriteLong(uint32_t(gSaveGameVersion));
  aWriter->WriteLong(uint32_t(mLevelNum));
  aWriter->WriteString(mPendingLevelId);
  // Asked before the level id is chosen, so the flag and the id agree: a bypassed save carries the
  // first level's id.
  const bool isBypassed = ShouldBypassFinalSequenceOnLoad();
  if (isBypassed) mBypassFinalSequence = true;
  aWriter->WriteBool(mBypassFinalSequence);
  const bool atGameOver = mCheckpoint != nullptr && mCheckpoint->mRestartMode;
  aWriter->WriteBool(atGameOver);
  if (atGameOver) {
    // At game over the adventure record takes the checkpoint's score, replacing the one
    // DoShutdownSaveGame may have stored just before.
    if (AdvModeVars* aVars = AdvVarsOf(this)) aVars->mScore = GetCheckpointScore();
  }
  aWriter->WriteString(isBypassed ? std::string(kFirstLevelId) : mLevel->mId);
  aWriter->WriteBool(mApp != nullptr && mApp->GetDialog(2) != nullptr);
  {
    // Scoped so that the sync object is gone before the bytes are taken. SyncPointers comes after
    // SyncState because links between objects can be settled only once the whole body has been
    // passed through.
    DataSync aSync(*aWriter);
    SyncState(aSync);
    aSync.SyncPointers();
  }
  // The caller owns this writer and decides what becomes of the bytes, so only the writer's own
  // result is reported.
  if (theWriter != nullptr) return !aWriter->HasFailed();

  // The tests run from left to right: after a writer failure the file is not written at all, and
  // an earlier save at that path is left as it was.
  const bool isWritten = !aWriter->HasFailed() && mApp != nullptr &&
                         mApp->WriteBytesToFile(thePath, aWriter->GetDataPtr(), aWriter->GetDataLen(), true);
  if (!isWritten) std::fprintf(stderr, "The game could not be saved to %s\n", thePath.c_str());
  // Done even when the file could not be written, so progress in the profile does not depend on
  // the saved game.
  SaveProfiles(mApp, mGauntletMode, IronFrogMode());
  if (mApp != nullptr) mApp->ClearUpdateBacklog(false);
  return isWritten;
}

// Puts the board and the adventure record in order, saves the game, then saves the profile. The
// steps before SaveGame change what it writes or what it may overwrite, so they have to stay ahead
// of it.
void Board::DoShutdownSaveGame() {
  if (mShutdownSaveDone) return;
  UserProfile* aProfile = mApp != nullptr ? mApp->mProfile : nullptr;
  if (!IronFrogMode() && !GauntletMode()) {
    // A tiger still daring the player would bring back shots its entrance never allowed.
    const auto* aTiger = mLevel != nullptr ? dynamic_cast<const BossTiger*>(mLevel->mBoss) : nullptr;
    // Has to come before SaveGame, since SyncShotsAndTreasure writes whatever mBullets still
    // holds. A tiger was found, so mLevel is known to be there.
    if (aTiger != nullptr && mLevel->mZone == 1 && aTiger->ShouldEraseBullets()) DeleteBullets();
    AdvModeVars* aVars = AdvVarsOf(this);
    // Zones count from 1 and the flags from 0: zone 1 clears entry 0. A zone outside the range
    // clears nothing.
    if (aVars != nullptr && mLevel != nullptr && mLevel->mZone >= 1 &&
        mLevel->mZone <= AdvModeVars::kNumZones)
      aVars->mZoneFlags[mLevel->mZone - 1] = false;
    // Stored ahead of SaveGame, which puts the checkpoint's score in its place when the board
    // stands at game over.
    if (aVars != nullptr && mRollerScore != nullptr) aVars->mScore = mRollerScore->GetTargetScore();
    if (aProfile != nullptr) SaveGame(aProfile->GetSaveGameName(mHardMode), nullptr);
    // Set after SaveGame has already saved the profile once, so the SaveDetails call below is the
    // one made with this number of lives in place.
    if (aVars != nullptr) aVars->mLives = mNumLives;
  }
  if (aProfile != nullptr) aProfile->SaveDetails(GauntletMode(), IronFrogMode());
  if (mApp != nullptr && mApp->mProfileMgr != nullptr) mApp->mProfileMgr->Save();
}

// Reads the file and hands its bytes to the other overload. A false from here, for a refused mode
// or an unreadable file, leaves the board untouched, while a false from the overload may mean that
// level 1 was started.
bool Board::LoadGame(const std::string& thePath) {
  // Iron Frog mode is refused only once a level exists; without one the load goes ahead.
  if (mGauntletMode || (IronFrogMode() && mLevel != nullptr) || mApp == nullptr) return false;
  Buffer aBuffer;
  if (!mApp->ReadBufferFromFile(thePath, &aBuffer)) return false;
  return LoadGame(aBuffer);
}

// Rebuilds the board from the bytes: header, level start, body, links, then the follow-up steps.
// Except in gauntlet mode, which returns at once, a false means the save was rejected and the
// board already runs a fresh level 1, so the caller has a playable board either way.
bool Board::LoadGame(const Buffer& theBuffer) {
  if (mGauntletMode) return false;
  // Stays set while the level starts and the body is read. The bypass, the failed load and the
  // normal end each clear it, and a new way out has to do the same.
  mLoading = true;
  // Taken before the first read, because mLevelNum is already overwritten when the header has been
  // read.
  const BoardValues aBefore(*this);
  // Remembered so that a failed load removes only a checkpoint it made itself, which SyncSequences
  // can do.
  const bool hadCheckpoint = mCheckpoint != nullptr;
  DataSync aSync;
  // A negative length becomes 0 instead of wrapping to a huge unsigned size. The version read then
  // finds no data.
  aSync.StartReadMemory(theBuffer.GetDataPtr(), uint32_t(std::max(theBuffer.GetDataLen(), 0)), false);
  try {
    int32_t aVersion = 0;
    aSync.SyncLong(aVersion);
    // Only an exact match passes: a save from a lower version is refused just like one from a
    // higher version, and nothing is converted.
    CheckRead(aVersion == gSaveGameVersion);
    int32_t aLevelNum = 0;
    std::string aPendingId;
    bool isBypassed = false;
    bool atGameOver = false;
    std::string anId;
    // The header goes into locals first. The board takes the number and the pending level only
    // after every header field up to the level id has been read.
    aSync.SyncLong(aLevelNum);
    aSync.SyncString(aPendingId);
    aSync.SyncBool(isBypassed);
    aSync.SyncBool(atGameOver);
    aSync.SyncString(anId);
    mLevelNum = aLevelNum;
    mPendingLevelId = aPendingId;

    // The rest of the data is not read. The adventure starts over at level 1 and this counts as a
    // successful load.
    if (isBypassed) {
      mLevelNum = 1;
      StartLevel(1, false, false, false);
      UpdateGunPos(true, -1, -1);
      mLoading = false;
      return true;
    }

    // A level the game no longer has makes the save unusable.
    CheckRead(StartLevel(anId, true, false, false, nullptr));
    // Read after StartLevel although it belongs to the header, just as SaveGame writes it after
    // the level id. StartLevel has to come before SyncState, which fills an existing level and
    // throws without one.
    bool hasOptionsDialog = false;
    aSync.SyncBool(hasOptionsDialog);
    // The level's name does not pop up again.
    mFwooshImages[0].mHoldTime = 0;
    mFwooshImages[1].mHoldTime = 0;
    // The body makes the objects, SyncPointers then joins them, and only after that can CheckLinks
    // below see whether shots and chain balls agree.
    SyncState(aSync);
    aSync.SyncPointers();
    // Every merging shot and the ball it hit name each other, or the chains are not whole.
    for (int i = 0; i < mLevel->mNumCurves && i < Level::kMaxCurves; ++i) {
      if (mLevel->mCurveMgr[i] != nullptr) mLevel->mCurveMgr[i]->CheckLinks();
    }
  } catch (const DataReaderException&) {
    // The values go back first, while StartFreshAfterFailedLoad comes last: it deletes what was
    // loaded and sets the level number to 1, which PutBack would otherwise undo.
    aBefore.PutBack(*this);
    if (!hadCheckpoint && mCheckpoint != nullptr) RemoveCheckpoint();
    StartFreshAfterFailedLoad();
    return false;
  }

  // The save was made on the way to another level, so play moves on at once. The target is -1 for
  // the next level or a 1-based place in the level list, and it goes back to -1 when used.
  if (mContinueOnLoad) {
    mContinueOnLoad = false;
    ContinueToNextLevel(mContinueOnLoadLevel, true);
    mContinueOnLoadLevel = -1;
    if (mMenuButton != nullptr) mMenuButton->SetDisabled(false);
  }
  if (mHallucinateTimer > 0 && mGun != nullptr) {
    // The text is made anew from the running timer, 30 units left of the frog's centre and 70
    // above it. Its alpha decrease rate is 0, so it does not fade by itself.
    BorlLib::BonusText& aText = mGun->mHallucinationText;
    aText = BorlLib::BonusText(LocalizedText(97, L"Dazed!"), FONT_BONUS_TEXT,
                               float(ScaleNum(mGun->GetCenterX() - 30)),
                               float(ScaleNum(mGun->GetCenterY() - 70)), 0.0f, 0);
    aText.SetAlphaDecRate(0);
  }
  if (mGameState == 1 && mLevel != nullptr && !mLevel->mShowBoss) mLevel->mShowBoss = true;
  mLoading = false;
  // Comes after the branch for the next level, which enables the same button, so state 4 has the
  // last word.
  if (mGameState == 4 && mMenuButton != nullptr) mMenuButton->SetDisabled(true);
  return true;
}

// Everything the load built goes, the half-loaded level with it, and level 1 starts from a fresh copy.
void Board::StartFreshAfterFailedLoad() {
  // The guide ball is not owned here: the pointer is cleared, not deleted, and this happens before
  // the level whose chain may hold the ball is destroyed.
  mGuideBall = nullptr;
  mGuideOn = false;
  // The shots go before the frog because each loaded one keeps a pointer to it.
  DeleteBullets();
  ClearPIEffects();
  for (PowerEffect* anEffect : mPowerEffects) delete anEffect;
  mPowerEffects.clear();
  delete mDeathSkull;
  mDeathSkull = nullptr;
  delete mFakeCredits;
  mFakeCredits = nullptr;
  delete mDarkFrogSequence;
  mDarkFrogSequence = nullptr;
  delete mStoneBurstComp;
  mStoneBurstComp = nullptr;
  delete mVolcanoMeltComp;
  mVolcanoMeltComp = nullptr;
  // Points into the level's own list of treasure points, so it is dropped without a delete before
  // the level goes.
  mTreasurePoint = nullptr;
  // The frog goes while the level whose chain may hold its guide ball still lives.
  delete mGun;
  mGun = nullptr;
  // The flag and the resource name are both taken from mLevel, so the background has to be
  // released before the level is deleted.
  const bool isBkgResource = mLevel != nullptr && mLevel->mPsd;
  ReleaseLevelBkg(isBkgResource, isBkgResource ? LevelBkgResName(mLevel) : std::string());
  delete mNextLevel;
  mNextLevel = nullptr;
  delete mLevel;
  mLevel = nullptr;

  // With the old objects gone and their pointers null, Reset and StartLevel build level 1 as for a
  // new game. Nothing read from the save is used.
  mLevelNum = 1;
  Reset(true, false, false, true);
  StartLevel(1, false, false, false);
  UpdateGunPos(true, -1, -1);
  mLoading = false;
}

// One routine for both directions: each Sync call writes the field or reads it, depending on the
// stream. The order of the calls is the format, so adding, removing or moving one makes existing
// saves unreadable unless gSaveGameVersion changes too. Checks run only when reading.
void Board::SyncState(DataSync& theSync) {
  if (mGauntletMode) return;
  const bool isReading = theSync.GetReader() != nullptr;
  // A board without a level has no game to write; a load always has one started.
  if (mLevel == nullptr) {
    if (isReading) throw DataReaderException();
    return;
  }
  if (!isReading && ShouldBypassFinalSequenceOnLoad()) {
    mBypassFinalSequence = true;
    mLevelNum = 0;  // the header holds the number before
  }

  // The level goes first because later steps rely on it: the pad checks use its gun points, the
  // treasure its point list and the sequences its mEndSequence.
  mLevel->SyncState(theSync);
  // The torch step is not part of the body; it is worked out from the final boss's state.
  if (isReading && (mLevel->mFinalBossState == 8 || mLevel->mFinalBossState == 9)) mEndTorchFadeStep = 2;

  // Made when absent so that both directions have an object to sync. The frog below is treated the
  // same way and has to exist before the shots, which are tied to it.
  if (mBallColorRand == nullptr) mBallColorRand = new BorlLib::QRand();
  mBallColorRand->SyncState(theSync);
  if (mGun == nullptr) mGun = new Gun(this);
  mGun->SyncState(theSync);
  // A tip of kind 2 releases its hold when closed; a game resumed without the tip must not stay held.
  bool aPlayHeld = mPlayHeld && !(!mTips.empty() && mTips.front()->mHintId == 2);
  // Goes through a local so that writing does not release the hold on the running board. When
  // reading, the first value is simply replaced.
  theSync.SyncBool(aPlayHeld);
  if (isReading) mPlayHeld = aPlayHeld;
  theSync.SyncBool(mBossFrogJumping);
  theSync.SyncLong(mBossFrogJumpCount);
  theSync.SyncFloat(mBossDeathFade);
  if (isReading)
    DeserializePIEffect(mBossPoofFX, theSync);
  else
    SerializePIEffect(mBossPoofFX, theSync);
  theSync.SyncLong(mHeldAccuracyTimer);
  theSync.SyncFloat(mWinFadeAlpha);
  theSync.SyncFloat(mWinDoorY);
  theSync.SyncBool(mCheckpointShown);
  theSync.SyncBool(mCheckpointRequested);
  theSync.SyncLong(mHallucinateTimer);
  theSync.SyncBool(mRollingSoundOn);
  theSync.SyncLong(mShakeTime);
  theSync.SyncLong(mShakeAmountX);
  theSync.SyncLong(mShakeAmountY);
  // The shake draws a random offset up to twice each amount.
  if (isReading) CheckRead(mShakeAmountX >= 0 && mShakeAmountY >= 0);
  theSync.SyncLong(gScreenShakeX);
  theSync.SyncLong(gScreenShakeY);
  theSync.SyncLong(mPlayStartCount);
  // Has to be read before SyncSequences, which looks for 0 lives to bring back the checkpoint.
  theSync.SyncLong(mNumLives);

  SyncEffectsAndTransition(theSync);

  theSync.SyncLong(mScore);
  theSync.SyncLong(mBarTargetScore);
  if (isReading) {
    LevelMgr* aLevels = LevelMgrOf(this);
    // The points to the next life are derived, not saved. With a step of 50, a score of 120 gives
    // (2 + 1) * 50 - 120 = 30, and a score of exactly 100 gives a full 50. The sum is formed in 64
    // bits before it is narrowed.
    const int64_t aStep = aLevels != nullptr ? aLevels->mPointsForExtraLife : 0;
    // A step of 0 or below gives no life by points.
    mPointsToNextLife = aStep > 0 ? int32_t((int64_t(mScore) / aStep + 1) * aStep - mScore) : 0;
  }
  theSync.SyncLong(mWhiteFlashAlpha);
  theSync.SyncBool(mReservedFlag1);
  mLevelStats.SyncState(theSync);
  mGameStats.SyncState(theSync);
  if (mRollerScore == nullptr) mRollerScore = new RollerScore(mChallengeLevel != -1);
  mRollerScore->SyncState(theSync);
  theSync.SyncLong(mTreasureMultiplier);
  theSync.SyncLong(mNextTreasureCount);
  theSync.SyncLong(mStateCount);
  theSync.SyncLong(mAccuracyTimer);
  theSync.SyncLong(mSuckModeStarted);
  theSync.SyncLong(mPauseFadeCount);
  theSync.SyncLong(mHoverLilyPad);
  // Here -1 is also valid and stands for no pad. The intro hop below has to name a real one.
  if (isReading) CheckRead(mHoverLilyPad == -1 || IsPad(*mLevel, mHoverLilyPad));
  theSync.SyncLong(mLevelBeginScore);
  theSync.SyncLong(mFewColorsStartCount);
  theSync.SyncBool(mNoLevelDeaths);
  theSync.SyncLong(mLevelDeaths);
  theSync.SyncLong(mIntroHopIdx);
  if (isReading) CheckRead(IsPad(*mLevel, mIntroHopIdx));
  theSync.SyncLong(mIntroHopTimer);
  theSync.SyncLong(mIntroHopCount);
  theSync.SyncLong(mNumClearsInARow);
  theSync.SyncLong(mCurInARowBonus);
  theSync.SyncLong(mCurComboScore);
  theSync.SyncLong(mCurComboCount);
  theSync.SyncLong(mNumCleared);
  theSync.SyncLong(mScoreMultiplier);
  theSync.SyncBool(mEndless);
  theSync.SyncBool(mAccuracyOn);
  // Both flags keep their place in the format, but a load sets them to true again in
  // SyncShotsAndTreasure, so the guide is worked out afresh.
  theSync.SyncBool(mGuideDirty[0]);
  theSync.SyncBool(mGuideDirty[1]);
  theSync.SyncBool(mDestroyAll);
  theSync.SyncBool(mLevelJustStarted);
  theSync.SyncBool(mReservedFlag2);
  theSync.SyncBool(mGuideBlocked);
  theSync.SyncLong(mBallsAtBarFull);
  theSync.SyncLong(mGameState);
  if (isReading) {
    // Checked before the two routines below branch on it. State 1 also drops the boss's death fade
    // that was read earlier.
    CheckRead(mGameState >= 0 && mGameState <= kMaxGameState);
    if (mGameState == 1) mBossDeathFade = 0;
  }
  theSync.SyncLong(mLastBallClickTime);
  theSync.SyncLong(mLastExplosionTime);
  theSync.SyncLong(mLastSmallExplosionTime);

  SyncShotsAndTreasure(theSync);

  theSync.SyncLong(mTreasureFrame);
  theSync.SyncLong(mTreasureSize);
  theSync.SyncLong(mTreasureAlpha);
  theSync.SyncLong(mTreasureCel);
  theSync.SyncFloat(mTreasureTime);
  theSync.SyncBool(mTreasureHit);

  // Needs the state as SyncShotsAndTreasure leaves it, since that call turns 11 into 1, and the
  // frog already loaded, as two sequences are set up from it.
  SyncSequences(theSync);

  theSync.SyncBool(mBossExtraLifePending);
  theSync.SyncLong(mAceTimeBonus);
  theSync.SyncLong(mStatsLevelIdx);
  // It indexes the profile's best times.
  if (isReading) CheckRead(mStatsLevelIdx >= 0 && mStatsLevelIdx <= kNumAdventureLevels);
  theSync.SyncLong(mStatsAceTime);
  mLevelEndStats.SyncState(theSync);
  // The wide name travels as UTF-8 through a local string. When writing, the name is converted
  // there and back.
  std::string aName = WStringToUTF8String(mStatsLevelName);
  theSync.SyncString(aName);
  mStatsLevelName = UTF8StringToWString(aName);
}

// The two directions are split because reading has to make the objects. Both keep one order:
// end-level explosions, ball explosions and laser blasts with 32-bit counts, power effects with a
// 16-bit count, the continue flag, the transition flag and, only with a transition, its target.
void Board::SyncEffectsAndTransition(DataSync& theSync) {
  if (theSync.GetReader() != nullptr) {
    ClearPIEffects();
    for (int i = ReadCappedCount(theSync, false); i > 0; --i) {
      auto* anExplosion = new EndLevelExplosion();
      mEndLevelExplosions.push_back(anExplosion);
      theSync.SyncLong(anExplosion->mDelay);
      theSync.SyncLong(anExplosion->mX);
      theSync.SyncLong(anExplosion->mY);
      DeserializePIEffect(anExplosion->mEffect, theSync);
    }
    for (int i = ReadCappedCount(theSync, false); i > 0; --i) {
      auto* anExplosion = new BallExplosion();
      mBallExplosions.push_back(anExplosion);
      DeserializePIEffect(anExplosion->mEffect, theSync);
    }
    for (int i = ReadCappedCount(theSync, false); i > 0; --i) {
      // The blast is a copy of the loaded resource, or a blank effect when the resource is absent,
      // so there is something to read into either way.
      PIEffect* aSource = PIEFFECT_NONRESIZE_LAZER_BLAST;
      PIEffect* aBlast = aSource != nullptr ? aSource->Duplicate() : new PIEffect();
      mLaserBlasts.push_back(aBlast);
      DeserializePIEffect(aBlast, theSync);
      // Without 3D acceleration the number scale is cut to a quarter.
      SetFXNumScale(aBlast, mApp != nullptr && mApp->Is3DAccelerated() ? 1.0f : 0.25f);
    }
    for (PowerEffect* anEffect : mPowerEffects) delete anEffect;
    mPowerEffects.clear();
    for (int i = ReadCappedCount(theSync, true); i > 0; --i) {
      int32_t aKind = 0;
      theSync.SyncLong(aKind);
      // Checked before it picks the class: kind 2 and kind 4 have classes of their own, while 0,
      // 1, 3 and 5 use the base class.
      CheckRead(aKind >= kMinPowerKind && aKind <= kMaxPowerKind);
      PowerEffect* anEffect = aKind == 2   ? new ReversePowerEffect()
                              : aKind == 4 ? new CannonPowerEffect()
                                           : new PowerEffect();
      // Put in the list before its record is read, so an exception in the middle of the record
      // leaves it where StartFreshAfterFailedLoad will delete it.
      mPowerEffects.push_back(anEffect);
      anEffect->SyncState(theSync);
      // The record names its kind again; a save written from it must name the same one.
      CheckRead(anEffect->GetType() == aKind);
    }
    theSync.SyncBool(mContinueOnLoad);
    bool hasTransition = false;
    theSync.SyncBool(hasTransition);
    if (hasTransition) {
      theSync.SyncLong(mContinueOnLoadLevel);
      // -1 the next level, else a level of the list (1-based).
      LevelMgr* aLevels = LevelMgrOf(this);
      // With a list of 60 levels, -1 and 1 to 60 pass, while 0 and 61 are refused. Without a level
      // manager the size counts as 0 and only -1 passes.
      const int64_t aNumLevels = aLevels != nullptr ? int64_t(aLevels->mLevels.size()) : 0;
      CheckRead(mContinueOnLoadLevel == -1 ||
                (mContinueOnLoadLevel >= 1 && mContinueOnLoadLevel <= aNumLevels));
    }
    return;
  }

  int32_t aCount = int32_t(mEndLevelExplosions.size());
  theSync.SyncLong(aCount);
  for (EndLevelExplosion* anExplosion : mEndLevelExplosions) {
    theSync.SyncLong(anExplosion->mDelay);
    theSync.SyncLong(anExplosion->mX);
    theSync.SyncLong(anExplosion->mY);
    SerializePIEffect(anExplosion->mEffect, theSync);
  }
  aCount = int32_t(mBallExplosions.size());
  theSync.SyncLong(aCount);
  for (BallExplosion* anExplosion : mBallExplosions) SerializePIEffect(anExplosion->mEffect, theSync);
  aCount = int32_t(mLaserBlasts.size());
  theSync.SyncLong(aCount);
  for (PIEffect* aBlast : mLaserBlasts) SerializePIEffect(aBlast, theSync);
  // The count has 16 bits: effects beyond it are left out (they are short-lived and drawn only).
  uint16_t aPowerCount = uint16_t(std::min<size_t>(mPowerEffects.size(), UINT16_MAX));
  theSync.SyncShort(aPowerCount);
  auto anEffectIt = mPowerEffects.begin();
  for (int i = 0; i < aPowerCount; ++i, ++anEffectIt) {
    // Written ahead of the record because the reader has to know the class before it can make the
    // object that reads the rest.
    int32_t aKind = (*anEffectIt)->GetType();
    theSync.SyncLong(aKind);
    (*anEffectIt)->SyncState(theSync);
  }

  // The save continues at another level when a transition that reveals the stats is running
  // outside state 11, or when the board was already marked to continue.
  const bool hasTransition = mLevelTransition != nullptr;
  bool isContinued =
      (hasTransition && mLevelTransition->mRevealsStats && mGameState != 11) || mContinueOnLoad;
  theSync.SyncBool(isContinued);
  bool aHasTransition = hasTransition;
  theSync.SyncBool(aHasTransition);
  if (hasTransition) {
    // This tag comes back as mContinueOnLoadLevel when the save is read.
    int32_t aTarget = mLevelTransition->mOwnerTag;
    theSync.SyncLong(aTarget);
  }
  // A game resumed at the next level: the adventure record names that level.
  if (isContinued && hasTransition && mLevel->mNumInZone != kBossNumber) {
    if (AdvModeVars* aVars = AdvVarsOf(this)) {
      int32_t aZone = mLevel->mZone;
      // Works out the level after this one. Number 4 gives 5, and 10 gives 11, which becomes the
      // boss's number. Anything higher moves to level 1 of the next zone. Levels that are the boss
      // themselves never get here.
      int32_t aNumber = mLevel->mNumInZone + 1;
      if (aNumber == 11) {
        aNumber = kBossNumber;
      } else if (aNumber > 11) {
        aNumber = 1;
        ++aZone;
        // There is no zone after the last, so the record stays at the last zone's boss.
        if (aZone > AdvModeVars::kNumZones) {
          aZone = AdvModeVars::kNumZones;
          aNumber = kBossNumber;
        }
      }
      aVars->mLevel = aNumber;
      aVars->mZone = aZone;
    }
  }
}

// Syncs the shots and the current treasure. Reading first empties what the board holds, so loaded
// shots are not added to old ones.
void Board::SyncShotsAndTreasure(DataSync& theSync) {
  if (theSync.GetReader() != nullptr) {
    // The boss intro is not played again.
    if (mGameState == 11) SetGameState(1);
    mGuideBall = nullptr;
    mGuideOn = false;
    mGuideDirty[0] = mGuideDirty[1] = true;
    DeleteBullets();
    for (int i = ReadCappedCount(theSync, true); i > 0; --i) {
      auto* aShot = new Bullet();
      mBullets.push_back(aShot);
      aShot->SyncState(theSync);
      // The frog is not taken from the shot's record: each shot is tied to the board's own, which
      // SyncState has already loaded.
      aShot->mGun = mGun;
    }
    // The treasure is stored as a signed byte, with -1 for none.
    int8_t anIndex = -1;
    theSync.SyncSByte(anIndex);
    // An index that names none of the level's points leaves no treasure.
    if (anIndex < 0 || size_t(anIndex) >= mLevel->mTreasurePoints.size()) {
      mTreasurePointIdx = -1;
      mTreasurePoint = nullptr;
    } else {
      mTreasurePointIdx = anIndex;
      // Both distances start at the largest float, so the first distance compared with them will
      // be smaller.
      mTreasureDist1 = mTreasureDist2 = FLT_MAX;
      // Points into the level's vector, so it holds only while that level lives and the vector is
      // not resized.
      mTreasurePoint = &mLevel->mTreasurePoints[size_t(anIndex)];
    }
    return;
  }

  // The count has 16 bits; shots beyond it are left out.
  uint16_t aCount = uint16_t(std::min<size_t>(mBullets.size(), UINT16_MAX));
  theSync.SyncShort(aCount);
  auto aShotIt = mBullets.begin();
  for (int i = 0; i < aCount; ++i, ++aShotIt) (*aShotIt)->SyncState(theSync);
  // Without a treasure -1 is written, whatever mTreasurePointIdx still holds.
  int8_t anIndex = mTreasurePoint == nullptr ? int8_t(-1) : int8_t(mTreasurePointIdx);
  theSync.SyncSByte(anIndex);
}

// Syncs the death skull and two flags, and on reading rebuilds the sequence that belongs to the
// loaded state. The sequences themselves are not in the data: they start again from their
// beginning.
void Board::SyncSequences(DataSync& theSync) {
  const bool atGameOver = mCheckpoint != nullptr && mCheckpoint->mRestartMode;
  if (theSync.GetReader() == nullptr) {
    bool hasSkull = mDeathSkull != nullptr;
    theSync.SyncBool(hasSkull);
    if (hasSkull) mDeathSkull->SyncState(theSync);
    bool aGameOver = atGameOver;
    theSync.SyncBool(aGameOver);
    // True when play is held under a checkpoint that is not a game over, on a level without a
    // boss, in hard mode or beyond zone 1. On reading it overrides the hold saved earlier in
    // SyncState, so the resumed game runs.
    bool isReleased = mPlayHeld && mCheckpoint != nullptr && !atGameOver &&
                      (mLevel->mBoss == nullptr || IsHardAdventureMode() || mLevel->mZone > 1);
    theSync.SyncBool(isReleased);
    return;
  }

  bool hasSkull = false;
  theSync.SyncBool(hasSkull);
  if (hasSkull) {
    delete mDeathSkull;
    mDeathSkull = new DeathSkull();
    mDeathSkull->SyncState(theSync);
  }
  // A sequence the level has already passed resumes as play; one still ahead is made again.
  const int aEndSequence = mLevel->mEndSequence;
  // Each state has its number in mEndSequence: 8 has 3, 9 has 4, 10 has 5 and 6 has 2. If the
  // level already stands at that number the state becomes 1; otherwise the sequence is set up
  // again.
  switch (mGameState) {
    case 8:
      delete mFakeCredits;
      mFakeCredits = nullptr;
      if (aEndSequence == 3) {
        SetGameState(1);
      } else {
        mFakeCredits = new FakeCredits();
        mFakeCredits->Init(mGun);
        if (mMenuButton != nullptr) mMenuButton->SetDisabled(true);
      }
      break;
    case 9:
      delete mStoneBurstComp;
      mStoneBurstComp = nullptr;
      if (aEndSequence == 4)
        SetGameState(1);
      else
        MakeBoss6StoneBurstComp();
      break;
    case 10:
      delete mVolcanoMeltComp;
      mVolcanoMeltComp = nullptr;
      delete mDarkFrogSequence;
      mDarkFrogSequence = nullptr;
      if (aEndSequence == 5) {
        SetGameState(1);
      } else {
        mDarkFrogSequence = new DarkFrogSequence();
        mDarkFrogSequence->Init();
        if (mMenuButton != nullptr) mMenuButton->SetDisabled(true);
      }
      break;
    case 6:
      if (aEndSequence == 2) {
        SetGameState(1);
      } else {
        // None of the vortex values is in the board's body, so the opening starts over: alpha and
        // radius at 0, scale at 1 and the angle taken from the loaded frog.
        mGun->SetSlowTimer(300);
        mVortexOpening = true;
        mVortexAlpha = 0;
        mVortexRadius = 0;
        mVortexAngle = mGun->GetAngle();
        mVortexScale = 1.0f;
        mVortexGrowing = true;
      }
      break;
    default:
      break;
  }
  // Receives the game-over flag written above, in the same place in the order.
  theSync.SyncBool(mLoadedAtCheckpoint);
  bool isReleased = false;
  theSync.SyncBool(isReleased);
  if (isReleased) mPlayHeld = false;
  // A save made at game over has no lives left, so the checkpoint is shown again, unless one is
  // already up. If the load fails later, LoadGame removes it.
  if (mLoadedAtCheckpoint && mNumLives == 0 && mCheckpoint == nullptr) DoCheckpointEffect(true);
  if (mFruitExplode != nullptr) mFruitExplode->Reset();
}

}  // namespace Fayn

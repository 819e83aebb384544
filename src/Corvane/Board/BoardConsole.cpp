// The board's developer commands, run from the developer console: cheats on the score, lives and time,
// jumps between levels, progress unlocks in the profile, the level-file reload and the switches that hide
// or freeze the balls.
#include "BorlLib/CommandConsole.h"
#include "BorlLib/DebugHelp.h"
#include "BorlLib/SoundPlayer.h"
#include "BorlLib/StringUtils.h"
#include "Corvane/App/AdvModeVars.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Board/RollerScore.h"
#include "Corvane/Bosses/DarkFrogSequence.h"
#include "Corvane/Chains/Ball.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/LevelRuntime/DDS.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Map/VimuDialog.h"
#include "Corvane/Map/VimuTip.h"
#include "Corvane/Resources/CustomResManager.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Sound/SoundscapeMgr.h"
#include "FaynAppFramework/Resources/ResourceManager.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include "AELib/Composition.h"

#include <algorithm>
#include <climits>
#include <csignal>
#include <cwctype>

namespace Fayn {

namespace {

// The board whose commands the console holds in context 1.
Board* gConsoleBoard = nullptr;

// RegisterConsoleCommands files its commands under this number and makes it current, and
// UnregisterConsoleCommands erases it, so all three must use the same value.
constexpr int kBoardContext = 1;
// The manifest the game starts with; a failed sound reload goes back to it.
constexpr const char* kMainManifest = "properties/resources.xml";

// One row of the command table. mSpaces is the number of blanks put in front of mHelp: name length
// plus mSpaces comes to 13, as in "danger" with 6 + 7, except for the 14 letters of
// "showsteamstats", which take 0. A new row needs a matching branch in ConsoleCallback, since the
// table carries no action of its own.
struct CommandEntry {
  const wchar_t* mName;
  int mSpaces;
  const wchar_t* mHelp;
};

// In registration order; the leading spaces line the descriptions up in the console's help list.
constexpr CommandEntry kCommands[] = {
    {L"gameover", 5, L"Instantly causes a game over"},
    {L"danger", 7, L"Causes the balls to rush towards the danger point"},
    {L"restart", 6, L"Restarts the current level"},
    {L"nextlevel", 4, L"Jumps to the next level, restarts current one if no more"},
    {L"nl", 11, L"Also jumps to the next level"},
    {L"changelevel", 2, L"Indicate the level ID to switch to. Example: changelevel new2"},
    {L"cl", 11, L"Also changes level"},
    {L"listlevels", 3, L"Displays a list of all the available levels to choose from"},
    {L"ll", 11, L"Also lists levels"},
    {L"reload", 7, L"Reparses the level xml file and restarts the current level."},
    {L"hide", 9, L"Hides all balls and pauses the game."},
    {L"mcheat", 7, L"Mouse cheat mode: Mouse over a ball, 0-5/DEL changes color/deletes"},
    {L"soundres", 5, L"Specify a resource XML file to load to replace existing sounds."},
    {L"reverse", 6, L"Forces the equivalent of the reverse/backwards powerup."},
    {L"accuracy", 5, L"Toggles on/off the accuracy powerup."},
    {L"challenge", 4, L"Warps to a challenge level. Specify level ID."},
    {L"killall", 6, L"Nukes all balls and ends the level."},
    {L"nopause", 6, L"Toggles if the game is paused when you lose focus."},
    {L"beatgame", 5, L"Sets it so that the game thinks you've beaten adventure mode once."},
    {L"beatzone", 5,
     L"Unlocks this zone for play in challenge mode: the same as beating level 10 of the zone naturally."},
    {L"lives", 8, L"Sets the number of lives the player has left."},
    {L"crash", 8, L"Makes the game crash."},
    {L"assert", 7, L"Makes the game assert (and then immediately quit)."},
    {L"score", 8, L"Sets your score to the specified value."},
    {L"time", 9,
     L"For challenge mode only: Sets the time remaining IN SECONDS (will inc difficulty, can be float)"},
    {L"acecup", 7,
     L"For challenge mode only: Sets ALL BUT ONE level in the zone as if it were aced (unlocks if needed)"},
    {L"beatcup", 6,
     L"For challenge mode only: Sets ALL BUT ONE levle in the zone as it were normally beat (unlocks if "
     L"needed)"},
    {L"resetsteam", 3, L"Resets steam achievements (steam builds only)"},
    {L"showsteam", 4, L"Displays all unlocked Steam achievements."},
    {L"showsteamstats", 0, L"Displays all stats recoreded for this user."},
};

bool Is(const FaynString& theWord, const wchar_t* theName) {
  return BorlLib::StrEquals(theWord, theName, true);
}

// Levels 1 and 2 of the zone become playable, the others at least waiting to open; better states stay.
void UnlockChallengeZone(UserProfile* theProfile, int theZone) {
  // The range check keeps the index arithmetic below inside the seven blocks of ten: zone 3 starts
  // at entry 20, and the last entry reachable is 69, for zone 7.
  if (theProfile == nullptr || theZone < 1 || theZone > 7) return;
  int32_t* aStates = theProfile->mChallengeStates + (theZone - 1) * 10;
  for (int i = 0; i < 10; ++i) {
    // States climb from 0 (untouched) through 1 (locked) and 2 (playable) to 3 (beaten) and 4
    // (aced). The comparisons only raise a state, so a zone reading 0, 3, 0, 1 becomes 2, 3, 1, 1.
    if (i < 2) {
      if (aStates[i] <= 1) aStates[i] = 2;
    } else if (aStates[i] == 0) {
      aStates[i] = 1;
    }
  }
}

// acecup and beatcup: the first nine levels of the zone take theState, the tenth opens.
void SetCupStates(UserProfile* theProfile, int theZone, int32_t theState) {
  if (theProfile == nullptr || theZone < 1 || theZone > 7) return;
  int32_t* aStates = theProfile->mChallengeStates + (theZone - 1) * 10;
  // Written without looking at the old state, unlike UnlockChallengeZone: beatcup, which passes 3,
  // also turns a level already at 4 back into 3.
  for (int i = 0; i < 9; ++i) aStates[i] = theState;
  // The last level is left to be played for real, so that finishing it completes the cup. It is
  // opened if still locked and keeps a state of 2 or more.
  if (aStates[9] <= 1) aStates[9] = 2;
}

}  // namespace

// The registered handlers capture this board by pointer, so UnregisterConsoleCommands has to run
// before the board goes away. Without an app or a console nothing is registered and gConsoleBoard
// stays as it was.
void Board::RegisterConsoleCommands() {
  BorlLib::CommandConsole* aConsole = mApp != nullptr ? mApp->mCommandConsole : nullptr;
  if (aConsole == nullptr) return;
  for (const CommandEntry& anEntry : kCommands) {
    // One handler serves the whole table: it passes the typed word on, and ConsoleCallback picks
    // the action by comparing that word.
    aConsole->AddCommand(kBoardContext, anEntry.mName,
                         FaynString(size_t(anEntry.mSpaces), L' ') + anEntry.mHelp,
                         [this](const FaynString& theWord, const std::vector<FaynString>& theArgs) {
                           ConsoleCallback(theWord, theArgs);
                         });
  }
  aConsole->SetCurrentContext(kBoardContext);
  // Records which board owns the context, so that an older board unregistering later can tell that
  // the commands are no longer its own.
  gConsoleBoard = this;
}

// Undoes RegisterConsoleCommands. The saved focus is cleared before the ownership test, because
// the console may still point at this board even after another one has taken over the commands.
void Board::UnregisterConsoleCommands() {
  BorlLib::CommandConsole* aConsole = mApp != nullptr ? mApp->mCommandConsole : nullptr;
  // An open console does not give the focus back to a board that is gone.
  if (aConsole != nullptr && aConsole->mSavedFocus == this) aConsole->mSavedFocus = nullptr;
  // If a newer board has registered in the meantime, the context belongs to it, and erasing it
  // here would leave that board without commands.
  if (gConsoleBoard != this) return;
  gConsoleBoard = nullptr;
  if (aConsole != nullptr) aConsole->EraseContext(kBoardContext);
}

namespace {

// The looping roll of the chains, the underwater one in zone 5.
void StopRollingSound(Board* theBoard) {
  GameApp* anApp = theBoard->mApp;
  if (anApp == nullptr || anApp->mSoundPlayer == nullptr) return;
  // Without a level the ordinary rolling sound is the one stopped.
  const bool isUnderwater = theBoard->mLevel != nullptr && theBoard->mLevel->mZone == 5;
  anApp->mSoundPlayer->Stop(isUnderwater ? SOUND_UNDERWATER_ROLLOUT : SOUND_ROLLING);
}

// Null when there is no app or no profile, so callers test the result before touching the
// adventure progress.
AdvModeVars* AdvVars(Board* theBoard) {
  GameApp* anApp = theBoard->mApp;
  return anApp != nullptr && anApp->mProfile != nullptr ? anApp->mProfile->GetAdvModeVars() : nullptr;
}

}  // namespace

// Returns true only when a ball was changed or deleted. With the cheat off, another key pressed or
// no ball under the mouse it returns false, and the caller can treat the key as not handled.
bool Board::MouseCheatKey(int theKey, wchar_t theChar) {
  if (!gMouseCheatMode || mLevel == nullptr || mApp == nullptr || mApp->mWidgetManager == nullptr)
    return false;
  // Colours are told by the typed character and deletion by the key code, so the two tests use
  // different parameters.
  const bool isColor = theChar >= L'0' && theChar <= L'5';
  if (!isColor && theKey != KEYCODE_DELETE) return false;
  // The key press carries no position, so the last mouse position is used, shifted by the board's
  // corner into the coordinates the balls use.
  const float x = float(mApp->mWidgetManager->mLastMouseX - mX);
  const float y = float(mApp->mWidgetManager->mLastMouseY - mY);
  for (int i = 0; i < mLevel->mNumCurves; ++i) {
    CurveMgr* aCurve = mLevel->mCurveMgr[i];
    if (aCurve == nullptr) continue;
    for (Ball* aBall : aCurve->mBallList) {
      const float dx = aBall->GetX() - x;
      const float dy = aBall->GetY() - y;
      const float r = float(aBall->GetRadius());
      // Squares are compared to avoid a root. With a radius of 16, a mouse 10 across and 12 down
      // from the centre gives 244 against 256 and hits; 12 and 12 gives 288 and misses.
      if (dx * dx + dy * dy > r * r) continue;
      if (isColor)
        aBall->SetColorType(int(theChar - L'0'));
      else
        aCurve->DeleteBall(aBall);
      MarkDirty();
      // Leaving at once limits the key to the first ball hit, and it keeps the loop from stepping
      // on through mBallList after DeleteBall has worked on that curve.
      return true;
    }
  }
  return false;
}

// Runs one typed command as a chain of comparisons where the first match wins. A word that matches
// nothing, such as "time" outside challenge mode, changes nothing and just closes the console.
// Commands that need a level, profile or level manager test for it themselves, as each may be null
// here.
void Board::ConsoleCallback(const FaynString& theCommand, const std::vector<FaynString>& theArgs) {
  BorlLib::CommandConsole* aConsole = mApp != nullptr ? mApp->mCommandConsole : nullptr;
  if (aConsole == nullptr) return;
  // Parsed once for all the commands that take a whole number. Zero also stands for "no argument",
  // so score and lives check theArgs before they rely on it.
  const int aFirstNumber = theArgs.empty() ? 0 : BorlLib::StrToInt(theArgs[0]);
  LevelMgr* aLevels = mApp->GetLevelMgr();
  UserProfile* aProfile = mApp->mProfile;
  // Set by the level listing and by a failed level change, whose output has to stay readable;
  // other commands end in CloseConsoleAfterCommand.
  bool keepOpen = false;

  if (Is(theCommand, L"gameover")) {
    SetLosing(0);
  } else if (Is(theCommand, L"assert")) {
    // The installed handler reports the assertion; the game's writes its archive and quits.
    if (BorlLib::AssertHandler aHandler = BorlLib::GetMyAssertHandler())
      aHandler("false", "The console's assert command", __FILE__, __func__, __LINE__);
  } else if (Is(theCommand, L"crash")) {
    // Ends exactly as an unhandled fault does, through the crash report.
    std::raise(SIGSEGV);
  } else if (Is(theCommand, L"score")) {
    if (theArgs.empty()) {
      aConsole->ShowError(
          L"The command, \"score\", requires a single parameter indicating the score to set.");
    } else {
      // A negative entry counts as zero.
      mScore = std::max(aFirstNumber, 0);
      if (mRollerScore != nullptr) mRollerScore->ForceScore(mScore);
      // A level file may give no extra lives for points at all: no countdown then.
      const int aPerLife = aLevels != nullptr ? aLevels->mPointsForExtraLife : 0;
      // The distance to the next multiple of aPerLife. With 10000 points a life, a score of 25000
      // gives (2 + 1) * 10000 - 25000 = 5000, and a score of exactly 20000 gives a full 10000.
      if (aPerLife > 0) mPointsToNextLife = (mScore / aPerLife + 1) * aPerLife - mScore;
    }
  } else if (Is(theCommand, L"lives")) {
    if (theArgs.size() != 1)
      aConsole->ShowError(
          L"The command, \"lives\", requires a single parameter indicating the number of lives to set.");
    else if (aFirstNumber <= 0)
      aConsole->ShowError(L"You must enter a value of 1 or greater with the \"lives\" command");
    else
      mNumLives = aFirstNumber;
  } else if (Is(theCommand, L"danger")) {
    mRushToDanger = true;
  } else if (Is(theCommand, L"nopause")) {
    gPauseOnLostFocus = !gPauseOnLostFocus;
  } else if (Is(theCommand, L"beatzone")) {
    if (theArgs.size() != 1) {
      aConsole->ShowError(
          L"The command, \"beatzone\", requires a single parameter indicating the zone to beat.");
    } else {
      // Turns the typed zone into an index from 0: 3 becomes 2, while 0 and 99 are pulled to 0 and
      // 6 instead of being refused.
      const int z = std::clamp(aFirstNumber - 1, 0, 6);
      AdvModeVars* aVars = AdvVars(this);
      // Index 6, the seventh zone, counts no boss win; its challenge levels are still unlocked
      // below.
      if (aVars != nullptr && z <= 5) ++aVars->mBossWins[z];
      UnlockChallengeZone(aProfile, z + 1);
      if (aVars != nullptr && mLevel != nullptr) {
        // Progress comes from the level on the board and can only rise: in zone 3 it becomes at
        // least 3 zones and level 30.
        aVars->mZonesBeaten = std::max(aVars->mZonesBeaten, mLevel->mZone);
        aVars->mHighestLevel = std::max(aVars->mHighestLevel, mLevel->mZone * 10);
      }
    }
  } else if (Is(theCommand, L"acecup")) {
    if (mGauntletMode && mLevel != nullptr) SetCupStates(aProfile, mLevel->mZone, 4);
  } else if (Is(theCommand, L"resetsteam") || Is(theCommand, L"showsteam") ||
             Is(theCommand, L"showsteamstats")) {
    aConsole->AddLine(L"Achievements and statistics are not available in this build.", 0);
  } else if (Is(theCommand, L"beatcup")) {
    if (mGauntletMode && mLevel != nullptr) SetCupStates(aProfile, mLevel->mZone, 3);
  } else if (Is(theCommand, L"beatgame")) {
    // Zone 7 is not unlocked here; beatzone 7 does that.
    for (int aZone = 1; aZone <= 6; ++aZone) UnlockChallengeZone(aProfile, aZone);
    if (AdvModeVars* aVars = AdvVars(this)) {
      aVars->mZonesBeaten = 6;
      aVars->mHighestLevel = 60;
      for (int i = 0; i < AdvModeVars::kNumZones; ++i) {
        ++aVars->mBossWins[i];
        aVars->mZoneFlags[i] = false;
      }
    }
    if (aProfile != nullptr) {
      if (mApp->IsHardMode())
        aProfile->mHeroicCompleted = false;
      else
        aProfile->mAdvCompleted = true;
    }
    // Writes the profile at once, whereas the branches for beatzone, acecup and beatcup change it
    // in memory without a save call of their own.
    mApp->SaveProfile();
  } else if (Is(theCommand, L"accuracy")) {
    DoAccuracy(!mAccuracyOn);
    // mAccuracyOn is read again after the call, so the timer is filled only if the powerup really
    // came on.
    if (mAccuracyOn) mAccuracyTimer = 20000;
  } else if (Is(theCommand, L"mcheat")) {
    gMouseCheatMode = !gMouseCheatMode;
    // Flipped together with the cheat so that the balls stand still while one is picked with the
    // mouse. Both are toggles, so they stay paired only as long as they start out in step.
    gUpdateBalls = !gUpdateBalls;
  } else if (Is(theCommand, L"reverse")) {
    if (mLevel != nullptr)
      for (int i = 0; i < mLevel->mNumCurves; ++i)
        if (mLevel->mCurveMgr[i] != nullptr) mLevel->mCurveMgr[i]->DoBackwards();
  } else if (Is(theCommand, L"killall")) {
    StopRollingSound(this);
    // The challenge's target is out of reach: its score stays.
    if (!mGauntletMode && mScore < mBarTargetScore) mScore = mBarTargetScore;
    if (mLevel != nullptr) {
      for (int i = 0; i < mLevel->mNumCurves; ++i) {
        if (mLevel->mCurveMgr[i] == nullptr) continue;
        mLevel->mCurveMgr[i]->DeleteBalls();
        // Emptying the curve is not enough: without this, new balls would go on rolling in and the
        // level would not end.
        mLevel->mCurveMgr[i]->StopAddingBalls();
      }
    }
  } else if (Is(theCommand, L"restart")) {
    if (mLevel != nullptr) {
      // A copy, taken before Reset, because StartLevel needs the ID after the level it came from
      // has been reset.
      const std::string anId = mLevel->mId;
      Reset(true, false, false, true);
      StartLevel(anId, false, false, false, nullptr);
      UpdateGunPos(true, -1, -1);
      if (mGun != nullptr) mGun->LevelReset();
      MakeCachedBackground();
    }
  } else if (Is(theCommand, L"nextlevel") || Is(theCommand, L"nl")) {
    // Minus one asks for the next level in order; ChangeLevelCommand passes a particular level in
    // the same place.
    ContinueToNextLevel(-1, false);
    // mLevel is tested only now because it is the level just entered that decides whether the boss
    // is shown.
    if (mLevel != nullptr && mLevel->mEndSequence == 2) mLevel->mShowBoss = true;
  } else if (mGauntletMode && Is(theCommand, L"time")) {
    if (theArgs.size() != 1) {
      aConsole->ShowError(L"You need to specify the amount of time remaining in seconds.");
    } else if (mLevel != nullptr) {
      const int aLimit = aLevels != nullptr ? aLevels->mGauntletSessionLength : 0;
      const float aSeconds = BorlLib::StrToFloat(FaynStringToString(theArgs[0]));
      // Far out of range before the clamp: no overflow on the way to an integer.
      const float aHundredths = std::clamp(aSeconds * 100.0f, -1e9f, 1e9f);
      // At least one hundredth of a second is left, and at most the whole session. The inner max
      // keeps the upper bound from falling below the lower one when the limit is 0, which
      // std::clamp does not allow.
      const int aLeft = std::clamp(int(aHundredths), 1, std::max(aLimit, 1));
      // The level counts time used, not time left. With a limit of 18000, "time 30" gives 3000
      // left and so 15000 used.
      mLevel->mGauntletTime = aLimit - aLeft;
      // The difficulty control keeps its own view of the session, so it gets the same elapsed
      // time.
      if (gDDS != nullptr) gDDS->SetGauntletTime(mLevel->mGauntletTime);
    }
  } else if (Is(theCommand, L"changelevel") || Is(theCommand, L"cl")) {
    keepOpen = ChangeLevelCommand(theArgs);
  } else if (Is(theCommand, L"listlevels") || Is(theCommand, L"ll")) {
    keepOpen = true;
    aConsole->AddLine(L"", 0);
    aConsole->AddLine(L"Current list of level IDs, followed by their display names:", 1);
    if (aLevels != nullptr)
      for (const Level* aLevel : aLevels->mLevels)
        aConsole->AddLine(StringToFaynString(aLevel->mId) + L"         - " + aLevel->mDisplayName, 0);
  } else if (Is(theCommand, L"reload")) {
    DoReload();
  } else if (Is(theCommand, L"hide")) {
    gHideBalls = !gHideBalls;
  } else if (Is(theCommand, L"soundres")) {
    SoundResCommand(theArgs);
  } else if (Is(theCommand, L"challenge")) {
    if (theArgs.empty())
      aConsole->ShowError(L"You need to specify the challenge level to warp to.");
    else if (aLevels == nullptr || aLevels->GetLevelIndex(FaynStringToString(theArgs[0])) < 0)
      aConsole->ShowError(L"Unable to find the requested level: " + theArgs[0]);
    else {
      // The game in progress ends (this board is deleted later, safely) and the challenge starts afresh.
      aConsole->Hide(true);
      // The app, the ID and the size are copied to locals before the game ends, and the return
      // skips the shared closing code, so no member of this board is used after EndCurrentGame.
      GameApp* anApp = mApp;
      const std::string anId = FaynStringToString(theArgs[0]);
      const TRect<int> aRect(0, 0, mWidth, mHeight);
      anApp->EndCurrentGame();
      anApp->StartGauntletMode(anId, aRect);
      return;
    }
  }

  if (keepOpen) return;
  CloseConsoleAfterCommand();
}

// Hides the console, then releases one pause if the board is paused, then gives the focus back to
// an open dialog. The cast lets a dialog of another type, or none at all, pass without effect.
void Board::CloseConsoleAfterCommand() {
  if (mApp == nullptr || mApp->mCommandConsole == nullptr) return;
  mApp->mCommandConsole->Hide(true);
  if (IsPaused()) Pause(false, false);
  if (auto* aDialog = dynamic_cast<VimuDialog*>(mApp->GetDialog(0))) aDialog->SetFocusWidgetToBoard();
}

// Returns true when the console should stay open, which is the case when the argument is missing
// or names no level. Old tips and the frog sequence are deleted only after the level has been
// found, so a mistyped ID leaves them in place.
bool Board::ChangeLevelCommand(const std::vector<FaynString>& theArgs) {
  BorlLib::CommandConsole* aConsole = mApp->mCommandConsole;
  mPlayHeld = false;  // a tip of the level left is not held over to the next
  StopRollingSound(this);
  if (theArgs.empty()) {
    aConsole->ShowError(L"You need to specify the level to change to. Example: changelevel new1");
    return true;
  }
  const FaynString& anArg = theArgs[0];
  LevelMgr* aLevels = mApp->GetLevelMgr();
  int anIndex = -1;
  if (aLevels != nullptr) {
    // The first character decides: "25" is read as a number, "new2" as an ID. An ID that starts
    // with a digit therefore cannot be reached by name.
    if (anArg[0] >= L'0' && anArg[0] <= L'9') {
      // A number counts levels across the zones: zone x 10 + number in zone - 10.
      const int aNumber = BorlLib::StrToInt(FaynStringToString(anArg));
      for (size_t i = 0; i < aLevels->mLevels.size(); ++i) {
        const Level* aLevel = aLevels->mLevels[i];
        // For "25" the match is zone 3, level 5: 30 + 5 - 10. The sum is made in 64 bits because
        // mNumInZone can be INT_MAX, as the test further down shows, and would overflow an int.
        if (int64_t(aLevel->mZone) * 10 + aLevel->mNumInZone - 10 == aNumber) {
          anIndex = int(i);
          break;
        }
      }
    } else {
      anIndex = aLevels->GetLevelIndex(FaynStringToString(anArg));
    }
  }
  if (anIndex < 0) {
    aConsole->ShowError(L"Unable to find the requested level: " + anArg);
    return true;
  }

  // The tips of the level left point at what that level showed: they go with it.
  for (VimuTip* aTip : mTips) delete aTip;
  // The pointers are dangling after the loop, so the list is emptied before the level change can
  // walk it.
  mTips.clear();
  delete mDarkFrogSequence;
  mDarkFrogSequence = nullptr;
  // Read before the change, since mLevel afterwards describes the new level; -1 matches no real
  // zone, so a start without a level counts as a zone change.
  const int anOldZone = mLevel != nullptr ? mLevel->mZone : -1;
  // The level is passed as its index plus one, so the first level in the list is 1.
  ContinueToNextLevel(anIndex + 1, false);
  if (mLevel == nullptr) return false;
  const int z = mLevel->mZone;
  const int n = mLevel->mNumInZone;
  if (AdvModeVars* aVars = AdvVars(this)) {
    // Standing in zone z implies the zones before it are beaten. Jumping to zone 4 with 1 on
    // record gives 3; with 3 on record the value is 3 again, and with 4 or more it is left alone.
    if (z > aVars->mZonesBeaten) aVars->mZonesBeaten = z - 1;
    if (n > aVars->mHighestLevel && n != INT_MAX && !mLevel->IsFinalBossLevel())
      aVars->mHighestLevel = z * 10 + n - 10;
  }
  const bool isAdventureLike = !IronFrogMode() && !mGauntletMode;
  // Looks at the text typed, not at the level reached, so a jump by number does not rebuild the
  // composition here.
  if (isAdventureLike && anArg.find(L"boss6") != FaynString::npos) {
    delete mStoneBurstComp;
    mStoneBurstComp = nullptr;
    MakeBoss6StoneBurstComp();
  }
  if (isAdventureLike) {
    if (AdvModeVars* aVars = AdvVars(this)) {
      // The losses and bar fills counted so far belong to the level left, so the new one starts
      // from zero.
      aVars->mLevelLosses = 0;
      aVars->mBarFullCount = 0;
      // Raised only when the jump crosses into another zone; within the same zone the flag keeps
      // its value.
      if (z != anOldZone) aVars->mBossFlag = true;
    }
  }
  if (mLevel->mEndSequence == 2) mLevel->mShowBoss = true;
  return false;
}

// Replaces the game's sounds with those of another manifest. The name is checked before anything
// is deleted, so a missing or refused name leaves the current sounds playing.
void Board::SoundResCommand(const std::vector<FaynString>& theArgs) {
  BorlLib::CommandConsole* aConsole = mApp->mCommandConsole;
  if (theArgs.empty()) {
    aConsole->AddLine(L"", 0);
    aConsole->ShowError(L"You need to specify an xml file to load, like soundres sound1.xml");
    return;
  }
  const FaynString& aName = theArgs[0];
  // Only a file of the properties folder itself.
  if (aName.find(L'/') != FaynString::npos || aName.find(L'\\') != FaynString::npos ||
      aName.find(L"..") != FaynString::npos) {
    aConsole->ShowError(L"The sound manifest must be a file of the properties folder: " + aName);
    return;
  }
  ResourceManager* aManager = mApp->mResourceManager;
  if (aManager == nullptr) return;
  // The old sounds go first so that the manifest read next fills their places. A manager of
  // another type skips this step and only loads.
  if (auto* aCustom = dynamic_cast<CustomResManager*>(aManager)) aCustom->DeleteAllSounds();
  auto aLoad = [aManager](const std::string& thePath) {
    // A parse failure is remembered rather than returned, so the loading and extraction below
    // still run.
    bool isOk = aManager->ReparseResourcesFile(thePath);
    aManager->StartLoadResources("MainSounds");
    // Each call in the condition loads one resource, and the loop ends when none is left or the
    // manager stops; the body has nothing to do.
    while (aManager->LoadNextResource()) {
    }
    if (aManager->HadError()) isOk = false;
    // The extraction stands on the left of the && so that it runs even after an error and the
    // sound table is filled from what did load.
    return ExtractMainSoundsResources(aManager) && isOk;
  };
  if (aLoad("properties/" + FaynStringToString(aName))) return;
  // A developer's typo must not end the game: the error is shown and the game's own sounds come back.
  aConsole->ShowError(StringToFaynString(aManager->GetErrorText()));
  // Runs after the error text has been read from the same manager, which this second load uses
  // again. Its own result is not checked, as there is no further manifest to fall back to.
  aLoad(kMainManifest);
}

// Drops what hangs on the current level, rereads the level files and starts the same level again
// by its ID. The score is zeroed even if the files then fail to load.
void Board::DoReload() {
  while (!mTips.empty()) {
    delete mTips.front();
    mTips.pop_front();
  }
  if (gDDS != nullptr) gDDS->Reset();
  if (mSoundscapeMgr != nullptr) mSoundscapeMgr->LoadXMLFile("properties/soundscapes.xml");
  // Kept as a copy, because the level managers are reset and reloaded before StartLevel asks for
  // it; it is empty if there was no level.
  const std::string anId = mLevel != nullptr ? mLevel->mId : std::string();
  // The level's effects go before the managers are reset, while the level they belong to is still
  // as it was.
  if (mLevel != nullptr) mLevel->NukeEffects();
  if (mApp != nullptr) mApp->ResetAllLevelMgrs();
  mLevelBeginScore = 0;
  mScore = 0;
  if (mRollerScore != nullptr) mRollerScore->Reset(mGauntletMode);
  if (mApp != nullptr && mApp->ReloadAllLevelMgrs()) {
    Reset(false, true, true, true);
    // Set only around StartLevel, so code running inside that call can tell a reload from an
    // ordinary start.
    gCheatReload = true;
    StartLevel(anId, false, false, false, nullptr);
    gCheatReload = false;
    UpdateGunPos(true, -1, -1);
    DoAccuracy(false);
  } else if (mGun != nullptr) {
    // When the files did not load, no level is started and only the gun is put back to its
    // starting state.
    mGun->LevelReset();
  }
  MakeUIWidgets();
  // Comes after MakeUIWidgets so that the images go to the menu button the board has from then on,
  // on both the successful and the failed path.
  if (mLevel != nullptr) mLevel->SetupMenuButtonImages(mMenuButton);
}

}  // namespace Fayn

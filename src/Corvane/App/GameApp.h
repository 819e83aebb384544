// The game's application object, the one application of the process, reached through gApp. So far what
// the playfield objects ask of it: the running board, resolution scaling, the colour-blind setting,
// sounds, achievements and the pools of particle effects.
#pragma once

#include "BorlLib/NewUserDialogListener.h"
#include "Corvane/App/CachedEffects.h"

#include "FaynAppFramework/Shell/FaynApp.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace AELib {
class CompositionMgr;
class Layer;
}  // namespace AELib

namespace BorlLib {
class CommandConsole;
class FaynBassMusicInterface;
class NewUserDialog;
class SoundPlayer;
}  // namespace BorlLib

namespace Fayn {

class Board;
class Credits;
class DDImage;
class Dialog;
class GameApp;
class LoadingScreen;
class ProxBombManager;
class UnderDialogWidget;
class LevelMgr;
class MainMenu;
class MapScreen;
class MapScreenHackWidget;
class PIEffect;
class ProfileMgr;
class ProxBombManager;
class TikiTemple;
class UnderDialogWidget;
class UserProfile;
class VimuDialog;
class Widget;

// Points at the game application while one exists.
extern GameApp* gApp;
// Set by the first HandleCrash of the process.
extern std::atomic<bool> gDidCrashHandler;
// Set once DoCrashError has spoken.
extern std::atomic<bool> gDidCrashError;
// The game's assert handler: MyAssertHandle's message, then the assertion report and the crash archive.
bool BetaAssertHandle(const char* theExpression, const char* theMessage, const char* theFile,
                      const char* theFunction, int theLine);
// Tells the player, once per process, that the crash archive could not be made.
void DoCrashError();
// The board is held while the window is in the background; true from the start, nothing changes it.
extern bool gPauseOnLostFocus;
// The profile list loaded at start-up. False when it was damaged or of another version (its files then
// moved aside): the first menu then says so before asking for a name. Written by the loading thread.
extern bool gInitialProfLoadSuccessful;

// Construction, settings and shutdown.
// The window title as the constructor set it, in narrow text.
extern std::string gOrgTitle;
// What the constructor asks of the display hardware: its video memory in MB, 0 when unknown. The
// default asks the display through a short-lived context; tests install their own (null restores it).
using VideoMemoryQuery = int (*)();
void SetVideoMemoryQuery(VideoMemoryQuery theQuery);
// Reads the vendor and device numbers of a display device's id text ("PCI\\VEN_10DE&DEV_0640&..."): the
// hexadecimal text after "VEN_" and after "DEV_", each up to the next '&'. A marker that is missing or a
// number that does not parse leaves its out value alone and its flag false.
void ParseDisplayDeviceId(const std::string& theDeviceId, bool* hasVendor, int* theVendor, bool* hasDevice,
                          int* theDevice);
// A change of the display between 600 and 500 lines (either way), which the game switches back.
bool IsAvoidedDisplayChange(int theRecordedHeight, int theNewHeight);
// Registered with the platform's display notifications by the constructor; called before and after each
// change of the display, it acts on every second call.
void DisplayRegisterReconfigurationCallback(uint32_t theDisplay, uint32_t theFlags, void* theUserData);

class GameApp : public FaynApp, public BorlLib::NewUserDialogListener {
 public:
  Board* mBoard = nullptr;            // the playfield while a game runs; owned
  LevelMgr* mLevelMgr = nullptr;      // the normal level file's definitions; owned
  LevelMgr* mHardLevelMgr = nullptr;  // the heroic level file's; owned
  // Pools of effects by upper-cased name; the effects are owned.
  std::map<std::string, std::vector<GenericCachedEffect>> mGenericCachedEffects;
  // Effects loaded by upper-cased path; owned.
  std::map<std::string, PIEffect*> mPIEffects;
  bool mHardModeSelected = false;
  bool mColorblind = false;
  UserProfile* mProfile = nullptr;     // the current player's profile; owned by the profile manager
  ProfileMgr* mProfileMgr = nullptr;   // every player's profile and the challenge high scores; owned
  BorlLib::SoundPlayer* mSoundPlayer;  // owned
  // The power-up help from its opening until its OK is released; a registered dialog, not owned here.
  Widget* mHelpDialog = nullptr;
  int32_t mFramesPlayed = 0;    // updates of play counted by the board
  bool mV2Cursor = false;       // the "V2Cursor" option: the pointer takes the loaded ball's colour
  Credits* mCredits = nullptr;  // the credits while shown; owned
  // How far the shade under the dialogs has faded in, 0 (none) to 1 (full); the application's update
  // drives it, the shade only reads it.
  float mDialogFade = 0;
  // The board the open notice paused; a pause the board refused is not released by the notice's OK.
  Board* mNoticePausedBoard = nullptr;
  // When this run began (seconds since the epoch): older temporaries are left by killed saves.
  int64_t mStartTime = 0;
  MainMenu* mMainMenu = nullptr;    // the main menu while shown; owned
  MapScreen* mMapScreen = nullptr;  // the adventure map opened from the menu; owned
  // The cel the iron-frog loading animation starts from: the menu's enter button hands over its own.
  int32_t mIronFrogLoadingStartFrame = 0;
  // Set when the start could not finish (a level file, a resource group or the first board failed): the
  // application shuts down and the program exits with status 1. Written by the loading thread.
  std::atomic<bool> mStartupFailed{false};

  // Construction, settings and shutdown.
  bool mShuttingDown = false;  // set by the destructor before the map screen lets go of its buttons
  LoadingScreen* mLoadingScreen = nullptr;          // while shown; owned
  TikiTemple* mTikiTemple = nullptr;                // the statistics screen while shown; owned
  VimuDialog* mReturningToMenuDialog = nullptr;     // shown while returning to the menu; owned
  UnderDialogWidget* mUnderDialogWidget = nullptr;  // the shade under the dialogs; owned
  // The open name dialog (dialog id 6); a registered dialog, cleared when the player has answered.
  BorlLib::NewUserDialog* mNewUserDialog = nullptr;
  ProxBombManager* mProxBombManager = nullptr;             // made when loading completes; owned
  std::vector<std::pair<int, DDImage*>> mLevelThumbnails;  // (level index, image); the images owned
  std::string mLevelFile = "levels/levels.xml";
  std::string mHardLevelFile = "levels/levels_hard.xml";
  bool mHiRes = true;       // the 1200-line art set is in use; fixed by the constructor
  bool mRelaunch = false;   // start the program again after shutdown
  bool mSkipLogos = false;  // the loading screen starts at its loading stage, without the partner logos

 public:
  // Asks the compatibility script about the machine, picks the art set and the logical screen size, and
  // makes the sound player, the game's resource manager, the profile manager, the shade and the difficulty.
  explicit GameApp(bool theSkipLogos = false);
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;
  ~GameApp() override;

  Board* GetBoard() { return mBoard; }
  // The level definitions in force: the heroic ones while heroic mode is selected.
  LevelMgr* GetLevelMgr() { return mHardModeSelected ? mHardLevelMgr : mLevelMgr; }
  // The running board's own heroic flag while there is a board, else the level definitions in force.
  bool IsHardMode() const;

  // From the 800 by 600 layout to screen units: 2n + add with the high-resolution art, else n.
  int ScaleNum(int n, int add = 0) const;
  float ScaleNum(float n, float add = 0) const;
  double ScaleNum(double n, double add = 0) const;
  // From 1200-art pixels to screen units: n with the high-resolution art, else n / 2 + add.
  int DownScaleNum(int n, int add = 0) const;
  float DownScaleNum(float n, float add = 0) const;
  double DownScaleNum(double n, double add = 0) const;
  // From screen units to the 800 by 600 layout: n / 2 + add with the high-resolution art, else n.
  int ScreenScaleNum(int n, int add = 0) const;
  float ScreenScaleNum(float n, float add = 0) const;
  double ScreenScaleNum(double n, double add = 0) const;
  // The art folder of the set in use: "images/1200/" with the high-resolution art, else "images/600/".
  std::string GetResImagesDir() const;

  // A new composition manager, owned by the caller, copied from the file's, which is loaded once (its
  // image resources looked up with theResPrefix) and kept; null when the file did not load.
  virtual AELib::CompositionMgr* LoadComposition(const std::string& thePath, const std::string& theResPrefix);
  // The image hook of the composition loader: the image resource of the footage name, tried with the
  // prefix in force and then without it; the image found carries the id that found it as its path. Empty
  // when neither exists.
  static SharedImageRef CompositionLoadFunc(const std::string& theFolder, const std::string& theName);
  // The post-load hook: the layer takes its image resource's offsets, converted to the art in use.
  static void CompositionPostLoadFunc(const SharedImageRef& theImage, AELib::Layer* theLayer);

  using FaynApp::PlaySample;
  // Plays through the game's sound player, skipped when the id played within theMinGap updates.
  void PlaySample(int theSoundNum, int theMinGap) override;
  // Starts the song (an order of the soundtrack) on the other track with the fade speed, with the tempo and
  // looping the application's song table gives it and its silent channels muted; nothing without the
  // game's music interface.
  virtual void PlaySong(int theSong, float theFadeSpeed);
  // Achievements are not kept in this build; virtual so that tests can see the game ask for them.
  virtual void SetAchievement(const std::string& theName);

  // A free pooled effect of the name, rewound and marked in use (the torch and volcano pools only once the
  // loading thread has completed); else the effect loaded once from its file (a duplicate the caller owns
  // when theDuplicate is set); null when it cannot be loaded.
  PIEffect* GetPIEffect(const std::string& theName, bool theDuplicate);
  // Mark a pooled effect free again; null and effects in no such pool are ignored. The torch and volcano
  // pools answer whether they took the effect back: one they did not lend stays the caller's to delete.
  void ReleaseGenericCachedEffect(PIEffect* theEffect);
  bool ReleaseTorchEffect(PIEffect* theEffect);
  bool ReleaseVolcanoEffect(PIEffect* theEffect);

  // The end of a game and the screens after it; virtual so that tests can see the game ask for them.
  // Ends the running game at once: the board writes its shutdown save, leaves the widget tree and goes to
  // the deferred deletion, so it stays valid until the current update returns. Nothing without a board.
  virtual void EndCurrentGame();
  virtual void ShowMainMenu(bool theFadeIn);
  // Back from a game straight to the menu's iron-frog screen, placed at once.
  virtual void ShowIronFrog();
  // The screens and dialogs the playfield's input opens.
  // Holds the board and opens the options dialog (id 2) with the keyboard focus; fromGame adds its Main
  // Menu button.
  virtual void DoOptionsDialog(bool fromGame);
  // Applies the options dialog's boxes; a changed art set relaunches the program (the application is
  // deleted and this does not return), else the display mode switches when asked, the dialog shrinks
  // away, the board resumes and the options-open mark drops. Nothing without an options dialog.
  virtual void FinishOptionsDialog();
  // A modal yes/no question (Yes 1000, No 1001) in the game's dialog, sized to theLines, centred, with
  // the board held while it is up. With wait, runs the game until it is answered, shrinks it away and
  // returns the answer; else returns -1 at once. The header, button texts, flag and number are not used:
  // the buttons read the application's Yes and No.
  virtual int DoYesNoDialog(const FaynString& theHeader, const FaynString& theLines, bool wait,
                            const FaynString& theYesText, const FaynString& theNoText, bool theFlag,
                            int theInt, int theDialogId, int theExtraWidth);
  // Asks the board to end the game after its next two draws; nothing without a board.
  virtual void DoDeferredEndGame();
  // The credits over the game, in their host widget; the adventure's variant unless the game is heroic.
  virtual void DoCredits();
  // Back from a game straight to the menu's challenge selector, placed at once; the heroic choice and the
  // player's notices stay as they were.
  virtual void ShowChallengeSelector();
  // A notice with one OK button (dialog id 0), sized to its text and centred; the header is not shown.
  // The board is paused until the OK button closes it. Waiting runs the application until the player
  // closes it (the callback, when given, runs first) and answers null; otherwise the open dialog is the
  // answer, for the caller to add lines to and place.
  virtual VimuDialog* DoGenericDialog(const FaynString& theHeader, const FaynString& theText,
                                      bool theWait = false, const std::function<void()>& theCallback = {},
                                      int theExtraWidth = 0);
  // The notice of the player files set aside since the last one (moved into users/damaged/ because they
  // could not be read): whose file it was and what was kept. False, showing nothing, when none were.
  bool ShowSetAsideNotice();
  // The notice waits while the loading thread, a game-mode worker or another of the game's dialogs is busy.
  bool CanShowSetAsideNotice();
  // Dialog 0's button starts its closing and resumes the board; dialogs 2 and 7 are the options'.
  void DialogButtonDepress(int theDialogId, int theButtonId) override;
  // Saves the profile list and the current player's details; false when either could not be written.
  virtual bool SaveProfile();
  // The power-up help has closed: forgets it, and lets the board's looping sounds be heard again when
  // nothing else holds the board.
  virtual void GenericHelpClosed();
  virtual bool ShadersSupported() const { return true; }
  void IncFramesPlayed() { ++mFramesPlayed; }
  // The player changes the menu asks for. ChangeUser makes the named player current (true on success),
  // sends the challenge selector back to its first cup and rebuilds the menu's selector and sparkles.
  // DeleteUser deletes the player's profile and files; true when it was the current player, who is then
  // none. DoNewUserDialog opens the dialog that asks a new player's name (dialog id 6), with its buttons as
  // theButtonMode asks and, with theWelcome, the first-run greeting.
  virtual bool ChangeUser(const FaynString& theName);
  virtual bool DeleteUser(const FaynString& theName);
  virtual void DoNewUserDialog(int theButtonMode, bool theWelcome);
  // Iron frog opens once the adventure has been finished, the challenges once the first challenge level
  // opened; neither without a current player.
  bool IronFrogUnlocked();
  bool ChallengeModeUnlocked();
  // The screens and game modes the main menu starts; virtual so that tests can see the menu ask for them.
  // The adventure map over the menu, in its host widget with the keyboard focus, sliding in at the current
  // adventure's zone and level; the host starts the adventure when the map closes.
  virtual void ShowAdventureModeMapScreen();
  virtual void StartAdvModeFirstTime();
  virtual void StartIronFrogMode();
  // The statistics temple over the menu, fading in.
  virtual void ShowTikiTemple();
  virtual bool ShowingTikiTemple() { return mTikiTemple != nullptr; }
  virtual bool ShowingLoadingScreen() { return mLoadingScreen != nullptr; }
  // The new-user dialog (dialog id 6) is open.
  bool IsNewUserDialogOpen();
  // Plays through the game's sound player at the pan, skipped when the id played within theMinGap updates.
  void PlaySamplePan(int theSoundNum, int thePan, int theMinGap);
  // The pan of a sound at x on the 800-wide layout.
  static int GetPan(int x) { return (x * 3000 - 1200000) / 400; }

  // Construction, settings and shutdown.
  // Reads the cursor and colour-blind preferences; packs the report a crash of the last run left and tells
  // the player of a crash archive not yet told of.
  void InitHook() override;
  std::string NotifyCrashHook() override;
  // The developer converters of resources and level files; nothing runs them in this program.
  virtual void ConvertResources();
  virtual void ConvertLevels();

  // Crash reports (GameAppDiagnostics.cpp). Reports, archives and crash dumps lie in the per-user folder.
  // The crash archive of theIndex; with -1 the first free one of the indexes 0 to 999, else the last.
  std::string GetCrashZipName(int theIndex);
  // The folder of the crash files, with its trailing separator.
  std::string GetCrashFolder();
  // The crash dump of theNumber ("<product> <version> Crash <n>.mdmp"), which other tools leave.
  std::string GetCrashDumpName(int theNumber);
  // Packs the report ("crash.txt", or the assertion report for an assert) with the machine's statistics,
  // the video log, the player files and the crash dumps into the next crash archive; the report and the
  // packed dumps are erased once packed. The first call of the process only; later ones only erase dumps.
  void HandleCrash(bool isAssert);
  // The statistics part of the report: render device, operating system, processors, memory, pools.
  std::string GetCrashStatistics();
  // Tells the player, once per archive, of the newest crash archive.
  void NotifyNewCrashZip();
  // Copies each crash archive and crash dump into the first of mCrashUploadFolders that takes it, under a
  // name that tells the machine, the player and the time, and erases what was copied.
  void StartInternalCrashUploadThreadProc();
  static void StartInternalCrashUploadThreadProcStub(void* theApp);
  // The folders given with -uploadcrashes.
  std::vector<std::string> mCrashUploadFolders;
  // When the text a fatal signal writes was last prepared (timeGetTime).
  uint32_t mCrashTextTime = 0;

  // ---- Music, queries, focus and hooks, players and the name dialog ----
  // (GameAppMusic.cpp, GameAppQueries.cpp, GameAppUsers.cpp)
  bool mAwaitingNewUser = false;     // the name dialog opened over the loading screen
  bool mNewUserAfterNotice = false;  // the first name dialog waits for the notice of set-aside files
  // The board the focus loss paused, so that only that pause is released when the focus comes back.
  Board* mFocusPausedBoard = nullptr;

  // Without sound a music interface that does nothing, else the game's player on the main window.
  MusicInterface* CreateMusicInterface(HWND theHWnd) override;
  // The shell's music interface as the game's player; null without sound.
  BorlLib::FaynBassMusicInterface* GetGameMusic();

  // A saved game of the current player for the level set in force exists.
  bool HasSaveGame();
  // The challenge high scores open once the first zone's boss has been beaten.
  bool HSScreenUnlocked();
  void ResetAllLevelMgrs();
  // Reads both level files again, the heroic one first; at the first failure tells the player and
  // answers false, leaving the other manager as it was.
  bool ReloadAllLevelMgrs();
  void HandleCmdLineParam(const std::string& theParamName, const std::string& theParamValue) override;
  // The board is held while the window has lost the focus; regaining it redraws it for 50 updates.
  void GotFocus() override;
  void LostFocus() override;
  // Shift-F8 is left to the game with the high-resolution art; every other key is reported handled.
  bool DebugKeyDown(int theKey) override;
  // The developer console: made in Init with "-console" or the developer keys on, else at its key's first
  // press once Ctrl+Alt+D switched the developer keys on; owned. Null in a normal start.
  BorlLib::CommandConsole* mCommandConsole = nullptr;
  bool mConsoleRequested = false;        // "-console" was given
  Board* mConsolePausedBoard = nullptr;  // the board the console's opening paused
  void MakeCommandConsole();
  // Opens the console over the game (pausing the board) or closes it.
  void ToggleCommandConsole();
  bool IsCommandConsoleOpen() const;
  // The console's key opens and closes an existing console; while it is open its edit line takes every
  // other key (Return, the arrows), the developer keys included.
  bool KeyDown(int theKey) override;
  // Statistics and achievements are not kept in this build.
  virtual void SetStat(const std::string& theName, int theValue);
  virtual int GetStat(const std::string& theName);
  virtual void ResetAchievements();
  virtual void RehupAchievements();
  void ShutdownHook() override;

  // The notices' and questions' buttons click.
  void DialogButtonPress(int theDialogId, int theButtonId) override;
  // The name dialog's answers.
  void BlankNameEntered() override;
  void NameIsAllSpaces() override;
  void FinishedNewUser(bool isCancelled) override;

 private:
  // Construction: the machine's facts as the compatibility script reads them, and its answer on the
  // high-resolution art (both "IsHiResSupported" and "Is3DSupported"; an unanswered question is false).
  void WriteCompatFacts();
  bool AskHiResSupported();

  // Sizes a notice or question to theText in the dialog font (plus theExtraWidth), centres it, gives it
  // the game's look, and opens it under its own id with the keyboard focus.
  void OpenTextDialog(VimuDialog* theDialog, const FaynString& theText, int theExtraWidth);

  // Drops the current profile and the difficulty object's hold on it, before the manager frees it.
  void DropCurrentProfile();

  // ---- Start-up, the loading thread, the per-update hand-over and the first screens ----
 public:
  // The map screen's host widget while the map is open over the menu; owned.
  MapScreenHackWidget* mMapScreenHackWidget = nullptr;
  // The shell's music interface seen as the game's player; null without one. Not owned.
  BorlLib::FaynBassMusicInterface* mMusic = nullptr;
  bool mFirstMenuShow = true;  // the main menu has not been built yet
  // The dialog ids the start-up and the update look for: a notice, a question, the new-user dialog and the
  // screen-mode confirmation.
  static constexpr int kNoticeDialogId = 0;
  static constexpr int kQuestionDialogId = 1;  // the menu's questions
  static constexpr int kNewUserDialogId = 6;
  static constexpr int kConfirmDialogId = 7;
  // Updates left before the screen-mode confirmation reverts by itself.
  int32_t mConfirmCountdown = 1500;
  std::vector<CachedTorchEffect> mTorchEffects;      // both halves owned
  std::vector<CachedVolcanoEffect> mVolcanoEffects;  // both halves owned
  // A mode start's worker is running; and whether it failed, written before the busy flag clears.
  std::atomic<bool> mInGameLoading{false};
  std::atomic<bool> mInGameLoadFailed{false};
  std::atomic<bool> mLoadedSavedGame{false};  // the adventure start resumed a saved game

  // Initialises the framework, loads the groups "LoadScreen", "Init" and "Main", starts the menu music's
  // first track and shows the loading screen, which starts the loading thread.
  void Init() override;
  void ShowLoadingScreen();
  void LoadingScreenCallback();
  // On the loading thread: level files, profiles, thumbnails, resource groups, compositions, the second
  // music track and the effect pools; on a first run also the first level's playfield.
  void LoadingThreadProc() override;
  // On the main thread once the loading thread has ended: publishes what it built.
  void LoadingThreadCompleted() override;
  // Each update: the widget tree, the sound player, the screen-mode countdown, the hand-over from the
  // loading screen to the menu or the new-user dialog, and the shade under dialogs.
  void UpdateFrames() override;
  // Puts the screen settings back as they were before the options dialog changed them, then shuts down
  // for the entry to relaunch.
  virtual void RevertOptionsChanges();
  // Removes the main menu and its map screen; with theUnloadGroup also the group "MenuRelated".
  virtual void HideMainMenu(bool theUnloadGroup);
  virtual void HideAdventureModeMapScreen();
  // Builds and shows the main menu, plays its song and adds it. Threaded, a worker builds it while the
  // main thread animates the "Returning to Menu" panel; otherwise it is built on the calling thread.
  virtual void SetupMainMenuDefaults(bool threaded);
  // Builds the main menu into mMainMenu; mInGameLoadFailed tells whether it failed.
  void StartMMThreadProc();

  // ---- Screen flow: the temple and the credits going (GameAppScreenFlow.cpp) ----
  // Removes the temple; the shell deletes it after the current update.
  virtual void HideTikiTemple();
  // The credits' menu button: with a board, ends the game and shows the menu; then the credits and their
  // host go.
  virtual void ReturnFromCredits();

  // ---- Game-mode starts on a worker thread, and the loading animation the main thread draws meanwhile ----
  // (GameAppModes.cpp, GameAppInGameLoad.cpp)
  // What the running start builds: it picks the loading animation's look.
  enum AppGameMode : int32_t {
    APP_MODE_ADVENTURE = 0,       // adventure, continuing the player's progress
    APP_MODE_ADVENTURE_ZONE = 1,  // adventure restarted from a zone picked on the map
    APP_MODE_CHALLENGE = 2,
    APP_MODE_IRON_FROG = 3,
    APP_MODE_RETURN_TO_MENU = 4,  // the main menu built behind the "Returning to Menu" panel
  };
  int32_t mGameMode = APP_MODE_ADVENTURE;
  int32_t mStartZone = -1;          // the zone picked on the map; -1 for none
  std::string mGauntletLevelId;     // the challenge level to start
  TRect<int> mInGameLoadRect;       // where the loading animation draws
  DDImage* mScreenImage = nullptr;  // the picture of the screen as the start began; owned, only meanwhile
  int32_t mIronFrogLoadCel = 0;     // the iron-frog loading button's cel; carries on from start to start

  // Adventure: theZone -1 continues the player's progress, any other zone restarts from it.
  virtual void StartAdventureMode(int theZone);
  // Challenge mode for the level; theRect is the pressed button's, where the loading text is centred.
  virtual void StartGauntletMode(const std::string& theLevelId, const TRect<int>& theRect);
  // The main thread's side of a start: animates over the snapshot and pumps the host's messages until the
  // worker is done, then puts the new screen in place (or shuts down when the worker failed).
  void DoCommonInGameLoadThread(const TRect<int>& theRect);
  // Takes the snapshot the animation draws over.
  void GetScreenImage();
  // Draws the snapshot over the whole screen image; nothing without one.
  void RefreshBackground();
  // One frame of the loading animation into the screen image.
  void InGameLoadThread_DrawFunc();
  // Draws the returning-to-menu balls' start cels from the main thread's generator, once per run; called
  // before the first menu worker starts so that no draw of the main sequence happens beside a worker.
  void DrawReturnToMenuStartCels();

  // ---- Game-mode workers (GameAppModes.cpp, GameAppWorkers.cpp) ----
  // The mode worker's own random numbers, seeded from the shared generator by the main thread as it
  // starts the worker, so that a replayed start builds the same playfield.
  MTRand mModeWorkerRand;

  // The workers: each builds mBoard (or mMainMenu), then sets mInGameLoadFailed and, last, clears
  // mInGameLoading. A board whose build failed stays in mBoard for the main thread to delete.
  void StartAdvModeThreadProc();
  void StartChallengeModeThreadProc();
  void StartIronFrogModeThreadProc();
  // Each takes the application as its argument and runs its worker with the worker's generator bound.
  static void StartAdvModeThreadProcStub(void* theApp);
  static void StartChallengeModeThreadProcStub(void* theApp);
  static void StartIronFrogModeThreadProcStub(void* theApp);
  static void StartMMThreadProcStub(void* theApp);

 private:
  // Seeds the worker's generator and starts the worker; a worker that cannot be started runs here.
  void StartModeWorker(void (*theStub)(void*));
  // The loading rectangle's and the panel's extra width: 0 on a 4:3 display.
  bool IsWideDisplay() const;
  // The worker could not finish: the failure is marked before the busy flag clears.
  void FailModeWorker();
  // Makes and adds the margin widget beside the board when there is none.
  void AddWidescreenBoardWidget();

 private:
  // The first-run playfield built on the loading thread, not yet seen by the main thread.
  Board* mFirstRunBoard = nullptr;
  // The run cannot go on: says why (when theMessage is not empty), marks the start failed and shuts down;
  // from the loading thread the main loop shuts down at its next pass.
  void FailStart(const std::string& theMessage);
  // Loads the groups in order one resource at a time, counting each; false when shutdown was requested
  // or a group failed (which is then reported and fails the start).
  bool LoadGroupsCounted(const std::vector<const char*>& theGroups);
  void LoadLevelThumbnails();
  void MakeBallShadow();
  void FillEffectPools();
  // Makes the board of the first run current: the widget tree, focus, margin widget and sounds.
  void ShowFirstRunBoard();
  // The first start's name dialog over the loading screen, which is held behind it.
  void OpenFirstNameDialog();
  void RemoveLoadingScreen();
  // Places and fades the shade under the open dialogs, or fades it out when none is open.
  void UpdateDialogShade();
  // Deletes a board whose start failed, says so and fails the start.
  void DropFailedBoard(Board* theBoard);
  // What start-up made that the destructor must free: waits for a loading thread still running first.
  void ReleaseStartupObjects();

  // ---- The loading animation's own state (GameAppInGameLoad.cpp) ----
 public:
  // Frames of the loading animation drawn since the program started; never reset. It times the dots,
  // the iron-frog button and the turning balls.
  int32_t mInGameLoadFrames = 0;
  // The returning-to-menu balls' start cels, drawn once per run by DrawReturnToMenuStartCels (0 until then).
  int32_t mReturnToMenuStartCels[4] = {};
  bool mReturnToMenuStartCelsDrawn = false;

  // ---- Particle-effect pools and the composition cache ----
  // (GameAppEffects.cpp)
 public:
  // Compositions loaded by upper-cased path; null for a file that did not load. Owned.
  std::map<std::string, AELib::CompositionMgr*> mCompositions;
  // The resource-id prefix in force while a composition file loads, empty otherwise: one value for the
  // process, since compositions load one at a time.
  static std::string mCompositionResPrefix;

 private:
  // Frees the pools and both caches; run by the destructor once nothing borrows from them any more.
  void ReleaseEffectCaches();

  // ---- Options dialog handling (GameAppOptions.cpp) ----
 public:
  using FaynApp::SwitchScreenMode;
  // The shell's switch, then "Is3D" kept, the open options dialog's "Fullscreen" box following the mode,
  // and the board redrawing for a few updates.
  void SwitchScreenMode(bool wantWindowed, bool is3d, bool force = false) override;
  // The buttons of the options dialog (2) and the display-mode confirmation (7); false for other dialogs.
  bool OptionsDialogButtonDepress(int theDialogId, int theButtonId);
};

}  // namespace Fayn

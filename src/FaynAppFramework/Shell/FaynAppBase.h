// The application base object: exactly one exists per process, reached through gFaynAppBase. It owns the
// widget manager, the display, sound and music, the dialogs, the property tables and the localised-text
// table, and runs start-up, the fixed-step main loop, drawing, the loading and cursor threads and shutdown.
#pragma once

#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Foundation/CritSect.h"
#include "FaynAppFramework/Images/SharedImage.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Foundation/Ratio.h"
#include "FaynAppFramework/Foundation/Rect.h"
#include "FaynAppFramework/Foundation/TavrinLoc.h"
#include "FaynAppFramework/Parsers/Config/CfgCompat.h"
#include "FaynAppFramework/Parsers/Config/CfgPropertyStore.h"
#include "FaynAppFramework/Renderer/SharedRenderTarget.h"
#include "FaynAppFramework/Shell/ReloadStatus.h"
#include "FaynAppFramework/Shell/UnpacedRun.h"
#include "FaynAppFramework/Widgets/ButtonListener.h"
#include "FaynAppFramework/Widgets/DialogListener.h"
#include "System/Win32Types.h"
#include "Window/DisplayModeHost.h"
#include "Window/MessageTypes.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct MINMAXINFO;

namespace Fayn {

class Color;
class DDImage;
class DDInterface;
class Dialog;
class FaynAppBase;
class Image;
class ImageFont;
class MemoryImage;
class MusicInterface;
class PIEffect;
class ResourceManager;
class SoundManager;
class TavrinAnim;
template <typename T>
class TRect;
class Widget;
class WidgetManager;

// Null before the application object exists and after it is destroyed; readers must allow for that.
extern FaynAppBase* gFaynAppBase;
// The module handle window classes are registered under; Init sets it.
extern HINSTANCE gHInstance;
// The last present failed and the display has not come back yet. Also read by the cursor thread.
extern std::atomic<bool> gIsFailing;
// The screen saver is showing: nothing is updated or drawn.
extern bool gScreenSaverActive;
// The application presents full screen; the preferences set it for a full-screen start.
extern bool FScreen;
// The client size chosen for a large window (names kept as the preferences code knows them).
extern int adjestedWindowWidth;
extern int adjestedWindowHeight;
// Set by the game while it draws without processing messages: the software cursor follows the live pointer.
extern bool gIsInvalidatedRect;

// The pointer rounded up to the next multiple of 4 bytes, for items of dialog templates built in memory.
void* lpdwAlign(void* thePointer);

// The built-in hand cursors: 128 bytes of AND mask, then 128 bytes of XOR mask, 32 x 32 pixels, four bytes
// a row, the most significant bit leftmost.
extern const uint8_t gFingerCursorData[256];
extern const uint8_t gDraggingCursorData[256];

enum {
  CURSOR_POINTER = 0,
  CURSOR_HAND = 1,
  CURSOR_DRAGGING = 2,
  CURSOR_IBEAM = 3,
  CURSOR_NO = 4,
  CURSOR_SIZEALL = 5,
  CURSOR_SIZENESW = 6,
  CURSOR_SIZENS = 7,
  CURSOR_SIZENWSE = 8,
  CURSOR_SIZEWE = 9,
  CURSOR_WAIT = 10,
  CURSOR_NONE = 11,
  CURSOR_CUSTOM = 12,
  NUM_CURSORS = 13
};

typedef std::vector<std::string> StringVector;
// Registry keys: (upper-cased name, upper-cased variant).
typedef std::map<std::pair<std::string, std::string>, SharedImage> SharedImageMap;
typedef std::map<int, Dialog*> DialogMap;
typedef std::list<Dialog*> DialogList;

// One widget waiting in the safe-delete list and the update-step depth at which its deletion was asked.
struct WidgetSafeDeleteInfo {
  int mUpdateAppDepth;
  Widget* mWidget;
};

// A shared image's name with '|' names a resource id after it; when the manifest has no image of that id,
// the text before the '|' is the file's name.
std::string NameBeforeResourceId(const std::string& theName);

class FaynAppBase : public ButtonListener, public DialogListener, public ICfgPropertyStore {
 public:
  // The seed of the shared random numbers: 0 until the start draws one from the clock; a replay takes its
  // demo's.
  uint32_t mRandSeed = 0;
  // Identity and folders.
  std::string mCompanyName;
  std::string mFullCompanyName;
  std::string mProdName = "Product";
  FaynString mTitle = L"FaynApp";
  std::string mRegKey;
  std::string mChangeDirTo;
  std::string mProductVersion;
  uint32_t mTimeLoaded = 0;

  // Screen, window and display.
  int mWidth = 640;
  int mHeight = 480;
  int mPreferredX = -1;
  int mPreferredY = -1;
  int mPreferredWidth = -1;
  int mPreferredHeight = -1;
  bool mIsWindowed = true;
  bool mIsPhysWindowed = true;
  bool mForceFullscreen = false;
  bool mIsWideWindow = false;
  HWND mHWnd = nullptr;
  HWND mInvisHWnd = nullptr;
  // The display, owned once the shell makes it; null in tools and tests.
  DDInterface* mDDInterface = nullptr;
  TRect<int> mScreenBounds;
  bool mWaitForVSync = false;
  // Presents do not wait for the display's refresh (the 3D device's immediate presentation interval).
  bool mNoVSync = true;
  bool mSoftVSyncWait = true;
  // A test's unpaced run (UnpacedRun.h): updates back to back, a draw every this many; 0 runs at the clock's
  // pace.
  int mUnpacedDrawPeriod = UnpacedDrawPeriod();
  // Unpaced: the last pass's update was held back.
  bool mUnpacedHeld = false;
  Halvorn::HostDisplayMode mSavedDisplayMode;
  int mDisplayWidth = 0;
  int mDisplayHeight = 0;
  int mCursorNum = 0;
  Image* mCursorImages[13] = {};
  HCURSOR mHandCursor = nullptr;
  HCURSOR mDraggingCursor = nullptr;
  bool mCustomCursorsEnabled = false;
  bool mCustomCursorDirty = false;
  // Set when a game is about to start: dialogs and screens drawn meanwhile clear the software cursor image,
  // so the pointer stays out of the next screen snapshot, which clears the flag.
  bool mHideCursorUntilSnapshot = false;
  // Edit fields accept typed character codes 128 to 255.
  bool mAllowExtendedChars = true;
  // Edit fields also drive the platform caret (whose calls do nothing on this host).
  bool mUsePlatformCaret = false;
  // Window sizing and presentation.
  int mFullscreenBits = 32;
  bool mFullscreenFailed = false;
  bool mEnableWindowResize = false;
  bool mCenterScreenInWindow = true;
  bool mAllowLargeWindow = true;
  bool mFixedWindowAspect = false;
  Ratio mWindowAspect{4, 3};
  Ratio mMinAspect{4, 3};
  Ratio mMaxAspect{16, 10};
  int mDesktopWidth = 0;
  int mDesktopHeight = 0;
  // The pointer is inside the main window's client area; over its sizing corner; the application was
  // deactivated while windowed (the software cursor then leaves the host pointer visible).
  bool mMouseIn = false;
  bool mInResizeCorner = false;
  bool mDeactivatedWindowed = false;
  bool mPhysMinimized = false;
  bool mDebugKeysEnabled = false;
  // The frame-rate overlay, and with it a playing demo's time-left readout; off unless a developer build
  // turns it on.
  bool mShowFPS = false;
  bool mAllowAltEnter = true;
  uint32_t mTimerResumeTime = 0;
  bool mScreenModeKeyToggled = false;
  bool mOptionsDialogShown = false;
  // A display mode the game noted; the display mode never changes here, so it is only kept.
  Halvorn::HostDisplayMode mRememberedDisplayMode;

  // Owned services and containers.
  WidgetManager* mWidgetManager = nullptr;
  SoundManager* mSoundManager = nullptr;
  MusicInterface* mMusicInterface = nullptr;
  DialogMap mDialogMap;
  DialogList mDialogList;
  std::list<MSG> mDeferredMessages;
  // Every live memory image; guarded by the display's lock once a display exists.
  std::set<MemoryImage*> mMemoryImageSet;
  std::set<ImageFont*> mImageFontSet;
  std::set<PIEffect*> mPIEffectSet;
  std::set<TavrinAnim*> mTavrinAnimSet;
  // Saturated sums for additive drawing: entry i is min(i, 255).
  uint8_t mAddSaturationTable[512];
  std::list<WidgetSafeDeleteInfo> mSafeDeleteList;
  std::map<std::string, FaynString> mStringProperties;
  std::map<std::string, bool> mBoolProperties;
  std::map<std::string, int> mIntProperties;
  std::map<std::string, double> mDoubleProperties;
  std::map<std::string, StringVector> mStringVectorProperties;
  TavrinLoc mTavrinLoc;
  // The compiled compat.cfg; its machine is null when the script is missing or did not compile.
  CfgCompat mCompat;
  Buffer mDemoBuffer;
  HANDLE mMutex = nullptr;

  // Life, threads and flags. Those shared with the loading and cursor threads are atomic: the loading
  // thread publishes with release, the main thread reads with acquire.
  uint32_t mPrimaryThreadId = 0;
  bool mInitialized = false;
  bool mRunning = false;
  std::atomic<bool> mShutdown{false};
  bool mExitToTop = false;
  std::atomic<bool> mLoadingFailed{false};
  bool mSEHOccured = false;
  bool mActive = true;
  bool mMinimized = false;
  bool mHasFocus = true;
  bool mMuteOnLostFocus = true;
  bool mOnlyAllowOneCopyToRun = true;
  uint32_t mNotifyGameMessage = 0;
  bool mNoSoundNeeded = false;
  bool mWantFMod = false;
  bool mCmdLineParsed = false;
  bool mIsScreenSaver = false;
  bool mReadFromRegistry = false;
  bool mLastShutdownClean = true;
  bool mAutoStartLoadingThread = true;
  std::atomic<bool> mLoadingThreadStarted{false};
  std::atomic<bool> mLoadingThreadCompleted{false};
  // The loading thread's own random numbers, seeded from the shared generator by the main thread as it
  // starts the thread, so that the main thread's sequence stays the one a demo recorded.
  MTRand mLoadingThreadRand;
  std::atomic<uint32_t> mLoadingThreadId{0};
  std::atomic<bool> mLoaded{false};
  std::atomic<bool> mYieldMainThread{false};
  // The loading thread waits for the main thread's updates before it loads (the game's loading screen shows
  // its logos first): an unpaced recording takes those updates back to back, as nothing loads meanwhile.
  std::atomic<bool> mLoadingThreadWaiting{false};
  std::atomic<int> mNumLoadingThreadTasks{0};
  std::atomic<int> mCompletedLoadingThreadTasks{0};
  std::atomic<bool> mCursorThreadRunning{false};
  bool mReadFromFaynCache = false;
  bool mWriteFontCache = true;

  // Timing and counters.
  int mFrameTime = 10;
  double mUpdateMultiplier = 1.0;
  bool mPaused = false;
  double mUpdateFTimeAcc = 0.0;
  uint32_t mLastTimeCheck = 0;
  int mRelaxUpdateBacklogCount = 0;
  int mUpdateAppState = 0;
  int mUpdateAppDepth = 0;
  int mNonDrawCount = 0;
  bool mHasPendingDraw = true;
  int mUpdateCount = 0;
  int mSleepCount = 0;
  bool mFastForwardMuted = false;
  int mFastForwardToUpdateNum = 0;
  bool mFastForwardToMarker = false;
  bool mFastForwardStep = false;
  bool mIsDrawing = false;
  bool mLastDrawWasEmpty = false;
  uint32_t mLastDrawTick = 0;
  std::atomic<uint32_t> mNextDrawTick{0};
  std::atomic<int> mDrawCount{0};
  int mDrawTime = 0;
  int mScreenBltTime = 0;
  int mSyncRefreshRate = 100;
  int mMuteCount = 0;
  int mAutoMuteCount = 0;
  double mMusicVolume = 0.85;
  double mSfxVolume = 0.85;
  double mDemoMusicVolume = 0.0;
  double mDemoSfxVolume = 0.0;

  // Demo state. The playback flag and the pointer position are read by the cursor thread.
  bool mRecordingDemoBuffer = false;
  std::atomic<bool> mPlayingDemoBuffer{false};
  bool mDemoIsShortCmd = false;
  bool mDemoWindowClosed = false;
  std::string mDemoPrefix;
  std::string mDemoFileName;
  int mDemoLength = 0;
  std::atomic<int> mDemoMouseX{0};
  std::atomic<int> mDemoMouseY{0};
  int mLastDemoUpdateCnt = 0;
  bool mDemoNeedsCommand = true;
  int mDemoCmdNum = 0;
  bool mDemoLoadingComplete = false;
  std::map<HANDLE, int> mHandleToIntMap;
  int mCurHandleNum = 0;
  std::list<std::pair<std::string, int>> mDemoMarkerList;

  // Window-procedure and window state used by the loop and start-up.
  bool mIsDisabled = false;
  // A message box is up over a full-screen window: no message is deferred meanwhile.
  bool mInPopup = false;
  // Control and Alt held, tracked as key messages arrive.
  bool mCtrlDown = false;
  bool mAltDown = false;
  // A URL is being opened in the host's browser, which one and since when; and whether to shut down once
  // it has opened.
  bool mIsOpeningURL = false;
  std::string mOpeningURL;
  uint32_t mOpeningURLTime = 0;
  bool mShutdownOnURLOpen = false;
  uint32_t mLastTimerTime = 0;
  uint32_t mLastUserInputTick = 0;

  // Replaceable for tests: every sleep of the main thread goes through mSleep, every thread start
  // through mBeginThread (same contract as _beginthread: (uintptr_t)-1 on failure).
  std::function<void(uint32_t theMilliseconds)> mSleep;
  uintptr_t (*mBeginThread)(void (*theProc)(void*), unsigned theStackSize, void* theArg);

  // Image loading and the shared-image registry.
  // Serialises GetImage's decoding; always taken before the image loader's own lock.
  CritSect mGetImageCritSect;
  // Guards the shared-image registry (and, later, the other sets of live objects).
  CritSect mCritSect;
  SharedImageMap mSharedImageMap;
  // Set when a handle lets go of an entry's last reference; CleanSharedImages then removes such entries.
  std::atomic<bool> mCleanSharedImages{false};
  // Loaded images go to the data cache; the resource manager clears it while it loads.
  bool mWriteToFaynCache = true;
  // Owned; made by the constructor.
  ResourceManager* mResourceManager = nullptr;

  // The developer reload of every resource (FaynAppBaseReload.cpp): set while the reload thread works, and
  // what the main thread shows of it meanwhile.
  std::atomic<bool> mReloadRunning{false};
  ReloadStatus mReloadStatus;

 public:
  FaynAppBase();
  FaynAppBase(const FaynAppBase&) = delete;
  FaynAppBase& operator=(const FaynAppBase&) = delete;

  // Virtual operations, in slot order after the button-listener ones.
  virtual bool Process(bool allowSleep = true);
  virtual void UpdateFrames();
  virtual bool DoUpdateFrames();
  virtual void DoUpdateFramesF(float theFrac);
  virtual void MakeWindow();
  virtual void EnforceCursor();
  virtual void ReInitImages();
  virtual void DeleteNativeImageData();
  virtual void DeleteExtraImageData();
  virtual void LoadingThreadCompleted();
  virtual ~FaynAppBase();
  virtual MusicInterface* CreateMusicInterface(HWND theHWnd);
  virtual void InitHook();
  virtual void ShutdownHook();
  virtual void PreTerminate();
  virtual void LoadingThreadProc();
  virtual void WriteToRegistry();
  virtual void ReadFromRegistry();
  virtual Dialog* NewDialog(int theDialogId, bool isModal, const FaynString& theDialogHeader,
                            const FaynString& theDialogLines, const FaynString& theDialogFooter,
                            int theButtonMode);
  virtual void PreDisplayHook();
  virtual void BeginPopup();
  virtual void EndPopup();
  virtual int MsgBox(const std::string& theText, const std::string& theTitle = "Message", int theFlags = 0);
  virtual int MsgBox(const FaynString& theText, const FaynString& theTitle = L"Message", int theFlags = 0);
  virtual void Popup(const std::string& theString);
  virtual void Popup(const FaynString& theString);
  virtual void LogScreenSaverError(const std::string& theError);
  virtual void SafeDeleteWidget(Widget* theWidget);
  virtual void URLOpenFailed(const std::string& theURL);
  virtual void URLOpenSucceeded(const std::string& theURL);
  virtual bool OpenURL(const std::string& theURL, bool shutdownOnOpen = false);
  virtual std::string GetProductVersion(const std::string& thePath);
  virtual void SEHOccured();
  // A short report on the program for a crash report: product, version, running time, display mode,
  // primary thread, resolution, 3D mode and adapter, each line ending in "\r\n".
  virtual std::string GetGameSEHInfo();
  virtual void GetSEHWebParams(std::map<std::string, std::string>* theDefinesMap);
  virtual void Shutdown();
  virtual void DoParseCmdLine();
  virtual void ParseCmdLine(const std::string& theCmdLine);
  virtual void HandleCmdLineParam(const std::string& theParamName, const std::string& theParamValue);
  virtual void HandleNotifyGameMessage(int theType, int theParam);
  virtual void HandleGameAlreadyRunning();
  virtual void Start();
  virtual void Init();
  virtual void PreDDInterfaceInitHook();
  virtual void PostDDInterfaceInitHook();
  virtual bool ChangeDirHook(const char* theIntendedPath);
  virtual void PlaySample(int theSoundNum);
  virtual void PlaySample(int theSoundNum, int thePan);
  virtual double GetMasterVolume();
  virtual double GetMusicVolume();
  virtual double GetSfxVolume();
  virtual bool IsMuted();
  virtual void SetMasterVolume(double theVolume);
  virtual void SetMusicVolume(double theVolume);
  virtual void SetSfxVolume(double theVolume);
  virtual void Mute(bool autoMute = false);
  virtual void Unmute(bool autoMute = false);
  virtual double GetLoadingThreadProgress();
  // Image loading and the shared-image registry.
  // A new display image of the named picture (extensions probed, alpha image applied), or null.
  virtual DDImage* GetImage(const std::string& thePath, bool commitBits = true, bool allowTriRep = true);
  // The entry for (name, variant), created and loaded on first request; a failed load gives a handle
  // without image, and the entry is not loaded again until it has been cleaned away. A name beginning
  // with '!' gives an empty image; a name with '|' gives the manifest image of the id after it, else
  // uses the text before it.
  virtual SharedImageRef GetSharedImage(const std::string& theFileName, const std::string& theVariant = "",
                                        bool* isNew = nullptr, bool allowTriRep = true);
  // Gives the entry the image (the registry owns it from then on) and returns a handle to it.
  virtual SharedImageRef SetSharedImage(const std::string& theFileName, const std::string& theVariant,
                                        DDImage* theImage, bool* isNew = nullptr);
  // A handle to an existing entry, or an empty one; never creates or loads.
  virtual SharedImageRef CheckSharedImage(const std::string& theFileName, const std::string& theVariant);
  // Removes the entries no handle is bound to, with their images; once per update.
  virtual void CleanSharedImages();
  // The pool of off-screen render targets, made on the first call; the application deletes it.
  SharedRenderTarget::Pool* GetSharedRenderTargetPool();
  SharedRenderTarget::Pool* mSharedRenderTargetPool = nullptr;
  virtual void SwitchScreenMode();
  virtual void SwitchScreenMode(bool wantWindowed);
  virtual void SwitchScreenMode(bool wantWindowed, bool is3d, bool force = false);
  virtual Dialog* DoDialog(int theDialogId, bool isModal, const FaynString& theDialogHeader,
                           const FaynString& theDialogLines, const FaynString& theDialogFooter,
                           int theButtonMode);
  virtual Dialog* GetDialog(int theDialogId);
  virtual void AddDialog(int theDialogId, Dialog* theDialog);
  virtual void AddDialog(Dialog* theDialog);
  virtual bool KillDialog(int theDialogId, bool removeWidget, bool deleteWidget);
  virtual bool KillDialog(int theDialogId);
  virtual bool KillDialog(Dialog* theDialog);
  virtual int GetDialogCount();
  virtual void ModalOpen();
  virtual void ModalClose();
  void DialogButtonPress(int theDialogId, int theButtonId) override;
  void DialogButtonDepress(int theDialogId, int theButtonId) override;
  virtual void GotFocus();
  virtual void LostFocus();
  virtual bool IsAltKeyUsed(WPARAM wParam);
  virtual bool KeyDown(int theKey);
  virtual bool DebugKeyDown(int theKey);
  virtual bool DebugKeyDownAsync(int theKey, bool ctrlDown, bool altDown);
  virtual void CloseRequestAsync();
  virtual void Set3DAcclerated(bool is3D, bool reinit = true);
  virtual void Done3dTesting();
  virtual std::string NotifyCrashHook();
  virtual bool CheckSignature(const Buffer& theBuffer, const std::string& theFileName);
  virtual bool DrawDirtyStuff();
  // Draws a playing demo's time-left readout into the screen image, above the frame-rate overlay.
  void DrawDemoTimeLeft();
  virtual void Redraw(TRect<int>* theClipRect);
  virtual void InitPropertiesHook();
  // The reload's work, on the reload thread: the generator, the manifest, then every animation, particle
  // effect, image, font and sound whose cached form is out of date is loaded again in place.
  virtual void ReloadAllResourcesProc();
  virtual void DoMainLoop();
  virtual bool UpdateAppStep(bool* updated);
  virtual bool UpdateApp();
  virtual bool AppCanRestore();
  virtual bool OverrideWindowProc(HWND theHWnd, UINT theMsg, WPARAM wParam, LPARAM lParam,
                                  LRESULT* theResult);

  // Cursors: ids 0 to 12 (CURSOR_POINTER ... CURSOR_CUSTOM).
  void __SetCursor(int theCursorNum);
  // For ids 0 to 12 (others are ignored); the image is not owned, null removes it.
  void SetCursorImage(int theCursorNum, Image* theImage);
  void EnableCustomCursors(bool enabled);
  int WinGetCursor() { return mCursorNum; }

  // Window and presentation.
  // Windowed (true) or full-screen presentation of the main window.
  void ToggleFullscreen(bool isWindowed);
  void AvoidResolution();
  static BOOL ChangeDisplayWindowEnumProc(HWND theWindow, LPARAM theRestore);
  void UpdateScreenSaverInfo(uint32_t theTick);
  bool ScreenSaverWindowProc(HWND theWindow, UINT theMsg, WPARAM wParam, LPARAM lParam, LRESULT& theResult);
  // Records the display's refresh rate with the windowed flag.
  void DemoSyncRefreshRate();
  // Playback: the display command that starts every demo gives the windowed flag and the refresh rate.
  void ReadDemoDisplayCommand();

  // Deferred messages: handles them in order, only the first one with singleMessage; true when some remain.
  bool ProcessDeferredMessages(bool singleMessage);
  // Focus = active and not minimised; announces a change.
  void RehupFocus();

  // Start-up and shutdown.
  // Ends the process at once: the preferences store is flushed, nothing else is torn down.
  [[noreturn]] void DoExit(int theCode);
  void RestoreScreenResolution();
  // Reads the resource manifest; a manifest that cannot be read ends the process.
  void LoadResourceManifest();
  // Shows the resource manager's last error; with doExit the process then ends with status 1.
  void ShowResourceError(bool doExit = false);

  // The timing loop.
  void ClearUpdateBacklog(bool relaxForASecond = false);
  // Forgets every held key, so that none sticks after something else had the keyboard.
  void ClearKeysDown();
  void UpdateFTimeAcc();

  // The developer reload: leaves full screen, runs ReloadAllResourcesProc on its own thread while the
  // progress box is drawn and messages are pumped, then restores the screen and the mode; true when done.
  bool ReloadAllResources();
  // Draws the progress box over the middle of the screen image. Virtual so that tests can watch it.
  virtual void ReloadAllResources_DrawStateUpdate(const std::string& theState, const std::string& theDetail,
                                                  float theProgress);
  static void ReloadAllResourcesProcStub(void* theArg);

  // Threads and safe deletion.
  void ProcessSafeDeleteList();
  void StartLoadingThread();
  // The calling thread is the loading thread and not the main one.
  bool IsLoadingThreadHere() const;
  void WaitForLoadingThread();
  void StartCursorThread();
  void CursorThreadProc();
  static void LoadingThreadProcStub(void* theArg);
  static void CursorThreadProcStub(void* theArg);

  // Images.
  void AddMemoryImage(MemoryImage* theImage);
  // Also drops the image's device data, under the same lock.
  void RemoveMemoryImage(MemoryImage* theImage);
  void Remove3DData(MemoryImage* theImage);

  // Virtual so that tests can take the display without acceleration.
  virtual bool Is3DAccelerated();
  bool Is3DAccelerationSupported();
  bool Is3DAccelerationRecommended();
  bool IsScreenSaver();

  // The window procedure of both windows; finds the application through the window's user data.
  static LRESULT WindowProc(HWND theHWnd, UINT theMsg, WPARAM wParam, LPARAM lParam);
  // Display set-up; the result is a display-interface result code (0 success).
  virtual int InitDDInterface();

  // Demo stream.
  // Writes the header start of a command that happens now: fillers for gaps above 15 updates, then the
  // delta.
  void WriteDemoTimingBlock();
  // In playback, reads the pending command's header when the last one was used, and tells whether the
  // pending command is due at the current update.
  bool PrepareDemoCommand(bool theRequired = false);
  // In playback, applies every input command due at the current update.
  void ProcessDemo();
  // Make a value the same in recording and playback: recording writes it, playback replaces it.
  void DemoSyncBuffer(Buffer* theBuffer);
  void DemoSyncBool(bool* theBool);
  void DemoSyncInt(int* theInt);
  void DemoSyncString(std::string* theString);
  // Check points: recording writes the value, playback reads it back and drops it.
  void DemoAssertIntEqual(int theValue);
  void DemoAssertStringEqual(const std::string& theString);
  // Recording: a named point at the current update. Playback: a run to the next marker ends here.
  void DemoAddMarker(const std::string& theName);
  // Waits whose signalled moments must match between recording and playback. A handle is registered
  // before it is checked or waited on.
  void DemoRegisterHandle(HANDLE theHandle);
  bool DemoCheckHandle(HANDLE theHandle);
  void DemoWaitForHandle(HANDLE theHandle);
  // The demo file named by mDemoFileName. Reading fails with the reason in theError; writing (by the
  // destructor, when recording) replaces the file atomically and reports a failure on standard error.
  bool ReadDemoBuffer(std::string& theError);
  void WriteDemoBuffer();
  // Only the main thread records and replays; reads and writes of other threads act live, so that their
  // order cannot differ between runs.
  bool IsDemoRecordingHere() const;
  bool IsDemoPlayingHere() const;
  // Recording: the timing block, the long form and the code of a command that happens now.
  void WriteDemoCommand(int theCode);
  // Playback: reads the pending command's header and marks it used, so the caller reads its payload.
  // False, reading nothing, once the window was closed or when the stream is used up.
  bool TakeDemoCommand();
  // Playback: no command is pending and none remains.
  bool IsDemoStreamUsedUp() const;
  // Playback: the rest of the stream is dropped, as if it had been played.
  void EndDemoStream();
  // Playback: theClosedAnswer once the window was closed, else the success bit of the next command.
  bool ReplayDemoResult(bool theClosedAnswer);
  // Recording (main thread only): command theCode with the success bit and no further payload.
  void RecordDemoResult(int theCode, bool theResult);
  // Playback: a recorded count or length of theCount items of theItemBytes bytes each must fit in what
  // remains of the stream; a larger one ends playback (a corrupt demo) and answers false.
  bool DemoCountFits(uint32_t theCount, uint32_t theItemBytes);
  // Playback: a string of the stream (16-bit length, then the bytes); a length beyond what remains ends
  // playback and answers false.
  bool ReadDemoString(std::string* theString);
  // Ends playback of a demo whose stream no longer makes sense, saying so on standard error.
  void AbandonDemoPlayback();

  // Properties.
  // Loads a property file into the tables; an absent file that is not required is no failure. Failures
  // show a popup; values stored before a syntax error stay.
  bool LoadProperties(const std::string& theFilename, bool required, bool checkSig);
  // "properties/default.xml", required, without signature check.
  bool LoadProperties();
  // A copy of the list, or an empty one.
  StringVector GetStringVector(const std::string& theId);
  bool GetBoolean(const std::string& theId, bool theDefault = false) override;
  int GetInteger(const std::string& theId, int theDefault = 0) override;
  double GetDouble(const std::string& theId, double theDefault = 0.0) override;
  FaynString GetString(const std::string& theId, const FaynString& theDefault = FaynString()) override;

  void SetBoolean(const std::string& theId, bool theValue) override;
  void SetInteger(const std::string& theId, int theValue) override;
  void SetDouble(const std::string& theId, double theValue) override;
  // A numeric name also feeds the localised-text table, where the first text for a number stays.
  void SetString(const std::string& theId, const FaynString& theValue) override;

  // Whole-file helpers. In playback they answer from the demo and leave the disk alone.
  // Replaces the buffer's contents with the whole file; false (buffer unchanged) when it cannot be read.
  // A relative name is a resource name, found through the file layer; an absolute host path is opened
  // as given. dontWriteToDemo reads the real file even in playback and records nothing.
  bool ReadBufferFromFile(const std::string& theFileName, Buffer* theBuffer, bool dontWriteToDemo = false);
  // Creates the file's folder (one level) when missing and replaces the file atomically; false on any
  // failure, the old file then unchanged. A file the program alone makes (isOwnFile: a cache, a player's
  // file) replaces a symbolic link at its name instead of following it and is made with the user's default
  // mode.
  bool WriteBytesToFile(const std::string& theFileName, const void* theData, uint32_t theDataLen,
                        bool isOwnFile = false);
  bool WriteBufferToFile(const std::string& theFileName, const Buffer* theBuffer, bool isOwnFile = false);
  // A file (not a folder) that can be opened for reading.
  bool FileExists(const std::string& theFileName);
  bool EraseFile(const std::string& theFileName);
  // Keeps a user file that could not be read instead of erasing it: moves whatever stands at the name (a
  // file, a folder, a link, a FIFO) into the folder "damaged" beside it as "<stem>-<YYYYMMDD-HHMMSS>.<ext>"
  // (the local time it was set aside, numbered "-2" on when that is taken), erasing nothing, and says so on
  // standard error; theMovedTo, when given, receives the new path. False when nothing is there or it cannot
  // be moved. In playback nothing is moved, on any thread.
  bool MoveFileAside(const std::string& theFileName, std::string* theMovedTo = nullptr);

  // Image transforms. The images made here are display images on mDDInterface and belong to the caller;
  // arguments that are no memory images give null or change nothing. Rectangle 1 of image 1 faded into the
  // same-sized region at rectangle 2's corner of image 2 (fraction 0 gives image 1, 1 image 2); null when
  // either region does not lie inside its image.
  DDImage* CreateCrossfadeImage(Image* theImage1, const TRect<int>& theRect1, Image* theImage2,
                                const TRect<int>& theRect2, double theFadeFactor);
  // Channels times the colour's components over 256, or over 255 (brightening) when one exceeds 255.
  MemoryImage* ColorizeImage(Image* theImage, const Color& theColor);
  DDImage* CreateColorizedImage(Image* theImage, const Color& theColor);
  DDImage* CopyImage(Image* theImage, const TRect<int>& theRect);
  DDImage* CopyImage(Image* theImage);
  void MirrorImage(Image* theImage);
  void FlipImage(Image* theImage);
  // theDelta in 256ths of a turn.
  void RotateImageHue(MemoryImage* theImage, int theDelta);
  // Integer HSL: hue 0..256 (256 a full turn), saturation 0..256, lightness 0..255, packed as hue, then
  // saturation, then lightness from bit 0, 0xFF on top.
  uint32_t HSLToRGB(int h, int s, int l);
  uint32_t RGBToHSL(int r, int g, int b);
  // Converts in place when both arrays are one; each word keeps its top byte.
  void HSLToRGB(const uint32_t* theSource, uint32_t* theDest, int theCount);
  void RGBToHSL(const uint32_t* theSource, uint32_t* theDest, int theCount);
  // Build an image's drawing caches before its first draw; the native and additive ones need a display.
  void PrecacheNative(MemoryImage* theImage);
  void PrecacheAlpha(MemoryImage* theImage);
  void PrecacheAdditive(MemoryImage* theImage);

  // The preferences store below HKEY_CURRENT_USER\SOFTWARE\<mRegKey>. A value name with a backslash
  // names a value in the sub-key before the last backslash. Without a key every operation fails or does
  // nothing. Typed readers write their out value only on success.
  bool RegistryReadKey(const std::string& theValueName, uint32_t* theType, uint8_t* theValue,
                       uint32_t* theLength, HKEY theMainKey);
  bool RegistryRead(const std::string& theValueName, uint32_t* theType, uint8_t* theValue,
                    uint32_t* theLength);
  bool RegistryReadData(const std::string& theValueName, uint8_t* theValue, uint32_t* theLength);
  bool RegistryReadInteger(const std::string& theValueName, int* theValue);
  bool RegistryReadBoolean(const std::string& theValueName, bool* theValue);
  bool RegistryReadString(const std::string& theValueName, FaynString* theString);
  bool RegistryReadString(const std::string& theValueName, std::string* theString);
  bool RegistryWrite(const std::string& theValueName, uint32_t theType, const uint8_t* theValue,
                     uint32_t theLength);
  bool RegistryWriteData(const std::string& theValueName, const uint8_t* theValue, uint32_t theLength);
  bool RegistryWriteInteger(const std::string& theValueName, int theValue);
  bool RegistryWriteBoolean(const std::string& theValueName, bool theValue);
  bool RegistryWriteString(const std::string& theValueName, const FaynString& theString);
  // The text's bytes taken as characters.
  bool RegistryWriteString(const std::string& theValueName, const std::string& theString);
  // Acts on the real store even in playback; nothing is recorded.
  void RegistryEraseValue(const FaynString& theValueName);
  bool RegistryEraseKey(const FaynString& theKeyName);
  bool RegistryGetSubKeys(const std::string& theKeyName, StringVector* theSubKeys);
  // Writes the store file now.
  void FlushPreferences();

  // The clipboard's text (nothing on this host); in a demo the pasted text is recorded and replayed.
  void CopyToClipboard(const std::string& theString);
  std::string GetClipboard();

 protected:
  // The main thread's sleep; goes through mSleep.
  void SleepMs(uint32_t theMilliseconds);
  // Starts a thread through mBeginThread; false when it could not be started.
  bool BeginThread(void (*theProc)(void*));
  void DoneLoading();
  void RunLoadingThreadBody();

  // Kept across calls: the tick of the last fast-forward draw, of the last screen-saver check and of the
  // last display re-creation attempt.
  uint32_t mLastFastForwardDrawTick = 0;
  bool mHasFastForwardDrawTick = false;
  uint32_t mLastScreenSaverCheck = 0;
  uint32_t mLastRecreateAttempt = 0;
  // Guards against waiting twice for the loading thread during destruction.
  bool mLoadingWaitDone = false;

 private:
  // The client size of a large window for a display of this size.
  void LargeWindowSize(int theDisplayWidth, int theDisplayHeight, int theWorkHeight, int& theWidth,
                       int& theHeight);
  // The client size of a window that is not large: the logical screen (at the fixed aspect when asked), or
  // the whole display when the display at start-up is not larger than 800 by 600.
  void PlainWindowSize(int& theWidth, int& theHeight) const;
  // The "FAILED_INIT_DIRECTDRAW" popup, then exit with status 1.
  [[noreturn]] void ShowDisplayStartFailure(int theResult);
  // Appends the message to the deferred list unless coalesced; true when the procedure answers 0 at once.
  bool DeferMessage(HWND theHWnd, UINT theMsg, WPARAM wParam, LPARAM lParam);
  void RecordDeferredMessage(const MSG& theMsg);
  void DispatchDeferredMessage(const MSG& theMsg, int theDisplayWidth, int theDisplayHeight);
  void PointerMessage(const MSG& theMsg);
  // A key press as the application takes it before the widgets, live or replayed: Ctrl+Alt+D switches the
  // developer keys, then the application's own keys; true when those consumed it.
  bool ApplicationKeyDown(int theKey);
  void SwitchScreenModeByKey();
  // WM_GETMINMAXINFO and WM_SIZING.
  void SizeLimits(HWND theHWnd, MINMAXINFO* theInfo);
  void KeepAspectWhileSizing(HWND theHWnd, RECT* theRect);

  // The registry's images at destruction.
  void DeleteSharedImages();
  DDImage* NewTransformImage(int theWidth, int theHeight);
};

}  // namespace Fayn

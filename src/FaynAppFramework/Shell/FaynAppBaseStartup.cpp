// Bringing the application object to life and taking it down: construction, Init, Start, Shutdown,
// DoExit and the destructor.
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Diagnostics/FPSOverlay.h"
#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Foundation/Locale.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Resources/ResourceManager.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/DemoTools.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Sound/BassMusicInterface.h"
#include "FaynAppFramework/Sound/DSoundManager.h"
#include "FaynAppFramework/Sound/FModMusicInterface.h"
#include "FaynAppFramework/Sound/MusicInterface.h"
#include "FaynAppFramework/Sound/SoundManager.h"
#include "FaynAppFramework/Widgets/Dialog.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include "Cursor/Tesmora_cursor.h"
#include "Files/SpecialFolders.h"
#include "Module/HostStubs.h"
#include "Registry/Registry.h"
#include "Registry/RegistryFunctions.h"
#include "System/LastError.h"
#include "System/TimeFunctions.h"
#include "Threads/SyncObject.h"
#include "Threads/Thread.h"
#include "Veltrix/Thread.h"
#include "Window/CWindowClass.h"
#include "Window/DisplayMode.h"
#include "Window/WindowFunctions.h"
#include "Window/tesmora_events.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace Fayn {

namespace {

const char* const kMainWindowClass = "MainWindow";
const char* const kInvisWindowClass = "InvisWindow";
// The main window takes double clicks.
const UINT kClassStyleDoubleClicks = 0x0008;

void ReadMainDisplay(FaynAppBase* theApp) {
  Halvorn::HostDisplayMode aMode;
  if (!Halvorn::GetDisplayModeHost().GetCurrentMode(aMode)) return;
  theApp->mSavedDisplayMode = aMode;
  theApp->mDisplayWidth = aMode.width;
  theApp->mDisplayHeight = aMode.height;
  // The desktop is the display as first seen; it decides whether the window may be large.
  if (theApp->mDesktopWidth == 0 || theApp->mDesktopHeight == 0) {
    theApp->mDesktopWidth = aMode.width;
    theApp->mDesktopHeight = aMode.height;
  }
}

// Clears the member first so that nothing reaches the window through the application while it goes.
void DestroyAppWindow(HWND& theWindow) {
  HWND aWindow = theWindow;
  theWindow = nullptr;
  if (aWindow == nullptr) return;
  SetWindowLongA(aWindow, GWL_USERDATA, 0);
  DestroyWindow(aWindow);
}

}  // namespace

FaynAppBase::FaynAppBase() {
  for (int i = 0; i < 512; ++i) mAddSaturationTable[i] = uint8_t(std::min(i, 255));
  mSleep = [](uint32_t theMilliseconds) { usleep(static_cast<useconds_t>(theMilliseconds) * 1000); };
  mBeginThread = &_beginthread;
  mLastDrawTick = timeGetTime();
  mNextDrawTick = mLastDrawTick;

  // Headless: a host that cannot tell the display yet (no video started) leaves the size 0 and Init asks
  // again before the window is made.
  ReadMainDisplay(this);
  gFaynAppBase = this;

  char aPath[256] = {};
  GetModuleFileNameA(nullptr, aPath, sizeof(aPath));
  mChangeDirTo = GetFileDir(aPath);
  mProductVersion.clear();
  mTimeLoaded = timeGetTime();

  SetString("UPDATE_CHECK_TITLE", L"Update Check");
  SetString("UPDATE_CHECK_BODY", L"Checking if there are any updates available for this product ...");
  SetString("UP_TO_DATE_TITLE", L"Up to Date");
  SetString("UP_TO_DATE_BODY", L"There are no updates available for this product at this time.");
  SetString("NEW_VERSION_TITLE", L"New Version");
  SetString("NEW_VERSION_BODY",
            L"There is an update available for this product.  Would you like to visit the web site to "
            L"download it?");

  mDemoPrefix = "faynapp";
  mDemoFileName = mDemoPrefix + ".dmo";

  mWidgetManager = new WidgetManager(this);
  mResourceManager = new ResourceManager(this);

  // A missing script gives no machine and no popup; one that does not compile is reported.
  std::string aPopupText;
  mCompat.StartUp(kCompatCfgFileName, &aPopupText, this);
  if (!aPopupText.empty()) Popup(aPopupText);
}

FaynAppBase::~FaynAppBase() {
  Shutdown();
  // Called from another thread, Shutdown only records the request; the threads must stop all the same.
  mShutdown = true;
  while (mCursorThreadRunning.load(std::memory_order_acquire)) SleepMs(10);
  // The loading thread may still use the widget manager, the display and the sound: wait before any of
  // them goes.
  WaitForLoadingThread();

  for (auto& anEntry : mDialogMap) {
    Dialog* aDialog = anEntry.second;
    if (aDialog->mManager != nullptr) aDialog->mManager->RemoveWidget(aDialog);
    delete aDialog;
  }
  mDialogMap.clear();
  mDialogList.clear();

  DestroyAppWindow(mInvisHWnd);

  delete mWidgetManager;
  mWidgetManager = nullptr;
  delete mResourceManager;
  mResourceManager = nullptr;

  // 3D objects their makers left behind, while the display and the images they use still stand.
  if (mDDInterface != nullptr) mDDInterface->Cleanup3DObjects();
  DeleteSharedImages();
  // Its images belong to the display.
  delete mSharedRenderTargetPool;
  mSharedRenderTargetPool = nullptr;

  // The overlays' images belong to the display.
  FreeDemoTimeLeftImage();
  FreeDevOverlays();
  delete mDDInterface;
  mDDInterface = nullptr;
  delete mMusicInterface;
  mMusicInterface = nullptr;
  delete mSoundManager;
  mSoundManager = nullptr;

  DestroyAppWindow(mHWnd);

  if (mHandCursor != nullptr) DestroyCursor(mHandCursor);
  if (mDraggingCursor != nullptr) DestroyCursor(mDraggingCursor);
  mHandCursor = nullptr;
  mDraggingCursor = nullptr;

  // Images that outlive the application must not reach back into it.
  for (MemoryImage* anImage : mMemoryImageSet) anImage->mApp = nullptr;
  if (gFaynAppBase == this) gFaynAppBase = nullptr;

  WriteDemoBuffer();

  if (mMutex != nullptr) CloseHandle(mMutex);
  mMutex = nullptr;

  UnregisterClassA(kMainWindowClass, gHInstance);
  UnregisterClassA(kInvisWindowClass, gHInstance);
}

void FaynAppBase::Init() {
  mPrimaryThreadId = GetCurrentThreadId();
  if (mShutdown) return;

  InitPropertiesHook();
  ReadFromRegistry();

  if (!mCmdLineParsed) DoParseCmdLine();
  if (IsScreenSaver()) mOnlyAllowOneCopyToRun = false;
  if (gHInstance == nullptr) gHInstance = reinterpret_cast<HINSTANCE>(GetModuleHandleA(nullptr));

  if (!ChangeDirHook(mChangeDirTo.c_str()) && !mChangeDirTo.empty()) {
    if (chdir(mChangeDirTo.c_str()) != 0) {
      // Resource names resolve against the resource folder, not the current one: going on is safe.
    }
  }

  mNotifyGameMessage = RegisterWindowMessageA(("Notify" + mProdName).c_str());

  const FaynString aMutexName = StringToFaynString(mProdName + "Mutex");
  // A last error left over from an earlier call must not read as "the mutex already existed".
  SetLastError(ERROR_SUCCESS);
  mMutex = CreateMutexW(nullptr, TRUE, aMutexName.c_str());
  if (GetLastError() == ERROR_ALREADY_EXISTS) HandleGameAlreadyRunning();

  // A seed set before the start is kept (a scripted run that must go the same way on any machine).
  if (mRandSeed == 0) mRandSeed = timeGetTime();
  SRand(mRandSeed);

  if (mPlayingDemoBuffer) {
    std::string anError;
    if (!ReadDemoBuffer(anError)) {
      mPlayingDemoBuffer = false;
      Popup(anError);
      DoExit(1);
    }
  }

  srand(timeGetTime());
  mIsWideWindow = true;

  WNDCLASSA aClass{};
  aClass.style = kClassStyleDoubleClicks;
  aClass.lpfnWndProc = &FaynAppBase::WindowProc;
  aClass.hInstance = gHInstance;
  aClass.hIcon = LoadIconA(gHInstance, "IDI_MAIN_ICON");
  aClass.lpszClassName = kMainWindowClass;
  RegisterClassA(&aClass);

  if (mInvisHWnd == nullptr) {
    WNDCLASSA anInvisClass{};
    anInvisClass.lpfnWndProc = &FaynAppBase::WindowProc;
    anInvisClass.hInstance = gHInstance;
    anInvisClass.lpszClassName = kInvisWindowClass;
    RegisterClassA(&anInvisClass);
    mInvisHWnd = CreateWindowExW(0, L"InvisWindow", mTitle.c_str(), 0, 0, 0, 0, 0, nullptr, nullptr,
                                 gHInstance, nullptr);
    if (mInvisHWnd != nullptr) SetWindowLongA(mInvisHWnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }

  mHandCursor = CreateCursor(gHInstance, 11, 4, 32, 32, gFingerCursorData, gFingerCursorData + 128);
  mDraggingCursor = CreateCursor(gHInstance, 15, 10, 32, 32, gDraggingCursorData, gDraggingCursorData + 128);

  PreDisplayHook();

  const TRect<int> aScreenRect(0, 0, mWidth, mHeight);
  mWidgetManager->Resize(aScreenRect, aScreenRect);

  if (mDisplayWidth == 0 || mDisplayHeight == 0) ReadMainDisplay(this);

  // The first window is always a window, whatever mode was asked for.
  const bool wasWindowed = mIsWindowed;
  mIsWindowed = true;
  MakeWindow();
  mIsWindowed = wasWindowed;

  if (mIsWindowed && mHWnd != nullptr) {
    RECT aBounds{};
    GetWindowRect(mHWnd, &aBounds);
    const int aWindowWidth = aBounds.right - aBounds.left;
    const int aWindowHeight = aBounds.bottom - aBounds.top;
    int aX = mPreferredX;
    int aY = mPreferredY;
    if (mPreferredX < 0 || mPreferredY < 0 || mPreferredX > mDisplayWidth || mPreferredY > mDisplayHeight) {
      aX = (mDisplayWidth - aWindowWidth) / 2;
      aY = (mDisplayHeight - aWindowHeight) / 2;
    }
    __MoveWindow(mHWnd, aX, aY, aWindowWidth, aWindowHeight, FALSE);
  }

  if (mPlayingDemoBuffer) ReadDemoDisplayCommand();

  // A derived application may have made its own sound manager before this point.
  if (mSoundManager == nullptr)
    mSoundManager = new DSoundManager(mNoSoundNeeded ? nullptr : mHWnd, mWantFMod);
  SetSfxVolume(mSfxVolume);
  mMusicInterface = CreateMusicInterface(mInvisHWnd);
  SetMusicVolume(mMusicVolume);

  if (IsScreenSaver()) {
    mCursorNum = 11;
    EnforceCursor();
  }

  InitHook();

  Locale::SetLocale(GetString("LOCALE", L"English_United States"));
  mInitialized = true;
}

// The silent player when no sound is wanted, else the player over an audio library.
MusicInterface* FaynAppBase::CreateMusicInterface(HWND theHWnd) {
  if (mNoSoundNeeded) return new MusicInterface();
  if (mWantFMod) return new FModMusicInterface(theHWnd);
  return new BassMusicInterface(theHWnd);
}

void FaynAppBase::Start() {
  if (mShutdown) {
    // A shutdown during Init: a loading thread the application started itself may still run, and the
    // derived object's members die before the base destructor could wait for it.
    WaitForLoadingThread();
    return;
  }

  StartCursorThread();
  if (mAutoStartLoadingThread) StartLoadingThread();

  if (mHWnd != nullptr) {
    __ShowWindow(mHWnd, SW_SHOW);
    SetFocus(mHWnd);
  }

  timeBeginPeriod(1);

  mRunning = true;
  const uint32_t aStartTick = timeGetTime();
  mLastUserInputTick = aStartTick;
  mLastTimerTime = aStartTick;

  DoMainLoop();

  ProcessSafeDeleteList();
  mRunning = false;
  WaitForLoadingThread();

  const uint32_t aSeconds = timeGetTime() - aStartTick;
  OutputDebugStrF("Seconds       = %g\r\n", aSeconds / 1000.0);
  OutputDebugStrF("Sleep Count   = %d\r\n", mSleepCount);
  OutputDebugStrF("Update Count  = %d\r\n", mUpdateCount);
  OutputDebugStrF("Draw Count    = %d\r\n", mDrawCount.load());
  OutputDebugStrF("Draw Time     = %d\r\n", mDrawTime);
  OutputDebugStrF("Screen Blt    = %d\r\n", mScreenBltTime);
  if (mDrawTime + mScreenBltTime > 0)
    OutputDebugStrF("Avg FPS       = %d\r\n", (mDrawCount * 1000) / (mDrawTime + mScreenBltTime));

  timeEndPeriod(1);
  PreTerminate();
  WriteToRegistry();
}

void FaynAppBase::Shutdown() {
  // Another thread only asks: the main loop's next pass shuts down on the main thread.
  if (mPrimaryThreadId != 0 && GetCurrentThreadId() != mPrimaryThreadId) {
    mLoadingFailed.store(true, std::memory_order_release);
    return;
  }
  if (mShutdown) return;

  mExitToTop = true;
  mShutdown = true;
  ShutdownHook();

  // The preferences get the volumes the player chose: sound the demo's sound switch silenced is given back,
  // and a switch never used changes nothing.
  if (mPlayingDemoBuffer) {
    if (GetMusicVolume() == 0.0) SetMusicVolume(mDemoMusicVolume);
    if (GetSfxVolume() == 0.0) SetSfxVolume(mDemoSfxVolume);
  }

  while (mCursorThreadRunning.load(std::memory_order_acquire)) SleepMs(10);

  if (mMusicInterface != nullptr) mMusicInterface->StopAllMusic();
  if (mHWnd != nullptr) __ShowWindow(mHWnd, SW_HIDE);
  RestoreScreenResolution();
  if (mReadFromRegistry) WriteToRegistry();
}

// Ends without destructors or at-exit handlers, which would race threads that still run.
void FaynAppBase::DoExit(int theCode) {
  RestoreScreenResolution();
  if (Halvorn::CRegistry::InstanceExists()) RegFlushKey(HKEY_CURRENT_USER);
  fflush(nullptr);
  _exit(theCode);
}

void FaynAppBase::LoadResourceManifest() {
  if (!mResourceManager->ParseResourcesFile("properties/resources.xml")) ShowResourceError(true);
}

// A start-up that cannot find its resources is a fatal start-up error: status 1.
void FaynAppBase::ShowResourceError(bool doExit) {
  Popup(mResourceManager->GetErrorText());
  if (doExit) DoExit(1);
}

// The display mode is never changed (full screen stretches the window), so there is nothing to restore.
void FaynAppBase::RestoreScreenResolution() {}

void FaynAppBase::InitPropertiesHook() {}
void FaynAppBase::PreDisplayHook() {}
void FaynAppBase::InitHook() {}
void FaynAppBase::ShutdownHook() {}
void FaynAppBase::PreTerminate() {}
bool FaynAppBase::ChangeDirHook(const char* theIntendedPath) {
  (void)theIntendedPath;
  return false;
}

}  // namespace Fayn

// The game application's settings: the machine's facts for the compatibility script and the art-set
// decision of the constructor, the preferences read at start-up, and the reaction to display changes.
#include "Corvane/App/GameApp.h"

#include "FaynAppFramework/Foundation/FilePaths.h"

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Renderer/D3DTester.h"

#include "Memory/MemoryStatus.h"
#include "Module/HostStubs.h"
#include "Window/DisplayModeHost.h"
#include "Window/WindowFunctions.h"

namespace Fayn {

std::string gOrgTitle;
bool gPauseOnLostFocus = true;

namespace {

// Display devices flagged so are the primary one.
constexpr DWORD kPrimaryDeviceFlag = 4;

VideoMemoryQuery gVideoMemoryQuery = &D3DTester::StaticGetVideoMemoryMB;

// The hexadecimal number after theMarker, up to the next '&'; false when the marker is missing or the
// text does not parse.
bool ParseIdAfter(const std::string& theId, const char* theMarker, int* theValue) {
  const size_t aStart = theId.find(theMarker);
  if (aStart == std::string::npos) return false;
  const size_t aFrom = aStart + std::char_traits<char>::length(theMarker);
  const std::string aText = theId.substr(aFrom, theId.find('&', aFrom) - aFrom);
  int aValue = 0;
  if (aText.empty() || !StringToInt("0x" + aText, &aValue)) return false;
  *theValue = aValue;
  return true;
}

}  // namespace

void SetVideoMemoryQuery(VideoMemoryQuery theQuery) {
  gVideoMemoryQuery = theQuery != nullptr ? theQuery : &D3DTester::StaticGetVideoMemoryMB;
}

void ParseDisplayDeviceId(const std::string& theDeviceId, bool* hasVendor, int* theVendor, bool* hasDevice,
                          int* theDevice) {
  *hasVendor = ParseIdAfter(theDeviceId, "VEN_", theVendor);
  *hasDevice = ParseIdAfter(theDeviceId, "DEV_", theDevice);
}

bool IsAvoidedDisplayChange(int theRecordedHeight, int theNewHeight) {
  return (theRecordedHeight == 600 && theNewHeight == 500) ||
         (theRecordedHeight == 500 && theNewHeight == 600);
}

void GameApp::WriteCompatFacts() {
  const int aVideoMemory = gVideoMemoryQuery();
  SetInteger("compat_AppVidMemory", aVideoMemory > 0 ? aVideoMemory : 32);
  MEMORYSTATUS aMemory{};
  aMemory.dwLength = sizeof(aMemory);
  GlobalMemoryStatus(&aMemory);
  SetInteger("compat_AppSysMemFreeMB", int(aMemory.dwAvailPhys >> 20));
  SetInteger("compat_AppSysMemTotalMB", int(aMemory.dwTotalPhys >> 20));
  SetInteger("compat_AppOrigScreenWidth", mDisplayWidth);
  SetInteger("compat_AppOrigScreenHeight", mDisplayHeight);
  DISPLAY_DEVICEA aDevice{};
  aDevice.cb = sizeof(aDevice);
  for (DWORD anIndex = 0; EnumDisplayDevicesA(nullptr, anIndex, &aDevice, 0); ++anIndex) {
    if ((aDevice.StateFlags & kPrimaryDeviceFlag) == 0) continue;
    aDevice.DeviceID[sizeof(aDevice.DeviceID) - 1] = '\0';
    bool hasVendor = false;
    bool hasDevice = false;
    int aVendor = 0;
    int aDeviceId = 0;
    ParseDisplayDeviceId(aDevice.DeviceID, &hasVendor, &aVendor, &hasDevice, &aDeviceId);
    if (hasVendor) SetInteger("compat_D3DVendorID", aVendor);
    if (hasDevice) SetInteger("compat_D3DDeviceID", aDeviceId);
  }
}

bool GameApp::AskHiResSupported() {
  int aDefaultRes = 0;
  if (mCompat.AskInteger(kCompatGetAppDefaultRes, &aDefaultRes) && aDefaultRes > 0 && aDefaultRes != 1200 &&
      aDefaultRes != 600)
    Popup("Default art resolution must be either 1200 or 600");
  bool isHiResSupported = false;
  bool is3DSupported = false;
  if (!mCompat.AskBoolean(kCompatIsHiResSupported, &isHiResSupported)) isHiResSupported = false;
  if (!mCompat.AskBoolean(kCompatIs3DSupported, &is3DSupported)) is3DSupported = false;
  return isHiResSupported && is3DSupported;
}

void GameApp::InitHook() {
  bool isV2Cursor = true;
  if (RegistryReadBoolean("V2Cursor", &isV2Cursor)) {
    mV2Cursor = isV2Cursor;
  } else {
    EnableCustomCursors(true);
    mV2Cursor = true;
    RegistryWriteBoolean("V2Cursor", true);
  }
  bool isColorblind = false;
  mColorblind = RegistryReadBoolean("Colorblind", &isColorblind) && isColorblind;
  // A fatal signal of the last run left its report: pack it now. That archive is not this run's own
  // crash, which may still come.
  if (Fayn::FileExists(GetCrashFolder() + "crash.txt")) {
    HandleCrash(false);
    gDidCrashHandler.store(false);
  }
  NotifyNewCrashZip();
}

void DisplayRegisterReconfigurationCallback(uint32_t, uint32_t, void*) {
  // The host calls before and after each change: only the second call finds the new mode.
  static int sResChanged = 0;
  if (++sResChanged != 2) return;
  sResChanged = 0;
  FaynAppBase* anApp = gFaynAppBase;
  Halvorn::HostDisplayMode aMode;
  if (anApp == nullptr || !Halvorn::GetDisplayModeHost().GetCurrentMode(aMode)) return;
  const int aRecordedHeight =
      anApp->mDisplayHeight != 0 ? anApp->mDisplayHeight : anApp->mSavedDisplayMode.height;
  if (IsAvoidedDisplayChange(aRecordedHeight, aMode.height)) anApp->AvoidResolution();
  anApp->mDisplayHeight = aMode.height;
  anApp->mDisplayWidth = aMode.width;
  anApp->mSavedDisplayMode = aMode;
  if (!anApp->mIsWindowed) {
    // The framework's argument is the windowed flag: false re-enters full screen.
    anApp->ToggleFullscreen(false);
    if (anApp->mHWnd != nullptr) SetForegroundWindow(anApp->mHWnd);
  }
}

}  // namespace Fayn

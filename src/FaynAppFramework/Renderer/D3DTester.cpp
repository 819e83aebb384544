/*
 * Drives one run of the 3D self-test and reduces it to two strings, a failure reason and a
 * warning, from which the verdict is read. TestD3D calls Init to open the registry key and make
 * the device, target and textures, then DoTest, then WriteToRegistry, and last Cleanup, which
 * closes the key the writing needs. A drawing test opens a scene, draws, closes it, copies the
 * target into mTestImage and judges the pixels there. Helpers throw TestException, and Init and
 * the drawing tests catch it and turn it into Fail. Both strings outlive Cleanup, so callers can
 * ask for the verdict afterwards.
 */
#include "FaynAppFramework/Renderer/D3DTester.h"

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Renderer/D3D9Interface.h"
#include "FaynAppFramework/Renderer/DirectXErrorString.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Renderer/D3DHelpers.h"
#include "Files/FileIO.h"
#include "Handle/KernelObject.h"
#include "PakLib/PakInterface.h"
#include "Registry/RegistryFunctions.h"
#include "System/SysInfo.h"
#include "System/TimeFunctions.h"
#include "Veltrix/Direct3D9.h"
#include "Veltrix/VideoMemory.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace Fayn {

namespace {

// The back buffer, its system-memory copy and mTestImage share this size. GetRenderTargetData
// needs a destination of the same size and format as the target, so they have to change together.
constexpr int kTargetSize = 100;
constexpr DWORD kResultsVersion = 3;

// The highest set bit of a mask; 0 when none is set above bit 0.
int D3DTestHighBit(uint32_t theMask) {
  // Starting from 0 covers both an empty mask and a mask of bit 0 alone. The green mask 0x7E0
  // gives 10.
  int aBit = 0;
  for (int i = 1; i < 32; ++i)
    if (theMask & (1u << i)) aBit = i;
  return aBit;
}

// A channel of a pixel moved so that its mask's highest bit lands on theTopBit.
uint32_t MoveChannel(uint32_t thePixel, uint32_t theMask, int theTopBit) {
  // A positive shift moves the channel up, a negative one down. Red of R5G6B5 has its top bit at
  // 15, so moving it to 23 shifts by 8 and 0xF800 becomes 0xF80000. The low bits stay zero, so
  // 16-bit white reads back as 0xF8FCF8.
  const int aShift = theTopBit - D3DTestHighBit(theMask);
  const uint32_t aValue = thePixel & theMask;
  const uint32_t aMoved = aShift >= 0 ? aValue << aShift : aValue >> -aShift;
  // Keeps the eight bits that end at theTopBit, so a channel wider than eight bits cannot spill
  // into its neighbour. theTopBit must be at least 7, or the shift count would be negative.
  return aMoved & (0xFFu << (theTopBit - 7));
}

// The renderer's shared texture limits and formats, and the 3D flag: a device made only to check that one
// would start must leave the live renderer's values as they were.
class RendererStaticsKeeper {
 public:
  RendererStaticsKeeper()
      : mIs3D(gIs3D),
        mMinWidth(D3DInterface::sMinTextureWidth),
        mMinHeight(D3DInterface::sMinTextureHeight),
        mMaxWidth(D3DInterface::sMaxTextureWidth),
        mMaxHeight(D3DInterface::sMaxTextureHeight),
        mAspect(D3DInterface::sMaxTextureAspectRatio),
        mTextureFormats(D3DInterface::sSupportedTextureFormats),
        mScreenFormats(D3DInterface::sSupportedScreenFormats),
        mPow2(D3DInterface::sTextureSizeMustBePow2),
        mStretch(D3DInterface::sCanStretchRectFromTextures) {}
  ~RendererStaticsKeeper() {
    gIs3D = mIs3D;
    D3DInterface::sMinTextureWidth = mMinWidth;
    D3DInterface::sMinTextureHeight = mMinHeight;
    D3DInterface::sMaxTextureWidth = mMaxWidth;
    D3DInterface::sMaxTextureHeight = mMaxHeight;
    D3DInterface::sMaxTextureAspectRatio = mAspect;
    D3DInterface::sSupportedTextureFormats = mTextureFormats;
    D3DInterface::sSupportedScreenFormats = mScreenFormats;
    D3DInterface::sTextureSizeMustBePow2 = mPow2;
    D3DInterface::sCanStretchRectFromTextures = mStretch;
  }

 private:
  bool mIs3D;
  int mMinWidth, mMinHeight, mMaxWidth, mMaxHeight, mAspect;
  uint32_t mTextureFormats, mScreenFormats;
  bool mPow2, mStretch;
};

}  // namespace

D3DTester::~D3DTester() { Cleanup(); }

int D3DTester::StaticGetVideoMemoryMB() {
  const uint64_t aBytes = Veltrix::QueryVideoMemoryBytes();
  if (aBytes < 1) return 0;
  // Whole megabytes, rounded down, so less than one megabyte also gives 0. The clamp comes before
  // the cast so that a huge count cannot turn negative.
  return int(std::min<uint64_t>(aBytes / 1048576, INT_MAX));
}

// Init compares against these limits, so they have to be set before TestD3D. While both are 0
// neither memory check can trigger, because the total is unsigned.
void D3DTester::SetVidMemoryConstraints(uint32_t theMinimumMB, uint32_t theRecommendedMB) {
  mMinVidMemory = theMinimumMB;
  mRecVidMemory = theRecommendedMB;
}

// Holds one warning at a time: a later one replaces the earlier text, but HadWarning stays true
// either way.
bool D3DTester::Warn(const std::string& theWarning) {
  mWarning = theWarning;
  return true;
}

// Returns false so that a test can end with "return Fail(...)". As with warnings, the last reason
// given is the one kept.
bool D3DTester::Fail(const std::string& theFailureReason) {
  mFailureReason = theFailureReason;
  return false;
}

void D3DTester::CheckDXError(HRESULT theResult, const char* theContext) {
  if (SUCCEEDED(theResult)) return;
  throw TestException(std::string("DXError - ") + theContext + ": " + GetDirectXErrorString(theResult));
}

// The false result makes Init go on with the full test. A true result would end Init early without
// a failure reason.
bool D3DTester::CheckRegistry() {
  mResultsChanged = true;
  return false;
}

// Textures and target go before the device, and the device before the Direct3D object that made
// it. Every pointer is nulled, so the calls from Init, TestD3D and the destructor can follow one
// another without a double release.
void D3DTester::Cleanup() {
  ReleaseAndNull(mTextureSurface1);
  ReleaseAndNull(mTextureSurface2);
  ReleaseAndNull(mPrimarySurface);
  ReleaseAndNull(mD3DDevice);
  ReleaseAndNull(mD3D);
  if (mRegKey != nullptr) RegCloseKey(mRegKey);
  mRegKey = nullptr;
}

void D3DTester::TestD3D(HWND theWindow, IDirect3D9* theD3D, DDInterface* theDisplay) {
  FaynAppBase* aApp = gFaynAppBase;
  if (aApp == nullptr || !aApp->mPlayingDemoBuffer) {
    mResultsToWrite = false;
    if (Init(theWindow, theD3D)) {
      // The result is not needed here, because every failed test has already left its text in
      // mFailureReason.
      DoTest(theDisplay);
    } else if (mUseRegistry && !mResultsToWrite) {
      // Reached when Init stopped before it set mResultsToWrite, for instance on too little video
      // memory. The query passes no data buffer and only asks whether a FailureReason value
      // exists: without one, this outcome counts as a change.
      DWORD aType = 0, aSize = 0;
      mResultsChanged = mRegKey == nullptr || RegQueryValueExA(mRegKey, "FailureReason", nullptr, &aType,
                                                               nullptr, &aSize) != ERROR_SUCCESS;
      mResultsToWrite = true;
    }
    if (mResultsToWrite) WriteToRegistry();
    Cleanup();
  }
  if (aApp != nullptr) {
    // These run both after a real test and during playback, when the block above is skipped. The
    // order of the three calls is part of the demo stream's layout.
    aApp->DemoSyncString(&mFailureReason);
    aApp->DemoSyncString(&mWarning);
    aApp->DemoSyncBool(&mResultsChanged);
  }
}

bool D3DTester::Init(HWND theWindow, IDirect3D9* theD3D) {
  (void)theWindow;  // the tests draw into a target of their own, never into the window
  // A second Init would otherwise overwrite owned pointers and leak what they held.
  Cleanup();
  // Cleared before anything can warn, so that a low-memory warning is kept.
  mFailureReason.clear();
  mWarning.clear();
  if (mUseRegistry && gFaynAppBase != nullptr && !gFaynAppBase->mRegKey.empty()) {
    // Trailing separators are trimmed so that "Game\" gives "SOFTWARE\Game\Test3D" without a
    // doubled backslash. If the key cannot be created the test still runs, and WriteToRegistry
    // does nothing.
    std::string aKey = gFaynAppBase->mRegKey;
    while (!aKey.empty() && (aKey.back() == '\\' || aKey.back() == '/')) aKey.pop_back();
    aKey = "SOFTWARE\\" + aKey + "\\Test3D";
    if (RegCreateKeyExA(HKEY_CURRENT_USER, aKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &mRegKey,
                        nullptr) != ERROR_SUCCESS)
      mRegKey = nullptr;
  }
  try {
    if (theD3D != nullptr) {
      // Cleanup releases mD3D in either case, so a borrowed object needs a reference of its own
      // here. The one from Direct3DCreate9 already comes with it.
      theD3D->AddRef();
      mD3D = theD3D;
    } else {
      mD3D = Direct3DCreate9(D3D_SDK_VERSION);
      if (mD3D == nullptr) return Fail("No Direct3DCreate9");
    }

    D3DADAPTER_IDENTIFIER9 aIdentifier{};
    CheckDXError(mD3D->GetAdapterIdentifier(D3DADAPTER_DEFAULT, 0, &aIdentifier), "GetDeviceIdentifier");
    // Both fields are fixed arrays that are turned into strings below, so the last byte is forced
    // to be a terminator.
    aIdentifier.Driver[sizeof aIdentifier.Driver - 1] = '\0';
    aIdentifier.Description[sizeof aIdentifier.Description - 1] = '\0';
    mDisplayGUID = aIdentifier.DeviceIdentifier;
    mDriverName = aIdentifier.Driver;
    mDriverDesc = aIdentifier.Description;

    // The desktop's own bytes count with the driver's video memory.
    D3DDISPLAYMODE aMode{};
    CheckDXError(mD3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &aMode), "GetAdapterDisplayMode");
    const uint64_t aBits = aMode.Format == D3DFMT_R5G6B5 ? 16 : 32;
    // The bytes are summed before the shift, so the fractions of both parts count. A 1920 x 1080
    // desktop at 32 bits adds 8294400 bytes to a reported 268435456, which makes 276729856 bytes
    // or 263 MB. The casts keep the product in 64 bits.
    const uint64_t aTotalMB =
        (aBits / 8 * uint64_t(aMode.Width) * uint64_t(aMode.Height) + Veltrix::QueryVideoMemoryBytes()) >> 20;
    if (aTotalMB < mMinVidMemory) return Fail("Not enough video memory.");
    if (aTotalMB < mRecVidMemory) Warn("Low video memory.");

    if (mUseRegistry) {
      if (CheckRegistry()) return false;
      // From here on a failure is written to the registry by the normal path, without the check
      // for a stored value in TestD3D.
      mResultsToWrite = true;
    }
    // Must come before IsSupportedCard, which falls back on mDriverYear, and after mDriverName has
    // been filled.
    ReadDriverYear();
    if (!IsSupportedCard(mDriverDesc.c_str())) Warn("Unsupported video card: " + mDriverDesc);

    D3DPRESENT_PARAMETERS aParams{};
    aParams.BackBufferWidth = kTargetSize;
    aParams.BackBufferHeight = kTargetSize;
    aParams.BackBufferFormat = D3DFMT_X8R8G8B8;
    aParams.BackBufferCount = 1;
    aParams.SwapEffect = D3DSWAPEFFECT_COPY;
    aParams.Windowed = TRUE;
    CheckDXError(mD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr, 0x40, &aParams, &mD3DDevice),
                 "CreateDevice");
    // This is the new device's default render target, so what the tests draw lands in it.
    // GetBackBuffer adds a reference, which Cleanup gives back.
    CheckDXError(mD3DDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &mPrimarySurface),
                 "CreateSurface (Primary)");
    mTestImage.Create(kTargetSize, kTargetSize);

    uint32_t aFormats = 0;
    const struct {
      D3DFORMAT mFormat;
      uint32_t mBit;
    } kFormats[] = {{D3DFMT_A8R8G8B8, 1}, {D3DFMT_A4R4G4B4, 2}, {D3DFMT_R5G6B5, 4}, {D3DFMT_P8, 8}};
    for (const auto& aFormat : kFormats) {
      if (SUCCEEDED(mD3D->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, 0,
                                            D3DRTYPE_TEXTURE, aFormat.mFormat)))
        aFormats |= aFormat.mBit;
    }
    // Bit 1 stands for A8R8G8B8 and bit 2 for A4R4G4B4. A device with only the second still
    // passes, but with a warning, so it counts as supported and not as recommended.
    if (aFormats & 1) {
      gD3DTestHas32BitTexture = true;
    } else {
      Warn("A8R8G8B8 texture format not supported.");
      if ((aFormats & 2) == 0) return Fail("A4R4G4B4 and A8R8G8B8 texture formats not supported.");
      gD3DTestHas32BitTexture = false;
    }
    const D3DFORMAT aTextureFormat = gD3DTestHas32BitTexture ? D3DFMT_A8R8G8B8 : D3DFMT_A4R4G4B4;
    CheckDXError(mD3DDevice->CreateTexture(UINT(gD3DTestTextureWidth), UINT(gD3DTestTextureHeight), 1, 0,
                                           aTextureFormat, D3DPOOL_MANAGED, &mTextureSurface1, nullptr),
                 "CreateSurface (TextureSurface1)");
    CheckDXError(mD3DDevice->CreateTexture(UINT(gD3DTestTextureWidth), UINT(gD3DTestTextureHeight), 1, 0,
                                           aTextureFormat, D3DPOOL_MANAGED, &mTextureSurface2, nullptr),
                 "CreateSurface (TextureSurfacd2)");
    return true;
  } catch (const TestException& theException) {
    // Objects made before the exception stay in their members until Cleanup releases them.
    return Fail(theException.what());
  }
}

// Takes the year of the driver file's last write. It stays 0 when the file cannot be found or
// read, and IsSupportedCard then goes by the card's name.
void D3DTester::ReadDriverYear() {
  mDriverYear = 0;
  std::string aPath = mDriverName;
  if (aPath.empty()) return;
  // A bare file name is looked up in the system directory, while a name that contains a separator
  // is used as it is.
  if (aPath.find('/') == std::string::npos && aPath.find('\\') == std::string::npos) {
    char aFolder[MAX_PATH] = {};
    if (GetSystemDirectoryA(aFolder, MAX_PATH) == 0) return;
    aPath = std::string(aFolder) + "/" + aPath;
  }
  HANDLE aFile = CreateFileA(aPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (aFile == nullptr || aFile == INVALID_HANDLE_VALUE) return;
  FILETIME aWritten{};
  SYSTEMTIME aTime{};
  if (GetFileTime(aFile, nullptr, nullptr, &aWritten) && FileTimeToSystemTime(&aWritten, &aTime))
    mDriverYear = aTime.wYear;
  CloseHandle(aFile);
}

bool D3DTester::DoTest(DDInterface* theDisplay) {
  // The chain stops at the first failing test, but the interface test below runs regardless. If
  // that fails too, its reason replaces the earlier one.
  const bool aDrawn = TestAlphaBlend() && TestAdditiveBlend() && TestAlphaAddBlend() && TestAlphaModulate() &&
                      TestClipProblem();
  const bool aStarts = TestD3DInterfaces(theDisplay);
  return aDrawn && aStarts;
}

bool D3DTester::TestD3DInterfaces(DDInterface* theDisplay) {
  bool aStarts = false;
  {
    // Declared before aInterface, so it is destroyed after it: the saved values come back once the
    // trial interface is gone, and its destructor cannot disturb them.
    RendererStaticsKeeper aKeeper;
    D3D9Interface aInterface;
    bool isRecommended = true;
    aStarts = aInterface.InitFromDDInterface(theDisplay, nullptr, true, &isRecommended);
  }
  if (!aStarts) return Fail("Direct3D 8 and 9 unavailable");
  return true;
}

void D3DTester::WriteToRegistry() {
  if (mRegKey == nullptr) return;
  auto aDword = [this](const char* theName, DWORD theValue) {
    RegSetValueExA(mRegKey, theName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&theValue), sizeof theValue);
  };
  auto aString = [this](const char* theName, const std::string& theValue) {
    // The length includes the terminating null, which a REG_SZ value is expected to carry.
    RegSetValueExA(mRegKey, theName, 0, REG_SZ, reinterpret_cast<const BYTE*>(theValue.c_str()),
                   DWORD(theValue.size() + 1));
  };
  aDword("Version", kResultsVersion);
  aDword("MinVidMemory", mMinVidMemory);
  aDword("RecVidMemory", mRecVidMemory);
  RegSetValueExA(mRegKey, "DisplayGUID", 0, REG_BINARY, reinterpret_cast<const BYTE*>(&mDisplayGUID),
                 sizeof mDisplayGUID);
  // Written even when empty, because TestD3D takes the presence of this value as the sign of an
  // earlier result.
  aString("FailureReason", mFailureReason);
  aString("Warning", mWarning);
}

// The lines of the file are the fragments and theText is what they are sought in, not the other
// way round. A line " Abc 12 " matches the text "Vendor ABC 12 Pro".
bool D3DTester::FileContains(FILE* theFile, const char* theText) {
  if (theFile == nullptr || theText == nullptr) return false;
  const std::string aText = Lower(theText);
  // Holds 4000 characters and the terminator. A longer line arrives in several parts, and each is
  // matched as an entry of its own.
  char aLine[4001];
  while (std::fgets(aLine, sizeof aLine, theFile) != nullptr) {
    std::string aEntry = aLine;
    const size_t aFirst = aEntry.find_first_not_of(" \t\r\n");
    // An empty entry would be found in every text, so one blank line would otherwise match every
    // card.
    if (aFirst == std::string::npos) continue;
    const size_t aLast = aEntry.find_last_not_of(" \t\r\n");
    aEntry = Lower(aEntry.substr(aFirst, aLast - aFirst + 1));
    if (aText.find(aEntry) != std::string::npos) return true;
  }
  return false;
}

bool D3DTester::IsSupportedCard(const char* theDescription) {
  const std::string aDescription = theDescription != nullptr ? theDescription : "";
  // The lists of refused and supported cards are resource files of the game.
  if (FILE* aRefused = std::fopen(p_ResolvePath("vhwb.dat").c_str(), "r")) {
    // The refused list is asked first, so a card that appears in both lists is refused.
    const bool isRefused = FileContains(aRefused, aDescription.c_str());
    std::fclose(aRefused);
    if (isRefused) return false;
  }
  if (FILE* aSupported = std::fopen(p_ResolvePath("vhw.dat").c_str(), "r")) {
    const bool isSupported = FileContains(aSupported, aDescription.c_str());
    std::fclose(aSupported);
    // When this list can be opened its answer is final. The driver's year and the name check below
    // count only without it.
    return isSupported;
  }
  if (mDriverYear >= 2002) return true;
  const std::string aLower = Lower(aDescription);
  // The blank after "ati" keeps words such as "compatible" from matching.
  return aLower.find("nvidia") != std::string::npos || aLower.find("radeon") != std::string::npos ||
         aLower.find("ati ") != std::string::npos;
}

void D3DTester::CopyPrimaryToTestImage() {
  IDirect3DSurface9* aCopy = nullptr;
  CheckDXError(mD3DDevice->CreateOffscreenPlainSurface(kTargetSize, kTargetSize, D3DFMT_X8R8G8B8,
                                                       D3DPOOL_SYSTEMMEM, &aCopy, nullptr),
               "CreateOffscreenPlainSurface");
  // Releases the copy on every way out, including the exceptions thrown further down.
  struct Holder {
    IDirect3DSurface9* mSurface;
    ~Holder() { mSurface->Release(); }
  } aHolder{aCopy};
  CheckDXError(mD3DDevice->GetRenderTargetData(mPrimarySurface, aCopy), "GetRenderTargetData");
  D3DSURFACE_DESC aDesc{};
  CheckDXError(aCopy->GetDesc(&aDesc), "CopyPrimary GetDesc");
  D3DLOCKED_RECT aLocked{};
  CheckDXError(aCopy->LockRect(&aLocked, nullptr, 0), "CopyPrimary Lock");
  uint32_t aRedMask = 0, aGreenMask = 0, aBlueMask = 0;
  int aBits = 0;
  switch (aDesc.Format) {
    case D3DFMT_X8R8G8B8:
    case D3DFMT_A8R8G8B8:
      aBits = 32, aRedMask = 0xFF0000, aGreenMask = 0xFF00, aBlueMask = 0xFF;
      break;
    case D3DFMT_R5G6B5:
      aBits = 16, aRedMask = 0xF800, aGreenMask = 0x7E0, aBlueMask = 0x1F;
      break;
    default:
      // Holder releases the surface but does not unlock it, so that is done before throwing.
      aCopy->UnlockRect();
      throw TestException("Invalid Color Depth");
  }
  // Limited by both sizes, so neither the locked surface nor mTestImage is overrun.
  const int aWidth = std::min<int>(int(aDesc.Width), mTestImage.GetWidth());
  const int aHeight = std::min<int>(int(aDesc.Height), mTestImage.GetHeight());
  for (int y = 0; y < aHeight; ++y) {
    // Rows are Pitch bytes apart, which may be more than the width times the pixel size.
    const auto* aRow = static_cast<const uint8_t*>(aLocked.pBits) + size_t(y) * aLocked.Pitch;
    uint32_t* aOut = mTestImage.GetBits() + size_t(y) * mTestImage.GetWidth();
    for (int x = 0; x < aWidth; ++x) {
      uint32_t aPixel = 0;
      if (aBits == 32)
        std::memcpy(&aPixel, aRow + size_t(x) * 4, 4);
      else
        aPixel = uint32_t(aRow[size_t(x) * 2]) | uint32_t(aRow[size_t(x) * 2 + 1]) << 8;
      // Alpha is set to opaque because the X byte of X8R8G8B8 has no meaning. For the 32-bit
      // layouts each channel shift is 0, so the colour passes unchanged.
      aOut[x] = 0xFF000000u | MoveChannel(aPixel, aRedMask, 23) | MoveChannel(aPixel, aGreenMask, 15) |
                MoveChannel(aPixel, aBlueMask, 7);
    }
  }
  aCopy->UnlockRect();
}

void D3DTester::BeginTestScene(unsigned long theSrcBlend, const char* theSrcBlendText,
                               unsigned long theDestBlend, const char* theDestBlendText) {
  // A tester whose start failed has no device to test.
  if (mD3DDevice == nullptr || mTextureSurface1 == nullptr || mTextureSurface2 == nullptr)
    CheckDXError(D3DERR_INVALIDCALL, "BeginScene");
  CheckDXError(mD3DDevice->BeginScene(), "BeginScene");
  // Gives every test a known black ground. The additive tests rely on it, because whatever was
  // there would be added to the result.
  CheckDXError(mD3DDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), "Clear");
  CheckDXError(mD3DDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE),
               "D3DRENDERSTATE_ALPHABLENDENABLE, TRUE");
  // With culling off, the winding order of the drawn triangles does not matter.
  CheckDXError(mD3DDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE),
               "D3DRENDERSTATE_CULLMODE, D3DCULL_NONE");
  CheckDXError(mD3DDevice->SetRenderState(D3DRS_SRCBLEND, DWORD(theSrcBlend)), theSrcBlendText);
  CheckDXError(mD3DDevice->SetRenderState(D3DRS_DESTBLEND, DWORD(theDestBlend)), theDestBlendText);
}

// Draws two plain images over each other with the given blend factors and compares the result with
// mExpected. The first goes onto black and the second onto the first, so their order is part of
// each test.
bool D3DTester::RunBlendTest(const BlendTest& theTest) {
  try {
    BeginTestScene(theTest.mSrcBlend, theTest.mSrcBlendText, theTest.mDestBlend, theTest.mDestBlendText);
    if (theTest.mModulateAlpha)
      CheckDXError(mD3DDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE),
                   "D3DTSS_ALPHAOP, D3DTOP_MODULATE");
    D3DTestImage aImage(gD3DTestTextureWidth, gD3DTestTextureHeight);
    aImage.WinFillRect(0, 0, aImage.GetWidth(), aImage.GetHeight(), theTest.mFirstImage);
    aImage.DrawToDevice(mD3DDevice, mTextureSurface1, 0, 0, theTest.mFirstVertex);
    aImage.WinFillRect(0, 0, aImage.GetWidth(), aImage.GetHeight(), theTest.mSecondImage);
    aImage.DrawToDevice(mD3DDevice, mTextureSurface2, 0, 0, theTest.mSecondVertex);
    CheckDXError(mD3DDevice->EndScene(), "EndScene");
    CopyPrimaryToTestImage();
  } catch (const TestException& theException) {
    // The scene may be open or may never have begun, so the result is ignored. Left open, it would
    // make a later BeginScene fail.
    if (mD3DDevice != nullptr) mD3DDevice->EndScene();
    return Fail(theException.what());
  }
  int aCount = 0;
  const bool isUniform = mTestImage.IsUniformColor(theTest.mExpected, aCount, 10, 10);
  // One pixel too far from the expected colour is a failure, while mere unevenness is a warning. A
  // result that is off by 16 in every channel gives 3 x 256 = 768 and still passes.
  if (aCount > 0) return Fail(theTest.mFailText);
  if (!isUniform) Warn(theTest.mWarnText);
  return true;
}

// Red with alpha 0x80 over blue keeps 128/255 of the red and 127/255 of the blue, about 0x80007F.
// That is a distance of 1 from the expected 0x7F007F.
bool D3DTester::TestAlphaBlend() {
  return RunBlendTest({D3DBLEND_SRCALPHA, "D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA", D3DBLEND_INVSRCALPHA,
                       "D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA", false, 0xFF0000FF, 0xFFFFFFFF,
                       0x80FF0000, 0xFFFFFFFF, 0x7F007F, "Alpha blend Not Supported",
                       "Alpha blend test not uniform."});
}

// Black plus 0x40 plus 0x40 gives 0x80 in each channel.
bool D3DTester::TestAdditiveBlend() {
  return RunBlendTest({D3DBLEND_ONE, "D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE", D3DBLEND_ONE,
                       "D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE", false, 0xFF404040, 0xFFFFFFFF, 0xFF404040,
                       0xFFFFFFFF, 0x808080, "Additive blend not supported.",
                       "Additive blend test not uniform."});
}

// The second image is scaled by its alpha before it is added: 0x80 x 128/255 is about 0x40, and
// with the 0x40 already there that makes 0x80.
bool D3DTester::TestAlphaAddBlend() {
  return RunBlendTest({D3DBLEND_SRCALPHA, "D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA", D3DBLEND_ONE,
                       "D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE", false, 0xFF404040, 0xFFFFFFFF, 0x80808080,
                       0xFFFFFFFF, 0x808080, "AlphaAdd blend not supported.",
                       "AlphaAdd blend test not uniform."});
}

// The half alpha comes from the vertex colour while the texture is opaque. A device that ignored
// the vertex alpha would leave pure red, at a distance of 128² + 127² = 32513 from the expected
// colour.
bool D3DTester::TestAlphaModulate() {
  return RunBlendTest({D3DBLEND_SRCALPHA, "D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA", D3DBLEND_INVSRCALPHA,
                       "D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA", true, 0xFF0000FF, 0xFFFFFFFF,
                       0xFFFF0000, 0x80FFFFFF, 0x7F007F, "AlphaModulated blend not supported.",
                       "AlphaModulated blend test not uniform."});
}

bool D3DTester::TestClipProblem() {
  try {
    BeginTestScene(D3DBLEND_SRCALPHA, "D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA", D3DBLEND_INVSRCALPHA,
                   "D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA");
    D3DTestImage aImage(gD3DTestTextureWidth, gD3DTestTextureHeight);
    aImage.MakeVerticalBands();
    // Starting at -2 makes the left and top edges of the target cut the image. The offset is even,
    // so image column 2 lands on column 0 and the bands keep their black-then-white order.
    aImage.DrawToDevice(mD3DDevice, mTextureSurface1, -2, -2, 0xFFFFFFFF);
    CheckDXError(mD3DDevice->EndScene(), "EndScene");
    CopyPrimaryToTestImage();
  } catch (const TestException& theException) {
    if (mD3DDevice != nullptr) mD3DDevice->EndScene();
    return Fail(theException.what());
  }
  // Only a warning: the device still counts as supported, but no longer as recommended.
  if (mTestImage.CheckUniformBands(62, 62, 0, 0) > 0) Warn("Clip problem detected.");
  return true;
}

}  // namespace Fayn

/*
 * Runs the display: it sizes the draw buffer against the desktop, starts the 3D device, and
 * presents finished frames with the cursor on top. Init must succeed before Redraw shows anything,
 * and it may be called again, as it first tears down the previous device. The presentation
 * rectangle it computes, later replaced by WindowResize in windowed mode, decides where Redraw
 * places the picture and how RemapMouse turns window positions back into draw buffer positions.
 * Redraw also records what it showed, which the cursor code uses to place the pointer. State is
 * mostly guarded by mCritSect.
 */
#include "FaynAppFramework/Shell/DDInterface.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/Point.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Renderer/D3D9Interface.h"
#include "FaynAppFramework/Renderer/D3DObject.h"
#include "FaynAppFramework/Renderer/DirectXErrorString.h"
#include "FaynAppFramework/Renderer/RenderDevice.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "Module/HostStubs.h"
#include "FaynAppFramework/Renderer/RenderEffectDefinition.h"
#include "Veltrix/Direct3D9.h"
#include "Window/ShellHost.h"
#include "Window/WindowFunctions.h"

#include <algorithm>
#include <cstdio>

namespace Fayn {

namespace {

// The desktop the display assumes: the largest draw buffer a wide display gets.
constexpr int kDesktopWidth = 1920;
constexpr int kDesktopHeight = 1200;
// These three codes have the top bit set, so they are negative as int32_t, which is the sign
// GotDXError tests for failure.
constexpr int32_t kDDInvalidArgument = int32_t(0x80000003);
constexpr int32_t kFailure = int32_t(0x80000008);
constexpr int32_t kInvalidCaps = int32_t(0x88760064);
// WindowResize indexes mDownscaleSurfaces up to this count, so the array must hold at least as
// many entries.
constexpr int kMaxDownscaleSurfaces = 3;

// Right and bottom are exclusive edges: position (160, 0) with size 1600 x 1200 becomes left 160,
// top 0, right 1760, bottom 1200.
RECT ToRECT(const TRect<int>& theRect) {
  return RECT{theRect.mX, theRect.mY, theRect.mX + theRect.mWidth, theRect.mY + theRect.mHeight};
}

// The format must consume two longs and then two ints, in that order. Text past 127 characters is
// cut off.
void DebugText(const char* theFormat, long a, long b, int c, int d) {
  char aText[128];
  std::snprintf(aText, sizeof aText, theFormat, a, b, c, d);
  OutputDebugStringA(aText);
}

}  // namespace

// The application may already be gone (or going, with its render-target pool) when its display is deleted:
// the destructor touches only the display's own resources.
DDInterface::~DDInterface() {
  ReleaseDeviceResources();
  // Images that outlive their display (an application's shared images, deleted with it later) must not
  // reach back into it.
  {
    AutoCrit aLock(mCritSect);
    for (DDImage* anImage : mDDImageSet) anImage->mDDInterface = nullptr;
    mDDImageSet.clear();
  }
  Cleanup3DObjects();
  for (RenderEffectDefinition* aDefinition : mRenderEffectDefinitions) delete aDefinition;
  mRenderEffectDefinitions.clear();
  // The device goes last because ReleaseDeviceResources above still calls into it.
  DeleteDevice();
}

// Deletes the device only when this display created it. A borrowed interface stays set, so callers
// can't take a null pointer for granted afterwards.
void DDInterface::DeleteDevice() {
  if (mOwnsD3DInterface) delete static_cast<D3D9Interface*>(mD3DInterface);
  if (mOwnsD3DInterface) mD3DInterface = nullptr;
  mOwnsD3DInterface = false;
}

// Clears the slots themselves through the reference, since Redraw takes the first null slot as the
// end of the chain.
void DDInterface::ReleaseDownscaleSurfaces() {
  for (IUnknown*& aSurface : mDownscaleSurfaces) {
    if (aSurface != nullptr) aSurface->Release();
    aSurface = nullptr;
  }
}

// Fits the picture to the display in one of two ways. A resizable application keeps its height and
// gets a wider draw buffer if the display is wider, filling the whole display. Otherwise the draw
// buffer keeps its size and is scaled to the display's height and centred: 800 x 600 on 1920 x
// 1200 becomes 800 * 1200 / 600 = 1600 wide, starting at (1920 - 1600) / 2 = 160.
void DDInterface::FitDrawBuffer() {
  if (mApp != nullptr && mApp->mEnableWindowResize) {
    if (mDisplayAspect > mAspect) mAspect = mDisplayAspect;
    mWidth = mHeight * mAspect;
    mPresentationRect = TRect<int>(0, 0, mDisplayWidth, mDisplayHeight);
  } else if (mHeight > 0) {
    const int aWidth = mWidth * mDisplayHeight / mHeight;
    mPresentationRect = TRect<int>((mDisplayWidth - aWidth) / 2, 0, aWidth, mDisplayHeight);
  }
}

DDInterface::EResult DDInterface::Init(HWND theWindow, bool isWindowed) {
  // Cleanup and WindowResize take this lock again while it is held here, so it has to be
  // re-entrant.
  AutoCrit aLock(mCritSect);
  mInitialized = false;
  // Cleanup must run before DeleteDevice, as it releases surfaces and calls the old device's own
  // Cleanup.
  Cleanup();
  DeleteDevice();
  if (mApp != nullptr) mApp->SetInteger("compat_D3DInterface", 0);

  mHWnd = theWindow;
  if (mApp != nullptr) {
    mWidth = mApp->mWidth;
    mHeight = mApp->mHeight;
    mFullscreenBits = mApp->mFullscreenBits;
  }
  mAspect.Set(mWidth, mHeight);
  mIsWindowed = isWindowed;
  // The platform's client rectangle is in screen coordinates; only its size is used.
  RECT aClient{};
  if (theWindow != nullptr) GetClientRect(theWindow, &aClient);
  const int aClientWidth = int(aClient.right - aClient.left);
  const int aClientHeight = int(aClient.bottom - aClient.top);

  mDesktopWidth = kDesktopWidth;
  mDesktopHeight = kDesktopHeight;
  mDesktopAspect.Set(mDesktopWidth, mDesktopHeight);
  if (mApp != nullptr) {
    // Only the aspect is clamped to the application's range; the desktop's width and height stay
    // as they are.
    if (mDesktopAspect < mApp->mMinAspect) mDesktopAspect = mApp->mMinAspect;
    if (mDesktopAspect > mApp->mMaxAspect) mDesktopAspect = mApp->mMaxAspect;
  }

  mDisplayWidth = mWidth;
  mDisplayHeight = mHeight;
  mDisplayAspect = mAspect;
  mPresentationRect = TRect<int>(0, 0, mWidth, mHeight);
  if (mApp != nullptr) mApp->mScreenBounds = mPresentationRect;
  mIsWidescreen = false;
  if (mIs3D && (mAspect != mDesktopAspect || mWidth != mDesktopWidth || mHeight != mDesktopHeight)) {
    mIsWidescreen = true;
    mDisplayWidth = mDesktopWidth;
    mDisplayHeight = mDesktopHeight;
    mDisplayAspect = mDesktopAspect;
    FitDrawBuffer();
  }

  DebugText("Application requests %4lu x %4lu [%2d:%2d]\n", mApp ? mApp->mWidth : 0, mApp ? mApp->mHeight : 0,
            mAspect.mNumerator, mAspect.mDenominator);
  DebugText("Desktop is           %4lu x %4lu [%2d:%2d]\n", mDesktopWidth, mDesktopHeight,
            mDesktopAspect.mNumerator, mDesktopAspect.mDenominator);

  mD3DReady = false;
  mIs3D = true;
  EResult aError = RESULT_OK;
  mD3DInterface = CreateD3D9Interface();
  mOwnsD3DInterface = true;
  // A failed start deletes the device. If it reported a reason, that is returned; if it left
  // RESULT_OK, the null check below turns the failure into RESULT_3D_FAIL.
  if (!mD3DInterface->InitFromDDInterface(this, &aError, false, nullptr)) {
    DeleteDevice();
    if (aError != RESULT_OK) return aError;
  }
  if (mD3DInterface == nullptr) return RESULT_3D_FAIL;

  uint32_t aBackWidth = 0;
  uint32_t aBackHeight = 0;
  mD3DInterface->GetBackBufferDimensions(aBackWidth, aBackHeight);
  // The device may have made a back buffer of another size than the assumed desktop. Its real size
  // then becomes the display and the draw buffer is fitted again. An aspect widened by the first
  // fit is not narrowed by the second.
  if (aBackWidth != 0 && aBackHeight != 0 &&
      (int(aBackWidth) != mDisplayWidth || int(aBackHeight) != mDisplayHeight)) {
    mDisplayWidth = int(aBackWidth);
    mDisplayHeight = int(aBackHeight);
    mDisplayAspect.Set(mDisplayWidth, mDisplayHeight);
    FitDrawBuffer();
  }
  DebugText("Display is           %4lu x %4lu [%2d:%2d]\n", mDisplayWidth, mDisplayHeight,
            mDisplayAspect.mNumerator, mDisplayAspect.mDenominator);
  DebugText("Draw buffer is       %4lu x %4lu [%2d:%2d]\n", mWidth, mHeight, mAspect.mNumerator,
            mAspect.mDenominator);

  mInitialized = true;
  // Builds the downscale surfaces for the window's real size. The result is not checked: a surface
  // that can't be made leaves its text in mErrorString but does not fail Init. An empty client
  // area is turned away by WindowResize itself.
  if (mD3DReady && theWindow != nullptr && (aClientWidth != mWidth || aClientHeight != mHeight))
    WindowResize(aClientWidth, aClientHeight);

  SetRefreshRate(mRefreshRate);

  // A second attempt for a device that is still not ready; here a failure ends Init with the
  // device's error text.
  if (!mD3DReady) {
    if (!mD3DInterface->InitFromDDInterface(this, nullptr, false, nullptr)) {
      mErrorString = "3D init error: " + D3DInterface::sErrorString;
      return RESULT_3D_FAIL;
    }
  }
  ++mInitCount;
  mInitialized = true;
  if (mApp != nullptr && mApp->mCompat.mCompatCfgMachine != nullptr)
    mApp->mCompat.mCompatCfgMachine->MachineExecuteFunction("DDInterfaceReady", nullptr);
  return RESULT_OK;
}

// Limits the rate to 60 to 100 and rounds the frame time down to whole milliseconds: 60 gives 16,
// 75 gives 13, 100 gives 10.
void DDInterface::SetRefreshRate(int theRate) {
  mRefreshRate = std::clamp(theRate, 60, 100);
  mMillisecondsPerFrame = int(1000u / unsigned(mRefreshRate));
}

// Adds the application's render target pool to the release. The destructor calls
// ReleaseDeviceResources directly because that pool may no longer exist by then.
void DDInterface::Cleanup() {
  ReleaseDeviceResources();
  if (mApp != nullptr && mApp->mSharedRenderTargetPool != nullptr)
    mApp->mSharedRenderTargetPool->InvalidateSurfaces();
}

// Drops everything that depends on the device but keeps the device object. mInitialized is cleared
// first, so Redraw and RemapMouse do nothing until Init has run again. The surfaces are released
// before the device's Cleanup, and a borrowed device is not cleaned up.
void DDInterface::ReleaseDeviceResources() {
  AutoCrit aLock(mCritSect);
  mInitialized = false;
  ReleaseDownscaleSurfaces();
  delete mScreenImage;
  mScreenImage = nullptr;
  if (mScreenSurface != nullptr) mScreenSurface->Release();
  mScreenSurface = nullptr;
  if (mD3DInterface != nullptr && mOwnsD3DInterface) mD3DInterface->Cleanup();
}

// Returns true only when a downscale surface could not be created; false covers both success and a
// window without an area.
bool DDInterface::WindowResize(int theWidth, int theHeight) {
  AutoCrit aLock(mCritSect);
  char aText[64];
  std::snprintf(aText, sizeof aText, "WindowResize(%d, %d)\r\n", theWidth, theHeight);
  OutputDebugStringA(aText);
  // A window without an area (a host that has not laid it out yet reports one) has nothing to present
  // into: the presentation keeps its rectangle rather than asking the device to present an empty one,
  // which it refuses.
  if (theWidth <= 0 || theHeight <= 0) return false;
  // The old chain was built for the previous window size, so it goes even when the new size needs
  // none.
  ReleaseDownscaleSurfaces();
  if ((theWidth != mWidth || theHeight != mHeight) && mD3DInterface != nullptr &&
      mD3DInterface->CanBltSurface(false)) {
    int aWidth = mWidth;
    int aHeight = mHeight;
    // Adds half-size steps while the picture is more than twice the window's height, so the last
    // stretch stays moderate. A 1600 x 1200 buffer in a 400 x 300 window gets one step of 800 x
    // 600, because 300 * 2 is not below 600. At 200 x 150 it gets a second of 400 x 300.
    for (int i = 0; theHeight * 2 < aHeight && i < kMaxDownscaleSurfaces; ++i) {
      aWidth /= 2;
      aHeight /= 2;
      SurfaceDesc aDesc;
      aDesc.mFlags = kDescCaps | kDescHeight | kDescWidth;
      aDesc.mWidth = uint32_t(aWidth);
      aDesc.mHeight = uint32_t(aHeight);
      aDesc.mCaps = 0x6040;
      // Steps made before a failure stay in place and Redraw uses them, but the presentation
      // rectangle keeps its previous value.
      if (GotDXError(CreateSurface(&aDesc, &mDownscaleSurfaces[i]), "CreateSurface Windowed DrawSurface"))
        return true;
    }
  }
  // A windowed picture fills the client area. Full screen keeps the rectangle set up by Init.
  if (mIsWindowed) mPresentationRect = TRect<int>(0, 0, theWidth, theHeight);
  return false;
}

// Needs a ready device and a description with both height and width flagged. On success it returns
// 0 and the caller must Release the surface. The early rejections leave *theSurface unwritten,
// while a failed creation sets it to null.
int32_t DDInterface::CreateSurface(const SurfaceDesc* theDesc, IUnknown** theSurface) {
  if (mD3DInterface == nullptr || !mD3DReady) return kDDInvalidArgument;
  gOptimizeSoftwareDrawing = true;
  if (theDesc == nullptr) return kDDInvalidArgument;
  if ((theDesc->mFlags & (kDescHeight | kDescWidth)) != (kDescHeight | kDescWidth)) return kInvalidCaps;
  if (theSurface == nullptr) return kDDInvalidArgument;
  const bool isVideo = (theDesc->mFlags & kDescCaps) != 0 && (theDesc->mCaps & kCapsVideoMemory) != 0;
  *theSurface = mD3DInterface->CreateSurface(int(theDesc->mWidth), int(theDesc->mHeight), isVideo, false);
  return *theSurface != nullptr ? 0 : kFailure;
}

// Returns true for a negative result and stores the context and error text in mErrorString;
// success leaves an earlier message there.
bool DDInterface::GotDXError(int32_t theResult, const char* theContext) {
  if (theResult >= 0) return false;
  mErrorString =
      std::string(theContext != nullptr ? theContext : "") + ": " + GetDirectXErrorString(theResult);
  return true;
}

// The result is used as an index, so the names must stay in the order of the EResult values.
// Numbers outside the table, negative ones included, give RESULT_UNKNOWN.
std::string DDInterface::ResultToString(int theResult) {
  static const char* const kNames[] = {"RESULT_OK",
                                       "RESULT_FAIL",
                                       "RESULT_DD_CREATE_FAIL",
                                       "RESULT_SURFACE_FAIL",
                                       "RESULT_EXCLUSIVE_FAIL",
                                       "RESULT_DISPCHANGE_FAIL",
                                       "RESULT_INVALID_COLORDEPTH"};
  if (theResult >= 0 && theResult < int(sizeof kNames / sizeof kNames[0])) return kNames[theResult];
  return "RESULT_UNKNOWN";
}

// Bit i of the flags selects entry i of kFlags, so the table order matters. Mode 4 with flags 5
// gives "Wireframe (NoBatching|NoDynVB)". An unknown mode becomes an empty name, and flagsOnly
// wins when both switches are set.
std::string DDInterface::GetRenderModeString(int theMode, uint32_t theFlags, bool flagsOnly, bool modeOnly) {
  static const char* const kModes[] = {"Default",   "Overdraw",       "PseudoOverdraw", "BatchSize",
                                       "Wireframe", "WastedOverdraw", "OverdrawExact"};
  static const char* const kFlags[] = {"NoBatching", "HalfTris", "NoDynVB", "PreventLag", "NoTriRep"};
  const std::string aMode =
      theMode >= 0 && theMode < int(sizeof kModes / sizeof kModes[0]) ? kModes[theMode] : "";
  std::string aFlags;
  for (int i = 0; i < int(sizeof kFlags / sizeof kFlags[0]); ++i) {
    if ((theFlags & (1u << i)) == 0) continue;
    if (!aFlags.empty()) aFlags += "|";
    aFlags += kFlags[i];
  }
  if (flagsOnly) return aFlags;
  if (modeOnly) return aMode;
  return aMode + " (" + aFlags + ")";
}

// Undoes the placement of the picture. With an 800 x 600 buffer shown at (160, 0) in 1600 x 1200,
// window point (960, 600) becomes (400, 300). Points in the bars are not clamped: x = 0 gives -80.
// An empty rectangle leaves the position unchanged and avoids a division by zero.
void DDInterface::RemapMouse(int& theX, int& theY) {
  if (!mInitialized || mPresentationRect.mWidth == 0 || mPresentationRect.mHeight == 0) return;
  theX = (theX - mPresentationRect.mX) * mWidth / mPresentationRect.mWidth;
  theY = (theY - mPresentationRect.mY) * mHeight / mPresentationRect.mHeight;
}

void DDInterface::Remove3DData(MemoryImage* theImage) {
  if (mD3DInterface != nullptr) mD3DInterface->RemoveImageRenderData(theImage);
}

// The set does not own its images, but the destructor writes to each one still listed. An image
// must therefore be taken out with RemoveDDImage before it is freed.
void DDInterface::AddDDImage(DDImage* theImage) {
  AutoCrit aLock(mCritSect);
  mDDImageSet.insert(theImage);
}

void DDInterface::RemoveDDImage(DDImage* theImage) {
  AutoCrit aLock(mCritSect);
  mDDImageSet.erase(theImage);
}

// Shrinks the draw buffer if needed, copies it to the back buffer, adds the cursor and presents.
// False means that nothing was shown or that the present failed.
bool DDInterface::Redraw(TRect<int>* theClipRect) {
  AutoCrit aLock(mCritSect);
  if (!mInitialized || mD3DInterface == nullptr) return false;
  // SetCursorPos reads this flag, so each early return below has to clear it again.
  mInRedraw = true;
  // A 3D object without its device data (the device's start loads it again) would be drawn as nothing:
  // the frame waits for it.
  if (mIs3D && std::any_of(m3DObjectSet.begin(), m3DObjectSet.end(),
                           [](const D3DObject* theObject) { return theObject->mFrameData == nullptr; })) {
    mInRedraw = false;
    return false;
  }
  // A device error blocks further frames for as long as its text stays set.
  if (!D3DInterface::sErrorString.empty()) {
    OutputDebugStringA(D3DInterface::sErrorString.c_str());
    mInRedraw = false;
    return false;
  }
  // Drawing still queued for the scene must reach the screen surface before it is copied.
  mD3DInterface->Flush(RenderDevice3D::FLUSHF_CurrentScene);

  TRect<int> aDest = mPresentationRect;
  TRect<int> aSource = PresentedSource();
  // One rectangle serves as both source and destination, which only fits while draw buffer and
  // display share coordinates, so a widescreen display ignores the clip.
  if (theClipRect != nullptr && !mIsWidescreen) aDest = aSource = *theClipRect;

  bool aResult = false;
  if (mD3DReady) {
    IUnknown* aSurface = mScreenSurface;
    int aWidth = mWidth;
    int aHeight = mHeight;
    // Each pass draws the picture at half size into the next surface. The halving rounds down just
    // as in WindowResize, so the sizes match the surfaces made there.
    for (IUnknown* aStep : mDownscaleSurfaces) {
      if (aStep == nullptr) break;
      mD3DInterface->SetRenderTargetSurface(aStep);
      mD3DInterface->BltSurface(aSurface, TRect<int>(0, 0, aWidth / 2, aHeight / 2),
                                TRect<int>(0, 0, aWidth, aHeight));
      aWidth /= 2;
      aHeight /= 2;
      aSurface = aStep;
    }
    // After a downscale the source is the whole of the last step; rectangles in draw buffer
    // coordinates no longer apply.
    if (aSurface != mScreenSurface) aSource = TRect<int>(0, 0, aWidth, aHeight);

    mD3DInterface->SetRenderTargetSurface(mD3DInterface->GetBackBufferSurface());
    if (mIsWindowed && (aDest.mWidth > aSource.mWidth || aDest.mHeight > aSource.mHeight)) {
      // Copied without scaling; the present then stretches aSource to the larger aDest.
      mD3DInterface->BltSurface(aSurface, aSource, aSource);
    } else if (mIsWindowed) {
      // Scaled at the back buffer's corner and placed by the present: the destination is the window's, which
      // may be larger than the back buffer (a full-screen picture between bars).
      const TRect<int> aScaled(0, 0, aDest.mWidth, aDest.mHeight);
      mD3DInterface->BltSurface(aSurface, aScaled, aSource);
      aSource = aScaled;
    } else {
      // The back buffer is the display: the bars beside a picture that does not cover it are black too.
      uint32_t aBufferWidth = 0;
      uint32_t aBufferHeight = 0;
      mD3DInterface->GetBackBufferDimensions(aBufferWidth, aBufferHeight);
      const bool hasBars = aDest.mX > 0 || aDest.mY > 0 || aDest.mX + aDest.mWidth < int(aBufferWidth) ||
                           aDest.mY + aDest.mHeight < int(aBufferHeight);
      // Without the clear, pixels outside the picture would keep whatever the back buffer held
      // before.
      if (hasBars || (mIsWidescreen && (mApp == nullptr || !mApp->mEnableWindowResize)))
        mD3DInterface->ClearColorBuffer(Color(0, 0, 0, 0));
      mD3DInterface->BltSurface(aSurface, aDest, aSource);
      aSource = aDest;
    }
    mCursorDrawnX = mCursorX.load();
    mCursorDrawnY = mCursorY.load();
    // Must be stored before the cursor is drawn, because CursorPlacement maps the pointer through
    // these two rectangles.
    mShownSource = aSource;
    mShownDest = aDest;
    if (mD3DInterface->SceneBegun()) DrawCursorTo(nullptr, false);
    // Sends the queued cursor to the back buffer before it is presented.
    mD3DInterface->Flush(RenderDevice3D::FLUSHF_CurrentScene);
    const RECT aSourceRect = ToRECT(aSource);
    const RECT aDestRect = ToRECT(aDest);
    aResult = mD3DInterface->Present(&aSourceRect, &aDestRect);
    // Later drawing is meant for the screen surface again, not the back buffer.
    mD3DInterface->SetRenderTargetSurface(mScreenSurface);
  }
  mInRedraw = false;
  if (!D3DInterface::sErrorString.empty()) OutputDebugStringA(D3DInterface::sErrorString.c_str());
  return aResult;
}

// Returns whether the image changed. Only the pointer is kept and it is read on later frames, so
// the image must live until it is replaced. Null means no cursor is drawn.
bool DDInterface::SetCursorImage(Image* theImage) {
  AutoCrit aLock(mCritSect);
  if (theImage == mCursorImage) return false;
  mCursorImage = theImage;
  return true;
}

// With a ready device this marks the cursor dirty and leaves the drawn position for the next
// Redraw to record. Otherwise the drawn position follows at once, unless a redraw is under way.
void DDInterface::SetCursorPos(int theX, int theY) {
  AutoCrit aLock(mCritSect);
  mCursorX = theX;
  mCursorY = theY;
  if (mD3DReady) {
    if (mApp != nullptr) mApp->mCustomCursorDirty = true;
  } else if (!mInRedraw) {
    mCursorDrawnX = theX;
    mCursorDrawnY = theY;
  }
}

// Converts a pointer position to the cursor image's top left corner and reports the size of the
// space it is measured in. It returns false without an image or with an empty area, and the space
// size may already be written by then.
bool DDInterface::CursorPlacement(int thePointerX, int thePointerY, float& theX, float& theY,
                                  int& theSpaceWidth, int& theSpaceHeight) {
  if (mCursorImage == nullptr) return false;
  const TRect<int> aArea = mIsWindowed ? mPresentationRect : TRect<int>(0, 0, mDisplayWidth, mDisplayHeight);
  int32_t aScreenWidth = 0;
  int32_t aScreenHeight = 0;
  Halvorn::GetMainDisplaySize(aScreenWidth, aScreenHeight);
  float aScaleX = 0.0f;
  float aScaleY = 0.0f;
  // The pointer is taken from anOrigin of the window to aTarget of the cursor space.
  TPoint<int> anOrigin(0, 0);
  TPoint<int> aTarget(0, 0);
  uint32_t aBufferWidth = 0;
  uint32_t aBufferHeight = 0;
  if (mD3DInterface != nullptr) mD3DInterface->GetBackBufferDimensions(aBufferWidth, aBufferHeight);
  if (aBufferWidth > 0 && aBufferHeight > 0) {
    // The cursor is drawn into the device's back buffer, in the pixels of the window (or the screen) where
    // the present shows it 1:1: the pointer's client position is already where it lands, whatever size the
    // art has. A fixed 1600 x 1200 space would put it at twice the pointer in an 800 x 600 window. A present
    // that scales its part of the back buffer (a full-screen picture larger than the draw buffer, between
    // bars) takes the pointer back through that scale.
    theSpaceWidth = int(aBufferWidth);
    theSpaceHeight = int(aBufferHeight);
    aScaleX = 1.0f;
    aScaleY = 1.0f;
    if (mShownDest.mWidth > 0 && mShownDest.mHeight > 0 && mShownSource.mWidth > 0 &&
        mShownSource.mHeight > 0) {
      anOrigin = TPoint<int>(mShownDest.mX, mShownDest.mY);
      aTarget = TPoint<int>(mShownSource.mX, mShownSource.mY);
      // Reverses the present's scaling. If 800 x 600 at the corner was shown at (160, 0) in 1600 x
      // 1200, the scale is 0.5 and pointer x = 960 lands at 400.
      aScaleX = float(mShownSource.mWidth) / float(mShownDest.mWidth);
      aScaleY = float(mShownSource.mHeight) / float(mShownDest.mHeight);
    }
  } else if (!FScreen) {
    theSpaceWidth = 1600;
    theSpaceHeight = 1200;
    if (aArea.mWidth <= 0 || aArea.mHeight <= 0) return false;
    // An 800 x 600 area gives a scale of 2 in both directions.
    aScaleX = 1600.0f / float(aArea.mWidth);
    aScaleY = 1200.0f / float(aArea.mHeight);
  } else {
    if (aScreenWidth <= 0 || aScreenHeight <= 0) return false;
    // Screens of 4:3 or taller use a width of 1600, wider ones 1920: 1280 x 1024 has a ratio of
    // 0.8 and gets 1600, 1920 x 1080 has 0.5625 and gets 1920.
    theSpaceWidth = float(aScreenHeight) / float(aScreenWidth) >= 0.75f ? 1600 : 1920;
    theSpaceHeight = 1200;
    aScaleX = float(theSpaceWidth) / float(aScreenWidth);
    aScaleY = float(theSpaceHeight) / float(aScreenHeight);
  }
  const int aX = aTarget.mX + int(float(thePointerX - anOrigin.mX) * aScaleX);
  const int aY = aTarget.mY + int(float(thePointerY - anOrigin.mY) * aScaleY);
  const int aImageWidth = mCursorImage->GetWidth();
  const int aImageHeight = mCursorImage->GetHeight();
  // Centres the image on the pointer. With a cursor width of 32 and an image 20 wide, the offset
  // is -16 + 6 = -10, half the image.
  theX = float(aX - mCursorWidth / 2 + (mCursorWidth - aImageWidth) / 2);
  theY = float(aY - mCursorHeight / 2 + (mCursorHeight - aImageHeight) / 2);
  return true;
}

// Gives the stored mouse position, or a fresh reading when gIsInvalidatedRect is set.
void DDInterface::CursorPointer(int& theX, int& theY) {
  theX = mMouseX;
  theY = mMouseY;
  if (!gIsInvalidatedRect) return;
  // The live pointer, measured as every other pointer read is.
  POINT aPoint{};
  GetCursorPos(&aPoint);
  HWND aWindow = mApp != nullptr ? mApp->mHWnd : nullptr;
  ScreenToClient(aWindow, &aPoint);
  theX = int(aPoint.x);
  theY = int(aPoint.y) - Halvorn::GetTitleBarOffset(aWindow);
}

// Draws into the current render target, which Redraw has set to the back buffer; both parameters
// are ignored.
void DDInterface::DrawCursorTo(IUnknown* theSurface, bool theFlag) {
  (void)theSurface;
  (void)theFlag;
  if (mCursorImage == nullptr || mD3DInterface == nullptr) return;
  int aPointerX = 0;
  int aPointerY = 0;
  CursorPointer(aPointerX, aPointerY);
  float aX = 0.0f;
  float aY = 0.0f;
  int aSpaceWidth = 0;
  int aSpaceHeight = 0;
  if (!CursorPlacement(aPointerX, aPointerY, aX, aY, aSpaceWidth, aSpaceHeight)) return;
  // A deactivated window gives the host its own pointer back and draws none.
  if (mApp != nullptr && mApp->mDeactivatedWindowed) {
    Halvorn::ShowHostPointer();
    return;
  }
  // Hidden so that the host's pointer does not appear beside the drawn one.
  Halvorn::HideHostPointer();
  const TRect<int> aSource(0, 0, mCursorImage->GetWidth(), mCursorImage->GetHeight());
  mD3DInterface->BltF(mCursorImage, aX, aY, aSource, TRect<int>(0, 0, aSpaceWidth, aSpaceHeight),
                      Color(255, 255, 255), 0);
}

}  // namespace Fayn

// The application's display: owns the 3D render device every frame is drawn through, the screen image the
// widgets draw into, the mapping of the draw buffer onto the window or the whole display, and the software
// cursor. On this host the display always runs through the 3D device.
#pragma once

#include "FaynAppFramework/Foundation/CritSect.h"
#include "FaynAppFramework/Foundation/Ratio.h"
#include "FaynAppFramework/Foundation/Rect.h"
#include "FaynAppFramework/Images/NativeDisplay.h"
#include "System/Win32Types.h"

#include <atomic>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

struct IUnknown;

namespace Fayn {

class DDImage;
class D3DObject;
class IDXSurface;
class D3DObjectListener;
class FaynAppBase;
class Image;
class MemoryImage;
class RenderDevice3D;
class RenderEffectDefinition;

class DDInterface : public NativeDisplay {
 public:
  enum EResult {
    RESULT_OK = 0,
    RESULT_FAIL = 1,
    RESULT_DD_CREATE_FAIL = 2,
    RESULT_SURFACE_FAIL = 3,
    RESULT_EXCLUSIVE_FAIL = 4,
    RESULT_DISPCHANGE_FAIL = 5,
    RESULT_INVALID_COLORDEPTH = 6,
    RESULT_3D_FAIL = 7,
    // The device's own code: no render-target format, or the device was lost while it was being made.
    RESULT_3D_UNAVAILABLE = 8
  };

  enum ERenderMode {
    RENDERMODE_Default = 0,
    RENDERMODE_Overdraw = 1,
    RENDERMODE_PseudoOverdraw = 2,
    RENDERMODE_BatchSize = 3,
    RENDERMODE_Wireframe = 4,
    RENDERMODE_WastedOverdraw = 5,
    RENDERMODE_OverdrawExact = 6
  };

  enum ERenderFlags : uint32_t {
    RENDERFLAG_NoBatching = 0x01,
    RENDERFLAG_HalfTris = 0x02,
    RENDERFLAG_NoDynVB = 0x04,
    RENDERFLAG_PreventLag = 0x08,
    RENDERFLAG_NoTriRep = 0x10
  };

  // Surface-description flags and caps CreateSurface reads.
  static constexpr uint32_t kDescCaps = 0x1;
  static constexpr uint32_t kDescHeight = 0x2;
  static constexpr uint32_t kDescWidth = 0x4;
  static constexpr uint32_t kCapsVideoMemory = 0x4000;
  // What CreateSurface asks for: caps, height and width, and the caps of an off-screen video surface.
  struct SurfaceDesc {
    uint32_t mFlags = 0;
    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
    uint32_t mCaps = 0;
  };

  // Owned once Init made it (mOwnsD3DInterface); tests may lend one they delete themselves.
  RenderDevice3D* mD3DInterface = nullptr;
  bool mOwnsD3DInterface = false;
  FaynAppBase* mApp = nullptr;
  CritSect mCritSect;
  bool mInRedraw = false;
  // Half-size steps between the draw buffer and a window much smaller than it; one reference each.
  IUnknown* mDownscaleSurfaces[4] = {};
  // Every live display image bound to this display; guarded by mCritSect.
  std::set<DDImage*> mDDImageSet;
  // The screen image every frame is drawn into; owned by the display.
  MemoryImage* mScreenImage = nullptr;
  // The display's refresh period, for the soft vertical-sync wait.
  int mMillisecondsPerFrame = 1000 / 60;
  // Where the software cursor should be (written by the cursor thread, applied by the next present), where
  // it stood at the last present, and the last pointer position of the message processing.
  std::atomic<int> mCursorX{0};
  std::atomic<int> mCursorY{0};
  std::atomic<int> mCursorDrawnX{0};
  std::atomic<int> mCursorDrawnY{0};
  std::atomic<int> mMouseX{0};
  std::atomic<int> mMouseY{0};
  int mCursorWidth = 64;
  int mCursorHeight = 64;
  // Not owned; null: no software cursor.
  Image* mCursorImage = nullptr;
  // What the present being made shows: this part of the back buffer, at this place in the window (empty
  // before the first); the software cursor drawn into the back buffer goes through the same mapping.
  TRect<int> mShownSource;
  TRect<int> mShownDest;

  // Draw buffer, desktop and display area, and where the buffer is shown.
  Ratio mAspect;
  int mDesktopWidth = 0;
  int mDesktopHeight = 0;
  Ratio mDesktopAspect;
  bool mIsWidescreen = false;
  int mDisplayWidth = 0;
  int mDisplayHeight = 0;
  Ratio mDisplayAspect;
  TRect<int> mPresentationRect;
  bool mInitialized = false;
  int mInitCount = 0;
  std::string mErrorString;
  uint32_t mRenderModeFlags = RENDERFLAG_PreventLag;

  explicit DDInterface(FaynAppBase* theApp) : mApp(theApp) {}
  DDInterface(const DDInterface&) = delete;
  DDInterface& operator=(const DDInterface&) = delete;
  ~DDInterface() override;

  // Starts the display on the window (null: a headless device). The caller holds the display lock.
  EResult Init(HWND theWindow, bool isWindowed);
  // The device's refresh rate taken into 60 to 100 Hz, and the frame period from it.
  void SetRefreshRate(int theRate);
  // Releases the device's resources and the screen image; the device object stays.
  void Cleanup();
  // Makes the halving surfaces a window of this client size needs; true on a surface error.
  bool WindowResize(int theWidth, int theHeight);
  // Puts the screen image on the display; false when nothing was presented.
  virtual bool Redraw(TRect<int>* theClipRect);
  // The part of the screen image a whole present shows: the draw buffer, at the image's corner.
  TRect<int> PresentedSource() const { return TRect<int>(0, 0, mWidth, mHeight); }
  MemoryImage* GetScreenImage() { return mScreenImage; }

  // An off-screen device surface: 0, or an error code (0x80000003 bad argument or no device, 0x88760064
  // no size given, 0x80000008 the device made nothing).
  int32_t CreateSurface(const SurfaceDesc* theDesc, IUnknown** theSurface);
  // True for a failure code, after naming it with the context in mErrorString.
  bool GotDXError(int32_t theResult, const char* theContext);
  static std::string ResultToString(int theResult);
  static std::string GetRenderModeString(int theMode, uint32_t theFlags, bool flagsOnly, bool modeOnly);
  void SetRenderMode(int theMode) { mRenderModeIndex = theMode; }
  bool Do3DTest(HWND theWindow) {
    (void)theWindow;
    return true;
  }
  // Window client coordinates to draw-buffer coordinates; unchanged before a start or with an empty
  // presentation rectangle.
  void RemapMouse(int& theX, int& theY);

  // The surface-based display path (DDInterfaceSurfaces.cpp), which draws into lockable surfaces without
  // the 3D device. Its primary surface is not owned; the 3D configuration has none.
  IDXSurface* mPrimarySurface = nullptr;
  // A 0xRRGGBB colour as a pixel word of the primary surface's layout: each channel's mask times the
  // channel's value over 255, kept within the mask. 0 without a primary surface or when it will not lock.
  uint32_t GetColorRef(uint32_t theRGB);
  // Zeroes every row of a lockable surface: its pixels, not the rest of each row's pitch.
  void ClearSurface(IDXSurface* theSurface);
  // Copies the part of theBitmap at (theX, theY), theWidth x theHeight (0 for the bitmap's own), over the
  // whole surface, stretched where the sizes differ: 0, or a failure code when either is missing or the
  // platform's bitmap calls (which draw nothing on this host) give no drawing context.
  HRESULT CopyBitmap(IDXSurface* theSurface, HBITMAP theBitmap, int theX, int theY, int theWidth,
                     int theHeight);

  // Asks the device, when there is one, to drop the image's texture record.
  void Remove3DData(MemoryImage* theImage);
  void AddDDImage(DDImage* theImage);
  void RemoveDDImage(DDImage* theImage);

  // The software cursor: true when the image changed.
  bool SetCursorImage(Image* theImage);
  // Called by the cursor thread with a client position; only stores it, the next present draws it.
  virtual void SetCursorPos(int theX, int theY);
  // Draws the software cursor into the device's current target; inside a present.
  void DrawCursorTo(IUnknown* theSurface, bool theFlag);
  // The pointer DrawCursorTo follows, in client coordinates: the last mouse message's, or the live one
  // while gIsInvalidatedRect is set.
  void CursorPointer(int& theX, int& theY);
  // Where DrawCursorTo puts the image for the pointer (theX, theY), in the cursor space it also returns
  // (VW x VH), or false when nothing is drawn (no image, an empty area). With a device the space is its
  // back buffer, in the pointer's own pixels; without one the 1600 or 1920 x 1200 space of the display.
  bool CursorPlacement(int thePointerX, int thePointerY, float& theX, float& theY, int& theSpaceWidth,
                       int& theSpaceHeight);
  // A definition loaded from theLength bytes of the compiled effect format; kept (and later deleted) by
  // the display even when the load failed.
  RenderEffectDefinition* CreateRenderEffectDefinition(unsigned long theLength, const void* theData,
                                                       const char* theName);
  // A 3D object loaded from thePath by the 3D device and kept in m3DObjectSet; null when it could not load.
  // Its maker deletes it when done with it; whatever is left goes with Cleanup3DObjects.
  D3DObject* Load3DObject(const std::string& thePath, D3DObjectListener* theListener);
  // Deletes every 3D object still in m3DObjectSet (each one leaves it as it goes); the set ends empty.
  void Cleanup3DObjects();

  // What the 3D renderer reads and writes of the display.
  HWND mHWnd = nullptr;
  int mWidth = 0;
  int mHeight = 0;
  int mFullscreenBits = 0;
  float mFOV = 0.7853982f;
  float mNearPlane = 0.1f;
  float mFarPlane = 100.0f;
  bool mIsWindowed = true;
  // The largest display mode allowed, set when the display opens.
  int mMaxWidth = 0;
  int mMaxHeight = 0;
  // ERenderMode.
  int mRenderModeIndex = 0;
  bool mIs3D = false;
  bool mIsD3D9 = false;
  // The device has started and made the screen image.
  bool mD3DReady = false;
  int mRefreshRate = 60;
  // The device surface the screen image draws into; one reference held.
  IUnknown* mScreenSurface = nullptr;
  // Every live 3D object made for this display; the renderer's clean-up drops their device data and its
  // start loads them again. Guarded by mCritSect.
  std::set<D3DObject*> m3DObjectSet;
  // The effect definitions this display created, in creation order.
  std::vector<RenderEffectDefinition*> mRenderEffectDefinitions;

 private:
  // Cleanup without telling the application.
  void ReleaseDeviceResources();
  void ReleaseDownscaleSurfaces();
  void DeleteDevice();
  // Fits the draw buffer to the display area (wider buffer, or pillar-boxing).
  void FitDrawBuffer();
};

}  // namespace Fayn

// The application's display: owns the 3D render device every frame is drawn through. Only what the image
// model needs is here so far.
#pragma once

#include "FaynAppFramework/Foundation/CritSect.h"
#include "FaynAppFramework/Foundation/Rect.h"
#include "FaynAppFramework/Images/NativeDisplay.h"
#include "System/Win32Types.h"

#include <atomic>
#include <set>
#include <string>
#include <vector>

struct IUnknown;

namespace Fayn {

class DDImage;
class D3DObject;
class D3DObjectListener;
class FaynAppBase;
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

  // Owned by the display once the device layer exists; a device is deleted through its own class.
  RenderDevice3D* mD3DInterface = nullptr;
  FaynAppBase* mApp = nullptr;
  CritSect mCritSect;
  // Every live display image bound to this display; guarded by mCritSect.
  std::set<DDImage*> mDDImageSet;
  // The screen image every frame is drawn into; owned by the display.
  MemoryImage* mScreenImage = nullptr;
  // The display's refresh period, for the soft vertical-sync wait.
  int mMillisecondsPerFrame = 1000 / 60;
  // Where the software cursor should be (written by the cursor thread without the lock, applied by the
  // next present) and where it stood at the last present.
  std::atomic<int> mCursorX{0};
  std::atomic<int> mCursorY{0};
  std::atomic<int> mCursorDrawnX{0};
  std::atomic<int> mCursorDrawnY{0};

  explicit DDInterface(FaynAppBase* theApp) : mApp(theApp) {}
  DDInterface(const DDInterface&) = delete;
  DDInterface& operator=(const DDInterface&) = delete;
  ~DDInterface() override;

  // Asks the device, when there is one, to drop the image's texture record.
  void Remove3DData(MemoryImage* theImage);

  void AddDDImage(DDImage* theImage);
  void RemoveDDImage(DDImage* theImage);
  MemoryImage* GetScreenImage() { return mScreenImage; }
  // Puts the screen image on the display; false when the present failed.
  virtual bool Redraw(TRect<int>* theClipRect);
  // Moves the software cursor at once, under the display lock.
  virtual void SetCursorPos(int theX, int theY);
  // A definition loaded from theLength bytes of the compiled effect format; kept (and later deleted) by
  // the display even when the load failed.
  RenderEffectDefinition* CreateRenderEffectDefinition(unsigned long theLength, const void* theData,
                                                       const char* theName);
  // A 3D object loaded from thePath by the 3D device, owned by the caller; null when it could not load.
  D3DObject* Load3DObject(const std::string& thePath, D3DObjectListener* theListener);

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
  // 0 "Default", 1 "Overdraw", 2 "PseudoOverdraw", 3 "BatchSize", 4 "Wireframe", 5 "WastedOverdraw",
  // 6 "OverdrawExact".
  int mRenderModeIndex = 0;
  bool mIs3D = false;
  bool mIsD3D9 = false;
  bool mD3DReady = false;
  int mRefreshRate = 0;
  // The device surface the screen image draws into; one reference held.
  IUnknown* mScreenSurface = nullptr;
  // 3D objects register themselves here; the renderer's clean-up cleans each up.
  std::set<D3DObject*> mD3DObjectSet;
  // The effect definitions this display created, in creation order.
  std::vector<RenderEffectDefinition*> mRenderEffectDefinitions;
};

}  // namespace Fayn

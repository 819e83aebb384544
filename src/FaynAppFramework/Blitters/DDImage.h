// The image the application loads, creates and draws into: a memory image bound to the display interface,
// which keeps the set of live ones. So far only what loading and the shared-image registry need.
#pragma once

#include "FaynAppFramework/Images/MemoryImage.h"

#include <string>

namespace Fayn {

class DDInterface;

class DDImage : public MemoryImage {
 public:
  // Not owned; null for images made without a display (tools and tests).
  DDInterface* mDDInterface;
  // Wants a display surface: set when one was made for it, so a re-initialised display makes it again.
  bool mWantDDSurface = false;

  // Bound to the global application's display.
  DDImage();
  // Bound to the given display (when there is one) and a memory image of the application that owns it.
  explicit DDImage(DDInterface* theInterface);
  DDImage(const DDImage&) = delete;
  DDImage& operator=(const DDImage&) = delete;
  ~DDImage() override;

  // A new image rebuilt from the data cache's entry "DDImage5:" + kind for the path; null while no
  // data-cache client exists.
  static DDImage* ReadFromCache(const std::string& theFullPath, const std::string& theKind);
  // Stores the image in the data cache when one is connected; none is yet, so nothing is stored.
  virtual void WriteToCache(const std::string& theFullPath, const std::string& theKind);

  // Locks the display surface for direct drawing. A 3D render target (the screen image always is one)
  // has no surface to lock: false, nothing locked. Display surfaces come later; until then nothing locks.
  virtual bool LockSurface();
  // False in the same 3D case, and when nothing is locked.
  virtual bool UnlockSurface();
  // Whether the image draws through the 3D device as a render target.
  bool Is3DRenderTarget() const;

 private:
  void Init();
};

}  // namespace Fayn

// Off-screen render targets lent from the application's pool: a holder locks an image of a size and set
// of image flags, draws into it and unlocks it, so that the next holder of the same size and flags takes
// the same image. A screen-sized target can swap with the screen image on the 3D device. Main thread
// only; the pool takes no lock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct IUnknown;

namespace Fayn {

class DDImage;

class SharedRenderTarget {
 public:
  class Pool {
   public:
    struct Entry {
      // Owned by the pool.
      DDImage* mImage = nullptr;
      // One reference owned by the pool, or none.
      IUnknown* mScreenSurface = nullptr;
      // The holder, or none while the entry is free.
      SharedRenderTarget* mLockOwner = nullptr;
      std::string mLockDesc;
    };

    // In creation order; entries are never removed.
    std::vector<Entry> mEntries;

    Pool() = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    ~Pool();

    // Binds theTarget to the first free entry of that size and exactly those flags, or to a new one.
    void Acquire(SharedRenderTarget& theTarget, int theWidth, int theHeight, uint32_t theFlags,
                 const char* theLockDesc);
    void Unacquire(SharedRenderTarget& theTarget);
    // Copies the target's surface into its entry.
    void UpdateEntry(SharedRenderTarget& theTarget);
    // Forgets every surface of the entries and their holders without releasing them (the device that
    // made them is gone).
    void InvalidateSurfaces();
    // "Total:%d (%d Full, %d Half, %d Quarter, %d Other); Locked:%d", sizes against the application's.
    std::string GetInfoString();
  };

  DDImage* mImage = nullptr;
  IUnknown* mScreenSurface = nullptr;
  // Index of the held entry plus 1; 0 while nothing is held.
  uint32_t mPoolEntry = 0;

  SharedRenderTarget() = default;
  SharedRenderTarget(const SharedRenderTarget&) = delete;
  SharedRenderTarget& operator=(const SharedRenderTarget&) = delete;
  // Gives its entry back, so no entry stays held by a holder that is gone.
  ~SharedRenderTarget();

  // Gives back what it holds, then takes an image of that size with the flags and the render-target flag.
  DDImage* Lock(int theWidth, int theHeight, uint32_t theFlags = 0, const char* theLockDesc = nullptr);
  // A target of the screen's size, swapped with the screen image on the 3D device.
  DDImage* LockScreenImage(const char* theLockDesc = nullptr);
  // False when nothing is held.
  bool Unlock();
};

}  // namespace Fayn

// Images that several owners use, loaded once and shared through counted handles. The registry of entries
// lives on the application object (FaynAppBase::GetSharedImage and its companions); a handle may also carry
// an image outside the registry, optionally owning it.
#pragma once

#include <atomic>
#include <cstdint>

namespace Fayn {

class DDImage;
class Image;
class MemoryImage;

// An entry of the registry. Handles point into it, so it never moves while it exists. Its image is stored
// by the loading thread after the registry's lock is released, and counts change on the threads that hold
// the handles: both are atomic. While the thread that created the entry loads its image, mLoading is set;
// other threads asking for the entry wait for it to clear.
class SharedImage {
 public:
  std::atomic<DDImage*> mImage{nullptr};  // owned by the registry
  std::atomic<int32_t> mRefCount{0};
  std::atomic<bool> mLoading{false};
};

class SharedImageRef {
 public:
  SharedImage* mShared = nullptr;
  MemoryImage* mUnshared = nullptr;
  // The handle deletes mUnshared when it lets go of it; set by the code that hands over ownership.
  bool mOwnsUnshared = false;

  SharedImageRef() = default;
  // Binds to the entry (nothing for null).
  SharedImageRef(SharedImage* theShared);
  // Binds to the same entry and reads the same unshared image, without owning it.
  SharedImageRef(const SharedImageRef& theRef);
  ~SharedImageRef();

  // Deletes an owned unshared image and lets go of the entry; the last handle of an entry asks the
  // application to clean the registry. mOwnsUnshared keeps its value.
  void Release();

  // Binds to the other's entry; its unshared image is not carried over.
  SharedImageRef& operator=(const SharedImageRef& theRef);
  SharedImageRef& operator=(SharedImage* theShared);
  // Holds the image outside the registry; a handle that owned its previous one owns this one too.
  SharedImageRef& operator=(MemoryImage* theImage);

  // The entry's image, or null.
  DDImage* GetDDImage() const;
  // The unshared image when there is one, else the entry's image.
  MemoryImage* GetMemoryImage() const;

  operator DDImage*() const { return GetDDImage(); }
  operator MemoryImage*() const { return GetMemoryImage(); }
  operator Image*() const;
  MemoryImage* operator->() const { return GetMemoryImage(); }
};

}  // namespace Fayn

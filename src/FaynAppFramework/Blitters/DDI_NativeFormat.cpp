/*
 * Turns the layout of a locked surface into a NativeDisplay that source pixels can be converted
 * under. NativeFormatFor rejects unsupported layouts, describes the rest, and answers with the
 * display itself or with an entry of one list shared by all callers. The list gains an entry for
 * each new layout and none is removed, so a returned pointer stays good while the program runs;
 * the caller does not own it.
 */
#include "FaynAppFramework/Blitters/DDI_NativeFormat.h"

#include "FaynAppFramework/Shell/DDInterface.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Fayn::DDI {

namespace {

NativeDisplay Describe(const LockedSurface& theSurface) {
  NativeDisplay aFormat;
  aFormat.mBitCount = int32_t(theSurface.mBitCount);
  aFormat.mRedMask = int32_t(theSurface.mRed.mMask);
  aFormat.mGreenMask = int32_t(theSurface.mGreen.mMask);
  aFormat.mBlueMask = int32_t(theSurface.mBlue.mMask);
  aFormat.mRedBits = int32_t(theSurface.mRed.mWidth);
  aFormat.mGreenBits = int32_t(theSurface.mGreen.mWidth);
  aFormat.mBlueBits = int32_t(theSurface.mBlue.mWidth);
  aFormat.mRedShift = int32_t(theSurface.mRed.mShift);
  aFormat.mGreenShift = int32_t(theSurface.mGreen.mShift);
  aFormat.mBlueShift = int32_t(theSurface.mBlue.mShift);
  return aFormat;
}

// Compares just the fields Describe fills, so a display matches on its layout whatever else it
// holds.
bool SameFormat(const NativeDisplay& a, const NativeDisplay& b) {
  return a.mBitCount == b.mBitCount && a.mRedMask == b.mRedMask && a.mGreenMask == b.mGreenMask &&
         a.mBlueMask == b.mBlueMask && a.mRedBits == b.mRedBits && a.mGreenBits == b.mGreenBits &&
         a.mBlueBits == b.mBlueBits && a.mRedShift == b.mRedShift && a.mGreenShift == b.mGreenShift &&
         a.mBlueShift == b.mBlueShift;
}

}  // namespace

NativeDisplay* NativeFormatFor(DDInterface* theDisplay, const LockedSurface& theSurface) {
  if (theSurface.mBitCount != 16 && theSurface.mBitCount != 32) return nullptr;
  // The native data takes each channel from the top bits of its 8-bit source channel.
  for (const Channel* aChannel : {&theSurface.mRed, &theSurface.mGreen, &theSurface.mBlue})
    if (aChannel->mWidth > 8) return nullptr;
  const NativeDisplay aWanted = Describe(theSurface);
  if (theDisplay != nullptr && SameFormat(*theDisplay, aWanted)) return theDisplay;

  // Blits run on the loading thread too.
  static std::mutex sLock;
  // Held by pointer so that a growing vector moves the pointers and not the formats, whose
  // addresses callers keep.
  static std::vector<std::unique_ptr<NativeDisplay>> sFormats;
  // Held over both the search and the insertion, so two threads asking for the same new layout
  // cannot each add one.
  const std::lock_guard<std::mutex> aGuard(sLock);
  for (const std::unique_ptr<NativeDisplay>& aFormat : sFormats)
    if (SameFormat(*aFormat, aWanted)) return aFormat.get();
  sFormats.push_back(std::make_unique<NativeDisplay>(aWanted));
  return sFormats.back().get();
}

}  // namespace Fayn::DDI

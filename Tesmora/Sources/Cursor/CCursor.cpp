/*
 * Turns Win32 cursor data into host cursors and tracks which one is current. The constructors keep
 * planes or a system number; HostCursor() builds the host object when one is needed and caches it
 * for later shows. Releasing drops the cache, not the source data. Destruction goes through
 * ResetCursor(), so a deleted cursor does not stay current.
 */
#include "Cursor/CCursor.h"

#include <algorithm>
#include <cstdio>

namespace Halvorn {

namespace {
constexpr int kCursorWidth = 32;
constexpr int kRowBytes = 4;
constexpr uint32_t kArrowIdentifier = 0x7F00;
}  // namespace

// The arrow is current at start; the host shows the arrow by itself until told otherwise. The object
// lives as long as the process, current or not: kept here, where the leak checker finds it, even once the
// optimiser has no other use for the pointer.
[[gnu::used]] static CCursor* const sStartCursor = new CCursor(kArrowIdentifier);
// Initialised after sStartCursor because both are in this file, in this order.
CCursor* CCursor::mCursorCurrent = sStartCursor;

void ConvertCursorPlanes(const uint8_t* inAND, const uint8_t* inXOR, int inHeight, uint8_t* outData,
                         uint8_t* outMask) {
  // A negative height is raised to 0 before the cast, which would otherwise make it a huge count.
  const size_t count = static_cast<size_t>(std::max(inHeight, 0)) * kRowBytes;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t andBits = inAND ? inAND[i] : 0;
    const uint8_t xorBits = inXOR ? inXOR[i] : 0;
    outMask[i] = static_cast<uint8_t>(~andBits);
    // With AND 0xF0 and XOR 0x3C the mask is 0x0F and the data 0x33: from the left, two pixels
    // each of transparent, inverted, white and black.
    outData[i] = static_cast<uint8_t>(~(andBits ^ xorBits));
  }
}

int32_t HostCursorForIdentifier(uint32_t inIdentifier) {
  switch (inIdentifier) {
    case 32513:
      return kHostCursorIBeam;
    case 32514:
    case 32650:
      return kHostCursorWatch;
    case 32515:
      return kHostCursorCross;
    case 32640:
    case 32642:
    case 32643:
    case 32644:
    case 32645:
    case 32646:
      return kHostCursorPlus;
    // The host's own numbers, 1 to 4, pass through unchanged.
    case kHostCursorIBeam:
    case kHostCursorCross:
    case kHostCursorPlus:
    case kHostCursorWatch:
      return static_cast<int32_t>(inIdentifier);
    // 32512 (arrow) and 32649 (hand) both end here; with 0, HostCursor() makes nothing and the
    // host shows its arrow.
    default:
      return 0;
  }
}

CCursor::CCursor() = default;

CCursor::CCursor(int inHotX, int inHotY, int inWidth, int inHeight, const void* inANDPlane,
                 const void* inXORPlane) {
  (void)inWidth;  // rows are always 32 pixels
  mHeight = std::max(inHeight, 0);
  mData.resize(static_cast<size_t>(mHeight) * kRowBytes);
  // Both planes need their full size first, as the conversion writes through raw pointers; 32 rows
  // take 128 bytes each.
  mMask.resize(mData.size());
  ConvertCursorPlanes(static_cast<const uint8_t*>(inANDPlane), static_cast<const uint8_t*>(inXORPlane),
                      mHeight, mData.data(), mMask.data());
  mHotX = inHotX;
  mHotY = inHotY;
  std::snprintf(mName, sizeof(mName), "%#lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(this)));
  mNamed = true;
}

CCursor::CCursor(uint32_t inIdentifier) {
  mResourceID = inIdentifier;
  GetCursorHost().ResetToArrow();
  mHostCursorNumber = HostCursorForIdentifier(inIdentifier);
}

CCursor::~CCursor() { ResetCursor(); }

HostCursorRef CCursor::HostCursor() {
  if (mHostResource) return mHostResource;
  ICursorHost& host = GetCursorHost();
  if (mNamed && mHeight > 0) {
    // A hot spot of 40 becomes 31 for the host, while GetHotX() still returns 40.
    const int hotX = std::clamp(mHotX, 0, kCursorWidth - 1);
    const int hotY = std::clamp(mHotY, 0, mHeight - 1);
    mHostResource = host.CreateBitmapCursor(mData.data(), mMask.data(), kCursorWidth, mHeight, hotX, hotY);
  } else if (mHostCursorNumber != 0) {
    mHostResource = host.CreateSystemCursor(mHostCursorNumber);
  }
  // A null result is not remembered, so a cursor shown before video starts is tried again next
  // time.
  return mHostResource;
}

void CCursor::ReleaseHostCursor() {
  if (!mHostResource) return;
  GetCursorHost().ReleaseCursor(mHostResource);
  mHostResource = nullptr;
}

void CCursor::SetCursor() { GetCursorHost().ShowCursor(HostCursor()); }

void CCursor::SetCursor(CCursor* inCursor) {
  if (!inCursor) {
    GetCursorHost().HideCursor();
    // With no current cursor, setting the earlier one again passes the equality test below and
    // brings the pointer back.
    mCursorCurrent = nullptr;
    return;
  }
  if (inCursor == mCursorCurrent) return;
  inCursor->SetCursor();
  mCursorCurrent = inCursor;
}

void CCursor::ResetCursor() {
  if (mCursorCurrent == this) {
    // The arrow replaces this cursor before its host object is released below.
    GetCursorHost().ResetToArrow();
    mCursorCurrent = nullptr;
  }
  if (mHostResource) {
    ReleaseHostCursor();
  } else {
    GetCursorHost().ResetToArrow();
  }
}

void CCursor::LoadFromResource(uint32_t inIdentifier) {
  // Without this, HostCursor() would keep returning the object cached for the old identifier.
  ReleaseHostCursor();
  mResourceID = inIdentifier;
  mHostCursorNumber = HostCursorForIdentifier(inIdentifier);
}

}  // namespace Halvorn

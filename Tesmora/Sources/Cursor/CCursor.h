// A Win32 cursor (HCURSOR is the address of one): made from bit planes, or a system cursor by its Win32
// identifier. The host cursor is made when the cursor is first shown, so cursors may be made before the
// host's video starts.
#pragma once

#include <cstdint>
#include <vector>

#include "Cursor/CursorHost.h"

namespace Halvorn {

// Win32 bit planes (AND and XOR, 4 bytes a row) to the host's mask and data planes. A transparent pixel
// (AND 1, XOR 0) has neither bit; an inverting one (AND 1, XOR 1) has only the data bit.
void ConvertCursorPlanes(const uint8_t* inAND, const uint8_t* inXOR, int inHeight, uint8_t* outData,
                         uint8_t* outMask);

class CCursor {
 public:
  CCursor();
  // A named cursor from bit planes of 32-pixel rows; a missing plane counts as all zeros.
  CCursor(int inHotX, int inHotY, int inWidth, int inHeight, const void* inANDPlane, const void* inXORPlane);
  // A cursor for a Win32 cursor identifier; resets the displayed cursor to the arrow.
  explicit CCursor(uint32_t inIdentifier);
  ~CCursor();
  CCursor(const CCursor&) = delete;
  CCursor& operator=(const CCursor&) = delete;

  // Class-wide current cursor: null hides the pointer; the current cursor again changes nothing.
  static void SetCursor(CCursor* inCursor);
  static CCursor* GetCursor() { return mCursorCurrent; }

  // Shows this cursor without making it current.
  void SetCursor();
  void ResetCursor();
  void LoadFromResource(uint32_t inIdentifier);

  uint32_t GetResourceID() const { return mResourceID; }
  bool IsNamed() const { return mNamed; }
  const char* GetName() const { return mName; }
  int32_t GetHostCursorNumber() const { return mHostCursorNumber; }
  int GetHotX() const { return mHotX; }
  int GetHotY() const { return mHotY; }

  static CCursor* mCursorCurrent;

 private:
  HostCursorRef HostCursor();
  void ReleaseHostCursor();

  uint32_t mResourceID = 0;
  HostCursorRef mHostResource = nullptr;
  bool mNamed = false;
  char mName[260] = {};
  int32_t mHostCursorNumber = 0;  // the host system cursor it shows, 0 for the arrow
  int mHotX = 0;
  int mHotY = 0;
  int mHeight = 0;
  std::vector<uint8_t> mData;
  std::vector<uint8_t> mMask;
};

// The host cursor a Win32 identifier loads, 0 for none (the arrow).
int32_t HostCursorForIdentifier(uint32_t inIdentifier);

}  // namespace Halvorn

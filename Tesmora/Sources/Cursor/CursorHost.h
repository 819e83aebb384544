// The host's cursor service: monochrome 32-pixel-wide cursors with a mask and a hot spot, a few system
// shapes, and showing or hiding the pointer. The default host is SDL2; tests install their own.
#pragma once

#include <cstdint>

namespace Halvorn {

struct HostCursorRecord;  // opaque to the layer
using HostCursorRef = HostCursorRecord*;

// The host's numbered system cursors.
enum HostSystemCursor : int32_t {
  kHostCursorIBeam = 1,
  kHostCursorCross = 2,
  kHostCursorPlus = 3,
  kHostCursorWatch = 4,
};

class ICursorHost {
 public:
  virtual ~ICursorHost() = default;
  // A cursor from bit planes, rows of inWidth / 8 bytes: a mask bit shows the pixel, a data bit makes it
  // black (or, without the mask bit, inverts the screen). Null when the host cannot make it now.
  virtual HostCursorRef CreateBitmapCursor(const uint8_t* inData, const uint8_t* inMask, int inWidth,
                                           int inHeight, int inHotX, int inHotY) = 0;
  // One of HostSystemCursor; null when the host has no such cursor or cannot make it now.
  virtual HostCursorRef CreateSystemCursor(int32_t inNumber) = 0;
  virtual void ReleaseCursor(HostCursorRef inCursor) = 0;
  // Shows the pointer with the cursor (null: the arrow).
  virtual void ShowCursor(HostCursorRef inCursor) = 0;
  // Makes the arrow the cursor, visible or not as it was.
  virtual void ResetToArrow() = 0;
  virtual void HideCursor() = 0;
};

ICursorHost& GetCursorHost();
// Installs a cursor host (tests); null returns to the SDL2 one. The caller keeps ownership.
void SetCursorHost(ICursorHost* inHost);

}  // namespace Halvorn

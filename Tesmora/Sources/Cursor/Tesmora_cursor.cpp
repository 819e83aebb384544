#include "Cursor/Tesmora_cursor.h"

#include "Cursor/CCursor.h"
#include "System/HostAssert.h"

using Halvorn::CCursor;

namespace {
CCursor* FromHandle(HCURSOR inCursor) { return reinterpret_cast<CCursor*>(inCursor); }
HCURSOR ToHandle(CCursor* inCursor) { return reinterpret_cast<HCURSOR>(inCursor); }
}  // namespace

HCURSOR CreateCursor(HINSTANCE, int xHotSpot, int yHotSpot, int nWidth, int nHeight, const void* pvANDPlane,
                     const void* pvXORPlane) {
  // The asserted text is part of the message, spacing included.
  // clang-format off
  HALVORN_ASSERT(( pvANDPlane !=NULL ) || ( pvXORPlane !=NULL ));
  // clang-format on
  if (nWidth <= 0 || nHeight <= 0) return nullptr;
  return ToHandle(new CCursor(xHotSpot, yHotSpot, nWidth, nHeight, pvANDPlane, pvXORPlane));
}

HCURSOR LoadCursorA(HINSTANCE, LPCSTR lpCursorName) {
  // The asserted text is part of the message, spacing included.
  // clang-format off
  HALVORN_ASSERT(lpCursorName !=NULL);
  // clang-format on
  return ToHandle(new CCursor(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(lpCursorName))));
}

HCURSOR __SetCursor(HCURSOR hCursor) {
  CCursor* previous = CCursor::GetCursor();
  CCursor::SetCursor(FromHandle(hCursor));
  return ToHandle(previous);
}

HCURSOR GetCursor() { return ToHandle(CCursor::GetCursor()); }

BOOL DestroyCursor(HCURSOR hCursor) {
  if (!hCursor) return 0;
  delete FromHandle(hCursor);
  return 1;
}

// Choosing between the system cursor and a software cursor image for the current cursor id.
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include "Cursor/Tesmora_cursor.h"
#include "Window/WindowFunctions.h"

namespace Fayn {

// Derives the visible pointer from stored state. The cursor id, the images by id and the
// custom-cursor switch are each set by a small setter that ends in EnforceCursor, which works out
// both halves of the result afresh: the platform cursor and the software image given to
// mDDInterface. Demo playback also calls EnforceCursor when the recorded mouse enters or leaves.
bool gIsInvalidatedRect = false;

namespace {

// The platform makes a new cursor object per load; one per standard shape is enough for the process.
HCURSOR StandardCursor(int theId) {
  static HCURSOR sCursors[32650 - 32512 + 1] = {};
  // Only ids from 32512 to 32650 have a slot; 32648 lands in slot 136. A load that fails leaves
  // the slot null and is tried again at the next call.
  HCURSOR& aCursor = sCursors[theId - 32512];
  if (aCursor == nullptr) aCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(theId));
  return aCursor;
}

}  // namespace

void FaynAppBase::__SetCursor(int theCursorNum) {
  mCursorNum = theCursorNum;
  EnforceCursor();
}

void FaynAppBase::SetCursorImage(int theCursorNum, Image* theImage) {
  if (theCursorNum < 0 || theCursorNum >= NUM_CURSORS) return;
  // The pointer alone is kept, so the image must outlive its use here. Null brings back the system
  // cursor for this id.
  mCursorImages[theCursorNum] = theImage;
  EnforceCursor();
}

void FaynAppBase::EnableCustomCursors(bool enabled) {
  mCustomCursorsEnabled = enabled;
  EnforceCursor();
}

void FaynAppBase::EnforceCursor() {
  // The setters have already stored their values, so a call dropped here is made good by the next
  // one that gets through.
  if (mInResizeCorner || mDDInterface == nullptr) return;
  bool isChanged = false;
  if (mSEHOccured || !mMouseIn) {
    ::__SetCursor(StandardCursor(32512));
    isChanged = mDDInterface->SetCursorImage(nullptr);
  } else {
    const int aNum = mCursorNum;
    Image* aImage = aNum >= 0 && aNum < NUM_CURSORS ? mCursorImages[aNum] : nullptr;
    const bool isPlaying = mPlayingDemoBuffer;
    if (aImage != nullptr && (isPlaying || mCustomCursorsEnabled || aNum == CURSOR_CUSTOM)) {
      isChanged = mDDInterface->SetCursorImage(aImage);
      if (!isPlaying) {
        ::__SetCursor(nullptr);
      } else {
        // During playback the real pointer shows where the user may not act.
        POINT aTopLeft{0, 0};
        POINT aBottomRight{mWidth, mHeight};
        ClientToScreen(mHWnd, &aTopLeft);
        ClientToScreen(mHWnd, &aBottomRight);
        POINT aPoint{};
        GetCursorPos(&aPoint);
        const bool isInside = aPoint.x >= aTopLeft.x && aPoint.y >= aTopLeft.y && aPoint.x < aBottomRight.x &&
                              aPoint.y < aBottomRight.y;
        ::__SetCursor(StandardCursor(isInside ? 32648 : 32512));
      }
    } else {
      // Ids whose entry is 0 must be caught by the branches below, because StandardCursor(0) would
      // index before its table.
      static const int kSystemCursors[NUM_CURSORS] = {32512, 0,     0,     32513, 32648, 32646, 32643,
                                                      32645, 32642, 32644, 32514, 0,     0};
      HCURSOR aCursor = StandardCursor(32512);
      if (aNum == CURSOR_HAND) {
        aCursor = mHandCursor;
      } else if (aNum == CURSOR_DRAGGING) {
        aCursor = mDraggingCursor;
      } else if (aNum == CURSOR_NONE || aNum == CURSOR_CUSTOM) {
        aCursor = nullptr;
      } else if (aNum >= 0 && aNum < NUM_CURSORS) {
        aCursor = StandardCursor(kSystemCursors[aNum]);
      }
      ::__SetCursor(aCursor);
      isChanged = mDDInterface->SetCursorImage(nullptr);
    }
  }
  if (isChanged) mCustomCursorDirty = true;
}

}  // namespace Fayn

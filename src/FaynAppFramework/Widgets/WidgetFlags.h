// The flags that gate update, drawing, clipping, mouse and focus per subtree, and the masks that change
// them on the way down a walk.
#pragma once

namespace Fayn {

enum {
  WIDGET_FLAG_UPDATE = 0x01,
  WIDGET_FLAG_MARK_DIRTY = 0x02,
  WIDGET_FLAG_DRAW = 0x04,
  WIDGET_FLAG_CLIP = 0x08,
  WIDGET_FLAG_MOUSE = 0x10,
  WIDGET_FLAG_FOCUS = 0x20,
};

struct FlagsMod {
  int mAddFlags = 0;
  int mRemoveFlags = 0;
};

inline int GetModFlags(int theFlags, const FlagsMod& theMod) {
  return (theFlags | theMod.mAddFlags) & ~theMod.mRemoveFlags;
}

inline void ModFlags(int& theFlags, const FlagsMod& theMod) { theFlags = GetModFlags(theFlags, theMod); }

// The flags a walk carries: widgets from the base-modal widget forward use the over flags, widgets behind
// it the under flags.
class ModalFlags {
 public:
  int mOverFlags = 0;
  int mUnderFlags = 0;
  bool mIsOverModal = false;

  int GetFlags() const { return mIsOverModal ? mOverFlags : mUnderFlags; }
  void ModFlags(const FlagsMod& theMod) {
    Fayn::ModFlags(mOverFlags, theMod);
    Fayn::ModFlags(mUnderFlags, theMod);
  }
};

// Applies a mask for one scope; the saved words come back at its end (not the over-modal switch, which a
// walk sets once it passes the base-modal widget).
class AutoModalFlags {
 public:
  ModalFlags* mModalFlags;
  int mOldOverFlags;
  int mOldUnderFlags;

  AutoModalFlags(ModalFlags* theModalFlags, const FlagsMod& theMod)
      : mModalFlags(theModalFlags),
        mOldOverFlags(theModalFlags->mOverFlags),
        mOldUnderFlags(theModalFlags->mUnderFlags) {
    theModalFlags->ModFlags(theMod);
  }
  AutoModalFlags(const AutoModalFlags&) = delete;
  AutoModalFlags& operator=(const AutoModalFlags&) = delete;
  ~AutoModalFlags() {
    mModalFlags->mOverFlags = mOldOverFlags;
    mModalFlags->mUnderFlags = mOldUnderFlags;
  }
};

}  // namespace Fayn

// The roll of end credits after the final boss. Not a widget: the application owns it and hosts it in its
// credits host widget, which forwards updates, drawing and mouse presses. A black backdrop fades in; the
// titles, names and pictures of properties/credits.xml rise inside a frame, pictures developing in their
// instant-photo frames; a hint and the host's return button come in; the roll stops with its last entry in
// the middle of the screen.
#pragma once

#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/Common.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Fayn {

class ButtonWidget;
class Font;
class Graphics;
class Image;

// One entry of the roll: a title and name (either may be empty) or, with mImage set, a picture.
class CreditEntry {
 public:
  FaynString mTitle;
  FaynString mName;
  Image* mImage = nullptr;     // not owned
  Font* mTitleFont = nullptr;  // not owned
  Font* mNameFont = nullptr;   // not owned
  // Text: the left edge of a screen-wide box both lines are centred in. Picture: its left edge from the
  // screen's centre. Screen pixels.
  int32_t mX = 0;
  int32_t mYOff = 0;             // gap above the entry, 800 x 600 units
  int32_t mY = 0;                // the entry's top at scroll offset 0, screen pixels; set by the layout
  int32_t mSpaceAfterTitle = 0;  // the gaps in 800 x 600 units
  int32_t mSpaceAfterName = 0;
  int32_t mSpaceAfterPic = 0;
  Color mTitleColor = Color(0, 0, 0);  // only red, green and blue are used
  Color mNameColor = Color(0, 0, 0);
  bool mIsAdventure = true;  // shown in the normal adventure's roll
  bool mAllModes = true;     // shown in both rolls
  float mAlpha = 0;          // a framed picture's opacity as it develops, 0 to 255
  bool mPolaroid = true;     // in an instant-photo frame, developing
  bool mXFlip = false;       // picture and frame mirrored

  bool IsPicture() const { return mImage != nullptr; }
};

class Credits {
 public:
  // What a credits file may hold at most: later entries are not read, longer lines are cut.
  static constexpr size_t kMaxEntries = 1000;
  static constexpr size_t kMaxLineChars = 200;
  // Gaps, offsets and placements beyond this many 800 x 600 units are taken as mistakes.
  static constexpr int32_t kMaxUnits = 4000;
  static constexpr float kMaxScrollSpeed = 1000;

  std::vector<CreditEntry> mEntries;  // in file order
  float mScrollY = 0;                 // added to every entry's top; falls as the roll rises
  float mFadeAlpha = 0;  // the backdrop's opacity: 255 once the credits cover the screen (the board reads it)
  float mHintAlpha = 0;  // the fast-forward hint's opacity, 0 to 255; drawn at half of it
  // The defaults that "Defaults" elements set for the entries after them.
  Font* mTitleFont = nullptr;
  Font* mNameFont = nullptr;
  int32_t mSpaceAfterTitle = 0;
  int32_t mSpaceAfterName = 0;
  int32_t mSpaceAfterPic = 0;
  Color mTitleColor = Color(0, 0, 0);
  Color mNameColor = Color(0, 0, 0);
  float mScrollSpeed = 0;     // screen pixels a counted update, four times as many while fast-forwarding
  int32_t mUpdateCnt = 0;     // updates counted since the backdrop became opaque
  bool mFastForward = false;  // set by the host while a mouse button is held on it
  bool mIsAdventure = true;   // the variant for the normal adventure
  ButtonWidget* mMenuButton = nullptr;  // the host's return button, slid into view; not owned

  Credits() = default;
  Credits(const Credits&) = delete;
  Credits& operator=(const Credits&) = delete;
  // Gives the group "Credits" back when Init loaded it.
  ~Credits();

  // Loads the group "Credits" (its result is not looked at), reads properties/credits.xml for the
  // adventure's variant or the heroic one, and lays the roll out below the screen.
  void Init(bool isAdventure);
  // Reads a credits file into the entries (what was there goes); stops quietly at the reader's first error.
  void ReadFile(const std::string& theFileName, bool isAdventure);
  // Places each entry's top below the last one, the first just below the screen.
  void LayOut();
  // One update: the backdrop fades in; then pictures develop once they have risen far enough, the roll
  // rises after 100 counted updates and from the 300th the hint and the return button come in. At the end
  // nothing moves but the hint, which fades out, and the button, which keeps coming in.
  void Update();
  // Backdrop, entries, frame and hint over the whole display.
  void Draw(Graphics* g);
  // The last entry has risen to its place in the middle of the screen; an empty roll is there at once.
  bool AtEnd() const;
  // The top the last entry stops at.
  int EndPosition() const;

 private:
  bool mGroupLoaded = false;

  void SlideInMenuButton();
  void DrawEntry(Graphics* g, const CreditEntry& theEntry, int theTop);
};

}  // namespace Fayn

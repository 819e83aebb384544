// The challenge help panel over the playfield. So far the panel itself, placed over the whole screen
// above the board's overlays; its picture, texts, button and check box come with the game's dialogs.
#pragma once

#include "FaynAppFramework/Widgets/ButtonListener.h"
#include "FaynAppFramework/Widgets/Widget.h"

namespace Fayn {

class Board;
class VimuCheckbox;

class ChallengeHelp : public Widget, public ButtonListener {
 public:
  bool mOkOnly;                               // the OK button alone (opened from the options)
  Board* mBoard = nullptr;                    // set by the board that opens it; not owned
  VimuCheckbox* mDontShowCheckbox = nullptr;  // "Don't show again"; null when mOkOnly

  explicit ChallengeHelp(bool theOkOnly);
  ChallengeHelp(const ChallengeHelp&) = delete;
  ChallengeHelp& operator=(const ChallengeHelp&) = delete;
};

}  // namespace Fayn

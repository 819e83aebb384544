// The player list dialog in the game's look: the framework's user-selection dialog inside the carved frame
// of the game dialogs, sized in whole frame tiles, centred at its first layout, with its four buttons
// lifted into the frame's bottom rail.
#pragma once

#include "BorlLib/UserSelectionDialog.h"

#include <cstdint>

namespace Fayn {

class VimuUserSelDlg : public BorlLib::UserSelectionDialog {
 public:
  int32_t mMinWidth;  // the smallest frame the ornaments allow
  int32_t mMinHeight;
  int32_t mHorzTiles = 0;       // rail tiles on each side of the centre pieces
  int32_t mVertTiles = 0;       // edge tiles down each side
  bool mCenterOnResize = true;  // the next Resize centres the dialog on the screen

 public:
  // The arguments are the base dialog's.
  VimuUserSelDlg(int theDialogId, Image* theBoxImage, Image* theButtonImage, Font* theListFont,
                 int theClickSound, int (*theListColors)[3], int theScale);

  void Draw(Graphics* g) override;
  // Rounds the size up to whole frame tiles, never below the smallest frame.
  void Resize(int theX, int theY, int theWidth, int theHeight) override;
  using BorlLib::UserSelectionDialog::Resize;
};

}  // namespace Fayn

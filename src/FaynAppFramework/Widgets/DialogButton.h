// A button inside dialogs, drawn from a component image as a nine-slice box: with three cels the cels are
// the normal, over and down looks and only the label moves while pressed; otherwise the whole image is
// one box that moves with the label.
#pragma once

#include "FaynAppFramework/Widgets/ButtonWidget.h"

namespace Fayn {

// The button's colour numbers, with a white label.
extern int gDialogButtonColors[6][3];

class DialogButton : public ButtonWidget {
 public:
  // Not owned.
  Image* mComponentImage;
  // The offset of the pressed look.
  int mTranslateX = 1;
  int mTranslateY = 1;
  int mTextOffsetX = 0;
  int mTextOffsetY = 0;

 public:
  DialogButton(Image* theComponentImage, int theId, ButtonListener* theListener);
  ~DialogButton() override = default;

  void Draw(Graphics* g) override;
};

}  // namespace Fayn

// The base of the helper library's and the game's dialogs: a show/hide curve that scales the whole dialog
// about its centre (and removes the dialog once the curve ends at 0), and drawing hooks around the
// dialog's normal drawing.
#pragma once

#include "FaynAppFramework/Foundation/CurvedVal.h"
#include "FaynAppFramework/Widgets/Dialog.h"

namespace BorlLib {

// Gives a dialog button its normal, over and down looks from the first three cels of theImage's row, and
// its disabled look from the fourth when there is one. Nothing without an image.
void SetButtonCels(Fayn::DialogButton* theButton, Fayn::Image* theImage);

class DialogEx : public Fayn::Dialog {
 public:
  // Deferred overlays up to this priority are drawn beneath the dialog.
  int mOverlayFlushPriority = -1;
  // Scale about the centre; owners give it a curve to pop the dialog in or shrink it away.
  Fayn::CurvedVal mScaleCurve;

 public:
  DialogEx(Fayn::Image* theBoxImage, Fayn::Image* theButtonImage, int theDialogId, bool isModal,
           const Fayn::FaynString& theHeader, const Fayn::FaynString& theLines,
           const Fayn::FaynString& theFooter, int theButtonMode);
  ~DialogEx() override;

  virtual void PreDraw(Fayn::Graphics* g);
  virtual void PostDraw(Fayn::Graphics* g);

  void Update() override;
  void DrawAll(Fayn::ModalFlags* theFlags, Fayn::Graphics* g) override;

 private:
  // Scaling needs the 3D face of the context.
  bool IsScaled(Fayn::Graphics* g);
};

}  // namespace BorlLib

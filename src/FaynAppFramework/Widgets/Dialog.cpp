#include "FaynAppFramework/Widgets/Dialog.h"

namespace Fayn {

Dialog::Dialog(Image* theComponentImage, Image* theButtonComponentImage, int theId, bool isModal,
               const FaynString& theDialogHeader, const FaynString& theDialogLines,
               const FaynString& theDialogFooter, int theButtonMode)
    : mComponentImage(theComponentImage),
      mButtonComponentImage(theButtonComponentImage),
      mId(theId),
      mIsModal(isModal),
      mDialogHeader(theDialogHeader),
      mDialogLines(theDialogLines),
      mDialogFooter(theDialogFooter),
      mButtonMode(theButtonMode) {}

int Dialog::GetPreferredHeight(int theWidth) {
  (void)theWidth;
  return 0;
}

}  // namespace Fayn

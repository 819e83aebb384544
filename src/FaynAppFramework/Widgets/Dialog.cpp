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

}  // namespace Fayn

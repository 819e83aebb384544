// A toolkit dialog: a box with a header, lines of text, a footer and buttons that report to a listener.
// Only what the application shell needs so far (its id, modal flag, result and preferred height).
#pragma once

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Widgets/Widget.h"

namespace Fayn {

class DialogListener;
class Image;

class Dialog : public Widget {
 public:
  DialogListener* mDialogListener = nullptr;
  Image* mComponentImage;
  Image* mButtonComponentImage;
  int mId;
  bool mIsModal;
  // -1 until a button sets it.
  int mResult = -1;
  FaynString mDialogHeader;
  FaynString mDialogLines;
  FaynString mDialogFooter;
  int mButtonMode;

 public:
  Dialog(Image* theComponentImage, Image* theButtonComponentImage, int theId, bool isModal,
         const FaynString& theDialogHeader, const FaynString& theDialogLines,
         const FaynString& theDialogFooter, int theButtonMode);
  ~Dialog() override = default;

  virtual bool IsModal() { return mIsModal; }
  // The height the dialog needs at that width; 0 until it measures its texts.
  virtual int GetPreferredHeight(int theWidth);
};

}  // namespace Fayn

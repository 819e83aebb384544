// What an edit field asks and tells its owner. By default every key, character and text is accepted.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Widgets/KeyCodes.h"

namespace Fayn {

class EditListener {
 public:
  virtual void EditWidgetText(int theId, const FaynString& theString) {
    (void)theId;
    (void)theString;
  }
  virtual bool AllowKey(int theId, KeyCode theKey) {
    (void)theId;
    (void)theKey;
    return true;
  }
  virtual bool AllowChar(int theId, wchar_t theChar) {
    (void)theId;
    (void)theChar;
    return true;
  }
  virtual bool AllowText(int theId, const FaynString& theText) {
    (void)theId;
    (void)theText;
    return true;
  }

 protected:
  // Owners are never deleted through a listener pointer.
  ~EditListener() = default;
};

}  // namespace Fayn

// An on-screen control in the widget tree. Only what the application shell needs so far: widgets are
// deleted through their virtual destructor, which detaches them from their container.
#pragma once

#include "FaynAppFramework/Widgets/WidgetContainer.h"

namespace Fayn {

class Widget : public WidgetContainer {
 public:
  int mX = 0;
  int mY = 0;
  int mWidth = 0;
  int mHeight = 0;
  bool mVisible = true;

 public:
  Widget() = default;
  ~Widget() override;

  virtual void Resize(int theX, int theY, int theWidth, int theHeight);
};

}  // namespace Fayn

#include "FaynAppFramework/Widgets/Widget.h"

namespace Fayn {

Widget::~Widget() {
  if (mParent != nullptr) mParent->RemoveWidget(this);
  // Children outlive their parent only detached.
  const std::list<Widget*> aChildren = mChildren;
  for (Widget* aChild : aChildren) RemoveWidget(aChild);
}

void Widget::Resize(int theX, int theY, int theWidth, int theHeight) {
  mX = theX;
  mY = theY;
  mWidth = theWidth;
  mHeight = theHeight;
  MarkDirty();
}

}  // namespace Fayn

// The skinned scroll bar: its track outside the thumb in mBGColor, with skinned arrow buttons.
#pragma once

#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Widgets/ScrollbarWidget.h"

namespace BorlLib {

class FaynScrollbarWidget : public Fayn::ScrollbarWidget {
 public:
  // The track colour where it is not being paged.
  Fayn::Color mBGColor = Fayn::Color(0, 0, 0);

 public:
  FaynScrollbarWidget(int theId, Fayn::ScrollListener* theScrollListener);

  void Draw(Fayn::Graphics* g) override;
  void DrawThumb(Fayn::Graphics* g, int theX, int theY, int theWidth, int theHeight) override;
};

}  // namespace BorlLib

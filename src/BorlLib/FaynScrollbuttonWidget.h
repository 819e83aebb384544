// The skinned scroll-bar arrow: an orange arrow whose direction follows the bar's orientation and the id
// alone (0 up or left, any other id down or right).
#pragma once

#include "FaynAppFramework/Widgets/ScrollbuttonWidget.h"

namespace BorlLib {

class FaynScrollbuttonWidget : public Fayn::ScrollbuttonWidget {
 public:
  FaynScrollbuttonWidget(int theId, Fayn::ButtonListener* theButtonListener);

  void Draw(Fayn::Graphics* g) override;
};

}  // namespace BorlLib

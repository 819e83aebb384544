// The application's side of the window procedure: key state kept as messages arrive.
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include <algorithm>
#include <iterator>

namespace Fayn {

void FaynAppBase::ClearKeysDown() {
  if (mWidgetManager != nullptr)
    std::fill(std::begin(mWidgetManager->mKeyDown), std::end(mWidgetManager->mKeyDown), false);
  mCtrlDown = false;
  mAltDown = false;
}

}  // namespace Fayn

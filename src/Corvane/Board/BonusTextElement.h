// One floating text of the playfield: the text object, its handle, the handle of the text it is stacked
// under and the handles stacked under it. It also keeps what the board was given for it.
#pragma once

#include "BorlLib/BonusText.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Fayn {

class BonusTextElement {
 public:
  std::unique_ptr<BorlLib::BonusText> mText;  // owned
  int32_t mParent = -1;                       // handle of the text this one is stacked under; -1 none
  int32_t mHandle = 0;
  std::vector<int32_t> mChildren;  // handles stacked under this one, in order
  // As asked for: position in logical units and the scale before its cap.
  int32_t mGivenX = 0;
  int32_t mGivenY = 0;
  float mGivenScale = 1.0f;
};

}  // namespace Fayn

/*
 * Finds a sprite's frame by its label, ignoring case; an unknown label gives -1.
 */
#include "FaynAppFramework/Animation/TavrinAnimDef.h"

#include "FaynAppFramework/Foundation/Common.h"

namespace Fayn {

int32_t TASpriteDef::GetLabelFrame(const std::string& theLabel) const {
  const auto anItr = mLabels.find(StringToUpper(theLabel));
  return anItr == mLabels.end() ? -1 : anItr->second;
}

}  // namespace Fayn

#include "FaynAppFramework/Animation/TavrinAnim.h"

namespace Fayn {

TavrinAnim::TavrinAnim(int theId, TavrinAnimListener* theListener) : mId(theId), mListener(theListener) {}

TavrinAnim::~TavrinAnim() = default;

}  // namespace Fayn

#include "Corvane/Screens/CSButton.h"

#include "FaynAppFramework/Particles/PIEffect.h"

namespace Fayn {

CSButton::CSButton(int theId, ButtonListener* theListener) : ButtonWidget(theId, theListener) {}

CSButton::~CSButton() { delete mSparkle; }

}  // namespace Fayn

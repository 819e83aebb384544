// The paced main loop's wait for its next update. Unset, it is a sleep through the application's mSleep;
// the real program sets a wait that ends as soon as the host has input for the window (its message wait),
// so that a click or key is taken at once rather than after the rest of the step.
#pragma once

#include <cstdint>

namespace Fayn {

using InputWaitFunc = void (*)(uint32_t theMilliseconds);
extern InputWaitFunc gWaitForInput;

}  // namespace Fayn

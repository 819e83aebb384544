// The failures tests ask for: each operation name holds the result its next call answers.
#pragma once

#include "System/Win32Types.h"

namespace Veltrix {

// True (with the result) when a failure was waiting for theOperation; it is then used up.
bool TakeDSoundFailure(const char* theOperation, HRESULT* theResult);

}  // namespace Veltrix

// Names device failure codes: the constant's name for a known drawing, 3D or sound code, else the 32-bit
// code in lowercase hexadecimal. Safe on any thread.
#pragma once

#include <string>

namespace Fayn {

std::string GetDirectXErrorString(long theResult);

}  // namespace Fayn

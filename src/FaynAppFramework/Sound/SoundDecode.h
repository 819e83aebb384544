// Sample conversions of the sound loaders.
#pragma once

#include <cstdint>

namespace Fayn {

// One mu-law byte as a 16-bit sample: 0xFF and 0x7F give 0, 0x80 gives 31616 and 0x00 gives -31616.
int16_t MuLawToLinear(uint8_t theByte);

}  // namespace Fayn

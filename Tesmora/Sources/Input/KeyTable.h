// The fixed key table relating the four key numberings: host key (the host's virtual key code, 0 to
// 127), scan code (128 and above are extended keys), Win32 virtual key and DirectInput code. Row order
// matters: where a value repeats, the first row that has it wins every lookup.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Halvorn {

// Columns of the key table, also the "key type" argument of the converters.
enum KeyValueType : uint32_t {
  kKeyTypeHostKey = 0,
  kKeyTypeScanCode = 1,
  kKeyTypeVirtualKey = 2,
  kKeyTypeDirectInput = 3,
};

struct KeyMapping {
  uint32_t values[4];  // indexed by KeyValueType
};

inline constexpr size_t kKeyMappingCount = 111;
extern const KeyMapping kKeyMappings[kKeyMappingCount];

}  // namespace Halvorn

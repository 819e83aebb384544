#include "BorlLib/DXVersion.h"

#include "System/Win32Types.h"

namespace BorlLib {

long GetDXVersion(unsigned long* version, char* letterText, int textLength) {
  if (version != nullptr) *version = 0;
  if (letterText != nullptr && textLength > 0) letterText[0] = '\0';
  return E_FAIL;
}

int DirectXVersionIndex(unsigned long packedVersion) {
  static const unsigned long kKnown[] = {0,       0x10000, 0x20000, 0x30000, 0x30001, 0x50000, 0x60000,
                                         0x60100, 0x60101, 0x70000, 0x70001, 0x80000, 0x80100, 0x80101,
                                         0x80102, 0x80200, 0x90000, 0x90001, 0x90002, 0x90003};
  for (int i = 0; i < static_cast<int>(sizeof kKnown / sizeof kKnown[0]); ++i)
    if (kKnown[i] == packedVersion) return i;
  return packedVersion > 0x90003 ? 20 : 0;
}

int GetDirectXVersion() {
  unsigned long version = 0;
  GetDXVersion(&version, nullptr, 0);
  return DirectXVersionIndex(version);
}

}  // namespace BorlLib

// The converter of the key road: host key to virtual key and scan code, and back, by the key table.
#pragma once

#include <cstdint>
#include <map>

#include "Input/KeyTable.h"

namespace Halvorn {

// Four ordered maps from a value to the first row of the key table holding it, one per column.
struct KeyValueMaps {
  std::map<uint32_t, const KeyMapping*> byColumn[4];
  void Build();
  const KeyMapping* Find(uint32_t inType, uint32_t inValue) const;
};

class CKeyboardKeyConverter {
 public:
  // The value in column inTo of the row holding inValue in column inFrom; -1 when no row has it or a
  // type is not 0 to 3.
  static int32_t TranslateKeyCodeValue(uint32_t inFrom, uint32_t inTo, uint32_t inValue);
  static const KeyMapping* FindKeyValue(uint32_t inType, uint32_t inValue);
  static uint32_t GetValueForKey(const KeyMapping& inRow, uint32_t inType) {
    return inRow.values[inType & 3];
  }
  static void InitialiseTableValues();

  static std::map<uint32_t, const KeyMapping*>& mMacKeyScanCode;
  static std::map<uint32_t, const KeyMapping*>& mWinKeyScanCode;
  static std::map<uint32_t, const KeyMapping*>& mWinVirtualKeyCode;
  static std::map<uint32_t, const KeyMapping*>& mWinDirectInputValue;
  static bool mInitTableValues;

 private:
  static KeyValueMaps& Maps();
};

int32_t KYBTranslateKeyCodeValue(uint32_t inFrom, uint32_t inTo, uint32_t inValue);

}  // namespace Halvorn

#include "Input/CKeyboardKeyConverter.h"

namespace Halvorn {

void KeyValueMaps::Build() {
  for (auto& map : byColumn) map.clear();
  for (const KeyMapping& row : kKeyMappings)
    for (uint32_t column = 0; column < 4; ++column) byColumn[column].emplace(row.values[column], &row);
}

const KeyMapping* KeyValueMaps::Find(uint32_t inType, uint32_t inValue) const {
  if (inType > 3) return nullptr;
  const auto it = byColumn[inType].find(inValue);
  return it == byColumn[inType].end() ? nullptr : it->second;
}

KeyValueMaps& CKeyboardKeyConverter::Maps() {
  static KeyValueMaps sMaps;
  return sMaps;
}

std::map<uint32_t, const KeyMapping*>& CKeyboardKeyConverter::mMacKeyScanCode = Maps().byColumn[0];
std::map<uint32_t, const KeyMapping*>& CKeyboardKeyConverter::mWinKeyScanCode = Maps().byColumn[1];
std::map<uint32_t, const KeyMapping*>& CKeyboardKeyConverter::mWinVirtualKeyCode = Maps().byColumn[2];
std::map<uint32_t, const KeyMapping*>& CKeyboardKeyConverter::mWinDirectInputValue = Maps().byColumn[3];
bool CKeyboardKeyConverter::mInitTableValues = false;

void CKeyboardKeyConverter::InitialiseTableValues() {
  if (mInitTableValues) return;
  Maps().Build();
  mInitTableValues = true;
}

const KeyMapping* CKeyboardKeyConverter::FindKeyValue(uint32_t inType, uint32_t inValue) {
  InitialiseTableValues();
  return Maps().Find(inType, inValue);
}

int32_t CKeyboardKeyConverter::TranslateKeyCodeValue(uint32_t inFrom, uint32_t inTo, uint32_t inValue) {
  if (inTo > 3) return -1;
  const KeyMapping* row = FindKeyValue(inFrom, inValue);
  return row ? static_cast<int32_t>(row->values[inTo]) : -1;
}

int32_t KYBTranslateKeyCodeValue(uint32_t inFrom, uint32_t inTo, uint32_t inValue) {
  return CKeyboardKeyConverter::TranslateKeyCodeValue(inFrom, inTo, inValue);
}

}  // namespace Halvorn

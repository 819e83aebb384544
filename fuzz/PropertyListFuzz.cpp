// Feeds arbitrary bytes to the preferences file's property-list reader. Whatever it accepts must be
// written and read back to the same shape, as a save followed by the next start does.
#include "Registry/PropertyList.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool SameShape(const Halvorn::PropertyListValue& inA, const Halvorn::PropertyListValue& inB) {
  if (inA.type != inB.type || inA.text != inB.text || inA.integer != inB.integer || inA.data != inB.data ||
      inA.boolean != inB.boolean || inA.array.size() != inB.array.size() ||
      inA.dictionary.size() != inB.dictionary.size())
    return false;
  if (inA.type == Halvorn::PropertyListValue::kReal && inA.real == inA.real && inA.real != inB.real)
    return false;
  for (size_t i = 0; i < inA.array.size(); ++i)
    if (!SameShape(inA.array[i], inB.array[i])) return false;
  for (auto a = inA.dictionary.begin(), b = inB.dictionary.begin(); a != inA.dictionary.end(); ++a, ++b)
    if (a->first != b->first || !SameShape(a->second, b->second)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* inData, size_t inSize) {
  Halvorn::PropertyListValue root;
  std::string error;
  if (!Halvorn::ParsePropertyList(reinterpret_cast<const char*>(inData), inSize, root, error)) return 0;
  const std::string xml = Halvorn::WritePropertyList(root);
  Halvorn::PropertyListValue again;
  if (!Halvorn::ParsePropertyList(xml.data(), xml.size(), again, error) || !SameShape(root, again))
    std::abort();
  return 0;
}

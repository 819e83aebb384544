/*
 * Orders narrow strings with ASCII letters folded to lower case and other bytes compared as
 * unsigned values; when one string is a prefix of the other the shorter comes first, so "ab"
 * precedes "ABC".
 */
#include "FaynAppFramework/Foundation/Common.h"

#include <algorithm>

namespace Fayn {

namespace {

unsigned char FoldLower(char theChar) {
  const unsigned char aChar = static_cast<unsigned char>(theChar);
  return aChar >= 'A' && aChar <= 'Z' ? static_cast<unsigned char>(aChar - 'A' + 'a') : aChar;
}

}  // namespace

bool StringLessNoCase::operator()(const std::string& inA, const std::string& inB) const {
  const size_t aCount = std::min(inA.size(), inB.size());
  for (size_t i = 0; i < aCount; ++i) {
    const unsigned char aLeft = FoldLower(inA[i]);
    const unsigned char aRight = FoldLower(inB[i]);
    if (aLeft != aRight) return aLeft < aRight;
  }
  return inA.size() < inB.size();
}

}  // namespace Fayn

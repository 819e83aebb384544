/*
 * Orders strings by _wcsicmp, so texts that differ only in case count as equivalent keys.
 */
#include "FaynAppFramework/Foundation/Common.h"

#include "System/WideString.h"

namespace Fayn {

bool WStringLessNoCase::operator()(const FaynString& inA, const FaynString& inB) const {
  return _wcsicmp(inA.c_str(), inB.c_str()) < 0;
}

}  // namespace Fayn

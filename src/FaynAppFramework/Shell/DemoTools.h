// Developer helpers around demo files.
#pragma once

#include <string>

namespace Fayn {

// The numbered demos thePrefix + N + ".dmo" (thePrefix may hold a folder): the largest N found, 0 when
// none. With deleteOldest, when at least theKeep numbers exist the smallest one's file is deleted (its
// number still counts).
int GetMaxDemoFileNum(const std::string& thePrefix, int theKeep, bool deleteOldest);

}  // namespace Fayn

#include "BorlLib/SafeRand.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <mutex>

#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Foundation/MTRand.h"

namespace BorlLib {

int SafeRand() {
  static std::once_flag sSeeded;
  std::call_once(sSeeded, [] { std::srand(static_cast<unsigned>(std::time(nullptr))); });

  Fayn::FaynAppBase* app = Fayn::gFaynAppBase;
  if (app != nullptr && app->mLoadingThreadStarted && !app->mLoadingThreadCompleted) return std::rand();
  return Fayn::Rand();
}

int IntRange(int low, int high) {
  if (low == high) return low;
  if (low > high) {
    int t = low;
    low = high;
    high = t;
  }
  // 64-bit so the full int range does not overflow the span.
  const int64_t span = static_cast<int64_t>(high) - low + 1;
  return static_cast<int>(low + SafeRand() % span);
}

}  // namespace BorlLib

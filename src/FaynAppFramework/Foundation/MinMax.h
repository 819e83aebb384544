// Minimum and maximum of two values of different types, returning the first argument's type. The
// comparison is made in the usual arithmetic conversion of both types (so int against unsigned long compares
// unsigned); only a returned second argument is converted to the first's type.
#pragma once

#include <type_traits>

namespace Fayn {

template <typename T1, typename T2>
T1 min(T1 a, T2 b) {
  using C = std::common_type_t<T1, T2>;
  return static_cast<C>(a) < static_cast<C>(b) ? a : static_cast<T1>(b);
}

template <typename T1, typename T2>
T1 max(T1 a, T2 b) {
  using C = std::common_type_t<T1, T2>;
  return static_cast<C>(a) > static_cast<C>(b) ? a : static_cast<T1>(b);
}

}  // namespace Fayn

#include "System/LastError.h"

#include <cstdint>

namespace Halvorn {

pthread_key_t sErrorKey;
pthread_once_t sErrorInitControl = PTHREAD_ONCE_INIT;

void ErrorKeyDestructor(void*) {
  // The value is stored in the slot itself; there is nothing to free.
}

void InitError() { pthread_key_create(&sErrorKey, ErrorKeyDestructor); }

DWORD GetMappedError(int16_t inHostError) {
  // Indexed by -33 minus the host error, for the host errors -33 to -61.
  static const DWORD kTable[29] = {112,  112, 1200, 996, 161,  110,  38,  1392, 112, 4,
                                   2,    19,  33,   108, 170,  52,   110, 87,   6,   111,
                                   4304, 5,   1230, 15,  1607, 4318, 52,  1200, 5};
  if (inHostError == 0) {
    return 0;
  }
  if (inHostError == -5000) {
    return 5;
  }
  if (inHostError <= -33 && inHostError >= -61) {
    return kTable[-33 - inHostError];
  }
  return 1360;
}

}  // namespace Halvorn

DWORD GetLastError() {
  pthread_once(&Halvorn::sErrorInitControl, Halvorn::InitError);
  return static_cast<DWORD>(reinterpret_cast<uintptr_t>(pthread_getspecific(Halvorn::sErrorKey)));
}

void SetLastError(DWORD dwErrCode) {
  pthread_once(&Halvorn::sErrorInitControl, Halvorn::InitError);
  pthread_setspecific(Halvorn::sErrorKey, reinterpret_cast<void*>(static_cast<uintptr_t>(dwErrCode)));
}

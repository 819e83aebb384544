// Formatted debug output, handed to the layer's debug channel.
#include "FaynAppFramework/Foundation/Common.h"

#include "Module/HostStubs.h"

namespace Fayn {

void OutputDebugStrF(const char* fmt, ...) {
  va_list anArgs;
  va_start(anArgs, fmt);
  const std::string aText = vformat(fmt, anArgs);
  va_end(anArgs);
  OutputDebugStringA(aText.c_str());
}

void OutputDebugStrF(const wchar_t* fmt, ...) {
  va_list anArgs;
  va_start(anArgs, fmt);
  const FaynString aText = vformat(fmt, anArgs);
  va_end(anArgs);
  OutputDebugStringW(aText.c_str());
}

}  // namespace Fayn

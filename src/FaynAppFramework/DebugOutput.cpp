// Formatted debug output. The host has no debugger channel, so the text goes nowhere.
#include "FaynAppFramework/Common.h"

namespace Fayn {

void OutputDebugStrF(const char* fmt, ...)
{
    va_list anArgs;
    va_start(anArgs, fmt);
    const std::string aText = vformat(fmt, anArgs);
    va_end(anArgs);
    (void)aText;
}

void OutputDebugStrF(const wchar_t* fmt, ...)
{
    va_list anArgs;
    va_start(anArgs, fmt);
    const FaynString aText = vformat(fmt, anArgs);
    va_end(anArgs);
    (void)aText;
}

}  // namespace Fayn

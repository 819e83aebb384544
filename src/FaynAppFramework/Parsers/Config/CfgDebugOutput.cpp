// Where the config machine's diagnostics go: the framework's debug channel always, stderr on request.
#include "FaynAppFramework/Parsers/Config/CfgMachine.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Fayn {

static std::atomic<bool> sEchoSwitch{false};

void CfgSetDebugEcho(bool theEcho) { sEchoSwitch = theEcho; }

bool CfgDebugEchoOn() {
  if (sEchoSwitch) return true;
  const char* aValue = std::getenv("PELLACORD_CFG_DEBUG");
  return aValue != nullptr && aValue[0] != 0 && std::strcmp(aValue, "0") != 0;
}

void CfgDebugWrite(const std::string& theText) {
  OutputDebugStrF("%s", theText.c_str());
  if (CfgDebugEchoOn()) {
    std::fputs(theText.c_str(), stderr);
    std::fflush(stderr);
  }
}

}  // namespace Fayn

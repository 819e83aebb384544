// Which Windows family the program runs on, a one-line system description and one line per processor
// for crash reports and diagnostics. On this host the Windows answers are false or empty.
#pragma once

#include <string>
#include <vector>

namespace Fayn {

bool CheckFor98Mill();
bool CheckForVista();

// Empty when the platform reports no Windows version, as it does on this host.
std::string GetOSVersionString();
// Replaces theList with one line per processor described in the registry (none on this host).
void GetProcessorInfoStrings(std::vector<std::string>& theList);

// The description of a Windows version record: "Windows XP Build 2600 Service Pack 2" and the like.
std::string FormatOSVersion(unsigned thePlatformId, unsigned theMajor, unsigned theMinor, unsigned theBuild,
                            const std::string& theServicePack);

}  // namespace Fayn

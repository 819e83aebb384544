// Feeds arbitrary text to the map sparkle list reader: however many lines and whatever they hold, the count
// stays inside the tables, with the entry after the last one free.
#include "FaynAppFramework/Particles/SparkleList.h"
#include "FuzzFiles.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  static const std::string sFolder = FuzzMakeUserFolder("sparkle");
  FuzzWriteFile(sFolder + "/Zone2Sparc.txt", theData, theSize);
  Fayn::ReadSparcleFileAt(sFolder + "/Zone2Sparc.txt");
  if (Fayn::SparcleCount < 0 || Fayn::SparcleCount >= Fayn::kMaxSparcles) abort();
  return 0;
}

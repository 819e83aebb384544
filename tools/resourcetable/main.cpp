// pellacord-resourcetable TABLE.csv HEADER_INCLUDE OUT.h OUT.cpp
// Writes the game's resource table; a faulty table fails the build with the line and the fault.
#include "ResourceTableWriter.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// The text goes to a sibling .tmp file that is renamed only once complete, so a failed write never
// leaves a truncated file at thePath.
bool WriteFile(const std::string& thePath, const std::string& theText) {
  const std::string aTemp = thePath + ".tmp";
  {
    std::ofstream anOut(aTemp, std::ios::binary | std::ios::trunc);
    anOut << theText;
    // Flushing before the test brings a disk error into the stream's state; the inner scope then
    // closes the file before the rename.
    anOut.flush();
    if (!anOut) return false;
  }
  return std::rename(aTemp.c_str(), thePath.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: pellacord-resourcetable TABLE.csv HEADER_INCLUDE OUT.h OUT.cpp\n";
    return 2;
  }
  // Binary mode passes line endings through unchanged; ReadTable strips a trailing carriage return
  // itself.
  std::ifstream anIn(argv[1], std::ios::binary);
  if (!anIn) {
    std::cerr << argv[1] << ": cannot read\n";
    return 1;
  }
  std::ostringstream aText;
  aText << anIn.rdbuf();
  std::vector<ResourceTable::Row> aRows;
  std::string anError;
  if (!ResourceTable::ReadTable(aText.str(), aRows, anError)) {
    std::cerr << argv[1] << ": " << anError << "\n";
    return 1;
  }
  if (!WriteFile(argv[3], ResourceTable::WriteHeader(aRows)) ||
      !WriteFile(argv[4], ResourceTable::WriteSource(aRows, argv[2]))) {
    std::cerr << "pellacord-resourcetable: cannot write the output\n";
    return 1;
  }
  return 0;
}

// Makes the stand-in data set. So far it writes the sample images.
//
//   pellacord-standin [--alpha-after-name] OUTPUT_FOLDER
//
// --alpha-after-name names alpha images "name_" instead of "_name".
#include "StandinImages.h"

#include <cstdio>
#include <cstring>

int main(int theArgc, char** theArgv) {
  bool alphaAfterName = false;
  const char* aFolder = nullptr;
  for (int i = 1; i < theArgc; ++i) {
    if (std::strcmp(theArgv[i], "--alpha-after-name") == 0) {
      alphaAfterName = true;
    } else if (aFolder == nullptr && theArgv[i][0] != '-') {
      aFolder = theArgv[i];
    } else {
      aFolder = nullptr;
      break;
    }
  }
  if (aFolder == nullptr) {
    std::fprintf(stderr, "usage: %s [--alpha-after-name] OUTPUT_FOLDER\n", theArgv[0]);
    return 2;
  }
  if (!Standin::WriteSampleSet(aFolder, alphaAfterName)) {
    std::fprintf(stderr, "%s: could not write the sample images into %s\n", theArgv[0], aFolder);
    return 1;
  }
  return 0;
}

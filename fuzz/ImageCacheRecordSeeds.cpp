// Writes seeds for the image cache record reader into the folder given as the only argument: records of
// plain and palettised images with and without triangle representations, and some of them cut short.
#include "FaynAppFramework/Blitters/DDImageCache.h"
#include "FuzzFiles.h"
#include "Support/ImageRecordSamples.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::string aFolder = std::string(argv[1]) + "/";
  bool ok = true;
  for (bool isPalettised : {false, true}) {
    const std::string aKind = isPalettised ? "palettised" : "plain";
    for (bool withTriangles : {false, true}) {
      auto anImage = withTriangles ? TestSupport::DiscRecordImage(isPalettised)
                                   : TestSupport::TwoPixelRecordImage(isPalettised);
      std::vector<uint8_t> aRecord(size_t(Fayn::ImageRecordSize(*anImage)));
      ok &= !aRecord.empty() && Fayn::WriteImageRecord(*anImage, aRecord);
      const std::string aName = aFolder + aKind + (withTriangles ? "-triangles" : "-two-pixels");
      ok &= FuzzSaveFile(aName, aRecord.data(), aRecord.size());
      if (withTriangles) ok &= FuzzSaveFile(aName + "-cut", aRecord.data(), aRecord.size() - 30);
    }
  }
  return ok ? 0 : 1;
}

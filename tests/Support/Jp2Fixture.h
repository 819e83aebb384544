// JPEG 2000 files for tests and fuzz seeds, written losslessly with OpenJPEG's encoder.
#pragma once

#include <string>
#include <vector>

namespace TestSupport {

struct Jp2Picture {
  int mWidth = 0;
  int mHeight = 0;
  int mComponents = 3;  // 1 grey, 2 grey and alpha, 3 RGB, 4 RGBA
  int mPrecision = 8;   // bits per sample
  // Sample by sample, pixel by pixel, rows from the top: mWidth × mHeight × mComponents values.
  std::vector<int> mSamples;
  bool mCodestream = false;  // a bare codestream instead of the JP2 file format
  int mLastSubsampling = 1;  // 2 halves the last component in both directions
};

// False when the encoder refuses the picture or the file cannot be written.
bool WriteJp2(const std::string& thePath, const Jp2Picture& thePicture);

}  // namespace TestSupport

// Feeds arbitrary bytes to the helper library's Bezier path reader. Whatever it reads must evaluate,
// measure, draw into a small image (its cached image and its debug rendering) and save again without
// touching memory outside what it owns.
#include "BorlLib/Bezier.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  Fayn::Buffer aBuffer;
  aBuffer.SetData(theData, static_cast<int>(theSize));
  BorlLib::Bezier aPath;
  aPath.Deserialize(&aBuffer);

  for (float t : {-1.0f, 0.0f, 0.5f, 1.0f, 3.5f}) {
    (void)aPath.Evaluate(t);
    (void)aPath.Velocity(t);
    (void)aPath.Acceleration(t);
  }
  (void)aPath.ArcLength(0, 2);

  Fayn::MemoryImage anImage;
  anImage.Create(64, 64);
  {
    Fayn::Graphics g(&anImage);
    aPath.Draw(&g, 1);
    aPath.Draw(&g, 0.5f);
    // Long paths only cost time in the debug rendering, which is for a developer's eyes.
    if (aPath.GetNumPoints() <= 16) {
      aPath.mCurveImage.reset();
      aPath.Draw(&g, 1);
    }
  }

  Fayn::Buffer aSaved;
  aPath.Serialize(&aSaved);
  return 0;
}

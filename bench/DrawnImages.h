// The transformed images a draw blits, counted on the tests' recording image, so that a benchmark can check
// that its anchor draws as many pictures as the code it measures, or draws the same. Header-only, shared by
// the benchmarks of this folder that draw through an anchor.
#pragma once

#include <benchmark/benchmark.h>

#include "FaynAppFramework/Drawing/Graphics.h"
#include "Support/RecordingImage.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace BenchSupport {

// The transformed images theDraw(g) blits on an 800 x 600 screen.
template <typename Draw>
size_t ImagesDrawn(Draw theDraw) {
  Support::RecordingImage aScreen(800, 600);
  {
    Fayn::Graphics g(&aScreen);
    theDraw(g);
  }
  return aScreen.mMatrices.size();
}

// Whether the anchor draws as many images as ours, within a twentieth (ours leaves out the few particles
// that have faded or just died), and ours at least theLeast; otherwise the benchmark is skipped, naming both
// counts. Both counts go in the counters.
inline bool SameImageCount(benchmark::State& state, size_t theOurs, size_t theAnchor, size_t theLeast) {
  if (theOurs < theLeast || size_t(std::labs(long(theOurs) - long(theAnchor))) > theAnchor / 20) {
    state.SkipWithError(
        ("ours draws " + std::to_string(theOurs) + " images, the anchor " + std::to_string(theAnchor))
            .c_str());
    return false;
  }
  state.counters["images"] = double(theOurs);
  state.counters["anchor_images"] = double(theAnchor);
  return true;
}

// Ends the run unless isSame: an anchor that draws otherwise than the code measured makes the comparison mean
// nothing. theWhere names the measured drawing and the frame's kind ("the animation's at update").
inline void RequireSameDrawing(bool isSame, const char* theWhere, int theFrame) {
  if (isSame) return;
  std::fprintf(stderr, "the plain drawing differs from %s %d\n", theWhere, theFrame);
  std::abort();
}

}  // namespace BenchSupport

// Drawing operations of a memory image that draw nothing yet: transformed blits.
#include "FaynAppFramework/Images/MemoryImage.h"

namespace Fayn {

// The four bodies are empty: a call changes no pixel and does not reach BitsChanged. BltF passes
// its work to BltRotated, so its only effect is to mark the source image as drawn.
void MemoryImage::BltRotated(Image*, float, float, const TRect<int>&, const TRect<int>&, const Color&, int,
                             double, float, float) {}
void MemoryImage::BltStretched(Image*, const TRect<int>&, const TRect<int>&, const TRect<int>&, const Color&,
                               int, bool, bool) {}
void MemoryImage::BltMatrix(Image*, float, float, const FaynMatrix3&, const TRect<int>&, const Color&, int,
                            const TRect<int>&, bool) {}
void MemoryImage::BltTriangles(Image*, const FaynVertex2D (*)[3], int, const Color&, int, float, float, bool,
                               const TRect<int>*) {}

}  // namespace Fayn

// The software drawing face of a memory image.
#include "FaynAppFramework/Images/MemoryImage.h"

namespace Fayn {

void MemoryImage::Clear() {}
void MemoryImage::ClearRect(const TRect<int>&) {}
void MemoryImage::WinFillRect(const TRect<int>&, const Color&, int) {}
void MemoryImage::FillScanLinesWithCoverage(Span*, int, const Color&, int, const unsigned char*, int, int,
                                            int, int) {}
void MemoryImage::Blt(Image*, int, int, const TRect<int>&, const Color&, int) {}
void MemoryImage::BltF(Image*, float, float, const TRect<int>&, const TRect<int>&, const Color&, int) {}

// Lines and transformed blits draw nothing yet.
void MemoryImage::DrawLine(double, double, double, double, const Color&, int, bool) {}
void MemoryImage::BltRotated(Image*, float, float, const TRect<int>&, const TRect<int>&, const Color&, int,
                             double, float, float) {}
void MemoryImage::BltStretched(Image*, const TRect<int>&, const TRect<int>&, const TRect<int>&, const Color&,
                               int, bool, bool) {}
void MemoryImage::BltMatrix(Image*, float, float, const FaynMatrix3&, const TRect<int>&, const Color&, int,
                            const TRect<int>&, bool) {}
void MemoryImage::BltTriangles(Image*, const FaynVertex2D (*)[3], int, const Color&, int, float, float, bool,
                               const TRect<int>*) {}

}  // namespace Fayn

// The device of a context whose destination can be drawn into neither by the 3D device nor in software:
// every drawing call is dropped, so measuring and layout still work through it.
#pragma once

#include "FaynAppFramework/Renderer/RenderDevice.h"

namespace Fayn {

class NullRenderDevice final : public RenderDevice {
 public:
  NullRenderDevice() = default;
  ~NullRenderDevice() = default;

  // The one instance shared by every context that falls back to it.
  static NullRenderDevice* Get();

  RenderDevice3D* Get3D() override { return nullptr; }
  bool CanFillPoly() override { return false; }
  HRenderContext CreateContext(Image*, const HRenderContext&) override {
    return HRenderContext(uintptr_t(1));
  }
  void DeleteContext(const HRenderContext&) override {}
  void SetCurrentContext(const HRenderContext&) override {}
  HRenderContext GetCurrentContext() const override { return HRenderContext(uintptr_t(1)); }
  void PushState() override {}
  void PopState() override {}
  void ClearRect(const TRect<int>&) override {}
  void WinFillRect(const TRect<int>&, const Color&, int) override {}
  void FillScanLinesWithCoverage(Span*, int, const Color&, int, const unsigned char*, int, int, int,
                                 int) override {}
  void FillPoly(const TPoint<int>*, int, const TRect<int>*, const Color&, int, int, int) override {}
  void DrawLine(double, double, double, double, const Color&, int, bool) override {}
  void Blt(Image*, int, int, const TRect<int>&, const Color&, int) override {}
  void BltF(Image*, float, float, const TRect<int>&, const TRect<int>&, const Color&, int) override {}
  void BltRotated(Image*, float, float, const TRect<int>&, const TRect<int>&, const Color&, int, double,
                  float, float) override {}
  void BltMatrix(Image*, float, float, const FaynMatrix3&, const TRect<int>&, const Color&, int,
                 const TRect<int>&, bool) override {}
  void BltTriangles(Image*, const FaynVertex2D (*)[3], int, const Color&, int, float, float, bool,
                    const TRect<int>*) override {}
  void BltMirror(Image*, int, int, const TRect<int>&, const Color&, int) override {}
  void BltStretched(Image*, const TRect<int>&, const TRect<int>&, const TRect<int>&, const Color&, int, bool,
                    bool) override {}
};

}  // namespace Fayn

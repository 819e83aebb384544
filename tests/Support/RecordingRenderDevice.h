// A 3D render device that draws nothing and records every call it receives, in order, with its numeric
// arguments (rectangles as x, y, width, height; colours packed 0xAARRGGBB; pointers omitted). Answers come
// from public fields the test sets.
#pragma once

#include "FaynAppFramework/Renderer/RenderDevice.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace Support {

class RecordingRenderDevice final : public Fayn::RenderDevice3D {
 public:
  struct Call {
    std::string mName;
    std::vector<double> mArgs;
    bool operator==(const Call& theOther) const = default;
  };

  std::vector<Call> mCalls;
  uint32_t mCapsFlags = 0;
  Fayn::HRenderContext mCurrentContext = Fayn::HRenderContext(uintptr_t(1));

  RecordingRenderDevice() = default;
  ~RecordingRenderDevice() = default;

  // The calls of one name, in order.
  std::vector<Call> CallsNamed(const std::string& theName) const {
    std::vector<Call> aCalls;
    for (const Call& aCall : mCalls)
      if (aCall.mName == theName) aCalls.push_back(aCall);
    return aCalls;
  }

  Fayn::RenderDevice3D* Get3D() override { return Record("Get3D", {}), this; }
  bool CanFillPoly() override { return Record("CanFillPoly", {}), true; }
  Fayn::HRenderContext CreateContext(Fayn::Image*, const Fayn::HRenderContext&) override {
    Record("CreateContext", {});
    return Fayn::HRenderContext(uintptr_t(1));
  }
  void DeleteContext(const Fayn::HRenderContext&) override { Record("DeleteContext", {}); }
  void SetCurrentContext(const Fayn::HRenderContext& theContext) override {
    Record("SetCurrentContext", {});
    mCurrentContext = theContext;
  }
  Fayn::HRenderContext GetCurrentContext() const override { return mCurrentContext; }
  void PushState() override { Record("PushState", {}); }
  void PopState() override { Record("PopState", {}); }
  void ClearRect(const Fayn::TRect<int>& r) override { Record("ClearRect", Rect(r)); }
  void WinFillRect(const Fayn::TRect<int>& r, const Fayn::Color& c, int theDrawMode) override {
    Record("WinFillRect", Rect(r, {Packed(c), double(theDrawMode)}));
  }
  void FillScanLinesWithCoverage(Span*, int theCount, const Fayn::Color& c, int theDrawMode,
                                 const unsigned char*, int theCoverX, int theCoverY, int theCoverWidth,
                                 int theCoverHeight) override {
    Record("FillScanLinesWithCoverage", {double(theCount), Packed(c), double(theDrawMode), double(theCoverX),
                                         double(theCoverY), double(theCoverWidth), double(theCoverHeight)});
  }
  void FillPoly(const Fayn::TPoint<int>*, int theCount, const Fayn::TRect<int>*, const Fayn::Color& c,
                int theDrawMode, int theOffsetX, int theOffsetY) override {
    Record("FillPoly",
           {double(theCount), Packed(c), double(theDrawMode), double(theOffsetX), double(theOffsetY)});
  }
  void DrawLine(double x1, double y1, double x2, double y2, const Fayn::Color& c, int theDrawMode,
                bool antiAlias) override {
    Record("DrawLine", {x1, y1, x2, y2, Packed(c), double(theDrawMode), double(antiAlias)});
  }
  void Blt(Fayn::Image*, int x, int y, const Fayn::TRect<int>& r, const Fayn::Color& c,
           int theDrawMode) override {
    Record("Blt", Rect(r, {double(x), double(y), Packed(c), double(theDrawMode)}));
  }
  void BltF(Fayn::Image*, float x, float y, const Fayn::TRect<int>& r, const Fayn::TRect<int>&,
            const Fayn::Color& c, int theDrawMode) override {
    Record("BltF", Rect(r, {double(x), double(y), Packed(c), double(theDrawMode)}));
  }
  void BltRotated(Fayn::Image*, float x, float y, const Fayn::TRect<int>& r, const Fayn::TRect<int>&,
                  const Fayn::Color& c, int theDrawMode, double theRot, float cx, float cy) override {
    Record("BltRotated", Rect(r, {double(x), double(y), Packed(c), double(theDrawMode), theRot, cx, cy}));
  }
  void BltMatrix(Fayn::Image*, float x, float y, const Fayn::FaynMatrix3&, const Fayn::TRect<int>&,
                 const Fayn::Color& c, int theDrawMode, const Fayn::TRect<int>& r, bool blend) override {
    Record("BltMatrix", Rect(r, {double(x), double(y), Packed(c), double(theDrawMode), double(blend)}));
  }
  void BltTriangles(Fayn::Image*, const Fayn::FaynVertex2D (*)[3], int theCount, const Fayn::Color& c,
                    int theDrawMode, float tx, float ty, bool blend, const Fayn::TRect<int>*) override {
    Record("BltTriangles", {double(theCount), Packed(c), double(theDrawMode), tx, ty, double(blend)});
  }
  void BltMirror(Fayn::Image*, int x, int y, const Fayn::TRect<int>& r, const Fayn::Color& c,
                 int theDrawMode) override {
    Record("BltMirror", Rect(r, {double(x), double(y), Packed(c), double(theDrawMode)}));
  }
  void BltStretched(Fayn::Image*, const Fayn::TRect<int>& d, const Fayn::TRect<int>& r,
                    const Fayn::TRect<int>&, const Fayn::Color& c, int theDrawMode, bool fastStretch,
                    bool mirror) override {
    Record("BltStretched",
           Rect(d, Rect(r, {Packed(c), double(theDrawMode), double(fastStretch), double(mirror)})));
  }

  bool InitFromDDInterface(Fayn::DDInterface*, Fayn::DDInterface::EResult*, bool testOnly, bool*) override {
    return Record("InitFromDDInterface", {double(testOnly)}), true;
  }
  void Cleanup() override { Record("Cleanup", {}); }
  bool Flush(uint32_t theFlags) override { return Record("Flush", {double(theFlags)}), true; }
  bool Present(const RECT*, const RECT*) override { return Record("Present", {}), true; }
  uint32_t GetCapsFlags() override { return Record("GetCapsFlags", {}), mCapsFlags; }
  int GetMaxTextureStages() override { return Record("GetMaxTextureStages", {}), 1; }
  std::string GetInfoString(EInfoString theKind) override {
    return Record("GetInfoString", {double(theKind)}), std::string();
  }
  void GetBackBufferDimensions(uint32_t& w, uint32_t& h) override {
    Record("GetBackBufferDimensions", {});
    w = h = 0;
  }
  bool SceneBegun() override { return Record("SceneBegun", {}), false; }
  bool CreateImageRenderData(Fayn::MemoryImage*) override {
    return Record("CreateImageRenderData", {}), false;
  }
  void RemoveImageRenderData(Fayn::MemoryImage*) override { Record("RemoveImageRenderData", {}); }
  bool RecoverImageBitsFromRenderData(Fayn::MemoryImage*) override {
    return Record("RecoverImageBitsFromRenderData", {}), false;
  }
  int GetTextureMemorySize(Fayn::MemoryImage*) override { return Record("GetTextureMemorySize", {}), 0; }
  Fayn::PixelFormat GetTextureFormat(Fayn::MemoryImage*) override {
    return Record("GetTextureFormat", {}), Fayn::PixelFormat_Unknown;
  }
  IUnknown* GetBackBufferSurface() override { return Record("GetBackBufferSurface", {}), nullptr; }
  IUnknown* CreateSurface(int w, int h, bool renderTarget, bool texture) override {
    return Record("CreateSurface", {double(w), double(h), double(renderTarget), double(texture)}), nullptr;
  }
  bool CanBltSurface(bool b) override { return Record("CanBltSurface", {double(b)}), false; }
  void BltSurface(IUnknown*, const Fayn::TRect<int>& d, const Fayn::TRect<int>& s) override {
    Record("BltSurface", Rect(d, Rect(s)));
  }
  bool SetRenderTargetSurface(IUnknown*) override { return Record("SetRenderTargetSurface", {}), false; }
  bool SetRenderTarget(Fayn::Image*) override { return Record("SetRenderTarget", {}), false; }
  Fayn::DDImage* SwapScreenImage(Fayn::DDImage*&, IUnknown*&) override {
    return Record("SwapScreenImage", {}), nullptr;
  }
  void DrawPrimitiveEx(uint32_t theFormat, Fayn::Graphics3D::EPrimitiveType theType, const Fayn::FaynVertex*,
                       int theCount, const Fayn::Color& c, int theDrawMode, float tx, float ty,
                       bool blend) override {
    Record("DrawPrimitiveEx", {double(theFormat), double(theType), double(theCount), Packed(c),
                               double(theDrawMode), tx, ty, double(blend)});
  }
  void SetBltDepth(float d) override { Record("SetBltDepth", {d}); }
  void PushTransform(const Fayn::FaynMatrix3&, bool concatenate) override {
    Record("PushTransform", {double(concatenate)});
  }
  void PopTransform() override { Record("PopTransform", {}); }
  void ClearColorBuffer(const Fayn::Color& c) override { Record("ClearColorBuffer", {Packed(c)}); }
  void ClearDepthBuffer() override { Record("ClearDepthBuffer", {}); }
  void SetDepthState(Fayn::Graphics3D::ECompareFunc f, bool write) override {
    Record("SetDepthState", {double(f), double(write)});
  }
  void SetAlphaTest(Fayn::Graphics3D::ECompareFunc f, int ref) override {
    Record("SetAlphaTest", {double(f), double(ref)});
  }
  void SetWireframe(bool b) override { Record("SetWireframe", {double(b)}); }
  void SetBlend(Fayn::Graphics3D::EBlendMode s, Fayn::Graphics3D::EBlendMode d) override {
    Record("SetBlend", {double(s), double(d)});
  }
  void SetBackfaceCulling(bool cw, bool ccw) override {
    Record("SetBackfaceCulling", {double(cw), double(ccw)});
  }
  void SetLightingEnabled(bool b) override { Record("SetLightingEnabled", {double(b)}); }
  void SetLightEnabled(int i, bool b) override { Record("SetLightEnabled", {double(i), double(b)}); }
  void SetPointLight(int i, const Fayn::FaynVector3&, const Fayn::Graphics3D::LightColors&, float range,
                     const Fayn::FaynVector3&) override {
    Record("SetPointLight", {double(i), range});
  }
  void SetDirectionalLight(int i, const Fayn::FaynVector3&, const Fayn::Graphics3D::LightColors&) override {
    Record("SetDirectionalLight", {double(i)});
  }
  void SetGlobalAmbient(const Fayn::Color& c) override { Record("SetGlobalAmbient", {Packed(c)}); }
  void SetMaterialAmbient(const Fayn::Color& c, int s) override {
    Record("SetMaterialAmbient", {Packed(c), double(s)});
  }
  void SetMaterialDiffuse(const Fayn::Color& c, int s) override {
    Record("SetMaterialDiffuse", {Packed(c), double(s)});
  }
  void SetMaterialSpecular(const Fayn::Color& c, int s, float p) override {
    Record("SetMaterialSpecular", {Packed(c), double(s), p});
  }
  void SetMaterialEmissive(const Fayn::Color& c, int s) override {
    Record("SetMaterialEmissive", {Packed(c), double(s)});
  }
  void SetWorldTransform(const Fayn::FaynMatrix4* m) override {
    Record("SetWorldTransform", {double(m != nullptr)});
  }
  void SetViewTransform(const Fayn::FaynMatrix4* m) override {
    Record("SetViewTransform", {double(m != nullptr)});
  }
  void SetProjectionTransform(const Fayn::FaynMatrix4* m) override {
    Record("SetProjectionTransform", {double(m != nullptr)});
  }
  void SetTextureTransform(int stage, const Fayn::FaynMatrix4* m, int dims) override {
    Record("SetTextureTransform", {double(stage), double(m != nullptr), double(dims)});
  }
  bool SetTexture(int stage, Fayn::Image* i) override {
    return Record("SetTexture", {double(stage), double(i != nullptr)}), true;
  }
  void SetTextureWrap(int stage, bool b) override { Record("SetTextureWrap", {double(stage), double(b)}); }
  void SetTextureLinearFilter(int stage, bool b) override {
    Record("SetTextureLinearFilter", {double(stage), double(b)});
  }
  void SetTextureCoordSource(int stage, int set, Fayn::Graphics3D::ETexCoordGen g) override {
    Record("SetTextureCoordSource", {double(stage), double(set), double(g)});
  }
  void SetTextureFactor(int f) override { Record("SetTextureFactor", {double(f)}); }
  Fayn::RenderEffect* GetEffect(Fayn::RenderEffectDefinition*) override {
    return Record("GetEffect", {}), nullptr;
  }
  bool Load3DObject(Fayn::D3DObject*) override { return Record("Load3DObject", {}), false; }
  void Render3DObject(Fayn::D3DObject*, const Fayn::FaynMatrix4&, const Fayn::Color& c,
                      bool useDefault) override {
    Record("Render3DObject", {Packed(c), double(useDefault)});
  }

 private:
  void Record(const char* theName, std::vector<double> theArgs) {
    mCalls.push_back({theName, std::move(theArgs)});
  }
  static double Packed(const Fayn::Color& c) {
    return double((uint32_t(c.mAlpha & 0xFF) << 24) | (uint32_t(c.mRed & 0xFF) << 16) |
                  (uint32_t(c.mGreen & 0xFF) << 8) | uint32_t(c.mBlue & 0xFF));
  }
  static std::vector<double> Rect(const Fayn::TRect<int>& r, std::vector<double> theRest = {}) {
    std::vector<double> anArgs{double(r.mX), double(r.mY), double(r.mWidth), double(r.mHeight)};
    anArgs.insert(anArgs.end(), theRest.begin(), theRest.end());
    return anArgs;
  }
};

}  // namespace Support

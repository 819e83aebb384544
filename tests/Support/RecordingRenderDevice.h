// A 3D render device that draws nothing and records every call it receives, in order, with its numeric
// arguments (rectangles as x, y, width, height; colours packed 0xAARRGGBB; pointers omitted). Answers come
// from public fields the test sets. Like the real device it hands out one context per render-target image
// (invalid for any other image, without a device call), tracks the current one, and notes for every call
// which context was current, so a test can tell that each context selected itself before drawing.
#pragma once

#include "FaynAppFramework/Foundation/FaynMatrix.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Renderer/RenderDevice.h"
#include "Support/CallRecorder.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Support {

// Funnels its calls through two private methods: Ask logs a call with the context current at that
// moment, and Draw does the same and then checks that this context is live. Context handling runs
// CreateContext, SetCurrentContext, draws, DeleteContext, and the log entry is written before the
// state changes, so a selection appears under the context it replaces. Lists such as mBltImages
// grow by one entry per matching call until cleared, while the copies of spans, coverage, points
// and vertices hold only the latest call's data. Scoped3DDevice installs an instance as the
// application's device.
class RecordingRenderDevice final : public Fayn::RenderDevice3D, public CallRecorder {
 public:
  uint32_t mCapsFlags = 0;
  bool mCanFillPoly = true;
  // Starts at handle 1, which is never in mLiveContexts, so a draw made before any context is
  // selected counts as stray.
  Fayn::HRenderContext mCurrentContext = Fayn::HRenderContext(uintptr_t(1));
  // Parallel to mCalls: the current context when each call arrived.
  std::vector<Fayn::HRenderContext> mCallContexts;
  // Drawing calls that arrived while no live context of this device was current.
  int mStrayDraws = 0;
  // Contexts made and not yet deleted, each with the one it was derived from.
  std::map<uintptr_t, Fayn::HRenderContext> mLiveContexts;
  // What GetInfoString answers, by kind; empty for the kinds not set.
  std::map<int, std::string> mInfoStrings;
  // Copies of what the last calls pointed at.
  std::vector<Span> mSpans;
  // Width times height bytes from the last FillScanLinesWithCoverage; empty when either dimension
  // is zero or negative.
  std::vector<unsigned char> mCoverage;
  // The points as passed to the last FillPoly, without the offsets, which are logged as arguments
  // instead.
  std::vector<Fayn::TPoint<int>> mPolyPoints;
  // Flattened triples: triangle i of the last BltTriangles occupies entries 3i to 3i + 2.
  std::vector<Fayn::FaynVertex2D> mTriangleVertices;
  // Raw bytes rather than vertex objects, because the vertex size depends on the format given to
  // DrawPrimitiveEx.
  std::vector<unsigned char> mPrimitiveBytes;
  // One per BltRotated call, in order (clear it with mCalls): which image it drew, clipped to what.
  struct RotatedBlt {
    Fayn::Image* mImage;
    Fayn::TRect<int> mClip;
  };
  std::vector<RotatedBlt> mRotatedBlts;
  // One per image drawing call (each Blt kind and BltTriangles), in order (clear it with mCalls): the image.
  std::vector<Fayn::Image*> mBltImages;
  // One per PushTransform call, in order (clear it with mCalls): the matrix pushed.
  std::vector<Fayn::FaynMatrix3> mPushedTransforms;
  // One per BltMatrix call, in order (clear it with mCalls): its matrix.
  std::vector<Fayn::FaynMatrix3> mBltMatrices;

  RecordingRenderDevice() = default;
  ~RecordingRenderDevice() = default;

  // Forgets the calls and what runs parallel to them, so a long run keeps only its latest frame.
  void ClearRecording() {
    // Empties only the lists that grow with the calls. mStrayDraws, mLiveContexts, the current
    // context and the last-call copies stay, so contexts made before the clear remain usable and
    // stray draws add up over the whole run.
    mCalls.clear();
    // Must be cleared together with mCalls: index i in one describes index i in the other, and
    // AllCallsIn relies on that.
    mCallContexts.clear();
    mRotatedBlts.clear();
    mBltImages.clear();
    mPushedTransforms.clear();
    mBltMatrices.clear();
  }

  // True when every call from theFirst on arrived with theContext current.
  bool AllCallsIn(const Fayn::HRenderContext& theContext, size_t theFirst = 0) const {
    // An empty range gives true, so a test that also needs something to have been drawn has to
    // check the call count itself. The SetCurrentContext call carries the earlier context: after
    // CreateContext (0), SetCurrentContext (1) and Blt (2), the new context matches from theFirst
    // = 2 but not from 1.
    for (size_t i = theFirst; i < mCallContexts.size(); ++i)
      if (!(mCallContexts[i] == theContext)) return false;
    return true;
  }

  // The comma operator runs Ask first and then yields the right-hand value, so the call is logged
  // before it is answered. The other one-line answers below work the same way.
  Fayn::RenderDevice3D* Get3D() override { return Ask("Get3D", {}), this; }
  bool CanFillPoly() override { return Ask("CanFillPoly", {}), mCanFillPoly; }
  // Only render targets get a context, as on the real device; other images are answered without a call.
  Fayn::HRenderContext CreateContext(Fayn::Image* theImage, const Fayn::HRenderContext& theParent) override {
    if (theImage == nullptr || !theImage->HasImageFlag(Fayn::IMAGE_FLAG_RENDER_TARGET))
      return Fayn::HRenderContext();
    // Handles count up and are not reused after a delete, so a stale handle cannot match a newer
    // context.
    const uintptr_t aHandle = mNextContext++;
    Ask("CreateContext", {double(aHandle), double(reinterpret_cast<uintptr_t>(theParent.GetPointer()))});
    // The parent is kept so that DeleteContext can fall back to it. Creating a context does not
    // select it; the caller still has to call SetCurrentContext.
    mLiveContexts[aHandle] = theParent;
    return Fayn::HRenderContext(aHandle);
  }
  void DeleteContext(const Fayn::HRenderContext& theContext) override {
    // Deleting an invalid handle leaves no trace in the log, whereas a valid handle that is not
    // live is logged below and then changes nothing.
    if (!theContext.IsValid()) return;
    const uintptr_t aHandle = reinterpret_cast<uintptr_t>(theContext.GetPointer());
    Ask("DeleteContext", {double(aHandle)});
    auto anItr = mLiveContexts.find(aHandle);
    if (anItr == mLiveContexts.end()) return;
    // The parent has to be read before the erase destroys the entry. With 0x101 derived from
    // 0x100, deleting 0x101 while it is current makes 0x100 current; deleting it while another is
    // current leaves the selection alone.
    if (mCurrentContext == theContext) mCurrentContext = anItr->second;
    mLiveContexts.erase(anItr);
  }
  void SetCurrentContext(const Fayn::HRenderContext& theContext) override {
    Ask("SetCurrentContext", {double(reinterpret_cast<uintptr_t>(theContext.GetPointer()))});
    // Any handle is accepted, live or not; a dead one shows up only when the next Draw raises
    // mStrayDraws.
    mCurrentContext = theContext;
  }
  // Logs nothing, unlike the other queries, so reading the current context does not shift call
  // indices.
  Fayn::HRenderContext GetCurrentContext() const override { return mCurrentContext; }
  void PushState() override { Draw("PushState", {}); }
  void PopState() override { Draw("PopState", {}); }
  void ClearRect(const Fayn::TRect<int>& r) override { Draw("ClearRect", Rect(r)); }
  void WinFillRect(const Fayn::TRect<int>& r, const Fayn::Color& c, int theDrawMode) override {
    // The rectangle's four numbers come first and the extras follow. Integers need the explicit
    // double() because a braced list of doubles rejects a narrowing conversion; floats elsewhere
    // are passed without it.
    Draw("WinFillRect", Rect(r, {Packed(c), double(theDrawMode)}));
  }
  void FillScanLinesWithCoverage(Span* theSpans, int theCount, const Fayn::Color& c, int theDrawMode,
                                 const unsigned char* theCoverage, int theCoverX, int theCoverY,
                                 int theCoverWidth, int theCoverHeight) override {
    // Copied so that the test can read the spans after the caller's array is gone. A negative
    // count copies nothing, but the log below still shows the count as given.
    mSpans.assign(theSpans, theSpans + (theCount > 0 ? theCount : 0));
    // Each dimension is clamped before the conversion to size_t, where a negative value would
    // become a huge length. A 4 by 3 cover copies 12 bytes.
    mCoverage.assign(theCoverage, theCoverage + size_t(theCoverWidth > 0 ? theCoverWidth : 0) *
                                                    size_t(theCoverHeight > 0 ? theCoverHeight : 0));
    Draw("FillScanLinesWithCoverage", {double(theCount), Packed(c), double(theDrawMode), double(theCoverX),
                                       double(theCoverY), double(theCoverWidth), double(theCoverHeight)});
  }
  void FillPoly(const Fayn::TPoint<int>* thePoints, int theCount, const Fayn::TRect<int>*,
                const Fayn::Color& c, int theDrawMode, int theOffsetX, int theOffsetY) override {
    mPolyPoints.assign(thePoints, thePoints + (theCount > 0 ? theCount : 0));
    Draw("FillPoly",
         {double(theCount), Packed(c), double(theDrawMode), double(theOffsetX), double(theOffsetY)});
  }
  void DrawLine(double x1, double y1, double x2, double y2, const Fayn::Color& c, int theDrawMode,
                bool antiAlias) override {
    Draw("DrawLine", {x1, y1, x2, y2, Packed(c), double(theDrawMode), double(antiAlias)});
  }
  void Blt(Fayn::Image* theImage, int x, int y, const Fayn::TRect<int>& r, const Fayn::Color& c,
           int theDrawMode) override {
    mBltImages.push_back(theImage);
    // Argument order is source x, y, width, height (0 to 3), destination x and y (4, 5), colour
    // (6), draw mode (7). The image pointer is kept only in mBltImages.
    Draw("Blt", Rect(r, {double(x), double(y), Packed(c), double(theDrawMode)}));
  }
  void BltF(Fayn::Image* theImage, float x, float y, const Fayn::TRect<int>& r, const Fayn::TRect<int>&,
            const Fayn::Color& c, int theDrawMode) override {
    mBltImages.push_back(theImage);
    // The clip rectangle is not recorded here; among the Blt kinds only BltRotated keeps it.
    Draw("BltF", Rect(r, {double(x), double(y), Packed(c), double(theDrawMode)}));
  }
  void BltRotated(Fayn::Image* theImage, float x, float y, const Fayn::TRect<int>& r,
                  const Fayn::TRect<int>& theClip, const Fayn::Color& c, int theDrawMode, double theRot,
                  float cx, float cy) override {
    mRotatedBlts.push_back({theImage, theClip});
    mBltImages.push_back(theImage);
    Draw("BltRotated", Rect(r, {double(x), double(y), Packed(c), double(theDrawMode), theRot, cx, cy}));
  }
  void BltMatrix(Fayn::Image* theImage, float x, float y, const Fayn::FaynMatrix3& theMatrix,
                 const Fayn::TRect<int>&, const Fayn::Color& c, int theDrawMode, const Fayn::TRect<int>& r,
                 bool blend) override {
    mBltImages.push_back(theImage);
    mBltMatrices.push_back(theMatrix);
    Draw("BltMatrix", Rect(r, {double(x), double(y), Packed(c), double(theDrawMode), double(blend)}));
  }
  void BltTriangles(Fayn::Image* theImage, const Fayn::FaynVertex2D (*theTriangles)[3], int theCount,
                    const Fayn::Color& c, int theDrawMode, float tx, float ty, bool blend,
                    const Fayn::TRect<int>*) override {
    mBltImages.push_back(theImage);
    // theTriangles[0] decays to a pointer to the first vertex, and the triples lie back to back,
    // so two triangles copy six vertices.
    mTriangleVertices.assign(theTriangles[0], theTriangles[0] + 3 * (theCount > 0 ? theCount : 0));
    Draw("BltTriangles", {double(theCount), Packed(c), double(theDrawMode), tx, ty, double(blend)});
  }
  void BltMirror(Fayn::Image* theImage, int x, int y, const Fayn::TRect<int>& r, const Fayn::Color& c,
                 int theDrawMode) override {
    mBltImages.push_back(theImage);
    Draw("BltMirror", Rect(r, {double(x), double(y), Packed(c), double(theDrawMode)}));
  }
  void BltStretched(Fayn::Image* theImage, const Fayn::TRect<int>& d, const Fayn::TRect<int>& r,
                    const Fayn::TRect<int>&, const Fayn::Color& c, int theDrawMode, bool fastStretch,
                    bool mirror) override {
    mBltImages.push_back(theImage);
    // Destination rectangle first (0 to 3), then the source (4 to 7), so the source width is
    // argument 6, not 2 as in the other rectangle blits.
    Draw("BltStretched",
         Rect(d, Rect(r, {Packed(c), double(theDrawMode), double(fastStretch), double(mirror)})));
  }

  bool InitFromDDInterface(Fayn::DDInterface*, Fayn::DDInterface::EResult*, bool testOnly, bool*) override {
    // Reports success without writing through the result pointers, so a caller sees whatever it
    // put there beforehand.
    return Ask("InitFromDDInterface", {double(testOnly)}), true;
  }
  void Cleanup() override { Ask("Cleanup", {}); }
  bool Flush(uint32_t theFlags) override { return Ask("Flush", {double(theFlags)}), true; }
  bool Present(const RECT*, const RECT*) override { return Ask("Present", {}), true; }
  uint32_t GetCapsFlags() override { return Ask("GetCapsFlags", {}), mCapsFlags; }
  int GetMaxTextureStages() override { return Ask("GetMaxTextureStages", {}), 1; }
  std::string GetInfoString(EInfoString theKind) override {
    Ask("GetInfoString", {double(theKind)});
    // Uses find rather than the index operator, so asking for an unset kind does not add an entry
    // to the test's map.
    const auto aText = mInfoStrings.find(theKind);
    return aText != mInfoStrings.end() ? aText->second : std::string();
  }
  void GetBackBufferDimensions(uint32_t& w, uint32_t& h) override {
    Ask("GetBackBufferDimensions", {});
    // Both sizes are answered as zero, so code that divides by them or scales to them needs its
    // own values in a test.
    w = h = 0;
  }
  bool SceneBegun() override { return Ask("SceneBegun", {}), false; }
  bool CreateImageRenderData(Fayn::MemoryImage*) override { return Ask("CreateImageRenderData", {}), false; }
  void RemoveImageRenderData(Fayn::MemoryImage*) override { Ask("RemoveImageRenderData", {}); }
  bool RecoverImageBitsFromRenderData(Fayn::MemoryImage*) override {
    return Ask("RecoverImageBitsFromRenderData", {}), false;
  }
  int GetTextureMemorySize(Fayn::MemoryImage*) override { return Ask("GetTextureMemorySize", {}), 0; }
  Fayn::PixelFormat GetTextureFormat(Fayn::MemoryImage*) override {
    return Ask("GetTextureFormat", {}), Fayn::PixelFormat_Unknown;
  }
  IUnknown* GetBackBufferSurface() override { return Ask("GetBackBufferSurface", {}), nullptr; }
  IUnknown* CreateSurface(int w, int h, bool renderTarget, bool texture) override {
    return Ask("CreateSurface", {double(w), double(h), double(renderTarget), double(texture)}), nullptr;
  }
  bool CanBltSurface(bool b) override { return Ask("CanBltSurface", {double(b)}), false; }
  void BltSurface(IUnknown*, const Fayn::TRect<int>& d, const Fayn::TRect<int>& s) override {
    Draw("BltSurface", Rect(d, Rect(s)));
  }
  // Logged through Draw, so switching targets without a live context counts as a stray draw,
  // although nothing is painted.
  bool SetRenderTargetSurface(IUnknown*) override { return Draw("SetRenderTargetSurface", {}), false; }
  bool SetRenderTarget(Fayn::Image*) override { return Draw("SetRenderTarget", {}), false; }
  Fayn::DDImage* SwapScreenImage(Fayn::DDImage*&, IUnknown*&) override {
    return Draw("SwapScreenImage", {}), nullptr;
  }
  void DrawPrimitiveEx(uint32_t theFormat, Fayn::Graphics3D::EPrimitiveType theType,
                       const Fayn::FaynVertex* theVertices, int theCount, const Fayn::Color& c,
                       int theDrawMode, float tx, float ty, bool blend) override {
    // Only the latest primitive draw's bytes survive, so a test inspecting several draws must read
    // mPrimitiveBytes between them.
    CopyPrimitives(theFormat, theType, theVertices, theCount);
    Draw("DrawPrimitiveEx", {double(theFormat), double(theType), double(theCount), Packed(c),
                             double(theDrawMode), tx, ty, double(blend)});
  }
  void SetBltDepth(float d) override { Draw("SetBltDepth", {d}); }
  void PushTransform(const Fayn::FaynMatrix3& theTransform, bool concatenate) override {
    mPushedTransforms.push_back(theTransform);
    Draw("PushTransform", {double(concatenate)});
  }
  void PopTransform() override { Draw("PopTransform", {}); }
  void ClearColorBuffer(const Fayn::Color& c) override { Draw("ClearColorBuffer", {Packed(c)}); }
  void ClearDepthBuffer() override { Draw("ClearDepthBuffer", {}); }
  void SetDepthState(Fayn::Graphics3D::ECompareFunc f, bool write) override {
    Draw("SetDepthState", {double(f), double(write)});
  }
  void SetAlphaTest(Fayn::Graphics3D::ECompareFunc f, int ref) override {
    Draw("SetAlphaTest", {double(f), double(ref)});
  }
  void SetWireframe(bool b) override { Draw("SetWireframe", {double(b)}); }
  void SetBlend(Fayn::Graphics3D::EBlendMode s, Fayn::Graphics3D::EBlendMode d) override {
    Draw("SetBlend", {double(s), double(d)});
  }
  void SetBackfaceCulling(bool cw, bool ccw) override {
    Draw("SetBackfaceCulling", {double(cw), double(ccw)});
  }
  void SetLightingEnabled(bool b) override { Draw("SetLightingEnabled", {double(b)}); }
  void SetLightEnabled(int i, bool b) override { Draw("SetLightEnabled", {double(i), double(b)}); }
  void SetPointLight(int i, const Fayn::FaynVector3&, const Fayn::Graphics3D::LightColors&, float range,
                     const Fayn::FaynVector3&) override {
    // Only the index and range are logged; the vectors and colours are dropped, so tests cannot
    // check them here.
    Draw("SetPointLight", {double(i), range});
  }
  void SetDirectionalLight(int i, const Fayn::FaynVector3&, const Fayn::Graphics3D::LightColors&) override {
    Draw("SetDirectionalLight", {double(i)});
  }
  void SetGlobalAmbient(const Fayn::Color& c) override { Draw("SetGlobalAmbient", {Packed(c)}); }
  void SetMaterialAmbient(const Fayn::Color& c, int s) override {
    Draw("SetMaterialAmbient", {Packed(c), double(s)});
  }
  void SetMaterialDiffuse(const Fayn::Color& c, int s) override {
    Draw("SetMaterialDiffuse", {Packed(c), double(s)});
  }
  void SetMaterialSpecular(const Fayn::Color& c, int s, float p) override {
    Draw("SetMaterialSpecular", {Packed(c), double(s), p});
  }
  void SetMaterialEmissive(const Fayn::Color& c, int s) override {
    Draw("SetMaterialEmissive", {Packed(c), double(s)});
  }
  void SetWorldTransform(const Fayn::FaynMatrix4* m) override {
    // Logs 1 for a matrix and 0 for null, not its contents. The view, projection and texture
    // transforms do the same.
    Draw("SetWorldTransform", {double(m != nullptr)});
  }
  void SetViewTransform(const Fayn::FaynMatrix4* m) override {
    Draw("SetViewTransform", {double(m != nullptr)});
  }
  void SetProjectionTransform(const Fayn::FaynMatrix4* m) override {
    Draw("SetProjectionTransform", {double(m != nullptr)});
  }
  void SetTextureTransform(int stage, const Fayn::FaynMatrix4* m, int dims) override {
    Draw("SetTextureTransform", {double(stage), double(m != nullptr), double(dims)});
  }
  bool SetTexture(int stage, Fayn::Image* i) override {
    // Shows whether a texture was set or removed (1 or 0), not which image; mBltImages is not
    // touched either.
    return Draw("SetTexture", {double(stage), double(i != nullptr)}), true;
  }
  void SetTextureWrap(int stage, bool b) override { Draw("SetTextureWrap", {double(stage), double(b)}); }
  void SetTextureLinearFilter(int stage, bool b) override {
    Draw("SetTextureLinearFilter", {double(stage), double(b)});
  }
  void SetTextureCoordSource(int stage, int set, Fayn::Graphics3D::ETexCoordGen g) override {
    Draw("SetTextureCoordSource", {double(stage), double(set), double(g)});
  }
  void SetTextureFactor(int f) override { Draw("SetTextureFactor", {double(f)}); }
  Fayn::RenderEffect* GetEffect(Fayn::RenderEffectDefinition*) override {
    return Ask("GetEffect", {}), nullptr;
  }
  // The bytes of the vertices a primitive draw reads, by its format's vertex size and the type's count.
  void CopyPrimitives(uint32_t theFormat, int theType, const Fayn::FaynVertex* theVertices, int theCount) {
    // A format outside these three gives size 0 and so an empty copy, while the draw itself is
    // still logged. A new format needs its vertex size added here before its bytes can be tested.
    const size_t aSize = theFormat == 0x1C4 ? 32 : theFormat == 0x2C4 ? 40 : theFormat == 0x242 ? 32 : 0;
    int aVertices = 0;
    if (theCount > 0) {
      switch (theType) {
        case 1:
          aVertices = theCount;
          break;
        case 2:
          aVertices = 2 * theCount;
          break;
        case 3:
          // theCount counts primitives, not vertices. Three primitives of this type share ends and
          // read 4 vertices, while type 2 reads 6.
          aVertices = theCount + 1;
          break;
        case 4:
          aVertices = 3 * theCount;
          break;
        case 5:
        case 6:
          // Each primitive after the first adds one vertex: two of them read 4 vertices, where
          // type 4 reads 6. With 32-byte vertices that is 128 bytes against 192.
          aVertices = theCount + 2;
          break;
        default:
          break;
      }
    }
    const auto* aBytes = reinterpret_cast<const unsigned char*>(theVertices);
    // With no vertices or an unknown format the length is zero, which empties the copy left by an
    // earlier draw.
    mPrimitiveBytes.assign(aBytes, aBytes + aSize * size_t(aVertices));
  }
  bool Load3DObject(Fayn::D3DObject*) override { return Ask("Load3DObject", {}), false; }
  void Render3DObject(Fayn::D3DObject*, const Fayn::FaynMatrix4&, const Fayn::Color& c,
                      bool useDefault) override {
    Draw("Render3DObject", {Packed(c), double(useDefault)});
  }

 private:
  // Starts well above the initial handle 1, so no created context can be mistaken for it.
  uintptr_t mNextContext = 0x100;

  void Ask(const char* theName, std::vector<double> theArgs) {
    // Calls have to be logged through here, not by Record alone, or mCallContexts falls out of
    // step with mCalls.
    Record(theName, std::move(theArgs));
    mCallContexts.push_back(mCurrentContext);
  }
  void Draw(const char* theName, std::vector<double> theArgs) {
    Ask(theName, std::move(theArgs));
    // Looks the handle up among the live contexts, so a deleted context that is still selected
    // counts as stray too. The call is logged either way.
    if (mLiveContexts.count(reinterpret_cast<uintptr_t>(mCurrentContext.GetPointer())) == 0) ++mStrayDraws;
  }
};

}  // namespace Support

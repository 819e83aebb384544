// A memory image whose device face records: every render-device call a drawing context makes on it is
// logged (as by RecordingRenderDevice) and then, unless mForward is off, drawn into the pixels as usual.
// Calls the image makes on itself while drawing are not logged.
#pragma once

#include "FaynAppFramework/Images/MemoryImage.h"
#include "Support/CallRecorder.h"

#include <map>
#include <string>
#include <vector>

namespace Support {

class RecordingImage final : public Fayn::MemoryImage, public CallRecorder {
 public:
  bool mForward = true;
  // Copies of the spans of the last span fill.
  std::vector<Span> mSpans;
  // The matrix of each logged BltMatrix, in order, and the picture it drew.
  std::vector<Fayn::FaynMatrix3> mMatrices;
  std::vector<Fayn::Image*> mMatrixPictures;

  RecordingImage() = default;
  RecordingImage(int theWidth, int theHeight) { Create(theWidth, theHeight); }

  // The pictures blitted since the last call, in order, each named by its source width in theByWidth ("?"
  // when none), a mirrored one with " mirrored" after it; the log is emptied. Tests that give each picture
  // a width of its own read a frame's layers this way.
  std::vector<std::string> PicturesDrawn(const std::map<int, std::string>& theByWidth) {
    std::vector<std::string> aNames;
    for (const Call& aCall : mCalls) {
      if (aCall.mName.rfind("Blt", 0) != 0) continue;
      const size_t aWidthArg = aCall.mName == "BltStretched" ? 6 : 2;
      const auto it = theByWidth.find(int(aCall.mArgs[aWidthArg]));
      std::string aName = it != theByWidth.end() ? it->second : "?";
      if (aCall.mName == "BltMirror") aName += " mirrored";
      aNames.push_back(aName);
    }
    mCalls.clear();
    return aNames;
  }

  void ClearRect(const Fayn::TRect<int>& r) override {
    if (Log("ClearRect", Rect(r))) MemoryImage::ClearRect(r);
    Done();
  }
  void WinFillRect(const Fayn::TRect<int>& r, const Fayn::Color& c, int m) override {
    if (Log("WinFillRect", Rect(r, {Packed(c), double(m)}))) MemoryImage::WinFillRect(r, c, m);
    Done();
  }
  void FillScanLines(Span* theSpans, int theCount, const Fayn::Color& c, int m) override {
    if (mDepth == 0) mSpans.assign(theSpans, theSpans + (theCount > 0 ? theCount : 0));
    if (Log("FillScanLines", {double(theCount), Packed(c), double(m)}))
      MemoryImage::FillScanLines(theSpans, theCount, c, m);
    Done();
  }
  void FillScanLinesWithCoverage(Span* theSpans, int theCount, const Fayn::Color& c, int m,
                                 const unsigned char* theCoverage, int x, int y, int w, int h) override {
    if (mDepth == 0) mSpans.assign(theSpans, theSpans + (theCount > 0 ? theCount : 0));
    if (Log("FillScanLinesWithCoverage",
            {double(theCount), Packed(c), double(m), double(x), double(y), double(w), double(h)}))
      MemoryImage::FillScanLinesWithCoverage(theSpans, theCount, c, m, theCoverage, x, y, w, h);
    Done();
  }
  void DrawRect(const Fayn::TRect<int>& r, const Fayn::Color& c, int m) override {
    if (Log("DrawRect", Rect(r, {Packed(c), double(m)}))) MemoryImage::DrawRect(r, c, m);
    Done();
  }
  void DrawLine(double x1, double y1, double x2, double y2, const Fayn::Color& c, int m, bool aa) override {
    if (Log("DrawLine", {x1, y1, x2, y2, Packed(c), double(m), double(aa)}))
      MemoryImage::DrawLine(x1, y1, x2, y2, c, m, aa);
    Done();
  }
  void Blt(Fayn::Image* i, int x, int y, const Fayn::TRect<int>& r, const Fayn::Color& c, int m) override {
    if (Log("Blt", Rect(r, {double(x), double(y), Packed(c), double(m)}))) MemoryImage::Blt(i, x, y, r, c, m);
    Done();
  }
  void BltF(Fayn::Image* i, float x, float y, const Fayn::TRect<int>& r, const Fayn::TRect<int>& clip,
            const Fayn::Color& c, int m) override {
    if (Log("BltF", Rect(r, {double(x), double(y), Packed(c), double(m)})))
      MemoryImage::BltF(i, x, y, r, clip, c, m);
    Done();
  }
  void BltRotated(Fayn::Image* i, float x, float y, const Fayn::TRect<int>& r, const Fayn::TRect<int>& clip,
                  const Fayn::Color& c, int m, double theRot, float cx, float cy) override {
    if (Log("BltRotated", Rect(r, {double(x), double(y), Packed(c), double(m), theRot, cx, cy})))
      MemoryImage::BltRotated(i, x, y, r, clip, c, m, theRot, cx, cy);
    Done();
  }
  void BltMatrix(Fayn::Image* i, float x, float y, const Fayn::FaynMatrix3& theMatrix,
                 const Fayn::TRect<int>& clip, const Fayn::Color& c, int m, const Fayn::TRect<int>& r,
                 bool blend) override {
    if (mDepth == 0) {
      mMatrices.push_back(theMatrix);
      mMatrixPictures.push_back(i);
    }
    if (Log("BltMatrix", Rect(r, {double(x), double(y), Packed(c), double(m), double(blend)})))
      MemoryImage::BltMatrix(i, x, y, theMatrix, clip, c, m, r, blend);
    Done();
  }
  void BltTriangles(Fayn::Image* i, const Fayn::FaynVertex2D (*v)[3], int n, const Fayn::Color& c, int m,
                    float tx, float ty, bool blend, const Fayn::TRect<int>* clip) override {
    if (Log("BltTriangles", {double(n), Packed(c), double(m), tx, ty, double(blend)}))
      MemoryImage::BltTriangles(i, v, n, c, m, tx, ty, blend, clip);
    Done();
  }
  void BltMirror(Fayn::Image* i, int x, int y, const Fayn::TRect<int>& r, const Fayn::Color& c,
                 int m) override {
    if (Log("BltMirror", Rect(r, {double(x), double(y), Packed(c), double(m)})))
      MemoryImage::BltMirror(i, x, y, r, c, m);
    Done();
  }
  void BltStretched(Fayn::Image* i, const Fayn::TRect<int>& d, const Fayn::TRect<int>& r,
                    const Fayn::TRect<int>& clip, const Fayn::Color& c, int m, bool fast,
                    bool mirror) override {
    if (Log("BltStretched", Rect(d, Rect(r, {Packed(c), double(m), double(fast), double(mirror)}))))
      MemoryImage::BltStretched(i, d, r, clip, c, m, fast, mirror);
    Done();
  }
  void PushState() override { Log("PushState", {}), Done(); }
  void PopState() override { Log("PopState", {}), Done(); }

 private:
  int mDepth = 0;

  // Logs the outermost call only; true when the call should draw.
  bool Log(const char* theName, std::vector<double> theArgs) {
    if (mDepth++ == 0) Record(theName, std::move(theArgs));
    return mForward;
  }
  void Done() { --mDepth; }
};

// The lists one after another: the lines a test expects, put together from the parts of a drawing.
inline std::vector<std::string> Joined(const std::vector<std::vector<std::string>>& theParts) {
  std::vector<std::string> anAll;
  for (const std::vector<std::string>& aPart : theParts)
    anAll.insert(anAll.end(), aPart.begin(), aPart.end());
  return anAll;
}

}  // namespace Support

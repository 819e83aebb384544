// The display's video memory, and a self-test of the 3D device: video memory, the driver, the texture
// formats, four blend modes and edge clipping, judged by drawing small test images into a 100 x 100 target
// and reading it back. Results go to the preferences store below "Test3D" and through the demo stream, so a
// replayed demo sees the recorded outcome.
#pragma once

#include "FaynAppFramework/Renderer/D3DTestImage.h"
#include "System/Win32Types.h"

#include <cstdio>
#include <exception>
#include <string>
#include <utility>

struct IDirect3D9;
struct IDirect3DDevice9;
struct IDirect3DSurface9;
struct IDirect3DTexture9;

namespace Fayn {

class DDInterface;

class D3DTester {
 public:
  class TestException : public std::exception {
   public:
    explicit TestException(std::string theMessage) : mMessage(std::move(theMessage)) {}
    const char* what() const noexcept override { return mMessage.c_str(); }

   private:
    std::string mMessage;
  };

  // Owned references, null until Init made them: the Direct3D object, the target the tests read back, the
  // two test textures and the device.
  IDirect3D9* mD3D = nullptr;
  IDirect3DSurface9* mPrimarySurface = nullptr;
  IDirect3DTexture9* mTextureSurface1 = nullptr;
  IDirect3DTexture9* mTextureSurface2 = nullptr;
  IDirect3DDevice9* mD3DDevice = nullptr;
  HKEY mRegKey = nullptr;
  GUID mDisplayGUID{};
  std::string mDriverName;
  std::string mDriverDesc;
  D3DTestImage mTestImage;
  std::string mFailureReason;
  std::string mWarning;
  uint32_t mMinVidMemory = 0;
  uint32_t mRecVidMemory = 0;
  bool mUseRegistry = true;
  bool mResultsToWrite = false;
  bool mResultsChanged = false;
  int mDriverYear = 0;

  D3DTester() = default;
  D3DTester(const D3DTester&) = delete;
  D3DTester& operator=(const D3DTester&) = delete;
  virtual ~D3DTester();

  // Video memory of the display in MB; 0 when the driver does not tell (the game then assumes 32).
  static int StaticGetVideoMemoryMB();

  // The whole run on theD3D (or a Direct3D object of its own); every object is released before it returns.
  void TestD3D(HWND theWindow, IDirect3D9* theD3D, DDInterface* theDisplay);
  bool Init(HWND theWindow, IDirect3D9* theD3D);
  bool DoTest(DDInterface* theDisplay);
  void Cleanup();

  bool TestAlphaBlend();
  bool TestAdditiveBlend();
  bool TestAlphaAddBlend();
  bool TestAlphaModulate();
  bool TestClipProblem();
  bool TestD3DInterfaces(DDInterface* theDisplay);

  bool HadError() const { return !mFailureReason.empty(); }
  bool HadWarning() const { return !mWarning.empty(); }
  bool Is3DSupported() const { return !HadError(); }
  bool Is3DRecommended() const { return !HadError() && !HadWarning(); }
  bool ResultsChanged() const { return mResultsChanged; }
  void SetVidMemoryConstraints(uint32_t theMinimumMB, uint32_t theRecommendedMB);

  bool Warn(const std::string& theWarning);
  bool Fail(const std::string& theFailureReason);
  // Throws TestException "DXError - context: name" for a failure code.
  static void CheckDXError(HRESULT theResult, const char* theContext);
  // Stored results are never reused: marks the results changed and returns false.
  bool CheckRegistry();
  void WriteToRegistry();
  bool IsSupportedCard(const char* theDescription);
  // True when a line of the file, trimmed and not empty, occurs in theText, ignoring case.
  static bool FileContains(FILE* theFile, const char* theText);
  void CopyPrimaryToTestImage();

 private:
  struct BlendTest {
    unsigned long mSrcBlend;
    const char* mSrcBlendText;
    unsigned long mDestBlend;
    const char* mDestBlendText;
    bool mModulateAlpha;
    uint32_t mFirstImage, mFirstVertex, mSecondImage, mSecondVertex;
    uint32_t mExpected;
    const char* mFailText;
    const char* mWarnText;
  };
  bool RunBlendTest(const BlendTest& theTest);
  void BeginTestScene(unsigned long theSrcBlend, const char* theSrcBlendText, unsigned long theDestBlend,
                      const char* theDestBlendText);
  void ReadDriverYear();
};

}  // namespace Fayn

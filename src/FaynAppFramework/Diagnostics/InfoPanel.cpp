/*
 * Collects program, display and machine facts as coloured text lines and paints them as one block.
 * BuildInfoStrings reads the application, its display interface and the 3D device afresh on each
 * call and keeps nothing between calls. DrawInfoPanel takes only the resulting vector, so it sizes
 * the box from the number and width of the lines it is given. A caller therefore builds first and
 * draws second, and a line added to the builder needs no change in the drawing.
 */
#include "FaynAppFramework/Diagnostics/InfoPanel.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/SystemInfo.h"
#include "FaynAppFramework/Renderer/RenderDevice.h"
#include "FaynAppFramework/Renderer/SharedRenderTarget.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include "Memory/MemoryStatus.h"

#include <algorithm>

namespace Fayn {

namespace {

// Both the box height and the text positions derive from this, so changing it moves them together;
// the 35 in DrawInfoPanel is this spacing plus the five pixel margin and has to follow by hand.
constexpr int kLineSpacing = 30;
constexpr int kPanelX = 5;
constexpr int kPanelAlpha = 160;

const Color kWhite(255, 255, 255, 255);
const Color kYellow(255, 255, 0, 255);
const Color kOrange(255, 128, 0, 255);
const Color kPink(255, 128, 255, 255);
const Color kGrey(192, 192, 192, 255);
const Color kCyan(0, 255, 255, 255);
const Color kSeaGreen(0, 255, 128, 255);
const Color kAqua(0, 255, 192, 255);

FaynString Wide(const std::string& theText) { return StringToFaynString(theText); }

}  // namespace

// The number of lines varies: some facts fall back to a placeholder text, others are left out when
// there is nothing to tell. A null application gives an empty vector, for which DrawInfoPanel
// paints nothing.
InfoStringVector BuildInfoStrings(FaynAppBase* theApp) {
  InfoStringVector aLines;
  if (theApp == nullptr) return aLines;
  aLines.emplace_back(StrFormat(L"Game Version: %s, Current Time: %s, UpdateCount: %d",
                                Wide(theApp->mProductVersion).c_str(), L"", theApp->mUpdateCount),
                      kWhite);

  DDInterface* aDisplay = theApp->mDDInterface;
  // The display and its device are tested separately, as either may be null. The mode line depends
  // on mIs3D alone, so it can name a hardware mode while the device lines below it are absent.
  RenderDevice3D* aDevice = aDisplay != nullptr ? aDisplay->mD3DInterface : nullptr;
  const bool is3D = aDisplay != nullptr && aDisplay->mIs3D;
  FaynString aMode = theApp->mIsWideWindow ? L"Wide " : L"";
  aMode += theApp->mIsWindowed ? L"Windowed " : L"Fullscreen ";
  aMode += !is3D ? L"SW" : aDisplay->mIsD3D9 ? L"HW DX9" : L"HW DX8";
  aLines.emplace_back(aMode, kYellow);
  if (is3D && aDevice != nullptr) {
    aLines.emplace_back(
        L"  BackBuffer: " + Wide(aDevice->GetInfoString(RenderDevice3D::INFOSTRING_BackBufferSize)), kYellow);
    aLines.emplace_back(
        L"  DisplayMode: " + Wide(aDevice->GetInfoString(RenderDevice3D::INFOSTRING_DisplayMode)), kYellow);
  }

  const std::string anAdapter =
      aDevice != nullptr ? aDevice->GetInfoString(RenderDevice3D::INFOSTRING_Adapter) : std::string();
  aLines.emplace_back(anAdapter.empty() ? FaynString(L"No Adapter Info Available") : Wide(anAdapter),
                      kOrange);
  const std::string aVersion = aDevice != nullptr
                                   ? aDevice->GetInfoString(RenderDevice3D::INFOSTRING_DrvProductVersion)
                                   : std::string();
  aLines.emplace_back(aVersion.empty() ? FaynString(L"No D3D Version Information Available")
                                       : L"D3D DLL Version: " + Wide(aVersion),
                      kOrange);
  aLines.emplace_back(Wide(GetOSVersionString()), kPink);
  std::vector<std::string> aProcessors;
  GetProcessorInfoStrings(aProcessors);
  for (const std::string& aProcessor : aProcessors) aLines.emplace_back(Wide(aProcessor), kGrey);

  // The Win32 call requires dwLength to be filled in beforehand. Zeroing the rest means that
  // figures the call does not supply print as 0.
  MEMORYSTATUSEX aMemory{};
  aMemory.dwLength = sizeof(aMemory);
  GlobalMemoryStatusEx(&aMemory);
  // Shifting right by 20 divides by 1048576 and rounds down: 8589934592 bytes give 8192. The cast
  // matters because the values go through a variable argument list whose %d expects an int. Used
  // amounts are subtracted in bytes first, so they are rounded only once.
  const auto aMB = [](ULONGLONG theBytes) { return static_cast<int>(theBytes >> 20); };
  aLines.emplace_back(
      StrFormat(L"MemLoad %d%% Phys %d/%dMB Page %d/%dMB Virt %d/%dMB",
                static_cast<int>(aMemory.dwMemoryLoad), aMB(aMemory.ullTotalPhys - aMemory.ullAvailPhys),
                aMB(aMemory.ullTotalPhys), aMB(aMemory.ullTotalPageFile - aMemory.ullAvailPageFile),
                aMB(aMemory.ullTotalPageFile), aMB(aMemory.ullTotalVirtual - aMemory.ullAvailVirtual),
                aMB(aMemory.ullTotalVirtual)),
      kCyan);

  const std::string aTextures =
      aDevice != nullptr ? aDevice->GetInfoString(RenderDevice3D::INFOSTRING_TextureMemory) : std::string();
  aLines.emplace_back(aTextures.empty() ? FaynString(L"No D3D Texture Memory Information Available")
                                        : L"D3D Texture Memory: " + Wide(aTextures),
                      kSeaGreen);
  const std::string aResources =
      aDevice != nullptr ? aDevice->GetInfoString(RenderDevice3D::INFOSTRING_ResourceStats) : std::string();
  // Unlike the texture line, this one and the pool line have no placeholder; an empty answer
  // shortens the panel.
  if (!aResources.empty()) aLines.emplace_back(L"D3D Resources: " + Wide(aResources), kAqua);
  if (theApp->mSharedRenderTargetPool != nullptr) {
    const std::string aPool = theApp->mSharedRenderTargetPool->GetInfoString();
    if (!aPool.empty()) aLines.emplace_back(L"D3D RTPool: " + Wide(aPool), kAqua);
  }
  return aLines;
}

void DrawInfoPanel(Graphics* g, Font* theFont, const InfoStringVector& theLines, int theMode,
                   int theScreenHeight) {
  if (theFont == nullptr || theLines.empty()) return;
  int aWidest = 0;
  // The widest line sets the box width, so it has to be known before the box is filled, and the
  // box has to be filled before the text or it would cover it.
  for (const InfoString& aLine : theLines) aWidest = std::max(aWidest, theFont->StringWidth(aLine.mText));
  const int aCount = static_cast<int>(theLines.size());
  const int aHeight = kLineSpacing * aCount + kLineSpacing;
  // In mode 1 the box ends five pixels above the screen's bottom. With 10 lines on a 600 pixel
  // screen the top is 600 - 300 - 35 = 265, the height is 330 and the bottom edge is 595.
  const int aTop = theMode == 1 ? theScreenHeight - kLineSpacing * aCount - 35 : kPanelX;
  g->SetColor(Color(0, 0, 0, kPanelAlpha));
  // The ten extra pixels leave five on each side of the widest line, since the box starts at x 5
  // and the text at x 10.
  g->WinFillRect(kPanelX, aTop, aWidest + 10, aHeight);
  g->SetFont(theFont);
  for (int i = 0; i < aCount; ++i) {
    g->SetColor(theLines[size_t(i)].mColor);
    g->DrawString(theLines[size_t(i)].mText, 10, aTop + kLineSpacing + kLineSpacing * i);
  }
}

}  // namespace Fayn

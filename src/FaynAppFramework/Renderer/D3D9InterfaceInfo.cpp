// What the device reports about itself: the capability bits the renderer's users test, and the texts of the
// developer overlays.
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Renderer/D3D9Interface.h"

namespace Fayn {

namespace {

struct FormatInfo {
  const char* mName;
  int mBits;
};

FormatInfo DescribeFormat(D3DFORMAT theFormat) {
  switch (theFormat) {
    case D3DFMT_A8R8G8B8:
      return {"A8R8G8B8", 32};
    case D3DFMT_X8R8G8B8:
      return {"X8R8G8B8", 32};
    case D3DFMT_R5G6B5:
      return {"R5G6B5", 16};
    case D3DFMT_X1R5G5B5:
      return {"X1R5G5B5", 16};
    case D3DFMT_A1R5G5B5:
      return {"A1R5G5B5", 16};
    case D3DFMT_A2R10G10B10:
      return {"A2R10G10B10", 32};
    default:
      return {"UnknownFmt", 0};
  }
}

// Kilobytes, rounded up; signed so that a negative waste stays negative.
int KiloBytes(int theBytes) { return theBytes / 1024 + ((theBytes & 0x3FF) != 0 ? 1 : 0); }

bool AtLeastVersion2(DWORD theVersion) { return double(theVersion & 0xFFFF) / 256.0 >= 2.0; }

}  // namespace

uint32_t D3D9Interface::GetCapsFlags() {
  uint32_t aFlags = CAPF_SingleImageTexture | CAPF_ScissorRects | CAPF_RenderTargets;
  if (AtLeastVersion2(mD3DCaps.PixelShaderVersion)) aFlags |= CAPF_PixelShaders;
  if (AtLeastVersion2(mD3DCaps.VertexShaderVersion)) aFlags |= CAPF_VertexShaders;
  if (mD3DCaps.TextureCaps & D3DPTEXTURECAPS_CUBEMAP) aFlags |= CAPF_CubeMaps;
  if (mD3DCaps.TextureCaps & D3DPTEXTURECAPS_VOLUMEMAP) aFlags |= CAPF_VolumeMaps;
  return aFlags;
}

std::string D3D9Interface::GetInfoString(EInfoString theInfoString) {
  switch (theInfoString) {
    case INFOSTRING_Adapter: {
      if (mD3D != nullptr && mAdapterString.empty()) {
        D3DADAPTER_IDENTIFIER9 aId{};
        if (SUCCEEDED(mD3D->GetAdapterIdentifier(D3DADAPTER_DEFAULT, 0, &aId))) {
          aId.Description[sizeof aId.Description - 1] = '\0';
          aId.Driver[sizeof aId.Driver - 1] = '\0';
          const auto aHigh = uint32_t(aId.DriverVersion.u.HighPart);
          const auto aLow = uint32_t(aId.DriverVersion.u.LowPart);
          mAdapterString += StrFormat("\"%s\" V.%x D.%x S.%x R.%x \"%s\" %d.%d.%d.%d", aId.Description,
                                      unsigned(aId.VendorId), unsigned(aId.DeviceId), unsigned(aId.SubSysId),
                                      unsigned(aId.Revision), aId.Driver, int(aHigh >> 16),
                                      int(aHigh & 0xFFFF), int(aLow >> 16), int(aLow & 0xFFFF));
        }
      }
      return mAdapterString;
    }
    case INFOSTRING_DrvProductVersion:
      return mVersionString;
    case INFOSTRING_DisplayMode: {
      D3DDISPLAYMODE aMode{};
      if (mD3D == nullptr || FAILED(mD3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &aMode))) return "";
      const FormatInfo aInfo = DescribeFormat(aMode.Format);
      std::string aText =
          StrFormat("%dx%dx%d (%s)", int(aMode.Width), int(aMode.Height), aInfo.mBits, aInfo.mName);
      if (aMode.RefreshRate != 0) aText += StrFormat(" @ %dHz", int(aMode.RefreshRate));
      return aText;
    }
    case INFOSTRING_BackBufferSize: {
      if (mD3DDevice == nullptr) return "";
      const FormatInfo aInfo = DescribeFormat(mPresentParams.BackBufferFormat);
      return StrFormat("%dx%dx%d (%s)", int(mPresentParams.BackBufferWidth),
                       int(mPresentParams.BackBufferHeight), aInfo.mBits, aInfo.mName);
    }
    case INFOSTRING_TextureMemory: {
      if (mD3DDevice == nullptr) return "";
      const int aAllocated = KiloBytes(mTotalTextureMemory);
      const int aWasted = KiloBytes(mTotalTextureMemory - mTotalImageMemory);
      const int aDrawn = KiloBytes(int(mTextureBytesThisFrame));
      const int aDrawnPercent = aAllocated != 0 ? int(float(aDrawn) * 100.0f / float(aAllocated)) : 0;
      const int aWastedPercent = aAllocated != 0 ? int(float(aWasted) * 100.0f / float(aAllocated)) : 0;
      return StrFormat("%dkB Drawn (%d%%) / %dkB Alloced / %dkB Wasted (%d%%)", aDrawn, aDrawnPercent,
                       aAllocated, aWasted, aWastedPercent);
    }
    case INFOSTRING_ResourceStats: {
      // Only with a resource-statistics query, which this device never makes.
      if (mResourceQuery == nullptr) return "";
      const D3DRESOURCESTATS& aStats = mResourceStats[D3DRTYPE_TEXTURE - 1];
      return StrFormat("%s%dkB (%d objects) Working / %dkB (%d objects) Total, VidCreates=%d Evicts=%d",
                       aStats.bThrashing ? "THRASH " : "", int(aStats.WorkingSetBytes / 1024),
                       int(aStats.WorkingSet), int(aStats.TotalBytes / 1024), int(aStats.TotalManaged),
                       int(aStats.NumVidCreates), int(aStats.NumEvicts));
    }
  }
  return "";
}

}  // namespace Fayn

// The one adapter: its identity and caps from the GL context, its display modes from SDL.
#define GL_GLEXT_PROTOTYPES 1
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/glcorearb.h>
#include <SDL.h>

#include "Veltrix/D3DObjects.h"
#include "Veltrix/VideoMemory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace Veltrix {
namespace {

// What a display without SDL video answers.
constexpr D3DDISPLAYMODE kFallbackMode = {1920, 1200, 60, D3DFMT_X8R8G8B8};

bool OurAdapter(UINT theAdapter, D3DDEVTYPE theType) {
  return theAdapter == D3DADAPTER_DEFAULT && theType == D3DDEVTYPE_HAL;
}

// These two formats are the colour formats that resource creation accepts too, so the format
// checks here and the device agree.
bool ThirtyTwoBits(D3DFORMAT theFormat) {
  return theFormat == D3DFMT_X8R8G8B8 || theFormat == D3DFMT_A8R8G8B8;
}

// The 32-bit modes of the first display, largest first, without repeats; one fallback mode without video.
std::vector<D3DDISPLAYMODE> DisplayModes() {
  std::vector<D3DDISPLAYMODE> aModes;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    aModes.push_back(kFallbackMode);
    return aModes;
  }
  // SDL gives a negative count on failure; the loop then does not run and the list is empty,
  // unlike the case without video, which has one entry.
  const int aCount = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < aCount; ++i) {
    SDL_DisplayMode aMode{};
    // The limit is 24 and not 32 because SDL counts the used bits: its XRGB modes with 4 bytes per
    // pixel report 24.
    if (SDL_GetDisplayMode(0, i, &aMode) != 0 || SDL_BITSPERPIXEL(aMode.format) < 24) continue;
    const D3DDISPLAYMODE aOurs = {UINT(aMode.w), UINT(aMode.h), UINT(std::max(aMode.refresh_rate, 0)),
                                  D3DFMT_X8R8G8B8};
    // Modes that differ in SDL's pixel format alone become equal once they are listed as X8R8G8B8,
    // so repeats are dropped by size and refresh rate.
    const bool aSeen = std::any_of(aModes.begin(), aModes.end(), [&](const D3DDISPLAYMODE& theMode) {
      return theMode.Width == aOurs.Width && theMode.Height == aOurs.Height &&
             theMode.RefreshRate == aOurs.RefreshRate;
    });
    if (!aSeen) aModes.push_back(aOurs);
  }
  return aModes;
}

// Up to four numbers of a version text ("4.5 (Core Profile) Mesa 22.3.6": 4, 5, 22, 3), each in 16 bits.
void VersionNumbers(const char* theText, uint16_t outParts[4]) {
  int aPart = 0;
  for (const char* p = theText; *p && aPart < 4;) {
    if (*p >= '0' && *p <= '9') {
      unsigned long aValue = 0;
      while (*p >= '0' && *p <= '9') {
        // Capped after each digit, so a long run of digits ends at 0xFFFF instead of overflowing.
        // Parts for which the text has no number keep the value the caller put there.
        aValue = std::min<unsigned long>(aValue * 10 + unsigned(*p - '0'), 0xFFFF);
        ++p;
      }
      outParts[aPart++] = uint16_t(aValue);
    } else {
      ++p;
    }
  }
}

// Cuts a long text to the buffer and ends it with a zero; a null answer from glGetString becomes
// an empty text.
void CopyText(char* outText, size_t theSize, const GLubyte* theText) {
  std::snprintf(outText, theSize, "%s", theText ? reinterpret_cast<const char*>(theText) : "");
}

}  // namespace

// Asks GL for its limits, so the context must be current on the calling thread; both GetDeviceCaps
// methods check their thread first. The fixed numbers have to match what the device accepts, since
// a caller plans by them.
void FillCaps(D3DCAPS9& outCaps) {
  outCaps = D3DCAPS9{};
  GLint aSize = 0, a3DSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &aSize);
  glGetIntegerv(GL_MAX_3D_TEXTURE_SIZE, &a3DSize);
  outCaps.DeviceType = D3DDEVTYPE_HAL;
  outCaps.AdapterOrdinal = D3DADAPTER_DEFAULT;
  outCaps.PresentationIntervals = DWORD(D3DPRESENT_INTERVAL_IMMEDIATE | D3DPRESENT_INTERVAL_ONE);
  outCaps.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT;
  outCaps.DevCaps2 = D3DDEVCAPS2_CAN_STRETCHRECT_FROM_TEXTURES;
  // Any size, cube and volume maps; no palettes with alpha.
  outCaps.TextureCaps =
      D3DPTEXTURECAPS_ALPHA | D3DPTEXTURECAPS_PROJECTED | D3DPTEXTURECAPS_CUBEMAP | D3DPTEXTURECAPS_VOLUMEMAP;
  outCaps.MaxTextureWidth = outCaps.MaxTextureHeight = DWORD(std::max(aSize, 0));
  outCaps.MaxVolumeExtent = DWORD(std::max(a3DSize, 0));
  outCaps.MaxTextureRepeat = 8192;
  outCaps.MaxTextureAspectRatio = 0;
  outCaps.MaxAnisotropy = 1;
  outCaps.MaxVertexW = 1e10f;
  outCaps.MaxTextureBlendStages = D3D_MAX_STAGES;
  outCaps.MaxSimultaneousTextures = D3D_MAX_STAGES;
  // Same as kLightCount in the device, which refuses a higher light index.
  outCaps.MaxActiveLights = 8;
  outCaps.MaxUserClipPlanes = 0;
  outCaps.MaxPointSize = 1.0f;
  outCaps.MaxPrimitiveCount = 0x3FFFFFFF;
  // Fits the 16-bit indices that CreateIndexBuffer offers; 32-bit ones are refused there.
  outCaps.MaxVertexIndex = 0xFFFF;
  // SetStreamSource accepts stream 0 alone.
  outCaps.MaxStreams = 1;
  outCaps.MaxStreamStride = 255;
  outCaps.VertexShaderVersion = D3DVS_VERSION(2, 0);
  outCaps.MaxVertexShaderConst = 256;
  outCaps.PixelShaderVersion = D3DPS_VERSION(2, 0);
  outCaps.PixelShader1xMaxValue = 1.0f;
}

HRESULT Direct3D9::GetAdapterIdentifier(UINT Adapter, DWORD, D3DADAPTER_IDENTIFIER9* pIdentifier) {
  if (!pIdentifier || Adapter != D3DADAPTER_DEFAULT || !GLContext::OnContextThread())
    return D3DERR_INVALIDCALL;
  HRESULT aResult;
  if (Hooks::Fail("GetAdapterIdentifier", aResult)) return aResult;
  *pIdentifier = D3DADAPTER_IDENTIFIER9{};
  const GLubyte* aVersion = glGetString(GL_VERSION);
  CopyText(pIdentifier->Description, sizeof pIdentifier->Description, glGetString(GL_RENDERER));
  CopyText(pIdentifier->Driver, sizeof pIdentifier->Driver, aVersion);
  std::snprintf(pIdentifier->DeviceName, sizeof pIdentifier->DeviceName, "\\\\.\\DISPLAY1");
  uint16_t aParts[4] = {};
  if (aVersion) VersionNumbers(reinterpret_cast<const char*>(aVersion), aParts);
  // Two 16-bit numbers per half: "4.5 (Core Profile) Mesa 22.3.6" gives 0x00040005 here and
  // 0x00160003 in the low part. Without a version text all four stay 0.
  pIdentifier->DriverVersion.u.HighPart = LONG((uint32_t(aParts[0]) << 16) | aParts[1]);
  pIdentifier->DriverVersion.u.LowPart = (uint32_t(aParts[2]) << 16) | aParts[3];
  return D3D_OK;
}

// Builds the list anew, as EnumAdapterModes does, so an index below this count holds as long as
// the display's modes stay the same between the calls.
UINT Direct3D9::GetAdapterModeCount(UINT Adapter, D3DFORMAT Format) {
  if (Adapter != D3DADAPTER_DEFAULT || !ThirtyTwoBits(Format)) return 0;
  return UINT(DisplayModes().size());
}

HRESULT Direct3D9::EnumAdapterModes(UINT Adapter, D3DFORMAT Format, UINT Mode, D3DDISPLAYMODE* pMode) {
  if (!pMode || Adapter != D3DADAPTER_DEFAULT) return D3DERR_INVALIDCALL;
  if (!ThirtyTwoBits(Format)) return D3DERR_NOTAVAILABLE;
  const std::vector<D3DDISPLAYMODE> aModes = DisplayModes();
  if (Mode >= aModes.size()) return D3DERR_INVALIDCALL;
  *pMode = aModes[Mode];
  // The list is kept as X8R8G8B8; the caller gets back the format it asked for, which may be
  // A8R8G8B8.
  pMode->Format = Format;
  return D3D_OK;
}

HRESULT Direct3D9::GetAdapterDisplayMode(UINT Adapter, D3DDISPLAYMODE* pMode) {
  if (!pMode || Adapter != D3DADAPTER_DEFAULT) return D3DERR_INVALIDCALL;
  HRESULT aResult;
  if (Hooks::Fail("GetAdapterDisplayMode", aResult)) return aResult;
  *pMode = kFallbackMode;
  // The fallback is already in *pMode, so missing video or a failed SDL query still answers a
  // usable mode with D3D_OK.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return D3D_OK;
  SDL_DisplayMode aMode{};
  if (SDL_GetDesktopDisplayMode(0, &aMode) != 0) return D3D_OK;
  *pMode = {UINT(aMode.w), UINT(aMode.h), UINT(std::max(aMode.refresh_rate, 0)), D3DFMT_X8R8G8B8};
  return D3D_OK;
}

HRESULT Direct3D9::CheckDeviceType(UINT Adapter, D3DDEVTYPE DevType, D3DFORMAT AdapterFormat,
                                   D3DFORMAT BackBufferFormat, BOOL) {
  if (!OurAdapter(Adapter, DevType)) return D3DERR_INVALIDCALL;
  HRESULT aResult;
  if (Hooks::Fail("CheckDeviceType", aResult)) return aResult;
  // The display is always 32-bit here.
  return AdapterFormat == D3DFMT_X8R8G8B8 &&
                 (BackBufferFormat == D3DFMT_X8R8G8B8 || BackBufferFormat == D3DFMT_UNKNOWN)
             ? D3D_OK
             : D3DERR_NOTAVAILABLE;
}

HRESULT Direct3D9::CheckDeviceFormat(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT, DWORD Usage,
                                     D3DRESOURCETYPE, D3DFORMAT CheckFormat) {
  if (!OurAdapter(Adapter, DeviceType)) return D3DERR_INVALIDCALL;
  HRESULT aResult;
  if (Hooks::Fail("CheckDeviceFormat", aResult)) return aResult;
  // Depth formats are judged apart from colour ones, and the two accepted are those
  // CreateDepthStencilSurface makes. The adapter format and the resource type do not affect the
  // answer.
  if (Usage & D3DUSAGE_DEPTHSTENCIL)
    return CheckFormat == D3DFMT_D16 || CheckFormat == D3DFMT_D24X8 ? D3D_OK : D3DERR_NOTAVAILABLE;
  return ThirtyTwoBits(CheckFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT Direct3D9::GetDeviceCaps(UINT Adapter, D3DDEVTYPE DeviceType, D3DCAPS9* pCaps) {
  if (!pCaps || !OurAdapter(Adapter, DeviceType) || !GLContext::OnContextThread()) return D3DERR_INVALIDCALL;
  HRESULT aResult;
  if (Hooks::Fail("GetDeviceCaps", aResult)) return aResult;
  FillCaps(*pCaps);
  return D3D_OK;
}

HRESULT Device::GetDeviceCaps(D3DCAPS9* pCaps) {
  HRESULT aResult;
  if (Refuse("GetDeviceCaps", aResult)) return aResult;
  if (!pCaps) return D3DERR_INVALIDCALL;
  FillCaps(*pCaps);
  return D3D_OK;
}

// True needs proof: each listed device must name the software extension. A missing function, a
// failed query or an empty list gives false, and QueryVideoMemoryBytes then goes on to ask a
// context.
bool OnlySoftwareGLDevices() {
  // Listing the devices loads no driver, unlike a display or a context.
  auto aQueryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
  auto aQueryString =
      reinterpret_cast<PFNEGLQUERYDEVICESTRINGEXTPROC>(eglGetProcAddress("eglQueryDeviceStringEXT"));
  if (!aQueryDevices || !aQueryString) return false;
  constexpr EGLint kMaxDevices = 16;
  EGLDeviceEXT aDevices[kMaxDevices];
  EGLint aCount = 0;
  // A full array may mean that further devices were left out, so 16 counts as unknown and not as a
  // complete list.
  if (!aQueryDevices(kMaxDevices, aDevices, &aCount) || aCount <= 0 || aCount >= kMaxDevices) return false;
  for (EGLint i = 0; i < aCount; ++i) {
    const char* anExtensions = aQueryString(aDevices[i], EGL_EXTENSIONS);
    if (!anExtensions) return false;
    // Whole names only: the list is separated by spaces.
    const std::string aList = " " + std::string(anExtensions) + " ";
    if (aList.find(" EGL_MESA_device_software ") == std::string::npos) return false;
  }
  return true;
}

uint64_t QueryVideoMemoryBytes() {
  // Without a context of our own on this thread, a short-lived one answers (none when another thread
  // holds the process's context). Making one loads and starts the driver, a tenth of a second on the
  // software rasteriser, which has no memory to report: a machine with no other device is not asked.
  const bool aBorrowed = !GLContext::OnContextThread();
  if (aBorrowed && OnlySoftwareGLDevices()) return 0;
  if (aBorrowed && !GLContext::Acquire()) return 0;
  uint64_t aBytes = 0;
  GLint anExtensions = 0;
  // A core profile has no single extension string, so the names are read one by one by index.
  glGetIntegerv(GL_NUM_EXTENSIONS, &anExtensions);
  for (GLint i = 0; i < anExtensions; ++i) {
    const char* aName = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
    if (!aName) continue;
    // Four places because the ATI query writes four numbers, while the NVX one writes one; the
    // first is used in both cases.
    GLint aKilobytes[4] = {};
    if (std::strcmp(aName, "GL_NVX_gpu_memory_info") == 0) {
      glGetIntegerv(0x9047, aKilobytes);  // dedicated video memory, in kB
    } else if (std::strcmp(aName, "GL_ATI_meminfo") == 0) {
      glGetIntegerv(0x87FC, aKilobytes);  // free texture memory, in kB
    } else {
      continue;
    }
    // Widened before multiplying: 8388608 kB is 8 GiB, which does not fit 32 bits. A negative
    // answer counts as 0.
    aBytes = uint64_t(std::max(aKilobytes[0], 0)) * 1024;
    break;
  }
  // Gives back only a context taken here; one that was already on this thread stays with its
  // owner.
  if (aBorrowed) GLContext::Release();
  return aBytes;
}

}  // namespace Veltrix

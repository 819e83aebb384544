// For test programs whose windows need OpenGL: SDL's "offscreen" video driver (not the dummy one the tests
// default to) over Mesa's software rasteriser, without an X server. Call once before the first window.
#pragma once

#include "Window/HostBackend.h"

#include <dlfcn.h>

#include <cstdlib>

namespace Support {

inline void UseOffscreenVideo() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  // Rasterised on the calling thread, no shader-cache thread: no driver thread outlives the test at exit.
  setenv("LP_NUM_THREADS", "0", 0);
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
  // SDL unloads the GL driver when video stops at exit; kept loaded, what the driver still holds then is
  // reachable instead of reported as leaked from a module that is gone.
  for (const char* aDriver : {"libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
    dlopen(aDriver, RTLD_NOW | RTLD_NODELETE);
  Halvorn::SetHostBackend(nullptr);
}

}  // namespace Support

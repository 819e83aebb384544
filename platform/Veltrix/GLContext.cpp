// The process's one OpenGL 3.3 core context, made on the thread of the first Direct3DCreate9, and the queue
// of GL objects whose last reference went on another thread. While SDL video runs with OpenGL the context
// is SDL's (current on a hidden 1 x 1 window until a device presents to a window of its own), so that it can
// draw into the game's windows; otherwise it is made surfaceless through EGL.
#define GL_GLEXT_PROTOTYPES 1
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/glcorearb.h>
#include <SDL.h>

#include "Veltrix/D3DObjects.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Veltrix::GLContext {
namespace {

struct State {
  std::mutex mLock;  // guards the fields below but the GL calls themselves
  EGLDisplay mDisplay = EGL_NO_DISPLAY;
  EGLContext mContext = EGL_NO_CONTEXT;
  // The SDL-made context and its hidden window (mContext then holds the same context as a marker).
  SDL_GLContext mSDLContext = nullptr;
  SDL_Window* mHidden = nullptr;
  std::thread::id mThread;
  int mRefs = 0;
  std::vector<std::pair<Kind, unsigned>> mQueued;
  std::atomic<bool> mHasQueued{false};
  std::string mFailure;  // why the last try to make the context failed; empty once one is made
};

State& TheState() {
  static State sState;
  return sState;
}

void DeleteNow(Kind theKind, unsigned theName) {
  switch (theKind) {
    case Kind::kTexture:
      glDeleteTextures(1, &theName);
      break;
    case Kind::kBuffer:
      glDeleteBuffers(1, &theName);
      break;
    case Kind::kFramebuffer:
      glDeleteFramebuffers(1, &theName);
      break;
    case Kind::kRenderbuffer:
      glDeleteRenderbuffers(1, &theName);
      break;
    case Kind::kVertexArray:
      glDeleteVertexArrays(1, &theName);
      break;
    case Kind::kProgram:
      glDeleteProgram(theName);
      break;
    case Kind::kSampler:
      glDeleteSamplers(1, &theName);
      break;
    case Kind::kShader:
      glDeleteShader(theName);
      break;
  }
}

// Why an EGL step failed, with EGL's own error.
std::string EGLFailure(const char* theStep) {
  char aText[160];
  std::snprintf(aText, sizeof aText, "%s (EGL error 0x%04X)", theStep, unsigned(eglGetError()));
  return aText;
}

bool MakeSDLContext(State& theState) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_Window* aHidden = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  if (!aHidden) {  // a video driver without OpenGL
    theState.mFailure = std::string("SDL's video driver made no OpenGL window: ") + SDL_GetError() + "; ";
    return false;
  }
  SDL_GLContext aContext = SDL_GL_CreateContext(aHidden);
  if (!aContext) {
    theState.mFailure = std::string("SDL gave no OpenGL 3.3 core context: ") + SDL_GetError() + "; ";
    SDL_DestroyWindow(aHidden);
    return false;
  }
  theState.mSDLContext = aContext;
  theState.mHidden = aHidden;
  theState.mContext = static_cast<EGLContext>(aContext);
  theState.mThread = std::this_thread::get_id();
  return true;
}

// Makes the context through SDL when its video runs, else surfaceless through EGL; on failure mFailure says
// at which step.
bool MakeContext(State& theState) {
  Hooks::CountContextMade();
  theState.mFailure.clear();
  if (MakeSDLContext(theState)) return true;
  const auto Failed = [&theState](const std::string& theWhy) {
    theState.mFailure += theWhy;
    return false;
  };
  auto aGetPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!aGetPlatformDisplay) return Failed("EGL offers no eglGetPlatformDisplayEXT");
  EGLDisplay aDisplay = aGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (aDisplay == EGL_NO_DISPLAY) return Failed(EGLFailure("no EGL display on Mesa's surfaceless platform"));
  EGLint aMajor = 0, aMinor = 0;
  if (!eglInitialize(aDisplay, &aMajor, &aMinor))
    return Failed(EGLFailure("the surfaceless EGL display did not initialise (no GL driver)"));
  const EGLint kAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                3,
                                EGL_CONTEXT_MINOR_VERSION,
                                3,
                                EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                EGL_NONE};
  EGLContext aContext = EGL_NO_CONTEXT;
  if (eglBindAPI(EGL_OPENGL_API))
    aContext = eglCreateContext(aDisplay, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, kAttributes);
  if (aContext == EGL_NO_CONTEXT || !eglMakeCurrent(aDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, aContext)) {
    const std::string aWhy =
        EGLFailure(aContext == EGL_NO_CONTEXT ? "EGL made no OpenGL 3.3 core context"
                                              : "EGL's context could not be made current");
    if (aContext != EGL_NO_CONTEXT) eglDestroyContext(aDisplay, aContext);
    eglTerminate(aDisplay);
    return Failed(aWhy);
  }
  theState.mDisplay = aDisplay;
  theState.mContext = aContext;
  theState.mThread = std::this_thread::get_id();
  theState.mFailure.clear();
  return true;
}

}  // namespace

bool Acquire() {
  State& aState = TheState();
  std::lock_guard aGuard(aState.mLock);
  if (aState.mContext != EGL_NO_CONTEXT) {
    // One context, one thread: a second thread gets no Direct3D object.
    if (aState.mThread != std::this_thread::get_id()) {
      aState.mFailure = "the OpenGL context belongs to another thread";
      return false;
    }
    ++aState.mRefs;
    return true;
  }
  if (!MakeContext(aState)) return false;
  aState.mRefs = 1;
  return true;
}

void Release() {
  State& aState = TheState();
  std::lock_guard aGuard(aState.mLock);
  if (aState.mRefs == 0 || --aState.mRefs > 0) return;
  // The last object went on another thread: the context cannot be made current here, so it stays for the
  // next Direct3DCreate9 on its own thread.
  if (aState.mThread != std::this_thread::get_id()) return;
  for (auto& [aKind, aName] : aState.mQueued) DeleteNow(aKind, aName);
  aState.mQueued.clear();
  aState.mHasQueued.store(false);
  if (aState.mSDLContext) {
    SDL_GL_MakeCurrent(aState.mHidden, nullptr);
    SDL_GL_DeleteContext(aState.mSDLContext);
    SDL_DestroyWindow(aState.mHidden);
    aState.mSDLContext = nullptr;
    aState.mHidden = nullptr;
  } else {
    eglMakeCurrent(aState.mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(aState.mDisplay, aState.mContext);
    // The display stays initialised: terminating it unloads the driver, after which nothing could name the
    // driver's own allocations that live to the end of the process.
    eglReleaseThread();
  }
  aState.mContext = EGL_NO_CONTEXT;
  aState.mDisplay = EGL_NO_DISPLAY;
  aState.mThread = std::thread::id();
}

std::string Failure() {
  State& aState = TheState();
  std::lock_guard aGuard(aState.mLock);
  return aState.mFailure;
}

bool CanPresent() {
  State& aState = TheState();
  std::lock_guard aGuard(aState.mLock);
  return aState.mSDLContext != nullptr;
}

bool UseWindow(SDL_Window* theWindow) {
  State& aState = TheState();
  std::lock_guard aGuard(aState.mLock);
  if (!aState.mSDLContext || aState.mThread != std::this_thread::get_id()) return false;
  return SDL_GL_MakeCurrent(theWindow ? theWindow : aState.mHidden, aState.mSDLContext) == 0;
}

bool OnContextThread() {
  State& aState = TheState();
  std::lock_guard aGuard(aState.mLock);
  return aState.mContext != EGL_NO_CONTEXT && aState.mThread == std::this_thread::get_id();
}

void Delete(Kind theKind, unsigned theName) {
  if (theName == 0) return;
  if (OnContextThread()) {
    DeleteNow(theKind, theName);
    return;
  }
  State& aState = TheState();
  std::lock_guard aGuard(aState.mLock);
  aState.mQueued.emplace_back(theKind, theName);
  aState.mHasQueued.store(true, std::memory_order_release);
  Hooks::CountQueuedRelease();
}

void CollectQueued() {
  State& aState = TheState();
  if (!aState.mHasQueued.load(std::memory_order_acquire)) return;
  std::vector<std::pair<Kind, unsigned>> aQueued;
  {
    std::lock_guard aGuard(aState.mLock);
    aQueued.swap(aState.mQueued);
    aState.mHasQueued.store(false);
  }
  for (auto& [aKind, aName] : aQueued) DeleteNow(aKind, aName);
}

}  // namespace Veltrix::GLContext

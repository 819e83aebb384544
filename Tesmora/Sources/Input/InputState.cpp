#include "Input/InputState.h"

#include <atomic>
#include <cstring>

namespace Halvorn {

uint8_t CInputState::mKeyboardState[256] = {};
MouseState CInputState::mMouseState = {};
uint32_t CInputState::keyboardModifiers = 0;
int32_t CInputState::mClickCount = 0;

namespace {
std::atomic<CInputState::MousePointSource> sMousePointSource{nullptr};
}  // namespace

void CInputState::SetMousePointSource(MousePointSource inSource) { sMousePointSource.store(inSource); }

void CInputState::GetKeyboardState(uint8_t outState[256]) {
  if (outState) std::memcpy(outState, mKeyboardState, sizeof(mKeyboardState));
}

bool CInputState::GetGlobalMousePoint(POINT* outPoint) {
  if (!outPoint) return false;
  *outPoint = POINT{0, 0};
  // Other threads get the position the message pump last saw; the host is asked only on its own thread.
  if (const MousePointSource source = sMousePointSource.load()) source(outPoint);
  return true;
}

void CInputState::GetMouseState(MouseState* outState, bool inRelative, bool inReset) {
  if (!outState) return;
  *outState = mMouseState;
  if (inReset) {
    mMouseState.x = 0;
    mMouseState.y = 0;
    mMouseState.wheel = 0;
  }
  if (!inRelative) {
    POINT point{0, 0};
    GetGlobalMousePoint(&point);
    outState->x = static_cast<float>(point.x);
    outState->y = static_cast<float>(point.y);
    outState->wheel = 0;
  }
}

MouseState CInputState::GetGlobalMouseState(bool inReset) {
  MouseState state{};
  GetMouseState(&state, true, inReset);
  return state;
}

void CInputState::Reset() {
  std::memset(mKeyboardState, 0, sizeof(mKeyboardState));
  mMouseState = MouseState{};
  keyboardModifiers = 0;
  mClickCount = 0;
}

void CWindowGetMouseState(MouseState* outState, bool inRelative, bool inReset) {
  CInputState::GetMouseState(outState, inRelative, inReset);
}

}  // namespace Halvorn

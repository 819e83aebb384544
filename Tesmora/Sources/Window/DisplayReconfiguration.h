// Display reconfiguration notices: callbacks registered here hear of every change of the host's displays
// (one added, removed or changed), once before the change and once after it, on the thread that pumps the
// host's events. The SDL backend's display events feed them through the event pump.
#pragma once

#include <cstdint>

namespace Halvorn {

// The flags of a notice: the call before a change carries kDisplayBeginConfiguration; the call after it
// says what changed.
inline constexpr uint32_t kDisplayBeginConfiguration = 1u << 0;
inline constexpr uint32_t kDisplayChanged = 1u << 3;
inline constexpr uint32_t kDisplayAdded = 1u << 4;
inline constexpr uint32_t kDisplayRemoved = 1u << 5;

using DisplayReconfigurationCallback = void (*)(uint32_t inDisplay, uint32_t inFlags, void* inUserData);

// Registers the callback with its user data; a pair already registered stays registered once. False for
// a null callback.
bool RegisterDisplayReconfigurationCallback(DisplayReconfigurationCallback inCallback, void* inUserData);
// Forgets the pair; false when it was not registered.
bool RemoveDisplayReconfigurationCallback(DisplayReconfigurationCallback inCallback, void* inUserData);
// Tells every registered callback of a change of the display: first with kDisplayBeginConfiguration,
// then with inChangeFlags. A callback may register or remove callbacks; those take effect with the next
// notice.
void NotifyDisplayReconfiguration(uint32_t inDisplay, uint32_t inChangeFlags);

}  // namespace Halvorn

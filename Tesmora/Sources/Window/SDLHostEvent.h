// SDL's events as the layer's host event records: the one place an SDL event is read. Part of the SDL
// backend.
#pragma once

#include <cstdint>

#include "Window/HostEvent.h"

union SDL_Event;

namespace Halvorn {

// The record of an SDL event. inModState is SDL's modifier state when the event was taken; mouse events
// carry it as the host modifier word.
HostEvent HostEventFromSDL(const SDL_Event& inEvent, uint16_t inModState);

}  // namespace Halvorn

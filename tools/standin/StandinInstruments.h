// The soundtrack's instruments, synthesised: tuned percussion and leads (marimba, steel drum, flute, reed),
// a soft pad, a plucked bass, and drums from noise (kick, snare, shaker, conga, crash). Each is a single
// decaying note, so a pattern needs no note-offs.
#pragma once

#include "ItModuleWriter.h"

#include <cstdint>
#include <vector>

namespace Standin {

// The samples, 1-based as the patterns name them.
enum Instrument : uint8_t {
  kMarimba = 1,
  kBell,
  kFlute,
  kSawLead,
  kPad,
  kBass,
  kKick,
  kSnare,
  kHat,
  kConga,
  kCrash
};

// The samples in the order of their numbers.
std::vector<ItModule::Sample> MakeInstruments();

}  // namespace Standin

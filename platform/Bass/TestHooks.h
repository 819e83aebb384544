// Seams for tests of the library's callers.
#pragma once

#include <vector>

namespace BassTest {

// From now on BASS_ChannelGetData on a loaded handle answers these 1024 magnitudes (shorter input is
// padded with 0); an empty vector returns it to answering -1.
void SetSpectrum(const std::vector<float>& theValues);

}  // namespace BassTest

// Music through our audio library against libopenmpt used directly: one second of output per iteration,
// rendered in device-sized blocks, of the soundtrack's shape (35 channels) with both tracks playing as in a
// cross-fade. The anchor renders the same two modules with libopenmpt and sums them itself; the difference
// is what the handle table, the locks and the mixer cost. And the load of that soundtrack. Both sides open
// the modules alike: with the sub-songs' lengths left unworked at load (skip_subsongs_init), as our audio
// library opens them.
#include <benchmark/benchmark.h>
#include <libopenmpt/libopenmpt.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Bass/Bass.h"
#include "ItModuleWriter.h"
#include "Veltrix/Mixer.h"

namespace {

constexpr int kBlock = 1024;
constexpr int kSecond = Veltrix::kMixerRate;

// The controls our audio library opens a module with.
const std::map<std::string, std::string> kOpenControls = {{"load.skip_subsongs_init", "1"}};

const std::string& Soundtrack() {
  static const std::string sImage = ItModule::Write(ItModule::MakeSongModule(145, 35, 120));
  return sImage;
}

void BM_AudioLibraryTwoTracks(benchmark::State& theState) {
  Veltrix::AudioMixer aMixer;
  Veltrix::UseMixer(&aMixer);
  BASS_Init(-1, 44100, 0, nullptr, nullptr);
  const std::string& aImage = Soundtrack();
  for (int aOrder : {12, 24}) {
    const HMUSIC aMusic =
        BASS_MusicLoad(TRUE, aImage.data(), 0, static_cast<DWORD>(aImage.size()), 0x20204, 0);
    BASS_ChannelSetPosition(aMusic, static_cast<QWORD>(aOrder), BASS_POS_MUSIC_ORDER);
    BASS_ChannelSetAttribute(aMusic, BASS_ATTRIB_VOL, 0.5f);
    BASS_ChannelPlay(aMusic, FALSE);
  }
  std::vector<float> aOut(2 * kBlock);
  for (auto _ : theState) {
    for (int aDone = 0; aDone < kSecond; aDone += kBlock) aMixer.Render(aOut.data(), kBlock);
    benchmark::DoNotOptimize(aOut.data());
  }
  BASS_Free();
  Veltrix::UseMixer(nullptr);
  theState.SetItemsProcessed(theState.iterations() * kSecond);
}
BENCHMARK(BM_AudioLibraryTwoTracks)->Unit(benchmark::kMillisecond);

void BM_OpenMptTwoModules(benchmark::State& theState) {
  const std::string& aImage = Soundtrack();
  std::ostringstream aLog;
  std::vector<std::unique_ptr<openmpt::module>> aModules;
  for (int aOrder : {12, 24}) {
    aModules.push_back(std::make_unique<openmpt::module>(aImage.data(), aImage.size(), aLog, kOpenControls));
    aModules.back()->set_repeat_count(-1);
    aModules.back()->set_position_order_row(aOrder, 0);
  }
  std::vector<float> aOut(2 * kBlock);
  std::vector<float> aScratch(2 * kBlock);
  for (auto _ : theState) {
    for (int aDone = 0; aDone < kSecond; aDone += kBlock) {
      std::fill(aOut.begin(), aOut.end(), 0.0f);
      for (auto& aModule : aModules) {
        aModule->read_interleaved_stereo(kSecond, kBlock, aScratch.data());
        for (int i = 0; i < 2 * kBlock; ++i) aOut[i] += 0.5f * aScratch[i];
      }
      for (float& aSample : aOut) aSample = std::clamp(aSample, -1.0f, 1.0f);
    }
    benchmark::DoNotOptimize(aOut.data());
  }
  theState.SetItemsProcessed(theState.iterations() * kSecond);
}
BENCHMARK(BM_OpenMptTwoModules)->Unit(benchmark::kMillisecond);

// Loading the soundtrack, as every start does: through our audio library, against libopenmpt's own module
// made with the same controls.
void BM_AudioLibraryLoadModule(benchmark::State& theState) {
  Veltrix::AudioMixer aMixer;
  Veltrix::UseMixer(&aMixer);
  BASS_Init(-1, 44100, 0, nullptr, nullptr);
  const std::string& aImage = Soundtrack();
  for (auto _ : theState) {
    const HMUSIC aMusic =
        BASS_MusicLoad(TRUE, aImage.data(), 0, static_cast<DWORD>(aImage.size()), 0x20204, 0);
    benchmark::DoNotOptimize(aMusic);
    BASS_MusicFree(aMusic);
  }
  BASS_Free();
  Veltrix::UseMixer(nullptr);
}
BENCHMARK(BM_AudioLibraryLoadModule)->Unit(benchmark::kMillisecond);

void BM_OpenMptLoadModuleAnchor(benchmark::State& theState) {
  const std::string& aImage = Soundtrack();
  std::ostringstream aLog;
  for (auto _ : theState) {
    openmpt::module aModule(aImage.data(), aImage.size(), aLog, kOpenControls);
    benchmark::DoNotOptimize(aModule.get_num_orders());
  }
}
BENCHMARK(BM_OpenMptLoadModuleAnchor)->Unit(benchmark::kMillisecond);

}  // namespace

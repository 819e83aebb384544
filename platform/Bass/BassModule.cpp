// Modules through libopenmpt's interactive interface: orders and rows, channel volumes and the tempo map
// onto it directly; the amplification becomes the render gain.
#include <libopenmpt/libopenmpt.hpp>
#include <libopenmpt/libopenmpt_ext.hpp>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Bass/BassChannel.h"

namespace Bass {

namespace {

// The unit of byte positions, whatever the module: two channels of two bytes at the mixer's rate.
constexpr double kBytesPerSecond = Veltrix::kMixerRate * 4.0;  // 16-bit stereo
constexpr float kDefaultAmplify = 50.0f;
constexpr int32_t kMinTempo = 32;
constexpr int32_t kMaxTempo = 512;

// Keeps the amplification and channel volumes as the caller set them, and asks the module itself
// for position, length and tempo.
class ModuleChannel : public Channel {
 public:
  explicit ModuleChannel(std::unique_ptr<openmpt::module_ext> theModule) : mModule(std::move(theModule)) {
    // May be null. The volume list then stays empty, and tempo changes and channel volumes are
    // refused.
    mInteractive =
        static_cast<openmpt::ext::interactive*>(mModule->get_interface(openmpt::ext::interactive_id));
    if (mInteractive) {
      for (int32_t c = 0; c < mModule->get_num_channels(); ++c) {
        mChannelVolumes.push_back(static_cast<float>(mInteractive->get_channel_volume(c)));
      }
    }
  }

  bool IsModule() const override { return true; }

  void Restart() override { mModule->set_position_order_row(0, 0); }

  // For libopenmpt -1 repeats without end and 0 plays once, after which Produce comes up short.
  void FlagsChanged() override { mModule->set_repeat_count((mFlags & BASS_SAMPLE_LOOP) ? -1 : 0); }

  bool SetPosition(QWORD thePosition, DWORD theMode) override {
    if (theMode == BASS_POS_MUSIC_ORDER) {
      // Order in the low 16 bits, row in the next 16: 0x00100003 is order 3, row 16.
      const int32_t aOrder = static_cast<int32_t>(thePosition & 0xFFFF);
      const int32_t aRow = static_cast<int32_t>((thePosition >> 16) & 0xFFFF);
      if (aOrder >= mModule->get_num_orders()) return false;
      const int32_t aPattern = mModule->get_order_pattern(aOrder);
      // An entry of the order list need not name a stored pattern, so it is checked before its
      // rows are counted.
      if (aPattern < 0 || aPattern >= mModule->get_num_patterns()) return false;
      if (aRow >= mModule->get_pattern_num_rows(aPattern)) return false;
      mModule->set_position_order_row(aOrder, aRow);
      return true;
    }
    if (theMode == BASS_POS_BYTE) {
      // Needs the module's timing, which the load put off, so a first seek by time can cost more
      // than one by order.
      mModule->set_position_seconds(static_cast<double>(thePosition) / kBytesPerSecond);
      return true;
    }
    return false;
  }

  QWORD GetPosition(DWORD theMode) const override {
    if (theMode == BASS_POS_MUSIC_ORDER) {
      // The unsigned casts and masks keep each half within its 16 bits, so a negative value cannot
      // spill into the other.
      return static_cast<QWORD>(static_cast<uint32_t>(mModule->get_current_order()) & 0xFFFF) |
             static_cast<QWORD>(static_cast<uint32_t>(mModule->get_current_row()) & 0xFFFF) << 16;
    }
    if (theMode == BASS_POS_BYTE) return ToBytes(mModule->get_position_seconds());
    return static_cast<QWORD>(-1);
  }

  QWORD GetLength(DWORD theMode) const override {
    // A count, so the last order that can be sought is one less.
    if (theMode == BASS_POS_MUSIC_ORDER) return static_cast<QWORD>(mModule->get_num_orders());
    if (theMode == BASS_POS_BYTE) return ToBytes(mModule->get_duration_seconds());
    return static_cast<QWORD>(-1);
  }

  bool SetAttribute(DWORD theAttribute, float theValue) override {
    if (theAttribute == BASS_ATTRIB_MUSIC_AMPLIFY) {
      // Written as a negated comparison so that NaN is refused as well; the tests below do the
      // same.
      if (!(theValue >= 0.0f)) return false;
      mAmplify = theValue;
      // Amplification 50 is unity gain; millibels of the ratio, with 0 as good as silent.
      const double aMillibel = theValue > 0.0f ? 2000.0 * std::log10(theValue / kDefaultAmplify) : -100000.0;
      // 100 gives about 602 millibels, 50 gives 0 and 25 about -602. The floor also catches the
      // minus infinity that a tiny value's ratio can produce, which could not be converted to an
      // integer.
      mModule->set_render_param(openmpt::module::RENDER_MASTERGAIN_MILLIBEL,
                                static_cast<int32_t>(std::lround(std::max(aMillibel, -100000.0))));
      return true;
    }
    if (theAttribute == BASS_ATTRIB_MUSIC_BPM) {
      if (!mInteractive || !(theValue >= kMinTempo && theValue <= kMaxTempo)) return false;
      // The fraction is dropped: 125.9 sets 125. The song's own tempo commands can change it
      // again.
      mInteractive->set_current_tempo(static_cast<int32_t>(theValue));
      return true;
    }
    if (theAttribute >= BASS_ATTRIB_MUSIC_VOL_CHAN && theAttribute < BASS_ATTRIB_MUSIC_VOL_INST) {
      // Attributes 512 to 767 stand for channels 0 to 255, so 515 is channel 3.
      const int32_t aChannel = static_cast<int32_t>(theAttribute - BASS_ATTRIB_MUSIC_VOL_CHAN);
      // This check also protects the use of mInteractive below: without the interface the list is
      // empty and every channel is refused.
      if (aChannel >= static_cast<int32_t>(mChannelVolumes.size()) || !(theValue >= 0.0f)) return false;
      mChannelVolumes[aChannel] = std::min(theValue, 1.0f);
      mInteractive->set_channel_volume(aChannel, mChannelVolumes[aChannel]);
      return true;
    }
    // A module has no rate of its own to change, as Produce renders at the mixer's rate.
    if (theAttribute == BASS_ATTRIB_FREQ) return false;
    return Channel::SetAttribute(theAttribute, theValue);
  }

  bool GetAttribute(DWORD theAttribute, float* theValue) const override {
    if (theAttribute == BASS_ATTRIB_MUSIC_AMPLIFY) {
      *theValue = mAmplify;
      return true;
    }
    if (theAttribute == BASS_ATTRIB_MUSIC_BPM) {
      *theValue = static_cast<float>(mModule->get_current_tempo());
      return true;
    }
    if (theAttribute >= BASS_ATTRIB_MUSIC_VOL_CHAN && theAttribute < BASS_ATTRIB_MUSIC_VOL_INST) {
      const int32_t aChannel = static_cast<int32_t>(theAttribute - BASS_ATTRIB_MUSIC_VOL_CHAN);
      if (aChannel >= static_cast<int32_t>(mChannelVolumes.size())) return false;
      *theValue = mChannelVolumes[aChannel];
      return true;
    }
    if (theAttribute == BASS_ATTRIB_FREQ) return false;
    return Channel::GetAttribute(theAttribute, theValue);
  }

 protected:
  // libopenmpt returns fewer frames than asked when the song ends, which makes render stop the
  // channel.
  int Produce(float* theOut, int theFrames) override {
    return static_cast<int>(
        mModule->read_interleaved_stereo(Veltrix::kMixerRate, static_cast<size_t>(theFrames), theOut));
  }

 private:
  // Cut to whole frames before the multiplication, so the result is a multiple of 4: 1000.7 frames
  // give 4000. Negative times and NaN give 0.
  static QWORD ToBytes(double theSeconds) {
    if (!(theSeconds > 0.0)) return 0;
    return static_cast<QWORD>(theSeconds * Veltrix::kMixerRate) * 4;
  }

  std::unique_ptr<openmpt::module_ext> mModule;
  // Belongs to mModule and lives as long as it does; it must not be deleted here.
  openmpt::ext::interactive* mInteractive = nullptr;
  // Matches a new module's gain of 0 millibels, so no render parameter has to be set at the start.
  float mAmplify = kDefaultAmplify;
  // The volumes as set: the player holds them more finely than it reads them back.
  std::vector<float> mChannelVolumes;
};

}  // namespace

// Returns null on any failure, so no exception of the loader reaches the caller.
std::unique_ptr<Channel> MakeModuleChannel(const void* theData, size_t theSize, DWORD theFlags) {
  if (!theData || theSize == 0) return nullptr;
  std::unique_ptr<openmpt::module_ext> aModule;
  try {
    std::ostringstream aLog;  // the loader's warnings are of no use to the player
    // The sub-songs' lengths are worked out when a seek by time or the duration asks for them, not at
    // load: the soundtrack is loaded at every start and played by its orders.
    const std::map<std::string, std::string> kControls = {{"load.skip_subsongs_init", "1"}};
    aModule = std::make_unique<openmpt::module_ext>(theData, theSize, aLog, kControls);
  } catch (const std::exception&) {
    return nullptr;
  }
  auto aChannel = std::make_unique<ModuleChannel>(std::move(aModule));
  // The flags must be in place first, because FlagsChanged reads the loop bit from them.
  aChannel->mFlags = theFlags;
  aChannel->FlagsChanged();
  return aChannel;
}

}  // namespace Bass

/*
 * Drives the DirectSound interface from creation to audible output and checks the result in the
 * floats that a mixer renders. The fixture installs its own mixer and then creates the DirectSound
 * object; playback advances only when a test calls Render, so each test decides exactly how many
 * frames pass. Samples go in through Lock and Unlock, and come out as interleaved stereo with the
 * left channel at the even indices. Failures can be armed by operation name to make the next such
 * call fail. Tests release their buffers themselves, before TearDown releases the object and takes
 * the mixer out.
 */
#include "Veltrix/DirectSound.h"
#include "Veltrix/Mixer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The block size and byte rate follow from the arguments: Pcm(2, 16, 44100) has 4-byte frames and
// 176400 bytes a second. Nothing is checked, so that tests can also build formats that must be
// refused.
WAVEFORMATEX Pcm(WORD theChannels, WORD theBits, DWORD theRate) {
  const WORD aAlign = static_cast<WORD>(theChannels * theBits / 8);
  return {WAVE_FORMAT_PCM, theChannels, theRate, theRate * aAlign, aAlign, theBits, 0};
}

// A DirectSound object over a mixer the test renders by hand.
class DirectSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Veltrix::UseMixer(&mMixer);
    ASSERT_EQ(DirectSoundCreate8(nullptr, &mDS, nullptr), DS_OK);
  }
  // gtest runs this even when SetUp failed, hence the check of mDS. The object goes before the
  // mixer is taken out, and mMixer itself is destroyed only after both. Clearing the failures
  // keeps one that was armed but not used from striking the next test.
  void TearDown() override {
    if (mDS) mDS->Release();
    Veltrix::UseMixer(nullptr);
    Veltrix::ClearDSoundFailures();
  }

  // The result is returned unchecked, because several tests expect a refusal. The flags ask for
  // the volume, pan and frequency control that later tests use.
  HRESULT Create(WAVEFORMATEX theFormat, DWORD theBytes, LPDIRECTSOUNDBUFFER* theBuffer) {
    DSBUFFERDESC aDesc{};
    aDesc.dwSize = 552;
    aDesc.dwFlags = DSBCAPS_STATIC | DSBCAPS_LOCSOFTWARE | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN |
                    DSBCAPS_CTRLVOLUME | DSBCAPS_ACCURATEPOSITION;
    aDesc.dwBufferBytes = theBytes;
    // theFormat is a by-value copy, so this pointer is good only until Create returns.
    aDesc.lpwfxFormat = &theFormat;
    return mDS->CreateSoundBuffer(&aDesc, theBuffer, nullptr);
  }

  // A 16-bit mono buffer at the device rate holding theSamples.
  LPDIRECTSOUNDBUFFER Filled(const std::vector<int16_t>& theSamples) {
    LPDIRECTSOUNDBUFFER aBuffer = nullptr;
    const DWORD aBytes = static_cast<DWORD>(theSamples.size() * 2);
    EXPECT_EQ(Create(Pcm(1, 16, 44100), aBytes, &aBuffer), DS_OK);
    void* aData = nullptr;
    DWORD aLocked = 0;
    // The lock covers the whole buffer from offset 0 in one piece, so no second region is asked
    // for.
    EXPECT_EQ(aBuffer->Lock(0, aBytes, &aData, &aLocked, nullptr, nullptr, 0), DS_OK);
    std::memcpy(aData, theSamples.data(), aBytes);
    EXPECT_EQ(aBuffer->Unlock(aData, aLocked, nullptr, 0), DS_OK);
    // The caller owns the reference and has to release it.
    return aBuffer;
  }

  // Each frame is two floats. A call moves playback on by theFrames, so the next call carries on
  // where this one ended.
  std::vector<float> Render(int theFrames) {
    std::vector<float> aOut(2 * static_cast<size_t>(theFrames));
    mMixer.Render(aOut.data(), theFrames);
    return aOut;
  }

  Veltrix::AudioMixer mMixer;
  LPDIRECTSOUND8 mDS = nullptr;
};

TEST_F(DirectSoundTest, CreateSoundBufferRefusesWhatTheMixerCannotPlay) {
  struct Case {
    const char* mName;
    WAVEFORMATEX mFormat;
    DWORD mBytes;
    HRESULT mResult;
  };
  // Only the tag differs from a valid format, so nothing else can be the cause of the refusal;
  // aBadAlign below changes just the alignment, from 4 to 2.
  WAVEFORMATEX aFloat = Pcm(2, 16, 44100);
  aFloat.wFormatTag = 3;
  WAVEFORMATEX aBadAlign = Pcm(2, 16, 44100);
  aBadAlign.nBlockAlign = 2;
  // The limits are tried from both sides: rates 100 and 200000 pass, 99 and 200001 do not; sizes 1
  // and DSBSIZE_MAX pass, 0 and DSBSIZE_MAX + 1 do not. The refused formats with a valid channel
  // count and depth get a size of whole frames, so that the size is not what fails them.
  const Case kCases[] = {
      {"16-bit stereo", Pcm(2, 16, 44100), 4, DS_OK},
      {"8-bit mono at the lowest rate", Pcm(1, 8, 100), 1, DS_OK},
      {"highest rate and size", Pcm(1, 8, 200000), DSBSIZE_MAX, DS_OK},
      {"format tag other than PCM", aFloat, 4, DSERR_INVALIDPARAM},
      {"no channels", Pcm(0, 16, 44100), 4, DSERR_INVALIDPARAM},
      {"three channels", Pcm(3, 16, 44100), 6, DSERR_INVALIDPARAM},
      {"24 bits", Pcm(1, 24, 44100), 3, DSERR_INVALIDPARAM},
      {"rate below 100", Pcm(1, 16, 99), 2, DSERR_INVALIDPARAM},
      {"rate above 200000", Pcm(1, 16, 200001), 2, DSERR_INVALIDPARAM},
      {"block alignment not channels x bits / 8", aBadAlign, 4, DSERR_INVALIDPARAM},
      {"empty", Pcm(1, 16, 44100), 0, DSERR_INVALIDPARAM},
      {"above 256 MiB", Pcm(1, 16, 44100), DSBSIZE_MAX + 1, DSERR_INVALIDPARAM},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    // The pointer starts out non-null and invalid, so the check below shows that a refused call
    // writes null to it.
    LPDIRECTSOUNDBUFFER aBuffer = reinterpret_cast<LPDIRECTSOUNDBUFFER>(1);
    EXPECT_EQ(Create(aCase.mFormat, aCase.mBytes, &aBuffer), aCase.mResult);
    EXPECT_EQ(aBuffer != nullptr, aCase.mResult == DS_OK);
    if (aBuffer) aBuffer->Release();
  }
  LPDIRECTSOUNDBUFFER aBuffer = nullptr;
  EXPECT_EQ(mDS->CreateSoundBuffer(nullptr, &aBuffer, nullptr), DSERR_INVALIDPARAM);
}

TEST_F(DirectSoundTest, PrimaryBufferAcceptsAFormatAndChangesNothing) {
  DSBUFFERDESC aDesc{};
  aDesc.dwSize = 20;
  aDesc.dwFlags = DSBCAPS_PRIMARYBUFFER;
  LPDIRECTSOUNDBUFFER aPrimary = nullptr;
  ASSERT_EQ(mDS->CreateSoundBuffer(&aDesc, &aPrimary, nullptr), DS_OK);
  // The wanted format differs from the reported one in rate and channels, so the checks below can
  // tell that SetFormat succeeded without taking effect.
  WAVEFORMATEX aWanted = Pcm(1, 8, 8000);
  EXPECT_EQ(aPrimary->SetFormat(&aWanted), DS_OK);
  WAVEFORMATEX aHave{};
  EXPECT_EQ(aPrimary->GetFormat(&aHave, sizeof(aHave), nullptr), DS_OK);
  EXPECT_EQ(aHave.nSamplesPerSec, 44100u);
  EXPECT_EQ(aHave.nChannels, 2);
  void* aData = nullptr;
  DWORD aBytes = 0;
  // The primary buffer hands out no memory to write to.
  EXPECT_EQ(aPrimary->Lock(0, 4, &aData, &aBytes, nullptr, nullptr, 0), DSERR_INVALIDCALL);
  aPrimary->Release();
}

TEST_F(DirectSoundTest, GetFormatAnswersTheSizeThenCopies) {
  LPDIRECTSOUNDBUFFER aBuffer = nullptr;
  ASSERT_EQ(Create(Pcm(2, 8, 22050), 64, &aBuffer), DS_OK);
  DWORD aSize = 0;
  // A null format with size 0 only asks how many bytes the record needs.
  ASSERT_EQ(aBuffer->GetFormat(nullptr, 0, &aSize), DS_OK);
  ASSERT_GE(aSize, 16u);
  // The filler makes a field that the call did not write stand out in the checks below.
  std::vector<uint8_t> aRecord(aSize, 0xEE);
  DWORD aWritten = 0;
  ASSERT_EQ(aBuffer->GetFormat(reinterpret_cast<WAVEFORMATEX*>(aRecord.data()), aSize, &aWritten), DS_OK);
  WAVEFORMATEX aFormat;
  std::memcpy(&aFormat, aRecord.data(), sizeof(aFormat));
  EXPECT_EQ(aWritten, aSize);
  EXPECT_EQ(aFormat.nChannels, 2);
  EXPECT_EQ(aFormat.wBitsPerSample, 8);
  // 22050 frames a second of two 1-byte samples.
  EXPECT_EQ(aFormat.nAvgBytesPerSec, 44100u);
  EXPECT_EQ(aBuffer->SetFormat(&aFormat), DSERR_INVALIDCALL);  // only the primary buffer takes a format
  aBuffer->Release();
}

TEST_F(DirectSoundTest, SamplesReachTheMixerAtUnlock) {
  LPDIRECTSOUNDBUFFER aBuffer = Filled({16384, 16384, 16384, 16384});
  void* aData = nullptr;
  DWORD aBytes = 0;
  // Offset 2 and length 4 cover the second and third of the four samples.
  ASSERT_EQ(aBuffer->Lock(2, 4, &aData, &aBytes, nullptr, nullptr, 0), DS_OK);
  // The memcpy below still writes through aData, so this refused call must leave the pointer and
  // size of the first lock as they were.
  EXPECT_EQ(aBuffer->Lock(0, 2, &aData, &aBytes, nullptr, nullptr, 0), DSERR_INVALIDCALL);  // already locked
  const int16_t kQuarter[2] = {8192, 8192};
  std::memcpy(aData, kQuarter, 4);
  // A locked buffer cannot be played.
  ASSERT_EQ(aBuffer->Play(0, 0, 0), DSERR_INVALIDCALL);
  ASSERT_EQ(aBuffer->Unlock(aData, aBytes, nullptr, 0), DS_OK);
  EXPECT_EQ(aBuffer->Unlock(aData, aBytes, nullptr, 0), DSERR_INVALIDCALL);  // not locked

  ASSERT_EQ(aBuffer->Play(0, 0, 0), DS_OK);
  const std::vector<float> aOut = Render(5);
  // 16384 / 32768 is 0.5 and 8192 / 32768 is 0.25. The fifth frame lies past the four samples and
  // must be silent.
  const float kExpected[5] = {0.5f, 0.25f, 0.25f, 0.5f, 0.0f};
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(aOut[2 * i], kExpected[i]) << i;

  struct Region {
    DWORD mOffset;
    DWORD mBytes;
  };
  // The buffer has 8 bytes. The regions are empty, start at the end, run past the end (6 + 4 =
  // 10), and overflow: 0xFFFFFFFF + 2 wraps to 1 in 32 bits, which a plain comparison of the sum
  // with the size would let through.
  for (const Region& aRegion : {Region{0, 0}, Region{8, 1}, Region{6, 4}, Region{0xFFFFFFFF, 2}}) {
    EXPECT_EQ(aBuffer->Lock(aRegion.mOffset, aRegion.mBytes, &aData, &aBytes, nullptr, nullptr, 0),
              DSERR_INVALIDPARAM);
  }
  aBuffer->Release();
}

TEST_F(DirectSoundTest, VolumePanAndFrequencyLimits) {
  LPDIRECTSOUNDBUFFER aBuffer = Filled({16384});
  struct Clamp {
    LONG mSet;
    LONG mVolume;
    LONG mPan;
  };
  // The same value goes to volume and pan, whose ranges differ: -10000 to 0 against -10000 to
  // 10000. Values outside are clamped and still answered with DS_OK, so 500 becomes volume 0 but
  // stays pan 500.
  for (const Clamp& aCase :
       {Clamp{500, 0, 500}, Clamp{-20000, -10000, -10000}, Clamp{20000, 0, 10000}, Clamp{-600, -600, -600}}) {
    LONG aValue = 1;
    EXPECT_EQ(aBuffer->SetVolume(aCase.mSet), DS_OK);
    EXPECT_EQ(aBuffer->GetVolume(&aValue), DS_OK);
    EXPECT_EQ(aValue, aCase.mVolume) << aCase.mSet;
    EXPECT_EQ(aBuffer->SetPan(aCase.mSet), DS_OK);
    EXPECT_EQ(aBuffer->GetPan(&aValue), DS_OK);
    EXPECT_EQ(aValue, aCase.mPan) << aCase.mSet;
  }
  struct Frequency {
    DWORD mSet;
    HRESULT mResult;
  };
  // Frequencies outside 100 to 200000 are refused, not clamped.
  for (const Frequency& aCase :
       {Frequency{99, DSERR_INVALIDPARAM}, Frequency{100, DS_OK}, Frequency{200000, DS_OK},
        Frequency{200001, DSERR_INVALIDPARAM}, Frequency{0, DSERR_INVALIDPARAM}}) {
    EXPECT_EQ(aBuffer->SetFrequency(aCase.mSet), aCase.mResult) << aCase.mSet;
  }
  DWORD aFrequency = 0;
  EXPECT_EQ(aBuffer->GetFrequency(&aFrequency), DS_OK);
  // 200000 was the last value accepted; the two refused calls after it must not have changed it.
  EXPECT_EQ(aFrequency, 200000u);
  aBuffer->Release();
}

TEST_F(DirectSoundTest, PlayLoopStopStatusAndPosition) {
  LPDIRECTSOUNDBUFFER aBuffer = Filled({1000, 2000, 3000});
  DWORD aStatus = 9;
  EXPECT_EQ(aBuffer->GetStatus(&aStatus), DS_OK);
  EXPECT_EQ(aStatus, 0u);
  ASSERT_EQ(aBuffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  // Seven frames of a three-sample loop go round twice and one sample further, so the buffer has
  // passed its end and must still be playing.
  Render(7);
  EXPECT_EQ(aBuffer->GetStatus(&aStatus), DS_OK);
  EXPECT_EQ(aStatus, static_cast<DWORD>(DSBSTATUS_PLAYING | DSBSTATUS_LOOPING));
  EXPECT_EQ(aBuffer->Stop(), DS_OK);
  EXPECT_EQ(aBuffer->GetStatus(&aStatus), DS_OK);
  EXPECT_EQ(aStatus, 0u);
  // Stopping keeps the position; moving it to byte 4 starts from the third sample.
  EXPECT_EQ(aBuffer->SetCurrentPosition(5), DS_OK);
  EXPECT_EQ(aBuffer->SetCurrentPosition(7), DSERR_INVALIDPARAM);
  ASSERT_EQ(aBuffer->Play(0, 0, 0), DS_OK);
  const std::vector<float> aOut = Render(2);
  EXPECT_FLOAT_EQ(aOut[0], 3000.0f / 32768);
  EXPECT_FLOAT_EQ(aOut[2], 0.0f);
  EXPECT_EQ(aBuffer->GetStatus(&aStatus), DS_OK);
  EXPECT_EQ(aStatus, 0u);  // the end of the data ends the play
  aBuffer->Release();
}

TEST_F(DirectSoundTest, DuplicatesShareSamplesAndOutliveTheOriginal) {
  LPDIRECTSOUNDBUFFER aOriginal = Filled(std::vector<int16_t>(1000, 8192));
  // At half the device rate the 1000 samples last 2000 output frames, and the duplicates are
  // expected to take over this rate.
  ASSERT_EQ(aOriginal->SetFrequency(22050), DS_OK);
  LPDIRECTSOUNDBUFFER aFirst = nullptr;
  LPDIRECTSOUNDBUFFER aSecond = nullptr;
  ASSERT_EQ(mDS->DuplicateSoundBuffer(aOriginal, &aFirst), DS_OK);
  ASSERT_EQ(mDS->DuplicateSoundBuffer(aOriginal, &aSecond), DS_OK);
  DWORD aFrequency = 0;
  EXPECT_EQ(aFirst->GetFrequency(&aFrequency), DS_OK);
  EXPECT_EQ(aFrequency, 22050u);
  ASSERT_EQ(aFirst->Play(0, 0, 0), DS_OK);
  ASSERT_EQ(aSecond->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  aOriginal->Release();  // the copies keep the samples alive
  Render(100);
  aFirst->Release();  // released while it plays
  // 3000 frames after the first 100 go well past the 2000 of a single pass, so only the looping
  // copy can still sound at the end.
  const std::vector<float> aOut = Render(3000);
  // One voice gives 8192 / 32768 = 0.25. If the released copy were still mixed in, this would be
  // 0.5.
  EXPECT_FLOAT_EQ(aOut[0], 0.25f);
  EXPECT_FLOAT_EQ(aOut[2 * 2999], 0.25f);
  aSecond->Release();
  // With its last buffer released the mixer must be silent.
  EXPECT_FLOAT_EQ(Render(1)[0], 0.0f);
}

TEST_F(DirectSoundTest, InjectedFailuresHitOnlyTheNextCall) {
  LPDIRECTSOUNDBUFFER aBuffer = Filled({100, 200});
  const char* kOperations[] = {"Play",         "Stop",      "SetVolume",          "SetPan",   "SetFrequency",
                               "GetFrequency", "GetStatus", "SetCurrentPosition", "GetFormat"};
  for (const char* aOperation : kOperations) {
    SCOPED_TRACE(aOperation);
    const std::string aName = aOperation;
    // Each name maps to a call with valid arguments, so a failure can come only from the
    // injection. GetFormat is the fall-through, so a new name in kOperations needs its own line
    // here.
    auto aCall = [&]() -> HRESULT {
      DWORD aValue = 0;
      WAVEFORMATEX aFormat{};
      if (aName == "Play") return aBuffer->Play(0, 0, 0);
      if (aName == "Stop") return aBuffer->Stop();
      if (aName == "SetVolume") return aBuffer->SetVolume(-100);
      if (aName == "SetPan") return aBuffer->SetPan(100);
      if (aName == "SetFrequency") return aBuffer->SetFrequency(8000);
      if (aName == "GetFrequency") return aBuffer->GetFrequency(&aValue);
      if (aName == "GetStatus") return aBuffer->GetStatus(&aValue);
      if (aName == "SetCurrentPosition") return aBuffer->SetCurrentPosition(0);
      return aBuffer->GetFormat(&aFormat, sizeof(aFormat), nullptr);
    };
    // The armed failure is used up by the first call; the second shows that the operation works
    // again.
    Veltrix::FailNextDSoundCall(aName, DSERR_INVALIDCALL);
    EXPECT_EQ(aCall(), DSERR_INVALIDCALL);
    EXPECT_EQ(aCall(), DS_OK);
  }

  // The loop left volume -100, pan 100 and frequency 8000 behind. They are put back so that the
  // rendered sample below has its exact value.
  ASSERT_EQ(aBuffer->SetVolume(0), DS_OK);
  ASSERT_EQ(aBuffer->SetPan(0), DS_OK);
  ASSERT_EQ(aBuffer->SetFrequency(44100), DS_OK);

  // A failed Unlock ends the lock and leaves the old samples playing.
  void* aData = nullptr;
  DWORD aBytes = 0;
  ASSERT_EQ(aBuffer->Lock(0, 4, &aData, &aBytes, nullptr, nullptr, 0), DS_OK);
  std::memset(aData, 0, 4);
  Veltrix::FailNextDSoundCall("Unlock", DSERR_INVALIDCALL);
  EXPECT_EQ(aBuffer->Unlock(aData, aBytes, nullptr, 0), DSERR_INVALIDCALL);
  EXPECT_EQ(aBuffer->SetCurrentPosition(0), DS_OK);
  // Play is refused during a lock, so its success shows that the failed Unlock ended the lock. The
  // zeros written above must not be heard.
  ASSERT_EQ(aBuffer->Play(0, 0, 0), DS_OK);
  EXPECT_FLOAT_EQ(Render(1)[0], 100.0f / 32768);

  // As in the creation test, a non-null start value shows that the failing call sets the result to
  // null.
  LPDIRECTSOUNDBUFFER aCopy = reinterpret_cast<LPDIRECTSOUNDBUFFER>(1);
  Veltrix::FailNextDSoundCall("DuplicateSoundBuffer", DSERR_OUTOFMEMORY);
  EXPECT_EQ(mDS->DuplicateSoundBuffer(aBuffer, &aCopy), DSERR_OUTOFMEMORY);
  EXPECT_EQ(aCopy, nullptr);
  Veltrix::FailNextDSoundCall("Lock", DSERR_INVALIDCALL);
  EXPECT_EQ(aBuffer->Lock(0, 2, &aData, &aBytes, nullptr, nullptr, 0), DSERR_INVALIDCALL);
  aBuffer->Release();

  Veltrix::FailNextDSoundCall("CreateSoundBuffer", DSERR_OUTOFMEMORY);
  EXPECT_EQ(Create(Pcm(1, 16, 44100), 2, &aBuffer), DSERR_OUTOFMEMORY);
  Veltrix::FailNextDSoundCall("SetCooperativeLevel", DSERR_INVALIDCALL);
  EXPECT_EQ(mDS->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DSERR_INVALIDCALL);
  EXPECT_EQ(mDS->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DS_OK);
  LPDIRECTSOUND8 aOther = nullptr;
  Veltrix::FailNextDSoundCall("DirectSoundCreate8", DSERR_NODRIVER);
  EXPECT_EQ(DirectSoundCreate8(nullptr, &aOther, nullptr), DSERR_NODRIVER);
  EXPECT_EQ(aOther, nullptr);
}

}  // namespace

// The demo command stream: recording the timing of commands, reading command headers in playback, the
// playback of input commands and the services that make a value the same in recording and playback.
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include "Threads/Thread.h"

#include <algorithm>

namespace Fayn {

namespace {

// A command's delta is 4 bits; longer gaps are bridged by fillers.
const int kMaxDemoDelta = 15;
const int kDemoFillerCode = 31;

enum EDemoLongCommand {
  DEMO_MOUSE_POSITION = 0,
  DEMO_ACTIVATE_APP = 1,
  DEMO_SIZE = 2,
  DEMO_KEY_DOWN = 3,
  DEMO_KEY_UP = 4,
  DEMO_KEY_CHAR = 5,
  DEMO_CLOSE = 6,
  DEMO_MOUSE_ENTER = 7,
  DEMO_MOUSE_EXIT = 8,
  DEMO_LOADING_COMPLETE = 9,
  DEMO_SYNC = 18,
  DEMO_MOUSE_WHEEL = 21,
  DEMO_REFRESH_RATE = 23
};

enum EDemoShortCommand { DEMO_SHORT_MOUSE_MOVE = 0, DEMO_SHORT_MOUSE_BUTTON = 1 };

int BytesLeft(const Buffer& theBuffer) {
  const int aBitsLeft = theBuffer.mDataBitSize - theBuffer.mReadBitPos;
  return aBitsLeft > 0 ? aBitsLeft / 8 : 0;
}

}  // namespace

void FaynAppBase::WriteDemoTimingBlock() {
  while (mUpdateCount - mLastDemoUpdateCnt > kMaxDemoDelta) {
    mDemoBuffer.WriteNumBits(kMaxDemoDelta, 4);
    mDemoBuffer.WriteNumBits(0, 1);
    mDemoBuffer.WriteNumBits(kDemoFillerCode, 5);
    mLastDemoUpdateCnt += kMaxDemoDelta;
  }
  mDemoBuffer.WriteNumBits(mUpdateCount - mLastDemoUpdateCnt, 4);
  mLastDemoUpdateCnt = mUpdateCount;
}

bool FaynAppBase::PrepareDemoCommand(bool theRequired) {
  (void)theRequired;
  if (mDemoNeedsCommand) {
    mLastDemoUpdateCnt += mDemoBuffer.ReadNumBits(4, false);
    mDemoIsShortCmd = mDemoBuffer.ReadNumBits(1, false) == 1;
    mDemoCmdNum = mDemoBuffer.ReadNumBits(mDemoIsShortCmd ? 1 : 5, false);
    mDemoNeedsCommand = false;
  }
  return mUpdateCount == mLastDemoUpdateCnt;
}

void FaynAppBase::ProcessDemo() {
  if (!mPlayingDemoBuffer) return;
  while (!mShutdown && mUpdateCount == mLastDemoUpdateCnt && !mDemoBuffer.AtEnd()) {
    if (!PrepareDemoCommand()) break;
    mDemoNeedsCommand = true;

    if (mDemoIsShortCmd) {
      if (mDemoCmdNum == DEMO_SHORT_MOUSE_MOVE) {
        const int aDeltaX = mDemoBuffer.ReadNumBits(6, true);
        const int aDeltaY = mDemoBuffer.ReadNumBits(6, true);
        mDemoMouseX += aDeltaX;
        mDemoMouseY += aDeltaY;
        mWidgetManager->MouseMove(mDemoMouseX, mDemoMouseY);
      } else {
        const bool isDown = mDemoBuffer.ReadNumBits(1, false) == 1;
        const int aButton = mDemoBuffer.ReadNumBits(3, true);
        if (isDown)
          mWidgetManager->MouseDown(mDemoMouseX, mDemoMouseY, aButton);
        else
          mWidgetManager->MouseUp(mDemoMouseX, mDemoMouseY, aButton);
      }
      continue;
    }

    switch (mDemoCmdNum) {
      case DEMO_MOUSE_POSITION:
        mDemoMouseX = mDemoBuffer.ReadNumBits(12, false);
        mDemoMouseY = mDemoBuffer.ReadNumBits(12, false);
        mWidgetManager->MouseMove(mDemoMouseX, mDemoMouseY);
        break;
      case DEMO_ACTIVATE_APP:
        mActive = mDemoBuffer.ReadNumBits(1, false) == 1;
        if (mActive && !mIsWindowed) mWidgetManager->MarkAllDirty();
        break;
      case DEMO_SIZE: {
        const bool isMinimized = mDemoBuffer.ReadBoolean();
        if (!mShutdown && isMinimized != mMinimized) {
          mMinimized = isMinimized;
          if (isMinimized) {
            Mute(true);
          } else {
            Unmute(true);
            mWidgetManager->MarkAllDirty();
          }
        }
        break;
      }
      case DEMO_KEY_DOWN:
        mWidgetManager->KeyDown(static_cast<KeyCode>(mDemoBuffer.ReadNumBits(8, false)));
        break;
      case DEMO_KEY_UP:
        mWidgetManager->KeyUp(static_cast<KeyCode>(mDemoBuffer.ReadNumBits(8, false)));
        break;
      case DEMO_KEY_CHAR: {
        const bool isWide = mDemoBuffer.ReadNumBits(1, false) == 1;
        mWidgetManager->KeyChar(static_cast<wchar_t>(mDemoBuffer.ReadNumBits(isWide ? 16 : 8, false)));
        break;
      }
      case DEMO_CLOSE:
        Shutdown();
        break;
      case DEMO_MOUSE_ENTER:
        mWidgetManager->mMouseIn = true;
        EnforceCursor();
        break;
      case DEMO_MOUSE_EXIT:
        mWidgetManager->MouseExit(mDemoMouseX, mDemoMouseY);
        EnforceCursor();
        break;
      case DEMO_LOADING_COMPLETE:
        mDemoLoadingComplete = true;
        break;
      case DEMO_MOUSE_WHEEL:
        mWidgetManager->MouseWheel(mDemoBuffer.ReadNumBits(8, true));
        break;
      case DEMO_REFRESH_RATE:
        mIsWindowed = mDemoBuffer.ReadBoolean();
        mSyncRefreshRate = mDemoBuffer.ReadByte();
        break;
      default:
        // Fillers, and commands read by their own callers.
        break;
    }
  }
}

void FaynAppBase::DemoSyncBuffer(Buffer* theBuffer) {
  if (mRecordingDemoBuffer) {
    WriteDemoTimingBlock();
    mDemoBuffer.WriteNumBits(0, 1);
    mDemoBuffer.WriteNumBits(DEMO_SYNC, 5);
    const int aLength = theBuffer->GetDataLen();
    mDemoBuffer.WriteLong(aLength);
    mDemoBuffer.WriteBytes(theBuffer->GetDataPtr(), aLength);
  } else if (mPlayingDemoBuffer) {
    // After a close the stream no longer follows the run: answer live.
    if (mDemoWindowClosed) return;
    PrepareDemoCommand();
    mDemoNeedsCommand = true;
    // A length beyond the stream's end would read nothing real: take only what is there.
    const int aRecordedLength = mDemoBuffer.ReadLong();
    const int aLength = std::clamp(aRecordedLength, 0, BytesLeft(mDemoBuffer));
    ByteVector aBytes(static_cast<size_t>(aLength));
    if (aLength > 0) mDemoBuffer.ReadBytes(aBytes.data(), aLength);
    theBuffer->Clear();
    theBuffer->SetData(aBytes);
  }
}

void FaynAppBase::DemoSyncBool(bool* theBool) {
  Buffer aBuffer;
  aBuffer.WriteBoolean(*theBool);
  DemoSyncBuffer(&aBuffer);
  aBuffer.SeekFront();
  *theBool = aBuffer.ReadBoolean();
}

void FaynAppBase::DemoSyncInt(int* theInt) {
  Buffer aBuffer;
  aBuffer.WriteLong(*theInt);
  DemoSyncBuffer(&aBuffer);
  aBuffer.SeekFront();
  *theInt = aBuffer.ReadLong();
}

void FaynAppBase::DemoSyncString(std::string* theString) {
  Buffer aBuffer;
  aBuffer.WriteString(*theString);
  DemoSyncBuffer(&aBuffer);
  aBuffer.SeekFront();
  *theString = aBuffer.ReadString();
}

bool FaynAppBase::IsDemoRecordingHere() const {
  return mRecordingDemoBuffer && (mPrimaryThreadId == 0 || GetCurrentThreadId() == mPrimaryThreadId);
}

bool FaynAppBase::IsDemoPlayingHere() const {
  return mPlayingDemoBuffer && (mPrimaryThreadId == 0 || GetCurrentThreadId() == mPrimaryThreadId);
}

void FaynAppBase::WriteDemoCommand(int theCode) {
  WriteDemoTimingBlock();
  mDemoBuffer.WriteNumBits(0, 1);
  mDemoBuffer.WriteNumBits(theCode, 5);
}

void FaynAppBase::TakeDemoCommand() {
  PrepareDemoCommand();
  mDemoNeedsCommand = true;
}

bool FaynAppBase::ReplayDemoResult(bool theClosedAnswer) {
  if (mDemoWindowClosed) return theClosedAnswer;
  TakeDemoCommand();
  return mDemoBuffer.ReadNumBits(1, false) == 1;
}

void FaynAppBase::RecordDemoResult(int theCode, bool theResult) {
  if (!IsDemoRecordingHere()) return;
  WriteDemoCommand(theCode);
  mDemoBuffer.WriteNumBits(theResult ? 1 : 0, 1);
}

bool FaynAppBase::DemoCountFits(uint32_t theCount, uint32_t theItemBytes) {
  if (static_cast<uint64_t>(theCount) * theItemBytes <= static_cast<uint64_t>(BytesLeft(mDemoBuffer)))
    return true;
  AbandonDemoPlayback();
  return false;
}

void FaynAppBase::AbandonDemoPlayback() { mPlayingDemoBuffer = false; }

// The demo file itself comes with demo recording and playback; until then no file is ever read or
// written.
bool FaynAppBase::ReadDemoBuffer(std::string& theError) {
  theError = "Demo file not found: " + mDemoFileName;
  return false;
}

void FaynAppBase::WriteDemoBuffer() {}

}  // namespace Fayn

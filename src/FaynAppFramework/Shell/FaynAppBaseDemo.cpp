// The demo command stream: recording the timing of commands, reading command headers in playback, the
// playback of input commands and the services that make a value the same in recording and playback.
#include "FaynAppFramework/Shell/DemoCommands.h"
#include "FaynAppFramework/Shell/DemoTrace.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include "Threads/SyncObject.h"
#include "Threads/Thread.h"

#include <iostream>

namespace Fayn {

namespace {

int BitsLeft(const Buffer& theBuffer) {
  const int aBitsLeft = theBuffer.mDataBitSize - theBuffer.mReadBitPos;
  return aBitsLeft > 0 ? aBitsLeft : 0;
}

int DemoBytesLeft(const Buffer& theBuffer) { return BitsLeft(theBuffer) / 8; }

// The size of the header that starts at the read position: its form bit follows the 4-bit delta. Only
// asked when at least a short header's bits remain.
int HeaderBitsAhead(const Buffer& theBuffer) {
  const int32_t aFormBit = theBuffer.mReadBitPos + 4;
  const bool isShort = ((theBuffer.mData[size_t(aFormBit / 8)] >> (aFormBit % 8)) & 1) != 0;
  return isShort ? kDemoShortHeaderBits : kDemoLongHeaderBits;
}

}  // namespace

void FaynAppBase::WriteDemoTimingBlock() {
  while (mUpdateCount - mLastDemoUpdateCnt > kMaxDemoDelta) {
    mDemoBuffer.WriteNumBits(kMaxDemoDelta, 4);
    mDemoBuffer.WriteNumBits(0, 1);
    mDemoBuffer.WriteNumBits(DEMO_FILLER, 5);
    mLastDemoUpdateCnt += kMaxDemoDelta;
  }
  mDemoBuffer.WriteNumBits(mUpdateCount - mLastDemoUpdateCnt, 4);
  mLastDemoUpdateCnt = mUpdateCount;
}

bool FaynAppBase::PrepareDemoCommand(bool theRequired) {
  (void)theRequired;
  if (mDemoNeedsCommand) {
    // The stream carries no bit length: the last byte's unused bits are zeros, which would read as a long
    // command. A header that does not fit in what remains ends the stream instead.
    const int aBitsLeft = BitsLeft(mDemoBuffer);
    if (aBitsLeft < kDemoShortHeaderBits || aBitsLeft < HeaderBitsAhead(mDemoBuffer)) {
      EndDemoStream();
      return false;
    }
    mLastDemoUpdateCnt += mDemoBuffer.ReadNumBits(4, false);
    mDemoIsShortCmd = mDemoBuffer.ReadNumBits(1, false) == 1;
    mDemoCmdNum = mDemoBuffer.ReadNumBits(mDemoIsShortCmd ? 1 : 5, false);
    mDemoNeedsCommand = false;
  }
  return mUpdateCount == mLastDemoUpdateCnt;
}

void FaynAppBase::EndDemoStream() {
  mDemoBuffer.mReadBitPos = mDemoBuffer.mDataBitSize;
  mDemoNeedsCommand = true;
  // No command is pending any more: playback holds at the update it has reached.
  mLastDemoUpdateCnt = mUpdateCount;
}

bool FaynAppBase::IsDemoStreamUsedUp() const { return mDemoNeedsCommand && mDemoBuffer.AtEnd(); }

void FaynAppBase::ProcessDemo() {
  if (!mPlayingDemoBuffer) return;
  // A command whose header was read ahead is still due at the stream's end: a filler ending a stream on a
  // byte boundary has nothing after its header.
  while (!mShutdown && mUpdateCount == mLastDemoUpdateCnt && (!mDemoNeedsCommand || !mDemoBuffer.AtEnd())) {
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
        // Live, every mouse message moves the pointer first, which reaches a widget as a drag while a
        // button is held: the replay does the same.
        mWidgetManager->MouseMove(mDemoMouseX, mDemoMouseY);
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
        RehupFocus();
        if (mActive && !mIsWindowed) mWidgetManager->MarkAllDirty();
        if (mIsOpeningURL && !mActive) URLOpenSucceeded(mOpeningURL);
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
        RehupFocus();
        break;
      }
      case DEMO_KEY_DOWN: {
        // As the recorded run took it: the developer keys and the application's own keys act, and what
        // they consume never reached the widgets. What such a key read or wrote through the stream is
        // next in it and must be taken by the same call, or the stream falls out of step.
        const int aKey = mDemoBuffer.ReadNumBits(8, false);
        if (!ApplicationKeyDown(aKey)) mWidgetManager->KeyDown(static_cast<KeyCode>(aKey));
        break;
      }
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
        mMouseIn = true;
        EnforceCursor();
        break;
      case DEMO_MOUSE_EXIT:
        mWidgetManager->MouseExit(mDemoMouseX, mDemoMouseY);
        mMouseIn = false;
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
      case DEMO_HTTP_TRANSFER: {
        // A transfer result whose transfer did not take it in its update: skipped whole, so that the
        // stream stays aligned.
        if (!DemoCountFits(5, 1)) break;
        mDemoBuffer.ReadLong();
        mDemoBuffer.ReadByte();
        std::string aContent;
        ReadDemoString(&aContent);
        break;
      }
      default:
        // Fillers, and commands read by their own callers.
        break;
    }
  }
  // The stream used up, playback holds at this update from now on: said once (one demo plays in a
  // process), so that whoever watches the screen, the screenshot tool, knows it shows the demo's end.
  static bool sHeldSaid = false;
  if (!sHeldSaid && !mShutdown && IsDemoStreamUsedUp() && DemoTraceOn()) {
    sHeldSaid = true;
    std::cerr << "demo held: update " << mUpdateCount << std::endl;
  }
}

void FaynAppBase::DemoSyncBuffer(Buffer* theBuffer) {
  if (mRecordingDemoBuffer) {
    WriteDemoCommand(DEMO_SYNC);
    const int aLength = theBuffer->GetDataLen();
    mDemoBuffer.WriteLong(aLength);
    mDemoBuffer.WriteBytes(theBuffer->GetDataPtr(), aLength);
  } else if (mPlayingDemoBuffer) {
    // After a close the stream no longer follows the run: answer live.
    if (!TakeDemoCommand()) return;
    const uint32_t aLength = static_cast<uint32_t>(mDemoBuffer.ReadLong());
    if (!DemoCountFits(aLength, 1)) return;
    ByteVector aBytes(aLength);
    if (aLength > 0) mDemoBuffer.ReadBytes(aBytes.data(), static_cast<int>(aLength));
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
  // What happens after the shutdown began (the settings saved on the way out) is never replayed: a replay
  // ends at the close or holds at the stream's end.
  return mRecordingDemoBuffer && !mShutdown &&
         (mPrimaryThreadId == 0 || GetCurrentThreadId() == mPrimaryThreadId);
}

bool FaynAppBase::IsDemoPlayingHere() const {
  return mPlayingDemoBuffer && (mPrimaryThreadId == 0 || GetCurrentThreadId() == mPrimaryThreadId);
}

void FaynAppBase::WriteDemoCommand(int theCode) {
  WriteDemoTimingBlock();
  mDemoBuffer.WriteNumBits(0, 1);
  mDemoBuffer.WriteNumBits(theCode, 5);
}

bool FaynAppBase::TakeDemoCommand() {
  if (mDemoWindowClosed) return false;
  PrepareDemoCommand();
  if (IsDemoStreamUsedUp()) return false;
  mDemoNeedsCommand = true;
  return true;
}

bool FaynAppBase::ReplayDemoResult(bool theClosedAnswer) {
  if (mDemoWindowClosed) return theClosedAnswer;
  if (!TakeDemoCommand()) return false;
  return mDemoBuffer.ReadNumBits(1, false) == 1;
}

void FaynAppBase::RecordDemoResult(int theCode, bool theResult) {
  if (!IsDemoRecordingHere()) return;
  WriteDemoCommand(theCode);
  mDemoBuffer.WriteNumBits(theResult ? 1 : 0, 1);
}

bool FaynAppBase::DemoCountFits(uint32_t theCount, uint32_t theItemBytes) {
  if (static_cast<uint64_t>(theCount) * theItemBytes <= static_cast<uint64_t>(DemoBytesLeft(mDemoBuffer)))
    return true;
  AbandonDemoPlayback();
  return false;
}

bool FaynAppBase::ReadDemoString(std::string* theString) {
  // Lengths are written as 16 bits and never above the buffer's string limit.
  const uint32_t aLength = static_cast<uint16_t>(mDemoBuffer.ReadShort());
  if (aLength > Buffer::kMaxStringBytes) {
    AbandonDemoPlayback();
    return false;
  }
  if (!DemoCountFits(aLength, 1)) return false;
  theString->assign(aLength, '\0');
  if (aLength > 0)
    mDemoBuffer.ReadBytes(reinterpret_cast<uint8_t*>(theString->data()), static_cast<int>(aLength));
  return true;
}

void FaynAppBase::AbandonDemoPlayback() {
  std::cerr << "Invalid demo file.\n";
  EndDemoStream();
  mPlayingDemoBuffer = false;
}

void FaynAppBase::DemoAssertIntEqual(int theValue) {
  if (mRecordingDemoBuffer) {
    WriteDemoCommand(DEMO_ASSERT_INT_EQUAL);
    mDemoBuffer.WriteLong(theValue);
  } else if (mPlayingDemoBuffer && TakeDemoCommand()) {
    mDemoBuffer.ReadLong();
  }
}

void FaynAppBase::DemoAssertStringEqual(const std::string& theString) {
  if (mRecordingDemoBuffer) {
    WriteDemoCommand(DEMO_ASSERT_STRING_EQUAL);
    mDemoBuffer.WriteString(theString);
  } else if (mPlayingDemoBuffer && TakeDemoCommand()) {
    std::string aRecorded;
    ReadDemoString(&aRecorded);
  }
}

void FaynAppBase::DemoAddMarker(const std::string& theName) {
  if (mRecordingDemoBuffer)
    mDemoMarkerList.emplace_back(theName, mUpdateCount);
  else if (mPlayingDemoBuffer)
    mFastForwardToMarker = false;
}

void FaynAppBase::DemoRegisterHandle(HANDLE theHandle) {
  if (!mRecordingDemoBuffer && !mPlayingDemoBuffer) return;
  // A handle registered again keeps its first id.
  if (mHandleToIntMap.emplace(theHandle, mCurHandleNum).second) ++mCurHandleNum;
}

bool FaynAppBase::DemoCheckHandle(HANDLE theHandle) {
  if (mPlayingDemoBuffer && !mDemoWindowClosed) {
    if (!PrepareDemoCommand() || IsDemoStreamUsedUp() || mDemoIsShortCmd ||
        mDemoCmdNum != DEMO_HANDLE_COMPLETE)
      return false;
    // Several handles may complete in one update: the command is this handle's only when the ids match.
    const int32_t aPosition = mDemoBuffer.mReadBitPos;
    const int anId = mDemoBuffer.ReadLong();
    const auto anEntry = mHandleToIntMap.find(theHandle);
    if (anEntry == mHandleToIntMap.end() || anEntry->second != anId) {
      mDemoBuffer.mReadBitPos = aPosition;
      return false;
    }
    mDemoNeedsCommand = true;
    WaitForSingleObject(theHandle, INFINITE);
    mHandleToIntMap.erase(anEntry);
    return true;
  }

  const bool isSignalled = WaitForSingleObject(theHandle, 0) == WAIT_OBJECT_0;
  if (isSignalled && mRecordingDemoBuffer) {
    const auto anEntry = mHandleToIntMap.find(theHandle);
    // An unregistered handle cannot be found again in playback: it is not recorded.
    if (anEntry != mHandleToIntMap.end()) {
      WriteDemoCommand(DEMO_HANDLE_COMPLETE);
      mDemoBuffer.WriteLong(anEntry->second);
      mHandleToIntMap.erase(anEntry);
    }
  }
  return isSignalled;
}

void FaynAppBase::DemoWaitForHandle(HANDLE theHandle) {
  WaitForSingleObject(theHandle, INFINITE);
  if (mRecordingDemoBuffer || mPlayingDemoBuffer) mHandleToIntMap.erase(theHandle);
}

}  // namespace Fayn

#include "ImageLib/ReadAhead.h"

#include <algorithm>

namespace ImageLib {

namespace {

// Per thread: no other thread can reach a read-ahead while its owner ends it.
thread_local ReadAhead* tInstalled = nullptr;

}  // namespace

ReadAhead::ReadAhead(std::vector<Request> theRequests, int theThreads, size_t theMostAhead)
    : mOwner(std::this_thread::get_id()), mMostAhead(std::max<size_t>(theMostAhead, 1)) {
  mEntries.reserve(theRequests.size());
  for (Request& aRequest : theRequests) {
    mEntries.emplace_back();
    mEntries.back().mRequest = std::move(aRequest);
  }
  const int aThreads = std::clamp(theThreads, 1, int(std::max<size_t>(mEntries.size(), 1)));
  for (int i = 0; i < aThreads && !mEntries.empty(); ++i) mThreads.emplace_back([this] { Work(); });
}

ReadAhead::~ReadAhead() {
  if (tInstalled == this) tInstalled = nullptr;
  {
    std::lock_guard aLock(mLock);
    mStopping = true;
  }
  mChanged.notify_all();
  for (std::thread& aThread : mThreads) aThread.join();
}

void ReadAhead::Work() {
  std::unique_lock aLock(mLock);
  for (;;) {
    mChanged.wait(aLock, [this] {
      return mStopping || mNextToDecode >= mEntries.size() || mNextToDecode < mNextToTake + mMostAhead;
    });
    if (mStopping || mNextToDecode >= mEntries.size()) return;
    const size_t anIndex = mNextToDecode++;
    Entry& anEntry = mEntries[anIndex];
    if (anEntry.mState == State::kDropped) continue;
    anEntry.mState = State::kDecoding;
    const Request aRequest = anEntry.mRequest;
    aLock.unlock();
    std::string aColorName, anAlphaName;
    std::unique_ptr<Image> anImage(DecodeImageFiles(aRequest.mPath, aRequest.mLookForAlpha,
                                                    aRequest.mComposeColor, aColorName, anAlphaName));
    aLock.lock();
    // A picture dropped while it was decoded is freed here rather than kept for nobody.
    if (anEntry.mState == State::kDropped) {
      anImage.reset();
    } else {
      anEntry.mImage = std::move(anImage);
      anEntry.mColorName = std::move(aColorName);
      anEntry.mAlphaName = std::move(anAlphaName);
      anEntry.mState = State::kDone;
    }
    mChanged.notify_all();
  }
}

bool ReadAhead::Take(const Request& theRequest, std::unique_ptr<Image>& outImage, std::string& outColorName,
                     std::string& outAlphaName) {
  if (std::this_thread::get_id() != mOwner) return false;
  std::unique_lock aLock(mLock);
  size_t anIndex = mNextToTake;
  while (anIndex < mEntries.size() && !(mEntries[anIndex].mRequest == theRequest)) ++anIndex;
  if (anIndex >= mEntries.size()) return false;
  // The loader went past these: they are not kept for a later ask.
  for (size_t i = mNextToTake; i < anIndex; ++i) {
    mEntries[i].mState = State::kDropped;
    mEntries[i].mImage.reset();
  }
  mNextToTake = anIndex + 1;
  mChanged.notify_all();
  Entry& anEntry = mEntries[anIndex];
  if (anEntry.mState == State::kWaiting) {
    // Not begun (the threads were held back): decoded here, as it would have been without a read-ahead.
    anEntry.mState = State::kDropped;
    aLock.unlock();
    outImage.reset(DecodeImageFiles(theRequest.mPath, theRequest.mLookForAlpha, theRequest.mComposeColor,
                                    outColorName, outAlphaName));
    return true;
  }
  mChanged.wait(aLock, [&] { return anEntry.mState == State::kDone; });
  outImage = std::move(anEntry.mImage);
  outColorName = std::move(anEntry.mColorName);
  outAlphaName = std::move(anEntry.mAlphaName);
  anEntry.mState = State::kDropped;
  return true;
}

void ReadAhead::Install(ReadAhead* theReadAhead) { tInstalled = theReadAhead; }

bool ReadAhead::TakeInstalled(const Request& theRequest, std::unique_ptr<Image>& outImage,
                              std::string& outColorName, std::string& outAlphaName) {
  return tInstalled != nullptr && tInstalled->Take(theRequest, outImage, outColorName, outAlphaName);
}

}  // namespace ImageLib

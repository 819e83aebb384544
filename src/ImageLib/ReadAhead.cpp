#include "ImageLib/ReadAhead.h"

#include "ImageLib/ImageDecode.h"

#include <algorithm>
#include <deque>
#include <functional>

namespace ImageLib {

namespace {

// Guarded by GetImage's lock, which GetImage holds while it asks: a read-ahead cannot end while a load
// is taking from it.
ReadAhead* gInstalled = nullptr;

// The decoding threads, made once and kept for the process: a start loads a dozen groups, and threads made
// and ended for each would come and go by the dozen. Ended when the program ends, once their work is done.
class DecodeThreads {
 public:
  static DecodeThreads& Get() {
    static DecodeThreads sThreads;
    return sThreads;
  }

  // Runs theTask on one of up to theThreads threads.
  void Post(int theThreads, std::function<void()> theTask) {
    std::lock_guard aLock(mLock);
    mTasks.push_back(std::move(theTask));
    while (int(mThreads.size()) < theThreads) mThreads.emplace_back([this] { Work(); });
    mChanged.notify_one();
  }

  ~DecodeThreads() {
    {
      std::lock_guard aLock(mLock);
      mStopping = true;
    }
    mChanged.notify_all();
    for (std::thread& aThread : mThreads) aThread.join();
  }

 private:
  void Work() {
    std::unique_lock aLock(mLock);
    for (;;) {
      mChanged.wait(aLock, [this] { return mStopping || !mTasks.empty(); });
      if (mTasks.empty()) return;
      std::function<void()> aTask = std::move(mTasks.front());
      mTasks.pop_front();
      aLock.unlock();
      aTask();
      aLock.lock();
    }
  }

  std::mutex mLock;
  std::condition_variable mChanged;
  std::deque<std::function<void()>> mTasks;
  std::vector<std::thread> mThreads;
  bool mStopping = false;
};

}  // namespace

ReadAhead::ReadAhead(std::vector<Request> theRequests, int theThreads, size_t theMostAhead)
    : mOwner(std::this_thread::get_id()),
      mMostAhead(std::max<size_t>(theMostAhead, 1)),
      mThreads(std::max(theThreads, 1)) {
  mEntries.reserve(theRequests.size());
  for (Request& aRequest : theRequests) {
    mEntries.emplace_back();
    mEntries.back().mRequest = std::move(aRequest);
  }
  std::lock_guard aLock(mLock);
  PostDecodes();
}

ReadAhead::~ReadAhead() {
  {
    const GetImageLock aLoading;
    if (gInstalled == this) gInstalled = nullptr;
  }
  std::unique_lock aLock(mLock);
  mStopping = true;
  // Decodes posted but not begun end at once; one under way is waited for.
  mChanged.wait(aLock, [this] { return mPosted == 0; });
}

void ReadAhead::PostDecodes() {
  while (!mStopping && mNextToPost < mEntries.size() && mNextToPost < mNextToTake + mMostAhead) {
    ++mNextToPost;
    ++mPosted;
    DecodeThreads::Get().Post(mThreads, [this] { DecodeNext(); });
  }
}

void ReadAhead::DecodeNext() {
  std::unique_lock aLock(mLock);
  // The next entry still waiting, in order: the posted decodes take them one each.
  while (mNextToDecode < mEntries.size() && mEntries[mNextToDecode].mState != State::kWaiting)
    ++mNextToDecode;
  if (mStopping || mNextToDecode >= mEntries.size()) {
    --mPosted;
    mChanged.notify_all();
    return;
  }
  Entry& anEntry = mEntries[mNextToDecode++];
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
  --mPosted;
  mChanged.notify_all();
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
  Entry& anEntry = mEntries[anIndex];
  if (anEntry.mState == State::kWaiting) {
    // Not begun (the threads are busy): decoded here, as it would have been without a read-ahead.
    anEntry.mState = State::kDropped;
    PostDecodes();
    aLock.unlock();
    outImage.reset(DecodeImageFiles(theRequest.mPath, theRequest.mLookForAlpha, theRequest.mComposeColor,
                                    outColorName, outAlphaName));
    return true;
  }
  PostDecodes();
  mChanged.wait(aLock, [&] { return anEntry.mState == State::kDone; });
  outImage = std::move(anEntry.mImage);
  outColorName = std::move(anEntry.mColorName);
  outAlphaName = std::move(anEntry.mAlphaName);
  anEntry.mState = State::kDropped;
  return true;
}

void ReadAhead::Install(ReadAhead* theReadAhead) {
  const GetImageLock aLoading;
  gInstalled = theReadAhead;
}

bool ReadAhead::TakeInstalled(const Request& theRequest, std::unique_ptr<Image>& outImage,
                              std::string& outColorName, std::string& outAlphaName) {
  return gInstalled != nullptr && gInstalled->Take(theRequest, outImage, outColorName, outAlphaName);
}

}  // namespace ImageLib

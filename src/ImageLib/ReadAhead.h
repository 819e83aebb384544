// Pictures decoded ahead of a loader that asks for them one after another in a known order: a few threads of
// their own decode the next ones while the loader finishes the current one, so a group of pictures loads in
// about the time of its largest decodes instead of their sum. Only the thread that made it is answered from
// it; any other load, and a picture it was not asked for, is decoded as before.
#pragma once

#include "ImageLib/Image.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ImageLib {

class ReadAhead {
 public:
  // One load as GetImage will be asked for it: the name, whether an alpha image is looked for (after the
  // process-wide switch) and the colour given to an alpha image found alone.
  struct Request {
    std::string mPath;
    bool mLookForAlpha = true;
    uint32_t mComposeColor = 0xFFFFFF;
    bool operator==(const Request&) const = default;
  };

  // Decodes the requests in order on up to theThreads of the process's decoding threads (at least one),
  // never more than theMostAhead beyond the last one taken.
  ReadAhead(std::vector<Request> theRequests, int theThreads, size_t theMostAhead);
  // Waits for a decode under way; what was never taken is freed.
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // The decode of theRequest when it is the next of this read-ahead's (the requests before it that were
  // never asked for are dropped), waiting for it if need be: true with the picture (null when nothing
  // decoded) and the file names the load tried. False when theRequest is not one of those still ahead, or
  // when asked from another thread than the one that made the read-ahead.
  bool Take(const Request& theRequest, std::unique_ptr<Image>& outImage, std::string& outColorName,
            std::string& outAlphaName);

  // The read-ahead GetImage consults (null for none; one at a time), installed under GetImage's lock; the
  // destructor takes it away. TakeInstalled is called with that lock held.
  static void Install(ReadAhead* theReadAhead);
  static bool TakeInstalled(const Request& theRequest, std::unique_ptr<Image>& outImage,
                            std::string& outColorName, std::string& outAlphaName);

 private:
  enum class State : uint8_t { kWaiting, kDecoding, kDone, kDropped };
  struct Entry {
    Request mRequest;
    State mState = State::kWaiting;
    std::unique_ptr<Image> mImage;
    std::string mColorName, mAlphaName;
  };

  // Under mLock: posts a decode for each entry now within reach of the last one taken.
  void PostDecodes();
  void DecodeNext();

  std::thread::id mOwner;
  std::mutex mLock;
  std::condition_variable mChanged;
  std::vector<Entry> mEntries;
  size_t mMostAhead;
  int mThreads;
  size_t mNextToPost = 0;  // guarded by mLock, as is everything below
  size_t mNextToDecode = 0;
  size_t mNextToTake = 0;
  size_t mPosted = 0;  // decodes posted that have not finished
  bool mStopping = false;
};

}  // namespace ImageLib

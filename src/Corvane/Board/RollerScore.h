// The board's score counter: a seven-digit odometer whose changed digits roll up to the new score, each
// at its own speed after its own short delay, and settle with a small bounce.
#pragma once

#include "Corvane/Board/RollerDigit.h"

#include <cstdint>

namespace Fayn {

class DataSync;
class Graphics;
class Image;

class RollerScore {
 public:
  static constexpr int kNumDigits = 7;
  static constexpr int32_t kMaxScore = 9999999;

  bool mSettled = true;                   // every digit at rest; Update does nothing
  RollerDigit mDigits[kNumDigits];        // shown; index 0 the ones digit, 6 the millions
  RollerDigit mTargetDigits[kNumDigits];  // of the target score; only their values count
  int32_t mTargetScore = 0;
  int32_t mCurrentScore = 0;  // cached value of the shown digits
  bool mChallengeStyle = false;
  Image* mNumbersImage = nullptr;  // the digit strip: 11 cels in a column, blank, 1-9, 0
  Image* mFrameImage = nullptr;    // the frame behind the digits

 public:
  explicit RollerScore(bool theChallenge);

  // Sets the style and images and shows a single 0 at rest.
  void Reset(bool theChallenge);
  // Starts rolling toward a score (held between 0 and 9999999).
  void SetTargetScore(int theScore);
  int GetTargetScore() const { return mTargetScore; }
  // Shows a score (held between 0 and 9999999) at once, without rolling.
  void ForceScore(int theScore);
  // The value the digits show.
  int GetCurrentScore();
  // One roll step; once per board update.
  void Update();
  void Draw(Graphics* g);
  // Digit value to strip cel: blank for a negative value, 10 for 0.
  static int GetCel(int theValue);
  // Saves or loads the roller as 402 bytes; a load shows the saved target score at rest.
  void SyncState(DataSync& theSync);

 private:
  void ChooseImages();
  int CelHeight() const;
  void PlayTallySound();
  void SyncFields(DataSync& theSync);
};

}  // namespace Fayn

/*
 * Free-standing helpers for angles, time-based values, shadowed text, paths, numbered files and
 * image masks. The numeric ones keep no state and compute their result from the arguments alone.
 * The file helpers build on each other: GetMaxFileNum takes its sorted numbers from
 * GetFileNumbers, which has NumberOf check each name found. Both image functions share Cutout and
 * differ only in how they combine a pixel with the mask.
 */
#include "OmbLib/OmbCommon.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "Files/FileSearch.h"
#include "Files/FileSystem.h"

#include <cctype>
#include <cmath>

namespace Fayn {

// fmod keeps the sign of its first argument, so negative values are mirrored: -90 with 360 gives
// 360 - 90 = 270.
float OmbModF(float a, float b) { return a >= 0 ? std::fmod(a, b) : b - std::fmod(-a, b); }

float GetCanonicalAngleDeg(float theAngle) {
  return theAngle >= 0 && theAngle < 360 ? theAngle : OmbModF(theAngle, 360);
}

float GetCanonicalAngleRad(float theAngle) {
  return theAngle >= 0 && theAngle < 6.2831855f ? theAngle : OmbModF(theAngle, 6.2831855f);
}

void RotateXY(float& x, float& y, float theCenterX, float theCenterY, float theAngle) {
  // Both offsets are taken before x is overwritten, since y depends on the old x. The angle is in
  // radians; a quarter turn about the origin takes (1, 0) to (0, -1), which is counter-clockwise
  // when y grows downwards.
  const float dx = x - theCenterX, dy = y - theCenterY;
  const float c = std::cos(theAngle), s = std::sin(theAngle);
  x = c * dx + theCenterX + s * dy;
  y = c * dy + theCenterY - s * dx;
}

namespace {

// t in 0 .. 2 x period, mirrored into 0 .. period.
float Triangle(int t, int thePeriod) {
  if (t > thePeriod) t = 2 * thePeriod - t;
  return float(t) / float(thePeriod);
}

}  // namespace

float PulseVal(int theTime, int thePeriod) {
  // A zero period would take a remainder by zero.
  if (thePeriod <= 0) return 0;
  // Rises from 0 to 1 over one period and falls back over the next: with a period of 100, time 350
  // leaves 150, mirrored to 50, giving 0.5.
  return Triangle(int(int64_t(theTime) % (2 * int64_t(thePeriod))), thePeriod);
}

float PulseVal(int theTime, int thePeriod, int thePause) {
  if (thePeriod <= 0) return 0;
  const int64_t aCycle = 2 * int64_t(thePeriod) + thePause;
  if (aCycle <= 0) return 0;
  const int64_t t = int64_t(theTime) % aCycle;
  // The pause opens each cycle. With period 100 and pause 50 a cycle lasts 250: time 300 is at 50
  // and starts to rise from 0, time 400 is at 150 and reaches 1.
  if (t < thePause) return 0;
  return Triangle(int(t - thePause), thePeriod);
}

float InterpValF(int theTime, int theDuration, float a, float b) {
  // An empty or negative duration would divide by zero or run backwards: it is over at once.
  if (theTime >= theDuration || theDuration <= 0) return b;
  // At 25 of 100, going from 10 to 20 gives 12.5. A negative time is not clamped and extrapolates
  // beyond a.
  const float f = float(theTime) / float(theDuration);
  return (1 - f) * a + f * b;
}

float InterpValF(int theTime, int theFirstDuration, int theSecondDuration, float theStart, float theMiddle,
                 float theEnd) {
  // With durations 100 and 50, time 125 is 25 into the second part, halfway from theMiddle to
  // theEnd.
  if (theTime < theFirstDuration) return InterpValF(theTime, theFirstDuration, theStart, theMiddle);
  if (theTime < theFirstDuration + theSecondDuration)
    return InterpValF(theTime - theFirstDuration, theSecondDuration, theMiddle, theEnd);
  return theEnd;
}

// Here f is the weight of a, the reverse of InterpValF: f = 0.25 with a = 10 and b = 20 gives
// 17.5.
float LinearCombineF(float f, float a, float b) { return (1 - f) * b + f * a; }

void DrawStringWithShadow(Graphics* g, const FaynString& theText, int x, int y, int theShadowColor,
                          int theShadowX, int theShadowY) {
  const Color aColor = g->GetColor();
  g->SetColor(Color(theShadowColor));
  g->DrawString(theText, x + theShadowX, y + theShadowY);
  // The shadow is drawn first so that the text covers it, and restoring the colour here also
  // leaves g as the caller set it.
  g->SetColor(aColor);
  g->DrawString(theText, x, y);
}

bool RemovePathDots(std::string& thePath) {
  for (size_t aMatch = thePath.find("/../"); aMatch != std::string::npos; aMatch = thePath.find("/../")) {
    // Nothing precedes the dots that could be removed, and aMatch - 1 would wrap around. On false,
    // cuts made in earlier rounds remain in thePath.
    if (aMatch == 0) return false;
    const size_t aSlash = thePath.rfind('/', aMatch - 1);
    if (aSlash == std::string::npos) return false;
    // Removes the folder and the dots but keeps the last slash: in "a/b/../c" five characters go
    // from index 1, leaving "a/c".
    thePath.erase(aSlash, aMatch + 3 - aSlash);
  }
  return true;
}

namespace {

// The number in name + digits + suffix, matched literally: names are never used as formats.
bool NumberOf(const std::string& theFound, const std::string& theName, const std::string& theSuffix,
              int* theNumber) {
  // Asks for at least one digit, and keeps prefix and suffix from overlapping in a short name.
  if (theFound.size() <= theName.size() + theSuffix.size()) return false;
  if (theFound.compare(0, theName.size(), theName) != 0) return false;
  if (theFound.compare(theFound.size() - theSuffix.size(), theSuffix.size(), theSuffix) != 0) return false;
  const std::string aDigits =
      theFound.substr(theName.size(), theFound.size() - theName.size() - theSuffix.size());
  int64_t aValue = 0;
  for (char c : aDigits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    aValue = aValue * 10 + (c - '0');
    // Tested after each digit, so even a very long run of digits cannot overflow the 64-bit value.
    if (aValue > INT32_MAX) return false;
  }
  *theNumber = int(aValue);
  return true;
}

}  // namespace

bool GetFileNumbers(const std::string& theBasePath, const std::string& theSuffix, std::set<int>* theNumbers) {
  const std::string aDir = GetFileDir(theBasePath, true);
  const std::string aName = GetFileName(theBasePath, false);
  std::set<int> aNumbers;
  WIN32_FIND_DATAA aData;
  HANDLE aFind = FindFirstFileA((aDir + aName + "*" + theSuffix).c_str(), &aData);
  if (aFind != INVALID_HANDLE_VALUE) {
    do {
      int aNumber = 0;
      // The search pattern is only a first filter; for "user" and ".dat" it also finds
      // "userx.dat", which is turned down here.
      if (NumberOf(aData.cFileName, aName, theSuffix, &aNumber)) aNumbers.insert(aNumber);
    } while (FindNextFileA(aFind, &aData));
    FindClose(aFind);
  }
  // The caller's set is replaced, not added to; null is allowed when only the yes or no matters.
  if (theNumbers != nullptr) *theNumbers = aNumbers;
  return !aNumbers.empty();
}

int GetMaxFileNum(const std::string& theBasePath, const std::string& theSuffix, int theKeepCount,
                  bool theDeleteOldest) {
  std::set<int> aNumbers;
  if (!GetFileNumbers(theBasePath, theSuffix, &aNumbers)) return 0;
  // Removes at most one file per call, the one with the lowest number, once theKeepCount is
  // reached: with 3, 4 and 5 present and a count of 3, file 3 goes and 5 is returned.
  if (int(aNumbers.size()) >= theKeepCount && theDeleteOldest)
    DeleteFileA((theBasePath + std::to_string(*aNumbers.begin()) + theSuffix).c_str());
  return *aNumbers.rbegin();
}

namespace {

template <typename Combine>
MemoryImage* Cutout(Image* theSource, Image* theAlpha, int x, int y, Combine&& theCombine) {
  // The result is a new image the caller must delete, or null when the mask is missing or empty.
  if (theAlpha == nullptr || theAlpha->GetWidth() <= 0 || theAlpha->GetHeight() <= 0) return nullptr;
  MemoryImage* aMask = theAlpha->AsMemoryImage();
  MemoryImage* anImage = new MemoryImage();
  anImage->Create(theAlpha->GetWidth(), theAlpha->GetHeight());
  {
    Graphics g(anImage);
    // The negative offset puts the source's point (x, y) at the top left corner of the result,
    // which has the mask's size.
    g.DrawImage(theSource, -x, -y);
  }
  uint32_t* aBits = anImage->GetBits();
  const uint32_t* aMaskBits = aMask != nullptr ? aMask->GetBits() : nullptr;
  if (aBits == nullptr) return anImage;
  const size_t aCount = anImage->PixelCount();
  // Without mask pixels, every mask value counts as 0.
  for (size_t i = 0; i < aCount; ++i)
    aBits[i] = theCombine(aBits[i], aMaskBits != nullptr ? aMaskBits[i] >> 24 : 0u);
  anImage->BitsChanged();
  return anImage;
}

}  // namespace

MemoryImage* CutoutImageFromAlpha(Image* theSource, Image* theAlpha, int x, int y) {
  // The mask value replaces the alpha drawn from the source, which plays no part.
  return Cutout(theSource, theAlpha, x, y, [](uint32_t p, uint32_t m) { return (p & 0xFFFFFF) | (m << 24); });
}

MemoryImage* CutoutImageFromAlpha2(Image* theSource, Image* theAlpha, int x, int y) {
  return Cutout(theSource, theAlpha, x, y, [](uint32_t p, uint32_t m) -> uint32_t {
    const uint32_t a = p >> 24;
    if (a == 0 || m == 0) return 0;
    // An opaque pixel takes the mask value as it is; the division by 256 below would turn 255 into
    // 254. For partial alpha, 128 with a mask of 128 gives 64.
    if (a == 255) return (p & 0xFFFFFF) | (m << 24);
    return (p & 0xFFFFFF) | (((m * a) / 256) << 24);
  });
}

}  // namespace Fayn

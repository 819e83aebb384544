/*
 * Turns a text table of recipes into curve files. A table line becomes a CurveRecipe whose tuning
 * starts from shared defaults and is changed by its key=value settings. When a curve is written,
 * its shape name selects a set of lines, arcs or formulas, which a walker turns into evenly spaced
 * points; points and tuning then go together into a Fayn::CurveData that saves itself. Parsing
 * finishes before any writing starts, so a fault in the table leaves no files behind. Table order
 * matters to lookups by name, because the first matching pattern wins.
 */
#include "StandinCurves.h"

#include "Corvane/Chains/CurveData.h"
#include "StandinSet.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>

namespace Standin {

namespace {

constexpr double kPi = 3.14159265358979;
// Points lie about one unit apart, so this is also roughly the tunnel's length in units.
constexpr int kTunnelPoints = 20;

struct Vec {
  double x;
  double y;
};

// A piece of a curve: the point at t, for t from 0 to 1.
using Piece = std::function<Vec(double)>;

Piece Line(Vec a, Vec b) {
  return [=](double t) { return Vec{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };
}

// The arc about c of the given radius from angle a0 to a1 (radians, y pointing down).
Piece Arc(Vec c, double theRadius, double a0, double a1) {
  // With y pointing down, a growing angle turns clockwise on the screen: -kPi / 2 is the top, 0
  // the right, kPi / 2 the bottom.
  return [=](double t) {
    const double a = a0 + (a1 - a0) * t;
    return Vec{c.x + theRadius * std::cos(a), c.y + theRadius * std::sin(a)};
  };
}

// Walks the pieces in turn, putting a point every unit of length along the way.
class PointWalker {
 public:
  std::vector<Fayn::PathPoint> mPoints;

  // Follows the piece through close samples and adds a point whenever the sample is a full unit
  // from the last point. A remainder shorter than one unit carries over into the next piece, so
  // joints keep the same spacing and get no doubled point. If a piece starts away from the last
  // point, the gap is filled with a straight run of points.
  void Walk(const Piece& thePiece, uint8_t thePriority = 0) {
    constexpr int kSamples = 20000;
    for (int i = 0; i <= kSamples; ++i) {
      const Vec aSample = thePiece(double(i) / kSamples);
      if (mPoints.empty()) {
        Add(aSample, thePriority);
        continue;
      }
      // A sample 2.5 units away yields two points, at 1 and 2 units, and leaves 0.5 for later
      // samples. Leaving the loop below 1.0 also keeps the divisions by aLength clear of zero.
      for (;;) {
        const double dx = aSample.x - mLast.x;
        const double dy = aSample.y - mLast.y;
        const double aLength = std::sqrt(dx * dx + dy * dy);
        if (aLength < 1.0) break;
        Add(Vec{mLast.x + dx / aLength, mLast.y + dy / aLength}, thePriority);
      }
    }
  }
  // Leaves the curve and goes on at theTo: a jump.
  void JumpTo(Vec theTo) { Add(theTo, 0); }

 private:
  // The last point in double precision, since the stored one is narrowed to float. It means
  // nothing until mPoints has a point, which is why Walk adds its first sample unconditionally.
  Vec mLast{0, 0};

  void Add(Vec thePoint, uint8_t thePriority) {
    Fayn::PathPoint aPoint;
    aPoint.mX = float(thePoint.x);
    aPoint.mY = float(thePoint.y);
    aPoint.mPriority = thePriority;
    mPoints.push_back(aPoint);
    mLast = thePoint;
  }
};

// Rows run alternately right and left, joined by half circles whose diameter is the gap, so a turn
// ends exactly where the next row starts. For 3 rows from 100 with a gap of 200, the radius is
// 100, the rows lie at y = 100, 300 and 500 between x = 120 and 680, and the turns reach x = 780
// and 20.
void Serpentine(PointWalker& theWalker, int theRows, double theTop, double theGap) {
  // The turns reach 20 units from the screen's sides.
  const double aRadius = theGap / 2;
  const double aLeft = 20 + aRadius;
  const double aRight = 800 - aLeft;
  for (int aRow = 0; aRow < theRows; ++aRow) {
    const double y = theTop + aRow * theGap;
    const bool isRightward = aRow % 2 == 0;
    theWalker.Walk(isRightward ? Line({aLeft, y}, {aRight, y}) : Line({aRight, y}, {aLeft, y}));
    if (aRow + 1 < theRows)
      theWalker.Walk(isRightward ? Arc({aRight, y + aRadius}, aRadius, -kPi / 2, kPi / 2)
                                 : Arc({aLeft, y + aRadius}, aRadius, -kPi / 2, -3 * kPi / 2));
  }
}

// The names tested here and those in CurveShapes() must agree: a name listed only there gives an
// empty curve, and one handled only here is refused by the table reader.
std::vector<Fayn::PathPoint> Shape(const std::string& theShape) {
  PointWalker w;
  if (theShape == "spiral") {
    // Its hole stops clear of the frog's default seat in the middle, (400, 300) here.
    w.Walk([](double t) {
      // Two and three quarter turns while the radius shrinks from 270 to 130, about 51 units
      // between neighbouring turns. It starts at (670, 300) and ends straight above the middle, at
      // (400, 170).
      const double a = t * 2 * kPi * 2.75;
      const double r = 270 - 140 * t;
      return Vec{400 + r * std::cos(a), 300 + r * std::sin(a)};
    });
  } else if (theShape == "s") {
    Serpentine(w, 3, 100, 200);
  } else if (theShape == "long") {
    // Four rows far enough apart for the frog to sit between two of them, in the middle.
    Serpentine(w, 4, 90, 140);
  } else if (theShape == "loop") {
    // Once around, closing inside its own start.
    w.Walk([](double t) {
      const double a = kPi + t * 2 * kPi;
      const double aScale = 1.0 - 0.3 * t;
      return Vec{400 + 330 * aScale * std::cos(a), 300 + 240 * aScale * std::sin(a)};
    });
  } else if (theShape == "bridge-over") {
    // Left to right, raised over the crossing with bridge-under near the middle.
    for (int aPart = 0; aPart < 3; ++aPart) {
      // Three pieces, each starting where the one before ends, only so that the middle one, x from
      // about 273 to 527, can carry priority 1. Both bridge curves pass through (400, 300), where
      // bridge-under has priority 0.
      const double x0 = 20 + aPart * 760.0 / 3;
      w.Walk(
          [x0](double t) {
            const double x = x0 + t * 760.0 / 3;
            return Vec{x, 300 + 150 * std::sin(2 * kPi * (x - 400) / 380)};
          },
          aPart == 1 ? 1 : 0);
    }
  } else if (theShape == "bridge-under") {
    w.Walk([](double t) {
      const double y = 20 + t * 560;
      return Vec{400 + 40 * std::sin(2 * kPi * (y - 300) / 280), y};
    });
  } else if (theShape == "jump") {
    // Into a tunnel at the end of the top row and out of it at the start of the bottom one.
    w.Walk(Line({60, 150}, {740, 150}));
    // The index the landing point will get. The top row has far more than kTunnelPoints points, so
    // the subtraction below can't wrap around.
    const size_t aBefore = w.mPoints.size();
    // Without the jump, Walk would fill the 300 units between the rows with points. The next row
    // starts on this very spot, so its first sample adds no duplicate.
    w.JumpTo({740, 450});
    w.Walk(Line({740, 450}, {60, 450}));
    for (size_t i = aBefore - kTunnelPoints; i < aBefore + kTunnelPoints; ++i) w.mPoints[i].mInTunnel = true;
  } else if (theShape == "top") {
    // Two rows across the top, clear of the frog's default seat at (320, 240).
    Serpentine(w, 2, 60, 110);
  } else if (theShape == "bottom") {
    Serpentine(w, 2, 380, 140);
  } else if (theShape == "nw" || theShape == "ne" || theShape == "sw" || theShape == "se") {
    // A spiral of two turns in one quarter of the screen, so four curves share it.
    const double cx = theShape[1] == 'w' ? 170 : 630;
    // The two letters pick the centre: "sw" gives (170, 450). With a radius of at most 130 the
    // spiral stays within x 40 to 300 and y 320 to 580, clear of the other three quarters.
    const double cy = theShape[0] == 'n' ? 150 : 450;
    w.Walk([cx, cy](double t) {
      const double a = t * 2 * kPi * 2;
      const double r = 130 - 90 * t;
      return Vec{cx + r * std::cos(a), cy + r * std::sin(a)};
    });
  } else if (theShape == "line") {
    w.Walk(Line({20, 300}, {780, 300}));
  } else if (theShape == "arc") {
    w.Walk(Arc({400, 520}, 340, kPi, 2 * kPi));
  }
  // Applies to whatever shape was built; the size check covers the empty list of an unknown name.
  for (size_t i = 0; i < w.mPoints.size() && i < size_t(kTunnelPoints); ++i) w.mPoints[i].mInTunnel = true;
  return w.mPoints;
}

// The stand-in defaults: the file's own, with every power type that plays weighted alike.
Fayn::CurveTuning DefaultTuning() {
  Fayn::CurveTuning aTuning;
  for (int aType : {0, 1, 2, 3, 7, 8, 9}) aTuning.mPowerFreq[aType] = 100;
  return aTuning;
}

// The whole text must be a number: "12x" fails. Empty text needs its own test, because strtol then
// stops at the terminator just as it does after a good number. theValue is untouched on failure.
bool ParseInt(const std::string& theText, int32_t& theValue) {
  char* anEnd = nullptr;
  const long aValue = std::strtol(theText.c_str(), &anEnd, 10);
  if (theText.empty() || *anEnd != '\0' || aValue < INT32_MIN || aValue > INT32_MAX) return false;
  theValue = int32_t(aValue);
  return true;
}

// strtof also accepts "inf" and "nan" and turns "1e99" into infinity; the isfinite test refuses
// all three.
bool ParseFloat(const std::string& theText, float& theValue) {
  char* anEnd = nullptr;
  const float aValue = std::strtof(theText.c_str(), &anEnd);
  if (theText.empty() || *anEnd != '\0' || !std::isfinite(aValue)) return false;
  theValue = aValue;
  return true;
}

bool ParseBool(const std::string& theText, bool& theValue) {
  if (theText != "0" && theText != "1") return false;
  theValue = theText == "1";
  return true;
}

// One "key=value" of a recipe into the tuning.
bool SetTuning(const std::string& theKey, const std::string& theValue, Fayn::CurveTuning& t) {
  // Keys are paired with pointers into t, so a match writes straight to the field. A known key
  // with a bad value fails at once and isn't tried against the later groups.
  const std::pair<const char*, int32_t*> anInts[] = {
      {"balls", &t.mNumBalls},   {"repeat", &t.mBallRepeat},   {"singles", &t.mMaxSingles},
      {"clumps", &t.mMaxClumps}, {"colors", &t.mNumColors},    {"slowdist", &t.mSlowDistance},
      {"score", &t.mVimuScore},  {"holeangle", &t.mHoleAngle}, {"back", &t.mVimuBack},
      {"slow", &t.mVimuSlow},    {"start", &t.mStartDistance}, {"chance", &t.mOverallPowerupChance}};
  for (const auto& [aName, aField] : anInts)
    if (theKey == aName) return ParseInt(theValue, *aField);
  const std::pair<const char*, float*> aFloats[] = {
      {"speed", &t.mSpeed}, {"maxspeed", &t.mMaxSpeed}, {"slowfactor", &t.mSlowFactor}};
  for (const auto& [aName, aField] : aFloats)
    if (theKey == aName) return ParseFloat(theValue, *aField);
  // Kept out of the float table because one setting fills two fields, which must start out equal.
  if (theKey == "accel") {
    const bool isRead = ParseFloat(theValue, t.mAcceleration);
    t.mBaseAcceleration = t.mAcceleration;
    return isRead;
  }
  const std::pair<const char*, bool*> aFlags[] = {
      {"destroyall", &t.mDestroyAll}, {"showhole", &t.mShowHole}, {"dieatend", &t.mDieAtEnd}};
  for (const auto& [aName, aField] : aFlags)
    if (theKey == aName) return ParseBool(theValue, *aField);
  // weightN and capN for power type N.
  for (const auto& [aPrefix, aTable] : {std::pair{"weight", t.mPowerFreq}, std::pair{"cap", t.mPowerMax}}) {
    const std::string aName(aPrefix);
    if (theKey.rfind(aName, 0) != 0) continue;
    int32_t aType = -1;
    // "weight3=50" sets mPowerFreq[3] to 50. The range test has to come before the value is
    // parsed, since aTable[aType] is formed only once the index is known to be valid; a bare
    // "weight" fails on its empty number.
    return ParseInt(theKey.substr(aName.size()), aType) && aType >= 0 && aType < Fayn::kNumPowerTypes &&
           ParseInt(theValue, aTable[aType]);
  }
  return false;
}

// "<level id>/<curve name>", both plain names, so the file lands below levels/.
bool IsCurveFileName(const std::string& theName) {
  const size_t aSlash = theName.find('/');
  if (aSlash == std::string::npos || aSlash == 0 || aSlash + 1 == theName.size()) return false;
  // Only the first slash is let through, so a second one fails, and so does a dot, which keeps
  // ".." out of the path.
  for (size_t i = 0; i < theName.size(); ++i)
    if (i != aSlash && !std::isalnum(static_cast<unsigned char>(theName[i])) && theName[i] != '_' &&
        theName[i] != '-')
      return false;
  return true;
}

}  // namespace

const std::vector<std::string>& CurveShapes() {
  static const std::vector<std::string> kShapes = {"spiral",       "s",    "long", "loop", "bridge-over",
                                                   "bridge-under", "jump", "line", "arc",  "top",
                                                   "bottom",       "nw",   "ne",   "sw",   "se"};
  return kShapes;
}

// Recipes are appended, and those from lines before a faulty one stay in theRecipes.
bool ReadCurveTable(const std::string& theText, std::vector<CurveRecipe>& theRecipes, std::string& theError) {
  return ForEachTableLine(theText, [&](int theLineNum, std::istringstream& theFields) {
    CurveRecipe aRecipe;
    aRecipe.mTuning = DefaultTuning();
    // A failed read here leaves the stream failed, so the shape check below catches a missing
    // pattern too.
    theFields >> aRecipe.mPattern;
    const std::string aWhere = "line " + std::to_string(theLineNum) + ": ";
    if (!(theFields >> aRecipe.mShape) ||
        std::find(CurveShapes().begin(), CurveShapes().end(), aRecipe.mShape) == CurveShapes().end()) {
      theError = aWhere + "expected pattern shape [key=value]..., the shape one of the known ones";
      return false;
    }
    // Settings are split at white space, so "speed = 2" is refused. If a key is repeated, the last
    // value stays.
    for (std::string aSetting; theFields >> aSetting;) {
      const size_t anEquals = aSetting.find('=');
      if (anEquals == std::string::npos ||
          !SetTuning(aSetting.substr(0, anEquals), aSetting.substr(anEquals + 1), aRecipe.mTuning)) {
        theError = aWhere + "bad setting '" + aSetting + "'";
        return false;
      }
    }
    theRecipes.push_back(aRecipe);
    return true;
  });
}

bool ReadCurveTableFile(const std::string& thePath, std::vector<CurveRecipe>& theRecipes) {
  std::string aText;
  std::string anError;
  if (!ReadText(thePath, aText) || !ReadCurveTable(aText, theRecipes, anError)) {
    // When the file can't be read, ReadCurveTable isn't called and anError stays empty, which
    // selects "cannot read".
    std::cerr << thePath << ": " << (anError.empty() ? "cannot read" : anError) << "\n";
    return false;
  }
  return true;
}

// The result points into theRecipes and is valid only while that vector is unchanged. A specific
// pattern must stand above a broader one that also matches, or it is never reached.
const CurveRecipe* FindCurveRecipe(const std::vector<CurveRecipe>& theRecipes, const std::string& theName) {
  for (const CurveRecipe& aRecipe : theRecipes)
    if (Matches(aRecipe.mPattern.c_str(), theName.c_str())) return &aRecipe;
  return nullptr;
}

std::vector<Fayn::PathPoint> MakeCurveShape(const std::string& theShape) { return Shape(theShape); }

bool WriteCurve(const CurveRecipe& theRecipe, const std::string& theFile) {
  std::error_code anError;
  // The error_code form reports failure without throwing; the outcome is judged by Save below.
  std::filesystem::create_directories(std::filesystem::path(theFile).parent_path(), anError);
  Fayn::CurveData aData;
  aData.mTuning = theRecipe.mTuning;
  aData.mPointList = MakeCurveShape(theRecipe.mShape);
  if (!aData.Save(theFile)) {
    std::cerr << theFile << ": " << aData.mErrorString << "\n";
    return false;
  }
  return true;
}

bool WriteCurveSet(const std::string& theTablePath, const std::string& theFolder) {
  std::vector<CurveRecipe> aRecipes;
  if (!ReadCurveTableFile(theTablePath, aRecipes)) return false;
  for (const CurveRecipe& aRecipe : aRecipes) {
    // Patterns with "*" serve only lookups. They must be skipped before the name check, which
    // would refuse the "*" and end the run.
    if (aRecipe.mPattern.find('*') != std::string::npos) continue;
    if (!IsCurveFileName(aRecipe.mPattern)) {
      std::cerr << theTablePath << ": " << aRecipe.mPattern << ": a file is named <level id>/<curve name>\n";
      return false;
    }
    // The first failure ends the run; files written before it remain.
    if (!WriteCurve(aRecipe, theFolder + "/levels/" + aRecipe.mPattern + ".dat")) return false;
  }
  return true;
}

}  // namespace Standin

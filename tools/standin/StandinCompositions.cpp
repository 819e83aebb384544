/*
 * Turns the text of a recipe table into composition recipes, and one file's recipes into a filled
 * Pax::File. The reader cuts a line into words, checks them and hangs the result on the last file
 * or composition read, so the order of the lines carries the nesting. The builder then walks those
 * recipes, gives each image stem one footage id and asks Motion for a layer's properties. Both
 * halves rely on the position being the first property of a layer, since motions and nested layers
 * replace it by index.
 */
#include "StandinCompositions.h"

#include <cmath>
#include <map>
#include <sstream>

namespace Standin {

namespace {

constexpr double kPi = 3.14159265358979;

// Splits a line on blanks, keeping double-quoted names whole.
std::vector<std::string> Tokens(const std::string& theLine) {
  // A carriage return counts as a blank, so tables with Windows line ends read the same. A quote
  // opens a name only at the start of a word; one left unclosed takes the rest of the line. For
  // example, layer IMAGE_A "big ball" spin gives four words, the third being big ball.
  std::vector<std::string> aTokens;
  size_t i = 0;
  while (i < theLine.size()) {
    if (theLine[i] == ' ' || theLine[i] == '\t' || theLine[i] == '\r') {
      ++i;
    } else if (theLine[i] == '"') {
      const size_t anEnd = theLine.find('"', i + 1);
      aTokens.push_back(
          theLine.substr(i + 1, anEnd == std::string::npos ? std::string::npos : anEnd - i - 1));
      i = anEnd == std::string::npos ? theLine.size() : anEnd + 1;
    } else {
      const size_t anEnd = theLine.find_first_of(" \t\r", i);
      aTokens.push_back(theLine.substr(i, anEnd == std::string::npos ? std::string::npos : anEnd - i));
      i = anEnd == std::string::npos ? theLine.size() : anEnd;
    }
  }
  return aTokens;
}

bool ToNumber(const std::string& theText, float& theValue) {
  // The classic locale keeps the decimal point a point whatever the global locale is, and the
  // end-of-text test refuses a number with something after it, such as 12px.
  std::istringstream aStream(theText);
  aStream.imbue(std::locale::classic());
  return static_cast<bool>(aStream >> theValue) && aStream.eof();
}

// Motion picks its branch by these names. "still" has no branch and keeps the plain position; a
// name added here without a branch would pass the reader and stand still too.
const char* const kMotions[] = {"still",     "pulse", "spin", "drift",   "wave",   "wobble",
                                "fallapart", "drip",  "fade", "descend", "squish", "rattle"};

bool IsMotion(const std::string& theMotion) {
  for (const char* aMotion : kMotions)
    if (theMotion == aMotion) return true;
  return false;
}

// A property of a few keyframes over the composition's frames (the layer's length equals its divisor, so
// key frames are taken as they are).
Pax::Property Keys(int32_t theType, std::vector<Pax::Key> theKeys) {
  Pax::Property p;
  p.mType = theType;
  // The list must hold at least one key, and its front is read before the move below takes the
  // keys away.
  p.mFirst = theKeys.front().mFirst;
  p.mSecond = theKeys.front().mSecond;
  p.mKeys = std::move(theKeys);
  return p;
}

// A property baked one sample a frame from frame 1.
template <class Sample>
Pax::Property Baked(int32_t theType, int theFrames, Sample theSample) {
  Pax::Property p;
  p.mType = theType;
  // Frame 0 goes into the first value and the samples start at frame 1, so 60 frames give 59
  // samples.
  const auto aStart = theSample(0);
  p.mFirst = aStart.first;
  p.mSecond = aStart.second;
  p.mFirstSample = 1;
  for (int f = 1; f < theFrames; ++f) p.mSamples.push_back(theSample(f));
  return p;
}

// Meant for motions that end as they began: pulse and wobble return to their first values, and
// spin's 360 degrees look like 0.
Pax::Property Looped(Pax::Property p) {
  p.mLoop = true;
  p.mLoopMode = 10;
  p.mLoopStart = 0;
  return p;
}

std::vector<Pax::Property> Motion(const CompositionLayerRecipe& l, const CompositionRecipe& c) {
  const double cx = c.mWidth / 2.0 + l.mX;
  const double cy = c.mHeight / 2.0 + l.mY;
  // A single frame counts as two, so the first and last keys fall on different frames.
  const int n = c.mFrames > 1 ? c.mFrames : 2;
  const int32_t aLast = n - 1;
  const int32_t aHalf = n / 2;
  std::vector<Pax::Property> aProperties;
  // The position must stay at index 0: the branches below overwrite it there, and so does
  // StandinCompositionFile for nested layers.
  aProperties.push_back(Keys(Pax::POSITION, {{0, cx, cy}}));
  const std::string& m = l.mMotion;
  if (m == "pulse") {
    aProperties.push_back(Keys(Pax::SCALE, {{0, 95, 95}, {aHalf, 110, 110}, {aLast, 95, 95}}));
    aProperties.push_back(Keys(Pax::OPACITY, {{0, 70, 0}, {aHalf, 100, 0}, {aLast, 70, 0}}));
  } else if (m == "spin") {
    aProperties.push_back(Keys(Pax::ROTATION, {{0, 0, 0}, {aLast, 360, 0}}));
  } else if (m == "drift") {
    aProperties[0] = Keys(Pax::POSITION, {{0, cx, cy}, {aLast, cx, cy - 20}});
  } else if (m == "wave") {
    // Both sines complete whole turns in n frames, so frame n would equal frame 0. The vertical
    // one runs twice as fast.
    aProperties[0] = Baked(Pax::POSITION, n, [&](int f) {
      return std::make_pair(cx + 6 * std::sin(2 * kPi * f / n), cy + 2 * std::sin(4 * kPi * f / n));
    });
    aProperties.push_back(Keys(Pax::ROTATION, {{0, -8, 0}, {aHalf, 8, 0}, {aLast, -8, 0}}));
  } else if (m == "wobble") {
    aProperties.push_back(Keys(Pax::ROTATION, {{0, -5, 0}, {aHalf, 5, 0}, {aLast, -5, 0}}));
    aProperties.push_back(Keys(Pax::SCALE, {{0, 100, 100}, {aHalf, 104, 94}, {aLast, 100, 100}}));
  } else if (m == "fallapart") {
    // Out along the line from the composition's centre through the piece, falling as it goes.
    const double aLength = std::hypot(l.mX, l.mY);
    const double dx = aLength > 0 ? l.mX / aLength : 0;
    const double dy = aLength > 0 ? l.mY / aLength : 1;
    aProperties[0] = Keys(
        Pax::POSITION,
        {{0, cx, cy}, {aHalf, cx + 60 * dx, cy + 60 * dy + 20}, {aLast, cx + 100 * dx, cy + 100 * dy + 120}});
    aProperties.push_back(Keys(Pax::ROTATION, {{0, 0, 0}, {aLast, dx < 0 ? -90.0 : 90.0, 0}}));
    aProperties.push_back(Keys(Pax::OPACITY, {{0, 100, 0}, {aHalf, 100, 0}, {aLast, 0, 0}}));
  } else if (m == "drip") {
    aProperties[0] = Keys(Pax::POSITION, {{0, cx, cy}, {aLast, cx, cy + 40}});
    aProperties.push_back(Keys(Pax::SCALE, {{0, 100, 100}, {aLast, 90, 130}}));
    aProperties.push_back(Keys(Pax::OPACITY, {{0, 100, 0}, {aLast, 0, 0}}));
  } else if (m == "fade") {
    aProperties.push_back(Keys(Pax::OPACITY, {{0, 0, 0}, {aLast, 100, 0}}));
  } else if (m == "descend") {
    // Starts a whole composition height above its place and lands at three quarters of the run:
    // with 61 frames, at frame 45.
    aProperties[0] = Keys(Pax::POSITION, {{0, cx, cy - c.mHeight}, {aLast * 3 / 4, cx, cy}});
  } else if (m == "squish") {
    aProperties.push_back(Keys(Pax::SCALE, {{0, 100, 100}, {aHalf, 120, 60}, {aLast, 100, 100}}));
  } else if (m == "rattle") {
    aProperties[0] = Baked(Pax::POSITION, n, [&](int f) {
      // The sideways shake changes every 2 frames and the vertical one every 3, so the pattern
      // repeats after 12.
      return std::make_pair(cx + ((f / 2) % 2 == 0 ? -3.0 : 3.0), cy + ((f / 3) % 2 == 0 ? -1.0 : 1.0));
    });
  }
  // The looping motions join their ends.
  if (m == "pulse" || m == "spin" || m == "wobble")
    for (Pax::Property& p : aProperties) p = Looped(p);
  return aProperties;
}

// The row without "IMAGE_": found whatever resource prefix the game loads the file with.
std::string Stem(const std::string& theRow) {
  return theRow.compare(0, 6, "IMAGE_") == 0 ? theRow.substr(6) : theRow;
}

}  // namespace

bool ReadCompositionRecipes(const std::string& theText, std::vector<CompositionFileRecipe>& theFiles,
                            std::string& theError) {
  // Recipes are appended to theFiles, and those read before a faulty line stay there when the
  // result is false.
  std::istringstream aLines(theText);
  std::string aLine;
  int aNumber = 0;
  // Returns false so that a check can report and leave in one statement; the line number is
  // captured by reference and is therefore the current one.
  auto aFault = [&](const std::string& theWhat) {
    theError = "line " + std::to_string(aNumber) + ": " + theWhat;
    return false;
  };
  while (std::getline(aLines, aLine)) {
    ++aNumber;
    const std::vector<std::string> t = Tokens(aLine);
    if (t.empty() || t[0][0] == '#') continue;
    if (t[0] == "file") {
      if (t.size() != 2) return aFault("file takes a name");
      theFiles.push_back({t[1], {}});
      continue;
    }
    if (theFiles.empty()) return aFault("a composition before its file");
    // Fetched anew for each line, because adding a file may move the vector's elements.
    std::vector<CompositionRecipe>& aComps = theFiles.back().mCompositions;
    if (t[0] == "comp") {
      float w = 0, h = 0, n = 0;
      // The word count is tested first, which keeps the indexing after it in range.
      if (t.size() != 5 || !ToNumber(t[2], w) || !ToNumber(t[3], h) || !ToNumber(t[4], n) || w <= 0 ||
          h <= 0 || n < 1)
        return aFault("comp takes a name, a size and a number of frames");
      aComps.push_back({t[1], int(w), int(h), int(n), {}});
      continue;
    }
    if (aComps.empty()) return aFault("a layer before its composition");
    CompositionLayerRecipe aLayer;
    size_t aPlace = 0;
    if (t[0] == "layer") {
      if (t.size() != 4 && t.size() != 6)
        return aFault("layer takes an image row, a name, a motion and a place");
      if (t[1].compare(0, 6, "IMAGE_") != 0) return aFault("not an image row: " + t[1]);
      if (!IsMotion(t[3])) return aFault("no such motion: " + t[3]);
      aLayer = {t[1], t[2], t[3], 0, 0};
      aPlace = 4;
    } else if (t[0] == "nested") {
      if (t.size() != 2 && t.size() != 4) return aFault("nested takes a composition and a place");
      bool isListed = false;
      // The list belongs to the current file, so a composition of another file is not found.
      for (const CompositionRecipe& aComp : aComps) isListed = isListed || aComp.mName == t[1];
      if (!isListed) return aFault("nested composition not listed before: " + t[1]);
      aLayer = {"", t[1], "still", 0, 0};
      aPlace = 2;
    } else {
      return aFault("unknown entry: " + t[0]);
    }
    // The counts checked above allow either no place or both numbers, so the second index exists
    // whenever the first does. Without a place the layer stays at the centre.
    if (t.size() > aPlace && (!ToNumber(t[aPlace], aLayer.mX) || !ToNumber(t[aPlace + 1], aLayer.mY)))
      return aFault("a place is two numbers");
    aComps.back().mLayers.push_back(aLayer);
  }
  return true;
}

Pax::File StandinCompositionFile(const CompositionFileRecipe& theRecipe, const CelSizeOf& theCelSize) {
  Pax::File aFile;
  aFile.mVersion = 5;
  std::map<std::string, int32_t> anIds;
  // A sound item, as exported files carry them: the reader drops it.
  aFile.mFootage.push_back({"whoosh.wav", 1, "sounds\\whoosh.wav", 0, 0});
  for (const CompositionRecipe& c : theRecipe.mCompositions) {
    Pax::Composition aComp{c.mName, c.mWidth, c.mHeight, c.mFrames, {}};
    int32_t aTag = 0;
    for (const CompositionLayerRecipe& l : c.mLayers) {
      Pax::Layer aLayer;
      aLayer.mTag = ++aTag;
      aLayer.mLength = c.mFrames;
      aLayer.mDivisor = c.mFrames;
      if (l.mImageRow.empty()) {
        aLayer.mImage = false;
        aLayer.mSourceName = l.mName;
        // The position from Motion is the centre, and the loop below replaces it with the corner.
        // An inner 50 x 40 in an outer 200 x 100 with place (10, 0) goes to (85, 30).
        aLayer.mProperties = Motion(l, c);
        // A nested composition is placed by its top-left corner: its centre goes where the recipe says.
        for (const CompositionRecipe& anInner : theRecipe.mCompositions)
          if (anInner.mName == l.mName)
            aLayer.mProperties[0] = Keys(Pax::POSITION, {{0, (c.mWidth - anInner.mWidth) / 2.0 + l.mX,
                                                          (c.mHeight - anInner.mHeight) / 2.0 + l.mY}});
        aComp.mLayers.push_back(aLayer);
        continue;
      }
      const std::string aStem = Stem(l.mImageRow);
      const auto [aCelWidth, aCelHeight] = theCelSize ? theCelSize(l.mImageRow) : std::pair<int, int>(0, 0);
      // Without a known size the footage is entered as 64 x 64 and the layer gets no anchor.
      const bool isSized = aCelWidth > 0 && aCelHeight > 0;
      // Id 1 belongs to the sound, so images count from 2. A stem seen before keeps its id and
      // adds no second footage item.
      auto [it, isNew] = anIds.emplace(aStem, int32_t(anIds.size()) + 2);
      if (isNew)
        aFile.mFootage.push_back({aStem + ".png", it->second, "images\\" + aStem + ".png",
                                  isSized ? aCelWidth : 64, isSized ? aCelHeight : 64});
      aLayer.mFootageId = it->second;
      aLayer.mFirstName = l.mName;
      aLayer.mSourceName = l.mName;
      aLayer.mProperties = Motion(l, c);
      if (isSized)
        aLayer.mProperties.push_back(Keys(Pax::ANCHOR_POINT, {{0, aCelWidth / 2.0, aCelHeight / 2.0}}));
      aComp.mLayers.push_back(aLayer);
    }
    // The recipes' order is kept, so a nested composition comes before another that uses it.
    aFile.mCompositions.push_back(aComp);
  }
  return aFile;
}

}  // namespace Standin

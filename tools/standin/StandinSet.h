// The whole stand-in data set, made from the resource id table and the art table: the manifest
// (properties/resources.xml), one picture per image row at both art sizes, a sound per sound row, an image
// font per font row, the soundtrack, one placeholder file per particle effect and animation row, and
// placeholders for the particle effects and compositions the start loads by path.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace Fayn {
class MemoryImage;
}

namespace Standin {

// What the art table says of the images whose string id matches a pattern: the size in the 1200 art set
// and the cel grid. A "*" in a pattern matches any run of characters.
struct ArtRow {
  std::string mPattern;
  int mWidth = 64;
  int mHeight = 64;
  int mRows = 1;
  int mCols = 1;
  std::string mRecipe;
  // The manifest's draw offset, in the 1200 art set, when the row gives one.
  bool mHasOffset = false;
  int mXOffset = 0;
  int mYOffset = 0;
  // What a button says.
  std::string mLabel;
  // The art table's line the row was read from (0 for a row made in code), for messages.
  int mLine = 0;
};

// One row of the resource id table.
struct IdRow {
  int mId = 0;
  std::string mName;
  std::string mGroup;
};

// The id table as the build checked it: id,name,group after a header line; false when a row is malformed
// (an id that is not a number, a name that is not an upper-case identifier) or repeats an id or a name,
// with the line's fault in theError when given.
bool ReadIdTable(const std::string& theText, std::vector<IdRow>& theRows, std::string* theError = nullptr);
// Writes the whole text atomically (a temporary file renamed over the target), making folders as needed.
bool WriteText(const std::string& thePath, const std::string& theText);

// "*" matches any run of characters, itself included.
bool Matches(const char* thePattern, const char* theText);
// The whole file; false when it cannot be read.
bool ReadText(const std::string& thePath, std::string& theText);

// Calls theLine with each line's number and fields, "#" comments and blank lines left out; stops with false
// as soon as theLine answers false.
bool ForEachTableLine(const std::string& theText,
                      const std::function<bool(int theLineNum, std::istringstream& theFields)>& theLine);

// Reads "pattern width height rows cols recipe [x=n] [y=n] [label=TEXT]" lines ("#" starts a comment);
// false with the line's fault in theError, among them a recipe no drawer knows and a size that does not
// split into the cel grid at both art sets.
bool ReadArtTable(const std::string& theText, std::vector<ArtRow>& theRows, std::string& theError);
// The first row whose pattern matches, or the small default.
ArtRow FindArt(const std::vector<ArtRow>& theRows, const std::string& theStringId);

// Whether every art row draws something: false with the fault in theError when a row repeats an earlier
// row's pattern or names no id of theIds; a row whose every id an earlier row takes is added to theWarnings.
bool CheckArtTable(const std::vector<ArtRow>& theArt, const std::vector<IdRow>& theIds, std::string& theError,
                   std::vector<std::string>& theWarnings);

// Reads both tables from their files and writes the set below theFolder; false with the reason on stderr.
// An art row that names no id of the id table, or repeats an earlier row's pattern, is refused; one whose
// every id an earlier row takes is reported and passed over.
// The backgrounds theTracks names are drawn with their levels' tracks (StandinTrackArt.h).
struct LevelTrack;
bool WriteDataSet(const std::string& theIdTablePath, const std::string& theArtTablePath,
                  const std::string& theFolder, const std::map<std::string, LevelTrack>* theTracks = nullptr);

// A picture of theWidth x theHeight in the art row's cels as its recipe draws them (see
// data/standin-art.txt): "fruit", "glow" and "cursor" discs of theColour, the menu's recipes
// (StandinMenuArt.h), the loading screen's (StandinLoadingArt.h), the checkpoint card's and the tip's
// (StandinCheckpointArt.h), the map's (StandinMapArt.h), the playfield's (StandinPlayArt.h), the
// interface's (StandinInterfaceArt.h), else ("cels", "frame", or no row) the labelled placeholder carrying
// theName (StandinPlaceholder.h). Pixels past the cel grid of a size the grid does not divide are clear.
void DrawPicture(Fayn::MemoryImage& theImage, int theWidth, int theHeight, const ArtRow& theArt,
                 uint32_t theColour, const std::string& theName = std::string());

// Whether DrawPicture draws the art row as the labelled placeholder: its recipe draws nothing of its own.
bool DrawsPlaceholder(const ArtRow& theArt);
// The list WriteDataSet leaves beside theFolder: the image ids it drew as labelled placeholders, one a line
// in table order, for the tests (the game never reads it).
std::string PlaceholderListPath(const std::string& theFolder);

// Whether an art row's recipe is one a drawer knows (the placeholder's "cels" and "frame", and "font" for
// a font's row, included).
bool IsKnownRecipe(const std::string& theRecipe);

// The colour a picture is drawn in: the colour its id names (a ball's, a fruit's) for discs and ball
// strips, else its group's.
uint32_t PictureColour(const ArtRow& theArt, const std::string& theStringId, uint32_t theGroupColour);

}  // namespace Standin

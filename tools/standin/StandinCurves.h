// Stand-in curve files, made from the recipe table (data/standin-curves.txt) and written by the game's
// own curve saver. A recipe pairs a curve-name pattern with a shape and the tuning to store with it.
#pragma once

#include "Corvane/Chains/CurveTuning.h"
#include "Corvane/Chains/PathPoint.h"

#include <string>
#include <vector>

namespace Standin {

struct CurveRecipe {
  std::string mPattern;  // matched against "<level id>/<curve name>"; "*" matches any run of characters
  std::string mShape;
  Fayn::CurveTuning mTuning;
};

// The shapes a recipe may name.
const std::vector<std::string>& CurveShapes();

// Reads "pattern shape [key=value]..." lines ("#" starts a comment); false with the line's fault in
// theError. Unnamed tuning keeps the stand-in defaults: the file's own, with weights for the power types
// that play.
bool ReadCurveTable(const std::string& theText, std::vector<CurveRecipe>& theRecipes, std::string& theError);
// The same from a file; false with the reason on stderr.
bool ReadCurveTableFile(const std::string& thePath, std::vector<CurveRecipe>& theRecipes);
// The first recipe whose pattern matches "<level id>/<curve name>", or null.
const CurveRecipe* FindCurveRecipe(const std::vector<CurveRecipe>& theRecipes, const std::string& theName);

// The shape's points, about one per unit, starting with a tunnel of about 20 points; empty for an
// unknown shape.
std::vector<Fayn::PathPoint> MakeCurveShape(const std::string& theShape);

// Writes the recipe's curve as theFile (folders made as needed); false with the reason on stderr.
bool WriteCurve(const CurveRecipe& theRecipe, const std::string& theFile);
// Reads the table and writes every recipe that names one file (no "*") as
// <theFolder>/levels/<id>/<name>.dat; false with the reason on stderr.
bool WriteCurveSet(const std::string& theTablePath, const std::string& theFolder);

}  // namespace Standin

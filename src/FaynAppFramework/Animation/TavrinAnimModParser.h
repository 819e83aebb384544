// The reader of animation mod files: text in the descriptor language that names a .qam file and changes
// it without a new export. It runs twice over the file: the first pass takes the .qam name and the renaming
// rules before the .qam file is read, the second recolours and hue-shifts the loaded images and rewrites
// frame command parameters. Errors show in the application's popup; mod files come from disk, so every
// count and type is checked before it is used.
#pragma once

#include "FaynAppFramework/Parsers/DescParser.h"

#include <cstdint>
#include <string>

namespace Fayn {

class TavrinAnim;
struct TASpriteDef;

class TavrinAnimModParser : public DescParser {
 public:
  int32_t mPassNum = 1;
  TavrinAnim* mTavrinAnim = nullptr;  // not owned
  std::string mErrorHeader;           // first line of every popup

  TavrinAnimModParser();

  bool HandleCommand(const ListDataElement& theParams) override;
  using DescParser::Error;
  // Shows the header, the text and the command being handled in the application's popup; always false.
  virtual bool Error(const std::string& theError);
  // Sets the parameter of the sprite's commands that match thePattern, counting down *theCounter: all of
  // them while it is negative, only the one it reaches 1 on otherwise; nothing once it is 0.
  void SetParamHelper(TASpriteDef* theSpriteDef, const std::string& thePattern, int* theCounter,
                      const std::string& theValue);

 private:
  // The element as text; a popup and an empty text when it is not one.
  std::string StringParam(DataElement* theElement);
  // Colorize and HueShift: the images of every record whose name matches, touched by theChange.
  bool ChangeImages(const ListDataElement& theParams, bool isHueShift);
};

}  // namespace Fayn

// The parsed form of a font descriptor, shared by reference count among the image fonts made from one
// file: named layers with their glyph tables, a character map, the descriptor's defines and a default
// point size. Also reads the legacy form: one image strip and a text file of characters and widths.
#pragma once

#include "FaynAppFramework/Fonts/FontLayer.h"
#include "FaynAppFramework/Parsers/DescParser.h"

#include <list>
#include <map>
#include <string>

namespace Fayn {

class FaynAppBase;
class Image;

class FontData : public DescParser {
 public:
  bool mDataLoaded;
  int32_t mRefCount;
  // Shows the errors and loads the layer images; null shows nothing.
  FaynAppBase* mApp;
  int32_t mDefaultPointSize;
  std::map<wchar_t, wchar_t> mCharMap;
  std::list<FontLayer> mLayers;
  std::map<std::string, FontLayer*> mLayerByName;
  std::string mDescriptorPath;
  FaynString mErrorPrefix;

  FontData();
  FontData(const FontData&) = delete;
  FontData& operator=(const FontData&) = delete;
  ~FontData() override;

  // The result only says whether loading was attempted; mDataLoaded says whether the font is usable.
  bool Load(FaynAppBase* theApp, const std::string& thePath);
  bool LoadLegacy(Image* theImage, const std::string& thePath);

  bool HandleCommand(const ListDataElement& theParams) override;
  bool Error(const FaynString& theError) override;
  bool DataToLayer(DataElement* theSource, FontLayer** theFontLayer);
  bool GetColorFromDataElement(DataElement* theElement, Color& theColor);

  FontData* Ref();
  void DeRef();

  // Appends a default layer; its base order is its index.
  FontLayer* AddLayer();

 private:
  bool SetImage(FontLayer* theLayer, const FaynString& theFile);
};

}  // namespace Fayn

// The font drawn from images: the layers of a shared font descriptor, chosen and scaled for a point size,
// a scale and a set of tags. Text is measured with kerning and spacing, and drawn by queueing one command
// per glyph and layer into 256 draw-order buckets, so every glyph of a lower order is drawn before any of
// a higher one across the whole string.
#pragma once

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Fonts/ActiveFontLayer.h"
#include "FaynAppFramework/Foundation/CritSect.h"

#include <list>
#include <string>
#include <vector>

namespace Fayn {

class FaynAppBase;
class FontData;
class FontLayer;
class Image;

// One queued glyph draw.
class RenderCommand {
 public:
  ActiveFontLayer* mLayer = nullptr;
  int32_t mDest[2] = {0, 0};
  TRect<int> mSrc;
  int32_t mDrawMode = -1;
  Color mColor;
  RenderCommand* mNext = nullptr;
};

class ImageFont : public Font {
 public:
  static constexpr int kCommandPoolSize = 4096;
  static constexpr int kBucketCount = 256;

  FontData* mFontData = nullptr;
  int32_t mPointSize = 0;
  std::vector<std::string> mTags;
  bool mActivateAllLayers = false;
  bool mActiveLayersValid = false;
  std::list<ActiveFontLayer> mActiveLayers;
  double mScale = 1.0;
  bool mForceWhite = false;
  bool mWantAlphaCorrection = false;

  static bool mOrderedHash;
  static bool mAlphaCorrectionEnabled;

  // From a descriptor; the cache file is tried first.
  ImageFont(FaynAppBase* theApp, const std::string& thePath);
  // One empty layer over an image the caller keeps; the caller fills its glyphs.
  explicit ImageFont(Image* theImage);
  // The legacy form: an image strip and a width file.
  ImageFont(Image* theImage, const std::string& thePath);
  // Empty, for SerializeRead.
  ImageFont();
  ImageFont(const ImageFont& theFont);
  ~ImageFont() override;

  int StringWidth(const FaynString& theString) override;
  int CharWidth(wchar_t theChar) override;
  int CharWidthKern(wchar_t theChar, wchar_t thePrevChar) override;
  void DrawString(Graphics* g, int theX, int theY, const FaynString& theString, const Color& theColor,
                  const TRect<int>& theClipRect) override;
  Font* Duplicate() override;

  virtual void GenerateActiveFontLayers();
  // theDrawnRects (cleared first) receives one rectangle per glyph draw; theWidth the advance.
  virtual void DrawStringEx(Graphics* g, int theX, int theY, const FaynString& theString,
                            const Color& theColor, const TRect<int>* theClipRect,
                            std::list<TRect<int>>* theDrawnRects, int* theWidth);
  virtual void SetPointSize(int thePointSize);
  virtual int GetPointSize();
  virtual void SetScale(double theScale);
  virtual int GetDefaultPointSize();
  virtual bool AddTag(const std::string& theTagName);
  virtual bool RemoveTag(const std::string& theTagName);
  virtual bool HasTag(const std::string& theTagName);
  virtual FaynString GetDefine(const FaynString& theName);
  virtual void Prepare();
  virtual void WriteToCache(const std::string& thePath, const std::string& theTag);

  wchar_t GetMappedChar(wchar_t theChar);

  // The serialised form (also the body of the cache file). Write: the record's length, computed when
  // theSize is below 1; the record is written when theDest is given. Read: false for a record that is
  // malformed or runs past theSize, or when a layer image fails to load.
  int SerializeWrite(void* theDest, int theSize);
  bool SerializeRead(const void* theSrc, int theSize);

  static ImageFont* ReadFromCache(const std::string& thePath, const std::string& theTag);
  static bool CheckCache(const std::string& thePath, const std::string& theTag);
  static bool SetCacheUpToDate(const std::string& thePath, const std::string& theTag);

  // The data-cache type of a tag: "*" stands for every type of the entry.
  static std::string CacheTypeOf(const std::string& theTag);
  // Where the cache file of a descriptor lives; empty for names that may not have one.
  static std::string GetCacheFilePath(const std::string& theDescriptorPath);

 private:
  // Scaling factor of a layer at the current size.
  double LayerFactor(const FontLayer& theLayer) const;
  void RegisterWithApp();
  bool ReadCacheFile(FaynAppBase* theApp, const std::string& thePath);
  void WriteCacheFile(FaynAppBase* theApp, const std::string& thePath);
  void MakeScaledImage(ActiveFontLayer& theActive, FontLayer& theLayer, double theScale, float theDivisor);
};

// Guards the command pool and buckets every image font draws through.
extern CritSect gRenderCritSec;

}  // namespace Fayn

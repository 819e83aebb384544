// The particle library's own project files: tagged emitter, free-emitter and particle-type records whose
// numbered entries are gathered per frame (or per fraction of life) into key frames. The file is read as
// hostile: a record cut short, an unknown tag, or a record with nothing to belong to fails the whole load,
// and nothing is added.
#include "BorlLib/MathUtils.h"
#include "BorlLib/StringUtils.h"
#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "PIL/ColorKeyManager.h"
#include "PIL/Emitter.h"
#include "PIL/EmitterScale.h"
#include "PIL/EmitterSettings.h"
#include "PIL/FreeEmitter.h"
#include "PIL/FreeEmitterSettings.h"
#include "PIL/FreeEmitterVariance.h"
#include "PIL/LifetimeSettings.h"
#include "PIL/ParticleSettings.h"
#include "PIL/ParticleType.h"
#include "PIL/ParticleVariance.h"
#include "PIL/System.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace PIL {

namespace {

using BorlLib::DegreesToRadians;
using BorlLib::TruncToInt;

constexpr int32_t kEmitterTag = 238;
constexpr int32_t kFreeEmitterTag = 254;
constexpr int32_t kParticleTypeTag = 151;
// The cast gives the negative value that the signed ReadLong returns for these bytes, so the two
// can be compared.
constexpr int32_t kFiller = int32_t(0xF12A177E);
constexpr int32_t kEndOfRecord = 57725;
// Skipped in particle-type records, where it carries no data after it.
constexpr int32_t kTypeFiller = 79;

// Load uses this twice: to refuse an unknown tag, and to tell whether the bytes after a particle
// type start a tagged record or another type.
bool IsTag(int32_t theValue) {
  return theValue == kEmitterTag || theValue == kFreeEmitterTag || theValue == kParticleTypeTag;
}

// Brings a file value into colour range: -5 becomes 0 and 300 becomes 255.
int Channel(int32_t theValue) { return std::clamp(theValue, 0, 255); }

// One keyframed entry: where it is keyed and its value; the flags and texts after them are not used.
struct KeyedEntry {
  // Kept as text because the records convert it differently: to a whole frame in emitters, to a
  // float elsewhere, where it may be a fraction of life.
  std::string mKey;
  // In the file's own units; the record readers divide percentages by 100 and turn degrees into
  // radians.
  float mValue = 0;
};

// Records of one kind gathered by key, in ascending key order.
template <class Key, class Record>
using Gathered = std::map<Key, Record>;

// Holds what one load has built so far. Finished emitters stay in the unique_ptr members until
// Load hands one out, so an early return frees the rest. mCurrent only points into them and has to
// be moved whenever its target is replaced.
class PINLoader {
 public:
  // The reader keeps a reference to the buffer, so the buffer has to outlive the loader.
  explicit PINLoader(const Fayn::Buffer& theBuffer) : mIn(theBuffer) {}

  // The emitter the file makes, or null when it is damaged or makes none.
  std::unique_ptr<Emitter> Load();
  std::vector<std::string> mImageNames;

 private:
  KeyedEntry ReadKeyedEntry();
  bool ReadEmitterRecord();
  bool ReadFreeEmitterRecord();
  bool ReadParticleTypeRecord();
  // Reads entry numbers to the end marker, calling theEntry for each other one; false when the bytes end
  // first or theEntry refuses.
  template <class Handler>
  bool ReadEntries(Handler theEntry);
  void AddImageName(const std::string& theName);

  StreamReader mIn;
  std::unique_ptr<Emitter> mSuperEmitter;
  std::unique_ptr<Emitter> mPlainEmitter;  // the current emitter while it is not a template
  Emitter* mCurrent = nullptr;             // where particle types go
  // Super emitters a later one replaced: the current emitter may be a template inside one, so they stay
  // until the load ends, never added.
  std::vector<std::unique_ptr<Emitter>> mReplaced;
};

// Takes one entry of fixed layout: key, value, two flags and four texts. It does not report a
// short read itself; ReadEntries notices on its next pass, because the refusal sticks.
KeyedEntry PINLoader::ReadKeyedEntry() {
  KeyedEntry anEntry;
  anEntry.mKey = mIn.ReadString();
  anEntry.mValue = BorlLib::StrToFloat(mIn.ReadString());
  // The unused fields still have to be read, or the next entry number would be taken from the
  // middle of this entry.
  mIn.ReadBool();
  mIn.ReadBool();
  for (int i = 0; i < 4; ++i) mIn.ReadString();
  return anEntry;
}

// The handler has to consume exactly the data belonging to its number, since entries carry no
// length by which they could be skipped. Returning true from the handler after a failed read is
// harmless: the loop condition ends the loop and the result is false.
template <class Handler>
bool PINLoader::ReadEntries(Handler theEntry) {
  while (mIn.Ok()) {
    const int32_t aNumber = mIn.ReadLong();
    if (!mIn.Ok()) return false;
    if (aNumber == kEndOfRecord) return true;
    // Filler has no data, so the next number follows at once.
    if (aNumber == kFiller) continue;
    // A refusal by the handler also fails the stream, so Ok and the result agree.
    if (!theEntry(aNumber)) return mIn.Fail();
  }
  return false;
}

// Keeps the order of first appearance and drops repeats.
void PINLoader::AddImageName(const std::string& theName) {
  const bool isKnown = std::any_of(mImageNames.begin(), mImageNames.end(), [&](const std::string& theKnown) {
    return BorlLib::StrEquals(theKnown, theName, true);
  });
  if (!isKnown) mImageNames.push_back(theName);
}

// Reads the header, gathers the numbered entries by frame, and builds the key frames once the end
// marker has been reached. A record cut short leaves the loader's emitters as they were.
bool PINLoader::ReadEmitterRecord() {
  const std::string aName = Fayn::Trim(mIn.ReadString());
  const bool isSuper = mIn.ReadBool();
  const int32_t aShape = mIn.ReadLong();
  // Not used, but it has to be taken to reach the colour behind it.
  mIn.ReadBool();
  const int32_t r = mIn.ReadLong();
  const int32_t g = mIn.ReadLong();
  const int32_t b = mIn.ReadLong();
  auto anEmitter = std::make_unique<Emitter>();
  anEmitter->mName = aName;
  anEmitter->SetEmitterType(aShape);
  anEmitter->mTint = Fayn::Color(Channel(r), Channel(g), Channel(b), 255);

  // Entries for one frame fill different fields of one record. Entry 1 at frame 30 with 150 and
  // entry 3 at frame 30 with 50 make a single scale record: life 1.5, size X 0.5.
  Gathered<int, EmitterScale> aScales;
  Gathered<int, EmitterSettings> aSettings;
  const bool isWhole = ReadEntries([&](int32_t theNumber) {
    const KeyedEntry e = ReadKeyedEntry();
    const int aFrame = BorlLib::StrToInt(e.mKey);
    if (theNumber >= 1 && theNumber <= 10) {
      EmitterScale& s = aScales[aFrame];
      // The order of this table is the file's numbering: entry 1 is the first field and entry 10
      // the last. Inserting or moving a field would shift the meaning of the entries after it.
      float* const kFields[] = {&s.mLifeScale,     &s.mNumberScale, &s.mSizeXScale, &s.mSizeYScale,
                                &s.mVelocityScale, &s.mWeightScale, &s.mSpinScale,  &s.mMotionRandScale,
                                &s.mBounceScale,   &s.mZoom};
      *kFields[theNumber - 1] = e.mValue / 100;
      return true;
    }
    // Made before the switch, so a number that no case names still leaves a record with default
    // values at its frame.
    EmitterSettings& s = aSettings[aFrame];
    switch (theNumber) {
      case 11:
        s.mVisibility = e.mValue;
        break;
      case 12:
        s.mTintStrength = e.mValue;
        break;
      case 13:
        s.mEmissionAngle = DegreesToRadians(e.mValue);
        break;
      case 14:
        s.mEmissionRange = DegreesToRadians(e.mValue);
        break;
      case 15:
        s.mActive = e.mValue != 0;
        break;
      case 16:
        s.mRotation = DegreesToRadians(e.mValue);
        break;
      case 17:
        s.mWidth = e.mValue;
        break;
      case 18:
        s.mHeight = e.mValue;
        break;
      default:
        break;
    }
    return true;
  });
  if (!isWhole) return false;
  // The map runs in ascending order, so key frames are added from the earliest frame on. Each call
  // gets its own heap copy, as the gathered records go away with this method.
  for (const auto& [aFrame, aRecord] : aScales)
    anEmitter->AddScaleKeyFrame(aFrame, new EmitterScale(aRecord), -1, false);
  for (const auto& [aFrame, aRecord] : aSettings)
    anEmitter->AddSettingsKeyFrame(aFrame, new EmitterSettings(aRecord), -1, false);
  if (isSuper) {
    // Set aside rather than deleted: mCurrent may point at a template inside the old super
    // emitter, and later particle types would then be added to freed memory.
    if (mSuperEmitter != nullptr) mReplaced.push_back(std::move(mSuperEmitter));
    // mCurrent stays as it was: particle types go to a plain emitter or to a free emitter's
    // template, not directly to the super emitter.
    mSuperEmitter = std::move(anEmitter);
  } else {
    // The assignment deletes the previous plain emitter, so mCurrent is pointed at the new one
    // straight after it.
    mPlainEmitter = std::move(anEmitter);
    mCurrent = mPlainEmitter.get();
  }
  return true;
}

// Gathers five kinds of key frame from one run of entries, then builds a free emitter with a
// template emitter inside it and adds that to the super emitter. The super emitter's record must
// therefore come earlier in the file.
bool PINLoader::ReadFreeEmitterRecord() {
  const std::string aName = Fayn::Trim(mIn.ReadString());
  // This number and the flag after it are unused but are read to reach the first entry.
  mIn.ReadLong();
  mIn.ReadBool();
  Gathered<int, FreeEmitterSettings> aSettings;
  Gathered<int, FreeEmitterVariance> aVariances;
  // Keyed by the float itself: as whole frames, the fractions 0.25 and 0.75 would both become 0
  // and merge into one record.
  Gathered<float, LifetimeSettings> aLifetimes;
  Gathered<int, EmitterScale> aScales;
  Gathered<int, EmitterSettings> anEmitterSettings;
  const bool isWhole = ReadEntries([&](int32_t theNumber) {
    const KeyedEntry e = ReadKeyedEntry();
    const float aKey = BorlLib::StrToFloat(e.mKey);
    const int aFrame = TruncToInt(aKey);
    const int32_t anInt = TruncToInt(e.mValue);
    if (theNumber >= 3000 && theNumber <= 3007) {
      FreeEmitterSettings& s = aSettings[aFrame];
      // Spin is handled apart because it is a float in radians while the table below points at
      // whole numbers. Its slot there, index 4, is null and is never reached.
      if (theNumber == 3004) {
        s.mSpin = DegreesToRadians(e.mValue);
        return true;
      }
      int32_t* const kFields[] = {&s.mLife, &s.mNumber,     &s.mVelocity, &s.mWeight,
                                  nullptr,  &s.mMotionRand, &s.mBounce,   &s.mSize};
      *kFields[theNumber - 3000] = anInt;
    } else if (theNumber >= 3008 && theNumber <= 3016) {
      FreeEmitterVariance& v = aVariances[aFrame];
      // The same arrangement for the spin variance: 3013 would be index 5, the null slot.
      if (theNumber == 3013) {
        v.mSpinVar = DegreesToRadians(e.mValue);
        return true;
      }
      int32_t* const kFields[] = {&v.mLifeVar,       &v.mSizeXVar,  &v.mSizeYVar,
                                  &v.mVelocityVar,   &v.mWeightVar, nullptr,
                                  &v.mMotionRandVar, &v.mBounceVar, &v.mZoomVar};
      *kFields[theNumber - 3008] = anInt;
    } else if (theNumber >= 3017 && theNumber <= 3025) {
      LifetimeSettings& l = aLifetimes[aKey];
      // The emission count comes first here, whereas the lifetime entries of a particle type start
      // with size X; the two tables are not interchangeable. A value of 50 becomes the factor 0.5.
      float* const kFields[] = {&l.mNumberMult,     &l.mSizeXMult,  &l.mSizeYMult,
                                &l.mVelocityMult,   &l.mWeightMult, &l.mSpinMult,
                                &l.mMotionRandMult, &l.mBounceMult, &l.mZoomMult};
      *kFields[theNumber - 3017] = e.mValue / 100;
    } else if (theNumber >= 3026 && theNumber <= 3035) {
      EmitterScale& s = aScales[aFrame];
      float* const kFields[] = {&s.mLifeScale,     &s.mNumberScale, &s.mSizeXScale, &s.mSizeYScale,
                                &s.mVelocityScale, &s.mWeightScale, &s.mSpinScale,  &s.mMotionRandScale,
                                &s.mBounceScale,   &s.mZoom};
      *kFields[theNumber - 3026] = e.mValue / 100;
    } else {
      // Takes all remaining numbers, so an unnamed one also leaves a default settings record at
      // its frame.
      EmitterSettings& s = anEmitterSettings[aFrame];
      if (theNumber == 3036) s.mVisibility = e.mValue;
      if (theNumber == 3038) s.mTintStrength = e.mValue;
      if (theNumber == 3039) s.mEmissionAngle = e.mValue;
      if (theNumber == 3040) s.mEmissionRange = e.mValue;
    }
    return true;
  });
  // A free emitter belongs to the file's super emitter; without one there is nothing to add it to.
  if (!isWhole || mSuperEmitter == nullptr) return false;

  auto aTemplate = std::make_unique<Emitter>();
  aTemplate->mName = aName;
  for (const auto& [aFrame, aRecord] : aScales)
    aTemplate->AddScaleKeyFrame(aFrame, new EmitterScale(aRecord), -1, false);
  for (const auto& [aFrame, aRecord] : anEmitterSettings)
    aTemplate->AddSettingsKeyFrame(aFrame, new EmitterSettings(aRecord), -1, false);
  auto aFree = std::make_unique<FreeEmitter>();
  // Taken before release, after which aTemplate would give null. Particle types that follow now go
  // into this template until another emitter record changes mCurrent.
  mCurrent = aTemplate.get();
  aFree->mTemplate = aTemplate.release();
  for (const auto& [aFraction, aRecord] : aLifetimes)
    aFree->AddLifetimeKeyFrame(aFraction, new LifetimeSettings(aRecord), -1.0f, false);
  for (const auto& [aFrame, aRecord] : aSettings)
    aFree->AddSettingsKeyFrame(aFrame, new FreeEmitterSettings(aRecord), -1, false);
  for (const auto& [aFrame, aRecord] : aVariances)
    aFree->AddVarianceKeyFrame(aFrame, new FreeEmitterVariance(aRecord), -1, false);
  // Handed over last, once its settings, variances and lifetime factors are in place.
  mSuperEmitter->AddFreeEmitter(aFree.release());
  // The plain emitter before it is no longer current, and never added.
  mPlainEmitter.reset();
  return true;
}

// Reads one particle type into a local object and adds it to mCurrent at the end. Some entries set
// flags that decide whether later ones count, so the order of entries in the file affects the
// result.
bool PINLoader::ReadParticleTypeRecord() {
  auto aType = std::make_unique<ParticleType>();
  aType->mName = Fayn::Trim(mIn.ReadString());
  // Gradient is the starting mode; the mode entries further down may replace it.
  aType->mColorKeys->SetColorMode(ColorKeyManager::kGradient);
  aType->mAlphaKeys->SetColorMode(ColorKeyManager::kGradient);
  bool isAngleSet = false;
  bool isAligned = false;
  bool isRandomColour = false;
  bool isColourSequence = false;
  Gathered<int, ParticleSettings> aSettings;
  Gathered<int, ParticleVariance> aVariances;
  Gathered<float, LifetimeSettings> aLifetimes;
  // Asked before a key is added, so the count can reach kMaxSavedKeys but not pass it.
  auto KeyCountFits = [](const ColorKeyManager& theKeys) {
    return theKeys.GetNumKeys() < ColorKeyManager::kMaxSavedKeys;
  };

  const bool isWhole = ReadEntries([&](int32_t theNumber) {
    ParticleType& t = *aType;
    switch (theNumber) {
      case kTypeFiller:
        return true;
      case 76: {
        t.mImageOffsetX = BorlLib::StrToInt(mIn.ReadString());
        t.mImageOffsetY = BorlLib::StrToInt(mIn.ReadString());
        return true;
      }
      case 77: {
        const float aTime = BorlLib::StrToFloat(mIn.ReadString());
        const int32_t r = mIn.ReadLong();
        const int32_t g = mIn.ReadLong();
        const int32_t b = mIn.ReadLong();
        // A saved system refuses more keys than this: so does the file that made them.
        if (!KeyCountFits(*t.mColorKeys)) return false;
        t.mColorKeys->AddColorKey(aTime, Fayn::Color(Channel(r), Channel(g), Channel(b), 255));
        return true;
      }
      case 78: {
        const float aTime = BorlLib::StrToFloat(mIn.ReadString());
        const int32_t anAlpha = mIn.ReadLong();
        // The alpha keys have the same limit, counted separately from the colour keys; one too
        // many fails the whole load.
        if (!KeyCountFits(*t.mAlphaKeys)) return false;
        t.mAlphaKeys->AddAlphaKey(aTime, Channel(anAlpha));
        return true;
      }
      case 80: {
        const std::string anImage = Fayn::Trim(mIn.ReadString());
        // A name cut short is refused here, before it is listed or used to fetch an image.
        if (!mIn.Ok()) return false;
        AddImageName(anImage);
        t.mImageName = anImage;
        // A record may name an image twice; the one already owned is deleted before its pointer is
        // overwritten.
        if (t.mOwnsImage) delete t.mImage;
        t.mImage =
            Fayn::gFaynAppBase != nullptr ? Fayn::gFaynAppBase->GetImage(anImage, true, true) : nullptr;
        // Ownership is claimed only when there is an image, so without an application the pointer
        // is null and not owned.
        t.mOwnsImage = t.mImage != nullptr;
        return true;
      }
      case 1000:
        t.mKeepAspect = mIn.ReadBool();
        return true;
      case 1001:
        t.mSingleParticle = mIn.ReadBool();
        return true;
      case 1002:
        t.mAdditive = mIn.ReadBool();
        return true;
      case 1004:
        // Lets 1005 and 1006 take effect and holds 1009 back; entries that came before it saw the
        // flag as false.
        isAngleSet = mIn.ReadBool();
        return true;
      case 1005: {
        // Read whether or not it is used, since the four bytes have to be consumed either way.
        const float anAngle = DegreesToRadians(float(mIn.ReadLong()));
        if (isAngleSet) t.mAngleRange = anAngle;
        return true;
      }
      case 1006: {
        const float anAngle = DegreesToRadians(float(mIn.ReadLong()));
        if (isAngleSet) t.mAngle = anAngle;
        return true;
      }
      case 1008:
        // Kept in the type and also in the local flag that 1009 and 1010 consult.
        isAligned = t.mAlignToMotion = mIn.ReadBool();
        return true;
      case 1009: {
        const float anAngle = DegreesToRadians(float(mIn.ReadLong()));
        // This angle counts only while neither the angle flag nor the alignment flag has been read
        // as true.
        if (!isAngleSet && !isAligned) t.mAngle = anAngle;
        return true;
      }
      case 1010: {
        const float anAngle = DegreesToRadians(float(mIn.ReadLong()));
        if (isAligned) t.mAlignAngleOffset = anAngle;
        return true;
      }
      case 1003:
      case 1007:
      case 1011:
        // These three share one layout, a flag that is taken and dropped.
        mIn.ReadBool();
        return true;
      case 1012:
        t.mFollowFactor = BorlLib::StrToFloat(mIn.ReadString());
        return true;
      case 1013:
        mIn.ReadLong();
        return true;
      case 1014:
        t.mFlipX = mIn.ReadBool();
        return true;
      case 1015:
        t.mFlipY = mIn.ReadBool();
        return true;
      case 1016:
        isRandomColour = mIn.ReadBool();
        return true;
      case 1017:
        // Only true changes the mode; false leaves the one set earlier.
        if (mIn.ReadBool()) t.mColorKeys->SetColorMode(ColorKeyManager::kImageSample);
        return true;
      case 1018:
        t.mColorKeys->mSampleEveryUpdate = mIn.ReadBool();
        return true;
      case 1019: {
        const bool isKey = mIn.ReadBool();
        // Needs 1016 to have been read as true before it. The flag then picks between whole random
        // keys and a random blend; otherwise the mode stays.
        if (isRandomColour)
          t.mColorKeys->SetColorMode(isKey ? ColorKeyManager::kRandomKey : ColorKeyManager::kRandomBlend);
        return true;
      }
      case 1020:
        if (mIn.ReadBool()) t.mAlphaKeys->SetColorMode(ColorKeyManager::kImageSample);
        return true;
      case 1021:
        t.mAlphaKeys->mSampleEveryUpdate = mIn.ReadBool();
        return true;
      case 1022:
        isColourSequence = mIn.ReadBool();
        return true;
      case 1023: {
        const int32_t aCount = mIn.ReadLong();
        // The count is read in any case but stored only after 1022 was read as true.
        if (isColourSequence) t.mParticlesPerColorKey = aCount;
        return true;
      }
      case 1024:
        // Held to at least 1, so a file giving 0 or a negative number still gets one pass through
        // the gradient.
        t.mColorKeys->mGradientRepeats = std::max(mIn.ReadLong(), 1);
        return true;
      case 1025:
        t.mAlphaKeys->mGradientRepeats = std::max(mIn.ReadLong(), 1);
        return true;
      default:
        break;
    }
    // A number outside the keyed range that no case took is passed over without reading data, so
    // the next four bytes are taken as the next entry number.
    if (theNumber < 2000 || theNumber > 2029) return true;
    const KeyedEntry e = ReadKeyedEntry();
    const float aKey = BorlLib::StrToFloat(e.mKey);
    const int aFrame = TruncToInt(aKey);
    // Settings held as whole numbers lose their fraction here: 2.7 becomes 2. Weight, spin, motion
    // randomness and visibility use e.mValue instead.
    const int32_t anInt = TruncToInt(e.mValue);
    if (theNumber <= 2009) {
      ParticleSettings& s = aSettings[aFrame];
      switch (theNumber) {
        case 2000:
          s.mLife = anInt;
          break;
        case 2001:
          s.mNumber = anInt;
          break;
        case 2002:
          s.mSizeX = anInt;
          break;
        case 2003:
          s.mSizeY = anInt;
          break;
        case 2004:
          s.mVelocity = anInt;
          break;
        case 2005:
          s.mWeight = e.mValue;
          break;
        case 2006:
          s.mSpin = DegreesToRadians(e.mValue);
          break;
        case 2007:
          s.mMotionRand = e.mValue;
          break;
        case 2008:
          s.mBounce = anInt;
          break;
        // Only 2009 gets here, as the branch ends there; its percentage becomes a fraction, so 80
        // gives 0.8.
        default:
          s.mVisibility = e.mValue / 100;
          break;
      }
    } else if (theNumber >= 2013 && theNumber <= 2021) {
      // The numbers 2010 to 2012 match no branch: their entry has been read in full and is then
      // dropped.
      ParticleVariance& v = aVariances[aFrame];
      switch (theNumber) {
        case 2013:
          v.mLifeVar = anInt;
          break;
        case 2014:
          v.mNumberVar = anInt;
          break;
        case 2015:
          v.mSizeXVar = anInt;
          break;
        case 2016:
          v.mSizeYVar = anInt;
          break;
        case 2017:
          v.mVelocityVar = anInt;
          break;
        case 2018:
          v.mWeightVar = anInt;
          break;
        case 2019:
          v.mSpinVar = DegreesToRadians(e.mValue);
          break;
        case 2020:
          v.mMotionRandVar = e.mValue;
          break;
        // Reached by 2021 alone, the last number of this branch.
        default:
          v.mBounceVar = anInt;
          break;
      }
    } else if (theNumber >= 2022) {
      LifetimeSettings& l = aLifetimes[aKey];
      float* const kFields[] = {&l.mSizeXMult, &l.mSizeYMult,      &l.mVelocityMult, &l.mWeightMult,
                                &l.mSpinMult,  &l.mMotionRandMult, &l.mBounceMult,   nullptr};
      // 2022 is index 0. The null slot belongs to 2029, whose value is dropped although its
      // fraction already has a record.
      if (float* aField = kFields[theNumber - 2022]) *aField = e.mValue / 100;
    }
    return true;
  });
  // A type belongs to the current emitter; a file that has none yet is damaged.
  if (!isWhole || mCurrent == nullptr) return false;
  // Counts distinct fractions rather than entries: 2022 and 2023 both keyed at 0.5 count once.
  if (aLifetimes.size() > size_t(ParticleType::kMaxSavedLifePctSettings)) return false;
  for (const auto& [aFrame, aRecord] : aSettings)
    aType->AddSettingsKeyFrame(aFrame, new ParticleSettings(aRecord), -1, false);
  for (const auto& [aFrame, aRecord] : aVariances)
    aType->AddVarianceKeyFrame(aFrame, new ParticleVariance(aRecord), -1, false);
  for (const auto& [aFraction, aRecord] : aLifetimes)
    aType->AddSettingAtLifePct(aFraction, new LifetimeSettings(aRecord), -1.0f, false);
  // Until this release the type belongs to aType, so the refusals above free it together with its
  // keys.
  mCurrent->AddParticleType(aType.release());
  return true;
}

// Alternates between two kinds of pass: one reads a tag into aPending, the next reads the record
// it names. Any failure returns null, and the loader's members free what was built.
std::unique_ptr<Emitter> PINLoader::Load() {
  int32_t aPending = 0;  // the record the next pass reads, once its tag is known
  while (true) {
    // The file may end between records only, not after a tag.
    if (aPending == 0 && mIn.BytesLeft() == 0) {
      // The super emitter is preferred; a plain one present as well is dropped with the loader.
      // The explicit move is needed because a member, unlike a local, is not moved by a plain
      // return.
      if (mSuperEmitter != nullptr) return std::move(mSuperEmitter);
      return std::move(mPlainEmitter);
    }
    if (aPending == 0) {
      aPending = mIn.ReadLong();
      if (!mIn.Ok() || !IsTag(aPending)) return nullptr;
      // Starts a new pass with the tag known, which bypasses the end-of-file test. A file that
      // stops right after a tag therefore reaches the record reader and fails there.
      continue;
    }
    bool isRead = false;
    switch (aPending) {
      case kEmitterTag:
        isRead = ReadEmitterRecord();
        break;
      case kFreeEmitterTag:
        isRead = ReadFreeEmitterRecord();
        break;
      // IsTag has let through three values, so this is the particle type.
      default:
        isRead = ReadParticleTypeRecord();
        break;
    }
    if (!isRead || !mIn.Ok()) return nullptr;
    // After a particle type the next record may come with its tag or, as another type of the same
    // emitter, without one.
    if (aPending == kParticleTypeTag && mIn.BytesLeft() >= 4 && !IsTag(mIn.PeekLong())) continue;
    // Makes the next pass read a tag. One to three stray bytes after a particle type also come
    // this way and fail as a tag cut short.
    aPending = 0;
  }
}

}  // namespace

bool System::LoadPINFile(const std::string& theFileName, std::vector<std::string>* theImageNames) {
  Fayn::Buffer aBuffer;
  if (Fayn::gFaynAppBase == nullptr || !Fayn::gFaynAppBase->ReadBufferFromFile(theFileName, &aBuffer, true))
    return false;
  return LoadPIN(aBuffer, theImageNames);
}

bool System::LoadPIN(const Fayn::Buffer& theBuffer, std::vector<std::string>* theImageNames) {
  // Starts at the front whatever was read from the buffer before, so the same buffer can be loaded
  // again.
  theBuffer.SeekFront();
  PINLoader aLoader(theBuffer);
  std::unique_ptr<Emitter> anEmitter = aLoader.Load();
  // Leaves before the caller's list or the system has been touched.
  if (anEmitter == nullptr) return false;
  // The list is optional. Names it already holds are kept and not repeated, so one list can
  // collect the images of several files.
  if (theImageNames != nullptr) {
    for (const std::string& aName : aLoader.mImageNames) {
      const bool isKnown =
          std::any_of(theImageNames->begin(), theImageNames->end(),
                      [&](const std::string& s) { return BorlLib::StrEquals(s, aName, true); });
      if (!isKnown) theImageNames->push_back(aName);
    }
  }
  AddEmitter(anEmitter.release());
  return true;
}

}  // namespace PIL

// A particle effect: one loaded effect file, or a duplicate of one. Duplicates share the loaded definition
// (PIEffectDef.h) through its reference count and own only their runtime state: layers with their placed
// emitters, the particles and free emitters in two pools, the time, the random generator, and the
// transforms and colour that callers set directly. Every effect is registered in the application's set of
// live effects from construction to destruction. Effects are read from the compact (.ppf) or the project
// (.ip3) file and written back in the compact form. An update advances the effect's clock by one game update
// (a hundredth of a second at speed 1), emits, moves and retires; drawing draws what the last update left.
#pragma once

#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/FaynTransform.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Foundation/Rect.h"
#include "FaynAppFramework/Particles/ObjectPool.h"
#include "FaynAppFramework/Particles/PIEffectDef.h"
#include "FaynAppFramework/Particles/PILayer.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct PFILE;

namespace Fayn {

class DDImage;
class Graphics;
class Image;

class PIEffect {
 public:
  // Bounds on the work of one update, whatever the curves and the speed ask for.
  static constexpr int kMaxPasses = 10000;
  static constexpr int kMaxSpawns = 10000;
  // Particles and free emitters alive at once: a pre-roll of many passes could otherwise spawn without end.
  static constexpr int kMaxLiveRecords = 100000;
  // Passes, emissions and record moves of one update. The caps above alone would let a hostile preload
  // move the live records' cap ten thousand times over, a minute's work; a real pre-roll stays far below.
  static constexpr int64_t kMaxUpdateWork = 1000000;

  // The file being read or written; null otherwise.
  PFILE* mFileHandle = nullptr;
  // Running check value of the file read.
  int32_t mFileChecksum = 0;
  // The file being read is a compact file.
  bool mIsPPF = false;
  // The writer pads texture cels with a transparent border.
  bool mAutoPadImages = true;
  // Of a compact file; 0 for project files.
  int32_t mFileVersion = 0;
  std::string mFileName;
  std::string mDestFileName;
  // Every random draw of the effect comes from here.
  MTRand mRand;
  // A stored state that replaces the pre-roll on the first update.
  Buffer mStartupState;
  // The reader's current block and scratch value; mReadBufferPos 1024 means the block is used up.
  uint8_t mReadBuffer[1024] = {};
  uint8_t mReadTemp[4] = {};
  int32_t mReadBufferPos = 0;
  std::string mNotes;
  // Class names met in a project file.
  std::vector<std::string> mClassNames;
  // The effect's canvas in the authoring tool.
  int32_t mWidth = 0;
  int32_t mHeight = 0;
  // Fills blockers.
  Color mBkgColor;
  // Frames a second of the effect's timeline.
  int32_t mFrameRate = 0;
  // Where the pre-roll ends.
  int32_t mFirstFrameNum = 0;
  int32_t mLastFrameNum = 0;
  // The notes' "key: value" lines.
  std::map<std::string, std::string> mNotesParams;
  // Shared with every duplicate; never null until the last share is released.
  PIEffectDef* mDef = nullptr;
  // One per layer definition, same order.
  std::vector<PILayer> mLayerVector;
  // The first error of a load or write; empty on success.
  std::string mError;
  bool mLoaded = false;
  int32_t mUpdateCnt = 0;
  // Time in frames of the timeline.
  float mFrameNum = 0;
  // The last update crossed a whole frame.
  bool mIsNewFrame = false;
  ObjectPool<PIParticleInstance> mParticlePool;
  ObjectPool<PIFreeEmitterInstance> mFreeEmitterPool;
  // Counted by the last update.
  int32_t mCurNumParticles = 0;
  int32_t mCurNumEmitters = 0;
  // Playback speed factor.
  float mAnimSpeed = 1.0f;
  // Tint of the whole effect, alpha included.
  Color mColor{255, 255, 255, 255};
  // Emitters keep emitting after the timeline's last frame.
  bool mEmitAfterTimeline = false;
  // When not empty, the first update after a rewind seeds the generator with one of these.
  std::vector<int32_t> mRandSeeds;
  // The next update seeds mRand first; a caller that seeds it itself clears this.
  bool mWantsSRand = true;
  // Applied to everything the effect draws.
  FaynTransform2D mDrawTransform;
  // Applied to where emitters place new particles, so it moves the emitters, not the live particles.
  FaynTransform2D mEmitterTransform;

 public:
  // An empty effect with a definition of its own.
  PIEffect();
  // Shares the source's definition and copies what describes the file and what callers set (transforms,
  // colour, speed, flags, seeds); the runtime state starts afresh: time 0, no particles, every layer
  // visible and white, every placed emitter at its defaults but for its tint.
  PIEffect(const PIEffect& theSource);
  PIEffect& operator=(const PIEffect&) = delete;
  // Virtual because subclasses may take images from elsewhere (the image hooks below).
  virtual ~PIEffect();

  // Reads a compact file (any name containing ".ppf", case aside) or a project file into a definition of
  // this effect's own and sizes the runtime records. Files are untrusted: a short, malformed or oversized
  // file fails with mError set and mLoaded false. True when the whole file was read without an error.
  bool LoadEffect(const std::string& theFileName);
  // Writes the effect as a compact file with its texture images beside it, and with saveState the state
  // after one update as the start state. The file is replaced only when everything was written.
  bool SaveAsPPF(const std::string& theFileName, bool saveState = false);
  // The value of the notes line "key: value", keys compared in upper case; theDefault when there is none.
  std::string GetNotesParam(const std::string& theKey, const std::string& theDefault = "") const;
  // Records the first error of a load or write; always false.
  bool Fail(const std::string& theError);

  // The effect-file cache of the developer tools; without a running cache these answer false and do
  // nothing.
  bool CheckCache();
  bool SetCacheUpToDate();
  void WriteToCache();
  // The image named by a file, relative to the effect file's folder; empty when it does not load.
  virtual SharedImageRef GetImage(const std::string& theName, const std::string& theFileName);
  // Prepares a texture for particle drawing.
  virtual void SetImageOpts(DDImage* theImage);
  // Stores a texture image of the file being written as a PNG beside it; the name to store for it. A write
  // that fails records "Unable to write file: " + its path.
  virtual std::string WriteImage(const std::string& theName, int theIndex, DDImage* theImage, bool* isPadded);
  // A new copy made by the copy constructor; the caller owns it.
  PIEffect* Duplicate();
  // Gives up this effect's share of the definition; the last share frees it.
  void Deref();
  // Empties the effect for a new load. A definition that duplicates still share is left to them and the
  // effect takes a new empty one.
  void Clear();

  // True while an emitter is still to switch on or may emit, or a free emitter or particle lives.
  bool IsActive();
  // One game update: seeds the generator first, pre-rolls up to the timeline's first frame, then places
  // deflectors and forces and runs every emitter of every visible layer. A speed of 0 or less does
  // nothing; pre-roll and switch-on passes are each capped at kMaxPasses, spawns per particle type and
  // pass at kMaxSpawns, and live records at kMaxLiveRecords. Once the update has spent kMaxUpdateWork on
  // passes, emissions and record moves, the further passes it owes are dropped (every emitter still runs
  // once).
  void Update();
  // The time has reached the timeline's last frame.
  bool HasTimelineExpired();
  // Back to time 0 without particles or free emitters, reseeding on the next update; the definition stays.
  void ResetAnim();
  // Every visible layer in order.
  void Draw(Graphics* g);
  // One layer of this effect, visible or not: its particles, blockers and shown deflectors and forces. The
  // context's state is the same afterwards.
  void DrawLayer(Graphics* g, PILayer* theLayer);
  // The layer whose definition's name matches without regard to case, the first of several; an empty name
  // gives the first layer. Null when none matches.
  PILayer* GetLayer(const std::string& theName);
  // Null for an index outside the layers.
  PILayer* GetLayer(int theIndex);
  // Appends the running state as one block at the next whole byte: time, counters, every live particle and
  // free emitter. The full form also names the file with its check value and keeps the generator, the emit
  // flag and both transforms; the short form is a compact file's start state. False, writing nothing, for
  // an effect that failed to load.
  bool SaveState(Buffer& theBuffer, bool shortForm = false);
  // Rewinds the effect and restores one block, leaving the read position after it. An effect not loaded
  // yet loads the file that a full block names (a block naming none restores what it holds). False, with the
  // effect left rewound, when the effect failed to load (nothing read), when the file is missing or changed
  // since the block was saved (the block skipped), or when the block is damaged: it runs past the buffer, or
  // a count, index or value does not fit the definition or the block; only that last case sets isDamaged.
  bool LoadState(const Buffer& theBuffer, bool shortForm = false, bool* isDamaged = nullptr);
  // One particle or free-emitter record, and one emitter's counters for one particle type. A record read
  // back rebuilds its start cel from mRand; false when a stored value is not a finite number.
  void SaveParticle(Buffer& theBuffer, PILayer* theLayer, PIParticleInstance* theRecord);
  bool LoadParticle(const Buffer& theBuffer, PILayer* theLayer, PIParticleInstance* theRecord);
  void SaveParticleDefInstance(Buffer& theBuffer, const PIParticleDefInstance& theState);
  bool LoadParticleDefInstance(const Buffer& theBuffer, PIParticleDefInstance& theState);

  // Random draws from mRand: [-1, 1), [0, 1), 1 or -1 by parity, and products of two draws, which crowd
  // towards 0. The first two are inline: moving a particle draws four of them.
  float GetRandFloat() {
    const float aValue = static_cast<float>(mRand.Next() % 20000000) / 10000000 - 1;
    // 19999999 has no float of its own and rounds up to 2e7, which would give 1.
    return aValue < 1 ? aValue : std::nextafter(1.0f, 0.0f);
  }
  float GetRandFloatU() { return static_cast<float>(mRand.Next() % 10000000) / 10000000; }
  float GetRandSign();
  float GetVariationScalar();
  float GetVariationScalarU();
  // Records reached from theFirst through mNext; 0 for null.
  static int CountParticles(const PIParticleInstance* theFirst);
  // Loads the map sparkle list of the zone that a mask image's path names (SparkleList.h).
  static void ReadSparcleFile(std::string thePath);

  // Emits the particles of one type (theDef null: free emitters) into one group; theParent is the free
  // emitter whose particles these are, or null.
  void UpdateParticleDef(PILayer* theLayer, PIEmitter* theEmitter, PIEmitterInstance* theInstance,
                         PIParticleDef* theDef, PIParticleDefInstance* theCounters, PIParticleGroup* theGroup,
                         PIFreeEmitterInstance* theParent);
  // Ages, moves, turns and retires every record of one group.
  void UpdateParticleGroup(PILayer* theLayer, PIEmitterInstance* theInstance, PIParticleGroup* theGroup);
  // The offset on the emitter's shape for a new record, in the emitter's own frame; the shape may turn
  // theAngle (radians) and a mask may set theReject.
  TPoint<double> GetGeomPos(PIEmitterInstance* theInstance, PIParticleInstance* theRecord,
                            float* theAngle = nullptr, bool* theReject = nullptr);
  // The emitter's position curve now; transformed, also through the instance's and the effect's emitter
  // transforms plus the instance's offset.
  TPoint<double> GetEmitterPos(PIEmitterInstance* theInstance, bool theTransformed);
  // The records of one group, in the dark (black, normal blending) or the normal pass.
  void DrawParticleGroup(Graphics* g, PILayer* theLayer, PIEmitterInstance* theInstance,
                         PIParticleGroup* theGroup, bool theDarkPass);
  // The record's drawing transform (before mDrawTransform) from its size, angle, travel and emitter.
  void CalcParticleTransform(PILayer* theLayer, PIEmitterInstance* theInstance, PIEmitter* theEmitter,
                             PIParticleDef* theDef, PIParticleGroup* theGroup, PIParticleInstance* theRecord);

  // Item readers of both file forms; every byte comes through GetData.
  std::string ReadString();
  void ReadValue(PIValue& theValue);
  void ReadValue2D(PIValue2D& theValue);
  void ReadEPoint(PIValue2D& theValue);
  void ReadEmitterType(PIEmitter* theEmitter);

  // Item writers of the compact form, appended to the file being written.
  void WriteByte(uint8_t theByte);
  void WriteShort(int16_t theShort);
  void WriteInt(int32_t theInt);
  void WriteFloat(float theFloat);
  void WriteBool(bool theBool);
  void WriteString(const std::string& theString);
  void WriteValue(const PIValue& theValue);
  void WriteValue2D(const PIValue2D& theValue);
  void WriteEPoint(const PIValue2D& theValue);
  // A key's tangents into and out of it, each as x then y; a path's points, each with two zeros before it.
  void WriteTangents(const std::array<TPoint<double>, 2>& theTangents);
  void WritePath(const std::vector<PIValue2D>& thePoints);
  void WriteEmitterType(const PIEmitter* theEmitter);

  // Set once a read ran past the end of the file; the loader then stops reading.
  bool mReadPastEnd = false;
  // Valid bytes in mReadBuffer, and the bytes of the file not yet handed out: records are counted
  // against what is left, so no count makes the loader allocate for data the file cannot hold.
  int32_t mReadBufferLen = 0;
  int64_t mReadBytesLeft = 0;
  // Cel images of a project file met so far; they are named by this number.
  int32_t mEmbeddedCelCount = 0;
  // The compact file being written; stored atomically when complete.
  std::vector<uint8_t> mWriteData;

 private:
  // The loader's steps after the file is open.
  void ReadFile();
  void ReadTexture();
  void ReadParticleType(PIParticleDef& theDef);
  void ReadLayer(PILayerDef& theLayerDef, PILayer& theLayer, std::vector<bool>& theUsed);
  void ReadEmitterInstance(PIEmitterInstanceDef& theDef, PIEmitterInstance& theInstance,
                           std::vector<bool>& theUsed);
  void ReadTrailer();
  void PruneEmitterTypes(const std::vector<bool>& theUsed);
  void SizeRuntimeRecords();
  void ParseNotes();
  // Small items of the current form.
  uint8_t ReadByte();
  int16_t ReadShort();
  int32_t ReadInt();
  float ReadFloat();
  bool ReadBool();
  // A count of records that the rest of the file can hold; -1 (after Fail) for a negative one.
  int ReadCount(const char* theWhat);
  void Skip(int theBytes);
  // The project form's class tags: true when the tag names theClass, else Fail("Expected '...'").
  bool ReadClassTag(const std::string& theClass);
  std::string ReadClassTagName(int* theObjectNumber = nullptr);
  void ReadProjectTexture(PITexture& theTexture);
  void WriteLayer(const PILayerDef& theLayerDef, const PILayer& theLayer, int& theImageCounter);
  bool WriteTextureImages(PITexture& theTexture, int& theImageCounter, int& theRows, bool& isPadded,
                          std::string& theFileName);

  // The layers in use: those of the definition, as far as they were built.
  size_t NumLayers() const;
  // Returns a group's records to the particle pool and empties it.
  void FreeParticleGroup(PIParticleGroup& theGroup);
  // Update's steps.
  void PlaceDeflectorsAndForces(PILayerDef& theLayerDef);
  void UpdateEmitterInstance(PILayer& theLayer, PIEmitterInstance& theInstance, float theUpdatesPerSecond);
  // Spawns one record, unless the shape's mask rejects its place.
  void SpawnRecord(PIEmitter* theEmitter, PIEmitterInstance* theInstance, PIParticleDef* theDef,
                   PIParticleDefInstance* theCounters, PIParticleGroup* theGroup,
                   PIFreeEmitterInstance* theParent, bool useShape, float theLifePct);
  // The cel a particle shows at its age, of theCels cels (its texture's count, CelCount).
  int ParticleCel(const PIParticleDef* theDef, const PIParticleInstance* theRecord, int theCels) const;
  int ParticleCel(const PIParticleDef* theDef, const PIParticleInstance* theRecord) const {
    return ParticleCel(theDef, theRecord, CelCount(theDef));
  }
  // The cels of a particle type's texture, at least 1.
  int CelCount(const PIParticleDef* theDef) const;
  // The cel of a particle: its image (null for none) and source rectangle.
  Image* GetParticleCel(const PIParticleDef* theDef, const PIParticleInstance* theRecord,
                        TRect<int>& theRect);
  // What a particle's transform takes from its cel: the size it is measured on (the cel's, less a padded
  // strip's border on every side), the longer side and the aspects (1 when a side is not positive).
  struct CelMeasure {
    int mWidth = 0;
    int mHeight = 0;
    int mLonger = 0;
    float mAspectX = 1;
    float mAspectY = 1;
    // The same for every cel of the type: a strip's cels are alike, and a texture that is not there
    // measures nothing whatever the cel.
    bool mForEveryCel = true;
  };
  CelMeasure MeasureCel(const PIParticleDef* theDef, const PIParticleInstance* theRecord);
  // CalcParticleTransform with the record's cel measured (a record of a type, theCel; none without one).
  void PlaceRecord(PILayer* theLayer, PIEmitterInstance* theInstance, PIEmitter* theEmitter, PIParticleDef* P,
                   PIParticleGroup* theGroup, PIParticleInstance* R, const CelMeasure& theCel);
  // Particles and free emitters alive in this effect.
  int LiveRecords() const;
  // What the current update may still do (kMaxUpdateWork): a pass, a particle type's turn to emit and a
  // record moved count one each.
  int64_t mUpdateWorkLeft = 0;
  // Where the record is: its transform's origin.
  static TPoint<double> RecordPos(const PIParticleInstance* theRecord);
};

// Whether the matrix is exactly the identity, without tolerance.
bool IsIdentityMatrix(const FaynMatrix3& theMatrix);
// The grid (columns, rows) closest to square for a strip of theCels cels of theWidth by theHeight pixels;
// of equally square grids the one with fewer rows.
void GetBestStripSize(int theCels, int theWidth, int theHeight, int& theColumns, int& theRows);

// The next theLength bytes of the file being read, into theDest; zeros past its end, where the load fails.
uint8_t* GetData(PIEffect* theEffect, uint8_t* theDest, int theLength);

}  // namespace Fayn

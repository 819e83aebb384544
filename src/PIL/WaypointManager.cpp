/*
 * Collects waypoints, turns them into a timed curve and moves a position along it by frame.
 * AddPoint gathers points and running totals, Init hands points, controls and times to the curve,
 * and Update evaluates that curve into mLastPoint. Until the curve has points, Update and
 * DebugDraw do nothing, so Init must follow the last AddPoint. Serialize writes the curve along
 * with the waypoints, so a loaded path needs no further Init.
 */
#include "PIL/WaypointManager.h"

#include "BorlLib/Bezier.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "PIL/PILStream.h"
#include "PIL/Waypoint.h"

namespace PIL {

namespace {

constexpr int kDebugImageSteps = 10000;

Fayn::FaynVector2 Midpoint(const Fayn::FaynVector2& a, const Fayn::FaynVector2& b) { return a + (b - a) / 2; }

}  // namespace

WaypointManager::WaypointManager() : mCurve(new BorlLib::Bezier()) {}

// The assignment begins with Clean, which deletes mCurve, so it relies on that member's null
// default: this constructor makes no curve of its own.
WaypointManager::WaypointManager(const WaypointManager& theOther) { *this = theOther; }

WaypointManager::~WaypointManager() { Clean(); }

void WaypointManager::Clean() {
  delete mCurve;
  mCurve = nullptr;
  for (Waypoint* aPoint : mPoints) delete aPoint;
  mPoints.clear();
}

WaypointManager& WaypointManager::operator=(const WaypointManager& theOther) {
  if (this == &theOther) return *this;
  Clean();
  mTotalTime = theOther.mTotalTime;
  mTotalFrames = theOther.mTotalFrames;
  mLoop = theOther.mLoop;
  mLastPoint = theOther.mLastPoint;
  mCurve = theOther.mCurve != nullptr ? new BorlLib::Bezier(*theOther.mCurve) : nullptr;
  mAtEnd = theOther.mAtEnd;
  for (const Waypoint* aPoint : theOther.mPoints) mPoints.push_back(new Waypoint(*aPoint));
  return *this;
}

void WaypointManager::AddPoint(int theFrame, const Fayn::FaynVector2& thePoint, bool autoControl,
                               const Fayn::FaynVector2* theControl) {
  Waypoint* aPoint = new Waypoint();
  aPoint->mFrame = theFrame;
  aPoint->mTime = float(theFrame) / 100;
  aPoint->mAutoControl = autoControl;
  aPoint->mPoint = thePoint;
  if (theControl != nullptr) {
    aPoint->mControl1 = *theControl;
    // Mirrored through the point: point (10, 10) with control (12, 11) gives (8, 9), so the path
    // arrives and leaves along one straight line.
    aPoint->mControl2 = thePoint - (*theControl - thePoint);
  }
  const Waypoint* aPrevious = mPoints.empty() ? nullptr : mPoints.back();
  mTotalTime += aPrevious != nullptr ? aPoint->mTime - aPrevious->mTime : aPoint->mTime;
  // The differences add up to the last waypoint's frame: points at 10 and then 30 give 10 + 20 =
  // 30.
  mTotalFrames += aPrevious != nullptr ? aPoint->mFrame - aPrevious->mFrame : aPoint->mFrame;
  mPoints.push_back(aPoint);
}

void WaypointManager::Init(bool makeDebugImage) {
  const int n = int(mPoints.size());
  if (mCurve == nullptr || n < 2) return;
  std::vector<Fayn::FaynVector2> aPoints(n);
  std::vector<float> aTimes(n);
  // Segment k from point k to point k + 1 leaves through control 2k and arrives through control 2k + 1.
  std::vector<Fayn::FaynVector2> aControls(size_t(2 * n - 2));
  for (int j = 0; j < n; ++j) {
    const Waypoint& p = *mPoints[j];
    aPoints[j] = p.mPoint;
    aTimes[j] = p.mTime;
    // Three points have controls 0 to 3, and the middle one, j = 1, arrives through 1 and leaves
    // through 2. The ends have one side only: 2j - 1 would be -1 at the first point, and 2j would
    // lie past the array at the last.
    const bool aHasNext = j < n - 1;
    const bool aHasPrevious = j > 0;
    if (p.mAutoControl) {
      // An automatic control is the midpoint of its segment, so between two automatic points both
      // controls coincide: points at x = 0 and x = 10 put both at 5.
      if (aHasNext) aControls[2 * j] = Midpoint(p.mPoint, mPoints[j + 1]->mPoint);
      if (aHasPrevious) aControls[2 * j - 1] = Midpoint(mPoints[j - 1]->mPoint, p.mPoint);
    } else if (!aHasPrevious) {
      aControls[2 * j] = p.mControl1;
    } else if (!aHasNext) {
      aControls[2 * j - 1] = p.mControl1;
    } else {
      aControls[2 * j - 1] = p.mControl1;
      aControls[2 * j] = p.mControl2;
    }
  }
  if (!mCurve->Init(aPoints.data(), aControls.data(), aTimes.data(), n)) return;
  if (makeDebugImage) mCurve->GenerateCurveImage(Fayn::Color::White, kDebugImageSteps);
}

void WaypointManager::Update(int theFrame) {
  if (GetNumPoints() == 0) return;
  // A path whose waypoints all lie at frame 0 has no length to travel: it stays at its first point and
  // has reached its end once it runs.
  if (mTotalFrames <= 0) {
    if (!mPoints.empty()) mLastPoint = mPoints.front()->mPoint;
    if (theFrame > 0) mAtEnd = true;
    return;
  }
  // Tested before a loop wraps theFrame: with 200 frames in all, frame 200 sets the flag and a
  // looping path is then evaluated at frame 0. Frame 0 is a multiple too, hence the first test.
  if (theFrame > 0 && theFrame % mTotalFrames == 0) mAtEnd = true;
  if (mLoop)
    theFrame %= mTotalFrames;
  else if (theFrame > mTotalFrames)
    return;
  // The share of frames is applied to the total time: frame 50 of 200 with a total time of 2
  // evaluates at 0.5.
  mLastPoint = mCurve->Evaluate(mTotalTime * (float(theFrame) / float(mTotalFrames)));
}

int WaypointManager::GetNumPoints() const { return mCurve != nullptr ? mCurve->GetNumPoints() : 0; }

void WaypointManager::DebugDraw(Fayn::Graphics* g, float theScale) {
  if (GetNumPoints() > 0) mCurve->Draw(g, theScale);
}

void WaypointManager::Serialize(Fayn::Buffer& theBuffer) const {
  // Without a curve an empty one is written, so the fields after it keep their place for
  // Deserialize.
  BorlLib::Bezier anEmpty;
  (mCurve != nullptr ? mCurve : &anEmpty)->Serialize(&theBuffer);
  WriteFloat(theBuffer, mTotalTime);
  WriteLong(theBuffer, mTotalFrames);
  WriteBool(theBuffer, mAtEnd);
  WriteFloat(theBuffer, mLastPoint.x);
  WriteFloat(theBuffer, mLastPoint.y);
  WriteLong(theBuffer, int32_t(mPoints.size()));
  for (const Waypoint* aPoint : mPoints) {
    WriteBool(theBuffer, aPoint->mAutoControl);
    WriteFloat(theBuffer, aPoint->mTime);
    WriteLong(theBuffer, aPoint->mFrame);
    for (float aValue : {aPoint->mControl1.x, aPoint->mControl1.y, aPoint->mControl2.x, aPoint->mControl2.y,
                         aPoint->mPoint.x, aPoint->mPoint.y})
      WriteFloat(theBuffer, aValue);
  }
}

bool WaypointManager::Deserialize(StreamReader& theReader) {
  // A flag, a time and a frame, and six coordinates of 2 bytes at least.
  constexpr int kLeastWaypointBytes = 19;
  Clean();
  mCurve = new BorlLib::Bezier();
  if (!theReader.Ok() || !mCurve->Deserialize(&theReader.GetBuffer(), false)) return theReader.Fail();
  mTotalTime = theReader.ReadFloat();
  mTotalFrames = theReader.ReadCounter();
  mAtEnd = theReader.ReadBool();
  mLastPoint.x = theReader.ReadFloat();
  mLastPoint.y = theReader.ReadFloat();
  const int32_t aCount = theReader.ReadCount(kLeastWaypointBytes);
  for (int32_t i = 0; i < aCount && theReader.Ok(); ++i) {
    Waypoint* aPoint = new Waypoint();
    // Owned by mPoints before its fields are read, so Clean deletes it even when a read fails
    // halfway.
    mPoints.push_back(aPoint);
    aPoint->mAutoControl = theReader.ReadBool();
    aPoint->mTime = theReader.ReadFloat();
    aPoint->mFrame = theReader.ReadCounter();
    for (float* aValue : {&aPoint->mControl1.x, &aPoint->mControl1.y, &aPoint->mControl2.x,
                          &aPoint->mControl2.y, &aPoint->mPoint.x, &aPoint->mPoint.y})
      *aValue = theReader.ReadFloat();
  }
  return theReader.Ok();
}

}  // namespace PIL

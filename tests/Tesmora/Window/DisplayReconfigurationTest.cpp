// Display reconfiguration notices: registration, the two calls of each change, and SDL's display events
// reaching them through the event pump.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "Support/FakeHostFixture.h"
#include "Window/DisplayReconfiguration.h"
#include "Window/SDLHostEvent.h"
#include "Window/tesmora_events.h"

namespace {

// Calls in the order they arrived, each as display:flags:user data. It is global because the
// callback is a plain function, so SetUp has to empty it for each test.
std::vector<std::string> gCalls;

void Record(uint32_t inDisplay, uint32_t inFlags, void* inUserData) {
  gCalls.push_back(std::to_string(inDisplay) + ":" + std::to_string(inFlags) + ":" +
                   (inUserData != nullptr ? static_cast<const char*>(inUserData) : "-"));
}

// Each array is both the user data that tells one registration from another and the label printed
// in the log. They are not const because user data is passed as void*.
char kFirst[] = "a";
char kSecond[] = "b";

class DisplayReconfigurationTest : public FakeHostTest {
 protected:
  void SetUp() override {
    FakeHostTest::SetUp();
    gCalls.clear();
  }
  void TearDown() override {
    // Registrations outlive a test, so both possible ones are removed here. Removing one that is
    // not registered just answers false.
    Halvorn::RemoveDisplayReconfigurationCallback(&Record, kFirst);
    Halvorn::RemoveDisplayReconfigurationCallback(&Record, kSecond);
    FakeHostTest::TearDown();
  }
};

TEST_F(DisplayReconfigurationTest, EachRegistrationHearsOfAChangeBeforeAndAfterIt) {
  EXPECT_FALSE(Halvorn::RegisterDisplayReconfigurationCallback(nullptr, kFirst));
  EXPECT_TRUE(Halvorn::RegisterDisplayReconfigurationCallback(&Record, kFirst));
  // A registration is known by its callback and user data together: this repeat adds nothing,
  // while the same callback with kSecond counts as a new one.
  EXPECT_TRUE(Halvorn::RegisterDisplayReconfigurationCallback(&Record, kFirst));  // still once
  EXPECT_TRUE(Halvorn::RegisterDisplayReconfigurationCallback(&Record, kSecond));
  Halvorn::NotifyDisplayReconfiguration(1, Halvorn::kDisplayChanged);
  // Every registration hears the notice before the change, flag 1, before any hears the one after
  // it, here 8 for a changed display. Within each round they are called in order of registration.
  const std::vector<std::string> kBoth = {"1:1:a", "1:1:b", "1:8:a", "1:8:b"};
  EXPECT_EQ(gCalls, kBoth);

  gCalls.clear();
  EXPECT_TRUE(Halvorn::RemoveDisplayReconfigurationCallback(&Record, kSecond));
  EXPECT_FALSE(Halvorn::RemoveDisplayReconfigurationCallback(&Record, kSecond));
  Halvorn::NotifyDisplayReconfiguration(0, Halvorn::kDisplayAdded);
  const std::vector<std::string> kFirstOnly = {"0:1:a", "0:16:a"};
  EXPECT_EQ(gCalls, kFirstOnly);
}

TEST_F(DisplayReconfigurationTest, SDLDisplayEventsReachTheNoticesThroughThePump) {
  struct Case {
    Uint8 mSDLEvent;
    uint32_t mChange;
  };
  // This half checks only the translation of SDL events into host records; the half below starts
  // from a finished record and checks its delivery.
  for (const Case& c : {Case{SDL_DISPLAYEVENT_CONNECTED, Halvorn::kDisplayAdded},
                        Case{SDL_DISPLAYEVENT_DISCONNECTED, Halvorn::kDisplayRemoved},
                        Case{SDL_DISPLAYEVENT_ORIENTATION, Halvorn::kDisplayChanged}}) {
    SDL_Event anEvent{};
    anEvent.type = SDL_DISPLAYEVENT;
    anEvent.display.display = 2;
    anEvent.display.event = c.mSDLEvent;
    const Halvorn::HostEvent aRecord = Halvorn::HostEventFromSDL(anEvent, 0);
    EXPECT_EQ(aRecord.type, Halvorn::HostEventType::kDisplay);
    // A display event belongs to no window, so its window id stays 0.
    EXPECT_EQ(aRecord.windowID, 0u);
    EXPECT_EQ(aRecord.display, 2u);
    EXPECT_EQ(aRecord.displayChange, c.mChange);
  }

  Halvorn::RegisterDisplayReconfigurationCallback(&Record, kFirst);
  Halvorn::HostEvent aChange;
  aChange.type = Halvorn::HostEventType::kDisplay;
  aChange.display = 0;
  aChange.displayChange = Halvorn::kDisplayChanged;
  mHost.PushEvent(aChange);
  // Pushing only queues the record on the fake host; this call takes it from there and makes both
  // notices, 0:1:a and then 0:8:a.
  Halvorn::DeliverHostEvents();
  const std::vector<std::string> kWant = {"0:1:a", "0:8:a"};
  EXPECT_EQ(gCalls, kWant);
  // Nothing of it reaches the message queue.
  EXPECT_EQ(QueueCount(), 0u);
}

}  // namespace

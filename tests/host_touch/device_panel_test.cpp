// The live device as the panel, against a stand-in of the kernel's device
// (this machine has no input devices and no uinput): the grab for the run
// and its release, the decoding of what it reads, its reads spaced out in
// virtual time, and a device that is unplugged during the run.
#include <gtest/gtest.h>
#include <linux/input.h>

#include <deque>
#include <memory>
#include <vector>

#include "host/touch/device_source.h"

namespace host::touch {
namespace {

// Runs DeviceSource against a scripted device and checks what it does to that device, what it
// reports and what it says. The source owns the device and may destroy it, so the script and the
// counters live in a separate struct that each test declares first and can still read afterwards.
// Events queued there come out through the source's poll as panel reports, which a collecting sink
// keeps in order.
struct Calls {
  int grabs = 0, releases = 0, reads = 0;
  // What grab() returns: 0 for success or a negative errno. The source grabs while it is being
  // constructed, so a test must set this beforehand.
  int grab_answer = 0;
  std::deque<input_event> queued;
  int error_when_empty = 0;  // -ENODEV: unplugged
  bool destroyed = false;
};

class StandInDevice final : public InputDevice {
 public:
  explicit StandInDevice(Calls& calls) : calls_(calls) {
    facts_.name = "Stand-in touch screen";
    facts_.touch_key = true;
    // X starts at 200, so a reading must be shifted as well as scaled.
    facts_.axes = TouchAxes{{200, 3900}, {0, 4095}, false};
  }
  ~StandInDevice() override { calls_.destroyed = true; }
  const DeviceFacts& facts() const override { return facts_; }
  int grab() override {
    ++calls_.grabs;
    return calls_.grab_answer;
  }
  int release() override {
    ++calls_.releases;
    return 0;
  }
  // Returns 1 with an event, 0 when nothing is waiting, or the negative error set by the test.
  // Reads that find the queue empty are counted too, which the test of read spacing relies on.
  int next_event(input_event& e) override {
    ++calls_.reads;
    if (calls_.queued.empty()) return calls_.error_when_empty;
    e = calls_.queued.front();
    calls_.queued.pop_front();
    return 1;
  }

 private:
  Calls& calls_;
  DeviceFacts facts_;
};

input_event ev(uint16_t type, uint16_t code, int32_t value) {
  input_event e{};
  e.type = type;
  e.code = code;
  e.value = value;
  return e;
}

class Reports final : public PanelSink {
 public:
  void panel_report(const PanelReport& r) override { got.push_back(r); }
  std::vector<PanelReport> got;
};

TEST(DevicePanel, IsGrabbedForTheRunAndReleasedAfter) {
  Calls calls;
  {
    DeviceSource source(std::make_unique<StandInDevice>(calls), "/dev/input/event7", true);
    EXPECT_EQ(calls.grabs, 1);
    EXPECT_EQ(calls.releases, 0);
    EXPECT_TRUE(source.grabbed());
    EXPECT_EQ(source.take_messages(), "");
  }
  // The inner scope has ended the source's life, so these counts include what its destructor did.
  EXPECT_EQ(calls.releases, 1);
  EXPECT_TRUE(calls.destroyed);
}

TEST(DevicePanel, NograbLeavesItToTheDesktop) {
  Calls calls;
  { DeviceSource source(std::make_unique<StandInDevice>(calls), "/dev/input/event7", false); }
  EXPECT_EQ(calls.grabs, 0);
  EXPECT_EQ(calls.releases, 0);
}

TEST(DevicePanel, AGrabRefusedIsSaidAndTheRunGoesOn) {
  Calls calls;
  calls.grab_answer = -EBUSY;
  {
    DeviceSource source(std::make_unique<StandInDevice>(calls), "/dev/input/event7", true);
    const std::string said = source.take_messages();
    EXPECT_NE(said.find("/dev/input/event7"), std::string::npos) << said;
    EXPECT_NE(said.find("desktop pointer"), std::string::npos) << said;
  }
  EXPECT_EQ(calls.releases, 0) << "nothing to release";
}

TEST(DevicePanel, DecodesItsEventsOntoItsOwnAxes) {
  Calls calls;
  DeviceSource source(std::make_unique<StandInDevice>(calls), "/dev/input/event7", true);
  // Each SYN_REPORT closes a group of changes, so six events make two reports. X is (2050 - 200) /
  // 3700 = 0.5, and Y is 4095 / 4095 = 1.0.
  calls.queued = {ev(EV_ABS, ABS_X, 2050), ev(EV_ABS, ABS_Y, 4095), ev(EV_KEY, BTN_TOUCH, 1), ev(EV_SYN, SYN_REPORT, 0),
                  ev(EV_KEY, BTN_TOUCH, 0), ev(EV_SYN, SYN_REPORT, 0)};
  Reports reports;
  source.poll(5'000'000, reports);
  ASSERT_EQ(reports.got.size(), 2u);
  EXPECT_TRUE(reports.got[0].contact);
  EXPECT_DOUBLE_EQ(reports.got[0].fx, 0.5);
  EXPECT_DOUBLE_EQ(reports.got[0].fy, 1.0);
  EXPECT_FALSE(reports.got[1].contact);
}

// INT 33h is polled in tight loops; the device is read once a millisecond.
TEST(DevicePanel, IsReadAtMostOnceAMillisecond) {
  Calls calls;
  DeviceSource source(std::make_unique<StandInDevice>(calls), "/dev/input/event7", true);
  Reports reports;
  // 3000 polls, one microsecond apart. The queue is empty, so each time the device is read costs
  // one call: at 0, 1 and 2 ms.
  for (uint64_t ns = 0; ns < 3'000'000; ns += 1000) source.poll(ns, reports);
  EXPECT_EQ(calls.reads, 3);
}

TEST(DevicePanel, UnpluggedItLiftsTheFingerAndGoesDead) {
  Calls calls;
  DeviceSource source(std::make_unique<StandInDevice>(calls), "/dev/input/event7", true);
  calls.queued = {ev(EV_ABS, ABS_X, 300), ev(EV_ABS, ABS_Y, 300), ev(EV_KEY, BTN_TOUCH, 1), ev(EV_SYN, SYN_REPORT, 0)};
  // The error comes once the four queued events are used up, so the same poll delivers the touch
  // and then finds the device gone. The second report has no event behind it; the source makes it
  // itself.
  calls.error_when_empty = -ENODEV;
  Reports reports;
  source.poll(0, reports);
  ASSERT_EQ(reports.got.size(), 2u);
  EXPECT_TRUE(reports.got[0].contact);
  EXPECT_FALSE(reports.got[1].contact) << "a finger down when it went must not stay down";
  EXPECT_TRUE(source.lost());
  // The source is still alive here, so it let go of the device on the error, not in its
  // destructor.
  EXPECT_TRUE(calls.destroyed) << "the device is closed";
  const std::string said = source.take_messages();
  EXPECT_NE(said.find("/dev/input/event7 stopped answering"), std::string::npos) << said;
  EXPECT_NE(said.find("Esc"), std::string::npos) << said;
  const int reads = calls.reads;
  // 10 ms is well past the one millisecond spacing, so an unchanged count means the source has
  // stopped reading, not that it is waiting.
  source.poll(10'000'000, reports);
  EXPECT_EQ(calls.reads, reads);
  EXPECT_EQ(source.take_messages(), "") << "said once";
}

}  // namespace
}  // namespace host::touch

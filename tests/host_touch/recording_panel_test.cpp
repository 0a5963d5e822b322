// Recordings as the panel: the device's description and events read through
// libevemu, decoded as the live device's are, and mapped from the device's
// axis range onto the converter's words; and what a recording that cannot
// be played leaves.
#include <gtest/gtest.h>
#include <linux/input.h>

#include <algorithm>
#include <vector>

#include "host/touch/evemu_file.h"
#include "host/touch/panel_sources.h"
#include "host/touch/recording_source.h"
#include "host/touch/touch_panel.h"
#include "tests/support/evemu_text.h"
#include "tests/support/program_run.h"

namespace host::touch {
namespace {

using test_support::EvemuDevice;
using test_support::EvemuRecording;

// One report as the tests compare it: the time the test's clock showed when it arrived, and the
// touch as converter words instead of fractions.
struct Taken {
  uint64_t ns;
  bool contact;
  int raw_x, raw_y;  // through a plain panel of 0-1023
};

// Collects what a source reports. The fractions of a report go through a TouchPanel with default
// options, which has no noise, mirroring or exchange, so the words can be compared exactly.
class Log final : public PanelSink {
 public:
  // The clock is kept by reference, so the test moves the time by changing its own variable, and
  // that variable has to outlive the log.
  explicit Log(const uint64_t& now) : now_(now) {}
  void panel_report(const PanelReport& r) override {
    const std::optional<driver::RawWords> raw = panel_.touch(r.fx, r.fy);
    // The time is read when the report arrives. It is therefore the time of the poll that
    // delivered it, not a time carried by the event.
    taken.push_back(Taken{now_, r.contact, raw->x, raw->y});
  }
  std::vector<Taken> taken;

 private:
  const uint64_t& now_;
  TouchPanel panel_{PanelOptions{}};
};

std::filesystem::path write(const test_support::TempFolder& dir, const std::string& text) {
  const std::filesystem::path file = dir / "touches.evemu";
  test_support::write_text(file, text);
  return file;
}

// A failed read is recorded as a failure, yet the function still returns an empty EvemuFile.
// ASSERT_TRUE cannot be used here because it returns without a value.
EvemuFile read_ok(const std::filesystem::path& file) {
  std::string error;
  std::optional<EvemuFile> read = read_evemu_file(file, true, error);
  EXPECT_TRUE(read) << error;
  return read.value_or(EvemuFile{});
}

struct DeviceCase {
  const char* what;
  EvemuDevice device;
};

class RecordedDevice : public ::testing::TestWithParam<DeviceCase> {};

// Every converter word survives the trip into the device's units and back,
// at its time, whatever the device's range; the lift comes as its own report.
TEST_P(RecordedDevice, GivesBackTheConverterWordsAtTheirTimes) {
  // The words are given in converter units and the recording stores them in the device's range.
  // The narrowest range here, 200-3900, has 3700 steps for 1023, more than three for each word, so
  // rounding there and back loses nothing.
  EvemuRecording rec(GetParam().device);
  rec.touch(0.5, 0, 1023, 0.25);
  rec.touch(1.0, 1023, 0, 0.25);
  // The two extra arguments put scattered reports before the steady one. This touch gives five
  // reports: three that scatter, the steady one and the lift.
  rec.touch(2.0, 311, 702, 0.5, 9, 3);
  const test_support::TempFolder dir;
  RecordingSource source(read_ok(write(dir, rec.text())));
  uint64_t now = 0;
  Log log(now);
  // The assignment inside the call also moves the log's clock, since both use the same variable.
  // The time is one nanosecond before the first touch at 0.5 s.
  source.poll(now = 499'999'999, log);
  EXPECT_TRUE(log.taken.empty()) << "nothing before the first event's time";
  // next_event_ns() becomes empty once the recording is played out, which ends the loop. The steps
  // are one millisecond from exactly 0.5 s, so events on whole milliseconds are delivered at their
  // own time and the times below can be compared for equality.
  for (now = 500'000'000; source.next_event_ns(); now += 1'000'000) source.poll(now, log);

  // Two reports each for the first two touches, contact and lift, and five for the third. The
  // checks below index into the list, so a wrong count must stop the test here.
  ASSERT_EQ(log.taken.size(), 9u);
  EXPECT_EQ(log.taken[0].ns, 500'000'000u);
  EXPECT_TRUE(log.taken[0].contact);
  EXPECT_EQ(log.taken[0].raw_x, 0);
  EXPECT_EQ(log.taken[0].raw_y, 1023);
  EXPECT_FALSE(log.taken[1].contact);
  // The first touch starts at 0.5 s and is held for 0.25 s, so its lift is due at 0.75 s.
  EXPECT_EQ(log.taken[1].ns, 750'000'000u);
  EXPECT_EQ(log.taken[2].raw_x, 1023);
  EXPECT_EQ(log.taken[2].raw_y, 0);
  // The jitter reports scatter, the steady one is the touch's words.
  EXPECT_NE(log.taken[4].raw_x, 311);
  EXPECT_EQ(log.taken[7].raw_x, 311);
  EXPECT_EQ(log.taken[7].raw_y, 702);
  EXPECT_EQ(log.taken[7].ns, 2'012'000'000u);
  EXPECT_FALSE(log.taken[8].contact);
}

// googletest allows letters, digits and underscores in test names, which the descriptions do not
// keep to. The cases are named by their index instead, A for the first.
INSTANTIATE_TEST_SUITE_P(
    Ranges, RecordedDevice,
    ::testing::Values(DeviceCase{"range 0-4095", EvemuDevice{"Panel A", 0, 4095, 0, 4095, true, false}},
                      DeviceCase{"range 200-3900", EvemuDevice{"Panel B", 200, 3900, 200, 3900, true, false}},
                      DeviceCase{"X and Y ranges differ", EvemuDevice{"Panel C", 200, 3900, 0, 4095, true, false}},
                      DeviceCase{"multitouch slot 0", EvemuDevice{"Panel D", 0, 4095, 200, 3900, true, true}}),
    [](const auto& param) { return std::string(1, static_cast<char>('A' + param.index)); });

// The fraction is the distance from the low end over the width: (2050 - 200) / 3700 = 0.5.
// Anything beyond an end gives 0 or 1 exactly.
TEST(AxisFraction, HoldsValuesOutsideTheRangeAtItsEdges) {
  EXPECT_EQ(axis_fraction(200, AxisRange{200, 3900}), 0.0);
  EXPECT_EQ(axis_fraction(3900, AxisRange{200, 3900}), 1.0);
  EXPECT_EQ(axis_fraction(-5, AxisRange{200, 3900}), 0.0);
  EXPECT_EQ(axis_fraction(5000, AxisRange{200, 3900}), 1.0);
  EXPECT_DOUBLE_EQ(axis_fraction(2050, AxisRange{200, 3900}), 0.5);
}

TEST(TouchEvents, SlotsBesideTheFirstAreNotFollowed) {
  // The decoder gathers events and hands out a report when SYN_REPORT closes the group, so the
  // calls before it are made for their effect on its state.
  TouchEventDecoder decoder(TouchAxes{{0, 100}, {0, 100}, true});
  decoder.take(EV_ABS, ABS_MT_SLOT, 0);
  decoder.take(EV_ABS, ABS_MT_POSITION_X, 10);
  decoder.take(EV_ABS, ABS_MT_POSITION_Y, 20);
  decoder.take(EV_KEY, BTN_TOUCH, 1);
  ASSERT_TRUE(decoder.take(EV_SYN, SYN_REPORT, 0));
  decoder.take(EV_ABS, ABS_MT_SLOT, 1);  // a second finger
  decoder.take(EV_ABS, ABS_MT_POSITION_X, 90);
  // The position of slot 1 was dropped, so nothing followed has changed since the last report and
  // none is given.
  EXPECT_FALSE(decoder.take(EV_SYN, SYN_REPORT, 0)) << "slot 1 moved, slot 0 did not";
  decoder.take(EV_ABS, ABS_MT_SLOT, 0);
  decoder.take(EV_ABS, ABS_MT_POSITION_X, 30);
  // Just X was sent for slot 0 this time. Y is still the 20 from the first group, so the report
  // gives 0.3 and 0.2.
  const std::optional<PanelReport> r = decoder.take(EV_SYN, SYN_REPORT, 0);
  ASSERT_TRUE(r);
  EXPECT_DOUBLE_EQ(r->fx, 0.3);
  EXPECT_DOUBLE_EQ(r->fy, 0.2);
}

// SYN_DROPPED means that the kernel's event buffer overflowed and events are missing. The group
// being read is then incomplete, so X = 70 is ignored and the SYN_REPORT that ends it gives no
// report. After that the decoder takes events again, and the contact seen before the drop still
// holds.
TEST(TouchEvents, ADropLosesTheEventsUpToTheNextReport) {
  TouchEventDecoder decoder(TouchAxes{{0, 100}, {0, 100}, false});
  decoder.take(EV_KEY, BTN_TOUCH, 1);
  decoder.take(EV_ABS, ABS_X, 50);
  decoder.take(EV_SYN, SYN_DROPPED, 0);
  decoder.take(EV_ABS, ABS_X, 70);
  EXPECT_FALSE(decoder.take(EV_SYN, SYN_REPORT, 0));
  decoder.take(EV_ABS, ABS_Y, 40);
  const std::optional<PanelReport> r = decoder.take(EV_SYN, SYN_REPORT, 0);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->contact);
}

// --- what cannot be played ---------------------------------------------

struct BadRecording {
  const char* what;
  std::string text;
  std::string said;  // in the message; the run goes on with a dead panel
};

// The touch is recorded as usual, but the device's description lacks the touch key. What makes
// this recording unplayable is therefore the description, not an event.
std::string no_touch_key() {
  EvemuDevice d;
  d.touch_key = false;
  EvemuRecording rec(d);
  rec.touch(0.1, 100, 100, 0.2);
  return rec.text();
}

// The header and the events before the last line are valid, so reading gets as far as the added
// line, whose time is a word instead of a number.
std::string garbled_event() {
  EvemuRecording rec{EvemuDevice{}};
  rec.touch(0.1, 100, 100, 0.2);
  return rec.text() + "E: soon 0003 0000 12\n";
}

// The garbled line is the last: the message names it by its number.
std::string garbled_line_said() {
  // The text ends with a newline, so the number of newlines is also the number of its last line.
  const std::string text = garbled_event();
  return "line " + std::to_string(std::count(text.begin(), text.end(), '\n')) + " is not an event";
}

class UnplayableRecording : public ::testing::TestWithParam<BadRecording> {};

TEST_P(UnplayableRecording, LeavesADeadPanelAndSaysWhy) {
  const test_support::TempFolder dir;
  const std::filesystem::path file = write(dir, GetParam().text);
  PanelOptions options;
  options.recording = file.string();
  // Opening has two ways to fail. A file that was found but cannot be played still yields a
  // source, with the reason in messages; a file that is missing yields no source and a refusal, as
  // the last test here shows.
  const OpenedPanel opened = open_panel_source(options);
  ASSERT_TRUE(opened.source) << opened.refusal;
  EXPECT_TRUE(opened.source->real()) << "the mouse must not touch instead";
  EXPECT_NE(opened.messages.find(file.string()), std::string::npos) << opened.messages;
  EXPECT_NE(opened.messages.find(GetParam().said), std::string::npos) << opened.messages;
  EXPECT_NE(opened.messages.find("dead"), std::string::npos) << opened.messages;
}

// The second text has a proper first line and fails in the description after it, yet gets the same
// message as a file that is no recording at all.
INSTANTIATE_TEST_SUITE_P(
    Files, UnplayableRecording,
    ::testing::Values(BadRecording{"not evemu", "x,y\n10,20\n", "not an evemu recording"},
                      BadRecording{"description broken", "# EVEMU 1.3\nhello\n", "not an evemu recording"},
                      BadRecording{"no touch key", no_touch_key(), "no touch key"},
                      BadRecording{"garbled event", garbled_event(), garbled_line_said()}),
    [](const auto& param) { return std::string(1, static_cast<char>('A' + param.index)); });

TEST(RecordingPanel, ValuesOutOfTheRangeAreNamedAndPlayedAtTheEdge) {
  EvemuRecording rec{EvemuDevice{"Panel", 200, 3900, 200, 3900, true, false}};
  // X = 100 lies below the range 200-3900 and Y = 5000 above it, which makes the two values the
  // message counts. They are played as the fractions 0 and 1, so the words are 0 and 1023.
  rec.report_device(0.0, 100, 5000);
  rec.lift(0.1);
  const test_support::TempFolder dir;
  PanelOptions options;
  options.recording = write(dir, rec.text()).string();
  OpenedPanel opened = open_panel_source(options);
  ASSERT_TRUE(opened.source);
  EXPECT_NE(opened.messages.find("2 position values outside"), std::string::npos) << opened.messages;
  uint64_t now = 0;
  Log log(now);
  // At time 0 the first report is due and the lift at 0.1 s is not, so a single report is
  // expected.
  opened.source->poll(now, log);
  ASSERT_EQ(log.taken.size(), 1u);
  EXPECT_EQ(log.taken[0].raw_x, 0);
  EXPECT_EQ(log.taken[0].raw_y, 1023);
}

TEST(RecordingPanel, AMissingFileIsRefusedByName) {
  PanelOptions options;
  options.recording = "/nonexistent/touches.evemu";
  const OpenedPanel opened = open_panel_source(options);
  EXPECT_FALSE(opened.source);
  EXPECT_NE(opened.refusal.find("/nonexistent/touches.evemu"), std::string::npos) << opened.refusal;
}

}  // namespace
}  // namespace host::touch

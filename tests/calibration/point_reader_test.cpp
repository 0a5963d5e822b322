// The point reader against a driver whose raw samples follow a script:
// the count of identical readings, the lift, odd status words, keys.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "calibration/point_reader.h"
#include "console/key_input.h"
#include "host/pc/machine/keyboard.h"
#include "pc/key_names.h"
#include "tests/device/emulated_pc_fixture.h"

namespace {

struct Sample {
  int x, y, status;
};

// Answers raw sample k (from 0) with what `sample(k)` gives; keys are
// pressed before the reads named in `keys`.
class SampleDriver : public host::Int33Handler {
 public:
  std::function<Sample(int)> sample;
  std::map<int, std::string> keys;
  int reads = 0;

  void int33(host::EmulatedPc& pc, pc::Regs& r) override {
    if (r.ax != 0x8003) return;
    const auto key = keys.find(reads);
    if (key != keys.end()) pc.keyboard().push(*pc::key_from_name(key->second));
    const Sample s = sample(reads++);
    r.cx = static_cast<uint16_t>(s.x);
    r.dx = static_cast<uint16_t>(s.y);
    r.bx = static_cast<uint16_t>(s.status);
    pc.activity();
  }
};

class PointReaderTest : public core_test::EmulatedPcTest {
 protected:
  PointReaderTest() { pc.install_int33(&driver); }
  ~PointReaderTest() override { pc.install_int33(nullptr); }

  bool read(int n = 1) {
    return calibration::read_point(pc, points, n, calibration::LiftMessage{[](void* self) { ++*static_cast<int*>(self); }, &lift_messages});
  }
  // Touched at (x, y) for reads [0, until), then released.
  static std::function<Sample(int)> held(int x, int y, int until) {
    return [=](int k) { return k < until ? Sample{x, y, 8} : Sample{0, 0, 0}; };
  }

  SampleDriver driver;
  calibration::RawPoints points;
  int lift_messages = 0;
};

TEST_F(PointReaderTest, TakesAReadingAfter1024MoreThatRepeatIt) {
  driver.sample = held(300, 700, 1025);
  EXPECT_TRUE(read(3));
  EXPECT_EQ(points.A_CALIB_XX[3], 300);
  EXPECT_EQ(points.A_CALIB_YY[3], 700);
  EXPECT_EQ(lift_messages, 1);
  EXPECT_EQ(driver.reads, 1026);  // and the release
}

TEST_F(PointReaderTest, OneReadingShortIsNoPoint) {
  driver.sample = [](int k) { return k < 1024 ? Sample{300, 700, 8} : Sample{0, 0, 0}; };
  driver.keys[3000] = "Esc";
  EXPECT_FALSE(read());
  EXPECT_EQ(lift_messages, 0);
}

TEST_F(PointReaderTest, AWobbleStartsTheCountAgain) {
  // x wobbles by one unit until read 500, then rests.
  driver.sample = [](int k) { return k < 1525 ? Sample{k < 500 ? 300 + k % 2 : 301, 700, 8} : Sample{0, 0, 0}; };
  EXPECT_TRUE(read());
  EXPECT_EQ(points.A_CALIB_XX[1], 301);
  EXPECT_EQ(driver.reads, 1526);
}

TEST_F(PointReaderTest, ALiftAfter1000ReadingsStartsOverWithoutStoringAgain) {
  driver.sample = [](int k) {
    if (k < 1001) return Sample{300, 700, 8};
    if (k < 1003) return Sample{0, 0, 0};
    if (k < 1003 + 1024) return Sample{300, 700, 8};
    return Sample{0, 0, 0};
  };
  EXPECT_TRUE(read());
  // 1024 readings after the lift were enough: the stored reading was kept.
  EXPECT_EQ(driver.reads, 1003 + 1024 + 1);
}

TEST_F(PointReaderTest, AFirstReadingOfZeroCountsAtOnce) {
  driver.sample = held(0, 0, 1024);
  EXPECT_TRUE(read());
  EXPECT_EQ(driver.reads, 1025);
}

TEST_F(PointReaderTest, StatusWordsOfTwoAndSixteen) {
  // 2 reads as not touched (bits 0-2 ignored), 16 as neither: both restart
  // the count while waiting; after the point only 0 to 7 is a release.
  driver.sample = [](int k) {
    if (k == 0) return Sample{300, 700, 2};
    if (k < 600) return Sample{300, 700, 8};
    if (k == 600) return Sample{300, 700, 16};
    if (k < 600 + 1 + 1025) return Sample{300, 700, 15};
    if (k < 2000) return Sample{300, 700, 16};
    return Sample{300, 700, 2};
  };
  EXPECT_TRUE(read());
  EXPECT_EQ(driver.reads, 2001);
}

TEST_F(PointReaderTest, KeysAreSwallowedAndEscEndsEitherPhase) {
  driver.sample = held(300, 700, 5000);
  driver.keys[10] = "a";
  driver.keys[20] = "Enter";
  driver.keys[3000] = "Esc";  // after the point, the finger still down
  EXPECT_FALSE(read());
  EXPECT_EQ(lift_messages, 1);
  EXPECT_EQ(driver.reads, 3001);
  EXPECT_EQ(console::key_now(pc), console::key::kNone);

  driver = SampleDriver{};
  driver.sample = [](int k) { return Sample{300 + k % 7, 700, 8}; };  // never settles
  driver.keys[50000] = "Esc";
  EXPECT_FALSE(read(2));
  EXPECT_EQ(driver.reads, 50001);
}

}  // namespace

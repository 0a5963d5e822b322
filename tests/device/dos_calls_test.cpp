// The DOS services the core uses, against the emulated DOS and its drive C:.
#include "pc/dos_calls.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/device/emulated_pc_fixture.h"
#include "tests/device/recording_machine.h"

namespace {

using core_test::EmulatedPcTest;
using core_test::RecordingMachine;

class DosCallsTest : public EmulatedPcTest {
 protected:
  // Gives a view of the string's own bytes, not a copy, so the string must outlive the span.
  std::span<const uint8_t> bytes_of(const std::string& s) {
    return std::span(reinterpret_cast<const uint8_t*>(s.data()), s.size());
  }
};

TEST_F(DosCallsTest, FileRoundTripThroughCreateWriteSeekReadClose) {
  const pc::DosResult created = pc::dos_create(pc, "C:\\DATA.BIN");
  ASSERT_TRUE(created.ok()) << created.error;
  // A DosResult carries its value in a wider type, while DOS file handles are 16 bits. The handle
  // means something only after ok() has been checked.
  const auto handle = static_cast<uint16_t>(created.value);
  const std::string text = "0123456789";
  EXPECT_EQ(pc::dos_write(pc, handle, bytes_of(text)).value, text.size());
  EXPECT_EQ(pc::dos_seek(pc, handle, 4, pc::kSeekFromStart).value, 4u);
  std::array<uint8_t, 20> got{};
  // Twenty bytes are asked for at offset 4 of a ten-byte file, so six arrive. A short read at the
  // end of the file counts as success, and callers must look at the count.
  const pc::DosResult read = pc::dos_read(pc, handle, got);
  EXPECT_TRUE(read.ok());
  EXPECT_EQ(read.value, 6u);  // up to the end of the file
  EXPECT_EQ(std::string(got.begin(), got.begin() + 6), "456789");
  EXPECT_TRUE(pc::dos_close(pc, handle).ok());
  // The file is compared on the host's side only after the close, when its contents are complete
  // there.
  EXPECT_EQ(test_support::read_file(drive_c / "DATA.BIN"), std::vector<unsigned char>(text.begin(), text.end()));
}

TEST_F(DosCallsTest, DataLargerThanOneScratchBufferGoesInPieces) {
  // 300 bytes more than the scratch buffer holds force at least two transfers each way. The
  // returned count must be the total, not that of the last piece.
  std::string big(pc::Machine::kScratchBytes + 300, '\0');
  // The pattern repeats every 251 bytes, a prime, so pieces that were swapped or written twice
  // would not match unless their size were a multiple of 251.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i % 251);
  const auto handle = static_cast<uint16_t>(pc::dos_create(pc, "BIG.BIN").value);
  EXPECT_EQ(pc::dos_write(pc, handle, bytes_of(big)).value, big.size());
  // Writing leaves the file position at the end, so without this seek the read would return
  // nothing.
  pc::dos_seek(pc, handle, 0, pc::kSeekFromStart);
  std::vector<uint8_t> back(big.size());
  EXPECT_EQ(pc::dos_read(pc, handle, back).value, big.size());
  // The values go up to 250, and a signed char turns those above 127 negative. The cast makes both
  // sides unsigned before they are compared.
  EXPECT_TRUE(std::equal(back.begin(), back.end(), big.begin(), [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); }));
  pc::dos_close(pc, handle);
}

TEST_F(DosCallsTest, FailuresCarryTheDosErrorCode) {
  EXPECT_EQ(pc::dos_open(pc, "MISSING.TXT", pc::kOpenRead).error, pc::kDosFileNotFound);
  EXPECT_EQ(pc::dos_delete(pc, "MISSING.TXT").error, pc::kDosFileNotFound);
  EXPECT_NE(pc::dos_create(pc, "C:\\NO_DIR\\FILE.TXT").error, 0);
  // The test never opened handle 19. Here and for the missing folder any error code will do; only
  // the file-not-found cases fix the exact one.
  EXPECT_NE(pc::dos_close(pc, 19).error, 0);
}

TEST_F(DosCallsTest, RenameAndDeleteAct) {
  test_support::write_text(drive_c / "OLD.TXT", "x");
  EXPECT_TRUE(pc::dos_rename(pc, "OLD.TXT", "NEW.TXT").ok());
  // Gone to DOS at once; on the host the next call takes the old name away.
  EXPECT_EQ(pc::dos_open(pc, "OLD.TXT", pc::kOpenRead).error, pc::kDosFileNotFound);
  EXPECT_FALSE(std::filesystem::exists(drive_c / "OLD.TXT"));
  EXPECT_TRUE(std::filesystem::exists(drive_c / "NEW.TXT"));
  EXPECT_TRUE(pc::dos_delete(pc, "new.txt").ok());
  EXPECT_FALSE(std::filesystem::exists(drive_c / "NEW.TXT"));
}

TEST_F(DosCallsTest, PathsThatCannotReachDosAreRefusedWithoutACall) {
  RecordingMachine m(pc);
  const std::string too_long(pc::kMaxDosPath + 1, 'A');
  // The length 3 is given because a string built from the literal alone would stop at the NUL. DOS
  // ends a path there too and would act on a file named "A".
  const std::string with_nul("A\0B", 3);
  for (const std::string& path : {too_long, with_nul}) {
    EXPECT_EQ(pc::dos_create(m, path).error, pc::kDosBadPath);
    // The bad path is the second name here, so both names of a rename must be checked before DOS
    // is called.
    EXPECT_EQ(pc::dos_rename(m, "X", path).error, pc::kDosBadPath);
  }
  EXPECT_TRUE(m.interrupts.empty());
}

TEST_F(DosCallsTest, ExitEndsTheProgramWithItsStatus) {
  for (uint8_t status : {uint8_t{0}, uint8_t{254}}) {
    try {
      // On the emulated PC the exit arrives as a ProgramExit exception that carries the status,
      // which is how a test can outlive the program's end.
      pc::dos_exit(pc, status);
    } catch (const host::ProgramExit& e) {
      EXPECT_EQ(e.status, status);
    }
  }
}

}  // namespace

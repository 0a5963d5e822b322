// Reading the driver's setting block into the variables and writing the
// settings file back from them.
#include "panel/setting_block.h"

#include <gmock/gmock.h>

#include <array>

#include "panel/save_settings.h"
#include "tests/panel/panel_fixture.h"

namespace {

using panel_test::sample_block;

// Turns a raw driver block into the panel's variables and those back into the bytes of the
// settings file, checking each direction alone and then the round trip. Here the block is copied
// into P_INF_DATA before the two decoders run, since they read it from there; encoded does the
// reverse into a buffer of file size. The path tests use the same decoded state, and the temporary
// name is derived from a path alone.
panel::State decoded(const std::vector<uint8_t>& block) {
  panel::State s;
  std::copy(block.begin(), block.end(), s.P_INF_DATA.begin());
  panel::decode_setting_bytes(s);
  panel::decode_calibration_records(s);
  return s;
}

std::vector<uint8_t> encoded(const panel::State& s) {
  std::array<uint8_t, panel::kSettingsFileBytes> out{};
  panel::encode_settings_file(s, out);
  return std::vector<uint8_t>(out.begin(), out.end());
}

TEST(SettingBlockTest, SettingBytesAreUnsignedAndRecordValuesSigned) {
  const panel::State s = decoded(sample_block());
  EXPECT_EQ(s.P_SERIALPO, 7);
  EXPECT_EQ(s.P_BAUDRATE, 3);
  EXPECT_EQ(s.P_VIRTUALB, 2);
  EXPECT_EQ(s.P_FEEDBACK, 4);
  EXPECT_EQ(s.P_SENSITIV, 200);  // not -56
  EXPECT_EQ(s.P_CURSORSU, 1);
  EXPECT_EQ(s.P_ACCELERA, 3);
  EXPECT_EQ(s.P_MOUSEHSP, 9);
  EXPECT_EQ(s.P_MOUSEVSP, 20);
  EXPECT_EQ(s.P_CALIBRAT, 4);
  EXPECT_EQ(s.P_PANELDIR, 5);
  EXPECT_EQ(s.P_CALIBMOD, 1);
  EXPECT_EQ(s.A_CALIBRAT[0][0], -2);
}

TEST(SettingBlockTest, RecordsLieInRowOrderSixWordsEach) {
  std::vector<uint8_t> block(panel_test::kBlockBytes, 0);
  // Record 43, Y3 (the last word of the records) and record 2, Y1.
  block[12 + 42 * 12 + 10] = 0x34;
  // Low byte first: 34h at offset 526 and 12h at 527 make 1234h. Offset 12 + 42 * 12 + 11 = 527 is
  // also the last byte of the file.
  block[12 + 42 * 12 + 11] = 0x12;
  block[12 + 1 * 12 + 2] = 0x00;
  // Bytes 00h and 80h make 8000h, the lowest signed word, which an unsigned reading would turn
  // into 32768.
  block[12 + 1 * 12 + 3] = 0x80;
  const panel::State s = decoded(block);
  EXPECT_EQ(s.A_CALIBRAT[42][5], 0x1234);
  EXPECT_EQ(s.A_CALIBRAT[1][1], INT16_MIN);
  // The word just before Y1 stays zero, so a decoder that is off by one word is noticed.
  EXPECT_EQ(s.A_CALIBRAT[1][0], 0);
}

TEST(SettingBlockTest, UnchangedVariablesWriteBackTheBlocksFirstBytes) {
  const std::vector<uint8_t> block = sample_block();
  EXPECT_EQ(encoded(decoded(block)), panel_test::first_bytes(block));
}

TEST(SettingBlockTest, ValuesAreWrittenAsTheirLowBits) {
  panel::State s = decoded(sample_block());
  s.A_CALIBRAT[0][0] = -2;
  s.A_CALIBRAT[0][1] = -1;
  s.A_CALIBRAT[42][5] = 1023;
  s.P_FEEDBACK = 2;
  s.P_MOUSEHSP = 0x10A;  // a setting travels as one byte
  const std::vector<uint8_t> file = encoded(s);
  // As words, -2 is FFFEh and -1 is FFFFh, stored low byte first as 254, 255 and 255, 255.
  EXPECT_THAT(std::vector<uint8_t>(file.begin() + 12, file.begin() + 16), testing::ElementsAre(254, 255, 255, 255));
  EXPECT_EQ(file[526], 0xFF);
  // 1023 is 03FFh, so FFh comes first at 526 and 03h closes the file at 527.
  EXPECT_EQ(file[527], 0x03);
  EXPECT_EQ(file[3], 2);
  EXPECT_EQ(file[7], 0x0A);
}

TEST(SettingBlockTest, PathEndsAtTheFirstZeroOrTheEndOfTheArea) {
  EXPECT_EQ(panel::settings_file_path(decoded(sample_block("C:\\DRV\\QMPS2.INI"))), "C:\\DRV\\QMPS2.INI");
  EXPECT_EQ(panel::settings_file_path(decoded(sample_block(""))), "");
  std::vector<uint8_t> zero_first = sample_block("C:\\QMPS2.INI");
  // The rest of the path still stands behind this zero and must not be read.
  zero_first[540] = 0;
  EXPECT_EQ(panel::settings_file_path(decoded(zero_first)), "");
  // 128 characters fill the area with no zero after them, so the reader has to stop at the area's
  // length.
  const std::string full(128, 'P');
  EXPECT_EQ(panel::settings_file_path(decoded(sample_block(full))), full);
}

TEST(TemporaryPathTest, SameFolderAndBaseNameWithTheTemporaryExtension) {
  struct Case {
    const char* path;
    const char* temporary;
  };
  // The extension is looked for only behind the last backslash, slash or colon. If the path
  // already ends in .$$$, the name changes to .$$1, because otherwise the temporary file would be
  // written over the settings file itself.
  const Case cases[] = {
      {"C:\\QMPS2.INI", "C:\\QMPS2.$$$"},
      {"C:\\DRIVERS\\TOUCH\\QMPS2.INI", "C:\\DRIVERS\\TOUCH\\QMPS2.$$$"},
      {"C:\\DIR.X\\SETTINGS", "C:\\DIR.X\\SETTINGS.$$$"},  // a dot in the folder is no extension
      {"QMPS2.INI", "QMPS2.$$$"},
      {"A:QMPS2.INI", "A:QMPS2.$$$"},
      {"C:/QM/QMPS2.INI", "C:/QM/QMPS2.$$$"},
      {"C:\\SAVE.$$$", "C:\\SAVE.$$1"},  // never the name of the file itself
  };
  for (const Case& c : cases) EXPECT_EQ(panel::temporary_settings_path(c.path).view(), c.temporary) << c.path;
}

}  // namespace

// PADCONF reads PADCALIB.EXE before DOS starts it: the file must be an MZ
// executable of its header's length and the check trailer the build wrote,
// whose CRC-32 the image matches. A cut or damaged file is refused (DOS
// would start it and the PC would hang); a missing one is left to EXEC. A
// sound file must carry PADCONF's layout word where its data segment
// starts: another build's PADCALIB.EXE, or another program, is refused
// before a mode is set for it.
#include "dos/calibration_program_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "host/pc/machine/emulated_pc.h"
#include "tests/dosbox/stand_in_programs.h"
#include "tests/support/program_run.h"

namespace {

using dosbox_test::Bytes;

TEST(CalibrationProgramCrc, TheCommonCrc32InAnyParts) {
  const std::string text = "123456789";
  const Bytes bytes(text.begin(), text.end());
  dos::Crc32 whole;
  whole.add(bytes);
  EXPECT_EQ(whole.value(), 0xCBF43926u);
  dos::Crc32 parts;
  parts.add(std::span(bytes).first(4));
  parts.add(std::span(bytes).subspan(4));
  EXPECT_EQ(parts.value(), whole.value());
}

// The layout word the checks below ask for.
constexpr uint16_t kLayout = 0x5A17;

// A program of some kilobytes (NOPs, then MOV AX,4C00h and INT 21h), so that
// a file cut to 1,000 bytes loses most of its image; without its trailer.
Bytes program_image(std::optional<uint16_t> layout = kLayout) {
  Bytes code(3005, 0x90);
  const unsigned char end[] = {0xB8, 0x00, 0x4C, 0xCD, 0x21};
  std::copy(std::begin(end), std::end(end), code.end() - 5);
  return dosbox_test::small_exe(code, layout);
}

Bytes sound_program() { return dosbox_test::with_check_trailer(program_image()); }

dos::ProgramCheck check_of(const Bytes& file) {
  test_support::TempFolder folder;
  test_support::write_file(folder / "PADCALIB.EXE", file);
  host::PcConfig config;
  config.drive_c = folder.path();
  host::EmulatedPc pc(config);
  return dos::check_program_file(pc, "C:\\PADCALIB.EXE", kLayout);
}

struct FileCase {
  const char* name;
  std::function<void(Bytes&)> change;  // of the sound program; null: no file at all
  dos::ProgramCheck expected;
};

TEST(CalibrationProgramCheck, RefusesACutOrChangedFile) {
  const auto random_after_header = [](Bytes& b) {
    std::mt19937 random(18);
    for (size_t i = 32; i < b.size(); ++i) b[i] = static_cast<unsigned char>(random());
  };
  const FileCase cases[] = {
      {"as built", [](Bytes&) {}, dos::ProgramCheck::kSound},
      {"missing", nullptr, dos::ProgramCheck::kCannotOpen},
      {"cut to 1,000 bytes", [](Bytes& b) { b.resize(1000); }, dos::ProgramCheck::kDamaged},
      {"random bytes after a valid header", random_after_header, dos::ProgramCheck::kDamaged},
      {"the trailer cut off", [](Bytes& b) { b.resize(b.size() - dos::kCheckTrailerBytes); }, dos::ProgramCheck::kDamaged},
      {"the trailer's last digit lost", [](Bytes& b) { b.pop_back(); }, dos::ProgramCheck::kDamaged},
      {"a byte after the trailer", [](Bytes& b) { b.push_back('\x1A'); }, dos::ProgramCheck::kDamaged},
      {"one byte of code changed", [](Bytes& b) { b[1500] ^= 0x01; }, dos::ProgramCheck::kDamaged},
      {"the header's length changed", [](Bytes& b) { b[2] ^= 0x10; }, dos::ProgramCheck::kDamaged},
      {"the trailer's tag changed", [](Bytes& b) { b[b.size() - 9] = ':'; }, dos::ProgramCheck::kDamaged},
      {"a trailer in lower case", [](Bytes& b) { for (size_t i = b.size() - 8; i < b.size(); ++i) b[i] = static_cast<unsigned char>(std::tolower(b[i])); },
       dos::ProgramCheck::kDamaged},
      {"no MZ header (a .COM image)", [](Bytes& b) { b.erase(b.begin(), b.begin() + 32); }, dos::ProgramCheck::kDamaged},
      {"empty", [](Bytes& b) { b.clear(); }, dos::ProgramCheck::kDamaged},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.change) {
      test_support::TempFolder folder;
      host::PcConfig config;
      config.drive_c = folder.path();
      host::EmulatedPc pc(config);
      EXPECT_EQ(dos::check_program_file(pc, "C:\\PADCALIB.EXE", kLayout), c.expected);
      continue;
    }
    Bytes file = sound_program();
    c.change(file);
    EXPECT_EQ(check_of(file), c.expected);
  }
}

// Files whose trailer matches: what tells the build is the mark at the
// start of the data segment the header gives (the paragraphs of the header
// and SS), within the image.
TEST(CalibrationProgramCheck, ASoundFileMustCarryThisBuildsLayoutWord) {
  const auto with_ss = [](Bytes image, unsigned segment) {
    image.at(14) = static_cast<unsigned char>(segment);
    image.at(15) = static_cast<unsigned char>(segment >> 8);
    return image;
  };
  Bytes other_tag = program_image();
  other_tag[other_tag.size() - 3] ^= 0x20;  // "LAYOUt"
  const Bytes sound = program_image();
  const unsigned ss = static_cast<unsigned>(sound[14] | sound[15] << 8);
  const struct {
    const char* name;
    Bytes image;
    dos::ProgramCheck expected;
  } cases[] = {
      {"this build's word", sound, dos::ProgramCheck::kSound},
      {"another build's word", program_image(kLayout ^ 0x0100), dos::ProgramCheck::kOtherBuild},
      {"no mark: SS at the code", program_image(std::nullopt), dos::ProgramCheck::kForeign},
      {"the mark's tag changed", other_tag, dos::ProgramCheck::kForeign},
      {"SS a paragraph early", with_ss(sound, ss - 1), dos::ProgramCheck::kForeign},
      {"SS past the image", with_ss(sound, ss + 1), dos::ProgramCheck::kForeign},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(check_of(dosbox_test::with_check_trailer(c.image)), c.expected);
  }
  // The stand-ins the DOSBox tests use, and the word read back as they read
  // PADCALIB.EXE's.
  EXPECT_EQ(check_of(dosbox_test::marking_stand_in(200, kLayout)), dos::ProgramCheck::kSound);
  EXPECT_EQ(check_of(dosbox_test::foreign_stand_in(0, kLayout)), dos::ProgramCheck::kSound);
  EXPECT_EQ(check_of(dosbox_test::foreign_stand_in(0)), dos::ProgramCheck::kForeign);
  EXPECT_EQ(dosbox_test::layout_word(program_image()), kLayout);
  EXPECT_EQ(dosbox_test::layout_word(program_image(std::nullopt)), std::nullopt);
}

TEST(CalibrationProgramCheck, ATrailerIsTagAndEightUpperCaseHexDigits) {
  const auto trailer = [](std::string text) {
    std::array<uint8_t, dos::kCheckTrailerBytes> b{};
    for (size_t i = 0; i < b.size() && i < text.size(); ++i) b[i] = static_cast<uint8_t>(text[i]);
    return dos::read_check_trailer(b);
  };
  EXPECT_EQ(trailer("CRC=0123ABCD"), 0x0123ABCDu);
  EXPECT_EQ(trailer("CRC=FFFFFFFF"), 0xFFFFFFFFu);
  for (const char* bad : {"CRC=0123ABCG", "CRC=0123abcd", "CRC 0123ABCD", "crc=0123ABCD", "CRC= 123ABCD"})
    EXPECT_FALSE(trailer(bad)) << bad;
}

}  // namespace

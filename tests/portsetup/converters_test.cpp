// The converters between file bytes and texts, from tables of texts.
#include "portsetup/converters.h"

#include <gtest/gtest.h>

#include <string>

#include "portsetup/irq_table.h"

namespace {

using namespace portsetup;

struct ByteCase {
  const char* text;
  int byte;
};

TEST(Converters, HexTextToOneByte) {
  const ByteCase cases[] = {
      {"A0", 0xA0}, {"a0", 0x00},  // lower-case letters count as 0
      {"FF", 0xFF}, {"0F", 0x0F}, {"F", 0x0F}, {"", 0x00},
      {" 21 ", 0x21},             // blanks at the ends are trimmed
      {"123", 0x23},              // only the last two digits count
      {"G7", 0x07}, {"7G", 0x70},  // a character that is no digit reads as 0
      {"2 1", 0x01},              // a blank inside: the last two are " 1"
  };
  for (const ByteCase& c : cases) EXPECT_EQ(HEX2CHR(c.text), c.byte) << '"' << c.text << '"';
}

TEST(Converters, BinaryTextToOneByte) {
  const ByteCase cases[] = {
      {"101", 5},           {"11111110", 0xFE}, {"01111111", 0x7F}, {"", 0},
      {"  1  ", 1},         {"100000000", 0},   // the last eight digits count
      {"x1", 1},            {"2", 2},           // a digit counts with its value, not as a bit
      {"99999999", (9 * 255) & 0xFF},           // the sum keeps its low byte
  };
  for (const ByteCase& c : cases) EXPECT_EQ(BIN2CHR(c.text), c.byte) << '"' << c.text << '"';
}

struct WordCase {
  const char* text;
  TwoBytes bytes;
};

TEST(Converters, HexTextToTwoBytesLowFirst) {
  const WordCase cases[] = {
      {"3F8", {0xF8, 0x03}}, {"03F8", {0xF8, 0x03}}, {"F000", {0x00, 0xF0}}, {"FFFF", {0xFF, 0xFF}},
      {"", {0x00, 0x00}},    {" 2E8 ", {0xE8, 0x02}}, {"12345", {0x45, 0x23}}, {"3f8", {0x08, 0x03}},
      {"03 8", {0x08, 0x03}},
  };
  for (const WordCase& c : cases) EXPECT_EQ(HEX2BIN(c.text), c.bytes) << '"' << c.text << '"';
}

TEST(Converters, TwoBytesToFourUpperCaseDigits) {
  const WordCase cases[] = {
      {"03F8", {0xF8, 0x03}}, {"F000", {0x00, 0xF0}}, {"0000", {0x00, 0x00}},
      {"FFFF", {0xFF, 0xFF}}, {"8000", {0x00, 0x80}}, {"ABCD", {0xCD, 0xAB}},
  };
  for (const WordCase& c : cases) EXPECT_EQ(std::string(BIN2HEX(c.bytes).view()), c.text);
}

TEST(Converters, EveryAddressComesBackAsItsDigits) {
  for (unsigned v = 0; v <= 0xFFFF; ++v) {
    const TwoBytes b{static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
    ASSERT_EQ(HEX2BIN(BIN2HEX(b)), b) << v;
  }
}

TEST(IrqTable, HoldsTheStandardInterruptControllerValues) {
  for (unsigned n = 0; n < portsetup::kIrqLines; ++n) {
    SCOPED_TRACE(n);
    const portsetup::IrqRow& row = portsetup::kIrqTable[n];
    const bool master = n < 8;
    EXPECT_EQ(row[0], n);
    EXPECT_EQ(row[1], static_cast<uint8_t>(~(1u << (n % 8))));
    EXPECT_EQ(row[2], master ? 0x08 + n : 0x70 + n - 8);
    EXPECT_EQ(row[3], master ? 0x21 : 0xA1);
    EXPECT_EQ(row[4], master ? 0x20 : 0xA0);
  }
}

}  // namespace

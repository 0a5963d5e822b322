// Writes the three glyph files of the pixel calibration screen from the
// faces of the Debian font packages:
//   font_files --face-8x16 FILE --face-12x24 FILE --face-scalable FILE --out DIR [--sheets DIR]
// QMV_FONT.15E from an 8x16 bitmap face (one edge row given up), QMV_FONT.24E
// from a 12x24 bitmap face, QMV_FONT.48E drawn from a scalable fixed-width
// face, with the 12x24 face doubled for characters it lacks. Every file is
// checked for code page 437 order before it is written; --sheets also writes
// a PNG picture of each file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/png_writer.h"
#include "tools/font_files/code_page_checks.h"
#include "tools/font_files/font_building.h"
#include "tools/font_files/font_file_layout.h"
#include "tools/font_files/font_sheet.h"

namespace {

constexpr std::string_view kUsage =
    "usage: font_files --face-8x16 FILE --face-12x24 FILE --face-scalable FILE --out DIR [--sheets DIR]\n"
    "       font_files --help | --version\n";

int fail(const std::string& message) {
  std::fprintf(stderr, "font_files: %s\n", message.c_str());
  return 1;
}

// The file appears whole or not at all, so a build stopped half-way never
// leaves a short font file behind that looks up to date.
bool write_whole(const std::filesystem::path& file, const std::vector<uint8_t>& bytes, std::string& error) {
  std::filesystem::path partial = file;
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      error = "cannot write " + partial.string();
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(partial, file, ec);
  if (ec) error = "cannot write " + file.string() + ": " + ec.message();
  return !ec;
}

int zoom_for(const fonts::FontFileFormat& format) { return format.height <= 16 ? 3 : format.height <= 24 ? 2 : 1; }

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> args;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "--help" || flag == "-h") {
      std::fputs(kUsage.data(), stdout);
      return 0;
    }
    if (flag == "--version") {
      std::printf("font_files %s\n", PADCONF_VERSION);
      return 0;
    }
    if (flag.rfind("--", 0) != 0 || i + 1 >= argc) return fail("bad argument " + flag + "\n" + std::string(kUsage));
    args[flag] = argv[++i];
  }
  for (const char* needed : {"--face-8x16", "--face-12x24", "--face-scalable", "--out"})
    if (!args.count(needed)) return fail(std::string("missing ") + needed + "\n" + std::string(kUsage));

  std::string error;
  const auto face16 = fonts::read_bitmap_face(args["--face-8x16"], error);
  if (!face16) return fail(error);
  const auto face24 = fonts::read_bitmap_face(args["--face-12x24"], error);
  if (!face24) return fail(error);

  const auto font15 = fonts::fit_bitmap_face(fonts::kFont15, *face16, error);
  if (!font15) return fail(error);
  const auto font24 = fonts::fit_bitmap_face(fonts::kFont24, *face24, error);
  if (!font24) return fail(error);
  const auto font48 = fonts::draw_scalable_face(fonts::kFont48, args["--face-scalable"], *font24, error);
  if (!font48) return fail(error);

  const std::filesystem::path out_dir = args["--out"];
  std::error_code ec;
  std::filesystem::create_directories(out_dir, ec);
  const std::pair<const fonts::FontFileFormat*, const fonts::CodePageFont*> files[] = {
      {&fonts::kFont15, &*font15}, {&fonts::kFont24, &*font24}, {&fonts::kFont48, &*font48}};
  // All three are checked and packed before any is written, so a bad face
  // leaves no mix of old and new files behind.
  std::vector<std::vector<uint8_t>> packed;
  for (const auto& [format, font] : files) {
    const auto problems = fonts::code_page_problems(*font, format->first_code);
    if (!problems.empty()) {
      std::string message = std::string(format->name) + ": the face is not in code page 437 order:";
      for (const std::string& p : problems) message += "\n  " + p;
      return fail(message);
    }
    auto bytes = fonts::pack_font_file(*format, *font, error);
    if (!bytes) return fail(error);
    packed.push_back(std::move(*bytes));
  }
  for (size_t i = 0; i < packed.size(); ++i) {
    const fonts::FontFileFormat& format = *files[i].first;
    if (!write_whole(out_dir / format.name, packed[i], error)) return fail(error);
    if (args.count("--sheets")) {
      const std::filesystem::path sheets = args["--sheets"];
      std::filesystem::create_directories(sheets, ec);
      const host::Frame sheet = fonts::font_sheet(format, packed[i], zoom_for(format));
      if (!host::write_png(sheets / (std::string(format.name) + ".png"), sheet, error)) return fail(error);
    }
  }
  return 0;
}

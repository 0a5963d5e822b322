// DOS path names from a program, resolved in a drive C: folder that holds a
// file, a subfolder with a file, a link to a file inside and a link out of
// the folder. Whatever the name, what resolves lies inside the folder.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "host/pc/dos/dos_paths.h"

namespace fs = std::filesystem;

namespace {

fs::path make_drive() {
  std::string name = (fs::temp_directory_path() / "dos_path_fuzz.XXXXXX").string();
  if (::mkdtemp(name.data()) == nullptr) std::abort();
  const fs::path root = fs::path(name) / "c";
  fs::create_directories(root / "Sub");
  std::ofstream(root / "QMPS2.INI") << "settings";
  std::ofstream(root / "Sub" / "file.txt") << "inside";
  std::ofstream(fs::path(name) / "outside.txt") << "outside";
  fs::create_symlink("QMPS2.INI", root / "LINK.INI");
  fs::create_symlink("../outside.txt", root / "OUT.TXT");
  fs::create_symlink("..", root / "UP");
  return fs::canonical(root);
}

bool inside(const fs::path& root, const fs::path& p) {
  const fs::path normal = p.lexically_normal();
  auto r = root.begin();
  auto q = normal.begin();
  for (; r != root.end(); ++r, ++q)
    if (q == normal.end() || *q != *r) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path root = make_drive();
  const host::DosPath p = host::resolve_dos_path(root, std::string_view(reinterpret_cast<const char*>(data), size));
  if (!p.is_ok()) return 0;
  if (!inside(root, p.entry) || !inside(root, p.target)) __builtin_trap();
  std::error_code ec;
  if (p.exists) {
    const fs::path real = fs::weakly_canonical(p.target, ec);
    if (!ec && !inside(root, real)) __builtin_trap();
  }
  return 0;
}

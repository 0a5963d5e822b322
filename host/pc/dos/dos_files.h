// The DOS handle table and the calls on open files: create, open, close,
// read, write and seek. Handles 0-4 are the standard devices and belong to
// the console; files get handles 5 to 19.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/pc/dos/dos_errors.h"

namespace host {

class DosFiles {
 public:
  static constexpr uint16_t kFirstFileHandle = 5;
  static constexpr uint16_t kHandleCount = 20;

  // Open modes of INT 21h AH=3Dh (AL bits 0-2).
  static constexpr uint8_t kRead = 0;
  static constexpr uint8_t kWrite = 1;
  static constexpr uint8_t kReadWrite = 2;

  // Seek origins of INT 21h AH=42h (AL).
  static constexpr uint8_t kFromStart = 0;
  static constexpr uint8_t kFromCurrent = 1;
  static constexpr uint8_t kFromEnd = 2;

  explicit DosFiles(std::filesystem::path drive_c);
  ~DosFiles();
  DosFiles(const DosFiles&) = delete;
  DosFiles& operator=(const DosFiles&) = delete;

  // Value: the new handle. `attributes` as INT 21h AH=3Ch CX: bit 0 makes
  // the new file read-only (the handle itself still writes).
  DosResult create(std::string_view dos_path, uint16_t attributes);
  // INT 21h AH=5Bh: as create, but only where no entry is; an existing one
  // (whatever it is) is left as it is and the call fails with kFileExists.
  DosResult create_new(std::string_view dos_path, uint16_t attributes);
  // `mode` as INT 21h AH=3Dh AL; the sharing bits are ignored.
  DosResult open(std::string_view dos_path, uint8_t mode);
  DosError close(uint16_t handle);
  void close_all();

  // Value: bytes read, or written. A write that finds the disk full stores
  // what fits and reports that short count, as DOS does. An empty write
  // cuts the file at the current position.
  DosResult read(uint16_t handle, std::span<uint8_t> to);
  DosResult write(uint16_t handle, std::span<const uint8_t> from);
  // Value: the new position. `offset` is unsigned from the start and signed
  // from the current position or the end, as CX:DX is.
  DosResult seek(uint16_t handle, uint8_t origin, uint32_t offset);

  // INT 21h AH=68h: the file's data written out to the disk.
  DosError commit(uint16_t handle);

  bool is_open_file(uint16_t handle) const;

  // A file drive C: shows in its root, read-only, while the folder has no
  // entry of that name (in any letter case): the glyph files an installation
  // keeps beside the programs, as they sit beside the program on a DOS disk.
  // Only an open for reading reaches `host_file`; an open for writing is
  // refused as for a read-only file, and a file the program creates under
  // the name goes into the folder, which wins from then on.
  void show_read_only(std::string_view dos_name, std::filesystem::path host_file);

 private:
  // A small file opened for reading only is read whole at the open and its
  // reads and seeks are served from that copy: the glyph files are read a
  // glyph at a time, a seek and a read per character drawn. Any write or
  // create through this table drops the copies (the file may be the one
  // written), each handle going on from the copy's position in the file.
  static constexpr std::size_t kCopiedFileBytes = 64 * 1024;
  struct OpenFile {
    int fd = -1;
    uint8_t mode = kRead;
    bool copied = false;
    uint32_t position = 0;  // in `copy`
    std::vector<uint8_t> copy;
  };

  // The lowest free file handle, or 0 when all are taken.
  uint16_t free_handle() const;
  DosResult adopt(int fd, uint8_t mode);
  DosResult make(std::string_view dos_path, uint16_t attributes, bool only_new);
  OpenFile* file(uint16_t handle);
  static void copy_whole(OpenFile& f);
  void drop_copies();

  // The file show_read_only gives for a name in the root, or nullptr.
  const std::filesystem::path* shown_read_only(std::string_view dos_path) const;

  std::filesystem::path drive_c_;
  std::array<OpenFile, kHandleCount> files_{};
  std::vector<std::pair<std::string, std::filesystem::path>> read_only_;  // upper-case DOS name, host file
};

}  // namespace host

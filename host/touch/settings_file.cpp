#include "host/touch/settings_file.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <vector>

#include "driver/settings_from_file.h"
#include "host/pc/dos/dos_paths.h"
#include "host/pc/dos/folder_dos.h"
#include "host/pc/dos/folder_files.h"
#include "pc/dos_calls.h"
#include "pc/file_replace.h"

namespace host::touch {
namespace {

namespace fs = std::filesystem;
using namespace driver;

constexpr const char* kWarningPrefix = "touch driver: ";

}  // namespace

fs::path settings_file_path(const fs::path& drive_c) {
  // The name as the emulated DOS resolves it, so that messages name the
  // entry the programs reach (or the link refused in its place).
  const DosPath path = resolve_dos_path(drive_c, kSettingsFileName);
  // Only the last component comes from the resolved entry, so the result stays under drive_c as
  // the caller spelled it.
  if (path.exists) return drive_c / path.entry.filename();
  if (!path.refused_link.empty()) return drive_c / path.refused_link.filename();
  return drive_c / std::string(kSettingsFileName);
}

void decode_settings(std::span<const uint8_t> bytes, uintmax_t file_size, Block block, const std::string& file_name,
                     std::ostream& warnings) {
  const auto size32 = static_cast<uint32_t>(std::min<uintmax_t>(file_size, UINT32_MAX));
  const SettingsFileOutcome outcome = lay_settings_file(block, bytes, size32);
  if (outcome.short_file) {
    warnings << kWarningPrefix << file_name << " holds " << file_size << " bytes, fewer than "
             << kSettingsFileBytes << "; the settings it lacks keep their defaults\n";
  } else if (outcome.long_file) {
    warnings << kWarningPrefix << file_name << " holds " << file_size << " bytes, more than "
             << kSettingsFileBytes << "; only the first " << kSettingsFileBytes << " are used\n";
  }
  for (size_t i = 0; i < kSettingBytes; ++i) {
    if (!outcome.refused_byte(i)) continue;
    warnings << kWarningPrefix << file_name << ": " << refused_byte_warning(outcome, i).view() << "\n";
  }
}

namespace {

// What a rewrite cut short left is put back before the file is read.
void take_back(pc::Machine& dos, const fs::path& file, std::ostream& warnings) {
  const std::string_view name = kSettingsFileName;
  std::array<char, kSettingsFileName.size() + pc::kTemporaryPathExtra> copy_name{};
  switch (pc::recover_replaced_file(dos, name, kSettingsFileBytes)) {
    case pc::RecoverOutcome::kNotNeeded:
    case pc::RecoverOutcome::kNothingToTake:
      return;
    case pc::RecoverOutcome::kFromTemporary:
      warnings << kWarningPrefix << file.string() << " was missing; taken back from "
               << pc::temporary_path(name, copy_name) << ", which a save cut short left complete\n";
      return;
    case pc::RecoverOutcome::kFromBackup:
      warnings << kWarningPrefix << file.string() << " was missing; taken back from "
               << pc::backup_path(name, copy_name) << ", the copy a save cut short left\n";
      return;
    case pc::RecoverOutcome::kCannotRename:
      warnings << kWarningPrefix << file.string() << " is missing and the copy beside it cannot take its name\n";
      return;
    case pc::RecoverOutcome::kStaleTemporary:
      warnings << kWarningPrefix << file.string() << " is missing; " << pc::temporary_path(name, copy_name)
               << " beside it is left from a save that failed; it is not taken back\n";
      return;
  }
}

// The block's first bytes as the settings file `name` through `dos`, by the
// safe rewrite: a full disk leaves no empty or partial file behind, so the
// next start writes the defaults again. Its temporary file is not the
// save's: a copy a failed save left there stays where the user was told.
bool write_through(pc::Machine& dos, std::string_view name, ConstBlock block) {
  std::array<char, kSettingsFileName.size() + pc::kTemporaryPathExtra> save_temporary{};
  std::array<char, kSettingsFileName.size() + pc::kTemporaryPathExtra> temporary{};
  const std::string_view own = pc::temporary_path(pc::temporary_path(name, save_temporary), temporary);
  return pc::replace_file(dos, name, own, block.first(kSettingsFileBytes)) == pc::ReplaceOutcome::kReplaced;
}

}  // namespace

fs::path load_settings(const fs::path& drive_c, Block block, std::ostream& warnings) {
  // Must come first: the early returns below leave these values in force, and a missing file is
  // created from them.
  fill_default_block(block);
  const fs::path file = settings_file_path(drive_c);
  // The file is reached as the programs reach it, through DOS: no link out
  // of the folder, no FIFO or device, a read-only folder left unwritten.
  FolderDos dos(drive_c);
  const std::string_view name = kSettingsFileName;
  // Before the open, or a file lost in a cut-short save would look like a first run and be written
  // anew with defaults.
  take_back(dos, file, warnings);

  const pc::DosResult opened = pc::dos_open(dos, name, pc::kOpenRead);
  if (!opened.ok()) {
    // Only a missing file is created; after another error the entry is left as it is.
    if (opened.error == pc::kDosFileNotFound || opened.error == pc::kDosPathNotFound) {
      if (!write_through(dos, name, block))
        warnings << kWarningPrefix << "cannot write " << file.string() << "; using the default settings\n";
      return file;
    }
    std::string reason = refusal_reason(drive_c, name);
    if (reason.empty()) reason = "is not a readable file";
    warnings << kWarningPrefix << file.string() << " " << reason << "; using the default settings\n";
    return file;
  }

  // One byte more than the layout tells an oversized file from an exact one
  // without reading a huge file whole.
  const auto handle = static_cast<uint16_t>(opened.value);
  std::vector<uint8_t> bytes(kSettingsFileBytes + 1);
  const pc::DosResult got = pc::dos_read(dos, handle, bytes);
  // The length comes from the end position, since the read stops at 529 bytes: a file of 2000
  // gives 529 read and 2000 here.
  const pc::DosResult end = pc::dos_seek(dos, handle, 0, pc::kSeekFromEnd);
  pc::dos_close(dos, handle);
  if (!got.ok()) {
    warnings << kWarningPrefix << "cannot read " << file.string() << "; using the default settings\n";
    return file;
  }
  // Drops the unread zeros at the end, which would otherwise pass for settings from the file.
  bytes.resize(got.value);
  // If the seek fails, the count read stands in, and 529 still marks the file as too long.
  const uintmax_t size = end.ok() ? std::max<uintmax_t>(end.value, got.value) : got.value;
  decode_settings(bytes, size, block, file.string(), warnings);
  return file;
}

bool write_settings_file(const fs::path& file, ConstBlock block, std::ostream& warnings) {
  // The parent folder serves as the drive's root, so DOS is given the bare file name.
  FolderDos dos(file.parent_path());
  if (!write_through(dos, file.filename().string(), block)) {
    warnings << kWarningPrefix << "cannot write " << file.string() << "\n";
    return false;
  }
  return true;
}

}  // namespace host::touch

#include "pc/file_replace.h"

#include "pc/dos_calls.h"

namespace pc {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

bool same_letters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

}  // namespace

std::string_view temporary_path(std::string_view path, std::span<char> out) {
  const std::size_t folder_end = path.find_last_of("\\/:") + 1;  // 0 when there is no folder
  std::string_view name = path.substr(folder_end);
  std::string_view extension;
  if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) {
    extension = name.substr(dot + 1);
    name = name.substr(0, dot);
  }
  std::size_t size = 0;
  const auto append = [&](std::string_view text) {
    for (char c : text)
      if (size < out.size()) out[size++] = c;
  };
  append(path.substr(0, folder_end));
  append(name);
  append(same_letters(extension, "$$$") ? ".$$1" : ".$$$");
  return std::string_view(out.data(), size);
}

ReplaceOutcome replace_file(Machine& m, std::string_view path, std::string_view temporary,
                            std::span<const uint8_t> bytes) {
  const DosResult created = dos_create(m, temporary);
  if (!created.ok()) return ReplaceOutcome::kCannotCreate;
  const auto handle = static_cast<uint16_t>(created.value);

  const DosResult written = dos_write(m, handle, bytes);
  const DosResult closed = dos_close(m, handle);
  ReplaceOutcome outcome = ReplaceOutcome::kReplaced;
  if (!written.ok())
    outcome = ReplaceOutcome::kCannotWrite;
  else if (written.value != bytes.size())
    outcome = ReplaceOutcome::kDiskFull;
  else if (!closed.ok())
    outcome = ReplaceOutcome::kCannotClose;
  if (outcome != ReplaceOutcome::kReplaced) {
    // The old file has not been touched yet; take the partial copy away.
    dos_delete(m, temporary);
    return outcome;
  }

  const DosResult deleted = dos_delete(m, path);
  if (!deleted.ok() && deleted.error != kDosFileNotFound) return ReplaceOutcome::kOldFileStays;
  if (dos_rename(m, temporary, path).ok()) return ReplaceOutcome::kReplaced;
  // Some DOSes answer a delete they refuse with "file not found"; then the
  // rename fails because the old file is still there, untouched.
  const DosResult still_there = dos_open(m, path, kOpenRead);
  if (still_there.ok()) {
    dos_close(m, static_cast<uint16_t>(still_there.value));
    return ReplaceOutcome::kOldFileStays;
  }
  return ReplaceOutcome::kNotRenamed;
}

}  // namespace pc

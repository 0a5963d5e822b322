/*
 * Replaces a file on the host by running the DOS replacement on an emulated PC whose drive C: is
 * the file's folder. The checks on links, file type and name come first and return before that PC
 * is built, so a refused path gets no temporary file from here. The outcome of the replacement is
 * then turned into a message that tells the user where the old and the new contents are.
 */
#include "tools/settings/safe_write.h"

#include <sys/stat.h>

#include <array>
#include <system_error>

#include "host/pc/dos/dos_paths.h"
#include "host/pc/machine/emulated_pc.h"
#include "pc/dos_calls.h"
#include "tools/settings/tool_files.h"

namespace settings_tool {

namespace {

// The outcomes up to kCannotClose leave the old file as it was. From kOldFileStays on, the new
// bytes survive in the temporary file, so those texts name it as the place to find them.
std::string outcome_message(pc::ReplaceOutcome outcome, const std::string& file, const std::string& temporary) {
  switch (outcome) {
    case pc::ReplaceOutcome::kReplaced: return {};
    case pc::ReplaceOutcome::kCannotCreate:
      return file + ": cannot create " + temporary + " beside it (is the folder read-only?); the file is unchanged";
    case pc::ReplaceOutcome::kCannotWrite: return file + ": cannot write " + temporary + "; the file is unchanged";
    case pc::ReplaceOutcome::kDiskFull: return file + ": disk full writing " + temporary + "; the file is unchanged";
    case pc::ReplaceOutcome::kCannotClose: return file + ": cannot close " + temporary + "; the file is unchanged";
    case pc::ReplaceOutcome::kOldFileStays:
      return file + ": cannot be replaced (is it read-only?); it is unchanged and the new contents are in " +
             temporary;
    case pc::ReplaceOutcome::kNotRenamed:
      return file + ": the old file is gone but the new one could not take its name; the new contents are in " +
             temporary;
  }
  return file + ": not written";
}

}  // namespace

WriteResult replace_file_safely(const std::filesystem::path& file, std::span<const uint8_t> bytes,
                                const std::function<void(host::EmulatedPc&)>& before) {
  std::error_code ec;
  // Made absolute because a bare name such as QMPS2.INI has an empty parent path, and the folder
  // is needed for drive C:.
  const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
  const std::filesystem::path folder = absolute.parent_path();
  const std::string name = absolute.filename().string();
  const std::string shown = file.string();

  // A link is written through to the file it leads to when that lies in
  // the same folder, as the programs do; one that leads elsewhere is left.
  const host::DosPath resolved = host::resolve_dos_path(folder, name);
  if (!resolved.refused_link.empty()) {
    std::error_code exists_ec;
    return WriteResult{false, shown + (std::filesystem::exists(resolved.refused_link, exists_ec)
                                           ? ": is a link that leads out of its folder; nothing written"
                                           : ": is a link that leads nowhere; nothing written")};
  }
  // Only a regular file is replaced; nothing is made beside anything else.
  struct stat st {};
  // A target that does not exist yet skips this test, so a new file can be made.
  if (resolved.exists && ::stat(resolved.target.c_str(), &st) == 0 && !not_a_file(st.st_mode).empty())
    return WriteResult{false, shown + ": " + not_a_file(st.st_mode) + "; nothing written"};
  // DOS takes the name as it is, so it must be one DOS can spell.
  if (!resolved.is_ok() || name.size() > pc::kMaxDosPath)
    return WriteResult{false, shown + ": the name cannot be written through DOS (a name without \" * + , : ; < = > ? "
                                      "[ ] | and not a device name such as CON is needed); nothing written"};

  // The check above holds name to kMaxDosPath, the length this array is sized for.
  std::array<char, pc::kMaxDosPath + pc::kTemporaryPathExtra + 1> temporary_name{};
  const std::string_view temporary = pc::temporary_path(name, temporary_name);

  host::PcConfig config;
  config.drive_c = folder;
  host::EmulatedPc pc(config);
  // Calling an empty std::function throws, and the default argument is an empty one.
  if (before) before(pc);
  const pc::ReplaceOutcome outcome = pc::replace_file(pc, name, temporary, bytes);
  if (outcome == pc::ReplaceOutcome::kReplaced) return WriteResult{true, {}};
  // The folder is put before the temporary name so that the message gives a path the user can find
  // on the host.
  return WriteResult{false, outcome_message(outcome, shown, (folder / std::string(temporary)).string())};
}

}  // namespace settings_tool

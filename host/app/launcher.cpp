#include "host/app/launcher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "host/app/console_sinks.h"
#include "host/app/data_folder.h"
#include "host/app/font_install.h"
#include "host/app/launch_options.h"
#include "host/app/named_errors.h"
#include "host/app/program_run.h"
#include "host/app/sample_data.h"
#include "host/pc/dos/dos.h"
#include "host/pc/dos/folder_lock.h"
#include "host/pc/machine/emulated_pc.h"
#include "host/touch/driver_factory.h"
#include "host/touch/panel_list.h"
#include "host/touch/panel_sources.h"
#include "host/ui/headless_runner.h"
#include "host/ui/interactive_session.h"
#include "host/ui/shown_script.h"
#include "host/ui/terminal_frontend.h"
#include "host/ui/window_module.h"
#include "pc/dos_calls.h"
#include "pc/key_names.h"

namespace host {

namespace {

using touch::DriverKind;
using touch::PanelOptions;
using touch::TouchDriver;

// The same number parse_launch_options returns for bad flags.
constexpr int kUsageStatus = 2;

// Returns the status as well as printing, so that a caller can report and leave in one statement.
int usage_error(const ProgramInfo& program, const std::string& message) {
  std::cerr << program.name << ": " << message << "\n";
  return kUsageStatus;
}

// The script's text, when it is a regular file that can be read: a folder
// would read as an empty script, and a FIFO would block the start.
std::optional<std::string> read_script_text(const std::filesystem::path& file, std::string& why) {
  // O_NONBLOCK makes the open of a FIFO return at once even with no writer, so the type check
  // below gets its turn.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  struct stat st {};
  // Asks about the open descriptor, not the path, so the file checked is the file read. If fstat
  // itself fails, st is still zeroed and the message is the general one about a regular file.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
    ::close(fd);
    return std::nullopt;
  }
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal that interrupts the read is no error; the same read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::strerror(errno);
      ::close(fd);
      return std::nullopt;
    }
    // Only the end of the file leads to a result. A read error part way drops what was gathered,
    // so half a script is never run.
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

// Sets status only when it returns nothing, and the message has been printed by then; the caller
// just returns the status.
std::optional<Script> load_script(const ProgramInfo& program, const std::filesystem::path& file, int& status) {
  std::string why;
  const std::optional<std::string> text = read_script_text(file, why);
  if (!text) {
    status = usage_error(program, "cannot read the script " + file.string() + ": " + why);
    return std::nullopt;
  }
  std::string error;
  auto script = parse_script(*text, error);
  if (!script) status = usage_error(program, "script " + file.string() + ", " + error);
  return script;
}

// Runs the program until it ends through DOS or is stopped from outside.
int run_program(const ProgramInfo& program, EmulatedPc& pc) {
  return status_of_program_run([&] { program.entry(pc); });
}

RunnerOptions runner_options(const ProgramInfo& program, const LaunchOptions& options,
                             const std::filesystem::path& folder) {
  RunnerOptions runner_options;
  runner_options.timeout_ms = options.timeout_ms;
  runner_options.drive_c = folder;
  runner_options.diagnostics = &named_errors(program.name);
  return runner_options;
}

// The status of a scripted run the program ended with `status`: a failed
// command has already said why; otherwise the checks left are made on what
// the program left behind.
int scripted_status(HeadlessRunner& runner, EmulatedPc& pc, int status) {
  // The number alone does not decide: when the runner reports it has finished, a program that
  // ended with that same status still goes through finish().
  if (status == HeadlessRunner::kFailedStatus && !runner.finished()) return status;
  return runner.finish(pc, status);
}

int run_headless(const ProgramInfo& program, EmulatedPc& pc, std::optional<Script> script,
                 const LaunchOptions& options, const std::filesystem::path& folder) {
  DirectConsoleSink sink;
  pc.set_console_sink(&sink);
  HeadlessRunner runner(script ? std::move(*script) : Script{}, runner_options(program, options, folder));
  pc.set_hooks(&runner);
  const int status = run_program(program, pc);
  pc.set_hooks(nullptr);
  return scripted_status(runner, pc, status);
}

std::vector<BiosKey> key_list(const char* names) {
  std::vector<BiosKey> keys;
  std::string name;
  for (const char* c = names;; ++c) {
    if (*c && *c != ' ') {
      name += *c;
      continue;
    }
    if (!name.empty())
      if (const auto key = pc::key_from_name(name)) keys.push_back(*key);
    name.clear();
    if (!*c) return keys;
  }
}

LeaveKeys leave_keys(const ProgramInfo& program) {
  return LeaveKeys{key_list(program.leave_first), key_list(program.leave_cycle)};
}

// After a run in front of a user, below the program's messages: which host
// files the DOS names in them are. On stderr, so that stdout holds only what
// the program wrote, as on DOS.
void say_files_written(const ProgramInfo& program, EmulatedPc& pc) {
  const std::vector<Dos::WrittenFile> files = pc.dos().files_written();
  if (files.empty()) return;
  std::string line = program.name;
  line += ": ";
  for (size_t i = 0; i < files.size(); ++i) {
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(files[i].host_path, error);
    line += (i ? "; " : "") + files[i].dos_name + " is " + (error ? files[i].host_path : whole).string();
  }
  std::cerr << line << "\n";
}

int run_in_terminal(const ProgramInfo& program, EmulatedPc& pc, const LaunchOptions& options) {
  DeferredConsoleSink sink;
  pc.set_console_sink(&sink);
  TerminalOptions terminal_options;
  terminal_options.sound = options.sound;
  TerminalFrontend frontend(terminal_options);
  try {
    frontend.open();
  } catch (const std::runtime_error& e) {
    return usage_error(program, std::string(e.what()) + "; use --display none for a headless run");
  }
  frontend.listen_to(pc);
  InteractiveSession session(frontend, leave_keys(program));
  pc.set_hooks(&session);
  int status = 0;
  try {
    status = run_program(program, pc);
  } catch (...) {
    frontend.close();
    sink.flush();
    throw;
  }
  pc.set_hooks(nullptr);
  // The messages the program wrote are shown once the terminal is back.
  frontend.close();
  sink.flush();
  std::cout.flush();
  say_files_written(program, pc);
  return status;
}

// The window, run by the user or by a script; closing it leaves the program
// by the keys its user leaves it with (WindowFrontend, made by its module).
int run_in_window(const ProgramInfo& program, const WindowModule& window, EmulatedPc& pc, std::optional<Script> script,
                  const LaunchOptions& options, const std::filesystem::path& folder) {
  DirectConsoleSink sink;
  pc.set_console_sink(&sink);
  WindowOptions window_options;
  window_options.program = program.name;
  window_options.sound = options.sound;
  window_options.leave = leave_keys(program);
  if (const char* capture = std::getenv("PADCONF_WINDOW_CAPTURE"); capture && *capture)
    window_options.capture = std::filesystem::path(capture);
  if (const char* stats = std::getenv("PADCONF_WINDOW_STATS"); stats && *stats) window_options.stats = true;
  const std::unique_ptr<Frontend> made = window.make(window_options);
  Frontend& frontend = *made;
  if (std::string why; !window.open(frontend, why))
    return usage_error(program, why + "; use --display terminal, or --display none for a headless run");
  // A program's first tones can come before its first picture or its
  // first wait for input.
  frontend.listen_to(pc);
  int status = 0;
  if (script) {
    HeadlessRunner runner(std::move(*script), runner_options(program, options, folder));
    ShownScript shown(runner, frontend);
    pc.set_hooks(&shown);
    status = run_program(program, pc);
    pc.set_hooks(nullptr);
    status = scripted_status(runner, pc, status);
  } else {
    InteractiveSession session(frontend, leave_keys(program));
    pc.set_hooks(&session);
    status = run_program(program, pc);
    pc.set_hooks(nullptr);
  }
  frontend.close();
  if (!script) {
    std::cout.flush();
    say_files_written(program, pc);
  }
  return status;
}

}  // namespace

int launch(const ProgramInfo& program, int argc, char** argv) {
  LaunchOptions options;
  if (auto status = parse_launch_options(program, argc, argv, options)) return *status;

  if (options.panel == "list") {
    const char* named = std::getenv(touch::kInputFolderVariable);
    const std::filesystem::path folder = named && *named ? named : touch::kInputFolder;
    std::string why;
    if (!touch::load_list_libraries(folder, why)) return usage_error(program, "--panel list: " + why);
    touch::list_touch_devices(folder, std::cout);
    return 0;
  }

  // Everything the flags say is checked before the data folder is touched.
  std::string error;
  std::optional<PanelOptions> panel = touch::parse_panel_options(options.panel, error);
  if (!panel) return usage_error(program, "--panel " + options.panel + ": " + error);
  const std::optional<DriverKind> driver_kind = touch::parse_driver_kind(options.driver);
  if (!driver_kind) return usage_error(program, "--driver " + options.driver + ": unknown driver");
  PcConfig config;
  if (!apply_video_card_flags(options.video_card, config, error)) return usage_error(program, error);
  std::optional<Script> script;
  if (options.script) {
    int status = 0;
    script = load_script(program, *options.script, status);
    if (!script) return status;
  }
  // A real panel is opened before anything else is made: a device that
  // cannot be read ends the start here, naming what to do.
  touch::OpenedPanel opened_panel = touch::open_panel_source(*panel);
  if (!opened_panel.source) return usage_error(program, opened_panel.refusal);
  const Display display = options.display.value_or(options.script ? Display::None : Display::Terminal);
  // The window's module, and the libraries it needs, load for a window only.
  const WindowModule* window = nullptr;
  if (display == Display::Window) {
    window = load_window_module(running_program_file(), error);
    if (!window || !window->display_named(error))
      return usage_error(program, error + "; use --display terminal, or --display none for a headless run");
  }
  if (display == Display::Terminal && script)
    return usage_error(program, "--script runs headless; leave out --display or use --display none");

  std::filesystem::path folder;
  if (options.dir) {
    folder = *options.dir;
  } else if (auto found = default_data_folder(error)) {
    folder = *found;
  } else {
    return usage_error(program, error);
  }
  // The glyph files go into the default folder whenever it lacks them, and
  // into a --dir folder when this run makes it; a --dir folder that was
  // there already is the caller's and stays as the caller left it: drive C:
  // shows it the installed ones, read-only, in place of those it lacks.
  std::error_code exists_error;
  const bool folder_was_there = std::filesystem::exists(folder, exists_error);
  // A first run that could not write all its files (a full disk) is
  // finished by the next start.
  const bool first_run_unfinished = folder_was_there && first_run_marked(folder);
  if (!make_data_folder(folder, error)) return usage_error(program, error);
  // One program at a time on the folder, for the whole run (folder_lock.h),
  // from before the first run's files are written: a program that does not
  // get the folder writes nothing in it.
  // A person at the terminal or window is told at once who has it; a
  // headless run waits a while, as the scripts that start it expect.
  const bool interactive = display != Display::None && !script;
  const uint64_t wait_ms = options.folder_wait_ms.value_or(interactive ? 0 : kHeadlessFolderWaitMs);
  const FolderLockResult locked =
      FolderLock::take(folder, program.name, std::chrono::milliseconds(wait_ms), [&](const std::string& holder) {
        std::cerr << program.name << ": the data folder " << folder.string() << " is in use by " << holder
                  << "; waiting up to " << wait_ms << " ms\n";
      });
  if (!locked.lock)
    return usage_error(program, locked.message + (locked.in_use ? "; end that program first, or use another folder "
                                                                  "with --dir" : ""));
  std::vector<std::string> first_run_failures;
  if (!prepare_data_folder(folder, program.needs_writable_folder, error, &first_run_failures))
    return usage_error(program, error);
  for (const std::string& failure : first_run_failures) std::cerr << program.name << ": " << failure << "\n";
  const std::vector<std::filesystem::path> font_sources = font_source_folders(running_program_file());
  if (!options.dir || !folder_was_there || first_run_unfinished) {
    const std::vector<std::string> failures = install_font_files(folder, font_sources);
    for (const std::string& failure : failures) std::cerr << program.name << ": " << failure << "\n";
    if (!failures.empty() && options.dir) mark_first_run(folder);
  }

  config.drive_c = folder;
  EmulatedPc pc(config);
  for (const auto& [name, file] : kept_font_files(font_sources)) pc.dos().show_read_only(name, file);
  if (options.oem_open_fault) pc.dos().fail_opens("QMDOSINF.OEM", *options.oem_open_fault, pc::kDosAccessDenied);
  std::unique_ptr<TouchDriver> driver = touch::make_driver(*driver_kind, *panel, pc, folder, named_errors(program.name),
                                                           std::move(opened_panel.source));
  if (driver) {
    pc.install_int33(driver.get());
    pc.set_pointer_input(driver.get());
    // Shown beside the screen while the program runs, and said at the end.
    driver->add_panel_messages(opened_panel.messages);
  } else {
    named_errors(program.name) << opened_panel.messages;
  }
  int status = 0;
  if (window)
    status = run_in_window(program, *window, pc, std::move(script), options, folder);
  else
    status = display == Display::None ? run_headless(program, pc, std::move(script), options, folder)
                                      : run_in_terminal(program, pc, options);
  // What the panel reported during the run (a device unplugged), once the
  // terminal is back.
  if (driver) named_errors(program.name) << driver->panel_messages();
  return status;
}

}  // namespace host

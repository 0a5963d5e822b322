/*
 * Turns the command line into a LaunchOptions: flags are declared on a CLI11 parser, parsed once,
 * and the plain strings some of them fill are then turned into enums, booleans and optionals.
 * Syntax and fixed word lists are settled here, while panel lists, card settings and scripts pass
 * through as text or paths for launch to judge. An optional left empty means the flag was absent,
 * which lets launch choose a default that depends on the other flags.
 */
#include "host/app/launch_options.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <tuple>

#include "host/app/launcher.h"
#include "host/base/cli_failures.h"
#include "host/ui/script.h"

#ifndef PADCONF_VERSION
// Must be a string literal when the build sets it, since it is appended to a std::string for
// --version.
#define PADCONF_VERSION "unknown"
#endif

namespace host {

// The parser keeps references to the locals below and to `options`, so declaring and parsing have
// to stay in this one call. When a status is returned, `options` may be partly filled and is not
// to be used.
std::optional<int> parse_launch_options(const ProgramInfo& program, int argc, char** argv, LaunchOptions& options) {
  CLI::App app{std::string(program.name) + " - " + program.summary +
                   ", on an emulated PC with a simulated touch driver and panel.\n"
                   "The program itself takes no arguments, as under DOS; these flags set up the PC around it."};
  app.name(program.name);
  // CLI11's messages, as every other one on stderr, start with the program's name.
  host::name_cli_failures(app);
  app.get_formatter()->column_width(34);
  app.set_version_flag("--version", std::string(program.name) + " " + PADCONF_VERSION);

  // These strings hold raw values until parsing is over. Starting `vesa` and `sound` at "on" makes
  // an absent flag mean on.
  std::string dir, display, script, vesa = "on", sound = "on";
  CLI::Option* dir_flag = app.add_option("--dir", dir,
                 "Folder that is drive C: and the current directory (default: $XDG_DATA_HOME/padconf "
                 "or ~/.local/share/padconf, made on first run)")
      ->option_text("DIR");
  // `--display terminal` together with `--script` passes here; launch refuses the pair once both
  // are known.
  app.add_option("--display", display,
                 "terminal: full screen in this terminal (the default); window: a window of its own "
                 "(needs a display; with --script the script runs in it); "
                 "none: headless, for scripts (the default with --script)")
      ->check(CLI::IsMember({"terminal", "window", "none"}))
      ->option_text("terminal|window|none");
  CLI::Option* script_flag = app.add_option("--script", script,
                 "Session script to run, one command a line: " + script_command_names())
      ->option_text("FILE");
  // Writes straight into `options`, whose initial "touch" is the default. A kind added to this
  // list must also be known to parse_driver_kind, or launch refuses it as unknown.
  app.add_option("--driver", options.driver,
                 "Resident driver on INT 33h: touch (the touch driver, default), mouse (a plain mouse "
                 "driver), none; for tests also foreign (answers another identity), reversed-id (the "
                 "right letters in the wrong bytes) and block-fails (refuses its setting block)")
      ->check(CLI::IsMember({"touch", "mouse", "none", "foreign", "reversed-id", "block-fails"}))
      ->option_text("KIND");
  // No check here: launch compares the whole text with "list" first, then hands anything else to
  // parse_panel_options.
  app.add_option("--panel", options.panel,
                 "How the simulated panel is mounted and behaves, comma-separated: swap (axes exchanged), "
                 "mirror-x, mirror-y, noise=N (raw jitter), seed=N (of the jitter), range=LO-HI (raw range), "
                 "dead (never reports); or a real touch screen as the panel: device=PATH (a live input device, "
                 "taken from the desktop while the program runs unless nograb is given too) or recording=FILE "
                 "(an evemu recording, played from the program's start); the mounting items apply to them "
                 "too, and the mouse no longer touches. \"--panel list\" lists the touch devices")
      ->option_text("LIST");
  app.add_option("--vesa", vesa, "A VESA BIOS is present (on) or not (off)")
      ->check(CLI::IsMember({"on", "off"}))
      ->option_text("on|off");
  // The card's variations, as real VESA BIOSes differ; checked with the
  // other flags at launch so each error names its flag.
  VideoCardFlags& card = options.video_card;
  // Each row ties a flag to the optional it fills in `options.video_card`; `text` is the
  // placeholder shown in the help.
  const struct {
    const char* name;
    std::optional<std::string>* value;
    const char* text;
    const char* help;
  } card_flags[] = {
      {"--vesa-version", &card.vesa_version, "1.2|2.0", "Version the VESA BIOS reports (default 2.0)"},
      {"--vesa-granularity", &card.vesa_granularity, "KB",
       "Steps in which the banked window moves: 1, 2, 4, 8, 16, 32 or 64 KB (default 64)"},
      {"--vesa-windows", &card.vesa_windows, "a|b|read-a-write-b",
       "The banked windows at A000h: window A alone (default), window B alone, or A for reading and B for writing"},
      {"--vesa-window-function", &card.vesa_window_function, "on|off",
       "Whether the modes give a window function (default on); off: WinFuncPtr 0000:0000, the window moves "
       "only through INT 10h AX=4F05h"},
      {"--vesa-modes", &card.vesa_modes, "MODES",
       "The only VESA modes offered, comma-separated hex numbers (e.g. 101,103); the others are unknown to the BIOS "
       "(default: all of 100-11B that fit video memory)"},
      {"--vesa-refuse", &card.vesa_refuse, "MODES",
       "Modes the card lists but will not set, comma-separated hex numbers (e.g. 101,107): their mode information "
       "says unsupported and AX=4F02h answers 024Fh"},
      {"--video-memory", &card.video_memory, "KB", "Video memory: a power of two from 256 to 16384 KB (default 4096)"},
  };
  // The callback runs later, inside app.parse, so it copies the pointer out of the row instead of
  // referring to the loop variable. It sets the optional only when the flag is given.
  for (const auto& flag : card_flags)
    app.add_option_function<std::string>(flag.name, [value = flag.value](const std::string& v) { *value = v; }, flag.help)
        ->option_text(flag.text);
  app.add_option("--sound", sound, "Play the PC speaker (on) or stay silent (off)")
      ->check(CLI::IsMember({"on", "off"}))
      ->option_text("on|off");
  app.add_option("--timeout", options.timeout_ms,
                 "Headless runs: virtual milliseconds the program may run on after the script's last "
                 "command, and how long an expect waits (default 10000); then exit status 124")
      ->check(CLI::Range(uint64_t{1}, uint64_t{86400000}))
      ->option_text("MS");
  // The check below runs before this callback, so the text is already known to have one of the two
  // forms.
  app.add_option_function<std::string>(
         "--fault",
         [&options](const std::string& v) {
           // `sizeof` counts the literal's closing NUL, hence the -1: "oem-open=12" is cut after 9
           // characters and gives 12. Plain "oem-open" gives -1, every open.
           options.oem_open_fault = v == "oem-open" ? -1 : std::stoi(v.substr(sizeof "oem-open=" - 1));
         },
         "For tests of the error handler: oem-open makes DOS fail every open of QMDOSINF.OEM with error 5, "
         "oem-open=N the first N; PADCONF shows its error box for it (Retry opens the file again)")
      ->check([](const std::string& v) -> std::string {
        if (v == "oem-open") return "";
        const std::string prefix = "oem-open=";
        const std::string count = v.substr(0, prefix.size()) == prefix ? v.substr(prefix.size()) : "";
        // The order matters: std::stoi runs only on one to six digits, so it can neither throw nor
        // overflow. "oem-open=007" passes as 7, "oem-open=000" fails for being zero, and
        // "oem-open=-1" fails on the minus sign. A wrong prefix leaves `count` empty and is
        // refused too.
        if (!count.empty() && count.size() <= 6 && count.find_first_not_of("0123456789") == std::string::npos &&
            std::stoi(count) > 0)
          return "";
        return "'" + v + "' is not oem-open or oem-open=N with N from 1 to 999999";
      })
      ->option_text("oem-open[=N]")
      ->group("For tests");
  // Zero is allowed, unlike for --timeout, and means no waiting even in a headless run. The 10000
  // in the help repeats kHeadlessFolderWaitMs and has to change with it.
  app.add_option("--folder-wait", options.folder_wait_ms,
                 "Milliseconds to wait while another program uses the data folder, then exit status 2 naming it "
                 "(default 0 at the terminal or in a window, 10000 headless or with a script)")
      ->check(CLI::Range(uint64_t{0}, uint64_t{86400000}))
      ->option_text("MS");
  app.footer(
      "Exit status: the program's own; with a script also 1 when a command failed, 124 when the\n"
      "program still ran after the time limit, 125 when it ended with commands left, 2 for bad flags.");

  try {
    // CLI11 reports --help and --version by throwing as well; app.exit prints the text and gives 0
    // for those, while its various error codes all become 2.
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help asked for ends well; anything else is a usage error.
    return app.exit(e) == 0 ? 0 : 2;
  }
  // An empty name given on purpose is no folder or file at all; it must not
  // quietly mean the default.
  for (const auto& [flag, value, what] : {std::tuple{dir_flag, &dir, "folder"}, std::tuple{script_flag, &script, "file"}}) {
    // The count tells `--dir ""` from no --dir at all, as the string is empty in both cases.
    if (flag->count() > 0 && value->empty()) {
      std::cerr << program.name << ": " << flag->get_name() << ": an empty " << what << " name\n";
      return 2;
    }
  }
  // After the loop above an empty string can only mean an absent flag, so the optional stays empty
  // and launch falls back to default_data_folder, or to a run without a script.
  if (!dir.empty()) options.dir = dir;
  if (!script.empty()) options.script = script;
  // With no --display none of the three lines matches, and launch picks none for a script and the
  // terminal otherwise.
  if (display == "terminal") options.display = Display::Terminal;
  if (display == "window") options.display = Display::Window;
  if (display == "none") options.display = Display::None;
  // IsMember has let through only "on" and "off", so whatever is not "on" is off.
  card.vesa = vesa == "on";
  options.sound = sound == "on";
  return std::nullopt;
}

}  // namespace host

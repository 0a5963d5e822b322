#include "host/touch/evemu_file.h"

#include <linux/input.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "host/touch/input_libraries.h"

namespace host::touch {
namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
struct DeviceDeleter {
  decltype(&::evemu_delete) destroy;
  void operator()(evemu_device* d) const { destroy(d); }
};

// Times beyond this are of the wall clock (older recorders wrote them so):
// such a recording counts from its first event.
constexpr uint64_t kAbsoluteTimeNs = 1000000ull * 1000000000ull;

std::optional<AxisRange> axis(const EvemuLibrary& evemu, evemu_device* d, int code) {
  if (!evemu.has_event(d, EV_ABS, code)) return std::nullopt;
  return AxisRange{evemu.get_abs_minimum(d, code), evemu.get_abs_maximum(d, code)};
}

DeviceFacts facts_of(const EvemuLibrary& evemu, evemu_device* d) {
  return device_facts(evemu.get_name(d), evemu.has_event(d, EV_KEY, BTN_TOUCH) != 0,
                      {axis(evemu, d, ABS_X), axis(evemu, d, ABS_Y), axis(evemu, d, ABS_MT_POSITION_X),
                       axis(evemu, d, ABS_MT_POSITION_Y)});
}

// libevemu says "FATAL" on stderr for a file it cannot take; a file that
// does not even begin as one is turned away first, with a plain reason.
bool begins_as_evemu(FILE* f) {
  char head[8] = {};
  const size_t n = std::fread(head, 1, sizeof head - 1, f);
  std::rewind(f);
  return n >= 7 && std::memcmp(head, "# EVEMU", 7) == 0;
}

// The number of the first event line ("E: ...") of the file that is not
// one, 0 when all are: libevemu stops at such a line without saying which
// (and keeps a buffer), so the lines are looked at first.
int first_bad_event_line(FILE* f) {
  std::rewind(f);
  char* line = nullptr;
  size_t size = 0;
  int number = 0, bad = 0;
  while (!bad && getline(&line, &size, f) >= 0) {
    ++number;
    if (std::strncmp(line, "E:", 2) != 0) continue;
    unsigned long seconds = 0;
    unsigned micros = 0, type = 0, code = 0;
    int value = 0, used = 0;
    if (std::sscanf(line, "E: %lu.%u %x %x %d %n", &seconds, &micros, &type, &code, &value, &used) != 5 ||
        line[used] != '\0' || type > 0xffff || code > 0xffff || micros > 999999)
      bad = number;
  }
  std::free(line);
  return bad;
}

}  // namespace

std::optional<EvemuFile> read_evemu_file(const std::filesystem::path& file, bool with_events, std::string& error) {
  const EvemuLibrary* evemu = evemu_library(error);
  if (!evemu) return std::nullopt;
  const std::unique_ptr<FILE, FileCloser> f(std::fopen(file.c_str(), "re"));
  if (!f) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  if (!begins_as_evemu(f.get())) {
    error = "not an evemu recording (it does not begin with \"# EVEMU\")";
    return std::nullopt;
  }
  const std::unique_ptr<evemu_device, DeviceDeleter> device(evemu->create(nullptr), DeviceDeleter{evemu->destroy});
  if (!device || evemu->read(device.get(), f.get()) <= 0) {
    error = "not an evemu recording (its device description cannot be read)";
    return std::nullopt;
  }
  EvemuFile out;
  out.facts = facts_of(*evemu, device.get());
  if (!with_events) return out;
  const long events_at = std::ftell(f.get());
  if (const int bad = first_bad_event_line(f.get())) {
    error = "line " + std::to_string(bad) + " is not an event (\"E: SECONDS TYPE CODE VALUE\")";
    return std::nullopt;
  }
  std::fseek(f.get(), events_at, SEEK_SET);
  input_event ev{};
  std::optional<uint64_t> first;
  while (evemu->read_event(f.get(), &ev) > 0) {
    uint64_t ns = static_cast<uint64_t>(ev.input_event_sec) * 1000000000ull +
                  static_cast<uint64_t>(ev.input_event_usec) * 1000ull;
    if (!first) first = ns >= kAbsoluteTimeNs ? ns : 0;
    ns = ns >= *first ? ns - *first : 0;
    // Events are played in their order; one stamped earlier than the one
    // before it comes at the same moment.
    if (!out.events.empty() && ns < out.events.back().ns) ns = out.events.back().ns;
    out.events.push_back(RecordedEvent{ns, ev.type, ev.code, ev.value});
  }
  if (!std::feof(f.get())) {
    error = "after " + std::to_string(out.events.size()) + " events comes a line that is not one (\"E: SECONDS TYPE CODE VALUE\")";
    return std::nullopt;
  }
  return out;
}

}  // namespace host::touch

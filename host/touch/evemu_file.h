// A recording of an input device in the evemu text format, read through
// libevemu: the device's description (name, axes, keys), then its events
// with their times. evemu-record writes such files; so do the tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/touch/device_facts.h"

namespace host::touch {

struct RecordedEvent {
  uint64_t ns = 0;  // from the recording's time 0
  uint16_t type = 0, code = 0;
  int32_t value = 0;
};

struct EvemuFile {
  DeviceFacts facts;
  std::vector<RecordedEvent> events;
};

// The description alone, or with the events too. On failure returns nothing
// and `error` says what is wrong ("not an evemu recording", ..., or that
// libevemu, loaded on the first call, cannot be: input_libraries.h).
std::optional<EvemuFile> read_evemu_file(const std::filesystem::path& file, bool with_events, std::string& error);

}  // namespace host::touch

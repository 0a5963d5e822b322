// The setting block as the control panel gets it from a driver, which may be
// any program that answers the driver's calls: the panel decodes it, names
// the values on its main menu and writes the settings file back. Whatever the
// block holds, the file written holds the bytes read (the low 8 bits of each
// setting, every calibration word) and the path stays inside the block.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "fuzz/one_file_machine.h"
#include "menu_screen/menu_values.h"
#include "panel/setting_block.h"
#include "state/context.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto machine = std::make_unique<fuzz::OneFileMachine>();
  auto state = std::make_unique<panel::State>();
  panel::State& s = *state;
  std::copy_n(data, std::min(size, s.P_INF_DATA.size()), s.P_INF_DATA.begin());

  panel::decode_setting_bytes(s);
  panel::decode_calibration_records(s);
  panel::Context c{*machine, s};
  for (int entry = 0; entry <= static_cast<int>(panel::kMenuEntries) + 1; ++entry) SET_MENU_O(c, entry);

  std::array<uint8_t, panel::kSettingsFileBytes> file{};
  panel::encode_settings_file(s, file);
  if (!std::equal(file.begin(), file.end(), s.P_INF_DATA.begin())) __builtin_trap();

  const std::string_view path = panel::settings_file_path(s);
  const uint8_t* area = s.P_INF_DATA.data() + panel::kPathOffset;
  if (!path.empty() && (reinterpret_cast<const uint8_t*>(path.data()) < area ||
                        reinterpret_cast<const uint8_t*>(path.data()) + path.size() > area + panel::kPathBytes))
    __builtin_trap();
  if (std::memchr(path.data(), 0, path.size()) != nullptr) __builtin_trap();
  return 0;
}

/*
 * Writes the sample port table unless the file exists.
 */
#include "host/app/sample_data.h"

#include <fstream>

namespace host {

void write_first_run_files(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kSamplePortFileName;
  // With an error code, exists() does not throw; a failed check counts as absent.
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) return;
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(kSamplePortFile.data()), static_cast<std::streamsize>(kSamplePortFile.size()));
}

}  // namespace host

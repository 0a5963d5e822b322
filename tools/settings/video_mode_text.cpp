#include "tools/settings/video_mode_text.h"

#include "calibration/video_texts.h"
#include "console/text_layout.h"

namespace settings_tool {

// The calibration page's own texts, so the tool names a row exactly as the
// page does.
std::string video_option_text(int row) { return std::string(calibration::VIDEO_STRI(row).view()); }

std::string video_mode_description(int row) { return std::string(calibration::VIDEO_SPEC(row).view()); }

std::string video_row_text(int row) {
  return std::string(console::trimmed(calibration::VIDEO_STRI(row).view())) + ", " +
         std::string(console::trimmed(calibration::VIDEO_SPEC(row).view()));
}

}  // namespace settings_tool

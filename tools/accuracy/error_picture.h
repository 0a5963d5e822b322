// The picture of one run's errors: the screen of its touch test, each touch
// marked with a small cross and a line from it to where the pointer landed
// (its length multiplied by `magnify`, so that errors of a pixel show).
#pragma once

#include <filesystem>
#include <string>

#include "host/pc/frame.h"
#include "tools/accuracy/calibration_session.h"

namespace accuracy {

host::Frame error_picture(const host::Frame& screen, const SessionResult& result, double magnify);

}  // namespace accuracy

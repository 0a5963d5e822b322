#include "host/touch/calibration_watch.h"

namespace host::touch {
namespace {

// The codes a calibration sends (driver/setting_commands.h): 7 a row
// chosen, 9 the row in force at the end of an accepted run, 11 and 12 the
// values of the record in force.
constexpr uint16_t kRowChosen = 7, kRunAccepted = 9, kXValues = 11, kYValues = 12;
constexpr std::size_t kMostTaken = 8;

}  // namespace

void CalibrationWatch::take(driver::RawWords raw, std::optional<Target> target) {
  if (taken_.size() >= kMostTaken) taken_.erase(taken_.begin());
  taken_.push_back(Taken{raw, target});
}

void CalibrationWatch::command(const driver::SettingCommand& c, driver::ConstBlock block) {
  const int row = driver::record_in_force(block);
  const driver::CalibrationRecord record = driver::read_record(block, row);
  switch (c.code) {
    case kRowChosen:
      // A run starts after its row is chosen; and a run that filed its
      // values under a stand-in row files them under its own row this way
      // (7, then 11 and 12 with the same values).
      taken_.clear();
      return;
    case kXValues:
    case kYValues:
      if (filed_ && refile_ && record.x1 == filed_->x[0] && record.x2 == filed_->x[1] && record.x3 == filed_->x[2] &&
          record.y1 == filed_->y[0] && record.y2 == filed_->y[1] && record.y3 == filed_->y[2])
      {
        filed_->filed_row = row;
        refile_ = false;  // the stand-in row getting its own values back is not the run's
      }
      return;
    case kRunAccepted: {
      FiledCalibration f;
      f.serial = ++serial_;
      f.x = {record.x1, record.x2, record.x3};
      f.y = {record.y1, record.y2, record.y3};
      f.direction = block[driver::kPanelDirection] & 7;
      f.filed_row = row;
      f.sides = block[driver::kCalibrationMode] == 1;
      if (taken_.size() >= 4) {
        std::array<FiledCalibration::Point, 4> points{};
        bool known = true;
        for (std::size_t i = 0; i < 4; ++i) {
          const Taken& t = taken_[taken_.size() - 4 + i];
          if (!t.target) known = false;
          points[i] = FiledCalibration::Point{t.raw.x, t.raw.y, t.target ? t.target->fx : 0, t.target ? t.target->fy : 0};
        }
        if (known) f.points = points;
      }
      taken_.clear();
      filed_ = f;
      refile_ = true;
      return;
    }
    default:
      return;
  }
}

}  // namespace host::touch

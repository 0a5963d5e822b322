// A recording of a touch device (evemu_file.h) as the panel: its events are
// replayed in the PC's virtual time, the recording's time 0 being the
// program's start, so a headless run plays it the same way every time (a
// script's `wait` lets it play) and a user's recording reproduces what the
// user's screen did.
#pragma once

#include <cstddef>
#include <vector>

#include "host/touch/evemu_file.h"
#include "host/touch/panel_source.h"

namespace host::touch {

class RecordingSource final : public PanelSource {
 public:
  // `file` must describe a usable device (unusable_reason() empty).
  explicit RecordingSource(EvemuFile file);

  bool real() const override { return true; }
  void poll(uint64_t now_ns, PanelSink& sink) override;

  // Virtual time of the next event not played yet; nothing when all are.
  std::optional<uint64_t> next_event_ns() const;
  std::optional<uint64_t> next_report_ns() const override { return next_event_ns(); }
  // Virtual time of the last event.
  uint64_t length_ns() const { return events_.empty() ? 0 : events_.back().ns; }

 private:
  std::vector<RecordedEvent> events_;
  std::size_t next_ = 0;
  TouchEventDecoder decoder_;
};

// Position values of the recording outside its device's axis range.
uint64_t values_out_of_range(const EvemuFile& file);

}  // namespace host::touch

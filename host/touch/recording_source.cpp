/*
 * Replays recorded events through a decoder as virtual time passes them, handing on a report
 * whenever an event completes one.
 */
#include "host/touch/recording_source.h"

#include <utility>

namespace host::touch {

RecordingSource::RecordingSource(EvemuFile file)
    : events_(std::move(file.events)), decoder_(file.facts.axes.value_or(TouchAxes{})) {}

void RecordingSource::poll(uint64_t now_ns, PanelSink& sink) {
  // Stops at the first event still to come, so events must be in time order; `next_` keeps the
  // place between calls.
  while (next_ < events_.size() && events_[next_].ns <= now_ns) {
    const RecordedEvent& e = events_[next_++];
    if (const std::optional<PanelReport> report = decoder_.take(e.type, e.code, e.value)) sink.panel_report(*report);
  }
}

std::optional<uint64_t> RecordingSource::next_event_ns() const {
  if (next_ >= events_.size()) return std::nullopt;
  return events_[next_].ns;
}

uint64_t values_out_of_range(const EvemuFile& file) {
  // Uses the same decoder and fallback axes as the playback.
  TouchEventDecoder decoder(file.facts.axes.value_or(TouchAxes{}));
  for (const RecordedEvent& e : file.events) decoder.take(e.type, e.code, e.value);
  return decoder.out_of_range();
}

}  // namespace host::touch

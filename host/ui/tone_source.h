// Where a frontend hears the emulated speaker: each tone as it starts and
// ends. Apart from the view (frontend_view.h): a frontend listens once, for
// the whole run and before the program's first tone, which may come before
// its first picture, while a view is made for each call. The launcher hands
// it to the frontend it opened.
#pragma once

#include <functional>
#include <utility>

#include "host/pc/machine/speaker.h"

namespace host {

class ToneSource {
 public:
  using Listener = std::function<void(const ToneEvent&, bool started)>;

  virtual ~ToneSource() = default;
  // Replaces the last listener; the source keeps calling it for as long as
  // the source lives, so a listener must outlive its frontend harmlessly.
  virtual void listen_to_tones(Listener listener) = 0;
};

// The emulated PC's speaker as a tone source.
class SpeakerTones final : public ToneSource {
 public:
  explicit SpeakerTones(Speaker& speaker) : speaker_(speaker) {}
  void listen_to_tones(Listener listener) override { speaker_.set_listener(std::move(listener)); }

 private:
  Speaker& speaker_;
};

}  // namespace host

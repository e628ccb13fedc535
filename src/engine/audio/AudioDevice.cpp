#include "engine/audio/AudioDevice.h"

#include <chrono>

#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Engine.h"

namespace engine {

AudioDevice& AudioDevice::Current() {
  if (Engine::Exists()) {
    Engine& engine = Engine::Get();
    if (!engine.audio())
      engine.setAudio(
          std::make_shared<SilentAudioDevice>([&engine] { return engine.time().unscaledTime(); }));
    return *engine.audio();
  }
  // Outside a frame loop, real time is the only clock there is.
  static SilentAudioDevice detached([] {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  });
  return detached;
}

}  // namespace engine

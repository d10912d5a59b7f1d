#include "engine/core/haptics.h"

#include "engine/core/log.h"

namespace Engine {
namespace {

// A desktop has no vibration motor; a developer following the game's feedback sees each request.
class DesktopHapticsSink final : public HapticsSink {
 public:
  void Play(int kind) override {
    Log::Debugf("Haptics: vibration of kind {} asked for; no motor here, nothing is felt", kind);
  }
};

DesktopHapticsSink g_builtIn;
HapticsSink* g_installed = nullptr;

}  // namespace

HapticsSink& Haptics::Sink() { return g_installed ? *g_installed : g_builtIn; }

HapticsSink* Haptics::SetSink(HapticsSink* sink) {
  HapticsSink* previous = g_installed;
  g_installed = sink;
  return previous;
}

}  // namespace Engine

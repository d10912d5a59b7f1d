#include "engine/core/haptics.h"

namespace Engine {
namespace {

class DroppingHapticsSink final : public HapticsSink {
 public:
  void Play(int) override {}
};

DroppingHapticsSink g_builtIn;
HapticsSink* g_installed = nullptr;

}  // namespace

HapticsSink& Haptics::Sink() { return g_installed ? *g_installed : g_builtIn; }

HapticsSink* Haptics::SetSink(HapticsSink* sink) {
  HapticsSink* previous = g_installed;
  g_installed = sink;
  return previous;
}

}  // namespace Engine

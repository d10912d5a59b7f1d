#include "engine/platform/web_preferences_backend.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine {

WebPreferencesBackend::WebPreferencesBackend(std::filesystem::path directory,
                                             std::function<void()> persist)
    : file_(std::move(directory)), persist_(std::move(persist)) {}

bool WebPreferencesBackend::Save(const Map& values) {
  // A failed write left the old file in place; copying that again would only cost time.
  if (!file_.Save(values)) return false;
  if (persist_) persist_();
  return true;
}

void WebPreferencesBackend::PersistBrowserStorage() {
#ifdef __EMSCRIPTEN__
  EM_ASM({
    if (Module.tracerPersist) Module.tracerPersist();
  });
#endif
}

}  // namespace Engine

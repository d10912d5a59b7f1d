#pragma once
// WebPreferencesBackend: the saves of the browser build. The page mounts the browser's
// IndexedDB as a folder before the game starts (web/pre.js) and reads the saved files into it;
// this backend writes prefs.json there with the file backend's atomic rules (a temporary file
// renamed over the old one) and then asks the page to copy the folder back into IndexedDB,
// which it does in one transaction, so a closed tab leaves the old save or the new one.
//
// Without storage (a private window, storage switched off) the folder is plain memory: the
// game plays, saves last until the page is closed, and the page has warned in the console.

#include <filesystem>
#include <functional>

#include "engine/prefs/file_preferences_backend.h"
#include "engine/prefs/preferences_store.h"

namespace Engine {

class WebPreferencesBackend final : public PreferencesBackend {
 public:
  // `persist` copies the folder to lasting storage; it runs after every save that succeeded.
  WebPreferencesBackend(std::filesystem::path directory, std::function<void()> persist);

  Map Load() override { return file_.Load(); }
  bool Save(const Map& values) override;

  // The folder the page mounts, and the call that has the page persist it.
  static constexpr const char* kDirectory = "/save";
  static void PersistBrowserStorage();

 private:
  FilePreferencesBackend file_;
  std::function<void()> persist_;
};

}  // namespace Engine

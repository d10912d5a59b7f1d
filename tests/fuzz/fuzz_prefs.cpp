// The preferences loader on any bytes in place of the saved file: it never crashes, whatever
// it reads back saves and reads back the same, and a damaged file is moved aside, never lost.

#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/file_preferences_backend.h"
#include "fuzz_target.h"

namespace {

namespace fs = std::filesystem;
using Map = Engine::PreferencesBackend::Map;

// Floats by their bits, except that every NaN is one value (the file keeps no NaN payload).
bool Same(const Map& a, const Map& b) {
  if (a.size() != b.size()) return false;
  for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
    if (ia->first != ib->first || ia->second.index() != ib->second.index()) return false;
    if (const float* fa = std::get_if<float>(&ia->second)) {
      const float fb = std::get<float>(ib->second);
      if (std::isnan(*fa) && std::isnan(fb)) continue;
      if (std::bit_cast<uint32_t>(*fa) != std::bit_cast<uint32_t>(fb)) return false;
    } else if (ia->second != ib->second) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
  const fs::path dir = fs::path(Fuzz::ScratchDirectory()) / "prefs";
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  {
    std::ofstream out(dir / "prefs.json", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  Engine::FilePreferencesBackend backend(dir);
  const Map loaded = backend.Load();
  // Whatever was not taken as the file is kept aside for a person to look at.
  size_t kept = 0;
  for (const auto& entry : fs::directory_iterator(dir, ec)) kept += entry.is_regular_file();
  if (kept != 1) std::abort();
  if (!backend.Save(loaded)) std::abort();
  const Map again = Engine::FilePreferencesBackend(dir).Load();
  if (!Same(loaded, again)) std::abort();
  return 0;
}

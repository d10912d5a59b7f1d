// The whole content check on a content folder made from the input (see content_input.h): the
// assets, prefabs and build list loaded, linked and checked, and every listed scene built under
// an inactive holder, as `tracer-run --check-content` does. It must never crash or hang.

#include <filesystem>
#include <fstream>
#include <sstream>

#include "content_input.h"
#include "engine/core/log.h"
#include "fuzz_target.h"
#include "game/game_bootstrap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  static const bool quiet = [] {
    Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
    GameAssets::Scripts::RegisterAllTypes();
    return true;
  }();
  (void)quiet;
  const fs::path dir = fs::path(Fuzz::ScratchDirectory()) / "content";
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  bool listed = false;
  for (const auto& [name, text] :
       Fuzz::SplitContentInput({reinterpret_cast<const char*>(data), size})) {
    const fs::path file = dir / name;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream(file, std::ios::binary) << text;
    listed = listed || name == "build.json";
  }
  // Without a build list of its own the input's files are checked against an empty main scene.
  if (!listed) {
    std::ofstream(dir / "build.json") << R"({"scenes": ["Game"]})";
    if (!fs::exists(dir / "scenes/Game.json")) {
      fs::create_directories(dir / "scenes", ec);
      std::ofstream(dir / "scenes/Game.json") << R"({"objects": []})";
    }
  }
  std::ostringstream report;
  GameAssets::Scripts::CheckContent(dir, report);
  return 0;
}

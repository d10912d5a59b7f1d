#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz_target.h"

namespace Fuzz {

const char* ScratchDirectory() {
  // Never destroyed: the clean-up at exit still needs the name.
  static const std::string* dir = [] {
    // A memory file system when there is one: inputs are written and removed by the million.
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                     ? "/dev/shm"
                                     : std::filesystem::temp_directory_path();
    std::filesystem::path path = base / ("tracer-fuzz-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path, ec);
    std::filesystem::create_directories(path, ec);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(ScratchDirectory(), ignored);
    });
    return new std::string(path.string());
  }();
  return dir->c_str();
}

}  // namespace Fuzz

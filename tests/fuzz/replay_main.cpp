// Replays inputs through a fuzz target's entry point, as the ordinary test run does with the
// seed corpus and the kept crash inputs:
//   fuzz_replay_<target> [--content <folder>] <file or folder>...
// A folder stands for every file under it. --content makes seeds of a content folder: each of
// its files alone, marked with its name, and all of them together (see content_input.h).
// A crash or a failed check ends the program abnormally; the last input named on standard
// output is the one to look at.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "content_input.h"
#include "fuzz_target.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Run(const std::string& name, const std::string& input) {
  std::printf("%s\n", name.c_str());
  std::fflush(stdout);
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

std::vector<fs::path> FilesUnder(const fs::path& path) {
  std::vector<fs::path> files;
  if (fs::is_directory(path)) {
    for (const auto& entry : fs::recursive_directory_iterator(path))
      if (entry.is_regular_file()) files.push_back(entry.path());
  } else {
    files.push_back(path);
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  int inputs = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--content" && i + 1 < argc) {
      const fs::path dir = argv[++i];
      std::string all;
      for (const fs::path& file : FilesUnder(dir)) {
        const std::string seed = std::string(Fuzz::kFileMark) +
                                 fs::relative(file, dir).generic_string() + "\n" + ReadAll(file);
        Run(file.string(), seed);
        all += seed;
        if (!all.ends_with('\n')) all += '\n';
        ++inputs;
      }
      Run(dir.string() + " (all files)", all);
      ++inputs;
      continue;
    }
    if (!fs::exists(argv[i])) {
      std::fprintf(stderr, "fuzz replay: %s does not exist\n", argv[i]);
      return 2;
    }
    for (const fs::path& file : FilesUnder(argv[i])) {
      Run(file.string(), ReadAll(file));
      ++inputs;
    }
  }
  std::printf("fuzz replay: %d inputs, no crash\n", inputs);
  return inputs > 0 ? 0 : 2;
}

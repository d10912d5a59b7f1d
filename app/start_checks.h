#pragma once
// Checks of what the command line and the environment point the game at, made before a window
// opens, so that a wrong path or level ends in one clear message rather than a game that starts
// and then cannot load or cannot save.

#include <filesystem>
#include <string>

namespace TracerRun {

// Empty when `dir` is a folder with a build list; otherwise what is wrong with it.
std::string ContentFolderProblem(const std::filesystem::path& dir);
// Empty when progress can be kept in `dir`: it is a folder, or it does not exist yet and the
// nearest existing folder above it is one. Otherwise what is in the way.
std::string DataFolderProblem(const std::filesystem::path& dir);
// Empty when level number `level` (1 is the first; 0 asks for none) is one of the content's
// `levelCount` levels.
std::string LevelProblem(int level, int levelCount);

}  // namespace TracerRun

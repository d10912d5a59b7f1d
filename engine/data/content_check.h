#pragma once
// The content check behind `tracer-run --check-content [DIR]`: loads the whole content folder
// into a throwaway World — assets, prefabs and every scene of the build list, without waking a
// single component — and prints each problem as "file:path: message", then a summary line.

#include <filesystem>
#include <functional>
#include <ostream>

namespace Engine {

// `registerTypes` registers every component and asset type the content may name (the game's
// registration); it runs first. Returns 1 when any error was found, 0 when the content is clean
// (warnings alone do not fail the check).
int RunContentCheck(const std::filesystem::path& contentDir, std::ostream& out,
                    const std::function<void()>& registerTypes);

}  // namespace Engine

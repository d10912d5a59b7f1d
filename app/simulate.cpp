/*
 * Plays a range of levels with the bot and reports them as progress lines, a summary and an
 * optional CSV table. RunSimulation picks a profile folder, starts the game, checks the range
 * against the shipped levels, then plays and records each level; the records feed both the totals
 * and the table. Two helper classes work through their lifetimes: one owns the temporary folder,
 * the other holds the log sink. A lost level does not change the exit status, but a logged error
 * does.
 */
#include "app/simulate.h"

#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "game/bot/simulation.h"

namespace TracerRun {
namespace {

using GameAssets::Scripts::LevelRecord;

// A fresh folder for a profile nobody has played, removed when the simulation ends.
class TemporaryProfile {
 public:
  TemporaryProfile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tracer-run-sim-XXXXXX");
    // mkdtemp writes the chosen name over the X's in `pattern`. If it fails, path_ stays empty,
    // and RunSimulation then ends with 1 unless --data-dir gave a folder.
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TemporaryProfile() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TemporaryProfile(const TemporaryProfile&) = delete;
  TemporaryProfile& operator=(const TemporaryProfile&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Counts the errors the game logs while passing warnings and errors on to `err`.
class ErrorCounter {
 public:
  explicit ErrorCounter(std::ostream& err) {
    Engine::Log::SetSink([this, &err](Engine::LogLevel level, std::string_view text) {
      if (level == Engine::LogLevel::Error) ++errors_;
      if (level >= Engine::LogLevel::Warning)
        err << (level == Engine::LogLevel::Error ? "[error] " : "[warning] ") << text << '\n';
    });
  }
  // The sink holds `this` and a reference to `err`, so it must be gone before either of them is.
  ~ErrorCounter() { Engine::Log::SetSink({}); }
  ErrorCounter(const ErrorCounter&) = delete;
  ErrorCounter& operator=(const ErrorCounter&) = delete;
  int Errors() const { return errors_; }

 private:
  int errors_ = 0;
};

// Ten columns in the order CsvRow writes them; the two must change together.
constexpr const char* kCsvHeader =
    "level,won,run_time,earnings,balance,evolve_index,upgrades_bought,shots_fired,frames,power";

std::string CsvRow(const LevelRecord& r) {
  return fmt::format("{},{},{:.2f},{:.1f},{:.1f},{},{},{},{},{:.2f}", r.level, r.won ? 1 : 0,
                     r.runTime, r.earnings, r.balance, r.evolveIndex, r.upgradesBought,
                     r.shotsFired, r.frames, r.power);
}

std::string ProgressLine(const LevelRecord& r) {
  return fmt::format(
      "Level {:>2}  {}  run {:5.1f} s  earnings {:7.1f}  balance {:8.1f}  evolve {}  bought {:>2}  "
      "shots {:>4}  frames {:>5}",
      r.level, r.won ? "won " : "LOST", r.runTime, r.earnings, r.balance, r.evolveIndex,
      r.upgradesBought, r.shotsFired, r.frames);
}

}  // namespace

int RunSimulation(const Options& options, const std::filesystem::path& content, std::ostream& out,
                  std::ostream& err) {
  const Options::Simulation& wanted = options.simulate;
  // Declared before the game and so destroyed after it: the folder is removed only once the game
  // no longer exists.
  TemporaryProfile fresh;
  GameAssets::Scripts::SimulationOptions simulation;
  simulation.contentDir = content;
  simulation.dataDir =
      options.dataDir.empty() ? fresh.Path() : std::filesystem::path(options.dataDir);
  if (simulation.dataDir.empty()) {
    err << "tracer-run: no temporary folder for a fresh profile; give one with --data-dir\n";
    return 1;
  }
  simulation.firstLevel = wanted.firstLevel;
  simulation.seed = wanted.seed;
  simulation.bot = {.steer = wanted.steer, .buy = wanted.buy};

  // Takes over the log before the game is built, so errors from its start-up are counted too.
  ErrorCounter errors(err);
  const auto started = std::chrono::steady_clock::now();
  GameAssets::Scripts::Simulation game(simulation);
  if (!game.Start()) {
    err << "tracer-run: the content in " << content.string() << " could not be loaded\n";
    return 1;
  }
  const int shipped = game.ShippedLevels();
  // The number of levels is known only after Start, so the parser could not check it. LevelRange
  // keeps the last level from being below the first, so testing the last covers both.
  if (wanted.lastLevel > shipped) {
    err << "tracer-run: --levels " << wanted.firstLevel << "-" << wanted.lastLevel
        << ": the content has " << shipped << " level" << (shipped == 1 ? "" : "s")
        << (shipped > 0 ? " (Level1 to Level" + std::to_string(shipped) + ")" : std::string())
        << "\nRun 'tracer-run --help' for the options.\n";
    return kUsageErrorExit;
  }

  std::vector<LevelRecord> records;
  for (int level = wanted.firstLevel; level <= wanted.lastLevel; ++level) {
    // PlayLevel takes no number; `level` only counts the calls, so a range of 3-7 makes five of
    // them.
    records.push_back(game.PlayLevel());
    out << ProgressLine(records.back()) << '\n' << std::flush;
  }
  const double realSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  int won = 0;
  long long frames = 0;
  float earnings = 0;
  for (const LevelRecord& r : records) {
    won += r.won ? 1 : 0;
    frames += r.frames;
    earnings += r.earnings;
  }
  const double simulated = static_cast<double>(frames) * simulation.step;
  out << fmt::format(
      "Won {} of {} levels; earnings {:.1f} in all; balance {:.1f}; evolve {}; {} frames, "
      "{:.1f} s simulated in {:.2f} s real ({:.0f}x real time)\n",
      won, records.size(), earnings, records.empty() ? 0.0f : records.back().balance,
      records.empty() ? 0 : records.back().evolveIndex, frames, simulated, realSeconds,
      realSeconds > 0 ? simulated / realSeconds : 0.0);

  if (!wanted.csv.empty()) {
    std::ofstream file(wanted.csv, std::ios::trunc);
    file << kCsvHeader << '\n';
    for (const LevelRecord& r : records) file << CsvRow(r) << '\n';
    // If the file did not open, the writes above did nothing and the stream is still in a failed
    // state, so one test here is enough to catch it.
    if (!file) {
      err << "tracer-run: --csv " << wanted.csv << ": could not be written\n";
      return 1;
    }
  }
  // Tested last, so the summary and the table are already out when logged errors turn the status
  // into 1.
  if (errors.Errors() > 0) {
    err << "tracer-run: the game logged " << errors.Errors() << " error"
        << (errors.Errors() == 1 ? "" : "s") << " during the simulation\n";
    return 1;
  }
  return 0;
}

}  // namespace TracerRun

// The simulator end to end on the shipped content: the same seed gives the same table twice,
// byte for byte; a range past the shipped levels is one clear message and a usage exit; and
// content that cannot be played makes the run fail.

#include "app/simulate.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/prefs/scoped_temp_directory.h"

namespace TracerRun {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Options Simulate(int first, int last) {
  Options options;
  options.mode = Options::Mode::Simulate;
  options.simulate.firstLevel = first;
  options.simulate.lastLevel = last;
  options.simulate.buy = true;
  options.simulate.seed = 7;
  return options;
}

TEST(Simulate, TheSameSeedWritesTheSameTableTwice) {
  TestSupport::ScopedTempDirectory dir;
  std::string tables[2];
  for (int run = 0; run < 2; ++run) {
    Options options = Simulate(1, 2);
    options.simulate.csv = (dir.Path() / ("run" + std::to_string(run) + ".csv")).string();
    std::ostringstream out, err;
    ASSERT_EQ(RunSimulation(options, TRACER_CONTENT_DIR, out, err), 0) << err.str();
    tables[run] = ReadAll(options.simulate.csv);
    // One progress line per level and the summary.
    EXPECT_NE(out.str().find("Level  1  won"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Won 2 of 2 levels"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("x real time"), std::string::npos) << out.str();
  }
  EXPECT_EQ(tables[0], tables[1]);
  EXPECT_EQ(tables[0].rfind("level,won,run_time,earnings,balance,evolve_index,upgrades_bought,"
                            "shots_fired,frames,power\n1,1,",
                            0),
            0u)
      << tables[0];
}

TEST(Simulate, LevelsPastTheShippedOnesAreOneClearMessage) {
  std::ostringstream out, err;
  EXPECT_EQ(RunSimulation(Simulate(1, 999), TRACER_CONTENT_DIR, out, err), kUsageErrorExit);
  EXPECT_EQ(err.str()
                .substr(0, err.str().find('\n'))
                .rfind("tracer-run: --levels 1-999: the "
                       "content has ",
                       0),
            0u)
      << err.str();
  EXPECT_EQ(out.str(), "") << "nothing was played";
}

TEST(Simulate, AGameThatCannotLoadItsContentFails) {
  TestSupport::ScopedTempDirectory empty;
  std::ostringstream out, err;
  EXPECT_EQ(RunSimulation(Simulate(1, 1), empty.Path(), out, err), 1);
  EXPECT_NE(err.str().find("could not be loaded"), std::string::npos) << err.str();
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace TracerRun

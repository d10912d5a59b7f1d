#include <gtest/gtest.h>

#include "engine/core/log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests assert on behaviour, not on log text; keep the output readable.
  Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
  return RUN_ALL_TESTS();
}

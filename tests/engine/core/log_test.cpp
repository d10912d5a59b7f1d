/*
 * Checks that a capture keeps Debug lines only when created with LogLevel::Debug.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(LogTest, DebugLinesAreKeptOnlyByCapturesThatAskForThem) {
  {
    // The inner scope ends this capture before the default one starts, so each is tested alone.
    ScopedLogCapture everything(LogLevel::Debug);
    Log::Debug("detail");
    Log::Info("news");
    EXPECT_EQ(everything.Entries().size(), 2u);
  }
  ScopedLogCapture usual;
  Log::Debugf("detail {}", 1);
  Log::Info("news");
  ASSERT_EQ(usual.Entries().size(), 1u);
  EXPECT_EQ(usual.Entries()[0].level, LogLevel::Info);
}

}  // namespace
}  // namespace Engine

/*
 * Turns a start, win or loss into a run of calls on optional assets; no flag marks a run as over,
 * so calling WinGame twice advances progression twice.
 */
#include "framework/utilities/game_manager.h"

#include "framework/utilities/camera_feedback.h"
#include "framework/utilities/level_system.h"
#include "framework/utilities/orvane_analytics_reporter.h"

namespace Framework::Utilities {

void GameManager::StartGame() {
  if (onGameStarted) onGameStarted->Raise();
  if (orvaneAnalyticsReporter) orvaneAnalyticsReporter->ReportLevelStart();
}

void GameManager::WinGame() {
  // Raises onLevelPassed itself, so that channel fires ahead of the shake, the sound and
  // onGameWon.
  if (levelSystem) levelSystem->ProceedToNextLevel();
  if (cameraFeedback) cameraFeedback->Shake(ShakeTypes::Medium);
  if (winSound) winSound();
  if (onGameWon) onGameWon->Raise();
  if (onGameEnded) onGameEnded->Raise();
}

void GameManager::LoseGame() {
  ReportLose();
  if (cameraFeedback) cameraFeedback->Shake(ShakeTypes::Medium);
  if (onGameLost) onGameLost->Raise();
  if (onGameEnded) onGameEnded->Raise();
}

}  // namespace Framework::Utilities

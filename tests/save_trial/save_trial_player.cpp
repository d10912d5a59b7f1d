// save_trial_player: the whole game, headless, on the shipped main scene with short levels and
// the real file preferences, playing and buying for as long as it is left running. The save
// trial test starts it, kills it at a random moment and loads what it left on disk.
//
//   save_trial_player <data dir> <page file> [paced]
//
// The frames step a fixed 1/60 s, and the preferences clock follows the frames, so "a second
// of play" is sixty frames however fast the machine is. Unpaced (the default), frames follow
// each other at once and a save comes every few milliseconds, so that many kills land inside
// one. Paced, each frame waits for its turn on the wall clock as the windowed game does.

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "engine/prefs/file_preferences_backend.h"
#include "game/support/flow_session.h"
#include "save_trial_page.h"

namespace {

using GameAssets::Scripts::Testing::FlowSession;

int64_t MonotonicMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The real file backend with its writer thread, as the game runs it, telling the page which
// frame each save holds and when it is done. An in-play save is "under way" from the moment its
// values are handed to the writer; the page hears that it is done when the store next asks.
class ReportingBackend final : public Engine::PreferencesBackend {
 public:
  ReportingBackend(const std::filesystem::path& dir, SaveTrial::Page& page)
      : file_(dir), page_(page) {
    file_.StartBackgroundWriter();
  }
  Map Load() override { return file_.Load(); }
  bool Save(const Map& values) override {
    const int64_t mark = Begin(values);
    const bool ok = file_.Save(values);
    if (ok)
      page_.saved.store(mark);
    else
      page_.failures.fetch_add(1);
    return ok;
  }
  bool SaveInBackground(const Map& values) override {
    handed_ = Begin(values);
    const bool ok = file_.SaveInBackground(values);
    if (!ok) page_.failures.fetch_add(1);
    return ok;
  }
  BackgroundSave CheckBackgroundSave(bool wait) override {
    const BackgroundSave result = file_.CheckBackgroundSave(wait);
    if (result == BackgroundSave::Written && handed_ > page_.saved.load())
      page_.saved.store(handed_);
    if (result == BackgroundSave::Failed) page_.failures.fetch_add(1);
    return result;
  }

 private:
  int64_t Begin(const Map& values) {
    int64_t mark = -1;
    if (auto it = values.find(SaveTrial::kFrameKey); it != values.end())
      if (const int32_t* frame = std::get_if<int32_t>(&it->second)) mark = *frame;
    page_.saving.store(mark);
    page_.saves.fetch_add(1);
    return mark;
  }

  Engine::FilePreferencesBackend file_;
  SaveTrial::Page& page_;
  int64_t handed_ = -1;  // the mark of the latest in-play save handed to the writer
};

SaveTrial::Page* MapPage(const char* path) {
  const int fd = ::open(path, O_RDWR | O_CLOEXEC);
  if (fd < 0) return nullptr;
  void* memory =
      ::mmap(nullptr, sizeof(SaveTrial::Page), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  ::close(fd);
  return memory == MAP_FAILED ? nullptr : static_cast<SaveTrial::Page*>(memory);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: save_trial_player <data dir> <page file> [paced]\n");
    return 2;
  }
  SaveTrial::Page* page = MapPage(argv[2]);
  if (!page) {
    std::fprintf(stderr, "save_trial_player: cannot map %s\n", argv[2]);
    return 2;
  }
  const bool paced = argc > 3 && std::strcmp(argv[3], "paced") == 0;

  int64_t frame = 0;
  const auto start = std::chrono::steady_clock::now();
  FlowSession::Options options;
  options.prefs = std::make_unique<ReportingBackend>(argv[1], *page);
  options.clock = [&] { return start + std::chrono::microseconds(frame * 1000000 / 60); };
  FlowSession session(std::move(options));
  Engine::PreferencesStore& prefs = session.world.Prefs();
  frame = prefs.GetInt(SaveTrial::kFrameKey);
  const int64_t firstFrame = frame;

  // Progress goes on every frame, as play time does: the mark is what a kill may lose.
  auto next = std::chrono::steady_clock::now();
  Engine::Subscription ticks = session.world.EveryUpdate().Subscribe([&] {
    if (paced) {
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
    }
    ++frame;
    prefs.SetInt(SaveTrial::kFrameKey, static_cast<int32_t>(frame));
    prefs.SetString(SaveTrial::kClockKey, std::to_string(MonotonicMs()));
    if (frame > firstFrame + 1) page->frame.store(frame - 1);
  });

  if (!session.WaitForLevel(0)) return 1;
  for (;;) {
    // Between runs: try to buy an upgrade (it goes through when the wallet allows).
    const int32_t before = prefs.GetInt("fireRateUpgradeLevel", 1);
    session.Tap(session.ShopButton());
    if (prefs.GetInt("fireRateUpgradeLevel", 1) != before) page->purchases.fetch_add(1);
    if (!session.PlayLevel()) return 1;
    page->levelsWon.fetch_add(1);
    if (!session.NextLevel()) return 1;
  }
}

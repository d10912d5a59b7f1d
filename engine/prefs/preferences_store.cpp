#include "engine/prefs/preferences_store.h"

#include <bit>
#include <iterator>
#include <utility>

namespace Engine {
namespace {

// Floats compare by their bits: a NaN stored again is no change, and 0 and -0 are different
// values to keep (both survive a save and must not be merged by a write that was skipped).
bool SameValue(const PreferencesBackend::Value& a, const PreferencesBackend::Value& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a))
    return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
  return a == b;
}

template <class T>
const T* Find(const PreferencesBackend::Map& values, std::string_view key) {
  auto it = values.find(key);
  if (it == values.end()) return nullptr;
  return std::get_if<T>(&it->second);
}

}  // namespace

void PreferencesEntryStock::Refill() {
  spare_.reserve(kEntries);
  Map maker;
  while (spare_.size() < kEntries) {
    std::string key;
    key.reserve(kKeyRoom);
    maker.emplace(std::move(key), PreferencesBackend::Value{});
    spare_.push_back(maker.extract(maker.begin()));
  }
}

PreferencesEntryStock::Map::iterator PreferencesEntryStock::Insert(
    Map& map, Map::const_iterator hint, std::string_view key, PreferencesBackend::Value value) {
  if (spare_.empty()) return map.emplace_hint(hint, std::string(key), std::move(value));
  Map::node_type entry = std::move(spare_.back());
  spare_.pop_back();
  entry.key().assign(key);
  entry.mapped() = std::move(value);
  return map.insert(hint, std::move(entry));
}

PreferencesEntryStock::Map::iterator PreferencesEntryStock::Erase(Map& map, Map::iterator at) {
  auto next = std::next(at);
  if (spare_.size() < kEntries)
    spare_.push_back(map.extract(at));
  else
    map.erase(at);
  return next;
}

bool MemoryPreferencesBackend::Save(const Map& values) {
  auto out = saved.begin();
  for (const auto& [key, value] : values) {
    while (out != saved.end() && out->first < key) out = stock_.Erase(saved, out);
    if (out != saved.end() && out->first == key) {
      out->second = value;
      ++out;
    } else {
      stock_.Insert(saved, out, key, value);
    }
  }
  while (out != saved.end()) out = stock_.Erase(saved, out);
  ++saveCount;
  return true;
}

PreferencesStore::PreferencesStore(std::unique_ptr<PreferencesBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<MemoryPreferencesBackend>()) {
  values_ = backend_->Load();
}

int32_t PreferencesStore::GetInt(std::string_view key, int32_t defaultValue) const {
  const int32_t* v = Find<int32_t>(values_, key);
  return v ? *v : defaultValue;
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
  const float* v = Find<float>(values_, key);
  return v ? *v : defaultValue;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* v = Find<std::string>(values_, key);
  return v ? *v : std::string(defaultValue);
}

void PreferencesStore::Put(std::string_view key, PreferencesBackend::Value value) {
  auto it = values_.lower_bound(key);
  if (it == values_.end() || it->first != key) {
    stock_.Insert(values_, it, key, std::move(value));
    dirty_ = true;
    return;
  }
  if (SameValue(it->second, value)) return;
  it->second = std::move(value);
  dirty_ = true;
}

void PreferencesStore::SetInt(std::string_view key, int32_t value) { Put(key, value); }

void PreferencesStore::SetFloat(std::string_view key, float value) { Put(key, value); }

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
  // A key that holds text already takes the new text into its own storage.
  auto it = values_.find(key);
  if (it != values_.end())
    if (std::string* text = std::get_if<std::string>(&it->second)) {
      if (*text == value) return;
      text->assign(value);
      dirty_ = true;
      return;
    }
  Put(key, std::string(value));
}

bool PreferencesStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void PreferencesStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  stock_.Erase(values_, it);
  dirty_ = true;
}

void PreferencesStore::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

bool PreferencesStore::Flush() {
  // An asked-for write comes at a scene change, a pause or the end, not in a frame of play:
  // the time to make the entries that new keys took.
  stock_.Refill();
  // With nothing new since, the values a background write took are the latest: seeing that
  // write through is enough. A write of newer values waits for it inside the backend.
  if (awaitingWrite_ && !dirty_) {
    awaitingWrite_ = false;
    if (backend_->CheckBackgroundSave(true) == PreferencesBackend::BackgroundSave::Failed)
      dirty_ = true;
  }
  if (!dirty_) return true;
  awaitingWrite_ = false;
  return Write();
}

bool PreferencesStore::Write() {
  if (!dirty_) return true;
  if (!backend_->Save(values_)) return false;
  dirty_ = false;
  return true;
}

bool PreferencesStore::FlushIfDue(std::chrono::steady_clock::time_point now) {
  bool failed = false;
  if (awaitingWrite_) {
    switch (backend_->CheckBackgroundSave(false)) {
      case PreferencesBackend::BackgroundSave::Running:
        break;
      case PreferencesBackend::BackgroundSave::Written:
        awaitingWrite_ = false;
        break;
      case PreferencesBackend::BackgroundSave::Failed:
        // The changes it held are still unsaved; they go again at the next due time.
        awaitingWrite_ = false;
        dirty_ = true;
        failed = true;
        break;
    }
  }
  if (!dirty_) return !failed;
  if (lastWrite_ && now - *lastWrite_ < minInterval_) return !failed;
  // A failed attempt also waits out the interval: a full disk is not retried every frame.
  lastWrite_ = now;
  if (!backend_->SaveInBackground(values_)) return false;
  dirty_ = false;
  awaitingWrite_ = true;
  return !failed;
}

}  // namespace Engine

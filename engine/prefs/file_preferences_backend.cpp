#include "engine/prefs/file_preferences_backend.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

static_assert(std::numeric_limits<float>::is_iec559, "floats are saved as IEEE 754 singles");

constexpr int kFormatVersion = 1;
constexpr std::string_view kFileName = "prefs.json";
constexpr std::string_view kTemporaryPrefix = "prefs.json.tmp.";

std::string ErrorText(int error) {
  return std::error_code(error, std::generic_category()).message();
}

// Missing: no file, start fresh. NotAFile: the name holds something that can never be the
// file (a directory, a pipe), which only a person can sort out, so it is moved out of the way.
// Unavailable: the file could not be read this time, for reasons that pass (no descriptor
// free, no memory, an I/O error, no permission), and may well hold good progress.
enum class ReadOutcome { Read, Missing, NotAFile, Unavailable };

ReadOutcome ReadWholeFile(const fs::path& path, const FilePreferencesBackend::ReadCalls& calls,
                          std::string& text, int& error) {
  text.clear();
  // Non-blocking so that a pipe someone left under the file's name cannot hang the start.
  const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
  const int fd = calls.open ? calls.open(path.c_str(), flags) : ::open(path.c_str(), flags);
  if (fd < 0) {
    error = errno;
    return error == ENOENT || error == ENOTDIR ? ReadOutcome::Missing : ReadOutcome::Unavailable;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    error = errno;
    ::close(fd);
    return ReadOutcome::Unavailable;
  }
  if (!S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    return ReadOutcome::NotAFile;
  }
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n =
        calls.read ? calls.read(fd, buffer, sizeof buffer) : ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      ::close(fd);
      return ReadOutcome::Unavailable;
    }
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return ReadOutcome::Read;
}

bool WriteAll(int fd, std::string_view data, int& error) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The shortest decimal that reads back as this float, held as the double nearest to it, so the
// file says 0.1 rather than 0.10000000149011612. Double rounding could in principle land on
// another float; then the float's exact value is written instead, which always reads back.
double FloatForFile(float value) {
  char digits[64];
  const auto printed = std::to_chars(digits, digits + sizeof digits, value);
  double shortest = 0.0;
  const auto parsed = std::from_chars(digits, printed.ptr, shortest);
  if (printed.ec != std::errc{} || parsed.ec != std::errc{} ||
      std::bit_cast<uint32_t>(static_cast<float>(shortest)) != std::bit_cast<uint32_t>(value))
    return static_cast<double>(value);
  return shortest;
}

json FloatToJson(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return FloatForFile(value);
}

// True for well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;  // the range of the byte after the lead
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (text.size() - i < length) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto byte = static_cast<unsigned char>(text[i + k]);
      if (byte < (k == 1 ? low : 0x80) || byte > (k == 1 ? high : 0xBF)) return false;
    }
    i += length;
  }
  return true;
}

constexpr std::string_view kHexDigits = "0123456789abcdef";

std::string ToHex(std::string_view bytes) {
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    hex += kHexDigits[static_cast<unsigned char>(c) >> 4];
    hex += kHexDigits[static_cast<unsigned char>(c) & 0xF];
  }
  return hex;
}

// The same text through the JSON library: for a store with a key that is not UTF-8, which the
// library saves with replacement characters.
std::string EncodeThroughJson(const PreferencesBackend::Map& values) {
  json ints = json::object();
  json floats = json::object();
  json strings = json::object();
  json byteStrings = json::object();
  for (const auto& [key, value] : values) {
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
      ints[key] = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      floats[key] = FloatToJson(*f);
    } else if (const std::string* s = std::get_if<std::string>(&value)) {
      // JSON text is UTF-8; any other bytes would come back as replacement characters.
      if (IsUtf8(*s))
        strings[key] = *s;
      else
        byteStrings[key] = ToHex(*s);
    }
  }
  json root = {{"version", kFormatVersion},
               {"ints", std::move(ints)},
               {"floats", std::move(floats)},
               {"strings", std::move(strings)}};
  if (!byteStrings.empty()) root["byteStrings"] = std::move(byteStrings);
  // A key that is not UTF-8 cannot go into JSON; it is saved with replacement characters
  // rather than refusing to save the whole store.
  return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

bool KeysAreUtf8(const PreferencesBackend::Map& values) {
  for (const auto& entry : values)
    if (!IsUtf8(entry.first)) return false;
  return true;
}

// A JSON string of UTF-8 text, escaped as the JSON library escapes it.
void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += "\\u00";
          out += kHexDigits[static_cast<unsigned char>(c) >> 4];
          out += kHexDigits[static_cast<unsigned char>(c) & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void AppendHex(std::string& out, std::string_view bytes) {
  out += '"';
  for (const char c : bytes) {
    out += kHexDigits[static_cast<unsigned char>(c) >> 4];
    out += kHexDigits[static_cast<unsigned char>(c) & 0xF];
  }
  out += '"';
}

// A float as the JSON library prints the double it is saved as: the shortest digits, with
// ".0" on a whole number so it reads back as a float.
void AppendFloat(std::string& out, float value) {
  if (std::isnan(value)) {
    out += "\"nan\"";
    return;
  }
  if (std::isinf(value)) {
    out += value > 0 ? "\"inf\"" : "\"-inf\"";
    return;
  }
  char digits[64];
  const auto printed = std::to_chars(digits, digits + sizeof digits, FloatForFile(value));
  const std::string_view text(digits, static_cast<size_t>(printed.ptr - digits));
  out += text;
  if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void AppendInt(std::string& out, int32_t value) {
  char digits[16];
  const auto printed = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, printed.ptr);
}

enum class Section { ByteStrings, Floats, Ints, Strings };

bool InSection(Section section, const PreferencesBackend::Value& value) {
  switch (section) {
    case Section::Ints:
      return std::holds_alternative<int32_t>(value);
    case Section::Floats:
      return std::holds_alternative<float>(value);
    case Section::Strings: {
      const std::string* s = std::get_if<std::string>(&value);
      return s && IsUtf8(*s);
    }
    case Section::ByteStrings: {
      const std::string* s = std::get_if<std::string>(&value);
      return s && !IsUtf8(*s);
    }
  }
  return false;
}

// One section, "name": {...}, in the library's two-space layout at depth one.
void AppendSection(std::string& out, std::string_view name, Section section,
                   const PreferencesBackend::Map& values) {
  out += "  \"";
  out += name;
  out += "\": {";
  bool first = true;
  for (const auto& [key, value] : values) {
    if (!InSection(section, value)) continue;
    out += first ? "\n    " : ",\n    ";
    first = false;
    AppendQuoted(out, key);
    out += ": ";
    if (const int32_t* i = std::get_if<int32_t>(&value))
      AppendInt(out, *i);
    else if (const float* f = std::get_if<float>(&value))
      AppendFloat(out, *f);
    else if (section == Section::Strings)
      AppendQuoted(out, std::get<std::string>(value));
    else
      AppendHex(out, std::get<std::string>(value));
  }
  out += first ? "}" : "\n  }";
}

// The file's text, written into `out` whose storage is kept from save to save, so that the
// end-of-frame writes allocate nothing once it has grown to the store. The sections come in
// the order and layout the JSON library gives them, so the file reads the same either way.
void Encode(const PreferencesBackend::Map& values, std::string& out) {
  if (!KeysAreUtf8(values)) {
    out = EncodeThroughJson(values);
    return;
  }
  out.clear();
  out += "{\n";
  bool bytes = false;
  for (const auto& entry : values) bytes = bytes || InSection(Section::ByteStrings, entry.second);
  if (bytes) {
    AppendSection(out, "byteStrings", Section::ByteStrings, values);
    out += ",\n";
  }
  AppendSection(out, "floats", Section::Floats, values);
  out += ",\n";
  AppendSection(out, "ints", Section::Ints, values);
  out += ",\n";
  AppendSection(out, "strings", Section::Strings, values);
  out += ",\n  \"version\": ";
  AppendInt(out, kFormatVersion);
  out += "\n}\n";
}

std::optional<int32_t> IntFromJson(const json& j) {
  if (j.is_number_unsigned()) {
    const uint64_t u = j.get<uint64_t>();
    if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
      return static_cast<int32_t>(u);
    return std::nullopt;
  }
  if (j.is_number_integer()) {
    const int64_t i = j.get<int64_t>();
    if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max())
      return static_cast<int32_t>(i);
  }
  return std::nullopt;
}

std::optional<float> FloatFromJson(const json& j) {
  if (j.is_number_float()) {
    const float f = static_cast<float>(j.get<double>());
    if (std::isinf(f)) return std::nullopt;
    return f;
  }
  if (j.is_number_unsigned()) return static_cast<float>(j.get<uint64_t>());
  if (j.is_number_integer()) return static_cast<float>(j.get<int64_t>());
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (s == "inf") return std::numeric_limits<float>::infinity();
    if (s == "-inf") return -std::numeric_limits<float>::infinity();
  }
  return std::nullopt;
}

std::optional<std::string> StringFromJson(const json& j) {
  if (j.is_string()) return j.get<std::string>();
  return std::nullopt;
}

std::optional<std::string> StringFromHex(const json& j) {
  if (!j.is_string()) return std::nullopt;
  const std::string& hex = j.get_ref<const std::string&>();
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    const size_t high = kHexDigits.find(hex[i]);
    const size_t low = kHexDigits.find(hex[i + 1]);
    if (high == std::string_view::npos || low == std::string_view::npos) return std::nullopt;
    bytes += static_cast<char>(high << 4 | low);
  }
  return bytes;
}

// Why a parsed document is not a preferences file, or empty when it is one.
std::string ShapeProblem(const json& root) {
  if (!root.is_object()) return "the file is not a JSON object";
  const auto version = root.find("version");
  if (version == root.end() || !version->is_number_integer() ||
      version->get<int64_t>() != kFormatVersion)
    return "the file is not version 1 of the preferences format";
  for (const char* section : {"ints", "floats", "strings", "byteStrings"}) {
    const auto it = root.find(section);
    if (it != root.end() && !it->is_object())
      return std::string("the section \"") + section + "\" is not an object";
  }
  return {};
}

}  // namespace

FilePreferencesBackend::FilePreferencesBackend(std::filesystem::path directory)
    : directory_(std::move(directory)),
      file_(directory_ / kFileName),
      // One temporary per process: two copies of the game saving at once must not write into
      // the same half-finished file.
      temporary_(directory_ / (std::string(kTemporaryPrefix) + std::to_string(::getpid()))) {}

PreferencesBackend::Map FilePreferencesBackend::Load() {
  RemoveStaleTemporaries();
  std::string text;
  int error = 0;
  ReadOutcome outcome = ReadWholeFile(file_, readCalls_, text, error);
  // A passing failure often clears within milliseconds (a descriptor freed, a signal gone);
  // the waits stay short because this runs while the game starts.
  for (const auto wait : {std::chrono::milliseconds(1), std::chrono::milliseconds(4),
                          std::chrono::milliseconds(16)}) {
    if (outcome != ReadOutcome::Unavailable) break;
    std::this_thread::sleep_for(wait);
    outcome = ReadWholeFile(file_, readCalls_, text, error);
  }
  switch (outcome) {
    case ReadOutcome::Missing:
      return {};
    case ReadOutcome::NotAFile:
      KeepAside("the file is not a regular file (" + ErrorText(error) + ")");
      return {};
    case ReadOutcome::Unavailable:
      // A fresh file written now would replace progress that is probably still there.
      readOnly_ = true;
      Log::Warningf(
          "Preferences: cannot read the file ({}), {}, left it as it is and started with "
          "defaults; changes made in this session will not be saved",
          ErrorText(error), file_.string());
      return {};
    case ReadOutcome::Read:
      break;
  }
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    KeepAside(text.empty() ? "the file is empty"
                           : "the file is not valid JSON (damaged or cut short)");
    return {};
  }
  if (std::string problem = ShapeProblem(root); !problem.empty()) {
    KeepAside(problem);
    return {};
  }

  Map values;
  const auto take = [&](const char* section, const char* kindName, auto convert) {
    const auto it = root.find(section);
    if (it == root.end()) return;
    for (const auto& [key, entry] : it->items()) {
      auto value = convert(entry);
      if (!value) {
        Log::Warningf("Preferences: entry \"{}.{}\" is not {}, {}, skipped it", section, key,
                      kindName, file_.string());
      } else if (!values.emplace(key, std::move(*value)).second) {
        Log::Warningf(
            "Preferences: entry \"{}.{}\" repeats a key of another section, {}, skipped it",
            section, key, file_.string());
      }
    }
  };
  take("ints", "a 32-bit integer", IntFromJson);
  take("floats", "a float", FloatFromJson);
  take("strings", "a string", StringFromJson);
  take("byteStrings", "a string of hex digit pairs", StringFromHex);
  return values;
}

bool FilePreferencesBackend::Save(const Map& values) {
  if (readOnly_) return false;  // warned once, when the file could not be read
  std::unique_lock lock(mutex_);
  // These values are newer than any waiting; a write under way finishes before this one.
  pendingReady_ = false;
  idle_.wait(lock, [this] { return !busy_; });
  WarnWriterFailures(lock);
  lock.unlock();

  Encode(values, text_);
  // Room to spare, so that a store that grows by a few digits does not grow the text each time.
  if (text_.capacity() < 2 * text_.size()) text_.reserve(2 * text_.size());
  const std::optional<Failure> failure = WriteFile(text_);
  lock.lock();
  const bool warn = Settle(failure);
  latest_ = failure ? BackgroundSave::Failed : BackgroundSave::Written;
  lock.unlock();
  if (warn) Warn(*failure);
  return !failure;
}

void FilePreferencesBackend::StartBackgroundWriter() {
#ifndef __EMSCRIPTEN__
  if (!writer_.joinable()) writer_ = std::thread([this] { RunWriter(); });
#endif
}

bool FilePreferencesBackend::SaveInBackground(const Map& values) {
  if (!writer_.joinable()) return Save(values);
  if (readOnly_) return false;
  std::unique_lock lock(mutex_);
  WarnWriterFailures(lock);
  lock.unlock();

  Encode(values, text_);
  if (text_.capacity() < 2 * text_.size()) text_.reserve(2 * text_.size());
  lock.lock();
  // The text waiting, if any, is older: it is dropped and its buffer becomes the next text_.
  pending_.swap(text_);
  pendingReady_ = true;
  latest_ = BackgroundSave::Running;
  lock.unlock();
  wake_.notify_one();
  return true;
}

PreferencesBackend::BackgroundSave FilePreferencesBackend::CheckBackgroundSave(bool wait) {
  std::unique_lock lock(mutex_);
  if (wait) idle_.wait(lock, [this] { return !pendingReady_ && !busy_; });
  const BackgroundSave latest = latest_;
  WarnWriterFailures(lock);
  return latest;
}

void FilePreferencesBackend::RunWriter() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Text still waiting is written before the writer stops: a save handed over is not lost.
    wake_.wait(lock, [this] { return pendingReady_ || stopping_; });
    if (!pendingReady_) return;
    writing_.swap(pending_);
    pendingReady_ = false;
    busy_ = true;
    lock.unlock();
    const std::optional<Failure> failure = WriteFile(writing_);
    lock.lock();
    busy_ = false;
    if (Settle(failure) && unwarnedCount_ < unwarned_.size())
      unwarned_[unwarnedCount_++] = *failure;
    // A newer text is waiting: the outcome that counts is its own.
    if (!pendingReady_) latest_ = failure ? BackgroundSave::Failed : BackgroundSave::Written;
    idle_.notify_all();
  }
}

FilePreferencesBackend::~FilePreferencesBackend() {
  if (!writer_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  writer_.join();
  std::unique_lock lock(mutex_);
  WarnWriterFailures(lock);
}

void FilePreferencesBackend::WarnWriterFailures(std::unique_lock<std::mutex>& lock) {
  if (unwarnedCount_ == 0) return;
  const std::array<Failure, 8> failures = unwarned_;
  const size_t count = std::exchange(unwarnedCount_, 0);
  // The log is written from this thread only, and never under the lock the writer takes.
  lock.unlock();
  for (size_t i = 0; i < count; ++i) Warn(failures[i]);
  lock.lock();
}

std::optional<FilePreferencesBackend::Failure> FilePreferencesBackend::WriteFile(
    std::string_view text) {
  std::error_code ec;
  fs::create_directories(directory_, ec);
  if (ec) return Fail(Step::CreateDirectory, ec.value());

  const int fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(Step::OpenTemporary, errno);
  int error = 0;
  if (!WriteAll(fd, text, error)) {
    ::close(fd);
    return Fail(Step::Write, error);
  }
  // The data must be on disk before the rename makes it the file, or a power cut could leave
  // a renamed but empty file in place of the good one.
  if (::fsync(fd) != 0) {
    error = errno;
    ::close(fd);
    return Fail(Step::SyncFile, error);
  }
  if (::close(fd) != 0) return Fail(Step::Close, errno);
  if (::rename(temporary_.c_str(), file_.c_str()) != 0) return Fail(Step::Rename, errno);

  // The rename itself lives in the directory; without this a power cut could bring back the
  // old file.
  const int dirFd = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return Fail(Step::SyncDirectory, errno);
  const bool synced = ::fsync(dirFd) == 0;
  error = errno;
  ::close(dirFd);
  // Some file systems cannot sync a directory at all; the rename is as durable as they allow.
  if (!synced && error != EINVAL && error != ENOTSUP) return Fail(Step::SyncDirectory, error);
  return std::nullopt;
}

FilePreferencesBackend::Failure FilePreferencesBackend::Fail(Step step, int error) {
  if (step != Step::CreateDirectory && step != Step::OpenTemporary && step != Step::SyncDirectory)
    ::unlink(temporary_.c_str());
  return {step, error};
}

bool FilePreferencesBackend::Settle(const std::optional<Failure>& failure) {
  if (!failure) {
    reported_.clear();
    return false;
  }
  // Saves are retried every second; one warning per kind of failure is enough to diagnose it.
  return reported_.emplace(failure->step, failure->error).second;
}

void FilePreferencesBackend::Warn(const Failure& failure) const {
  const char* what = "";
  switch (failure.step) {
    case Step::CreateDirectory:
      what = "cannot create the data directory";
      break;
    case Step::OpenTemporary:
      what = "cannot create the temporary file";
      break;
    case Step::Write:
      what = "cannot write the temporary file";
      break;
    case Step::SyncFile:
      what = "cannot sync the temporary file";
      break;
    case Step::Close:
      what = "cannot close the temporary file";
      break;
    case Step::Rename:
      what = "cannot replace the file";
      break;
    case Step::SyncDirectory:
      what = "cannot sync the data directory";
      break;
  }
  const Step step = failure.step;
  const fs::path& where = step == Step::CreateDirectory || step == Step::SyncDirectory ? directory_
                          : step == Step::Rename                                       ? file_
                                                                                       : temporary_;
  Log::Warningf("Preferences: {} ({}), {}, kept the values in memory and will try again", what,
                ErrorText(failure.error), where.string());
}

void FilePreferencesBackend::KeepAside(std::string_view what) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const std::string stamp =
      std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
  // Never rename over a file kept aside earlier in the same second.
  fs::path target;
  for (int attempt = 1; attempt <= 100; ++attempt) {
    fs::path candidate =
        directory_ / (attempt > 1 ? fmt::format("{}.corrupt-{}-{}", kFileName, stamp, attempt)
                                  : fmt::format("{}.corrupt-{}", kFileName, stamp));
    struct stat info {};
    if (::lstat(candidate.c_str(), &info) != 0 && errno == ENOENT) {
      target = std::move(candidate);
      break;
    }
  }
  if (target.empty()) {
    Log::Warningf(
        "Preferences: {}, {}, could not find a free name to keep it aside, started with "
        "defaults",
        what, file_.string());
    return;
  }
  if (::rename(file_.c_str(), target.c_str()) != 0) {
    Log::Warningf("Preferences: {}, {}, could not keep it aside ({}), started with defaults", what,
                  file_.string(), ErrorText(errno));
    return;
  }
  Log::Warningf("Preferences: {}, {}, kept it aside as {} and started with defaults", what,
                file_.string(), target.string());
}

void FilePreferencesBackend::RemoveStaleTemporaries() {
  std::vector<fs::path> stale;
  std::error_code ec;
  for (auto it = fs::directory_iterator(directory_, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(kTemporaryPrefix)) continue;
    const char* first = name.data() + kTemporaryPrefix.size();
    const char* last = name.data() + name.size();
    pid_t pid = 0;
    const auto parsed = std::from_chars(first, last, pid);
    if (parsed.ec != std::errc{} || parsed.ptr != last || pid <= 0) continue;
    // Only a save whose process is gone is abandoned; a live copy of the game may be mid-save.
    if (pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH) stale.push_back(it->path());
  }
  for (const fs::path& path : stale) fs::remove(path, ec);
}

}  // namespace Engine

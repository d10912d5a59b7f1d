#include "engine/data/json_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <unordered_set>

namespace Engine {
namespace {

// A first pass that finds the first error, or nesting too deep to build (the DOM parser would
// follow it as deep as memory goes). The document itself comes from the DOM parser.
class ErrorFinder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return Enter(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return Leave(); }
  bool start_array(std::size_t) override { return Enter(); }
  bool end_array() override { return Leave(); }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& ex) override {
    found = true;
    this->position = position;
    message = ex.what();
    return false;
  }

  bool found = false;
  bool tooDeep = false;
  std::size_t position = 0;
  std::string message;

 private:
  bool Enter() {
    tooDeep = ++depth_ > kMaxJsonDepth;
    return !tooDeep;
  }
  bool Leave() {
    --depth_;
    return true;
  }
  std::size_t depth_ = 0;
};

// Follows the DOM parser's events to know the JSON path of each value, notes keys given twice in
// one object (the DOM keeps only the last), and cuts arrays that are too long as they end.
class PathWatcher {
 public:
  explicit PathWatcher(std::vector<JsonTextNote>* notes) : notes_(notes) {}

  bool Event(nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using E = nlohmann::json::parse_event_t;
    switch (event) {
      case E::object_start:
      case E::array_start:
        frames_.push_back(Frame{event == E::object_start, ElementToken(), 0, std::string(), {}});
        break;
      case E::key:
        if (!frames_.empty() && parsed.is_string()) {
          Frame& object = frames_.back();
          object.key = parsed.get<std::string>();
          if (!object.keys.insert(object.key).second && notes_) {
            std::string path = Path();
            path += '/';
            AppendJsonPointerToken(path, object.key);
            notes_->push_back(
                JsonTextNote{JsonTextNote::Kind::DuplicateKey, std::move(path), 0, object.key});
          }
        }
        break;
      case E::value:
        if (!frames_.empty() && !frames_.back().object) ++frames_.back().next;
        break;
      case E::object_end:
        if (!frames_.empty()) frames_.pop_back();
        break;
      case E::array_end:
        if (parsed.is_array() && parsed.size() > kMaxJsonArrayElements) {
          if (notes_)
            notes_->push_back(
                JsonTextNote{JsonTextNote::Kind::LongArray, Path(), parsed.size(), {}});
          parsed.erase(parsed.begin() + static_cast<std::ptrdiff_t>(kMaxJsonArrayElements),
                       parsed.end());
        }
        if (!frames_.empty()) frames_.pop_back();
        break;
    }
    return true;
  }

 private:
  struct Frame {
    bool object;
    std::string token;                     // where this container sits in its parent
    std::size_t next;                      // arrays: index of the next element
    std::string key;                       // objects: the key of the member being read
    std::unordered_set<std::string> keys;  // objects: every key so far
  };

  // The token of a container that starts now, within the one around it.
  std::string ElementToken() {
    if (frames_.empty()) return std::string();
    Frame& around = frames_.back();
    if (around.object) return around.key;
    return std::to_string(around.next++);
  }
  std::string Path() const {
    std::string out;
    for (std::size_t i = 1; i < frames_.size(); ++i) {
      out += '/';
      AppendJsonPointerToken(out, frames_[i].token);
    }
    return out;
  }

  std::vector<Frame> frames_;
  std::vector<JsonTextNote>* notes_;
};

// nlohmann's text is "[json.exception.parse_error.101] parse error at line 1, column 2: why";
// the position is given separately, so keep the why.
std::string Reason(const std::string& what) {
  const std::size_t column = what.find("column ");
  const std::size_t colon = column == std::string::npos ? what.find(": ") : what.find(": ", column);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

bool WordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
         c == '_';
}

// The parser stops just past the offending token (a number or literal only ends at the next
// character); authors look for where the token starts.
std::size_t TokenStart(std::string_view text, std::size_t charactersRead) {
  if (charactersRead == 0) return 0;
  std::size_t i = charactersRead - 1;
  if (i >= text.size()) return text.size();
  if (!WordChar(text[i]) && text[i] != '"' && i > 0 && WordChar(text[i - 1])) --i;
  if (text[i] == '"') {
    for (std::size_t j = i; j-- > 0;)
      if (text[j] == '"' && (j == 0 || text[j - 1] != '\\')) return j;
    return i;
  }
  while (i > 0 && WordChar(text[i]) && WordChar(text[i - 1])) --i;
  return i;
}

}  // namespace

bool ParseJsonText(std::string_view text, nlohmann::json& out, JsonTextError& error,
                   std::vector<JsonTextNote>* notes) {
  ErrorFinder finder;
  const bool wellFormed = nlohmann::json::sax_parse(text.begin(), text.end(), &finder,
                                                    nlohmann::json::input_format_t::json,
                                                    /*strict=*/true, /*ignore_comments=*/true);
  if (wellFormed) {
    std::vector<JsonTextNote> found;
    PathWatcher watcher(&found);
    nlohmann::json parsed = nlohmann::json::parse(
        text.begin(), text.end(),
        [&watcher](int, nlohmann::json::parse_event_t event, nlohmann::json& value) {
          return watcher.Event(event, value);
        },
        /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (!parsed.is_discarded()) {
      out = std::move(parsed);
      if (notes) notes->insert(notes->end(), found.begin(), found.end());
      return true;
    }
  }
  if (finder.tooDeep) {
    error.line = 0;
    error.column = 0;
    error.message = "values nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return false;
  }
  const std::size_t offset = TokenStart(text, finder.position);
  const std::string_view before = text.substr(0, offset);
  const std::size_t lastNewline = before.rfind('\n');
  error.line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
  error.column =
      static_cast<int>(lastNewline == std::string_view::npos ? offset + 1 : offset - lastNewline);
  error.message = finder.found ? Reason(finder.message) : "not a JSON document";
  return false;
}

ReadFileStatus ReadTextFile(const std::filesystem::path& file, std::string& out,
                            std::uintmax_t maxBytes) {
  // Opened without blocking, so that a pipe by a content file's name cannot stall the game
  // waiting for a writer; the type is checked on the opened file, so it cannot change between
  // the check and the read.
  int fd = -1;
  do {
    fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0)
    return errno == ENOENT || errno == ENOTDIR ? ReadFileStatus::Missing
                                               : ReadFileStatus::Unreadable;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};

  struct stat info {};
  if (::fstat(fd, &info) != 0) return ReadFileStatus::Unreadable;
  if (!S_ISREG(info.st_mode)) return ReadFileStatus::NotRegularFile;
  if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > maxBytes)
    return ReadFileStatus::TooLarge;

  // The size is only a hint: the file may grow or shrink while it is read.
  std::string text;
  text.resize(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t used = 0;
  for (;;) {
    if (used == text.size()) {
      if (used > maxBytes) return ReadFileStatus::TooLarge;
      text.resize(std::min<std::uintmax_t>(maxBytes + 1, text.size() * 2 + 4096));
    }
    const ssize_t got = ::read(fd, text.data() + used, text.size() - used);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return ReadFileStatus::Unreadable;
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  if (used > maxBytes) return ReadFileStatus::TooLarge;
  text.resize(used);
  out = std::move(text);
  return ReadFileStatus::Ok;
}

void AppendJsonPointerToken(std::string& out, std::string_view token) {
  for (char c : token) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
}

}  // namespace Engine

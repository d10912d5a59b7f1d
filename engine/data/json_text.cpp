#include "engine/data/json_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace Engine {
namespace {

// Only listens for the first error; the document itself comes from the DOM parser.
class ErrorFinder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& ex) override {
    found = true;
    this->position = position;
    message = ex.what();
    return false;
  }

  bool found = false;
  std::size_t position = 0;
  std::string message;
};

// nlohmann's text is "[json.exception.parse_error.101] parse error at line 1, column 2: why";
// the position is given separately, so keep the why.
std::string Reason(const std::string& what) {
  const std::size_t column = what.find("column ");
  const std::size_t colon = column == std::string::npos ? what.find(": ") : what.find(": ", column);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

bool WordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == '_';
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

bool ParseJsonText(std::string_view text, nlohmann::json& out, JsonTextError& error) {
  nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr,
                                                /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (!parsed.is_discarded()) {
    out = std::move(parsed);
    return true;
  }
  ErrorFinder finder;
  nlohmann::json::sax_parse(text.begin(), text.end(), &finder, nlohmann::json::input_format_t::json,
                            /*strict=*/true, /*ignore_comments=*/true);
  const std::size_t offset = TokenStart(text, finder.position);
  const std::string_view before = text.substr(0, offset);
  const std::size_t lastNewline = before.rfind('\n');
  error.line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
  error.column = static_cast<int>(lastNewline == std::string_view::npos ? offset + 1 : offset - lastNewline);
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
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? ReadFileStatus::Missing : ReadFileStatus::Unreadable;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};

  struct stat info {};
  if (::fstat(fd, &info) != 0) return ReadFileStatus::Unreadable;
  if (!S_ISREG(info.st_mode)) return ReadFileStatus::NotRegularFile;
  if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > maxBytes) return ReadFileStatus::TooLarge;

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

}  // namespace Engine

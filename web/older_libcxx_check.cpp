// Built by the browser build and run under node before the page is packed: Emscripten's
// standard library gets its floating-point to_chars / from_chars, bit_cast and ranges::find_if
// from web/include/older_libcxx.h, and saves, content and money texts read and write through
// them, so they must give what a full C++20 library gives. The expected texts are what
// libstdc++ prints for the same values.

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// Failures are counted instead of ending the run, so one run lists every mismatch; main turns the
// count into the exit code.
int failures = 0;

void Expect(bool ok, const std::string& what) {
  if (ok) return;
  ++failures;
  std::printf("older libc++ check: %s\n", what.c_str());
}

// The plain text serves twice: to_chars without a format must print it, and from_chars must read
// it back to the same bits.
struct FloatText {
  float value;
  const char* plain;
  const char* scientific;
};

// Plain form is whichever text is shorter, with fixed winning a tie. 0.0001 would take six
// characters and 1e-04 takes five, so the exponent form is used; 0.1 takes three against five for
// 1e-01 and stays fixed. Negative zero keeps its sign.
constexpr FloatText kFloats[] = {
    {0.0f, "0", "0e+00"},
    {-0.0f, "-0", "-0e+00"},
    {1.5f, "1.5", "1.5e+00"},
    {100.0f, "100", "1e+02"},
    {1e20f, "1e+20", "1e+20"},
    {0.0001f, "1e-04", "1e-04"},
    {0.1f, "0.1", "1e-01"},
    {3.4028235e38f, "3.4028235e+38", "3.4028235e+38"},
    {1e-45f, "1e-45", "1e-45"},
    {123456.79f, "123456.79", "1.2345679e+05"},
    {1234567.0f, "1234567", "1.234567e+06"},
    {12345678.0f, "12345678", "1.2345678e+07"},
    {-2.5e-5f, "-2.5e-05", "-2.5e-05"},
    {0.3f, "0.3", "3e-01"},
    {std::numeric_limits<float>::infinity(), "inf", "inf"},
    {1.0f / 3.0f, "0.33333334", "3.3333334e-01"},
};

struct DoubleText {
  double value;
  const char* plain;
};

// The long integer needs 17 digits to read back exactly, and its exponent of 17 adds one zero. The
// resulting 18 characters beat the 22 of the exponent form.
constexpr DoubleText kDoubles[] = {
    {0.1, "0.1"},
    {1e300, "1e+300"},
    {123456789012345680.0, "123456789012345680"},
    {5e-324, "5e-324"},
    {1.0 / 3.0, "0.3333333333333333"},
};

// The consumed field is how far the returned pointer lies past the start of the text. On an error
// the value is 0.0, what main put there before the call, because a failed parse must leave its
// target alone.
struct Parse {
  const char* text;
  std::errc error;
  int consumed;
  double value;
};

// Parsing stops at the first character that does not fit, so the trailing x leaves 8 characters
// consumed. A number too large for a double still consumes its whole text, 5 characters for 1e999,
// while text that is no number consumes none.
constexpr Parse kParses[] = {
    {"1.5", std::errc(), 3, 1.5},
    {"-2.5e-05x", std::errc(), 8, -2.5e-05},
    {"1e+20", std::errc(), 5, 1e20},
    {"0x10", std::errc(), 1, 0.0},  // no hexadecimal in the general format
    {"+1", std::errc::invalid_argument, 0, 0.0},
    {" 1", std::errc::invalid_argument, 0, 0.0},
    {"abc", std::errc::invalid_argument, 0, 0.0},
    {"", std::errc::invalid_argument, 0, 0.0},
    {"inf", std::errc(), 3, std::numeric_limits<double>::infinity()},
    {"1e999", std::errc::result_out_of_range, 5, 0.0},
};

}  // namespace

int main() {
  for (const FloatText& c : kFloats) {
    char buffer[64];
    auto printed = std::to_chars(buffer, buffer + sizeof buffer, c.value);
    // to_chars writes no terminating zero, so the text has to be cut at the returned pointer.
    Expect(std::string(buffer, printed.ptr) == c.plain, std::string("to_chars float gave ") +
                                                            std::string(buffer, printed.ptr) +
                                                            ", not " + c.plain);
    printed = std::to_chars(buffer, buffer + sizeof buffer, c.value, std::chars_format::scientific);
    Expect(std::string(buffer, printed.ptr) == c.scientific,
           std::string("to_chars float scientific gave ") + std::string(buffer, printed.ptr) +
               ", not " + c.scientific);
    // No row holds -1, so a parse that writes nothing is noticed. The bits are compared because ==
    // treats 0 and -0 as equal and would miss a lost sign.
    float back = -1.0f;
    const auto parsed = std::from_chars(c.plain, c.plain + std::string_view(c.plain).size(), back);
    Expect(parsed.ec == std::errc() &&
               std::bit_cast<std::uint32_t>(back) == std::bit_cast<std::uint32_t>(c.value),
           std::string("from_chars float did not read back ") + c.plain);
  }
  for (const DoubleText& c : kDoubles) {
    char buffer[64];
    const auto printed = std::to_chars(buffer, buffer + sizeof buffer, c.value);
    Expect(std::string(buffer, printed.ptr) == c.plain, std::string("to_chars double gave ") +
                                                            std::string(buffer, printed.ptr) +
                                                            ", not " + c.plain);
  }
  for (const Parse& c : kParses) {
    const std::string_view text(c.text);
    double value = 0.0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    Expect(parsed.ec == c.error && parsed.ptr == text.data() + c.consumed && value == c.value,
           std::string("from_chars double of \"") + c.text + "\"");
  }
  // 123 needs three characters and only two are offered, so the call must report the error.
  char tiny[2];
  Expect(std::to_chars(tiny, tiny + 2, 123.0f).ec == std::errc::value_too_large,
         "to_chars wrote past a short buffer");
  // Both 15 and 16 exceed 10, so only a search that stops at the first match gives index 2. The
  // search for 99 must run through to the end iterator.
  const std::vector<int> numbers{4, 8, 15, 16};
  Expect(std::ranges::find_if(numbers, [](int n) { return n > 10; }) == numbers.begin() + 2,
         "ranges::find_if missed the first match");
  Expect(std::ranges::find_if(numbers, [](int n) { return n > 99; }) == numbers.end(),
         "ranges::find_if found what is not there");
  if (failures == 0) std::printf("older libc++ check: all passed\n");
  // A nonzero exit code is how a failed check shows to whatever ran the program.
  return failures == 0 ? 0 : 1;
}

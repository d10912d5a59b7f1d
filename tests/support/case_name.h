#pragma once
// Readable, stable names for the cases of a parameterised suite ("ball through thin box" runs
// as ".../BallThroughThinBox"), so that ctest names do not depend on how a case's bytes print.

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <string_view>

namespace Tests {

// Turns free text into a test-name identifier: words are capitalised and joined, anything
// but letters and digits separates words. Empty text gives "Unnamed".
inline std::string CaseIdentifier(std::string_view text) {
  std::string out;
  bool startWord = true;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u)) {
      startWord = true;
      continue;
    }
    out += startWord ? static_cast<char>(std::toupper(u)) : c;
    startWord = false;
  }
  return out.empty() ? "Unnamed" : out;
}

// A number as words a test name can hold: -5 reads "minus 5", 99.5 reads "99 point 5".
inline std::string NumberWords(double value) {
  std::ostringstream text;
  text << value;
  std::string out;
  for (char c : text.str()) {
    if (c == '-')
      out += " minus ";
    else if (c == '.')
      out += " point ";
    else if (c == '+')
      continue;
    else
      out += c;
  }
  return out;
}

// A case named after the text it reads (a field and its JSON, say), cut to a length a test list
// can show. Collisions are caught by GoogleTest when the program starts.
inline std::string CaseIdentifierOf(std::string_view text, std::size_t longest = 48) {
  std::string name = CaseIdentifier(text);
  if (name.size() > longest) name.resize(longest);
  return name;
}

// The name generator for case tables whose rows carry a `name` field.
struct ByCaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return CaseIdentifier(info.param.name);
  }
};

}  // namespace Tests

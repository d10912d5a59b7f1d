/*
 * Puts a diagnostic into words and gives each kind of problem its usual severity and a short name.
 * Where picks the most exact position known, and ToString sets it before the message.
 */
#include "engine/data/content_diagnostic.h"

#include <fmt/format.h>

namespace Engine {

std::string ContentDiagnostic::Where() const {
  if (line > 0) return fmt::format("{}:{}:{}", file, line, column);
  if (!jsonPath.empty()) return fmt::format("{}:{}", file, jsonPath);
  return file;
}

// The fallback is not part of this text.
std::string ContentDiagnostic::ToString() const { return fmt::format("{}: {}", Where(), message); }

// The warnings are named and the rest are errors, so a kind added to the enum counts as an error
// until it is listed here.
DiagnosticSeverity DefaultSeverity(ContentProblem problem) {
  return problem == ContentProblem::IgnoredValue || problem == ContentProblem::DuplicateKey ||
                 problem == ContentProblem::TypeCheck
             ? DiagnosticSeverity::Warning
             : DiagnosticSeverity::Error;
}

const char* ProblemName(ContentProblem problem) {
  // Having no default lets compilers warn about an enumerator without a case. The return after the
  // switch covers values outside the enum.
  switch (problem) {
    case ContentProblem::MalformedJson:
      return "malformed JSON";
    case ContentProblem::MissingFile:
      return "missing file";
    case ContentProblem::UnreadableFile:
      return "unreadable file";
    case ContentProblem::WrongJsonType:
      return "wrong JSON type";
    case ContentProblem::BadValue:
      return "bad value";
    case ContentProblem::UnknownKey:
      return "unknown key";
    case ContentProblem::DuplicateKey:
      return "duplicate key";
    case ContentProblem::UnknownType:
      return "unknown type";
    case ContentProblem::UnknownField:
      return "unknown field";
    case ContentProblem::NotLoadable:
      return "not loadable";
    case ContentProblem::DuplicateName:
      return "duplicate name";
    case ContentProblem::MissingAsset:
      return "missing asset";
    case ContentProblem::MissingObject:
      return "missing object";
    case ContentProblem::MissingPrefab:
      return "missing prefab";
    case ContentProblem::TypeMismatch:
      return "type mismatch";
    case ContentProblem::UnknownMethod:
      return "unknown method";
    case ContentProblem::BadArgument:
      return "bad argument";
    case ContentProblem::PrefabCycle:
      return "prefab cycle";
    case ContentProblem::TooDeep:
      return "too deep";
    case ContentProblem::SetTwice:
      return "set twice";
    case ContentProblem::IgnoredValue:
      return "ignored value";
    case ContentProblem::TypeCheck:
      return "type check";
  }
  return "problem";
}

}  // namespace Engine

#pragma once
// ContentDiagnostic: one problem found in a content file — what went wrong, in which file and at
// which JSON path, and what the loader did instead. Bad content never stops loading; it leaves
// one of these behind (and a log line) and the affected value keeps its default.

#include <string>

namespace Engine {

// What kind of fault was found; tests and tools match on this rather than on the message text.
enum class ContentProblem {
  MalformedJson,   // the file is not valid JSON (line and column are set)
  MissingFile,     // a file the content names (a scene of the build list) does not exist
  UnreadableFile,  // it exists but cannot be read: not a regular file, too large, a read error
  WrongJsonType,   // a value of the wrong JSON kind (a string where a number belongs)
  BadValue,        // the right kind but unusable (out of range, unknown enum name, bad colour)
  UnknownKey,      // a key the object, component, transform or asset format does not have
  DuplicateKey,    // a key given twice in one JSON object (the last one wins)
  UnknownType,     // a component or asset type that is not registered
  UnknownField,    // a field the type does not declare
  NotLoadable,     // a declared field, or a place, that content cannot set
  DuplicateName,   // a second asset or prefab with a name already taken
  MissingAsset,    // {"asset": name} names no loaded asset
  MissingObject,   // {"object": path} finds no object (or no fitting component) in the file
  MissingPrefab,   // {"prefab": name} names no loaded prefab
  TypeMismatch,    // the referenced thing exists but is of the wrong type
  UnknownMethod,   // a callback names a method its target does not have
  BadArgument,     // a callback's constant argument does not fit the method, or one is missing
  PrefabCycle,     // a prefab contains an instance of itself, directly or through others
  TooDeep,         // objects nested deeper than the loader follows
  SetTwice,        // a field set a second time in one file (duplicate prefab overrides)
  IgnoredValue,    // a value that has no effect (an argument for a method that takes none)
  TypeCheck,       // the type's own check refused what it was given (an empty reference it
                   // needs, a count of zero or less); a warning unless the type says otherwise
};

enum class DiagnosticSeverity { Warning, Error };

struct ContentDiagnostic {
  DiagnosticSeverity severity = DiagnosticSeverity::Error;
  ContentProblem problem = ContentProblem::BadValue;
  std::string file;      // as shown to authors: relative to the content folder when inside it
  std::string jsonPath;  // JSON pointer ("/objects/2/components/0/fields/speed"); "" = whole file
  std::string message;   // what is wrong
  std::string fallback;  // what the loader did instead
  int line = 0;          // for malformed JSON only; 0 otherwise
  int column = 0;

  // "file:path: message" (or "file:line:column: message" for malformed JSON).
  // "file:line:column" for malformed JSON, else "file:jsonPath" (or just the file).
  std::string Where() const;
  std::string ToString() const;
};

// The severity a problem has unless the reporter says otherwise.
DiagnosticSeverity DefaultSeverity(ContentProblem problem);
// A short stable name ("unknown field"), used in summaries.
const char* ProblemName(ContentProblem problem);

}  // namespace Engine

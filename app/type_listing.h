#pragma once
// The reference sheet for content authors: every component and asset type a content file may
// name, with the fields it reads and what each field holds when the file leaves it out.

#include <iosfwd>

namespace Engine {
class TypeRegistry;
}

namespace TracerRun {

// Writes one block per type, types sorted by name, fields in the order the type declares them:
//   Player (component)
//     forwardSpeed: float = 5
// A default is the field of a freshly made instance, written as content JSON.
void ListTypes(const Engine::TypeRegistry& registry, std::ostream& out);

}  // namespace TracerRun

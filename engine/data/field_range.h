#pragma once
// FieldRange: the values content may give a number field, declared with the field:
//   b.Field("amount", &PoolingItems::amount, Engine::FieldRange{.max = 1000});
// A value outside them is refused like any other bad value (the field keeps its default). Counts
// that size work at start-up take an upper bound, so that a slip of the keyboard cannot stall
// the game. Kept apart from the codecs so that a type's header can name one cheaply.

#include <limits>

namespace Engine {

struct FieldRange {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
};

}  // namespace Engine

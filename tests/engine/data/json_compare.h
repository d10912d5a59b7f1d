#pragma once
// Compares two JSON documents, numbers within a tolerance (rotations written as Euler angles come
// back a few ulps apart); reports the first difference by its JSON path.

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

namespace ContentTest {

// "" when equal, else the path and both values of the first difference.
inline std::string JsonDifference(const nlohmann::json& a, const nlohmann::json& b,
                                  double tolerance = 1e-4, const std::string& path = "") {
  if (a.is_number() && b.is_number()) {
    return std::fabs(a.get<double>() - b.get<double>()) <= tolerance
               ? ""
               : path + ": " + a.dump() + " vs " + b.dump();
  }
  if (a.type() != b.type()) return path + ": " + a.dump() + " vs " + b.dump();
  if (a.is_array()) {
    if (a.size() != b.size())
      return path + ": " + std::to_string(a.size()) + " vs " + std::to_string(b.size()) +
             " elements";
    for (std::size_t i = 0; i < a.size(); ++i) {
      std::string d = JsonDifference(a[i], b[i], tolerance, path + "/" + std::to_string(i));
      if (!d.empty()) return d;
    }
    return "";
  }
  if (a.is_object()) {
    for (const auto& item : a.items()) {
      if (!b.contains(item.key())) return path + "/" + item.key() + ": missing on the right";
      std::string d =
          JsonDifference(item.value(), b[item.key()], tolerance, path + "/" + item.key());
      if (!d.empty()) return d;
    }
    for (const auto& item : b.items())
      if (!a.contains(item.key())) return path + "/" + item.key() + ": missing on the left";
    return "";
  }
  return a == b ? "" : path + ": " + a.dump() + " vs " + b.dump();
}

}  // namespace ContentTest

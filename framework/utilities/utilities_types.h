#pragma once
// Registers the asset types of the framework utilities that content refers to by name (level
// progression, wallet, haptics and camera shake).

namespace Framework::Utilities {

void RegisterUtilitiesTypes();

}  // namespace Framework::Utilities

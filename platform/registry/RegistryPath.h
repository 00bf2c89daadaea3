// Splitting key paths ("Control Panel\Desktop") into their components.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kel {

// Deepest key path the registry accepts, in components.
constexpr std::size_t kMaxRegistryDepth = 512;

// Splits at backslashes. An empty path has no components; one trailing
// backslash is allowed. Empty components, components longer than
// MAX_KEY_LENGTH bytes and paths deeper than kMaxRegistryDepth are refused
// with the reason in *reason.
bool SplitRegistryPath(std::string_view path, std::vector<std::string>& components, std::string* reason = nullptr);

}  // namespace kel

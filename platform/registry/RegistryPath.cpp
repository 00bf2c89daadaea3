/*
 * Cuts a key path into components in one pass, checking each before it is stored. On failure
 * `components` keeps those accepted so far, so callers must go by the result.
 */
#include "registry/RegistryPath.h"

#include <platform/Registry.h>

namespace kel {

bool SplitRegistryPath(std::string_view path, std::vector<std::string>& components, std::string* reason) {
  auto fail = [&](const char* why) {
    if (reason) *reason = why;
    return false;
  };
  components.clear();
  // Just one backslash is dropped: "A\" gives "A", but "A\\" still ends in an empty component and
  // is refused.
  if (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  if (path.empty()) return true;
  std::size_t start = 0;
  while (true) {
    std::size_t end = path.find('\\', start);
    std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part.empty()) return fail("empty key name in path");
    if (part.size() > MAX_KEY_LENGTH) return fail("key name longer than 255 bytes");
    if (components.size() == kMaxRegistryDepth) return fail("key path deeper than 512 levels");
    components.emplace_back(part);
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

}  // namespace kel

/*
 * Makes a uniquely named folder, reads and writes whole files in it byte for byte, and deletes it
 * with its contents when the object goes.
 */
#include "TempDir.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace kel::test {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "kelhost-XXXXXX").string();
  // mkdtemp overwrites the six X characters in place, so tmpl holds the real name only after this
  // call.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  m_dir = tmpl;
}

TempDir::~TempDir() {
  // The error_code form reports failure without throwing, as a destructor must not throw.
  std::error_code ec;
  std::filesystem::remove_all(m_dir, ec);
}

void TempDir::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream(Path(name), std::ios::binary) << bytes;
}

std::string TempDir::Read(const std::string& name) const {
  std::ifstream in(Path(name), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string TempDir::Listing() const {
  std::set<std::string> names;
  // The directory comes in no fixed order; the set sorts it.
  for (const auto& e : std::filesystem::directory_iterator(m_dir)) names.insert(e.path().filename().string());
  std::string out;
  for (const auto& n : names) out += n + "\n";
  return out;
}

}  // namespace kel::test

// Reading a fuzzer's input as a sequence of small decisions: numbers in a
// range, choices from a table, byte strings. Reading past the end gives
// zeros and empty strings, so every input is a complete run.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

class FuzzBytes {
 public:
  FuzzBytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

  bool Empty() const { return m_pos >= m_size; }
  std::size_t Remaining() const { return m_size - m_pos; }

  std::uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
  std::uint32_t Uint32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | Byte();
    return v;
  }
  // A value in [low, high].
  int Range(int low, int high) {
    const auto span = static_cast<std::uint32_t>(high - low) + 1;
    const std::uint32_t raw = span <= 256 ? Byte() : Uint32();
    return low + static_cast<int>(raw % span);
  }
  bool Flag() { return (Byte() & 1) != 0; }
  template <typename T, std::size_t N>
  const T& Pick(const T (&table)[N]) {
    return table[static_cast<std::size_t>(Range(0, static_cast<int>(N) - 1))];
  }
  // Up to maxLength bytes, the length read first.
  std::string String(std::size_t maxLength) {
    const std::size_t length = std::min<std::size_t>(Byte() % (maxLength + 1), Remaining());
    std::string s(reinterpret_cast<const char*>(m_data + m_pos), length);
    m_pos += length;
    return s;
  }
  std::string_view Rest() {
    std::string_view rest(reinterpret_cast<const char*>(m_data + m_pos), m_size - m_pos);
    m_pos = m_size;
    return rest;
  }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_pos = 0;
};

}  // namespace fuzz

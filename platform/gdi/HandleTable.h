// Handles for DCs and GDI objects: a slot index, a generation and a type tag
// packed into one word, so that a stale or forged handle is detected instead
// of being followed. Values are never below 256: small integers stay free for
// the (HBRUSH)(COLOR_x + 1) convention.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace kel {

template <class T>
class HandleTable {
 public:
  // Stores `object` under a new handle value whose low byte is `tag`. A
  // slot keeps its record's memory after Remove, for the next object to
  // reuse: handles made and deleted in a loop allocate nothing.
  std::uintptr_t Add(T&& object, std::uint8_t tag) {
    const std::uint32_t index = TakeSlot();
    Slot& slot = m_slots[index];
    if (slot.object) {
      *slot.object = std::move(object);
    } else {
      try {
        slot.object = std::make_unique<T>(std::move(object));
      } catch (...) {
        m_free.push_back(index);
        throw;
      }
    }
    slot.live = true;
    slot.tag = tag;
    return Encode(index, slot.generation, tag);
  }

  T* Get(std::uintptr_t handle) const {
    const Slot* slot = Find(handle);
    return slot ? slot->object.get() : nullptr;
  }

  // Drops the object; the handle (and every copy of it) becomes stale.
  // Allocates nothing.
  bool Remove(std::uintptr_t handle) {
    Slot* slot = const_cast<Slot*>(Find(handle));
    if (!slot) return false;
    // What the record holds goes now; its memory stays with the slot.
    *slot->object = T();
    slot->live = false;
    ++slot->generation;
    m_free.push_back(static_cast<std::uint32_t>(((handle >> 8) & kIndexMask) - 1));
    return true;
  }

  template <class F>
  void ForEach(F&& visit) const {
    for (const Slot& slot : m_slots)
      if (slot.live) visit(*slot.object);
  }

  static std::uint8_t Tag(std::uintptr_t handle) { return static_cast<std::uint8_t>(handle & 0xFF); }

 private:
  static constexpr std::uintptr_t kIndexMask = 0xFFFFFF;
  struct Slot {
    std::unique_ptr<T> object;
    std::uint32_t generation = 1;
    std::uint8_t tag = 0;
    bool live = false;
  };

  // A free slot, else a new one. The free list can always take every slot,
  // so that Remove, called from destructors, never allocates.
  std::uint32_t TakeSlot() {
    if (!m_free.empty()) {
      const std::uint32_t index = m_free.back();
      m_free.pop_back();
      return index;
    }
    if (m_free.capacity() < m_slots.size() + 1) m_free.reserve(2 * (m_slots.size() + 1));
    m_slots.emplace_back();
    return static_cast<std::uint32_t>(m_slots.size() - 1);
  }

  static_assert(sizeof(std::uintptr_t) == 8, "handles pack a 32-bit generation above the index");
  static std::uintptr_t Encode(std::uint32_t index, std::uint32_t generation, std::uint8_t tag) {
    return (static_cast<std::uintptr_t>(generation) << 32) | ((static_cast<std::uintptr_t>(index) + 1) << 8) | tag;
  }

  const Slot* Find(std::uintptr_t handle) const {
    const std::uintptr_t indexPlusOne = (handle >> 8) & kIndexMask;
    if (indexPlusOne == 0 || indexPlusOne > m_slots.size()) return nullptr;
    const Slot& slot = m_slots[indexPlusOne - 1];
    if (!slot.live || slot.tag != Tag(handle)) return nullptr;
    if (Encode(static_cast<std::uint32_t>(indexPlusOne - 1), slot.generation, slot.tag) != handle) return nullptr;
    return &slot;
  }

  std::vector<Slot> m_slots;
  std::vector<std::uint32_t> m_free;
};

}  // namespace kel

// The per-thread link between handles and the framework objects over them:
// permanent entries for attached objects, and temporary wrappers made on
// demand for handles no object owns (freed by DeleteTemporaries).
#pragma once

#include "framework/PointerMap.h"

#include <memory>
#include <unordered_map>

namespace kel {

template <class Handle, class Object>
class HandleMap {
 public:
  Object* Permanent(Handle h) const { return m_permanent.Find(h); }
  void SetPermanent(Handle h, Object* p) {
    m_permanent.Set(h, p);
    if (!m_temporary.empty()) m_temporary.erase(h);
  }
  // Drops h's entry if it is p's.
  void RemovePermanent(Handle h, const Object* p) { m_permanent.EraseIf(h, p); }

  // The permanent object of h, else a temporary one, made by make() on first
  // use; detach(Object*) unbinds a temporary before it is deleted.
  template <class Make>
  Object* Lookup(Handle h, Make make) {
    if (Object* p = Permanent(h)) return p;
    auto it = m_temporary.try_emplace(h).first;
    if (!it->second) {
      // No memory for the wrapper: no entry is left behind either.
      try {
        it->second = make();
      } catch (...) {
        m_temporary.erase(it);
        throw;
      }
    }
    return it->second.get();
  }

  template <class Detach>
  void DeleteTemporaries(Detach detach) {
    auto temporary = std::move(m_temporary);
    m_temporary.clear();
    for (auto& [h, p] : temporary) detach(p.get());
  }

 private:
  PointerMap<Handle, Object> m_permanent;
  std::unordered_map<Handle, std::unique_ptr<Object>> m_temporary;
};

}  // namespace kel

// What the framework keeps per thread: the message being handled (for
// Default), the window being created (for the creation hook) and the handle
// maps of windows, DCs and GDI objects.
#pragma once

#include "framework/HandleMap.h"
#include "framework/PointerMap.h"

#include <platform/DC.h>
#include <platform/GdiObject.h>
#include <platform/Wnd.h>

#include <typeindex>
#include <utility>
#include <vector>

namespace kel {

struct GdiKey {
  HGDIOBJ handle;
  std::type_index type;
  bool operator==(const GdiKey&) const = default;
};
struct GdiKeyHash {
  // A handle has wrappers of few types: hashing the type's name as well
  // would cost more than it saves.
  std::size_t operator()(const GdiKey& k) const { return std::hash<HGDIOBJ>()(k.handle); }
};

struct FrameworkThreadState {
  MSG lastSentMsg{};
  CWnd* pWndInit = nullptr;
  HHOOK hHookCbt = nullptr;
  // The objects inside CreateEx (nested when a window makes its children
  // while it is created): a window of theirs that goes before CreateEx
  // returns leaves them to their creator, without PostNcDestroy.
  std::vector<CWnd*> creating;
  HandleMap<HWND, CWnd> windows;
  HandleMap<HDC, CDC> dcs;
  PointerMap<HGDIOBJ, CGdiObject> gdiPermanent;
  std::unordered_map<GdiKey, std::unique_ptr<CGdiObject>, GdiKeyHash> gdiTemporary;

  ~FrameworkThreadState();
  void DeleteTemporaries();
};

// NULL once the thread's state has been destroyed (static objects destroyed
// at exit may still ask).
FrameworkThreadState* ThreadState();

// A wrapper of class T for a GDI handle: the attached object, else a
// temporary.
template <class T>
T* GdiFromHandle(HGDIOBJ h) {
  FrameworkThreadState* state = ThreadState();
  if (h == nullptr || state == nullptr) return nullptr;
  if (CGdiObject* permanent = state->gdiPermanent.Find(h)) {
    if (auto* p = dynamic_cast<T*>(permanent)) return p;
  }
  const GdiKey key{h, std::type_index(typeid(T))};
  if (auto found = state->gdiTemporary.find(key); found != state->gdiTemporary.end())
    return static_cast<T*>(found->second.get());
  // Made before it is entered: a wrapper that cannot be made leaves no
  // empty entry behind.
  auto p = std::make_unique<T>();
  p->m_hObject = h;
  T* wrapper = p.get();
  state->gdiTemporary.emplace(key, std::move(p));
  return wrapper;
}

}  // namespace kel

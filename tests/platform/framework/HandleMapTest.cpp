// The maps from handles to the framework objects over them: entries stay
// findable through any order of entering and dropping, and the wrappers of
// GDI objects and DCs answer for their own handles only.
#include "framework/PointerMap.h"
#include "platform/framework/FrameworkFixture.h"

#include <cstdint>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

namespace kel::test {
namespace {

// Keys shaped like handles (index and tag bits, a generation above), few
// enough that the array wraps and entries collide; every operation is
// checked against a node-based map.
TEST(PointerMap, FindsEveryEntryThroughAnyOrderOfSetAndErase) {
  using Key = void*;
  std::vector<Key> keys;
  for (std::uintptr_t index = 1; index <= 40; ++index)
    keys.push_back(reinterpret_cast<Key>((index % 3 + 1) << 32 | index << 8 | 0x05));
  std::vector<int> values(keys.size());

  PointerMap<Key, int> map;
  std::unordered_map<Key, int*> model;
  std::mt19937 random(7);
  for (int step = 0; step < 4000; ++step) {
    const std::size_t k = random() % keys.size();
    int* value = &values[random() % values.size()];
    switch (random() % 3) {
      case 0:
        map.Set(keys[k], value);
        model[keys[k]] = value;
        break;
      case 1:  // drops only the entry of that value
        map.EraseIf(keys[k], value);
        if (auto it = model.find(keys[k]); it != model.end() && it->second == value) model.erase(it);
        break;
      default:
        if (auto it = model.find(keys[k]); it != model.end()) {
          map.EraseIf(keys[k], it->second);
          model.erase(it);
        }
    }
    for (Key key : keys) {
      auto it = model.find(key);
      ASSERT_EQ(map.Find(key), it == model.end() ? nullptr : it->second) << "step " << step;
    }
  }
}

// Pens made and destroyed in a scattered order, as cells' drawing does:
// each live one is found for its own handle, however often its slot and
// its map entry were used before.
TEST_F(FrameworkTest, EachLivePenIsFoundForItsHandle) {
  std::vector<std::unique_ptr<CPen>> pens;
  std::mt19937 random(11);
  for (int round = 0; round < 200; ++round) {
    pens.push_back(std::make_unique<CPen>(PS_SOLID, 1, RGB(round, 0, 0)));
    if (random() % 3 == 0) pens.erase(pens.begin() + static_cast<long>(random() % pens.size()));
    for (const auto& pen : pens) ASSERT_EQ(CPen::FromHandle(*pen), pen.get()) << "round " << round;
  }
  HPEN last = *pens.back();
  pens.pop_back();
  CPen* wrapper = CPen::FromHandle(last);
  EXPECT_NE(wrapper, nullptr);
  EXPECT_EQ(wrapper->m_hObject, last) << "a temporary once its object is gone";
}

}  // namespace
}  // namespace kel::test

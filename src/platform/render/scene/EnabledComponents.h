#pragma once
// The enabled components of one type, in enable order, kept by the components themselves in
// OnEnable and OnDisable. The render system walks these lists each frame instead of searching the
// world, so building a frame costs nothing per object that does not draw. Shared by every world
// in the process: readers keep the entries whose world() is theirs.
#include <algorithm>
#include <vector>

namespace qv {

template <typename T>
class EnabledComponents {
 public:
  static void Add(T* component) { list.push_back(component); }
  // Keeps the order of the others, so frames stay the same from run to run.
  static void Remove(T* component) { std::erase(list, component); }
  static const std::vector<T*>& All() { return list; }

 private:
  inline static std::vector<T*> list;
};

}  // namespace qv

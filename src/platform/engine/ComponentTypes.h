#pragma once
// Lookups by type without walking class hierarchies: every component's own (most derived) type
// gets a small id when the component is attached, and every type a lookup asks for (a query: a
// component class or an interface some components implement) a table of answers by type id. An
// answer is found with one dynamic_cast, the first time a component of that type meets the query,
// and read from the table after that. Lookups run on the world's thread, as all world access does.
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"

namespace qv {

using ComponentTypeId = uint32_t;
using TypeQueryId = uint32_t;

class ComponentTypes {
 public:
  // The id of the component's own type, given on first sight of that type.
  static ComponentTypeId IdOf(const Component& component);
  static size_t TypeCount() { return answers().typeCount; }

  // Answers every query not yet answered for this component's type: the world's per-type
  // indexes then know, for a type none of whose components is left, which queries it matched.
  static void AnswerAll(Component& component);
  // Counts the types a query has found to match, so that caches built from its answers know
  // when they are stale.
  static uint64_t MatchCount(TypeQueryId query) { return answers().matchCounts[query]; }

  template <typename T> static TypeQueryId QueryId();
  template <typename T> static T* Cast(Component& component);
  // The answer known so far: true, false, or unknown while no component of the type met the query.
  enum class Answer : int8_t { Unknown, Yes, No };
  static Answer Known(TypeQueryId query, ComponentTypeId type);
  static bool Resolve(TypeQueryId query, Component& component);

 private:
  using Test = bool (*)(Component&);
  struct Tables {
    size_t typeCount = 0;
    std::vector<Test> tests;                   // by query id
    std::vector<uint64_t> matchCounts;         // by query id
    std::vector<std::vector<Answer>> byQuery;  // by query id, then type id
    std::vector<TypeQueryId> answeredUpTo;     // by type id: queries before this one are answered
  };
  static Tables& answers();
  static TypeQueryId AddQuery(Test test);
  template <typename T> static bool Is(Component& component) { return dynamic_cast<T*>(&component) != nullptr; }
};

template <typename T>
TypeQueryId ComponentTypes::QueryId() {
  static const TypeQueryId id = AddQuery(&Is<std::remove_cv_t<T>>);
  return id;
}

template <typename T>
T* ComponentTypes::Cast(Component& component) {
  const TypeQueryId query = QueryId<T>();
  const ComponentTypeId type = component.typeId();
  std::vector<Answer>& row = answers().byQuery[query];
  if (type >= row.size() || row[type] == Answer::Unknown) {
    if (!Resolve(query, component)) return nullptr;
  } else if (row[type] == Answer::No) {
    return nullptr;
  }
  if constexpr (std::is_base_of_v<Component, T>) {
    return static_cast<T*>(&component);
  } else {
    return dynamic_cast<T*>(&component);  // an interface beside Component: a cross-cast
  }
}

}  // namespace qv

/*
 * Hands out ids for component types and for queries, and remembers which type matches which query.
 * Both kinds of id count up from 0 and serve as table indexes, so entries are added but never
 * removed. Resolve fills in one answer at a time, while AnswerAll catches a type up with all
 * queries.
 */
#include "platform/engine/ComponentTypes.h"

#include <typeindex>
#include <unordered_map>

namespace qv {

namespace {
std::unordered_map<std::type_index, ComponentTypeId>& idsByType() {
  static std::unordered_map<std::type_index, ComponentTypeId> ids;
  return ids;
}
}  // namespace

ComponentTypes::Tables& ComponentTypes::answers() {
  static Tables tables;
  return tables;
}

ComponentTypeId ComponentTypes::IdOf(const Component& component) {
  Tables& tables = answers();
  // The next free id is the current count, so the entry pushed to answeredUpTo below lands at that
  // id.
  auto [entry, added] = idsByType().try_emplace(std::type_index(typeid(component)),
                                                static_cast<ComponentTypeId>(tables.typeCount));
  if (added) {
    ++tables.typeCount;
    tables.answeredUpTo.push_back(0);
  }
  return entry->second;
}

TypeQueryId ComponentTypes::AddQuery(Test test) {
  // These three tables must grow together, since the query id indexes each of them.
  Tables& tables = answers();
  tables.tests.push_back(test);
  tables.byQuery.emplace_back();
  tables.matchCounts.push_back(0);
  return static_cast<TypeQueryId>(tables.tests.size() - 1);
}

ComponentTypes::Answer ComponentTypes::Known(TypeQueryId query, ComponentTypeId type) {
  const std::vector<Answer>& row = answers().byQuery[query];
  return type < row.size() ? row[type] : Answer::Unknown;
}

bool ComponentTypes::Resolve(TypeQueryId query, Component& component) {
  Tables& tables = answers();
  std::vector<Answer>& row = tables.byQuery[query];
  const ComponentTypeId type = component.typeId();
  // Rows grow only when needed; types added since then read as Unknown.
  if (type >= row.size()) row.resize(tables.typeCount, Answer::Unknown);
  if (row[type] == Answer::Unknown) {
    const bool matches = tables.tests[query](component);
    row[type] = matches ? Answer::Yes : Answer::No;
    if (matches) ++tables.matchCounts[query];
  }
  return row[type] == Answer::Yes;
}

void ComponentTypes::AnswerAll(Component& component) {
  Tables& tables = answers();
  // A reference, so progress is kept: with 5 queries and a mark of 3, only 3 and 4 are resolved.
  TypeQueryId& answered = tables.answeredUpTo[component.typeId()];
  while (answered < tables.tests.size()) Resolve(answered++, component);
}

}  // namespace qv

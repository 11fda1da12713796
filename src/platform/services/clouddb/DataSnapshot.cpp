/*
 * Builds the two shapes a read returns, a leaf with text or an inner location with children, and
 * finds a child by key.
 */
#include "platform/services/clouddb/DataSnapshot.h"

namespace qv {

DataSnapshot DataSnapshot::Leaf(std::string key, std::string value) {
  DataSnapshot snapshot;
  snapshot.key_ = std::move(key);
  snapshot.value_ = std::move(value);
  return snapshot;
}

DataSnapshot DataSnapshot::Inner(std::string key, std::vector<DataSnapshot> children) {
  DataSnapshot snapshot;
  snapshot.key_ = std::move(key);
  snapshot.children_ = std::move(children);
  return snapshot;
}

// A linear scan: the first of equal keys wins, and the pointer is good only while this snapshot
// lives unchanged.
const DataSnapshot* DataSnapshot::Child(const std::string& name) const {
  for (const DataSnapshot& child : children_) {
    if (child.key_ == name) return &child;
  }
  return nullptr;
}

}  // namespace qv

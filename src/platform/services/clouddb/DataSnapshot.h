#pragma once
// What a read of the cloud database returns: a location's key, whether anything is stored there,
// its value as text (for a leaf) and its children (for an inner location), in no promised order.
#include <optional>
#include <string>
#include <vector>

namespace qv {

class DataSnapshot {
 public:
  DataSnapshot() = default;
  static DataSnapshot Leaf(std::string key, std::string value);
  static DataSnapshot Inner(std::string key, std::vector<DataSnapshot> children);

  const std::string& Key() const { return key_; }
  bool Exists() const { return value_.has_value() || !children_.empty(); }
  size_t ChildrenCount() const { return children_.size(); }
  const std::vector<DataSnapshot>& Children() const { return children_; }
  // Nothing when there is no such child.
  const DataSnapshot* Child(const std::string& name) const;
  // Empty for an inner location or a missing one.
  const std::optional<std::string>& Value() const { return value_; }

 private:
  std::string key_;
  std::optional<std::string> value_;
  std::vector<DataSnapshot> children_;
};

}  // namespace qv

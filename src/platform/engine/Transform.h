#pragma once
// Position, rotation and scale of a GameObject within its parent. World values are derived on
// demand and cached; every change bumps version() of the transform and its descendants, which is
// how physics and rendering notice movement without polling values.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/math/Math.h"

namespace qv {

class GameObject;

enum class Space { Self, World };

class Transform : public Object {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  GameObject& gameObject() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return EulerAngles(localRotation_); }
  void SetLocalPosition(Vec3 position);
  void SetLocalRotation(Quat rotation);
  void SetLocalScale(Vec3 scale);
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return EulerAngles(rotation()); }
  Vec3 lossyScale() const;  // exact only without rotated non-uniform parents
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  void SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }
  void SetPositionAndRotation(Vec3 position, Quat rotation);

  Vec3 right() const { return rotation() * axis::right; }
  Vec3 up() const { return rotation() * axis::up; }
  Vec3 forward() const { return rotation() * axis::forward; }
  void SetForward(Vec3 direction) { SetRotation(LookRotation(direction)); }
  void SetUp(Vec3 direction) { SetRotation(FromToRotation(axis::up, direction)); }

  const Mat4& localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Vec3 TransformPoint(Vec3 point) const;
  Vec3 InverseTransformPoint(Vec3 point) const;
  Vec3 TransformDirection(Vec3 direction) const { return rotation() * direction; }
  Vec3 InverseTransformDirection(Vec3 direction) const { return Inverse(rotation()) * direction; }
  Vec3 TransformVector(Vec3 vector) const;

  void Translate(Vec3 translation, Space relativeTo = Space::Self);
  void Rotate(Vec3 eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(Vec3 axis, float degrees, Space relativeTo = Space::Self);
  void RotateAround(Vec3 point, Vec3 axis, float degrees);
  void LookAt(Vec3 target, Vec3 worldUp = axis::up);

  Transform* parent() const { return parent_; }
  Transform& root();
  // Keeps the world position, rotation and scale unless told otherwise.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  bool IsChildOf(const Transform& ancestor) const;  // true for the transform itself too
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int index) const { return *children_.at(index); }
  const std::vector<Transform*>& children() const { return children_; }
  // A child by name, or a path of names separated by '/'; null when missing.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  uint64_t version() const { return version_; }

 private:
  friend class World;
  void MarkChanged();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
  mutable Mat4 localToWorld_{1};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable bool dirty_ = true;
  uint64_t version_ = 0;
};

}  // namespace qv

/*
 * Stores a local position, rotation and scale and derives world values from them through the chain
 * of parents. Value setters write the local fields and end in MarkChanged, which marks the subtree
 * stale; the next read of localToWorldMatrix() rebuilds the cached matrix and rotation, asking the
 * parent first. Setters that take world values convert them into the parent's space and then
 * follow the same path.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/GameObject.h"

namespace qv {

// Visits the whole subtree even when it is already dirty, because version_ has to move on each
// change for observers that compare it.
void Transform::MarkChanged() {
  dirty_ = true;
  ++version_;
  for (Transform* child : children_) child->MarkChanged();
}

void Transform::SetLocalPosition(Vec3 position) {
  localPosition_ = position;
  MarkChanged();
}

void Transform::SetLocalRotation(Quat rotation) {
  localRotation_ = glm::normalize(rotation);
  MarkChanged();
}

void Transform::SetLocalScale(Vec3 scale) {
  localScale_ = scale;
  MarkChanged();
}

const Mat4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    // Scale applies first, then rotation, then translation: with scale 2, no rotation and position
    // (5,0,0), local point (1,0,0) lands at (7,0,0).
    Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1), localScale_);
    localToWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    // Kept apart from the matrix, whose axes also carry scale and so cannot be read directly as a
    // rotation.
    worldRotation_ = parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
    dirty_ = false;
  }
  return localToWorld_;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }

Quat Transform::rotation() const {
  // Called for its side effect of refreshing worldRotation_ when the cache is stale.
  localToWorldMatrix();
  return worldRotation_;
}

Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(Vec3 position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quat rotation) {
  SetLocalRotation(parent_ ? Inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(Vec3 position, Quat rotation) {
  if (parent_) {
    localPosition_ = parent_->InverseTransformPoint(position);
    localRotation_ = glm::normalize(Inverse(parent_->rotation()) * rotation);
  } else {
    localPosition_ = position;
    localRotation_ = glm::normalize(rotation);
  }
  // Both fields are written before this single call, so the subtree is walked once and the version
  // rises by one.
  MarkChanged();
}

Vec3 Transform::TransformPoint(Vec3 point) const { return Vec3(localToWorldMatrix() * Vec4(point, 1)); }

Vec3 Transform::InverseTransformPoint(Vec3 point) const { return Vec3(worldToLocalMatrix() * Vec4(point, 1)); }

Vec3 Transform::TransformVector(Vec3 vector) const { return Vec3(localToWorldMatrix() * Vec4(vector, 0)); }

void Transform::Translate(Vec3 translation, Space relativeTo) {
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(Vec3 eulerDegrees, Space relativeTo) {
  Quat turn = Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the world branch multiplies on
    // the left to turn about world axes.
    SetLocalRotation(localRotation_ * turn);
  } else {
    SetRotation(turn * rotation());
  }
}

void Transform::Rotate(Vec3 axis, float degrees, Space relativeTo) {
  if (relativeTo == Space::Self) {
    SetLocalRotation(localRotation_ * AngleAxis(degrees, axis));
  } else {
    SetRotation(AngleAxis(degrees, axis) * rotation());
  }
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat turn = AngleAxis(degrees, axis);
  SetPositionAndRotation(point + turn * (position() - point), turn * rotation());
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
  Vec3 direction = target - position();
  // A target within about 1e-6 units gives no usable direction, so the rotation stays as it is.
  if (SqrMagnitude(direction) > 1e-12f) SetRotation(LookRotation(direction, worldUp));
}

Transform& Transform::root() {
  Transform* top = this;
  while (top->parent_) top = top->parent_;
  return *top;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Parenting to itself or to a descendant would form a cycle, and the upward walks in root() and
  // IsChildOf would not end.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
  // World values are read before relinking, while they still come from the old parent.
  Vec3 worldPosition = position();
  Quat worldRotation = rotation();
  Vec3 worldScale = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  Transform* previous = parent_;
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
    localRotation_ = parent_ ? glm::normalize(Inverse(parent_->rotation()) * worldRotation) : worldRotation;
    Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1);
    // World scale 4 under parent scale -2 gives 4 / 2 * -1 = -2. The lower bound avoids dividing
    // by zero.
    localScale_ = worldScale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) * glm::sign(parentScale);
  }
  MarkChanged();
  owner_->OnParentChanged(previous);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->gameObject().name() != head) continue;
    if (slash == std::string_view::npos) return child;
    // Siblings may share a name, so a failed search below one match goes on to the next.
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return owner_->RootIndex();
  auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  std::erase(siblings, this);
  // Clamped after removal: moving A to 3 in [A, B, C] clamps to 2 and gives [B, C, A].
  // SetAsLastSibling relies on this.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

}  // namespace qv

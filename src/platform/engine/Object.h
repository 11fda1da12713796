#pragma once
// Base of everything that lives in the world (objects, transforms, components), and Ref<T>, the
// weak handle that reads as null once its target is gone. Cross-object references in components
// are Refs, so that copies made by Instantiate point into the copy (see CloneContext).
#include <memory>
#include <string>

namespace qv {

class Object {
 public:
  Object() = default;
  Object(const Object& other) : name_(other.name_) {}  // a copy is a new object: fresh identity
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Weak token that expires when the object is freed.
  std::weak_ptr<void> LifeToken() const { return life_; }

 private:
  std::string name_;
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(Object* object);
  RefBase(const RefBase& other);
  RefBase& operator=(const RefBase& other);
  ~RefBase();

  Object* GetObject() const { return object_ && !life_.expired() ? object_ : nullptr; }
  void Reset(Object* object);

 private:
  Object* object_ = nullptr;
  std::weak_ptr<void> life_;
};

template <typename T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : RefBase(object) {}

  T* Get() const { return static_cast<T*>(GetObject()); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const T* other) const { return Get() == other; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
};

}  // namespace qv

#pragma once
// The serialised fields of one registered type, listed at registration:
//   fields.Add("speed", &Spinner::speed).Add("axis", &Spinner::axis)
// Members of base classes can be listed too (&Base::member), and members of a member struct under
// names of their own. A physical quantity names the values that would make it meaningless:
//   fields.Add("size", &BoxCollider::size, FieldLimit::Positive)
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/FieldBinding.h"
#include "platform/engine/FieldReader.h"

namespace qv {

template <typename Owner>
class FieldSet {
 public:
  template <typename Base, typename Member>
  FieldSet& Add(std::string name, Member Base::*member) {
    static_assert(std::is_base_of_v<Base, Owner>, "the member must belong to the registered type or a base of it");
    static_assert(!std::is_function_v<Member>, "fields are data members, not methods");
    bindings_.push_back({std::move(name), [member](FieldReader& reader, const nlohmann::json& value, void* owner) {
                           reader.ReadValue(value, static_cast<Owner*>(owner)->*member);
                         }});
    return *this;
  }

  // A number or vector (each of its components) refused outside the limit, naming the field.
  template <typename Base, typename Member>
  FieldSet& Add(std::string name, Member Base::*member, FieldLimit limit) {
    static_assert(std::is_base_of_v<Base, Owner>, "the member must belong to the registered type or a base of it");
    bindings_.push_back({std::move(name), [member, limit](FieldReader& reader, const nlohmann::json& value, void* owner) {
                           Member& out = static_cast<Owner*>(owner)->*member;
                           reader.ReadValue(value, out);
                           reader.CheckLimit(out, limit);
                         }});
    return *this;
  }

  // A member of a settings struct the owner holds, read under a name of its own as if it were the
  // owner's: fields.Add("JumpUpSpeed", &Controller::motion, &MotionSettings::JumpUpSpeed).
  template <typename Base, typename Struct, typename Member>
  FieldSet& Add(std::string name, Struct Base::*outer, Member Struct::*inner) {
    static_assert(std::is_base_of_v<Base, Owner>, "the member must belong to the registered type or a base of it");
    bindings_.push_back({std::move(name), [outer, inner](FieldReader& reader, const nlohmann::json& value, void* owner) {
                           reader.ReadValue(value, (static_cast<Owner*>(owner)->*outer).*inner);
                         }});
    return *this;
  }

  std::vector<FieldBinding> Take() { return std::move(bindings_); }

 private:
  std::vector<FieldBinding> bindings_;
};

}  // namespace qv

#pragma once
// While a hierarchy is copied, every Ref copied along is remembered; once the copy exists, Refs
// that pointed into the original are pointed at the matching object of the copy.
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/Object.h"

namespace qv {

class CloneContext {
 public:
  CloneContext();
  ~CloneContext();
  CloneContext(const CloneContext&) = delete;
  CloneContext& operator=(const CloneContext&) = delete;

  static CloneContext* Active();
  void MapObject(const Object* original, Object* copy) { copies_[original] = copy; }
  void RecordRef(RefBase* ref) { refs_.insert(ref); }
  void ForgetRef(RefBase* ref) { refs_.erase(ref); }
  CloneContext* Previous() const { return previous_; }
  void Remap();  // points recorded Refs at the copies

 private:
  CloneContext* previous_;
  std::unordered_map<const Object*, Object*> copies_;
  std::unordered_set<RefBase*> refs_;
};

}  // namespace qv

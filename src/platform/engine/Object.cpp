#include "platform/engine/Object.h"

#include "platform/engine/CloneContext.h"

namespace qv {

namespace {
thread_local CloneContext* activeClone = nullptr;
}

RefBase::RefBase(Object* object) { Reset(object); }

RefBase::RefBase(const RefBase& other) : object_(other.object_), life_(other.life_) {
  if (activeClone) activeClone->RecordRef(this);
}

// A copy made while cloning can die before the clone is remapped (a vector growing moves its
// elements), so it leaves every open clone's list.
RefBase::~RefBase() {
  for (CloneContext* clone = activeClone; clone; clone = clone->Previous()) clone->ForgetRef(this);
}

RefBase& RefBase::operator=(const RefBase& other) {
  object_ = other.object_;
  life_ = other.life_;
  return *this;
}

void RefBase::Reset(Object* object) {
  object_ = object;
  life_ = object ? object->LifeToken() : std::weak_ptr<void>();
}

CloneContext::CloneContext() : previous_(activeClone) { activeClone = this; }
CloneContext::~CloneContext() { activeClone = previous_; }
CloneContext* CloneContext::Active() { return activeClone; }

void CloneContext::Remap() {
  for (RefBase* ref : refs_) {
    auto found = copies_.find(ref->GetObject());
    if (found != copies_.end()) ref->Reset(found->second);
  }
  refs_.clear();
}

}  // namespace qv

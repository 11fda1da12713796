#include "profile/HelperFunction.h"

#include <chrono>
#include <functional>
#include <thread>

namespace quorvix {

std::mt19937& HelperFunction::ThreadRandom() {
  thread_local std::mt19937 generator([] {
    const auto threadId = std::hash<std::thread::id>{}(std::this_thread::get_id());
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::mt19937::result_type>(threadId + static_cast<size_t>(ticks) * 31);
  }());
  return generator;
}

float HelperFunction::DistanceCheck(qv::Vec3 startPos, qv::Vec3 endPos) {
  const float dx = endPos.x - startPos.x;
  const float dz = endPos.z - startPos.z;
  return dx * dx + dz * dz;
}

float HelperFunction::SeeSawDistanceCheck(qv::Vec3 startPos, qv::Vec3 endPos) { return DistanceCheck(startPos, endPos); }

}  // namespace quorvix

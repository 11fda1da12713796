#pragma once
// An event's parameters as one flat list alternating name and value. Values the sender knows:
// text, int32_t, int64_t, float, double, bool, and std::optional<int32_t> (absent when empty).
#include <any>
#include <vector>

namespace TelvaneEventTracker {

using EventParams = std::vector<std::any>;

}  // namespace TelvaneEventTracker

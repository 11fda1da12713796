#pragma once
#include <string>

namespace qv {

// A loaded scene. Objects belong to the scene that was active when they were created.
struct Scene {
  std::string name;
  int buildIndex = -1;
};

}  // namespace qv

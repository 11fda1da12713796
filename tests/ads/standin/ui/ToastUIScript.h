#pragma once
// Stand-in for the toast widget until it is in the build: remembers what would have shown.
#include <string>
#include <vector>

namespace quorvix {

class ToastUIScript {
 public:
  static void ShowToast(const std::string& sToast);
  static inline std::vector<std::string> shown;
};

}  // namespace quorvix

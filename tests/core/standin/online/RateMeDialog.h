#pragma once
// Stand-in for the rating prompt until it is in the build: counts the requests.
namespace quorvix {

class RateMeDialog {
 public:
  static RateMeDialog* Instance() {
    static RateMeDialog instance;
    return &instance;
  }
  void ShowRateDialog() { ++shown; }
  int shown = 0;
};

}  // namespace quorvix

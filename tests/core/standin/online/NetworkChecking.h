#pragma once
// Stand-in for the connectivity watch until it is in the build: the status the tests set.
namespace quorvix {

class NetworkChecking {
 public:
  static bool GetInternetStatus() { return internetStatus; }
  static inline bool internetStatus = true;
};

}  // namespace quorvix

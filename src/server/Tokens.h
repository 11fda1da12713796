#pragma once
// Player tokens: 32 random bytes in hex, handed to the player once; the server keeps only their
// SHA-256, so a copy of the database grants no writes.
#include <string>
#include <string_view>

namespace quorvix::server {

std::string NewToken();
std::string NewUserId();  // 16 random bytes in hex
std::string TokenHash(std::string_view token);

}  // namespace quorvix::server

/*
 * Makes random tokens and user ids, and the SHA-256 of a token, all as lowercase hex with two
 * digits per byte.
 */
#include "server/Tokens.h"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>
#include <vector>

namespace quorvix::server {
namespace {

std::string Hex(const unsigned char* bytes, size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(count * 2);
  for (size_t i = 0; i < count; ++i) {
    // High half first: the byte 0x3f becomes "3f".
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

std::string RandomHex(size_t bytes) {
  std::vector<unsigned char> buffer(bytes);
  // Without this check a failed call would let the zero-filled buffer pass for a token.
  if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1) throw std::runtime_error("no random bytes");
  return Hex(buffer.data(), buffer.size());
}

}  // namespace

std::string NewToken() { return RandomHex(32); }

std::string NewUserId() { return RandomHex(16); }

// Equal tokens give equal hashes, which lets Storage::PlayerOfToken look a player up by hash.
std::string TokenHash(std::string_view token) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(token.data()), token.size(), digest);
  return Hex(digest, sizeof digest);
}

}  // namespace quorvix::server

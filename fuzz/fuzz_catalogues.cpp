// The skins, emote and name catalogues: any text is a catalogue or a refusal with a log line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/NameDictionary.h"
#include "platform/log/Log.h"
#include "profile/EmojiCatalog.h"
#include "profile/SkinCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qv::log::SetLevel(qv::LogLevel::Off);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  quorvix::SkinCatalog::Parse(text);
  quorvix::EmojiCatalog::Parse(text);
  quorvix::NameDictionary::Parse(text);
  return 0;
}

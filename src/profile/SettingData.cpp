/*
 * Converts the settings record to and from JSON text, with a base record supplying whatever the
 * text does not give.
 */
#include "profile/SettingData.h"

#include <nlohmann/json.hpp>

#include "platform/engine/JsonLimits.h"
#include "platform/log/Log.h"
#include "profile/SettingSave.h"

namespace quorvix {
namespace {

// Of a damaged record, the log shows the start.
constexpr size_t kShownTextLength = 200;

// The type of the field picks the overload, and the check is strict: a "Music" of 1 is not a
// boolean, so the field keeps its value.
void ReadMember(const nlohmann::json& record, const char* name, bool& field) {
  auto member = record.find(name);
  if (member != record.end() && member->is_boolean()) field = member->get<bool>();
}

void ReadMember(const nlohmann::json& record, const char* name, std::string& field) {
  auto member = record.find(name);
  if (member != record.end() && member->is_string()) field = member->get<std::string>();
}

}  // namespace

void SettingData::UpdateName(const std::string& name) {
  // The name must be set before the call, as Save is static and is not handed this object.
  PlayerName = name;
  SettingSave::Save();
}

std::string SettingData::ToJson() const {
  nlohmann::ordered_json record;
  record["Music"] = Music;
  record["SoundFx"] = SoundFx;
  record["Vibrate"] = Vibrate;
  record["PlayerName"] = PlayerName;
  return record.dump();
}

SettingData SettingData::FromJson(std::string_view text, const SettingData& base) {
  // Starting from a copy of base means that a member skipped by ReadMember already holds its
  // fallback.
  SettingData data = base;
  std::string problem;
  const nlohmann::json record = qv::JsonLimits{}.Parse(text, problem).value_or(nlohmann::json());
  // A failed parse becomes a null value and ends here as well.
  if (!record.is_object()) {
    qv::log::Warning("SettingData: the stored settings are not a JSON object; keeping the defaults: ",
                     problem.empty() ? text.substr(0, kShownTextLength) : problem);
    return data;
  }
  ReadMember(record, "Music", data.Music);
  ReadMember(record, "SoundFx", data.SoundFx);
  ReadMember(record, "Vibrate", data.Vibrate);
  ReadMember(record, "PlayerName", data.PlayerName);
  return data;
}

}  // namespace quorvix

/*
 * Builds the roster once and then changes its entries in place from round to round: they are
 * revived, killed, ranked and renamed, but the list keeps its order and size. Initial registers
 * for later remote updates and runs Create, whose order matters: names are drawn from the
 * dictionary by country, so both must be set before InitData. Remote updates replace only the
 * switches and round lists, not the roster.
 */
#include "core/PlayerDataManager.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "core/CountryFlags.h"
#include "maps/RoundRules.h"
#include "online/ConfigData.h"
#include "online/RemoteConfig.h"
#include "platform/anim/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/services/device/Device.h"
#include "platform/services/remoteconfig/RemoteConfigTypeError.h"
#include "platform/ui/RichText.h"
#include "profile/SettingSave.h"
#include "profile/SkinManager.h"

namespace quorvix {

QV_COMPONENT(PlayerDataManager);

namespace {

constexpr const char* kFallbackCountry = "US";
constexpr float kOwnCountryChance = 0.21f;
constexpr float kFallbackCountryChance = 0.71f;

// "5,6,,7" gives 5, 6, 7. A piece that is not a decimal integer is skipped with a warning rather
// than losing the whole list.
std::vector<int32_t> ParseListMap(const std::string& text, const char* key) {
  std::vector<int32_t> list;
  size_t start = 0;
  // With <= an empty text or a trailing comma still yields one last, empty piece, which is
  // ignored. After the final piece start becomes size() + 1 and the loop ends.
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    std::string_view piece(text.data() + start, end - start);
    while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
    if (!piece.empty()) {
      int32_t value = 0;
      const auto [rest, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
      // from_chars stops at the first character it cannot use, so "5x" gives 5 with rest at the x.
      // Requiring rest at the end rejects such a piece, and the error code rejects a number too
      // large for int32_t.
      if (error == std::errc() && rest == piece.data() + piece.size()) {
        list.push_back(value);
      } else {
        qv::log::Warning("PlayerDataManager: \"", piece, "\" in ", key, " is not a scene index; skipped");
      }
    }
    start = end + 1;
  }
  return list;
}

UPDATE_MODE ToUpdateMode(int64_t value) {
  if (value == 1) return UPDATE_MODE::SoftUpdate;
  if (value == 2) return UPDATE_MODE::ForceUpdate;
  return UPDATE_MODE::Disable;
}

const std::string& PickName(const std::vector<std::string>& names) {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string none;
  if (names.empty()) return none;
  return names[qv::Random::Range(0, static_cast<int>(names.size()))];
}

}  // namespace

void PlayerDataManager::Initial() {
  RemoteConfig& remote = RemoteConfig::GetInstance();
  remote.SetConfigReceiver(RemoteConfig::ConfigReceiver::PlayerDataManager,
                           [this](const ConfigData& configData) { UpdateConfigData(configData); });
  // Lets OnDestroy clear the receiver only if this object registered one.
  receivesRemoteUpdates = true;
  Create(remote.configData);
}

void PlayerDataManager::OnDestroy() {
  // The remote service must not call into a freed roster.
  if (receivesRemoteUpdates) {
    RemoteConfig::GetInstance().SetConfigReceiver(RemoteConfig::ConfigReceiver::PlayerDataManager, {});
  }
}

void PlayerDataManager::Create(const ConfigData& configData) {
  UpdateConfigData(configData);
  playerCountryCode = CountryFlags::GetCountryCode(qv::Device::Current().Language());
  // The member NameDictionary hides the class of the same name here, hence the qualified names.
  // Text that does not parse leaves an empty dictionary, and the bots then get empty names.
  NameDictionary = quorvix::NameDictionary::Parse(EditorStuff).value_or(quorvix::NameDictionary{});
  InitData();
  LoadPlayerData();
}

void PlayerDataManager::UpdateConfigData(const ConfigData& configData) {
  const char* key = "";
  // Each reader stores the key before looking it up, so the handlers below can name the entry that
  // threw. The field being assigned keeps its old value in that case.
  const auto Bool = [&](const char* name) { return configData.GetBool(key = name); };
  const auto Long = [&](const char* name) { return configData.GetLong(key = name); };
  const auto Text = [&](const char* name) -> const std::string& { return configData.GetString(key = name); };
  // A list is taken whole or not at all: one without a playable round would leave Play nothing to
  // load, so the list in force stays.
  const auto RoundList = [&](const char* name, const std::vector<int32_t>& current) {
    std::vector<int32_t> list = VerifyListMap(ParseListMap(Text(name), name));
    if (!list.empty()) return list;
    qv::log::Warning("PlayerDataManager: remote ", name, " \"", Text(name), "\" names no playable round; the list in force stays");
    return current;
  };
  try {
    forceOnline = Bool("force_online");
    showName = Bool("show_name");
    enableRotateCamera = Bool("rotate_cam_default");
    enableCloseScreen = Bool("enable_close_screen");
    leaderboardPeriod = Long("leaderboard_period");
    autoTransitScene = Bool("auto_transit_scene");
    enableSpinnerReward = Bool("enable_spinner_reward");
    rankingMonth = Long("ranking_month");
    listSceneRound1 = RoundList("list_enable_map1", listSceneRound1);
    listSceneRound2 = RoundList("list_enable_map2", listSceneRound2);
    listSceneRound3 = RoundList("list_enable_map3", listSceneRound3);
    sNewVersion = Text("new_version");
    updateMode = ToUpdateMode(Long("update_mode"));
  } catch (const qv::RemoteConfigTypeError& error) {
    qv::log::Error("PlayerDataManager: remote \"", key, "\" has the wrong type, update stopped: ", error.what());
  } catch (const std::out_of_range&) {
    qv::log::Error("PlayerDataManager: remote \"", key, "\" is missing, update stopped");
  }
}

std::vector<int32_t> PlayerDataManager::VerifyListMap(const std::vector<int32_t>& listMap) {
  qv::World* world = qv::World::CurrentOrNull();
  // Without a world the count is 0, so every index is dropped and RoundList keeps the list in
  // force.
  const int sceneCount = world ? world->scenes().sceneCountInBuildSettings() : 0;
  std::vector<int32_t> verified;
  for (const int32_t buildIndex : listMap) {
    // A negative index would be loaded as a scene too: it is as absent from the build as a large one,
    // and so is a reserved one, whose scene is still to come; the lobby and the other screens are
    // no rounds.
    if (buildIndex >= 0 && buildIndex < sceneCount && !world->scenes().IsReserved(buildIndex) &&
        RulesOfBuildIndex(buildIndex)) {
      // Order and duplicates are kept: a scene listed twice stays in twice.
      verified.push_back(buildIndex);
    }
  }
  return verified;
}

std::vector<std::string> PlayerDataManager::ResolveCountry() {
  // Overwrites the member itself, so the player's flag and the later name draws follow the
  // fallback too.
  if (!NameDictionary.Contains(playerCountryCode)) playerCountryCode = kFallbackCountry;
  // IndexOf gives -1 when the fallback is missing as well; 0 keeps the sprite number in TagText
  // valid as an index.
  initialIndex = std::max(0, NameDictionary.IndexOf(playerCountryCode));
  return NameDictionary.Keys();
}

void PlayerDataManager::InitData() {
  DinoList.clear();
  const std::vector<std::string> keys = ResolveCountry();
  SkinManager* skins = SkinManager::Instance();
  if (!skins) qv::log::Error("PlayerDataManager: no SkinManager yet; the bots have no skins");
  DinoList.reserve(kRosterSize);
  // j becomes the entry's index and equals its position in the list. The player's entry gets a
  // random name too, but TagText shows the saved player name instead.
  for (int32_t j = 0; j < kRosterSize; ++j) {
    std::string name = GetRandName(keys);
    DinoList.emplace_back(skins ? skins->GetRandomEnemySkin() : nullptr, true, j, std::move(name));
  }
  runningID = qv::Animator::StringToHash("Running");
  idleID = qv::Animator::StringToHash("Idle");
  startFallID = qv::Animator::StringToHash("Startfall");
  jumpID = qv::Animator::StringToHash("Jump");
}

// Chooses a country, then a name in it. The player's own country is taken with chance 0.21;
// otherwise the fallback replaces the random key with chance 0.71, so 0.79 * 0.71, about 56% of
// draws, go straight to it. The remaining 23% or so use the random key, which may again be either
// of those two.
std::string PlayerDataManager::GetRandName(const std::vector<std::string>& keys) const {
  if (qv::Random::Value() < kOwnCountryChance) return PickName(NameDictionary.Names(playerCountryCode));
  std::string key = keys.empty() ? kFallbackCountry : keys[qv::Random::Range(0, static_cast<int>(keys.size()))];
  if (qv::Random::Value() < kFallbackCountryChance) key = kFallbackCountry;
  return PickName(NameDictionary.Names(key));
}

void PlayerDataManager::RestartGame() {
  for (Properties& character : DinoList) character.Respawn();
  if (showName) ResetName();
}

void PlayerDataManager::ResetName() {
  const std::vector<std::string> keys = ResolveCountry();
  for (Properties& character : DinoList) character.BotName = GetRandName(keys);
}

int PlayerDataManager::AliveCount() const {
  return static_cast<int>(std::count_if(DinoList.begin(), DinoList.end(), [](const Properties& p) { return p.Alive; }));
}

void PlayerDataManager::RespawnAmount(int amount) {
  for (Properties& character : DinoList) {
    // Counted anew for each entry because the previous step may have revived one. With 20 alive
    // and an amount of 23, the first three dead bots return. A dead player is never revived here,
    // and the loop simply ends if there are too few dead bots.
    if (AliveCount() >= amount) return;
    if (!character.Player && !character.Alive) character.Alive = true;
  }
}

void PlayerDataManager::ResetRank() {
  for (Properties& character : DinoList) character.Rank = Properties::kNotPlaced;
}

// Example: the player and 29 bots live and numAlive is 12. Then keep is 11, the first 18 bots in
// the list are killed, and the last 11 get rank 12.
void PlayerDataManager::KillAndKeepNumCharacterAlive(int numAlive) {
  std::vector<Properties*> livingBots;
  for (Properties& character : DinoList) {
    if (character.Alive && !character.Player) livingBots.push_back(&character);
  }
  const bool playerAlive = DinoList.size() > kPlayerIndex && DinoList[kPlayerIndex].Alive;
  // The player takes one of the places when alive. The floor at 0 covers numAlive = 0, where every
  // living bot goes but the player is still left alone.
  const int keep = std::max(0, playerAlive ? numAlive - 1 : numAlive);
  const int living = static_cast<int>(livingBots.size());
  // Nobody has to go, so no rank is touched either.
  if (keep >= living) return;
  for (int i = 0; i < living; ++i) {
    if (i < living - keep) {
      livingBots[i]->Kill();
    } else {
      livingBots[i]->Rank = numAlive;
    }
  }
}

// Sorts pointers rather than the entries, since other code finds characters by their position in
// DinoList. The returned pointers lead into that list and stay valid only until it is rebuilt.
std::vector<Properties*> PlayerDataManager::GetTop4(bool isRaceMap) {
  constexpr size_t kTop = 4;
  std::vector<Properties*> order;
  for (Properties& character : DinoList) order.push_back(&character);
  std::stable_sort(order.begin(), order.end(),
                   [](const Properties* a, const Properties* b) { return a->Rank < b->Rank; });

  std::vector<Properties*> top;
  if (isRaceMap) {
    // The smaller of the two counts keeps the range inside a roster of fewer than four.
    top.assign(order.begin(), order.begin() + std::min(kTop, order.size()));
    return top;
  }
  for (Properties* character : order) {
    if (character->Alive && top.size() < kTop) top.push_back(character);
  }
  // Fewer than four survivors: the ranking fills the rest, from the survivors' count on.
  for (size_t position = top.size(); position < kTop && position < order.size(); ++position) {
    top.push_back(order[position]);
  }
  return top;
}

void PlayerDataManager::SavePlayerData() const { PlayerData.Save(); }

void PlayerDataManager::LoadPlayerData() { PlayerData = quorvix::PlayerData::Load(); }

std::string PlayerDataManager::TagText(int32_t characterIndex) const {
  if (characterIndex == kPlayerIndex) {
    // The sprite tag is added outside Escape, so it still works as markup while the name is shown
    // literally.
    return "<sprite=" + std::to_string(initialIndex) + ">" + qv::RichText::Escape(SettingSave::playerData.PlayerName);
  }
  if (characterIndex < 0 || characterIndex >= static_cast<int32_t>(DinoList.size())) return "";
  return qv::RichText::Escape(DinoList[characterIndex].BotName);
}

}  // namespace quorvix

/*
 * Keeps scheduled notifications, stores them in a file and hands them to a listener once their
 * time has come. The constructor loads what an earlier run saved, and each change to the pending
 * list is saved again. DeliverDue must be called repeatedly, as no timer runs here; it moves due
 * entries to the delivered list, where they stay until opened. Those that arrive without a handler
 * to show them wait until SetListener supplies one.
 */
#include "platform/services/notifications/LocalNotificationService.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonLimits.h"
#include "platform/log/Log.h"

namespace qv {
namespace {

// Drops the fraction of a second, so a notification restored from the file may fall due up to a
// second earlier than scheduled.
int64_t UnixSeconds(std::chrono::system_clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

std::chrono::system_clock::time_point FromUnixSeconds(int64_t seconds) {
  return std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
}

}  // namespace

LocalNotificationService::LocalNotificationService(std::filesystem::path file, Clock clock)
    : file(std::move(file)), clock(std::move(clock)) {
  // Runs after the members are initialized, so the stored counter replaces the starting value of
  // 1.
  Load();
}

std::chrono::system_clock::time_point LocalNotificationService::Now() const {
  return clock ? clock() : std::chrono::system_clock::now();
}

std::string LocalNotificationService::ScheduleLocalNotification(const std::string& title, const std::string& body,
                                                                std::chrono::seconds delay) {
  // The counter is saved with the list, so identifiers go on from the stored value after a restart
  // instead of repeating.
  LocalNotification notification{std::to_string(nextIdentifier++), title, body, Now() + delay};
  log::Debug("Notification ", notification.identifier, " scheduled in ", delay.count(), " s: ", title);
  pending.push_back(std::move(notification));
  Save();
  // Read from the list because the local notification has been moved from.
  return pending.back().identifier;
}

void LocalNotificationService::CancelLocalNotification(const std::string& identifier) {
  if (std::erase_if(pending, [&](const LocalNotification& n) { return n.identifier == identifier; }) > 0) Save();
}

void LocalNotificationService::CancelAllLocalNotifications() {
  if (pending.empty()) return;
  pending.clear();
  Save();
}

void LocalNotificationService::DeliverDue() {
  const auto now = Now();
  // Future entries go to the front and due ones to the back, both in their earlier order. At time
  // 10, fire times 5, 20, 8 become 20, 5, 8 and due points at the 5. An entry due exactly now
  // counts as due.
  auto due = std::stable_partition(pending.begin(), pending.end(),
                                   [now](const LocalNotification& n) { return n.fireTime > now; });
  if (due == pending.end()) return;
  std::vector<LocalNotification> arrived(std::make_move_iterator(due), std::make_move_iterator(pending.end()));
  pending.erase(due, pending.end());
  // Saved before any handler runs, so a restart does not deliver these again. The loop below walks
  // its own vector, so a handler may schedule or cancel without disturbing it.
  Save();
  for (const LocalNotification& notification : arrived) {
    log::Info("Notification ", notification.identifier, " delivered: ", notification.title, " | ", notification.body);
    // Added before the handler is called, so the handler can already open it by identifier.
    delivered.push_back(notification);
    if (listener.onLocalNotificationDue) {
      listener.onLocalNotificationDue(notification);
    } else {
      unshown.push_back(notification);
    }
  }
}

void LocalNotificationService::SetListener(Listener newListener) {
  listener = std::move(newListener);
  if (!listener.onLocalNotificationDue) return;
  // Taken out before the calls so each waiting notification is handed over once; the clear is
  // there because a moved-from vector has no guaranteed content.
  std::vector<LocalNotification> waiting = std::move(unshown);
  unshown.clear();
  for (const LocalNotification& notification : waiting) listener.onLocalNotificationDue(notification);
}

bool LocalNotificationService::OpenDelivered(const std::string& identifier) {
  auto found = std::find_if(delivered.begin(), delivered.end(),
                            [&](const LocalNotification& n) { return n.identifier == identifier; });
  if (found == delivered.end()) return false;
  // Moved out and erased before the handler runs, so opening the same identifier again returns
  // false.
  LocalNotification opened = std::move(*found);
  delivered.erase(found);
  if (listener.onLocalNotificationOpened) listener.onLocalNotificationOpened(opened);
  return true;
}

void LocalNotificationService::OpenRemoteNotification(const RemoteNotification& notification) {
  // Without a handler the event is dropped, not queued as due local notifications are.
  if (listener.onRemoteNotificationOpened) listener.onRemoteNotificationOpened(notification);
}

void LocalNotificationService::ReceivePushToken(const std::string& token) {
  if (listener.onPushTokenReceived) listener.onPushTokenReceived(token);
}

void LocalNotificationService::Load() {
  if (file.empty()) return;
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return;
  try {
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (std::string problem = JsonLimits{}.Check(text); !problem.empty()) {
      // Thrown as a JSON exception so that a breached limit ends in the same handler as a parse
      // error.
      throw nlohmann::json::other_error::create(0, problem, nullptr);
    }
    const nlohmann::json stored = nlohmann::json::parse(text);
    // Filled apart from pending, which is assigned after all fields have been read: one bad entry
    // leaves the list empty and the counter at 1, not half restored.
    std::vector<LocalNotification> loaded;
    for (const auto& entry : stored.at("pending")) {
      loaded.push_back({entry.at("identifier").get<std::string>(), entry.at("title").get<std::string>(),
                        entry.at("body").get<std::string>(), FromUnixSeconds(entry.at("fireTime").get<int64_t>())});
    }
    nextIdentifier = stored.at("nextIdentifier").get<int64_t>();
    pending = std::move(loaded);
  } catch (const nlohmann::json::exception& damage) {
    // A damaged file costs the scheduled reminders, never the start of the game.
    log::Warning("Notifications file ", file.string(), " is damaged and is replaced: ", damage.what());
  }
}

void LocalNotificationService::Save() {
  if (file.empty()) return;
  nlohmann::json stored{{"nextIdentifier", nextIdentifier}, {"pending", nlohmann::json::array()}};
  for (const LocalNotification& n : pending) {
    stored["pending"].push_back(
        {{"identifier", n.identifier}, {"title", n.title}, {"body", n.body}, {"fireTime", UnixSeconds(n.fireTime)}});
  }
  // The content goes to a side file that then replaces the old one by rename, so an interrupted
  // write leaves the old file whole. The inner block closes the stream before the rename.
  const std::filesystem::path written = file.string() + ".tmp";
  std::error_code error;
  {
    std::ofstream out(written, std::ios::trunc);
    out << stored.dump(2);
    if (!out) error = std::make_error_code(std::errc::io_error);
  }
  if (!error) std::filesystem::rename(written, file, error);
  // Warns once per service object; later saves still try to write.
  if (error && !warnedUnwritable) {
    warnedUnwritable = true;
    log::Warning("Notifications cannot be kept in ", file.string(), ": ", error.message());
  }
}

}  // namespace qv

/*
 * Builds one JSON object per event, hands it to the listener and then appends it to the open file.
 * The stream, its path, the failure flag and the listener are shared by the whole process.
 */
#include "platform/services/events/EventStream.h"

#include <cmath>

#include "platform/engine/World.h"
#include "platform/log/Log.h"

namespace qv {

namespace {
std::ofstream stream;
std::string streamPath;
bool writeFailed = false;
EventStream::Listener listener;
}  // namespace

bool EventStream::Open(const std::string& path, std::string& error) {
  // Opening a stream that is already open fails, so the previous file is closed first.
  Close();
  stream.open(path, std::ios::out | std::ios::trunc);
  if (!stream) {
    error = "cannot write the events file '" + path + "'";
    return false;
  }
  streamPath = path;
  writeFailed = false;
  return true;
}

void EventStream::Close() {
  if (stream.is_open()) stream.close();
}

bool EventStream::IsOpen() { return stream.is_open(); }

bool EventStream::WriteFailed() { return writeFailed; }

void EventStream::SetListener(Listener newListener) { listener = std::move(newListener); }

void EventStream::Emit(const std::string& type, const nlohmann::ordered_json& fields) {
  if (!stream.is_open() && !listener) return;
  World* world = World::CurrentOrNull();
  double t = world ? world->time().time : 0.0;
  nlohmann::ordered_json line;
  // Rounds to milliseconds: 1.23456 becomes 1.235.
  line["t"] = std::round(t * 1000.0) / 1000.0;
  line["type"] = type;
  // A field named "t" or "type" replaces the value set above.
  for (const auto& [key, value] : fields.items()) line[key] = value;
  if (listener) listener(line);
  if (!stream.is_open()) return;
  stream << line.dump() << '\n';
  stream.flush();
  if (!stream && !writeFailed) {
    writeFailed = true;
    log::Error("cannot write the events file '", streamPath, "' (the disk may be full); the record of this run is cut short");
  }
}

}  // namespace qv

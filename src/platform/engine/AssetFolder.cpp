/*
 * Turns a kind and an asset name into a JSON file under the root, and reads, tests or lists such
 * files. ReadJson and Contains first check the name's spelling, then build the path, then check
 * where the file really lies once links are followed. ReadJson goes on to limit the size, parse,
 * and refuse repeated keys, and its own refusals are SceneErrors that start with the file's
 * display name. Nothing is cached, so each call looks at the disk again.
 */
#include "platform/engine/AssetFolder.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonLimits.h"
#include "platform/engine/SceneManager.h"

namespace qv {

namespace {

namespace fs = std::filesystem;

// Plain ASCII ranges keep the answer independent of the locale. Neither '.' nor '\\' passes, so a
// segment can't be "..".
bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' || c == '-';
}

// nlohmann's message without its "[json.exception.*] " tag and "parse error at ...: " prefix.
std::string Problem(const std::string& message) {
  size_t tagEnd = message.find("] ");
  std::string text = tagEnd == std::string::npos ? message : message.substr(tagEnd + 2);
  size_t colon = text.find(": ");
  // Only parse errors lose the text up to the first colon, because ReadJson works out line and
  // column itself; other messages keep theirs.
  if (text.starts_with("parse error") && colon != std::string::npos) text = text.substr(colon + 2);
  return text;
}

}  // namespace

AssetFolder::AssetFolder(fs::path root) : root_(std::move(root)) {}

bool AssetFolder::IsAssetName(std::string_view name) {
  if (name.empty()) return false;
  size_t start = 0;
  // The <= lets a trailing slash fail: for "A/" the second round starts at 2, the size, and finds
  // an empty segment. For "A" start becomes 2, past the size of 1, and the loop ends.
  while (start <= name.size()) {
    size_t end = std::min(name.find('/', start), name.size());
    std::string_view segment = name.substr(start, end - start);
    if (segment.empty() || segment.front() == ' ' || segment.back() == ' ') return false;
    if (!std::all_of(segment.begin(), segment.end(), IsNameCharacter)) return false;
    start = end + 1;
  }
  return true;
}

std::string AssetFolder::AssetNameRule() {
  return "names are letters, digits, spaces, '_' and '-', with '/' between folders";
}

fs::path AssetFolder::PathOf(std::string_view kind, std::string_view name) const {
  return root_ / kind / (std::string(name) + ".json");
}

std::string AssetFolder::DisplayName(std::string_view kind, std::string_view name) const {
  std::error_code error;
  fs::path folderName = fs::weakly_canonical(root_, error).filename();
  // A root such as "." gets its real folder name from the canonical path; if that gives none, the
  // root is shown as it was passed in.
  if (error || folderName.empty()) folderName = root_;
  return (folderName / kind / (std::string(name) + ".json")).generic_string();
}

bool AssetFolder::Inside(const fs::path& file) const {
  std::error_code error;
  fs::path root = fs::canonical(root_, error);
  if (error) return false;
  fs::path real = fs::weakly_canonical(file, error);
  if (error) return false;
  // Compares whole path elements, not characters, so with root /data/assets the file
  // /data/assets2/x.json is outside. The file is inside only if the root's elements run out first.
  auto [rootEnd, realAt] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
  return rootEnd == root.end();
}

bool AssetFolder::Contains(std::string_view kind, std::string_view name) const {
  if (!IsAssetName(name)) return false;
  fs::path file = PathOf(kind, name);
  std::error_code error;
  // Unlike ReadJson, a bad name, a missing file or one outside the root just gives false here.
  return fs::is_regular_file(file, error) && Inside(file);
}

nlohmann::json AssetFolder::ReadJson(std::string_view kind, std::string_view name) const {
  std::string shown = DisplayName(kind, name);
  if (!IsAssetName(name)) {
    throw SceneError("\"" + std::string(name) + "\" is not an asset name (" + AssetNameRule() + ")");
  }
  fs::path file = PathOf(kind, name);
  std::error_code error;
  if (!fs::is_regular_file(file, error)) throw SceneError(shown + ": no such file");
  if (!Inside(file)) throw SceneError(shown + ": the file lies outside the assets folder");
  const JsonLimits limits;
  if (fs::file_size(file, error) > limits.maxBytes) {
    throw SceneError(shown + ": larger than " + std::to_string(limits.maxBytes) + " bytes");
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) throw SceneError(shown + ": cannot be read");
  std::string content = text.str();
  // Runs before the parser sees the text; an empty answer means no problem was found.
  if (std::string problem = limits.Check(content); !problem.empty()) throw SceneError(shown + ": " + problem);

  // nlohmann keeps the last of two equal keys without a word; a file that says a thing twice is
  // refused instead.
  std::vector<std::set<std::string>> keysPerObject;
  std::string duplicate;
  // One key set per open object, innermost last, so the same key may appear in nested or sibling
  // objects. Returning true keeps each value, and only the first repeat is remembered, to be
  // reported after the parse.
  auto watchKeys = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    if (event == nlohmann::json::parse_event_t::object_start) keysPerObject.emplace_back();
    if (event == nlohmann::json::parse_event_t::object_end) keysPerObject.pop_back();
    if (event == nlohmann::json::parse_event_t::key && !keysPerObject.back().insert(parsed.get<std::string>()).second &&
        duplicate.empty()) {
      duplicate = parsed.get<std::string>();
    }
    return true;
  };
  nlohmann::json parsed;
  try {
    parsed = nlohmann::json::parse(content, watchKeys);
  } catch (const nlohmann::json::parse_error& failure) {
    size_t offset = std::min<size_t>(failure.byte == 0 ? 0 : failure.byte - 1, content.size());  // last read
    std::string_view before(content.data(), offset);
    size_t lastNewline = before.rfind('\n');
    size_t line = 1 + std::count(before.begin(), before.end(), '\n');
    size_t column = offset - (lastNewline == std::string_view::npos ? 0 : lastNewline + 1) + 1;
    throw SceneError(shown + ": line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                     Problem(failure.what()));
  } catch (const nlohmann::json::exception& failure) {  // numbers too large for a double
    throw SceneError(shown + ": " + Problem(failure.what()));
  }
  if (!duplicate.empty()) throw SceneError(shown + ": the key \"" + duplicate + "\" appears twice in one object");
  return parsed;
}

std::vector<std::string> AssetFolder::Names(std::string_view kind) const {
  std::vector<std::string> names;
  fs::path folder = root_ / kind;
  std::error_code error;
  if (!fs::is_directory(folder, error)) return names;
  // With the error code, a folder that can't be walked ends the loop, and the names found so far
  // are returned.
  for (auto entry = fs::recursive_directory_iterator(folder, error);
       !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    if (!entry->is_regular_file() || entry->path().extension() != ".json") continue;
    // Below the kind's folder, Obstacles/Spinner.json becomes "Obstacles/Spinner", the form
    // ReadJson takes.
    fs::path relative = entry->path().lexically_relative(folder);
    relative.replace_extension();
    names.push_back(relative.generic_string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace qv

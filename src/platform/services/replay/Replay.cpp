/*
 * Turns a recorded Replay into text and back, one JSON object per line. The first line holds the
 * state the match started from and the total number of frames; each later line holds a run of
 * equal frames. AddFrame builds the runs while recording, WriteReplay leaves out whatever equals a
 * default or the previous run's input, and ParseReplay fills it in again, so the two must change
 * together. SaveReplay and ReadReplay add the file handling, and parsing goes through LineReader,
 * which throws ReplayError at the first value out of place.
 */
#include "platform/services/replay/Replay.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <system_error>

#include "platform/engine/JsonLimits.h"

namespace qv {

namespace {

using Json = nlohmann::json;

constexpr const char* kMagic = "quorvix";
// Far beyond any match (a day at 1,000 frames a second), small enough to refuse a file that
// claims more before anything is played.
constexpr uint64_t kMostFrames = 86'400'000;
// This limit and those below are applied when reading only; the writing side puts down whatever
// the Replay holds.
constexpr float kLongestFrameSeconds = 1;
constexpr size_t kMostTouches = 10;
constexpr size_t kLongestText = 4096;
constexpr size_t kLongestPress = 64;
constexpr float kLargestScreen = 16384;
constexpr uintmax_t kLargestFile = 256u << 20;
constexpr double kLongestClock = 1e9;  // seconds: years of play

// Bytes and nesting depth allowed for one line. The header has more room because it carries the
// settings, remote values and preferences.
constexpr JsonLimits kLineLimits{1 << 20, 8};
constexpr JsonLimits kHeaderLimits{16 << 20, 16};

// Lists the positions of the set bits: bits 0 and 3 give [0,3]. LineReader::Indices reads the list
// back.
template <size_t N>
Json IndicesOf(const std::bitset<N>& set) {
  Json indices = Json::array();
  for (size_t index = 0; index < N; ++index) {
    if (set[index]) indices.push_back(index);
  }
  return indices;
}

// Bit n stands for button n: buttons 0 and 2 held give 1 + 4 = 5.
int MaskOf(const InputState::MouseButtons& buttons) {
  int mask = 0;
  for (size_t button = 0; button < buttons.size(); ++button) mask |= buttons[button] ? 1 << button : 0;
  return mask;
}

// Only the mouse position is always written; everything else is left out while it is empty or
// zero, and LineReader::Input gives a missing field that same value. A new field of the frame
// needs a line in both, or it is lost on playback.
Json InputToJson(const InputState::Frame& input) {
  Json object = Json::object();
  if (input.held.any()) object["held"] = IndicesOf(input.held);
  if (input.down.any()) object["down"] = IndicesOf(input.down);
  if (input.up.any()) object["up"] = IndicesOf(input.up);
  const int buttons[] = {MaskOf(input.buttonHeld), MaskOf(input.buttonDown), MaskOf(input.buttonUp)};
  // All three masks go in as soon as one is set, since the reader expects a list of exactly three.
  if (buttons[0] || buttons[1] || buttons[2]) object["buttons"] = buttons;
  object["mouse"] = {input.mousePosition.x, input.mousePosition.y};
  for (const Touch& touch : input.touches) {
    // The first push_back turns the missing entry into a list. The six numbers have no names, so
    // their order must match the one LineReader::Input reads.
    object["touches"].push_back({touch.fingerId, touch.position.x, touch.position.y, touch.deltaPosition.x,
                                 touch.deltaPosition.y, static_cast<int>(touch.phase)});
  }
  if (!input.text.empty()) object["text"] = input.text;
  if (input.smoothedAxes != decltype(input.smoothedAxes){}) object["axes"] = input.smoothedAxes;
  if (input.padHeld.any()) object["padHeld"] = IndicesOf(input.padHeld);
  if (input.padDown.any()) object["padDown"] = IndicesOf(input.padDown);
  if (input.padAxes != decltype(input.padAxes){}) object["sticks"] = input.padAxes;
  if (input.lastDevice == InputState::Device::Gamepad) object["gamepad"] = true;
  if (input.stickArrow != KeyCode::None) object["stickArrow"] = static_cast<int>(input.stickArrow);
  const ActionFrame& actions = input.actions;
  if (actions.held.any()) object["actions"] = IndicesOf(actions.held);
  if (actions.pressed.any()) object["actionsDown"] = IndicesOf(actions.pressed);
  if (actions.move != Vec2(0)) object["move"] = {actions.move.x, actions.move.y};
  if (actions.look != Vec2(0)) object["look"] = {actions.look.x, actions.look.y};
  return object;
}

// JSON has no infinities, which a stored float may hold: they go as text.
Json ValueToJson(const PrefsValue& value) {
  // The kind goes with the value so that a whole float does not come back as an integer: the
  // integer 7 becomes ["i",7], the float 7 becomes ["f",7.0].
  if (const auto* integer = std::get_if<int32_t>(&value)) return {"i", *integer};
  if (const auto* number = std::get_if<float>(&value)) {
    if (std::isinf(*number)) return {"f", *number > 0 ? "inf" : "-inf"};
    if (std::isnan(*number)) return {"f", "nan"};
    return {"f", *number};
  }
  return {"s", std::get<std::string>(value)};
}

// The reverse of ValueToJson for floats. A number beyond float's range, such as 1e39, gives
// nothing, because converting it would be undefined.
std::optional<float> FloatOf(const Json& value) {
  if (value.is_number()) {
    const double number = value.get<double>();
    if (std::abs(number) <= std::numeric_limits<float>::max()) return static_cast<float>(number);
    return std::nullopt;
  }
  if (value == "inf") return std::numeric_limits<float>::infinity();
  if (value == "-inf") return -std::numeric_limits<float>::infinity();
  if (value == "nan") return std::numeric_limits<float>::quiet_NaN();
  return std::nullopt;
}

// Reads one line's values, naming the line in every complaint.
class LineReader {
 public:
  LineReader(const std::string& source, size_t line) : where_(source + ": line " + std::to_string(line) + ": ") {}

  // Never returns, so the code after a failed check can rely on the check having held.
  [[noreturn]] void Fail(const std::string& why) const { throw ReplayError(where_ + why); }

  // The reference points into the given object, which must outlive its use.
  const Json& Field(const Json& object, const char* name) const {
    const auto found = object.find(name);
    if (found == object.end()) Fail(std::string("no \"") + name + "\"");
    return *found;
  }

  // Both ends of the range are allowed. The test is made on the double, before callers narrow the
  // result to float.
  double Number(const Json& value, const char* name, double low, double high) const {
    if (!value.is_number()) Fail(std::string("\"") + name + "\" is not a number");
    const double number = value.get<double>();
    if (!std::isfinite(number) || number < low || number > high) {
      std::ostringstream range;
      range << "\"" << name << "\" is " << value.dump() << ", outside " << low << " to " << high;
      Fail(range.str());
    }
    return number;
  }

  // The parser marks only plain non-negative integers as unsigned, so -1 and 2.0 are both refused.
  uint64_t Whole(const Json& value, const char* name, uint64_t high) const {
    if (!value.is_number_unsigned()) Fail(std::string("\"") + name + "\" is not a whole number of 0 or more");
    const uint64_t number = value.get<uint64_t>();
    if (number > high) Fail(std::string("\"") + name + "\" is " + value.dump() + ", above " + std::to_string(high));
    return number;
  }

  // The length is counted in bytes, not characters, and the result is a reference into the parsed
  // line.
  const std::string& Text(const Json& value, const char* name, size_t longest) const {
    if (!value.is_string()) Fail(std::string("\"") + name + "\" is not text");
    const std::string& text = value.get_ref<const std::string&>();
    if (text.size() > longest) Fail(std::string("\"") + name + "\" is longer than " + std::to_string(longest));
    return text;
  }

  // The size must match exactly, which lets callers index the elements without further checks.
  const Json& Array(const Json& value, const char* name, size_t size) const {
    if (!value.is_array() || value.size() != size) {
      Fail(std::string("\"") + name + "\" is not a list of " + std::to_string(size));
    }
    return value;
  }

  // A missing field means no bits set. The limit of N - 1 keeps every index inside the set, and a
  // repeated index changes nothing.
  template <size_t N>
  std::bitset<N> Indices(const Json& object, const char* name) const {
    std::bitset<N> set;
    const auto found = object.find(name);
    if (found == object.end()) return set;
    if (!found->is_array() || found->size() > N) Fail(std::string("\"") + name + "\" is not a list of indices");
    for (const Json& index : *found) set[Whole(index, name, N - 1)] = true;
    return set;
  }

  // A missing field gives zeros, the case in which InputToJson leaves it out; a list that is
  // present must hold all N numbers.
  template <size_t N>
  std::array<float, N> Floats(const Json& object, const char* name, float low, float high) const {
    std::array<float, N> values{};
    const auto found = object.find(name);
    if (found == object.end()) return values;
    const Json& list = Array(*found, name, N);
    for (size_t index = 0; index < N; ++index) values[index] = static_cast<float>(Number(list[index], name, low, high));
    return values;
  }

  // Builds a complete frame from one "in" object. It starts from a default frame, so fields the
  // writer left out keep their defaults.
  InputState::Frame Input(const Json& object) const {
    if (!object.is_object()) Fail("\"in\" is not an object");
    InputState::Frame input;
    input.held = Indices<static_cast<size_t>(KeyCode::Count)>(object, "held");
    input.down = Indices<static_cast<size_t>(KeyCode::Count)>(object, "down");
    input.up = Indices<static_cast<size_t>(KeyCode::Count)>(object, "up");
    if (const auto buttons = object.find("buttons"); buttons != object.end()) {
      const Json& masks = Array(*buttons, "buttons", 3);
      InputState::MouseButtons* sets[] = {&input.buttonHeld, &input.buttonDown, &input.buttonUp};
      for (size_t set = 0; set < 3; ++set) {
        // The limit has one bit for each button: a count of 3 would allow masks up to 7. A mask of
        // 5 then sets buttons 0 and 2.
        const uint64_t mask = Whole(masks[set], "buttons", (1u << kMouseButtonCount) - 1);
        for (int button = 0; button < kMouseButtonCount; ++button) (*sets[set])[button] = (mask >> button) & 1;
      }
    }
    const Json& mouse = Array(Field(object, "mouse"), "mouse", 2);
    input.mousePosition = {static_cast<float>(Number(mouse[0], "mouse", -kLargestScreen, kLargestScreen)),
                           static_cast<float>(Number(mouse[1], "mouse", -kLargestScreen, kLargestScreen))};
    if (const auto touches = object.find("touches"); touches != object.end()) {
      if (!touches->is_array() || touches->size() > kMostTouches) Fail("\"touches\" is not a list of touches");
      for (const Json& entry : *touches) {
        const Json& fields = Array(entry, "touches", 6);
        Touch touch;
        touch.fingerId = static_cast<int>(Whole(fields[0], "touches", kMostTouches));
        touch.position = {static_cast<float>(Number(fields[1], "touches", -kLargestScreen, kLargestScreen)),
                          static_cast<float>(Number(fields[2], "touches", -kLargestScreen, kLargestScreen))};
        // A move from one edge of the allowed positions to the other covers twice the largest
        // screen, 32768, hence the doubled range.
        touch.deltaPosition = {static_cast<float>(Number(fields[3], "touches", -2 * kLargestScreen, 2 * kLargestScreen)),
                               static_cast<float>(Number(fields[4], "touches", -2 * kLargestScreen, 2 * kLargestScreen))};
        // Canceled has to remain the highest phase: one numbered above it would be refused here.
        touch.phase = static_cast<TouchPhase>(Whole(fields[5], "touches", static_cast<uint64_t>(TouchPhase::Canceled)));
        input.touches.push_back(touch);
      }
    }
    if (const auto text = object.find("text"); text != object.end()) input.text = Text(*text, "text", kLongestText);
    input.smoothedAxes = Floats<2>(object, "axes", -1, 1);
    input.padHeld = Indices<static_cast<size_t>(PadButton::Count)>(object, "padHeld");
    input.padDown = Indices<static_cast<size_t>(PadButton::Count)>(object, "padDown");
    input.padAxes = Floats<static_cast<size_t>(PadAxis::Count)>(object, "sticks", -1, 1);
    if (const auto gamepad = object.find("gamepad"); gamepad != object.end()) {
      if (!gamepad->is_boolean()) Fail("\"gamepad\" is not true or false");
      if (gamepad->get<bool>()) input.lastDevice = InputState::Device::Gamepad;
    }
    if (const auto arrow = object.find("stickArrow"); arrow != object.end()) {
      input.stickArrow = static_cast<KeyCode>(Whole(*arrow, "stickArrow", static_cast<uint64_t>(KeyCode::Count) - 1));
    }
    input.actions.held = Indices<kInputActionCount>(object, "actions");
    input.actions.pressed = Indices<kInputActionCount>(object, "actionsDown");
    const std::array<float, 2> move = Floats<2>(object, "move", -1, 1);
    const std::array<float, 2> look = Floats<2>(object, "look", -1, 1);
    input.actions.move = {move[0], move[1]};
    input.actions.look = {look[0], look[1]};
    return input;
  }

  // Each entry is [key, kind, value], the form WriteReplay makes; when a key occurs twice, the
  // later entry wins.
  PrefsEntries Prefs(const Json& list) const {
    if (!list.is_array()) Fail("\"prefs\" is not a list");
    PrefsEntries entries;
    for (const Json& entry : list) {
      if (!entry.is_array() || entry.size() != 3 || !entry[0].is_string() || !entry[1].is_string()) {
        Fail("a preference is not [key, kind, value]");
      }
      const std::string& key = entry[0].get_ref<const std::string&>();
      const std::string& kind = entry[1].get_ref<const std::string&>();
      // The range is tested in 64 bits before narrowing, so 2147483648 is refused instead of
      // wrapping. It then matches no other kind and ends in the failure below.
      if (kind == "i" && entry[2].is_number_integer() && entry[2].get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
          entry[2].get<int64_t>() <= std::numeric_limits<int32_t>::max()) {
        entries[key] = static_cast<int32_t>(entry[2].get<int64_t>());
      } else if (const std::optional<float> number = kind == "f" ? FloatOf(entry[2]) : std::nullopt) {
        entries[key] = *number;
      } else if (kind == "s" && entry[2].is_string()) {
        entries[key] = entry[2].get<std::string>();
      } else {
        Fail("preference \"" + key + "\" is not an integer (i), a number (f) or text (s)");
      }
    }
    return entries;
  }

  TimeState Clock(const Json& object) const {
    if (!object.is_object()) Fail("\"clock\" is not an object");
    TimeState clock;
    clock.time = Number(Field(object, "time"), "time", 0, kLongestClock);
    clock.realTime = Number(Field(object, "realTime"), "realTime", 0, kLongestClock);
    clock.fixedTime = Number(Field(object, "fixedTime"), "fixedTime", 0, kLongestClock);
    // The upper bound comes from the default step lengths of the clock just created, as the file
    // does not carry them.
    clock.fixedAccumulator = static_cast<float>(
        Number(Field(object, "fixedAccumulator"), "fixedAccumulator", 0, clock.maximumDeltaTime + clock.fixedDeltaTime));
    clock.timeScale = static_cast<float>(Number(Field(object, "timeScale"), "timeScale", 0, 100));
    clock.frameCount = Whole(Field(object, "frameCount"), "frameCount", std::numeric_limits<uint64_t>::max());
    return clock;
  }

 private:
  std::string where_;
};

}  // namespace

// Counts frames, not runs: runs of 120, 1 and 30 make 151.
uint64_t Replay::FrameCount() const {
  uint64_t count = 0;
  for (const Frames& run : frames) count += run.count;
  return count;
}

// A frame joins the last run only if its time and input are exactly equal and it has no press. A
// frame with a press starts a run of its own, and equal frames without one may still join it, so a
// run's press belongs to its first frame.
void Replay::AddFrame(float seconds, const InputState::Frame& input, std::string press) {
  if (!frames.empty() && press.empty() && frames.back().seconds == seconds && frames.back().input == input) {
    ++frames.back().count;
    return;
  }
  frames.push_back({seconds, 1, input, std::move(press)});
}

std::string WriteReplay(const Replay& replay) {
  Json prefs = Json::array();
  for (const auto& [key, value] : replay.prefs) {
    Json entry = ValueToJson(value);
    // Puts the key in front, so ["i",7] under the key volume becomes ["volume","i",7].
    entry.insert(entry.begin(), key);
    prefs.push_back(std::move(entry));
  }
  const TimeState& clock = replay.startClock;
  // The ordered type keeps the fields in the order given here; the plain one would sort them by
  // name.
  const nlohmann::ordered_json header = {
      {"replay", kMagic},
      {"format", Replay::kFormat},
      {"build", replay.build},
      {"seed", replay.seed},
      {"runSeed", replay.runSeed},
      {"screen", {replay.screen.x, replay.screen.y}},
      {"settings", replay.settings},
      {"remote", replay.remoteValues},
      {"prefs", prefs},
      {"clock",
       {{"time", clock.time},
        {"realTime", clock.realTime},
        {"fixedTime", clock.fixedTime},
        {"fixedAccumulator", clock.fixedAccumulator},
        {"timeScale", clock.timeScale},
        {"frameCount", clock.frameCount}}},
      {"frames", replay.FrameCount()},
  };
  std::string text = header.dump() + "\n";
  const InputState::Frame* previous = nullptr;
  for (const Replay::Frames& run : replay.frames) {
    // Three equal frames of 0.5 s after a run with the same input become {"dt":0.5,"n":3}; a
    // single one has no n.
    nlohmann::ordered_json line = {{"dt", run.seconds}};
    if (run.count > 1) line["n"] = run.count;
    // Compared with the run just before, so the first line always has its input and ParseReplay
    // can carry it forward.
    if (!previous || !(*previous == run.input)) line["in"] = InputToJson(run.input);
    if (!run.press.empty()) line["press"] = run.press;
    text += line.dump() + "\n";
    previous = &run.input;
  }
  return text;
}

// The header's frame total is the check on everything after it: the runs may not exceed it at any
// line and must reach it at the end. The source is used only to name the origin in errors.
Replay ParseReplay(std::string_view text, const std::string& source) {
  Replay replay;
  size_t lineNumber = 0;
  size_t start = 0;
  uint64_t announced = 0;
  InputState::Frame input;
  bool sawInput = false;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // The last line may lack its line break.
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    const LineReader reader(source, lineNumber);
    std::string problem;
    const std::optional<Json> parsed = (lineNumber == 1 ? kHeaderLimits : kLineLimits).Parse(line, problem);
    if (!parsed) reader.Fail("not JSON (" + problem + ")");
    if (!parsed->is_object()) reader.Fail("not an object");
    const Json& object = *parsed;
    if (lineNumber == 1) {
      // contains must come first, because the const operator[] may not be used with a missing key.
      if (!object.contains("replay") || object["replay"] != kMagic) reader.Fail("not a Quorvix replay");
      // Tested before the remaining fields, so a replay in another format is reported as such and
      // not by the first field that differs.
      const uint64_t format = reader.Whole(reader.Field(object, "format"), "format", 1'000'000);
      if (format != Replay::kFormat) {
        reader.Fail("replay format " + std::to_string(format) + ", this game reads format " +
                    std::to_string(Replay::kFormat));
      }
      replay.build = reader.Text(reader.Field(object, "build"), "build", 256);
      replay.seed = static_cast<uint32_t>(reader.Whole(reader.Field(object, "seed"), "seed", UINT32_MAX));
      replay.runSeed = static_cast<uint32_t>(reader.Whole(reader.Field(object, "runSeed"), "runSeed", UINT32_MAX));
      const Json& screen = reader.Array(reader.Field(object, "screen"), "screen", 2);
      replay.screen = {static_cast<float>(reader.Number(screen[0], "screen", 1, kLargestScreen)),
                       static_cast<float>(reader.Number(screen[1], "screen", 1, kLargestScreen))};
      replay.settings = reader.Field(object, "settings");
      if (!replay.settings.is_object()) reader.Fail("\"settings\" is not an object");
      replay.remoteValues = reader.Field(object, "remote");
      if (!replay.remoteValues.is_object()) reader.Fail("\"remote\" is not an object");
      replay.prefs = reader.Prefs(reader.Field(object, "prefs"));
      replay.startClock = reader.Clock(reader.Field(object, "clock"));
      announced = reader.Whole(reader.Field(object, "frames"), "frames", kMostFrames);
      if (announced == 0) reader.Fail("a replay of no frames");
      continue;
    }
    Replay::Frames run;
    run.seconds = static_cast<float>(reader.Number(reader.Field(object, "dt"), "dt", 0, kLongestFrameSeconds));
    // A line without n keeps the default count, which has to be 1 because WriteReplay leaves n out
    // for a single frame.
    if (const auto count = object.find("n"); count != object.end()) {
      run.count = reader.Whole(*count, "n", kMostFrames);
      if (run.count == 0) reader.Fail("\"n\" is 0");
    }
    // The input stays in force for the following lines until one brings its own; the first run has
    // nothing to take over and must have it.
    if (const auto in = object.find("in"); in != object.end()) {
      input = reader.Input(*in);
      sawInput = true;
    } else if (!sawInput) {
      reader.Fail("the first frame has no \"in\"");
    }
    run.input = input;
    if (const auto press = object.find("press"); press != object.end()) run.press = reader.Text(*press, "press", kLongestPress);
    replay.frames.push_back(std::move(run));
    // Tested after each line, so reading stops at the first excess: with 100 announced, runs of 60
    // and 50 fail at the second. This also keeps the sum far from overflowing.
    if (replay.FrameCount() > announced) reader.Fail("more frames than the " + std::to_string(announced) + " announced");
  }
  // Without this an empty text would pass the next test, as 0 frames were read and 0 announced.
  if (lineNumber == 0) throw ReplayError(source + ": empty, not a replay");
  // Catches a file that ends cleanly between two lines; one cut within a line already failed as
  // not JSON.
  if (replay.FrameCount() != announced) {
    throw ReplayError(source + ": cut short: " + std::to_string(replay.FrameCount()) + " of " +
                      std::to_string(announced) + " frames");
  }
  return replay;
}

// Looks at the size before reserving memory for the text. Every failure to read comes out as a
// ReplayError naming the file.
Replay ReadReplay(const std::filesystem::path& file) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(file, error);
  if (error) throw ReplayError(file.string() + ": cannot read the replay (" + error.message() + ")");
  if (size > kLargestFile) throw ReplayError(file.string() + ": larger than any replay (" + std::to_string(size) + " bytes)");
  // Binary mode keeps the byte count equal to file_size; with line ends translated, the read could
  // come up short and fail.
  std::ifstream in(file, std::ios::binary);
  std::string text(static_cast<size_t>(size), '\0');
  if (!in || !in.read(text.data(), static_cast<std::streamsize>(size))) {
    throw ReplayError(file.string() + ": cannot read the replay");
  }
  return ParseReplay(text, file.string());
}

// Writes beside the target and renames at the end, so a failed write leaves an earlier replay of
// that name as it was. Failures are thrown as a runtime_error or, from the rename, a
// filesystem_error.
void SaveReplay(const Replay& replay, const std::filesystem::path& file) {
  std::filesystem::path partial = file;
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << WriteReplay(replay);
    // Buffered data may fail only when it reaches the disk, so it is flushed before the stream is
    // tested. The block then closes the file ahead of the rename.
    out.flush();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(partial, ignored);
      throw std::runtime_error("cannot write the replay " + file.string());
    }
  }
  std::filesystem::rename(partial, file);
}

}  // namespace qv

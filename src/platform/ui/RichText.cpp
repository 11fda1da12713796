/*
 * Splits marked-up text into styled runs in one pass from left to right. Run hands each '&' to
 * Entity and each '<' to Tag; tags change the stacks of open styles, and Append stamps the style
 * in force on the text that follows. Whatever Tag refuses goes out as ordinary characters, so no
 * input makes parsing fail. Escape produces the entities that Entity reads back.
 */
#include "platform/ui/RichText.h"

#include <array>
#include <charconv>
#include <optional>
#include <utility>

namespace qv {

namespace {

// Strips one matching pair of quotes. The size check keeps a lone quote character from counting as
// both ends.
std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

std::optional<int> ParseHexByte(std::string_view digits) {
  int value = 0;
  // from_chars stops at the first character it cannot use, so the end is compared too: "1g" is
  // refused rather than read as 1.
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

std::optional<float> ParseNumber(std::string_view text) {
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Negative numbers are refused because a TextRun uses -1 for "no sprite index".
std::optional<int> ParseIndex(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// "key=value" pairs after the tag name, values optionally quoted; false when malformed.
bool ParseAttribute(std::string_view attribute, std::string_view expectedKey, std::string_view& value) {
  size_t equals = attribute.find('=');
  // The key must match exactly up to the first '=', so "color =red" is not a colour tag.
  if (equals == std::string_view::npos || attribute.substr(0, equals) != expectedKey) return false;
  value = Unquote(attribute.substr(equals + 1));
  // An empty value counts as malformed, quoted or not.
  return !value.empty();
}

struct Style {
  Color color;
  float size;
  bool bold;
};

// Colours and sizes have a stack each and bold has a depth, so a closing tag returns to the
// enclosing style of its own kind. Tags may therefore overlap: in <b><color=red>x</b>y</color> the
// y is red but not bold. The base style is held by reference and Run moves the result out, so a
// Parser serves one text.
class Parser {
 public:
  explicit Parser(const TextRun& base) : base_(base) {}

  std::vector<TextRun> Run(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
      if (text[i] == '&') {
        i += Entity(text.substr(i));
      } else if (text[i] == '<') {
        // The tag ends at the first '>', even one inside quotes.
        size_t close = text.find('>', i);
        if (close != std::string_view::npos && Tag(text.substr(i + 1, close - i - 1))) {
          i = close + 1;
        } else {
          // Only the '<' is shown and scanning resumes right behind it, so a real tag can still
          // follow: in "<<b>x" the first '<' is text and <b> applies.
          Append("<");
          ++i;
        }
      } else {
        // A '>' outside a tag needs no special care and is part of the plain stretch.
        size_t next = text.find_first_of("&<", i);
        if (next == std::string_view::npos) next = text.size();
        Append(text.substr(i, next - i));
        i = next;
      }
    }
    return std::move(runs_);
  }

 private:
  Style Current() const {
    return {colors_.empty() ? base_.color : colors_.back(), sizes_.empty() ? base_.size : sizes_.back(),
            base_.bold || boldDepth_ > 0};
  }

  // Returns how many characters were used up. The result is not scanned again, so "&amp;lt;" shows
  // as "&lt;" and not as "<".
  size_t Entity(std::string_view rest) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kEntities{{
        {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"},
    }};
    for (const auto& [entity, character] : kEntities) {
      if (rest.substr(0, entity.size()) == entity) {
        Append(character);
        return entity.size();
      }
    }
    Append("&");
    return 1;
  }

  void Append(std::string_view piece) {
    Style style = Current();
    if (!runs_.empty()) {
      TextRun& last = runs_.back();
      // Pieces split by entities, refused tags or tags without effect join up again here. A sprite
      // in between forces a new run.
      if (!last.IsSprite() && last.color == style.color && last.size == style.size && last.bold == style.bold) {
        last.text.append(piece);
        return;
      }
    }
    TextRun run;
    run.text = std::string(piece);
    run.color = style.color;
    run.size = style.size;
    run.bold = style.bold;
    runs_.push_back(std::move(run));
  }

  // A sprite takes the current size and bold but not the colour, and is never merged with a
  // neighbour.
  void AppendSprite(std::string name, int index) {
    Style style = Current();
    TextRun run;
    run.color = colors::white;
    run.size = style.size;
    run.bold = style.bold;
    run.sprite = std::move(name);
    run.spriteIndex = index;
    runs_.push_back(std::move(run));
  }

  // True when the tag was understood and is to disappear from the text. The open styles change
  // only in that case, so a refused tag has no side effect.
  bool Tag(std::string_view tag) {
    if (tag == "b") {
      ++boldDepth_;
      return true;
    }
    if (tag == "/b") {
      if (boldDepth_ == 0) return false;
      --boldDepth_;
      return true;
    }
    if (tag == "/color") return Pop(colors_);
    if (tag == "/size") return Pop(sizes_);
    std::string_view value;
    if (ParseAttribute(tag, "color", value)) {
      Color color;
      if (!RichText::ParseColor(value, color)) return false;
      colors_.push_back(color);
      return true;
    }
    if (ParseAttribute(tag, "size", value)) {
      std::optional<float> size = ParseNumber(value);
      if (!size || *size <= 0) return false;
      sizes_.push_back(*size);
      return true;
    }
    // Sprites come last; a tag that is not one of them either is refused there.
    return SpriteTag(tag);
  }

  bool SpriteTag(std::string_view tag) {
    std::string_view value;
    if (ParseAttribute(tag, "sprite", value)) {
      std::optional<int> index = ParseIndex(value);
      if (!index) return false;
      // The index alone identifies the sprite; the name stays empty.
      AppendSprite("", *index);
      return true;
    }
    constexpr std::string_view kPrefix = "sprite ";
    if (tag.substr(0, kPrefix.size()) != kPrefix) return false;
    std::string_view attribute = tag.substr(kPrefix.size());
    if (ParseAttribute(attribute, "name", value)) {
      // With index -1 the run counts as a sprite by its name alone, which ParseAttribute has made
      // sure is not empty.
      AppendSprite(std::string(value), -1);
      return true;
    }
    if (ParseAttribute(attribute, "index", value)) {
      std::optional<int> index = ParseIndex(value);
      if (!index) return false;
      AppendSprite("", *index);
      return true;
    }
    return false;
  }

  template <typename T>
  static bool Pop(std::vector<T>& stack) {
    if (stack.empty()) return false;
    stack.pop_back();
    return true;
  }

  const TextRun& base_;
  std::vector<TextRun> runs_;
  std::vector<Color> colors_;
  std::vector<float> sizes_;
  int boldDepth_ = 0;
};

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, const TextRun& baseStyle) {
  return Parser(baseStyle).Run(text);
}

// Each input character is handled once, so the '&' of an added entity is not escaped again: "a<b"
// becomes "a&lt;b", which Parse shows as "a<b".
std::string RichText::Escape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '&': escaped += "&amp;"; break;
      default: escaped += c; break;
    }
  }
  return escaped;
}

// The colour passed in is written only on success, so callers may keep a default in it.
bool RichText::ParseColor(std::string_view value, Color& color) {
  if (!value.empty() && value.front() == '#') {
    std::string_view hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha starts at 255 for the six-digit form: #FF8000 gives 255, 128, 0, 255.
    std::array<int, 4> channels{0, 0, 0, 255};
    for (size_t i = 0; i * 2 < hex.size(); ++i) {
      std::optional<int> channel = ParseHexByte(hex.substr(i * 2, 2));
      if (!channel) return false;
      channels[i] = *channel;
    }
    color = Color::Rgb255(channels[0], channels[1], channels[2], channels[3]);
    return true;
  }
  // Names match exactly, in lower case. "green" is the darker 0, 128, 0, while "lime" is the
  // constant colors::green.
  static constexpr std::array<std::pair<std::string_view, Color>, 12> kNamed{{
      {"black", colors::black},
      {"white", colors::white},
      {"red", colors::red},
      {"green", Color::Rgb255(0, 128, 0)},
      {"blue", colors::blue},
      {"yellow", Color::Rgb255(255, 255, 0)},
      {"orange", Color::Rgb255(255, 165, 0)},
      {"purple", Color::Rgb255(160, 32, 240)},
      {"cyan", Color::Rgb255(0, 255, 255)},
      {"magenta", Color::Rgb255(255, 0, 255)},
      {"grey", Color::Rgb255(128, 128, 128)},
      {"lime", colors::green},
  }};
  for (const auto& [name, named] : kNamed) {
    if (name == value) {
      color = named;
      return true;
    }
  }
  return false;
}

}  // namespace qv

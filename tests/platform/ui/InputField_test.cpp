/*
 * Drives a text field through simulated clicks, typed text and key presses, and checks its text,
 * focus and events. The fixture builds the field with its label and placeholder and records
 * changed and final values in two lists. Input goes into the shared Input state and is processed
 * when Step runs a frame, so a test must click the field before it types.
 */
#include "platform/ui/InputField.h"

#include <string>
#include <vector>

#include "UiTestScene.h"

namespace qv {
namespace {

class InputFieldTest : public UiTestScene {
 protected:
  InputFieldTest() {
    Image& box = Panel("Name", root(), {500, 500}, {400, 80});
    field = &box.gameObject().AddComponent<InputField>();
    RectTransform& label = Element("Text", box.transform(), {0.5f, 0.5f}, {0, 0}, {380, 70});
    field->textComponent = &label.gameObject().AddComponent<Text>();
    RectTransform& hint = Element("Placeholder", box.transform(), {0.5f, 0.5f}, {0, 0}, {380, 70});
    field->placeholder = &hint.gameObject().AddComponent<Text>();
    field->onValueChanged.AddListener([this](const std::string& text) { values.push_back(text); });
    field->onEndEdit.AddListener([this](const std::string& text) { ended.push_back(text); });
  }
  // The world outlives this fixture's members and ends the edit when it goes.
  ~InputFieldTest() override {
    field->onValueChanged.RemoveAllListeners();
    field->onEndEdit.RemoveAllListeners();
  }

  void Type(const std::string& utf8) {
    Input::state().AddText(utf8);
    Step();
  }
  void Key(KeyCode key) {
    // Both events are in place before the frame runs, so the field must act on a press whose key
    // is already up.
    Input::state().PressKey(key);
    Input::state().ReleaseKey(key);
    Step();
  }

  InputField* field = nullptr;
  std::vector<std::string> values;
  std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndReturnEndsTheEdit) {
  Type("ignored");
  EXPECT_EQ(field->text(), "");
  Click({500, 500});
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(ui.IsEditingText());
  Type("Jo");
  Type("\xC3\xA9");  // é
  Key(KeyCode::Backspace);
  Type("y");
  EXPECT_EQ(field->text(), "Joy");
  // Each Type or Key call adds one entry: "Jo" arrives whole, and Backspace removes both bytes of
  // é at once.
  EXPECT_EQ(values, (std::vector<std::string>{"Jo", "Jo\xC3\xA9", "Jo", "Joy"}));
  Key(KeyCode::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"Joy"});
}

TEST_F(InputFieldTest, LimitCountsCharactersNotBytes) {
  field->characterLimit = 3;
  Click({500, 500});
  // Five characters in seven bytes: the limit of 3 keeps é, é and x, which take five bytes.
  Type("\xC3\xA9\xC3\xA9xyz");
  EXPECT_EQ(field->text(), "\xC3\xA9\xC3\xA9x");
  field->SetText("abcdef");
  EXPECT_EQ(field->text(), "abc");
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEdit) {
  Click({500, 500});
  Type("Ann");
  // The box spans x 300 to 700 and y 460 to 540, so this press lands outside it.
  Click({1500, 900});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"Ann"});
}

TEST_F(InputFieldTest, TypedMarkupShowsLiterallyAndThePlaceholderHides) {
  Step();
  EXPECT_TRUE(field->placeholder->enabled());
  Click({500, 500});
  Type("<b>x");
  EXPECT_EQ(field->text(), "<b>x");
  EXPECT_FALSE(field->placeholder->enabled());
  std::vector<TextRun> runs = field->textComponent->Runs();
  // Text parses tags by default, so a single run without bold shows that typed tags are kept from
  // being parsed.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "<b>x");
  EXPECT_FALSE(runs[0].bold);
}

}  // namespace
}  // namespace qv

// Words that code writes into a Text follow the language as the shipped tables give it, like the
// ones a scene names by key.
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "platform/services/locale/LocalizationTable.h"
#include "platform/ui/Text.h"
#include "ui/LocalizedText.h"

namespace quorvix {
namespace {

const std::string kLocale = std::string(QV_SOURCE_DIR) + "/assets/locale";

class LocalizedTextTest : public testing::UiFixture {
 protected:
  LocalizedTextTest() { Speak("en"); }
  ~LocalizedTextTest() override { qv::LocalizationTable::SetCurrent({}); }

  static void Speak(const char* language) {
    qv::LocalizationTable::SetCurrent(qv::LocalizationTable::Load(kLocale, language));
  }

  qv::Text& Label(const std::string& shown) {
    qv::Text& text = Element("Label", canvas.transform(), {0, 0}, {400, 100}).gameObject().AddComponent<qv::Text>();
    text.text = shown;
    return text;
  }
};

TEST_F(LocalizedTextTest, AWordSetByCodeIsShownAgainInTheNewLanguage) {
  qv::Text& day = Label("");
  LocalizedText::Show(day, "Daily/Day {DAY}", {{"DAY", "3"}});
  EXPECT_EQ(day.text, "Day 3");
  Speak("fr");
  Step();
  EXPECT_EQ(day.text, "Jour 3");
}

// A label the scene names by key keeps the key code gave it once the language changes.
TEST_F(LocalizedTextTest, CodeReplacesTheKeyTheSceneNamed) {
  qv::Text& button = Label("x2 REWARD");
  button.gameObject().AddComponent<LocalizedText>().key = "Results/x2 REWARD";
  LocalizedText::Show(button, "Results/x2 DONE");
  EXPECT_EQ(button.gameObject().GetComponents<LocalizedText>().size(), 1u);
  Speak("fr");
  Step();
  EXPECT_EQ(button.text, "DOUBL\u00c9 \u2713");
}

}  // namespace
}  // namespace quorvix

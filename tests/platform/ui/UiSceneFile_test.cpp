/*
 * Loads one scene from the JSON fixtures and checks, field by field, that the components come out
 * with the values expected here. Each row of the table names an object, labels a field, reads it
 * and gives the expected numbers. Each row runs as a test of its own, which loads the scene into a
 * new world, finds the object under the canvas and compares the numbers part by part. Texts, enums
 * and references are reduced to 1 or 0 by the reader, so one comparison serves every type.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/JsonSceneSource.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/JumpButton.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace qv {
namespace {

// One field of one component as the fixture screen sets it; numbers only, vectors and colours as
// their parts, references as whether they point at the object named.
struct FieldCase {
  // "Canvas" stands for the canvas object itself; other names are looked up below it.
  std::string object;
  // Only a label for the test name. Nothing is looked up by it, so it has to be kept in step with
  // the reader by hand.
  std::string field;
  // May throw when the object lacks the component; gtest then reports that row as failed.
  std::function<std::vector<float>(GameObject&)> actual;
  // Needs as many entries as the reader returns: one for a number or flag, two for a vector, four
  // for a colour.
  std::vector<float> expected;
};

// The overloads are picked by the field's own type, so a reader passes the field as it is and gets
// the right number of parts.
std::vector<float> Parts(float v) { return {v}; }
std::vector<float> Parts(int v) { return {static_cast<float>(v)}; }
std::vector<float> Parts(bool v) { return {v ? 1.f : 0.f}; }
std::vector<float> Parts(Vec2 v) { return {v.x, v.y}; }
std::vector<float> Parts(Color c) { return {c.r, c.g, c.b, c.a}; }
// Goes through the same four parts as a colour that was read, so alpha is compared too.
std::vector<float> Hex(int r, int g, int b) { return Parts(Color::Rgb255(r, g, b)); }

template <typename T>
T& Get(GameObject& object) {
  // Throwing here makes the row fail with the object's name, where a null pointer would crash
  // inside the reader.
  T* component = object.GetComponent<T>();
  if (!component) throw std::runtime_error(object.name() + " lacks the component");
  return *component;
}

// Compares the name of the object that owns the component, so a reference that was not set gives 0
// and fails the row without being followed. The type of the component is not looked at.
std::vector<float> IsOn(const Component* component, const char* objectName) {
  return Parts(component != nullptr && component->gameObject().name() == objectName);
}

// Anchors, sizes and colours are compared as plain numbers: anchorMax {1, 0.5f} is x and y. Where
// the reader itself compares, as for a sprite, a text or an enum, {1} means that the comparison
// held, and a failure shows 0 instead of the value that was read.
const std::vector<FieldCase> kCases = {
    {"Canvas",
     "Canvas.referenceResolution",
     [](GameObject& o) { return Parts(Get<Canvas>(o).referenceResolution); },
     {1080, 1920}},
    {"Canvas", "Canvas.sortingOrder", [](GameObject& o) { return Parts(Get<Canvas>(o).sortingOrder); }, {2}},
    {"Panel", "RectTransform.anchorMin", [](GameObject& o) { return Parts(Get<RectTransform>(o).anchorMin); }, {0, 0}},
    {"Panel",
     "RectTransform.anchorMax",
     [](GameObject& o) { return Parts(Get<RectTransform>(o).anchorMax); },
     {1, 0.5f}},
    {"Panel", "RectTransform.pivot", [](GameObject& o) { return Parts(Get<RectTransform>(o).pivot); }, {0, 1}},
    {"Panel",
     "RectTransform.anchoredPosition",
     [](GameObject& o) { return Parts(Get<RectTransform>(o).anchoredPosition); },
     {10, -20}},
    {"Panel",
     "RectTransform.sizeDelta",
     [](GameObject& o) { return Parts(Get<RectTransform>(o).sizeDelta); },
     {-40, 300}},
    {"Panel", "CanvasGroup.alpha", [](GameObject& o) { return Parts(Get<CanvasGroup>(o).alpha); }, {0.5f}},
    {"Panel", "CanvasGroup.interactable", [](GameObject& o) { return Parts(Get<CanvasGroup>(o).interactable); }, {0}},
    {"Panel",
     "CanvasGroup.blocksRaycasts",
     [](GameObject& o) { return Parts(Get<CanvasGroup>(o).blocksRaycasts); },
     {0}},
    {"Panel", "RectMask", [](GameObject& o) { return Parts(Get<RectMask>(o).enabled()); }, {1}},
    {"Bar", "Image.color", [](GameObject& o) { return Parts(Get<Image>(o).color); }, Hex(0xFF, 0x80, 0)},
    {"Bar", "Image.raycastTarget", [](GameObject& o) { return Parts(Get<Image>(o).raycastTarget); }, {0}},
    {"Bar", "Image.sprite", [](GameObject& o) { return Parts(Get<Image>(o).sprite == "Bar"); }, {1}},
    {"Bar",
     "Image.fillMethod",
     [](GameObject& o) { return Parts(Get<Image>(o).fillMethod == Image::FillMethod::Radial360); },
     {1}},
    {"Bar", "Image.fillAmount", [](GameObject& o) { return Parts(Get<Image>(o).fillAmount); }, {0.25f}},
    {"Title", "Text.text", [](GameObject& o) { return Parts(Get<Text>(o).text == "Round 1"); }, {1}},
    {"Title", "Text.fontSize", [](GameObject& o) { return Parts(Get<Text>(o).fontSize); }, {64}},
    {"Title",
     "Text.alignment",
     [](GameObject& o) { return Parts(Get<Text>(o).alignment == TextAlignment::UpperRight); },
     {1}},
    {"Title", "Text.bold", [](GameObject& o) { return Parts(Get<Text>(o).bold); }, {1}},
    {"Title", "Text.richText", [](GameObject& o) { return Parts(Get<Text>(o).richText); }, {0}},
    {"Title", "Text.color", [](GameObject& o) { return Parts(Get<Text>(o).color); }, Hex(0, 0xFF, 0)},
    {"Title", "Text.raycastTarget", [](GameObject& o) { return Parts(Get<Text>(o).raycastTarget); }, {1}},
    {"Title", "Text.outlineColor", [](GameObject& o) { return Parts(Get<Text>(o).outlineColor); },
     Hex(0xFF, 0xFF, 0xFF)},
    {"Title", "Text.outlineWidth", [](GameObject& o) { return Parts(Get<Text>(o).outlineWidth); }, {3}},
    {"Play", "Button.interactable", [](GameObject& o) { return Parts(Get<Button>(o).interactable); }, {0}},
    {"Play",
     "Button.targetGraphic",
     [](GameObject& o) { return IsOn(Get<Button>(o).targetGraphic.Get(), "Bar"); },
     {1}},
    {"Play", "Button.normalColor", [](GameObject& o) { return Parts(Get<Button>(o).normalColor); },
     Hex(0x80, 0x80, 0x80)},
    {"Play", "Button.pressedColor", [](GameObject& o) { return Parts(Get<Button>(o).pressedColor); },
     Hex(0x40, 0x40, 0x40)},
    {"Play",
     "Button.disabledColor",
     [](GameObject& o) { return Parts(Get<Button>(o).disabledColor); },
     {1, 1, 1, 0.25f}},
    {"Options",
     "ToggleGroup.allowSwitchOff",
     [](GameObject& o) { return Parts(Get<ToggleGroup>(o).allowSwitchOff); },
     {1}},
    {"Sound", "Toggle.graphic", [](GameObject& o) { return IsOn(Get<Toggle>(o).graphic.Get(), "Title"); }, {1}},
    {"Sound", "Toggle.group", [](GameObject& o) { return IsOn(Get<Toggle>(o).group.Get(), "Options"); }, {1}},
    {"Name",
     "InputField.textComponent",
     [](GameObject& o) { return IsOn(Get<InputField>(o).textComponent.Get(), "Title"); },
     {1}},
    {"Name",
     "InputField.placeholder",
     [](GameObject& o) { return IsOn(Get<InputField>(o).placeholder.Get(), "Bar"); },
     {1}},
    {"Name", "InputField.characterLimit", [](GameObject& o) { return Parts(Get<InputField>(o).characterLimit); }, {12}},
    {"List",
     "ListView.decelerationRate",
     [](GameObject& o) { return Parts(Get<ListView>(o).decelerationRate); },
     {0.5f}},
    {"Stick",
     "Joystick.mode",
     [](GameObject& o) { return Parts(Get<Joystick>(o).mode == Joystick::Mode::Floating); },
     {1}},
    {"Stick",
     "Joystick.background",
     [](GameObject& o) { return IsOn(Get<Joystick>(o).background.Get(), "Stick"); },
     {1}},
    {"Stick", "Joystick.handle", [](GameObject& o) { return IsOn(Get<Joystick>(o).handle.Get(), "Knob"); }, {1}},
    {"Stick", "Joystick.radius", [](GameObject& o) { return Parts(Get<Joystick>(o).radius); }, {80}},
    {"Jump", "JumpButton.pressedColor", [](GameObject& o) { return Parts(Get<JumpButton>(o).pressedColor); },
     Hex(0xFF, 0, 0)},
};

// The input state is shared by the whole process and outlives the world, so it is reset on both
// sides of every row; otherwise a key or touch could carry over between tests.
class UiSceneFileTest : public ::testing::TestWithParam<FieldCase> {
 protected:
  UiSceneFileTest() { Input::state().Reset(); }
  ~UiSceneFileTest() override { Input::state().Reset(); }
};

TEST_P(UiSceneFileTest, ReadsTheFieldTheFileSets) {
  World world;
  std::vector<std::string> errors;
  // Set before the source and the load, so that a message raised by either is collected.
  world.scenes().SetErrorHandler([&](const std::string& message) { errors.push_back(message); });
  world.scenes().SetSource(std::make_unique<JsonSceneSource>(QV_TEST_DIR "/fixtures/assets"));
  world.scenes().LoadScene("Screen");
  world.Step(0.02f);
  // The message is only built when the assertion fails, and then the list has a first entry, so
  // front() is not called on an empty list.
  ASSERT_TRUE(errors.empty()) << errors.front();

  const FieldCase& row = GetParam();
  GameObject* canvas = world.Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  // The canvas is not its own child, so its rows take its transform directly.
  Transform* found = row.object == "Canvas" ? &canvas->transform() : canvas->transform().Find(row.object);
  // Second try for objects nested one level deeper: a name such as "Jump", if not found under the
  // canvas, is looked up as "Stick/Jump".
  if (!found) found = canvas->transform().Find("Stick/" + row.object);
  ASSERT_NE(found, nullptr);
  std::vector<float> actual = row.actual(found->gameObject());
  // Must stop the test on a mismatch, because the loop below indexes both lists by the length of
  // the first.
  ASSERT_EQ(actual.size(), row.expected.size());
  // The tolerance leaves room for float rounding. The printed index tells which part differs: for
  // a colour, part 3 is alpha.
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], row.expected[i], 1e-4f) << "part " << i;
}

// The last argument names each test after its row, so a failure shows the object and field instead
// of a bare index.
INSTANTIATE_TEST_SUITE_P(EveryComponent, UiSceneFileTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FieldCase>& info) {
                           // "Panel" and "RectTransform.anchorMin" become
                           // Panel_RectTransform_anchorMin. Two rows with the same object and
                           // field would get the same name, which gtest does not accept.
                           std::string name = info.param.object + "_" + info.param.field;
                           for (char& c : name) {
                             // The cast is needed because isalnum is undefined for negative
                             // values, which a plain char can hold.
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace qv

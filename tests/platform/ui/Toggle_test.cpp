/*
 * Clicks toggles through the simulated mouse and checks their state, the check mark and the
 * notifications, for a toggle alone and for two in a group. Each toggle the fixture builds appends
 * its changes to one shared list, so a test can compare the order of notifications across toggles.
 */
#include "platform/ui/Toggle.h"

#include <vector>

#include "UiTestScene.h"
#include "platform/ui/ToggleGroup.h"

namespace qv {
namespace {

class ToggleTest : public UiTestScene {
 protected:
  Toggle& MakeToggle(Vec2 centre, ToggleGroup* group) {
    Image& box = Panel("Toggle", root(), centre, {100, 100});
    auto& toggle = box.gameObject().AddComponent<Toggle>();
    Image& check = Panel("Check", box.transform(), {50, 50}, {60, 60});
    // The mark is centred on the 100 x 100 box, so as a raycast target it would lie over the box
    // just where the tests click.
    check.raycastTarget = false;
    toggle.graphic = &check;
    toggle.group = group;
    toggle.onValueChanged.AddListener([this, &toggle](bool on) { changes.push_back({&toggle, on}); });
    return toggle;
  }
  struct Change {
    Toggle* toggle;
    bool on;
    bool operator==(const Change&) const = default;
  };
  std::vector<Change> changes;
};

TEST_F(ToggleTest, ClickFlipsItAndShowsTheCheckMark) {
  Toggle& toggle = MakeToggle({200, 200}, nullptr);
  Step();
  EXPECT_FALSE(toggle.graphic->enabled());
  Click({200, 200});
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(toggle.graphic->enabled());
  Click({200, 200});
  EXPECT_FALSE(toggle.isOn());
  EXPECT_EQ(changes, (std::vector<Change>{{&toggle, true}, {&toggle, false}}));

  toggle.SetIsOnWithoutNotify(true);
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ToggleTest, GroupKeepsOneOn) {
  ToggleGroup& group = world.CreateObject("Tabs").AddComponent<ToggleGroup>();
  Toggle& trophies = MakeToggle({200, 200}, &group);
  Toggle& levels = MakeToggle({400, 200}, &group);
  // Set silently, so that the list below holds only what the click causes.
  trophies.SetIsOnWithoutNotify(true);

  Click({400, 200});
  EXPECT_TRUE(levels.isOn());
  EXPECT_FALSE(trophies.isOn());
  EXPECT_EQ(group.ActiveToggle(), &levels);
  // The toggle that loses its place reports off before the new one reports on.
  EXPECT_EQ(changes, (std::vector<Change>{{&trophies, false}, {&levels, true}}));

  Click({400, 200});
  EXPECT_TRUE(levels.isOn()) << "the one that is on stays on";

  group.allowSwitchOff = true;
  Click({400, 200});
  EXPECT_EQ(group.ActiveToggle(), nullptr);
}

}  // namespace
}  // namespace qv

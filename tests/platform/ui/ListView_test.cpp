/*
 * Scrolls a list that keeps active cells only for the rows in view, and checks which rows show,
 * where they sit and that cells are reused. The list gets its count, sizes and templates from
 * Rows, whose BindCell writes the row's index into the cell. Scroll positions count down from the
 * top of the content while screen y counts up, so a row's top edge is at 490 plus the scroll
 * position minus the row's start. VisibleIndices also compares each active cell's label with its
 * index.
 */
#include "platform/ui/ListView.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace qv {
namespace {

// Rows show their data index in their label; every tenth row is a taller header of its own kind.
class Rows : public Component, public ListViewDataSource {
 public:
  int count = 100;
  bool headers = false;
  Ref<GameObject> rowTemplate;
  Ref<GameObject> headerTemplate;
  std::map<const GameObject*, int> bound;  // cell -> data index last bound
  int binds = 0;

  int CellCount() override { return count; }
  float CellSize(int dataIndex) override { return IsHeader(dataIndex) ? 150.f : 78.f; }
  GameObject& CellTemplate(int dataIndex) override { return IsHeader(dataIndex) ? *headerTemplate : *rowTemplate; }
  void BindCell(GameObject& cell, int dataIndex) override {
    // A reused cell still carries its former row's label, so each bind must write it anew.
    cell.GetComponentInChildren<Text>()->text = std::to_string(dataIndex);
    bound[&cell] = dataIndex;
    ++binds;
  }

 private:
  // Index 0 counts as a header too, so with headers on, row 1 starts at 150.
  bool IsHeader(int dataIndex) const { return headers && dataIndex % 10 == 0; }
};

class ListViewTest : public UiTestScene {
 protected:
  ListViewTest() {
    // A 400 x 390 view (exactly five rows of 78) with its bottom-left corner at (100, 100).
    RectTransform& viewRect = Element("List", root(), {0, 0}, {100, 100}, {400, 390});
    // With this pivot the position (100, 100) is the bottom-left corner, which puts the view's top
    // at 490.
    viewRect.pivot = {0, 0};
    list = &viewRect.gameObject().AddComponent<ListView>();
    viewRect.gameObject().AddComponent<Image>().color = Color{0, 0, 0, 0.2f};
    source = &world.CreateObject("Source").AddComponent<Rows>();
    source->rowTemplate = &Template("Row");
    source->headerTemplate = &Template("Header");
  }

  // Builds a pattern cell outside the list's content, so CellObjectsUnder does not count it. It
  // stays inactive, while the cells the list shows must be active, as VisibleIndices checks.
  GameObject& Template(const std::string& name) {
    GameObject& cell = world.CreateObject(name);
    cell.AddComponent<RectTransform>();
    cell.AddComponent<Image>();
    GameObject& label = world.CreateObject("Label", &cell.transform());
    RectTransform::Of(label).StretchToParent();
    label.AddComponent<Text>();
    cell.SetActive(false);
    return cell;
  }

  std::vector<int> VisibleIndices() const {
    std::vector<int> indices;
    for (const ListView::ActiveCell& active : list->activeCells()) {
      indices.push_back(active.dataIndex);
      EXPECT_TRUE(active.cell->activeSelf());
      EXPECT_EQ(active.cell->GetComponentInChildren<Text>()->text, std::to_string(active.dataIndex));
    }
    return indices;
  }

  // Counts idle cells kept for reuse as well as those in view.
  int CellObjectsUnder() const { return list->content()->transform().childCount(); }

  ListView* list = nullptr;
  Rows* source = nullptr;
};

TEST_F(ListViewTest, OnlyTheCellsInViewExist) {
  list->SetDataSource(*source);
  // Row 5 starts at 390, exactly the view's bottom edge, so it gets no cell.
  EXPECT_EQ(VisibleIndices(), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(CellObjectsUnder(), 5);
  EXPECT_FLOAT_EQ(list->ContentHeight(), 7800);
  EXPECT_FLOAT_EQ(list->ScrollSize(), 7800 - 390);

  // The first row's top edge at the view's top edge, one row height tall.
  EXPECT_EQ(list->CellAt(0)->GetComponent<RectTransform>()->ScreenRect(), (Rect{{100, 412}, {400, 78}}));
}

TEST_F(ListViewTest, ScrollingByCodeReusesCellsAndBindsTheRightIndices) {
  list->SetDataSource(*source);
  std::set<const GameObject*> created;
  for (const auto& active : list->activeCells()) created.insert(active.cell.Get());

  list->SetScrollPosition(100);  // row 1 partly hidden at the top, row 6 partly shown at the bottom
  EXPECT_EQ(VisibleIndices(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  // Row 1 starts 78 down and the content has moved up by 100, so its top is at 512, above the
  // view.
  EXPECT_NEAR(list->CellAt(1)->GetComponent<RectTransform>()->ScreenRect().max().y, 490 + 100 - 78, 1e-3f);

  list->SetScrollPosition(78 * 50);
  EXPECT_EQ(VisibleIndices(), (std::vector<int>{50, 51, 52, 53, 54}));
  for (const auto& active : list->activeCells()) {
    // The set holds the first five cells. Scrolling to 100 needed a sixth, so that one must be the
    // cell left idle here.
    EXPECT_TRUE(created.contains(active.cell.Get())) << "row " << active.dataIndex << " reuses a cell";
    // Looking up a cell that was never bound would insert 0, which matches none of rows 50 to 54.
    EXPECT_EQ(source->bound[active.cell.Get()], active.dataIndex);
  }
  EXPECT_EQ(CellObjectsUnder(), 6) << "never more cells than were in view at once";
}

TEST_F(ListViewTest, PositionsClampNormaliseAndJump) {
  list->SetDataSource(*source);
  list->SetScrollPosition(-50);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 0);
  list->SetNormalizedScrollPosition(1);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), list->ScrollSize());
  EXPECT_EQ(VisibleIndices().back(), 99);

  list->JumpToIndex(40);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 40 * 78);
  EXPECT_EQ(VisibleIndices().front(), 40);
  EXPECT_NEAR(list->NormalizedScrollPosition(), 40 * 78 / (7800.f - 390), 1e-5f);

  // Row 99 starts at 7722, past the largest position of 7410.
  list->JumpToIndex(99);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), list->ScrollSize()) << "the last cell cannot go to the top";
}

TEST_F(ListViewTest, CellsOfDifferentTemplatesAreReusedOnlyForTheirOwnKind) {
  source->headers = true;
  list->SetDataSource(*source);
  // A cell carries its template's name, which tells the two kinds apart.
  auto templateOf = [&](int index) { return list->CellAt(index)->name(); };
  EXPECT_EQ(templateOf(0), "Header");
  EXPECT_EQ(templateOf(1), "Row");
  // Header 10 starts at 150 + 9 * 78 = 852.
  list->SetScrollPosition(852);
  EXPECT_EQ(VisibleIndices().front(), 10);
  EXPECT_EQ(templateOf(10), "Header");
  EXPECT_EQ(list->CellAt(10)->GetComponent<RectTransform>()->ScreenRect().size.y, 150);
}

TEST_F(ListViewTest, ReloadAfterTheDataShrinksKeepsThePositionInBounds) {
  list->SetDataSource(*source);
  list->SetScrollPosition(5000);
  source->count = 8;
  list->ReloadData();
  // Eight rows make 624, so the largest position is 234, exactly where row 3 starts.
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 8 * 78 - 390);
  EXPECT_EQ(VisibleIndices(), (std::vector<int>{3, 4, 5, 6, 7}));
  source->count = 0;
  list->ReloadData();
  EXPECT_TRUE(list->activeCells().empty());
}

TEST_F(ListViewTest, DraggingScrollsWithTheFingerAndCoastsAfterRelease) {
  list->SetDataSource(*source);
  MouseDown({300, 200});
  MouseMove({300, 260});  // past the drag threshold: the whole movement counts
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 60);
  for (int frame = 1; frame <= 5; ++frame) MouseMove({300, 260 + 40.f * frame});
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 260);
  MouseUp({300, 460});
  float atRelease = list->ScrollPosition();
  for (int frame = 0; frame < 30; ++frame) Step();
  EXPECT_GT(list->ScrollPosition(), atRelease + 100) << "it keeps going for a while";
  float coasted = list->ScrollPosition();
  for (int frame = 0; frame < 600; ++frame) Step();
  float settled = list->ScrollPosition();
  Step();
  EXPECT_FLOAT_EQ(list->ScrollPosition(), settled) << "and comes to rest";
  EXPECT_GT(settled, coasted);
  // The end, 7410, is 95 whole rows, so five fit exactly; a stop between row edges shows parts of
  // six.
  EXPECT_EQ(VisibleIndices().size(), settled == list->ScrollSize() ? 5u : 6u);
}

TEST_F(ListViewTest, DraggingTheListFromARowButtonDoesNotClickIt) {
  // The button goes on the template before the list makes its cells from it, so each row has one.
  source->rowTemplate->AddComponent<Button>();
  list->SetDataSource(*source);
  int clicks = 0;
  for (const auto& active : list->activeCells()) {
    active.cell->GetComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
  }
  MouseDown({300, 450});
  MouseMove({300, 480});
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 30);
  // Row 0 has moved up with the pointer and now spans 442 to 520, so the release lands on the
  // pressed button and only the drag rules out a click.
  MouseUp({300, 480});
  EXPECT_EQ(clicks, 0);
  list->SetScrollPosition(0);

  // This point is 190 below the view's top, in row 2 (156 to 234).
  Click({300, 300});
  EXPECT_EQ(clicks, 1) << "a tap still clicks the row";
}

}  // namespace
}  // namespace qv

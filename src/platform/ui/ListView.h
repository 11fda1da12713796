#pragma once
// A vertical scrolling list that keeps only the cells in view. Cells leaving the view are
// deactivated and kept; a cell coming into view reuses one made from the same template and is
// bound to its data index again. Scrolls by drag (with inertia after the release) or by code.
// The scroll position is in the list's units from the top: 0 shows the first cell at the top,
// ScrollSize() the last one at the bottom; normalised, 0 is the top and 1 the bottom.
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/ListViewDataSource.h"
#include "platform/ui/RectTransform.h"

namespace qv {

class ListView : public Component, public DragHandler {
 public:
  // Of the speed after a release, the fraction left after one second.
  float decelerationRate = 0.135f;

  template <typename Source>
  void SetDataSource(Source& source) {
    static_assert(std::is_base_of_v<Component, Source> && std::is_base_of_v<ListViewDataSource, Source>);
    dataSource_ = &source;
    ReloadData();
  }

  // Asks the data source for the count and sizes again and rebinds the cells in view; the scroll
  // position stays where it was, within the new bounds.
  void ReloadData();
  // Rebinds the cells in view to the same indices (their data changed, not their sizes).
  void RefreshActiveCells();

  float ScrollPosition() const { return scrollPosition_; }
  void SetScrollPosition(float position);
  float NormalizedScrollPosition() const;
  void SetNormalizedScrollPosition(float normalized);
  float ScrollSize() const;  // how far the content can move: content height minus view height
  void JumpToIndex(int dataIndex);  // that cell's top at the top of the view, within bounds

  int CellCount() const { return static_cast<int>(cellTops_.size()) - 1; }
  float ContentHeight() const { return cellTops_.back(); }
  struct ActiveCell {
    int dataIndex;
    Ref<GameObject> cell;
    Ref<GameObject> cellTemplate;
  };
  const std::vector<ActiveCell>& activeCells() const { return activeCells_; }  // by data index
  GameObject* CellAt(int dataIndex) const;  // null when not in view
  RectTransform* content() const { return content_.Get(); }

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct SpareCell {
    Ref<GameObject> cellTemplate;
    Ref<GameObject> cell;
  };
  ListViewDataSource* DataSource() const;
  float ViewHeight() const;
  void MoveTo(float position);  // keeps any coasting speed
  void UpdateVisibleCells();
  GameObject& TakeCell(GameObject& cellTemplate);
  void Recycle(const ActiveCell& active);

  Ref<Component> dataSource_;
  Ref<RectTransform> content_;
  std::vector<float> cellTops_{0};  // one more than cells: the last is the content height
  std::vector<ActiveCell> activeCells_;
  std::vector<SpareCell> spareCells_;
  float scrollPosition_ = 0;
  float velocity_ = 0;          // units per second, while coasting
  float lastDragPosition_ = 0;  // where the previous frame of the drag left the list
  bool dragging_ = false;
};

}  // namespace qv

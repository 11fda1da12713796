/*
 * Shows a long list with only the cells in view, recycling those that scroll out. ReloadData turns
 * cell heights into a running table of tops, and every scroll path ends in UpdateVisibleCells,
 * which finds the visible range in that table, hides cells outside it and fills the gaps from
 * spares or new instances. Dragging moves the list directly, while LateUpdate measures its speed
 * and lets the list coast after release. Cells are bound as they enter the view; changed data
 * needs RefreshActiveCells, or ReloadData when the count or heights differ.
 */
#include "platform/ui/ListView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/World.h"
#include "platform/ui/RectMask.h"

namespace qv {

// The data source and the cells are code: a screen hands them over with SetDataSource.
QV_COMPONENT(ListView, fields.Add("decelerationRate", &ListView::decelerationRate));

namespace {

void PlaceAtTop(RectTransform& rect, float top, float height) {
  rect.anchorMin = {0, 1};
  rect.anchorMax = {1, 1};
  rect.pivot = {0.5f, 1};
  // Anchored to the parent's top edge with y growing upwards, so a distance down from the top is
  // negative.
  rect.anchoredPosition = {0, -top};
  rect.sizeDelta = {0, height};
}

}  // namespace

void ListView::Awake() {
  RectTransform::Of(gameObject());
  if (!GetComponent<RectMask>()) gameObject().AddComponent<RectMask>();
  // A copy made by Instantiate brings its own content along.
  if (!content_) content_ = &RectTransform::Of(world().CreateObject("Content", &transform()));
  // A screen may hand its data over before the list itself has been created.
  if (dataSource_) ReloadData();
}

// Null when the stored object does not implement the interface; the list then shows no cells.
ListViewDataSource* ListView::DataSource() const { return dynamic_cast<ListViewDataSource*>(dataSource_.Get()); }

float ListView::ViewHeight() const {
  const auto* rect = GetComponent<RectTransform>();
  return rect ? rect->LocalRect().size.y : 0.f;
}

float ListView::ScrollSize() const { return std::max(0.f, ContentHeight() - ViewHeight()); }

void ListView::ReloadData() {
  // Holds one entry more than there are cells: heights 50 and 30 give 0, 50, 80, so a cell's
  // height is the next top minus its own.
  cellTops_.assign(1, 0.f);
  if (ListViewDataSource* source = DataSource()) {
    int count = std::max(0, source->CellCount());
    for (int i = 0; i < count; ++i) cellTops_.push_back(cellTops_.back() + std::max(0.f, source->CellSize(i)));
  }
  // With no cell left active, UpdateVisibleCells binds all visible ones afresh, reusing these
  // objects where the template matches.
  for (const ActiveCell& active : activeCells_) Recycle(active);
  activeCells_.clear();
  UpdateVisibleCells();
}

void ListView::RefreshActiveCells() {
  ListViewDataSource* source = DataSource();
  if (!source) return;
  for (const ActiveCell& active : activeCells_) {
    if (active.cell) source->BindCell(*active.cell, active.dataIndex);
  }
}

void ListView::SetScrollPosition(float position) {
  // Stops any coasting; LateUpdate calls MoveTo directly because it needs the speed kept.
  velocity_ = 0;
  MoveTo(position);
}

void ListView::MoveTo(float position) {
  scrollPosition_ = std::clamp(position, 0.f, ScrollSize());
  UpdateVisibleCells();
}

float ListView::NormalizedScrollPosition() const {
  float size = ScrollSize();
  return size > 0 ? scrollPosition_ / size : 0.f;
}

void ListView::SetNormalizedScrollPosition(float normalized) { SetScrollPosition(normalized * ScrollSize()); }

void ListView::JumpToIndex(int dataIndex) {
  if (CellCount() == 0) return;
  // MoveTo limits the position to the scroll range, so a cell near the end may come to rest below
  // the top of the view.
  SetScrollPosition(cellTops_[std::clamp(dataIndex, 0, CellCount() - 1)]);
}

GameObject* ListView::CellAt(int dataIndex) const {
  for (const ActiveCell& active : activeCells_) {
    if (active.dataIndex == dataIndex) return active.cell.Get();
  }
  return nullptr;
}

void ListView::UpdateVisibleCells() {
  if (!content_) return;
  // Clamped again here because a reload may have made the content shorter than the old position.
  scrollPosition_ = std::clamp(scrollPosition_, 0.f, ScrollSize());
  PlaceAtTop(*content_, -scrollPosition_, ContentHeight());

  ListViewDataSource* source = DataSource();
  int count = source ? CellCount() : 0;
  float viewBottom = scrollPosition_ + ViewHeight();
  // Finds the first top beyond the scroll position; the cell before it is the one crossing the
  // view's top edge. With tops 0, 50, 80 and a position of 60, that is cell 1.
  auto firstAfter = std::upper_bound(cellTops_.begin(), cellTops_.begin() + count, scrollPosition_);
  int first = std::max(0, static_cast<int>(firstAfter - cellTops_.begin()) - 1);
  int end = first;
  while (end < count && cellTops_[end] < viewBottom) ++end;

  // Cells leaving the view are recycled before new ones are taken, so a scroll can reuse them at
  // once instead of instantiating more.
  std::erase_if(activeCells_, [&](const ActiveCell& active) {
    bool keep = active.cell && active.dataIndex >= first && active.dataIndex < end;
    if (!keep) Recycle(active);
    return !keep;
  });
  for (int index = first; index < end; ++index) {
    if (CellAt(index)) continue;
    GameObject& cellTemplate = source->CellTemplate(index);
    GameObject& cell = TakeCell(cellTemplate);
    PlaceAtTop(RectTransform::Of(cell), cellTops_[index], cellTops_[index + 1] - cellTops_[index]);
    cell.SetActive(true);
    // Inserting before the first higher index keeps activeCells_ in data order.
    auto at = std::find_if(activeCells_.begin(), activeCells_.end(),
                           [index](const ActiveCell& active) { return active.dataIndex > index; });
    activeCells_.insert(at, {index, &cell, &cellTemplate});
    // Bound last, when the cell is placed, active and already found by CellAt.
    source->BindCell(cell, index);
  }
}

GameObject& ListView::TakeCell(GameObject& cellTemplate) {
  for (auto spare = spareCells_.begin(); spare != spareCells_.end(); ++spare) {
    // A spare fits only rows using the template it was made from, and spares whose object is gone
    // are passed over.
    if (spare->cellTemplate == &cellTemplate && spare->cell) {
      GameObject& cell = *spare->cell;
      spareCells_.erase(spare);
      return cell;
    }
  }
  return world().Instantiate(cellTemplate, &content_->transform());
}

void ListView::Recycle(const ActiveCell& active) {
  if (!active.cell) return;
  active.cell->SetActive(false);
  spareCells_.push_back({active.cellTemplate, active.cell});
}

void ListView::OnBeginDrag(const PointerEvent&) {
  dragging_ = true;
  velocity_ = 0;
  lastDragPosition_ = scrollPosition_;
}

void ListView::OnDrag(const PointerEvent& event) {
  const auto* rect = GetComponent<RectTransform>();
  // Pointer movement is in pixels and scrolling in list units: at a scale of 2, a drag of 30
  // pixels scrolls 15 units.
  float pixelsPerUnit = rect ? rect->ComputePlacement().scale.y : 1.f;
  if (pixelsPerUnit == 0) return;
  // A finger moving up pulls the content up, towards later cells.
  MoveTo(scrollPosition_ + event.delta.y / pixelsPerUnit);
}

void ListView::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ListView::OnDisable() {
  dragging_ = false;
  velocity_ = 0;
}

// After the pointer events of the frame: the drag's speed is measured, or the list coasts.
void ListView::LateUpdate() {
  // Unscaled time keeps the list coasting when game time is slowed or stopped.
  float dt = world().time().unscaledDeltaTime;
  if (dt <= 0) return;
  if (dragging_) {
    float frameVelocity = (scrollPosition_ - lastDragPosition_) / dt;
    // Smooths out uneven frames: at 0.02 s the speed moves a fifth of the way to the new
    // measurement, and from 0.1 s up it takes it whole. Holding still before letting go therefore
    // lets the speed die away.
    velocity_ += (frameVelocity - velocity_) * std::min(1.f, dt * 10);
    lastDragPosition_ = scrollPosition_;
    return;
  }
  if (velocity_ == 0) return;
  // The rate is the share of speed left after one second, whatever the frame rate: at 0.25, half
  // the speed remains after half a second.
  velocity_ *= std::pow(decelerationRate, dt);
  if (std::abs(velocity_) < 1) {
    velocity_ = 0;
    return;
  }
  float before = scrollPosition_;
  MoveTo(scrollPosition_ + velocity_ * dt);
  if (scrollPosition_ == before) velocity_ = 0;  // against an end
}

}  // namespace qv

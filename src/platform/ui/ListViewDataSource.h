#pragma once

namespace qv {

class GameObject;

// What a ListView shows. Implemented by a component (the screen's scroll controller); sizes are
// the list's own units along the scroll direction.
class ListViewDataSource {
 public:
  virtual ~ListViewDataSource() = default;
  virtual int CellCount() = 0;
  virtual float CellSize(int dataIndex) = 0;
  // The object copied for cells of this index (rows, headers, footers may differ). Cells made from
  // one template are reused only for indices of the same template.
  virtual GameObject& CellTemplate(int dataIndex) = 0;
  // Shows data item dataIndex in a cell that may have shown another before.
  virtual void BindCell(GameObject& cell, int dataIndex) = 0;
};

}  // namespace qv

/*
 * Builds a hexagonal floor from a template and makes its cells fall one by one when touched. The
 * shared state is hexCells: Awake fills it, and lookups go from an object's position through its
 * cube index to a key. A cell's isAlive is cleared at the first touch, well before the cell
 * disappears. Range and line queries hand out pointers into the map, so entries must not be erased
 * while a path is held; adding entries leaves the pointers valid.
 */
#include "rounds/hexagon/HexGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TweenService.h"

namespace quorvix {

QV_COMPONENT(HexGrid, fields.Add("mapSize", &HexGrid::mapSize)
                          .Add("hexagonCellTemplate", &HexGrid::hexagonCellTemplate)
                          .Add("StartingGround", &HexGrid::StartingGround)
                          .Add("ColorM", &HexGrid::ColorM));

namespace {

constexpr float kSqrt3 = 1.7320508f;
constexpr float kSinkHeight = -1;
constexpr float kShakeHeight = -2;

qv::MeshRenderer* FirstRenderer(const qv::GameObject& object) {
  return object.GetComponentInChildren<qv::MeshRenderer>(true);
}

}  // namespace

void HexGrid::Awake() {
  if (!hexagonCellTemplate) return;
  if (qv::MeshRenderer* renderer = FirstRenderer(*hexagonCellTemplate); renderer && ColorM) {
    renderer->sharedMaterials = {ColorM};
  }
  const int n = mapSize;
  // Both radii must be set before the first CreateCell and keep their values afterwards: cells are
  // placed by radius, and IndexOf divides by both to find them again.
  radius = StartingGround ? HexMetric::startingGround : HexMetric::outerRadius;
  innerRadius = StartingGround ? HexMetric::startingGroundInner : HexMetric::innerRadius;
  const int rows = StartingGround ? n + 1 : n;
  for (int x = -rows; x <= rows; ++x) {
    // The bounds keep z and -x - z within n. With n = 2, row x = 0 has z from -2 to 2; on the
    // starting ground the added row x = -3 has only z 1 and 2.
    for (int z = std::max(-n, -n - x); z <= std::min(n, n - x); ++z) CreateCell(x, z);
  }
}

void HexGrid::CreateCell(int x, int z) {
  qv::GameObject& cell = world().Instantiate(*hexagonCellTemplate, &transform());
  cell.SetActive(true);  // a template kept inactive in the scene still makes living cells
  const float fx = static_cast<float>(x);
  const float fz = static_cast<float>(z);
  // The inverse of CubeIndex::FromPosition: neighbours in a row lie radius × √3 apart, rows lie
  // radius × 1.5 apart, and each row is shifted by half a cell. Cell x 1, z 2 with radius 1.3
  // lands at 4.503, 3.9.
  cell.transform().SetLocalPosition({(fx + fz * 0.5f) * radius * kSqrt3, 0, radius * 3 * 0.5f * fz});
  const CubeIndex index(fx, -fx - fz, fz);
  hexCells[index.ToString()] = HexCell{&cell, FirstRenderer(cell), index, true};
}

// Works from the position in the grid's own space and ignores height, so the caller must pass an
// object of this grid: one on another floor would get an index too.
CubeIndex HexGrid::IndexOf(const qv::GameObject& object) const {
  return CubeIndex::FromPosition(transform().InverseTransformPoint(object.transform().position()), innerRadius,
                                 radius);
}

HexCell* HexGrid::Find(CubeIndex index) {
  auto found = hexCells.find(index.ToString());
  return found == hexCells.end() ? nullptr : &found->second;
}

void HexGrid::OnSteppedOn(qv::Collider& collider) { TriggerDestroy(collider.gameObject()); }

bool HexGrid::Intact(const qv::Collider& collider) {
  const HexCell* cell = Find(IndexOf(collider.gameObject()));
  return cell && cell->isAlive;
}

// Clearing isAlive at once makes a second touch do nothing and lets path planning avoid the cell
// while it is still there. The sinking moves a child, because the cell's own position must stay
// put for IndexOf.
void HexGrid::TriggerDestroy(qv::GameObject& cell) {
  HexCell* hexCell = Find(IndexOf(cell));
  if (!hexCell || !hexCell->isAlive) return;
  qv::TweenService& tweens = qv::TweenService::Get();
  if (cell.transform().childCount() > 0) tweens.LocalMoveY(cell.transform().GetChild(0), kSinkHeight, kSinkSeconds);
  hexCell->isAlive = false;
  if (hexCell->Renderer) StartRoutine(Vanish(hexCell->Renderer));
}

// The waits add up to 1.2 s: 0.5 of warning, 0.1 for the dip and 0.6 of the fade. The renderer is
// tested after each wait because it may have been destroyed in the meantime.
qv::Routine HexGrid::Vanish(qv::Ref<qv::MeshRenderer> renderer) {
  qv::TweenService& tweens = qv::TweenService::Get();
  co_await qv::WaitSeconds(kWarnSeconds);
  if (!renderer) co_return;
  tweens.LocalMoveY(renderer->transform(), kShakeHeight, kShakeSeconds);
  co_await qv::WaitSeconds(kShakeSeconds);
  if (!renderer) co_return;
  tweens.LocalMoveY(renderer->transform(), 0, kShakeSeconds);
  // The cell fades alone: it leaves the grid's shared colour for one of its own.
  const qv::Color start = ColorM ? ColorM->GetColor(qv::Material::kBaseColor) : qv::colors::white;
  auto own = std::make_shared<qv::Material>((ColorM ? ColorM->Name() : "HexCell") + " fading", start);
  own->SetTransparent(true);
  renderer->sharedMaterials = {own};
  // The tweens run over later frames, so their values live in shared pointers held by the lambdas.
  // Both go through write, which sets colour and alpha together, so neither tween undoes the
  // other's part.
  auto color = std::make_shared<qv::Color>(start);
  auto alpha = std::make_shared<float>(1.f);
  auto write = [own, color, alpha] { own->SetColor(qv::Material::kBaseColor, color->WithAlpha(*alpha)); };
  tweens.To([color] { return *color; }, [color, write](qv::Color value) { *color = value; write(); },
            qv::colors::white, kFadeSeconds)
      .SetEase(qv::Ease::Linear)
      .SetTarget(renderer->gameObject());
  tweens.To([alpha] { return *alpha; }, [alpha, write](float value) { *alpha = value; write(); }, 0.f, kFadeSeconds)
      .SetEase(qv::Ease::Linear)
      .SetTarget(renderer->gameObject());
  // Shorter than the 0.8 s fade: the cell goes when its alpha has come down to about 0.25.
  co_await qv::WaitSeconds(kVanishAfterFadeStart);
  if (!renderer) co_return;
  // It is the renderer's parent that is switched off, so the template must carry the renderer on a
  // direct child; on the cell itself, the parent would be the whole grid.
  if (qv::Transform* cell = renderer->transform().parent()) cell->gameObject().SetActive(false);
}

std::vector<HexCell*> HexGrid::GetHexInRange(qv::GameObject& cell, int range) {
  const CubeIndex centre = IndexOf(cell);
  std::vector<HexCell*> found;
  for (int dx = -range; dx <= range; ++dx) {
    // The dy bounds keep the third component within range as well: for range 2 and dx 2, dy runs
    // from -2 to 0. A range of 5 looks up 90 cells.
    for (int dy = std::max(-range, -dx - range); dy <= std::min(range, -dx + range); ++dy) {
      if (dx == 0 && dy == 0) continue;
      const float fx = static_cast<float>(dx);
      const float fy = static_cast<float>(dy);
      HexCell* candidate = Find(centre + CubeIndex(fx, fy, -fx - fy));
      if (candidate && candidate->isAlive) found.push_back(candidate);
    }
  }
  return found;
}

std::vector<HexCell*> HexGrid::GetLine(qv::GameObject& start, qv::GameObject& end) {
  // The nudge keeps points lying exactly between two cells from rounding both ways.
  constexpr float e = std::numeric_limits<float>::denorm_min();
  const CubeIndex a = IndexOf(start) + CubeIndex(e, 2 * e, -3 * e);
  const CubeIndex b = IndexOf(end) + CubeIndex(e, 2 * e, -3 * e);
  const float n = cube_distance(a, b);
  std::vector<HexCell*> line;
  // A distance of n gives n + 1 points, each rounded to a cell: (0, 0, 0) to (3, -1, -2) passes
  // (1, 0, -1) and (2, -1, -1). Points without a cell in the map are left out, so the line can be
  // shorter.
  for (int i = 0; static_cast<float>(i) <= n; ++i) {
    const float t = (1 / n) * static_cast<float>(i);
    const CubeIndex point(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    if (HexCell* cell = Find(cube_round(point))) line.push_back(cell);
  }
  return line;
}

// Neighbours that are touched or off the floor are dropped, so a cell at the edge gives fewer than
// six.
std::vector<CubeIndex> HexGrid::GetNeighbors(CubeIndex index) {
  std::vector<CubeIndex> living;
  for (const CubeIndex& direction : directions) {
    const CubeIndex neighbour = index + direction;
    if (HexCell* cell = Find(neighbour); cell && cell->isAlive) living.push_back(neighbour);
  }
  return living;
}

}  // namespace quorvix

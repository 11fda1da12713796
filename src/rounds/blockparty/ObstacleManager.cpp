/*
 * Releases the walls wave by wave, paints them and answers where to stand and when to jump. Start
 * hides the rows and launches two routines: one switches on a wave's rows after raising the shared
 * speed, the other spreads the painting over several frames. Each row copies the shared statics
 * when it is enabled, so they must be set before the row is switched on. SafeSpot and NextHurdle
 * both start from NextWall, which looks only at rows now active.
 */
#include "rounds/blockparty/ObstacleManager.h"

#include <cmath>
#include <limits>

#include "characters/destination/DestinationManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/scene/MeshRenderer.h"
#include "rounds/blockparty/ObstacleMover.h"

namespace quorvix {

QV_COMPONENT(ObstacleManager, fields.Add("rotateSpeed", &ObstacleManager::rotateSpeed)
                                  .Add("movingSpeed", &ObstacleManager::movingSpeed)
                                  .Add("height", &ObstacleManager::height)
                                  .Add("LastChild", &ObstacleManager::LastChild)
                                  .Add("materials", &ObstacleManager::materials));

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The blocks under a wave or a group, in hierarchy order.
std::vector<qv::MeshRenderer*> BlocksUnder(const qv::GameObject& object) {
  std::vector<qv::MeshRenderer*> blocks;
  for (const ObstacleMover* row : object.GetComponentsInChildren<ObstacleMover>(true)) {
    for (qv::MeshRenderer* block : row->gameObject().GetComponentsInChildren<qv::MeshRenderer>(true)) {
      blocks.push_back(block);
    }
  }
  return blocks;
}

void PaintBlock(qv::MeshRenderer& block, const std::shared_ptr<qv::Material>& material) {
  // A renderer without slots gets one, otherwise the loop would have nothing to paint.
  if (block.sharedMaterials.empty()) block.sharedMaterials.resize(1);
  for (std::shared_ptr<qv::Material>& slot : block.sharedMaterials) slot = material;
}

// A wall's opening: a gap, or a low block to jump.
bool IsOpening(const qv::GameObject& block) {
  return block.CompareTag("BlankDestination") || block.CompareTag("Destination");
}

qv::Bounds BoxOf(const qv::GameObject& block) {
  if (const auto* collider = block.GetComponent<qv::Collider>()) return collider->bounds();
  // Without a collider the box has no size, so only its centre is of use.
  return qv::Bounds(block.transform().position(), qv::Vec3(0));
}

}  // namespace

void ObstacleManager::Start() {
  childCount = static_cast<int>(transform().childCount());
  rotationSpd = rotateSpeed;
  heightToRotate = height;
  MovementSpd = movingSpeed;
  timeDelay = 3.5f;
  // The gap between waves is fixed here from the starting speed: at 4 units per second it is 14
  // units, and later speed-ups shorten the delay instead.
  Distance = MovementSpd * 3.5f;
  IncreaseEachRound = 0.25f;
  for (int wave = 0; wave < childCount; ++wave) {
    transform().GetChild(wave).gameObject().SetActive(true);
    // The wave itself stays active and only its rows are hidden, so that switching a row on is
    // enough to release it.
    for (ObstacleMover* row : RowsOf(wave)) row->gameObject().SetActive(false);
  }
  StartRoutine(ReleaseWaves());
  StartRoutine(Paint());
}

std::vector<ObstacleMover*> ObstacleManager::RowsOf(int wave) const {
  return transform().GetChild(wave).gameObject().GetComponentsInChildren<ObstacleMover>(true);
}

qv::Routine ObstacleManager::ReleaseWaves() {
  while (true) {
    while (index < childCount) {
      // Raised before the rows are enabled, since they read it at that moment. From 4 the first
      // wave moves at 4.25 and the next follows after 14 / 4.25, about 3.3 s.
      MovementSpd += IncreaseEachRound;
      timeDelay = Distance / MovementSpd;
      for (ObstacleMover* row : RowsOf(index)) row->gameObject().SetActive(true);
      ++index;
      co_await qv::WaitSeconds{timeDelay};
    }
    while (LastChild && LastChild->localPosition().y < kRestartBelow) co_await qv::NextFrame{};
    // Only the index starts over. MovementSpd keeps its value, so the first wave of the next cycle
    // is faster than the last one of this cycle.
    index = 0;
  }
}

const std::shared_ptr<qv::Material>& ObstacleManager::RandomColour() const {
  // The draw starts at 1 because materials[0] is kept for the low blocks. It needs at least two
  // materials, which Paint checks before it calls this.
  return materials[static_cast<size_t>(qv::Random::Range(1, static_cast<int>(materials.size())))];
}

qv::Routine ObstacleManager::Paint() {
  if (materials.size() < 2) co_return;
  for (int wave = 0; wave + 1 < childCount; ++wave) {
    const std::shared_ptr<qv::Material>& colour = RandomColour();
    for (qv::MeshRenderer* block : BlocksUnder(transform().GetChild(wave).gameObject())) {
      if (block->CompareTag("Destination")) {
        PaintBlock(*block, materials[0]);
      } else if (block->CompareTag("Untagged")) {
        // Gaps carry neither of these tags and keep the material they have.
        PaintBlock(*block, colour);
      }
    }
    co_await qv::NextFrame{};
  }
  if (childCount > 0) {
    for (qv::Transform* group : transform().GetChild(childCount - 1).children()) {
      const std::vector<qv::MeshRenderer*> blocks = BlocksUnder(group->gameObject());
      // Blocks are paired in hierarchy order, 0 with 1, then 2 with 3. With an odd count the last
      // block is left as it is.
      for (size_t first = 0; first + 1 < blocks.size(); first += 2) {
        const std::shared_ptr<qv::Material>& colour = RandomColour();
        PaintBlock(*blocks[first], colour);
        PaintBlock(*blocks[first + 1], colour);
      }
      co_await qv::NextFrame{};
    }
  }
  // The rows waiting for their wave are inactive: the blocks are found under the waves.
  for (qv::MeshRenderer* block : BlocksUnder(gameObject())) {
    // The pairs above were painted without a look at their tags, so low blocks among them get
    // their own material back here.
    if (block->CompareTag("Destination")) PaintBlock(*block, materials[0]);
  }
}

const ObstacleMover* ObstacleManager::NextWall(qv::Vec3 from) const {
  const ObstacleMover* next = nullptr;
  for (int wave = 0; wave < childCount; ++wave) {
    for (const ObstacleMover* row : RowsOf(wave)) {
      if (!row->isActiveAndEnabled()) continue;
      const float z = row->transform().position().z;
      // For a character at z 0, a row at -0.5 still counts and one at -1.5 does not. Among the
      // rest the lowest z wins, and on a tie the first one found stays.
      if (z < from.z - kPassedBehind) continue;
      if (!next || z < next->transform().position().z) next = row;
    }
  }
  return next;
}

std::optional<qv::Vec3> ObstacleManager::SafeSpot(qv::Vec3 from) const {
  const ObstacleMover* wall = NextWall(from);
  if (!wall) return std::nullopt;
  std::optional<float> bestX;
  float bestCost = kInfinity;
  for (const qv::Transform* child : wall->transform().children()) {
    const qv::GameObject& block = child->gameObject();
    if (!IsOpening(block)) continue;
    const float x = BoxOf(block).center.x;
    // A gap 5 units away costs 2 and beats a low block 2.5 away, but loses to one 1.5 away.
    const float cost = std::abs(x - from.x) - (block.CompareTag("BlankDestination") ? kGapPreference : 0);
    if (cost < bestCost) {
      bestCost = cost;
      bestX = x;
    }
  }
  if (!bestX) return std::nullopt;
  const float middle = DestinationManager::Instance()->StartZ.center.z;
  // Only x comes from the wall. The height is the caller's own and the depth is the field's, so
  // the spot does not move along with the wall.
  return qv::Vec3(*bestX, from.y, middle);
}

std::optional<RoundGuide::Hurdle> ObstacleManager::NextHurdle(qv::Vec3 from) const {
  const ObstacleMover* wall = NextWall(from);
  // The speed is a divisor below, so a row that stands still gives no hurdle. It is the row's own
  // speed, as the shared one may have risen since its release.
  if (!wall || wall->moveSpeed <= 0) return std::nullopt;
  for (const qv::Transform* child : wall->transform().children()) {
    const qv::GameObject& block = child->gameObject();
    if (!block.CompareTag("Destination")) continue;
    const qv::Bounds box = BoxOf(block);
    // Skips a block that is not in line with the character in x, or whose far edge has already
    // gone by.
    if (from.x < box.Min().x || from.x > box.Max().x || box.Max().z < from.z) continue;
    Hurdle hurdle;
    hurdle.closingSpeed = wall->moveSpeed;
    // Measured to the block's centre: 8.5 units away at speed 4.25 gives 2 s. It drops below 0
    // while the rear half is still passing.
    hurdle.seconds = (box.center.z - from.z) / wall->moveSpeed;
    hurdle.halfDepth = box.extents.z;
    hurdle.top = box.Max().y;
    return hurdle;
  }
  return std::nullopt;
}

}  // namespace quorvix

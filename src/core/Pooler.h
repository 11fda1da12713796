#pragma once
// The round scene's spawner: one character per living roster entry plus the player, start places
// computed from the map's starting area, handed out in random order; then the round controller
// is told to begin.
#include <vector>

#include "maps/Map.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Bounds.h"

namespace quorvix {

class Pooler : public qv::Component {
 public:
  // The scene's spawner; a new object "Pooler" carries one when the scene has none.
  static Pooler* Instance();

  std::vector<qv::GameObject*> GetAllAlivePlayer() const;
  static bool IsMap40Character(Map map);
  // n places on a grid over the bound, back row (largest z) first, each row from the largest x; a
  // partly filled front row is spread evenly inside the width.
  static std::vector<qv::Vec3> GetSpawnPositions(int n, int numColumn, const qv::Bounds& bound, float yOffset);

  qv::Ref<qv::GameObject> DinoTemplate;
  qv::Ref<qv::GameObject> DinoPlayerController;
  qv::Ref<qv::GameObject> DinoPlayer;
  qv::Ref<qv::GameObject> Player;
  std::vector<qv::Ref<qv::GameObject>> allDinoPool;
  qv::Bounds bound;
  std::vector<qv::Vec3> uniformPos;
  std::vector<qv::Quat> startRotations;
  bool isSpawnAllEnemy = false;

 protected:
  void Start() override;

 private:
  void GetMap(Map map, int round);
  void GenerateEnemies(Map map, int round);
  void ActivateAllPoolObj(Map map);
  bool ReadStartingGround();

  static inline qv::Ref<Pooler> _instance;
};

}  // namespace quorvix

#pragma once
// The three character models, built from procedural shapes, and the model holder that carries them.
// Every model stands on y = 0 and faces +z. The holder's children are the dino (0), the dragon (1)
// and the bird (2); each model holds its renderers directly, so the holder is the parent of the
// parent of any of them, which is how dressing finds it. Material slots, in order:
//   dino body:   body, tail, face, back spikes
//   dragon:      horn renderer (one slot), then body: body, wings, face, tail, ear frills
//   bird body:   body with beak and crest, face
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/render/Mesh.h"

namespace quorvix {

class CharacterModelBuilder {
 public:
  static constexpr int kDinoSlotCount = 4;
  static constexpr int kDragonBodySlotCount = 5;
  static constexpr int kBirdSlotCount = 2;
  static constexpr int kFaceSlotDino = 2;
  static constexpr int kFaceSlotDragon = 2;
  static constexpr int kFaceSlotBird = 1;
  // Where the horn sits on the dragon model.
  static constexpr qv::Vec3 kDragonHornPosition{0, 1.5f, 0.12f};

  // A new "ModelHolder" under `parent` with the three models; the dino is active, the others not,
  // until a skin is applied. Renderers carry a neutral material in every slot.
  static qv::GameObject& BuildModelHolder(qv::Transform& parent);

  // Built once and shared by every character. The coarse meshes have the same sub-meshes and are
  // drawn for characters far from the camera.
  enum class Detail { Fine, Coarse };
  static std::shared_ptr<const qv::Mesh> DinoBodyMesh(Detail detail = Detail::Fine);
  static std::shared_ptr<const qv::Mesh> DragonBodyMesh(Detail detail = Detail::Fine);
  static std::shared_ptr<const qv::Mesh> BirdBodyMesh(Detail detail = Detail::Fine);

  // A horn standing on y = 0, one material slot. Shapes: "nub", "twin", "spike", "curved", "triple",
  // "antler", "crown", "ram". Null for any other shape.
  static std::shared_ptr<const qv::Mesh> BuildHornMesh(std::string_view shape, std::string name);
};

}  // namespace quorvix

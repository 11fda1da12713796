/*
 * Keeps a landing ring on the surface of a changing planet and, after the impact, fades it out as
 * a scorch mark. Awake gives the ring a private material, Initial resets its look and binds it to
 * a planet, and Update moves it each frame. DamagedTarget swaps the look and starts the routine
 * that ends by recycling the object.
 */
#include "rounds/planet/MeteorTarget.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Time.h"
#include "platform/render/scene/MeshRenderer.h"

namespace quorvix {

QV_COMPONENT(MeteorTarget, fields.Add("targetMesh", &MeteorTarget::targetMesh)
                               .Add("radiusCurve", &MeteorTarget::radiusCurve)
                               .Add("childScaleCurve", &MeteorTarget::childScaleCurve)
                               .Add("texTarget", &MeteorTarget::texTarget)
                               .Add("colorTarget", &MeteorTarget::colorTarget)
                               .Add("texDamaged", &MeteorTarget::texDamaged)
                               .Add("colorDamaged", &MeteorTarget::colorDamaged));

void MeteorTarget::Awake() {
  if (!targetMesh) return;
  childScale = targetMesh->localScale();
  auto* renderer = targetMesh->gameObject().GetComponentInChildren<qv::MeshRenderer>(true);
  if (!renderer || renderer->sharedMaterials.empty() || !renderer->sharedMaterials[0]) return;
  const qv::Material& shared = *renderer->sharedMaterials[0];
  // Carries over just the name and base colour; Initial supplies the texture and sets the colour
  // again.
  material = std::make_shared<qv::Material>(shared.Name(), shared.BaseColor());
  renderer->sharedMaterials[0] = material;
}

void MeteorTarget::Initial(qv::Transform* planet) {
  orbit = planet;
  damaged = false;
  if (!material) return;
  material->SetMainTexture(texTarget);
  material->SetBaseColor(colorTarget);
}

void MeteorTarget::Update() {
  if (!orbit) return;
  // Scale 26.5 is halfway between 15 and 38, so t is 0.5.
  const float t = (orbit->localScale().x - kSmallestScale) / (kLargestScale - kSmallestScale);
  // Normalising keeps the direction from the world origin and replaces the distance, so the
  // planet's centre has to lie at the origin.
  transform().SetPosition(qv::Normalized(transform().position()) * radiusCurve.Evaluate(t));
  if (targetMesh) targetMesh->SetLocalScale({childScale.x, childScale.y, childScaleCurve.Evaluate(t)});
}

void MeteorTarget::DamagedTarget() {
  // A second call would start another fade and recycle the object twice.
  if (damaged) return;
  damaged = true;
  if (material) {
    material->SetMainTexture(texDamaged);
    material->SetBaseColor(colorDamaged);
  }
  StartRoutine(FadeAndRecycle());
}

qv::Routine MeteorTarget::FadeAndRecycle() {
  for (float elapsed = 0; elapsed < kFadeSeconds; elapsed += qv::Time::DeltaTime()) {
    if (material) {
      qv::Color color = material->BaseColor();
      // After 0.5 s of the 2 s, alpha is 75% of colorDamaged's.
      color.a = colorDamaged.a * (1 - elapsed / kFadeSeconds);
      material->SetBaseColor(color);
    }
    co_await qv::NextFrame();
  }
  qv::ObjectPool::Get().Recycle(gameObject());
}

}  // namespace quorvix

#pragma once
// Text in the scene at the object's position: names over characters, 3D counters. By default it
// turns to face the camera; otherwise it lies in the object's xy plane, reading along +x.
#include <string>

#include "platform/engine/Component.h"
#include "platform/math/Color.h"

namespace qv {

class WorldLabel : public Component {
 public:
  std::string text;   // UTF-8; '\n' starts a new line
  float size = 0.5f;  // line height, world units
  Color color = colors::white;
  Color outlineColor = colors::black;
  float outlineWidth = 0.06f;  // world units; 0 draws no outline
  Vec2 pivot{0.5f, 1};         // the point of the text block at the object: bottom centre sits on it
  bool faceCamera = true;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace qv

#pragma once
// How much the render system draws, for machines of every speed: how far meshes keep their full
// detail, and whether characters cast their blob shadows. Antialiasing is the window's
// (WindowSettings::multisamples), chosen when it opens.
namespace qv {

struct RenderQuality {
  float detailDistanceScale = 1;  // times each mesh renderer's lowDetailDistance
  bool shadows = true;
  bool operator==(const RenderQuality&) const = default;
};

}  // namespace qv

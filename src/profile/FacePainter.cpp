/*
 * Paints a face by filling simple shapes into a square bitmap, with positions given as fractions
 * of its width. Paint places the two eyes and calls Eye, Brow and Mouth, which pick shapes from
 * the style and hand them to one Canvas. Ellipse and Line describe a shape as a point test with a
 * bounding box, Arc is a chain of Lines, and Fill runs the test on the pixels of the box. Pixels
 * are overwritten, not blended, so the drawing order decides what covers what.
 */
#include "profile/FacePainter.h"

#include <algorithm>
#include <cmath>

namespace quorvix {
namespace {

constexpr float kPi = 3.14159265358979f;

const qv::Color kInk = qv::Color::Rgb255(34, 26, 40);
const qv::Color kEyeWhite = qv::Color::Rgb255(255, 255, 255);
const qv::Color kMouthInside = qv::Color::Rgb255(150, 40, 70);
const qv::Color kTongue = qv::Color::Rgb255(255, 120, 150);
const qv::Color kBlush = qv::Color::Rgb255(255, 150, 170);

// Shapes in picture units (0..1 across, y down), filled where their distance is not positive.
class Canvas {
 public:
  // Both initialisers read the parameter, not the member of the same name, so the declaration
  // order of the members does not matter.
  explicit Canvas(int size) : image(size, size), size(size) {}

  // `keep` limits the ellipse to one side of a line through its centre: points p with
  // dot(p - centre, keep) >= 0 are drawn; a zero vector keeps the whole ellipse.
  void Ellipse(qv::Vec2 centre, qv::Vec2 radius, qv::Color color, qv::Vec2 keep = {0, 0}) {
    Fill(centre - radius, centre + radius, color, [&](qv::Vec2 p) {
      // Scaled by the radius, the ellipse becomes a unit circle, so the last test needs no square
      // root.
      const qv::Vec2 d = (p - centre) / radius;
      // As y points down, a keep of {0, 1} leaves the lower half.
      if (glm::dot(p - centre, keep) < 0) return false;
      return glm::dot(d, d) <= 1.f;
    });
  }

  void Line(qv::Vec2 a, qv::Vec2 b, float thickness, qv::Color color) {
    const float r = thickness / 2;
    Fill(glm::min(a, b) - r, glm::max(a, b) + r, color, [&](qv::Vec2 p) {
      const qv::Vec2 ab = b - a;
      // Position of the nearest point on the segment, 0 at a and 1 at b. The clamp gives round
      // ends, and the 1e-6 floor prevents a division by zero when both ends coincide, which draws
      // a dot.
      const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.f, 1.f);
      return glm::length(p - (a + t * ab)) <= r;
    });
  }

  // Angles in degrees, 0 along +x and 90 downwards (picture y).
  void Arc(qv::Vec2 centre, qv::Vec2 radius, float fromDegrees, float toDegrees, float thickness, qv::Color color) {
    constexpr int kSteps = 16;
    qv::Vec2 previous = PointOn(centre, radius, fromDegrees);
    // An arc from 200 to 340 becomes 16 chords of 8.75 degrees; the round line ends close the
    // joints.
    for (int i = 1; i <= kSteps; ++i) {
      const qv::Vec2 next = PointOn(centre, radius, fromDegrees + (toDegrees - fromDegrees) * i / kSteps);
      Line(previous, next, thickness, color);
      previous = next;
    }
  }

  qv::Bitmap image;

 private:
  static qv::Vec2 PointOn(qv::Vec2 centre, qv::Vec2 radius, float degrees) {
    const float a = degrees * kPi / 180;
    return centre + radius * qv::Vec2{std::cos(a), std::sin(a)};
  }

  template <typename Inside>
  void Fill(qv::Vec2 from, qv::Vec2 to, qv::Color color, Inside inside) {
    const qv::Rgba8 pixel = qv::ToRgba8(color);
    // The box is clipped to the picture, so shapes may reach over the edge. At size 128 an ellipse
    // from 0.165 to 0.435 visits columns 21 to 56.
    const int x0 = std::max(0, static_cast<int>(std::floor(from.x * size)));
    const int y0 = std::max(0, static_cast<int>(std::floor(from.y * size)));
    const int x1 = std::min(size - 1, static_cast<int>(std::ceil(to.x * size)));
    const int y1 = std::min(size - 1, static_cast<int>(std::ceil(to.y * size)));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        if (inside(qv::Vec2{(x + 0.5f) / size, (y + 0.5f) / size})) image.At(x, y) = pixel;
      }
    }
  }

  int size;
};

constexpr float kEyeY = 0.42f;
constexpr float kEyeSpacing = 0.2f;  // from the middle to each eye
constexpr float kMouthY = 0.7f;

// An outlined white eye with a pupil and a highlight; `keep` cuts it like Canvas::Ellipse.
void OpenEye(Canvas& canvas, qv::Vec2 centre, qv::Vec2 radius, const FaceStyle& style, qv::Vec2 keep = {0, 0}) {
  const float outline = 0.025f;
  canvas.Ellipse(centre, radius + outline, kInk, keep);
  canvas.Ellipse(centre, radius, kEyeWhite, keep);
  const qv::Vec2 pupilRadius = radius * 0.55f;
  // The pupil moves by 90 % of the free room: with radius 0.11 the room is 0.0495, so a look of 1
  // along one axis shifts it by 0.0446 and keeps it inside the white.
  const qv::Vec2 pupil = centre + style.look * (radius - pupilRadius) * 0.9f;
  canvas.Ellipse(pupil, pupilRadius, style.irisColor, keep);
  canvas.Ellipse(pupil + qv::Vec2{-0.35f, -0.35f} * pupilRadius, pupilRadius * 0.35f, kEyeWhite, keep);
}

void Eye(Canvas& canvas, qv::Vec2 centre, bool isRightEye, const FaceStyle& style) {
  const float r = 0.11f * style.eyeScale;
  const float stroke = 0.045f;
  switch (style.eyes) {
    case FaceStyle::Eyes::Round: OpenEye(canvas, centre, {r, r}, style); break;
    case FaceStyle::Eyes::Tall: OpenEye(canvas, centre, {r * 0.85f, r * 1.35f}, style); break;
    // 270 degrees is the top in picture coordinates, so 200 to 340 bends upwards.
    case FaceStyle::Eyes::Happy: canvas.Arc(centre + qv::Vec2{0, r * 0.4f}, {r, r}, 200, 340, stroke, kInk); break;
    case FaceStyle::Eyes::Sleepy:
      OpenEye(canvas, centre, {r, r}, style, {0, 1});
      canvas.Line(centre - qv::Vec2{r * 1.15f, 0}, centre + qv::Vec2{r * 1.15f, 0}, stroke, kInk);
      break;
    case FaceStyle::Eyes::Wink:
      if (isRightEye) {
        canvas.Arc(centre + qv::Vec2{0, r * 0.4f}, {r, r}, 200, 340, stroke, kInk);
      } else {
        OpenEye(canvas, centre, {r, r}, style);
      }
      break;
    case FaceStyle::Eyes::Fierce: {
      // The lid slopes down towards the nose.
      const qv::Vec2 keep = isRightEye ? qv::Vec2{0.45f, 1} : qv::Vec2{-0.45f, 1};
      OpenEye(canvas, centre, {r, r}, style, keep);
      break;
    }
    case FaceStyle::Eyes::Tiny: canvas.Ellipse(centre, {r * 0.45f, r * 0.55f}, kInk); break;
    case FaceStyle::Eyes::Dizzy:
      canvas.Line(centre - qv::Vec2{r, r}, centre + qv::Vec2{r, r}, stroke, kInk);
      canvas.Line(centre + qv::Vec2{-r, r}, centre + qv::Vec2{r, -r}, stroke, kInk);
      break;
  }
}

void Brow(Canvas& canvas, qv::Vec2 eyeCentre, bool isRightEye, const FaceStyle& style) {
  const float r = 0.11f * style.eyeScale;
  const float y = eyeCentre.y - r * 1.75f;
  const float inner = isRightEye ? -1.f : 1.f;  // towards the middle of the face
  const qv::Vec2 innerEnd{eyeCentre.x + inner * r, y};
  const qv::Vec2 outerEnd{eyeCentre.x - inner * r, y};
  const float stroke = 0.04f;
  switch (style.brows) {
    case FaceStyle::Brows::None: break;
    case FaceStyle::Brows::Raised:
      canvas.Arc({eyeCentre.x, y + r * 0.5f}, {r, r * 0.6f}, 205, 335, stroke, kInk);
      break;
    // Lowering the inner end gives the angry slant; the worried brow raises it instead.
    case FaceStyle::Brows::Angry: canvas.Line(innerEnd + qv::Vec2{0, r * 0.5f}, outerEnd, stroke, kInk); break;
    case FaceStyle::Brows::Worried: canvas.Line(innerEnd - qv::Vec2{0, r * 0.4f}, outerEnd, stroke, kInk); break;
    case FaceStyle::Brows::Flat: canvas.Line(innerEnd, outerEnd, stroke, kInk); break;
  }
}

void Mouth(Canvas& canvas, const FaceStyle& style) {
  const qv::Vec2 centre{0.5f, kMouthY};
  const float stroke = 0.04f;
  switch (style.mouth) {
    case FaceStyle::Mouth::Smile: canvas.Arc(centre - qv::Vec2{0, 0.06f}, {0.14f, 0.1f}, 25, 155, stroke, kInk); break;
    case FaceStyle::Mouth::Grin:
      // The smaller half ellipse leaves a rim of ink about 0.03 wide; the white line comes last,
      // over the top of the opening.
      canvas.Ellipse(centre, {0.19f, 0.14f}, kInk, {0, 1});
      canvas.Ellipse(centre, {0.16f, 0.11f}, kMouthInside, {0, 1});
      canvas.Ellipse(centre + qv::Vec2{0, 0.09f}, {0.09f, 0.035f}, kTongue);
      canvas.Line(centre + qv::Vec2{-0.15f, 0.02f}, centre + qv::Vec2{0.15f, 0.02f}, 0.035f, kEyeWhite);
      break;
    case FaceStyle::Mouth::Open:
      canvas.Ellipse(centre, {0.085f, 0.105f}, kInk);
      canvas.Ellipse(centre, {0.06f, 0.08f}, kMouthInside);
      canvas.Ellipse(centre + qv::Vec2{0, 0.045f}, {0.045f, 0.03f}, kTongue);
      break;
    case FaceStyle::Mouth::Smirk:
      // The angles stop just past the bottom on the left, so only the right corner rises.
      canvas.Arc(centre + qv::Vec2{0.02f, -0.1f}, {0.13f, 0.12f}, 35, 105, stroke, kInk);
      break;
    case FaceStyle::Mouth::Flat:
      canvas.Line(centre - qv::Vec2{0.1f, 0}, centre + qv::Vec2{0.1f, 0}, stroke, kInk);
      break;
    case FaceStyle::Mouth::Frown:
      canvas.Arc(centre + qv::Vec2{0, 0.08f}, {0.12f, 0.08f}, 205, 335, stroke, kInk);
      break;
    case FaceStyle::Mouth::Tongue:
      // Drawn before the lip, so the smile's stroke crosses the upper part of the tongue.
      canvas.Ellipse(centre + qv::Vec2{0.05f, 0.05f}, {0.055f, 0.07f}, kInk);
      canvas.Ellipse(centre + qv::Vec2{0.05f, 0.05f}, {0.035f, 0.05f}, kTongue);
      canvas.Arc(centre - qv::Vec2{0, 0.06f}, {0.14f, 0.1f}, 25, 155, stroke, kInk);
      break;
    case FaceStyle::Mouth::Cat:
      canvas.Arc(centre + qv::Vec2{-0.05f, -0.02f}, {0.05f, 0.05f}, 10, 170, stroke, kInk);
      canvas.Arc(centre + qv::Vec2{0.05f, -0.02f}, {0.05f, 0.05f}, 10, 170, stroke, kInk);
      break;
  }
}

}  // namespace

qv::Bitmap FacePainter::Paint(const FaceStyle& style, int size) {
  Canvas canvas(size);
  const qv::Vec2 leftEye{0.5f - kEyeSpacing, kEyeY};
  const qv::Vec2 rightEye{0.5f + kEyeSpacing, kEyeY};
  // Blush goes first: a tall eye at scale 1 reaches down to about 0.594 and has to cover part of
  // the blush, whose centre lies at 0.59.
  if (style.blush) {
    canvas.Ellipse(leftEye + qv::Vec2{-0.04f, 0.17f}, {0.07f, 0.04f}, kBlush);
    canvas.Ellipse(rightEye + qv::Vec2{0.04f, 0.17f}, {0.07f, 0.04f}, kBlush);
  }
  Eye(canvas, leftEye, false, style);
  Eye(canvas, rightEye, true, style);
  Brow(canvas, leftEye, false, style);
  Brow(canvas, rightEye, true, style);
  Mouth(canvas, style);
  // A member is not moved implicitly on return; without the move the bitmap would be copied.
  return std::move(canvas.image);
}

}  // namespace quorvix

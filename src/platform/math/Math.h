#pragma once
// Vectors, rotations and scalar helpers of the game world: left-handed, y up, z forward, angles
// in degrees. Euler angles apply z first, then x, then y (so yaw is outermost).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace qv {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

namespace axis {
inline constexpr Vec3 right{1, 0, 0};
inline constexpr Vec3 up{0, 1, 0};
inline constexpr Vec3 forward{0, 0, 1};
}  // namespace axis

inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;
inline const Quat kIdentity{1, 0, 0, 0};

// Scalars
float Clamp(float value, float min, float max);
float Clamp01(float value);
float Lerp(float a, float b, float t);  // t clamped to 0..1
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);    // t wrapped into [0, length)
float PingPong(float t, float length);  // t bounced between 0 and length
float DeltaAngle(float current, float target);  // shortest signed difference, degrees
float Sign(float value);                        // 1 for zero and above, else -1
bool Approximately(float a, float b);
int RoundToInt(float value);  // halves go to the even neighbour: 2.5 -> 2, 3.5 -> 4
float RoundHalfToEven(float value);
int FloorToInt(float value);
int CeilToInt(float value);

// Vectors
float Magnitude(Vec3 v);
float SqrMagnitude(Vec3 v);
Vec3 Normalized(Vec3 v);  // zero for vectors too short to normalise
float Distance(Vec3 a, Vec3 b);
float Angle(Vec3 from, Vec3 to);  // unsigned, degrees
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal);
Vec3 Project(Vec3 v, Vec3 onNormal);
Vec3 ClampMagnitude(Vec3 v, float maxLength);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
Vec3 Slerp(Vec3 a, Vec3 b, float t);  // directions and lengths interpolated separately
Vec3 RotateTowards(Vec3 current, Vec3 target, float maxRadians, float maxMagnitudeDelta);

// Rotations
Quat Euler(Vec3 degrees);
Quat Euler(float x, float y, float z);
Vec3 EulerAngles(Quat q);  // each component in [0, 360)
Quat AngleAxis(float degrees, Vec3 axis);
Quat LookRotation(Vec3 forward, Vec3 up = axis::up);  // identity for a zero forward
Quat FromToRotation(Vec3 from, Vec3 to);
Quat Slerp(Quat a, Quat b, float t);  // t clamped; shortest path
Quat SlerpUnclamped(Quat a, Quat b, float t);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
float Angle(Quat a, Quat b);  // degrees
Quat Inverse(Quat q);

}  // namespace qv

#pragma once
// GLSL ES 3.00 sources of the renderer's programs.
namespace qv::shaders {

// Per-instance attributes of the lit programs: the model matrix's four columns, then the colour.
inline constexpr unsigned kInstanceModelLocation = 3;
inline constexpr unsigned kInstanceColorLocation = 7;
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

// Quad modes, written per vertex so one draw call mixes panels, text and dots.
inline constexpr float kQuadRoundedRect = 0;
inline constexpr float kQuadText = 1;
inline constexpr float kQuadSoftDot = 2;
inline constexpr float kQuadTextured = 3;

}  // namespace qv::shaders

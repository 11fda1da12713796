#pragma once
// What kind of scene is active: the scene flow decides it, the sound service picks its music by it.
namespace quorvix {

enum class SceneType { Menu = 0, Loading = 1, Ingame = 2, KnockOut = 3, Ending = 4 };

}  // namespace quorvix

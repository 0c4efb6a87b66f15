#pragma once

#include <string_view>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// The fixed names of the scene: the objects components look up by name, and the tags contacts test. The
// scene builders name and tag with these same constants, so a lookup and what it looks for cannot drift.

namespace skyraid::names {

/// The player's fighter; carries Player_ctrl.
inline constexpr std::string_view player = "player";
/// Parent of the five pooled gold bursts, replayed in turn at each gold piece taken.
inline constexpr std::string_view gold_EF_pp = "gold_EF_pp";
/// Parent of the praise texts that pop up over the sights at a rival's downing.
inline constexpr std::string_view good_EF = "good_EF";

}  // namespace skyraid::names

namespace skyraid::tags {

/// A ground tile: the fighter crashes on it.
inline constexpr std::string_view ground = "ground";
/// A target on an obstacle: a kill for a missile of either side.
inline constexpr std::string_view target = "target";
/// A rival's hit volume, which is also its contact volume.
inline constexpr std::string_view enemy = "enemy";
/// The player's missile: rival missiles pass through it and the fighter ignores it.
inline constexpr std::string_view missile = "missile";
/// A rival's missile: neither a kill for the player's missiles, which pass through it, nor a crash for the
/// fighter, which ignores it.
inline constexpr std::string_view enemy_missile = "enemy_missile";
/// A gold piece: pays the fighter that touches it and gives a missile back.
inline constexpr std::string_view gold = "gold";
/// The finish marker: touching it wins the level.
inline constexpr std::string_view end = "end";
/// An obstacle's root, round its main mass.
inline constexpr std::string_view obstacle = "obstacle";
/// Another solid part of an obstacle, a child of its root.
inline constexpr std::string_view obstacle2 = "obstacle2";
/// The backstop volume behind the fighter.
inline constexpr std::string_view dangban = "dangban";

/// Whether `tag` is either obstacle tag, the root's or a part's.
constexpr bool is_obstacle(std::string_view tag) { return tag == obstacle || tag == obstacle2; }

}  // namespace skyraid::tags

namespace skyraid {

/// The player's fighter in `scene` (the object named names::player), or null while there is none; the scene
/// keeps ownership.
engine::GameObject* find_player(const engine::Scene& scene);

}  // namespace skyraid

#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}

namespace app {

/// The state of a run as one JSON object, for tests and scripted runs to check: `game` (every field of the
/// state record by name), `ranking` (the twenty fixed-order entries, name and quantity), `player` (position,
/// euler, speed, energy), `level` (the builder's length, obstacle and target counts, obstacle height, map,
/// end marker, and the tiles, obstacles and rivals there are now), `objects` (how many active objects carry
/// each tag), `ui` (the text of every active UI text by its object's name), `time_scale` and `frame`. Parts
/// the scene does not have are left out.
nlohmann::ordered_json dump_state(engine::Scene& scene);

/// Writes dump_state() to `path`; false with `error` when the file cannot be written.
bool write_dump(engine::Scene& scene, const std::string& path, std::string& error);

}  // namespace app

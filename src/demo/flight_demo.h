#pragma once

#include "engine/scene/scene.h"

namespace demo {

/// What the demo scene has counted so far.
struct FlightDemoStats {
    int launched = 0;
    int gates_passed = 0;
};

/// Builds the engine's demo scene: a launcher that sends a flyer down a strip of gates every half second of
/// game time (a timed routine), flyers that pass through the gates' trigger volumes and expire after 6 s, and
/// a lead flyer that the first finger steers sideways. `stats` is borrowed and must outlive the scene.
engine::Scene::BuildFunction flight_demo(FlightDemoStats& stats);

}  // namespace demo

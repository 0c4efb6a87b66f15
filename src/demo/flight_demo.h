#pragma once

#include "engine/scene/scene.h"

namespace demo {

/// What the demo scene has counted so far.
struct FlightDemoStats {
    int launched = 0;
    int gates_passed = 0;
    int button_clicks = 0;
};

/// Builds the engine's demo scene: a lead flyer that the first finger steers sideways and a launcher that
/// sends another flyer down a strip of gates every half second (a timed routine); the flyers pass through
/// the gates' trigger volumes and expire after 6 s. Around them a meadow with a few hundred rocks and trees,
/// a swarm of a few hundred meshes circling ahead, a turning sky, fog, and a HUD with an English and a
/// Chinese label, a button that changes a label, a progress bar and a round gauge.
/// `stats` is borrowed and must outlive the scene.
engine::Scene::BuildFunction flight_demo(FlightDemoStats& stats);

}  // namespace demo

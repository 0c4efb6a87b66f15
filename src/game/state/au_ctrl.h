#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace skyraid {

/// The scene's sound and vibration service: plays the game's short sounds by sound id (0 button click,
/// 1 victory jingle, 2 and 3 the music tracks) and makes the phone vibrate, gated by Game::music and
/// Game::vibration. One live instance per scene load, reachable through au_Ctrl.
class Au_ctrl : public engine::Copyable<Au_ctrl> {
public:
    /// Audio sources indexed by sound id, at least 4; assigned by the scene, which also sets their clips.
    std::vector<engine::Handle<engine::AudioSource>> au;

    /// The live instance; reads empty before it registers and once its scene load is gone.
    static inline engine::Handle<Au_ctrl> au_Ctrl;

    /// Takes the slot when it holds no live instance, before any first frame of the scene load uses it.
    void on_created() override;

    /// Restarts au[id] from its beginning when sound is on, then vibrates once when vibration is on. Ids
    /// outside `au` (and sources that are gone) play nothing.
    void Au_play(int id);
    /// One short vibration when vibration is on; no sound.
    void Vibration();
    /// Vibration of the live instance; nothing while no instance is live.
    static void vibrate_live();
    /// Au_play of the live instance; nothing while no instance is live.
    static void play_live(int id);
};

}  // namespace skyraid

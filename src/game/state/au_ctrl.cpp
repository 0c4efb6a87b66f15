/*
 * Plays sounds and vibrates as the settings in Game allow; the static forms forward to the
 * instance in au_Ctrl while one is live.
 */
#include "game/state/au_ctrl.h"

#include <cstddef>

#include "engine/scene/scene.h"
#include "game/state/game.h"

namespace skyraid {

void Au_ctrl::on_created() {
    if (!au_Ctrl) au_Ctrl = this;
}

void Au_ctrl::Au_play(int id) {
    if (Game::music && id >= 0 && static_cast<std::size_t>(id) < au.size()) {
        if (engine::AudioSource* source = au[static_cast<std::size_t>(id)].get()) source->play();
    }
    // Outside the sound check, so a muted or out-of-range id still vibrates.
    Vibration();
}

void Au_ctrl::Vibration() {
    if (Game::vibration) scene().platform().vibrate();
}

void Au_ctrl::vibrate_live() {
    if (Au_ctrl* live = au_Ctrl.get()) live->Vibration();
}

void Au_ctrl::play_live(int id) {
    if (Au_ctrl* live = au_Ctrl.get()) live->Au_play(id);
}

}  // namespace skyraid

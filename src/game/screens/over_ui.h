#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"

namespace engine {
class UiText;
}

namespace skyraid {

/// The end-of-level screen on its object, inactive until the HUD shows it when the level is over. At its
/// first frame it settles the level once: pays the gold, raises the level after a win (and draws the next
/// map from level 3 on), reports the outcome and requests a save. It offers the next level after a win, a
/// replay after a loss, and twice the gold for a rewarded video; each of them reloads the scene. Every
/// reference may be empty.
class Over_UI : public engine::Copyable<Over_UI> {
public:
    /// The title: "VICTORY" or "FAIL" ("胜 利" or "失 败" in Chinese).
    engine::Handle<engine::UiText> win_text;
    /// The double-gold button's amount; its parent object is the button, hidden until a video is ready.
    engine::Handle<engine::UiText> ads_gold_text;
    /// The gold of the level, "+630".
    engine::Handle<engine::UiText> gold_text;
    /// What shows after a win, and what shows after a loss.
    engine::Handle<engine::GameObject> win_tr;
    engine::Handle<engine::GameObject> fail_tr;
    /// The victory effect, activated after a win.
    engine::Handle<engine::GameObject> end_EF;
    /// The revival screen, hidden when this screen starts.
    engine::Handle<engine::GameObject> re_BG;
    /// The base gold of this level's end, in coins, worked out at the first frame: the gold collected, 30 a
    /// level, 300 and a draw from 100 to 299.
    int ads_gold = 0;

    /// Settles the level once, in the game's order: gold, time back to normal speed, then the win or loss
    /// branch with its analytics events before the level is raised, and the save request.
    void on_first_frame() override;
    /// Shows the double-gold button once a rewarded video is ready on either network.
    void on_frame() override;

    /// Handler "Replay": click, an interstitial when one may show, and the scene again.
    void Replay();
    /// Handler "Next": click, a save request, an interstitial when one may show, and the scene again.
    void Next();
    /// Handler "Ads_gold": click, twice ads_gold pending as the reward of a gold video (reward code 0), the
    /// video, a save request, and the scene again at once.
    void Ads_gold();

    /// The level played (before a win raises it) once the screen has settled; 0 before.
    int settled_level() const { return settled_level_; }

    void remap_references(const engine::CopyMap& map) override;

private:
    void settle_win();
    void settle_loss();

    int settled_level_ = 0;
};

}  // namespace skyraid

#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace skyraid {

/// The small vocabulary every screen of the game is laid out with, on top of engine::create_ui_element.

/// The colours every screen shares, linear RGBA 0..1.
namespace palette {
/// Labels and figures on dark backings.
inline constexpr glm::vec4 text{1.0f, 1.0f, 1.0f, 1.0f};
/// Titles: the warm yellow of the game's name.
inline constexpr glm::vec4 title{1.0f, 0.85f, 0.3f, 1.0f};
/// Gold coins and gold figures.
inline constexpr glm::vec4 gold{1.0f, 0.78f, 0.16f, 1.0f};
/// Gold prices and amounts on the shop's and panels' cards, and their small coins: lighter than
/// palette::gold.
inline constexpr glm::vec4 gold_figure{1.0f, 0.8f, 0.2f, 1.0f};
/// The plate a panel's content sits on, over the dimmed game.
inline constexpr glm::vec4 plate{0.07f, 0.11f, 0.22f, 0.97f};
/// The screen's main call to action (fly, next level): orange.
inline constexpr glm::vec4 action{0.95f, 0.45f, 0.1f, 1.0f};
/// A yes that earns something (watch a video, claim, revive, rate, a switch turned on): green.
inline constexpr glm::vec4 reward{0.18f, 0.74f, 0.34f, 1.0f};
}  // namespace palette

/// A rectangle filling its parent less `inset` canvas units on every side: backings, fills, labels.
engine::GameObject& make_filling(engine::Scene& scene, std::string_view name, engine::Transform& parent,
                                 float inset = 0.0f);
/// Gives `element` an image of `color` (linear RGBA 0..1) with corners rounded by `corner_radius` canvas
/// units.
engine::UiImage& paint(engine::GameObject& element, const glm::vec4& color, float corner_radius = 0.0f);
/// A gold coin of `size` canvas units (a disc with a darker core) standing `offset` from `anchor` of
/// `parent`: the gold counters and the gold icons that fly to them.
engine::GameObject& make_coin(engine::Scene& scene, std::string_view name, engine::Transform& parent,
                              const glm::vec2& anchor, const glm::vec2& offset, float size);
/// Makes `element` take the taps that land on it, so they reach no control beneath (a panel's backing, a
/// cover over an unavailable offer); a tap on it does nothing.
void block_taps(engine::GameObject& element);
/// Gives `element` a text of `font_size` canvas units in `color`, placed in its rectangle by `alignment`.
engine::UiText& write(engine::GameObject& element, std::string text, float font_size, const glm::vec4& color,
                      engine::TextAlign alignment = engine::TextAlign::middle_center);

/// Puts a LocalizationManager with `key` on `element`, whose text then follows the game's language.
void translate(engine::GameObject& element, std::string key);

}  // namespace skyraid

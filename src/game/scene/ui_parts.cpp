/*
 * Builds the pieces of a screen by creating objects or adding components to ones the caller passes
 * in. An element usually comes from make_filling or create_ui_element and then goes to paint,
 * write, block_taps or translate, which each add one component without looking for an existing
 * one. paint and write return their component for further changes, while make_coin returns the
 * outer disc. Nothing is kept between calls.
 */
#include "game/scene/ui_parts.h"

#include "game/state/localization_manager.h"

#include <utility>

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"

namespace skyraid {

engine::GameObject& make_filling(engine::Scene& scene, std::string_view name, engine::Transform& parent,
                                 float inset) {
    engine::GameObject& element = scene.create_object(std::string(name), &parent);
    auto& rect = element.add_component<engine::UiRect>();
    rect.anchor_min = glm::vec2(0.0f);
    rect.anchor_max = glm::vec2(1.0f);
    // With the anchors at the parent's corners, size is a difference from the parent's size: an
    // inset of 8 gives -16 per axis, 8 off each side.
    rect.size = glm::vec2(-2.0f * inset);
    return element;
}

engine::UiImage& paint(engine::GameObject& element, const glm::vec4& color, float corner_radius) {
    auto& image = element.add_component<engine::UiImage>();
    image.color = color;
    image.corner_radius = corner_radius;
    return image;
}

engine::GameObject& make_coin(engine::Scene& scene, std::string_view name, engine::Transform& parent,
                              const glm::vec2& anchor, const glm::vec2& offset, float size) {
    constexpr glm::vec4 gold_shade{0.86f, 0.55f, 0.05f, 1.0f};
    constexpr float core_share = 0.62f;
    engine::GameObject& coin =
        engine::create_ui_element(scene, std::string(name), parent, anchor, offset, glm::vec2(size));
    // A corner radius of half the side turns the square into a disc: size 50 gets radius 25, and
    // its core is 31 wide with radius 15.5.
    paint(coin, palette::gold, size * 0.5f);
    const float core = size * core_share;
    paint(engine::create_ui_element(scene, "coin_inner", coin.transform(), engine::anchors::center, {0, 0},
                                    glm::vec2(core)),
          gold_shade, core * 0.5f);
    return coin;
}

engine::UiText& write(engine::GameObject& element, std::string text, float font_size, const glm::vec4& color,
                      engine::TextAlign alignment) {
    auto& label = element.add_component<engine::UiText>();
    label.text = std::move(text);
    label.font_size = font_size;
    label.color = color;
    label.alignment = alignment;
    return label;
}

void block_taps(engine::GameObject& element) { element.add_component<engine::UiButton>(); }

void translate(engine::GameObject& element, std::string key) {
    element.add_component<LocalizationManager>().key = std::move(key);
}

}  // namespace skyraid

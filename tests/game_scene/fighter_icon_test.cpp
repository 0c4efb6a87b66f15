/*
 * Draws the icon of each skin into a fresh 280 by 210 frame on one shared canvas, then compares
 * canvas rectangles. The frames lie on top of each other at the canvas centre, but a pass looks
 * only at the direct children of its own frame, so icons drawn earlier don't disturb it.
 */
#include "game/scene/fighter_icon.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/scene/fighter_models.h"

namespace {

// Every skin's icon is drawn, in more than a handful of shapes, and stays inside its frame.
TEST(FighterIcon, EverySkinFillsItsFrameWithoutSpillingOver) {
    engine::Scene scene;
    engine::GameObject& root = scene.create_object("canvas");
    root.add_component<engine::Canvas>();
    for (int skin = 0; skin < skyraid::fighter_model_count; ++skin) {
        engine::GameObject& frame = engine::create_ui_element(scene, "frame", root.transform(),
                                                              engine::anchors::center, {0, 0}, {280, 210});
        skyraid::build_fighter_icon(scene, frame, skin);
        const engine::UiRectArea room = frame.get_component<engine::UiRect>()->canvas_rect();
        // This has to come before the loop: a frame left empty would otherwise pass with no shape
        // looked at.
        ASSERT_GT(frame.transform().child_count(), 5) << "skin " << skin;
        for (const engine::Transform* shape : frame.transform().children()) {
            ASSERT_NE(shape->object().get_component<engine::UiImage>(), nullptr);
            const engine::UiRectArea area = shape->object().get_component<engine::UiRect>()->canvas_rect();
            // The slack of 0.01 lets a shape touch the edge exactly despite float rounding.
            EXPECT_GE(area.min.x, room.min.x - 0.01f) << "skin " << skin;
            EXPECT_GE(area.min.y, room.min.y - 0.01f) << "skin " << skin;
            EXPECT_LE(area.max.x, room.max.x + 0.01f) << "skin " << skin;
            EXPECT_LE(area.max.y, room.max.y + 0.01f) << "skin " << skin;
        }
    }
}

}  // namespace

#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/scene/component.h"

namespace engine {

/// A button: a tap that begins and ends on its object's UiRect clicks it, and so does UiSystem::press with
/// its handler name. What a click does is bound to a target component (see bind).
class UiButton final : public Copyable<UiButton> {
public:
    UiButton() = default;
    UiButton(const UiButton& other) = default;
    ~UiButton() override;

    /// A button that is not interactable takes no taps and no presses.
    bool interactable = true;
    /// The name the game's screens bind the button by, e.g. "Start_button".
    std::string handler;

    /// Makes a click run `action` on `target`: a member function (`bind(card, &Card::Claim)`) or a callable
    /// taking `T&`. Pass the component the click acts on as `target` rather than capturing it: the button
    /// holds it by a weak handle (a click after it is gone does nothing), and a copy of a template re-points
    /// it at the target's copy when the target was copied too, so every copy of a card acts on its own card.
    /// Binding again replaces the earlier binding.
    template <class T, class Action>
    requires std::is_base_of_v<Component, T> && std::invocable<Action&, T&>
    void bind(T& target, Action action) {
        target_ = Handle<Component>(&target);
        action_ = [action = std::move(action)](Component& bound) mutable {
            std::invoke(action, static_cast<T&>(bound));
        };
    }

    /// Runs the bound action on its target, if the button is bound and the target still lives.
    void click();

    /// In a template copy: points the target at its copy when the copy took the target along.
    void remap_references(const CopyMap& map) override;

protected:
    void on_attached() override;

private:
    Handle<Component> target_;
    // Takes the target as an argument, so a copied button's action follows the re-pointed target.
    std::function<void(Component&)> action_;
};

}  // namespace engine

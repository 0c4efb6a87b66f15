// Feeds arbitrary text to the input-script parser and replays whatever it accepts, so every script the
// parser lets through is one the replay can take.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/input/scripted_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<engine::InputScript> script = engine::InputScript::parse(text, error);
    if (!script) return 0;

    // A headless replay walks the steps forward once: they must come one per frame, in frame order, and
    // none long enough to throw the physics off.
    std::optional<std::int64_t> last_step_frame;
    for (const engine::FrameStep& step : script->steps()) {
        if (step.frame < 1 || (last_step_frame && step.frame <= *last_step_frame)) __builtin_trap();
        if (!(step.seconds >= 0.0f && step.seconds <= 1.0f)) __builtin_trap();
        last_step_frame = step.frame;
    }

    // Only the frames that hold events: frame numbers reach far beyond what could be stepped through.
    std::optional<std::int64_t> last_frame;
    engine::InputScript replayed = *script;
    engine::ScriptedInput source(std::move(replayed));
    engine::Input input;
    for (const engine::ScriptedEvent& scripted : script->events()) {
        if (last_frame == scripted.frame) continue;
        last_frame = scripted.frame;
        input.begin_frame();
        source.feed(scripted.frame, input);
    }
    return 0;
}

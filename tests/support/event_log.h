#pragma once

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace test_support {

/// The calls a test wants to see, as "name:event" lines in the order they happened.
using EventLog = std::vector<std::string>;

/// A component that writes each entry point it receives into a log, under its object's name.
class Recorder : public engine::Copyable<Recorder> {
public:
    explicit Recorder(EventLog* log) : log_(log) {}

    void on_created() override { write("created"); }
    void on_first_frame() override { write("first"); }
    void on_frame() override { write("frame"); }
    void on_contact_begin(engine::Collider& other) override { write("begin " + other.object().name()); }
    void on_contact_end(engine::Collider& other) override { write("end " + other.object().name()); }
    void on_destroyed() override { write("destroyed"); }

private:
    void write(const std::string& event) { log_->push_back(object().name() + ":" + event); }
    EventLog* log_;
};

}  // namespace test_support

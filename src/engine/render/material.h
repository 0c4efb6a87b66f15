#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

/// A shader asset, named after its files in assets/shaders (NAME.vert and NAME.frag, GLSL ES 3.00).
struct Shader {
    std::string name;
};

/// A shader with the values it draws with: named float and colour properties ("_Rotation", "_Brightness").
class Material {
public:
    explicit Material(std::shared_ptr<const Shader> shader) : shader_(std::move(shader)) {}

    /// The shader; never null for a material made from one.
    const std::shared_ptr<const Shader>& shader() const { return shader_; }

    void set_float(std::string_view name, float value) { floats_[std::string(name)] = value; }
    /// The float property, or `fallback` when it was never set.
    float get_float(std::string_view name, float fallback = 0.0f) const;
    bool has_float(std::string_view name) const { return floats_.find(std::string(name)) != floats_.end(); }

    void set_color(std::string_view name, const glm::vec4& value) { colors_[std::string(name)] = value; }
    /// The colour property (linear RGBA 0..1), or `fallback` when it was never set.
    glm::vec4 get_color(std::string_view name, const glm::vec4& fallback = glm::vec4(1.0f)) const;

    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, glm::vec4, std::less<>>& colors() const { return colors_; }

private:
    std::shared_ptr<const Shader> shader_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, glm::vec4, std::less<>> colors_;
};

}  // namespace engine

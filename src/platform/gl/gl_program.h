#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <GLES3/gl3.h>

namespace gl {

/// A linked GLSL ES 3.00 program made from the game's shader files assets/shaders/NAME.vert and NAME.frag.
/// It owns its GL program and keeps the source text, so it can be made again after a context loss.
class GlProgram {
public:
    /// Reads `assets_dir`/shaders/NAME.vert and .frag and builds them in the current context. `defines`
    /// (lines such as "#define NAME\n") go after each file's #version line, for a variant of the shader.
    /// Returns null with `error` naming the missing file, or carrying the compiler's or linker's log.
    static std::unique_ptr<GlProgram> load(const std::string& assets_dir, const std::string& name,
                                           std::string& error, std::string_view defines = {});
    /// Deletes the program; its context must be current.
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Builds the kept sources again in a new context; the old program went with the old context, so it is
    /// dropped, not deleted. False with `error` set when the new context refuses them.
    bool rebuild(std::string& error);

    /// The shader's name, as in its file names.
    const std::string& name() const { return name_; }
    /// Makes it the current program.
    void use() const { glUseProgram(program_); }
    /// An active uniform: where it is and its GL type (GL_FLOAT, GL_FLOAT_VEC4, ...).
    struct Uniform {
        GLint location;
        GLenum type;
    };
    /// The active uniform by that name, or null when the program has none (or the compiler dropped it).
    const Uniform* find(std::string_view uniform) const;
    /// The location of an active uniform, or -1 when there is none; GL ignores values set at -1.
    GLint location(std::string_view uniform) const;

private:
    GlProgram(std::string name, std::string vertex_source, std::string fragment_source)
        : name_(std::move(name)),
          vertex_source_(std::move(vertex_source)),
          fragment_source_(std::move(fragment_source)) {}
    bool build(std::string& error);
    void read_uniforms();

    std::string name_;
    std::string vertex_source_;
    std::string fragment_source_;
    GLuint program_ = 0;
    std::map<std::string, Uniform, std::less<>> uniforms_;
};

}  // namespace gl

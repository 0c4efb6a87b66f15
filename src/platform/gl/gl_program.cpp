/*
 * Turns a pair of shader files into a linked GL program and looks up its uniforms by name. Loading
 * reads both files, adds the defines to each text and hands both to the constructor, then build
 * compiles, links and records the active uniforms. Rebuilding repeats only the build, from the
 * texts kept in memory, so the files are not read again. Failures come back as null or false with
 * a message in the error string, and program_ is set only once linking has succeeded.
 */
#include "platform/gl/gl_program.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace gl {
namespace {

// How the game's own files name a shader in messages: the path inside the assets folder.
std::string shader_file(const std::string& name, const char* extension) {
    return "assets/shaders/" + name + extension;
}

std::optional<std::string> read_text_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    // An empty file adds no characters and still returns an empty string; nullopt is kept for a
    // file that cannot be opened.
    text << file.rdbuf();
    return text.str();
}

// The source with `defines` after its first line, where GLSL wants the #version line alone.
std::string with_defines(std::string source, std::string_view defines) {
    const std::size_t line_end = source.find('\n');
    // For a source starting "#version 300 es\n" the newline is at index 15, so the defines go in
    // at 16. They are inserted as given, so they must end in their own newline or they run into
    // the next line.
    source.insert(line_end == std::string::npos ? source.size() : line_end + 1, defines);
    return source;
}

std::string info_log(GLuint object, bool is_program) {
    GLint length = 0;
    if (is_program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // GL counts the terminating null in the length, so 1 means an empty log just as 0 does.
    if (length <= 1) return "(no log)";
    std::vector<char> log(static_cast<std::size_t>(length));
    if (is_program) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    return std::string(log.data());
}

// Returns the compiled shader, or 0 with `error` holding the compiler's log.
GLuint compile(GLenum stage, const std::string& source, const std::string& file, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    // The log belongs to the shader object, so it has to be read before the delete below.
    error = "shader " + file + " does not compile: " + info_log(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::load(const std::string& assets_dir, const std::string& name,
                                           std::string& error, std::string_view defines) {
    const std::string folder = assets_dir + "/shaders/";
    std::optional<std::string> vertex = read_text_file(folder + name + ".vert");
    if (!vertex) {
        error = "missing shader " + shader_file(name, ".vert") + " (the game's assets folder: " + assets_dir +
                ")";
        return nullptr;
    }
    std::optional<std::string> fragment = read_text_file(folder + name + ".frag");
    if (!fragment) {
        error = "missing shader " + shader_file(name, ".frag") + " (the game's assets folder: " + assets_dir +
                ")";
        return nullptr;
    }
    std::unique_ptr<GlProgram> program(new GlProgram(name, with_defines(std::move(*vertex), defines),
                                                     with_defines(std::move(*fragment), defines)));
    // On failure program_ is still 0, so destroying the half-made object deletes no GL program.
    if (!program->build(error)) return nullptr;
    return program;
}

GlProgram::~GlProgram() {
    if (program_ != 0) glDeleteProgram(program_);
}

bool GlProgram::rebuild(std::string& error) {
    // Zeroed before building: if the build fails, the destructor must not pass the old context's
    // number to the new one, where it may name another object.
    program_ = 0;
    // Locations may differ after a new link, and pointers handed out by find() end here.
    uniforms_.clear();
    return build(error);
}

bool GlProgram::build(std::string& error) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertex_source_, shader_file(name_, ".vert"), error);
    if (vertex == 0) return false;
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragment_source_, shader_file(name_, ".frag"), error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The program keeps what it needs once linked; the shader objects are only scaffolding.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        error = "shader " + name_ + " does not link: " + info_log(program, true);
        glDeleteProgram(program);
        return false;
    }
    // read_uniforms() queries program_, so it must be set first.
    program_ = program;
    read_uniforms();
    return true;
}

void GlProgram::read_uniforms() {
    GLint count = 0;
    glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &count);
    GLint longest = 0;
    glGetProgramiv(program_, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    // The extra byte keeps the buffer non-empty when the program has no active uniforms.
    std::vector<char> name(static_cast<std::size_t>(longest) + 1);
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program_, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()), &length,
                           &size, &type, name.data());
        std::string uniform(name.data(), static_cast<std::size_t>(length));
        // The index in the active list is not the location, so that is asked for by name. GL lists
        // an array under its first element, as "name[0]", and that is the key it gets here.
        const GLint location = glGetUniformLocation(program_, uniform.c_str());
        uniforms_[std::move(uniform)] = {location, type};
    }
}

const GlProgram::Uniform* GlProgram::find(std::string_view uniform) const {
    const auto found = uniforms_.find(uniform);
    return found != uniforms_.end() ? &found->second : nullptr;
}

GLint GlProgram::location(std::string_view uniform) const {
    const Uniform* found = find(uniform);
    return found ? found->location : -1;
}

}  // namespace gl

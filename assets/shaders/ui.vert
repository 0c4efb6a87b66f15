#version 300 es
// The UI batch: shapes and text glyphs in screen pixels (origin bottom-left), drawn over the frame.
precision highp float;

layout(location = 0) in vec2 a_position;
layout(location = 1) in vec3 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_shape;
layout(location = 4) in vec4 a_fill;

uniform vec2 u_screen_size;

out vec3 v_uv;
out vec4 v_color;
flat out vec4 v_shape;
flat out vec4 v_fill;

void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_shape = a_shape;
    v_fill = a_fill;
    gl_Position = vec4(a_position / u_screen_size * 2.0 - 1.0, 0.0, 1.0);
}

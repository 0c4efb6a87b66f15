#version 300 es
// Particles as camera-facing squares, one instance each, the corners made from the vertex number.
precision highp float;

// Centre in world space and edge length in world units.
layout(location = 0) in vec4 a_center_size;
layout(location = 1) in vec4 a_color;

uniform mat4 u_view_projection;
// The camera's right and up axes in world space.
uniform vec3 u_camera_right;
uniform vec3 u_camera_up;

out vec2 v_corner;
out vec4 v_color;

void main() {
    v_corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    v_color = a_color;
    vec3 offset = (u_camera_right * v_corner.x + u_camera_up * v_corner.y) * (0.5 * a_center_size.w);
    gl_Position = u_view_projection * vec4(a_center_size.xyz + offset, 1.0);
}

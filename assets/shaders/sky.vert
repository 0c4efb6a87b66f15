#version 300 es
// The sky as one triangle covering the screen at the far plane; each corner carries its view ray.
precision highp float;

// Columns: the camera's right and up scaled to the edges of the view, and its forward axis (world space).
uniform mat3 u_view_rays;

out vec3 v_ray;

void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_ray = u_view_rays * vec3(corner, 1.0);
    gl_Position = vec4(corner, 1.0, 1.0);
}

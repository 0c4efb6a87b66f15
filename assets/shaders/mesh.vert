#version 300 es
// Instanced low-poly meshes: each instance brings its own model matrix, colour and lighting switch.
precision highp float;

layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in mat4 a_model;
layout(location = 6) in vec4 a_color;
layout(location = 7) in float a_unlit;

uniform mat4 u_view_projection;

out vec3 v_normal;
out vec4 v_color;
out float v_unlit;
// World position: the fog distance is taken per fragment, since distance does not interpolate linearly
// across the long triangles of the ground.
out vec3 v_world;

void main() {
    vec4 world = a_model * vec4(a_position, 1.0);
    // The model matrix is rotation times scale, so dividing by the squared column lengths gives the
    // inverse transpose on the normal without inverting a matrix per vertex.
    mat3 linear = mat3(a_model);
    vec3 squared_scale =
        vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]), dot(linear[2], linear[2]));
    v_normal = linear * (a_normal / max(squared_scale, vec3(1e-12)));
    v_color = a_color;
    v_unlit = a_unlit;
    v_world = world.xyz;
    gl_Position = u_view_projection * world;
}

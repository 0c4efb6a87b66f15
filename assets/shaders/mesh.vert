#version 300 es
// Instanced low-poly meshes: each instance brings its own model matrix, colour and lighting switch. Most
// meshes are flat-shaded, a face's corners sharing its normal, so the light is worked out per corner; the
// rounded ones, whose normals turn across a face, are drawn with LIT_PER_FRAGMENT defined and lit per
// fragment.
precision highp float;

layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in mat4 a_model;
layout(location = 6) in vec4 a_color;
layout(location = 7) in float a_unlit;

uniform mat4 u_view_projection;
uniform vec3 u_camera_position;
// Fog start and end distances; the fog is off when u_fog_enabled is 0.
uniform vec2 u_fog_range;
uniform float u_fog_enabled;

#ifdef LIT_PER_FRAGMENT
out vec3 v_normal;
flat out float v_unlit;
#else
// Unit vector from the surfaces towards the light.
uniform vec3 u_to_light;
// Light colour times intensity.
uniform vec3 u_light_color;
uniform vec3 u_ambient;
#endif

// The colour, lit unless LIT_PER_FRAGMENT (not yet held to 0..1), and the alpha: one value over each
// triangle either way (the instance's colour, or the light on a face that keeps one normal), so it is not
// interpolated.
flat out vec4 v_color;
// The fog's share, not yet held to 0..1: the distance is near enough linear across a triangle of the
// patched ground, but the bend where the fog begins is not, so the clamp waits for the fragment.
out float v_fog;

void main() {
    vec4 world = a_model * vec4(a_position, 1.0);
    // The model matrix is rotation times scale, so dividing by the squared column lengths gives the
    // inverse transpose on the normal without inverting a matrix per vertex.
    mat3 linear = mat3(a_model);
    vec3 squared_scale =
        vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]), dot(linear[2], linear[2]));
    vec3 normal = linear * (a_normal / max(squared_scale, vec3(1e-12)));
#ifdef LIT_PER_FRAGMENT
    v_normal = normal;
    v_unlit = a_unlit;
    v_color = a_color;
#else
    // Lambert plus ambient.
    vec3 lit = a_color.rgb * (u_ambient + u_light_color * max(dot(normalize(normal), u_to_light), 0.0));
    v_color = vec4(mix(lit, a_color.rgb, a_unlit), a_color.a);
#endif
    v_fog = u_fog_enabled * (distance(world.xyz, u_camera_position) - u_fog_range.x) /
            max(u_fog_range.y - u_fog_range.x, 1e-3);
    gl_Position = u_view_projection * world;
}

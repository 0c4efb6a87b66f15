#version 300 es
// Flat colour lit by the one directional light (Lambert plus ambient), then blended into the distance fog.
precision highp float;

in vec3 v_normal;
in vec4 v_color;
in float v_unlit;
in vec3 v_world;

// Unit vector from the surfaces towards the light.
uniform vec3 u_to_light;
// Light colour times intensity.
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform vec3 u_camera_position;
uniform vec3 u_fog_color;
// Fog start and end distances; the fog is off when u_fog_enabled is 0.
uniform vec2 u_fog_range;
uniform float u_fog_enabled;

out vec4 out_color;

void main() {
    vec3 normal = normalize(v_normal);
    vec3 lit = v_color.rgb * (u_ambient + u_light_color * max(dot(normal, u_to_light), 0.0));
    vec3 color = mix(lit, v_color.rgb, v_unlit);
    float fog = clamp((distance(v_world, u_camera_position) - u_fog_range.x) / max(u_fog_range.y - u_fog_range.x, 1e-3), 0.0, 1.0);
    out_color = vec4(mix(color, u_fog_color, fog * u_fog_enabled), v_color.a);
}

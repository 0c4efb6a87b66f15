#version 300 es
// The mesh's colour, lit here for the rounded meshes (Lambert plus ambient), blended into the distance fog,
// then graded.
precision highp float;

flat in vec4 v_color;
in float v_fog;

uniform vec3 u_fog_color;
// The camera's colour grading, folded in: rgb' = u_color_map * (rgb, 1) on the colour as the image holds it.
uniform mat4 u_color_map;

#ifdef LIT_PER_FRAGMENT
in vec3 v_normal;
flat in float v_unlit;

// Unit vector from the surfaces towards the light.
uniform vec3 u_to_light;
// Light colour times intensity.
uniform vec3 u_light_color;
uniform vec3 u_ambient;
#endif

out vec4 out_color;

void main() {
    vec3 color = v_color.rgb;
#ifdef LIT_PER_FRAGMENT
    vec3 lit = color * (u_ambient + u_light_color * max(dot(normalize(v_normal), u_to_light), 0.0));
    color = mix(lit, color, v_unlit);
#endif
    vec3 fogged = clamp(mix(color, u_fog_color, clamp(v_fog, 0.0, 1.0)), 0.0, 1.0);
    // Multiplied by its alpha for the blend; opaque meshes have an alpha of 1.
    out_color = vec4((u_color_map * vec4(fogged, 1.0)).rgb * v_color.a, v_color.a);
}

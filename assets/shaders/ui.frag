#version 300 es
// The UI batch. Glyphs (v_shape.w == 0) take their coverage from the atlas page v_uv.z; shapes (v_shape.w == 1)
// compute theirs from the pixel's offset v_uv.xy from their centre: a rounded rectangle of half size
// v_shape.xy and corner radius v_shape.z, cut by the fill's two edges from the vertex shader.
precision highp float;
precision mediump sampler2DArray;

uniform sampler2DArray u_atlas;

in vec3 v_uv;
in vec4 v_color;
flat in vec4 v_shape;
flat in vec4 v_cut_first;
flat in vec3 v_cut_second;

out vec4 frag_color;

// How much of a pixel lies inside an edge, from its centre's signed distance to it (pixels, positive inside):
// a one-pixel ramp antialiases every edge.
float coverage(float inside_distance) {
    return clamp(inside_distance + 0.5, 0.0, 1.0);
}

float rounded_rect(vec2 p, vec2 half_size, float radius) {
    vec2 q = abs(p) - (half_size - radius);
    float outside_distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    return coverage(-outside_distance);
}

float fill(vec2 p) {
    float first = coverage(dot(p, v_cut_first.xy) + v_cut_first.z);
    float second = coverage(dot(p, v_cut_second.xy) + v_cut_second.z);
    return mix(min(first, second), max(first, second), v_cut_first.w);
}

void main() {
    float glyph = texture(u_atlas, v_uv).r;
    float shape = rounded_rect(v_uv.xy, v_shape.xy, v_shape.z) * fill(v_uv.xy);
    frag_color = vec4(v_color.rgb, v_color.a * mix(glyph, shape, v_shape.w));
}

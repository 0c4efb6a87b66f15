#version 300 es
// The UI batch. Built with SHAPES, a pixel computes its coverage from its offset v_uv.xy from the shape's
// centre: a rounded rectangle of half size v_shape.xy and corner radius v_shape.z, cut by the fill's two
// edges from the vertex shader. Built without it, a glyph's pixel takes its coverage from the atlas page
// v_uv.z. Two builds rather than one shader choosing per pixel: a shape's pixel then reads no texture and a
// glyph's measures no distance.
precision highp float;
precision mediump sampler2DArray;

in vec3 v_uv;
in vec4 v_color;

out vec4 frag_color;

#ifdef SHAPES
flat in vec3 v_shape;
flat in vec4 v_cut_first;
flat in vec3 v_cut_second;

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
    float shape = rounded_rect(v_uv.xy, v_shape.xy, v_shape.z) * fill(v_uv.xy);
    frag_color = vec4(v_color.rgb, v_color.a * shape);
}
#else
uniform sampler2DArray u_atlas;

void main() {
    frag_color = vec4(v_color.rgb, v_color.a * texture(u_atlas, v_uv).r);
}
#endif

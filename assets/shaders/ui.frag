#version 300 es
// The UI batch. Glyphs (v_shape.w == 0) take their coverage from the atlas page v_uv.z; shapes (v_shape.w == 1)
// compute theirs from the pixel's offset v_uv.xy from their centre: a rounded rectangle of half size
// v_shape.xy and corner radius v_shape.z, cut by the fill in v_fill (method, amount, from end, clockwise).
precision highp float;
precision mediump sampler2DArray;

uniform sampler2DArray u_atlas;

in vec3 v_uv;
in vec4 v_color;
flat in vec4 v_shape;
flat in vec4 v_fill;

out vec4 frag_color;

// The fill methods as the renderer numbers them.
const int FILL_HORIZONTAL = 1;
const int FILL_VERTICAL = 2;
const int FILL_RADIAL = 3;
const float TAU = 6.28318530718;

// How much of a pixel lies inside an edge, from its centre's signed distance to it (pixels, positive inside):
// a one-pixel ramp antialiases every edge.
float coverage(float inside_distance) {
    return clamp(inside_distance + 0.5, 0.0, 1.0);
}

float rounded_rect(vec2 p, vec2 half_size, float radius) {
    float r = min(radius, min(half_size.x, half_size.y));
    vec2 q = abs(p) - (half_size - r);
    float outside_distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    return coverage(-outside_distance);
}

// A bar along one axis: `along` is the distance from the start edge, `extent` the full length.
float bar(float along, float extent, float amount, bool from_end) {
    float shown = amount * extent;
    return from_end ? coverage(along - (extent - shown)) : coverage(shown - along);
}

// A pie from 12 o'clock: the wedge between the start ray (up) and the end ray, as two half-planes through the
// centre, intersected up to half a turn and united beyond it.
float pie(vec2 p, float amount, bool clockwise) {
    if (amount >= 1.0) {
        return 1.0;
    }
    if (amount <= 0.0) {
        return 0.0;
    }
    if (!clockwise) {
        p.x = -p.x;
    }
    float sweep = amount * TAU;
    float past_start = coverage(p.x);
    float before_end = coverage(dot(p, vec2(-cos(sweep), sin(sweep))));
    return sweep <= 0.5 * TAU ? min(past_start, before_end) : max(past_start, before_end);
}

float fill(vec2 p, vec2 half_size) {
    int method = int(v_fill.x + 0.5);
    bool from_end = v_fill.z > 0.5;
    if (method == FILL_HORIZONTAL) {
        return bar(p.x + half_size.x, 2.0 * half_size.x, v_fill.y, from_end);
    }
    if (method == FILL_VERTICAL) {
        return bar(p.y + half_size.y, 2.0 * half_size.y, v_fill.y, from_end);
    }
    if (method == FILL_RADIAL) {
        return pie(p, v_fill.y, v_fill.w > 0.5);
    }
    return 1.0;
}

void main() {
    // Sampled before branching: implicit derivatives are undefined inside non-uniform control flow.
    float glyph = texture(u_atlas, v_uv).r;
    float alpha = glyph;
    if (v_shape.w > 0.5) {
        alpha = rounded_rect(v_uv.xy, v_shape.xy, v_shape.z) * fill(v_uv.xy, v_shape.xy);
    }
    frag_color = vec4(v_color.rgb, v_color.a * alpha);
}

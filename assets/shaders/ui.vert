#version 300 es
// The UI batch: shapes or text glyphs in screen pixels (origin bottom-left), drawn over the frame. The
// renderer builds this shader twice: with SHAPES for rounded, filled rectangles, without it for glyphs. A
// shape's fill (a_fill: method, amount, from end, clockwise) is turned here, once per corner, into the two
// edges that cut it, so a fragment only measures its distance to them.
precision highp float;

layout(location = 0) in vec2 a_position;
layout(location = 1) in vec3 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec3 a_shape;
layout(location = 4) in vec4 a_fill;

uniform vec2 u_screen_size;

out vec3 v_uv;
out vec4 v_color;

#ifdef SHAPES
// Half width, half height and corner radius (no larger than either half) in pixels.
flat out vec3 v_shape;
// The fill's two edges as half-planes dot(p, normal) + offset >= 0 in the pixel's offset p from the
// centre: the first's normal and offset, then 1 where the fill is their union rather than their
// intersection; the second's normal and offset.
flat out vec4 v_cut_first;
flat out vec3 v_cut_second;

// The fill methods as the renderer numbers them.
const int FILL_HORIZONTAL = 1;
const int FILL_VERTICAL = 2;
const int FILL_RADIAL = 3;
const float TAU = 6.28318530718;
// An offset that puts every pixel of any shape inside (or, negated, outside) an edge.
const float EVERYWHERE = 1e6;

// A bar along one axis (unit `axis`) of half length `half_extent`: the part shown runs from the start
// edge, or from the far edge when `from_end`.
vec3 bar(vec2 axis, float half_extent, float amount, bool from_end) {
    float shown = amount * 2.0 * half_extent;
    return vec3(from_end ? axis : -axis, shown - half_extent);
}

void cut_fill() {
    int method = int(a_fill.x + 0.5);
    float amount = a_fill.y;
    bool from_end = a_fill.z > 0.5;
    vec3 first = vec3(0.0, 0.0, EVERYWHERE);
    vec3 second = vec3(0.0, 0.0, EVERYWHERE);
    float united = 0.0;
    if (method == FILL_HORIZONTAL) {
        first = bar(vec2(1.0, 0.0), a_shape.x, amount, from_end);
    } else if (method == FILL_VERTICAL) {
        first = bar(vec2(0.0, 1.0), a_shape.y, amount, from_end);
    } else if (method == FILL_RADIAL && amount <= 0.0) {
        first = vec3(0.0, 0.0, -EVERYWHERE);
    } else if (method == FILL_RADIAL && amount < 1.0) {
        // A pie from 12 o'clock: the wedge between the start ray (up) and the end ray, the two half-planes
        // through the centre intersected up to half a turn and united beyond it. Anticlockwise is the
        // mirror image across the vertical.
        float mirror = a_fill.w > 0.5 ? 1.0 : -1.0;
        float sweep = amount * TAU;
        first = vec3(mirror, 0.0, 0.0);
        second = vec3(-cos(sweep) * mirror, sin(sweep), 0.0);
        united = sweep <= 0.5 * TAU ? 0.0 : 1.0;
    }
    v_cut_first = vec4(first.xy, first.z, united);
    v_cut_second = second;
}
#endif

void main() {
    v_uv = a_uv;
    v_color = a_color;
#ifdef SHAPES
    v_shape = vec3(a_shape.xy, min(a_shape.z, min(a_shape.x, a_shape.y)));
    cut_fill();
#endif
    gl_Position = vec4(a_position / u_screen_size * 2.0 - 1.0, 0.0, 1.0);
}

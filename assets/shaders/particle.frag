#version 300 es
// A round, soft-edged spot: sparks and smoke read better as discs than as squares.
precision highp float;

in vec2 v_corner;
in vec4 v_color;

out vec4 out_color;

void main() {
    float edge = 1.0 - smoothstep(0.6, 1.0, length(v_corner));
    // Multiplied by its alpha for the blend.
    float alpha = v_color.a * edge;
    out_color = vec4(v_color.rgb * alpha, alpha);
}

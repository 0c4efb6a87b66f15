#version 300 es
// The game's colour grading: scales the brightness, pushes the colours away from or towards their grey,
// then stretches them away from or towards mid grey. 1 leaves each of the three as it was.
precision highp float;

in vec2 v_uv;

uniform sampler2D _MainTex;
uniform float _Brightness;
uniform float _Saturation;
uniform float _Contrast;

out vec4 out_color;

// Rec. 709 weights: how bright each channel looks to the eye.
const vec3 LUMINANCE = vec3(0.2126, 0.7152, 0.0722);

void main() {
    vec4 source = texture(_MainTex, v_uv);
    vec3 color = source.rgb * _Brightness;
    color = mix(vec3(dot(color, LUMINANCE)), color, _Saturation);
    color = mix(vec3(0.5), color, _Contrast);
    out_color = vec4(color, source.a);
}

#version 300 es
// A vertical gradient from the ground colour below the horizon through the horizon colour to the top
// colour, with a soft sun and a few cloud bands that turn with _Rotation, hazed by the fog at the horizon.
precision highp float;

in vec3 v_ray;

uniform vec4 _TopColor;
uniform vec4 _HorizonColor;
uniform vec4 _GroundColor;
// The sky's turn about the vertical axis (the material's _Rotation, in degrees; positive turns the sky the
// way a positive yaw turns the camera), as its cosine and sine.
uniform vec2 u_turn;
// Unit vector towards the sun, already turned: the same for every pixel, so the renderer works it out once
// a frame.
uniform vec3 u_to_sun;
uniform vec3 u_fog_color;
uniform float u_fog_enabled;
// The camera's colour grading, folded in: rgb' = u_color_map * (rgb, 1) on the colour as the image holds it.
uniform mat4 u_color_map;

out vec4 out_color;

void main() {
    vec3 ray = normalize(v_ray);
    float height = ray.y;

    // Most of the view is near the horizon, so the sky reaches its top colour already some 25 degrees up.
    vec3 above = mix(_HorizonColor.rgb, _TopColor.rgb, sqrt(smoothstep(0.0, 0.42, height)));
    vec3 below = mix(_HorizonColor.rgb, _GroundColor.rgb, smoothstep(0.0, 0.08, -height));
    vec3 color = height >= 0.0 ? above : below;

    // Five soft-edged bands of cloud low over the horizon at fixed azimuths, where the wave
    // cos(5 a + 0.4 sin(2 a)) of the azimuth a (from +z towards +x, less the turn) rises above 0. The
    // azimuth's cosine and sine come from the ray itself, and those of 5 a from them, by polynomials, so a
    // pixel needs no atan; the azimuth's direction is one reciprocal square root, without a division.
    float across_squared = dot(ray.zx, ray.zx);
    vec2 unturned = across_squared > 0.0 ? ray.zx * inversesqrt(across_squared) : vec2(1.0, 0.0);
    float c = dot(unturned, u_turn);
    float s = unturned.y * u_turn.x - unturned.x * u_turn.y;
    float c2 = c * c;
    float cos_5a = c * (c2 * (16.0 * c2 - 20.0) + 5.0);
    float sin_5a = s * (c2 * (16.0 * c2 - 12.0) + 1.0);
    // 0.4 sin(2 a) = 0.8 sin(a) cos(a)
    float wobble = 0.8 * s * c;
    // The wobble stays within +-0.4 radians, where four terms of each series are exact to a float's last
    // bits: cheaper than the shader's general cosine and sine, which first reduce their argument.
    float w2 = wobble * wobble;
    float cos_wobble = 1.0 + w2 * (-0.5 + w2 * (1.0 / 24.0 - w2 * (1.0 / 720.0)));
    float sin_wobble = wobble * (1.0 + w2 * (-1.0 / 6.0 + w2 * (1.0 / 120.0 - w2 * (1.0 / 5040.0))));
    float wave = max(cos_5a * cos_wobble - sin_5a * sin_wobble, 0.0);
    // Whole powers by multiplying, where pow() would take a logarithm and an exponential per pixel.
    float wave_squared = wave * wave;
    float band = wave_squared * wave_squared * wave_squared;
    float cloud_height = smoothstep(0.02, 0.07, height) * (1.0 - smoothstep(0.1, 0.22, height));
    color = mix(color, vec3(1.0), 0.45 * band * cloud_height);

    float facing = max(dot(ray, u_to_sun), 0.0);
    // The glow is facing to the power 200 = 128 + 64 + 8, by squaring.
    float facing_8 = facing * facing;
    facing_8 *= facing_8;
    facing_8 *= facing_8;
    float facing_64 = facing_8 * facing_8;
    facing_64 *= facing_64;
    facing_64 *= facing_64;
    float glow = facing_64 * facing_64 * facing_64 * facing_8;
    color += vec3(1.0, 0.95, 0.8) * (smoothstep(0.9994, 0.9997, facing) + 0.25 * glow);

    float haze = (1.0 - smoothstep(0.0, 0.2, abs(height))) * u_fog_enabled;
    vec3 hazed = clamp(mix(color, u_fog_color, 0.8 * haze), 0.0, 1.0);
    out_color = vec4((u_color_map * vec4(hazed, 1.0)).rgb, 1.0);
}

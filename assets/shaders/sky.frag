#version 300 es
// A vertical gradient from the ground colour below the horizon through the horizon colour to the top
// colour, with a soft sun and a few cloud bands that turn with _Rotation, hazed by the fog at the horizon.
precision highp float;

in vec3 v_ray;

uniform vec4 _TopColor;
uniform vec4 _HorizonColor;
uniform vec4 _GroundColor;
// Degrees about the vertical axis; positive turns the sky the way a positive yaw turns the camera.
uniform float _Rotation;
// Unit vector towards the sun, already turned by _Rotation: the same for every pixel, so the renderer works
// it out once a frame.
uniform vec3 u_to_sun;
uniform vec3 u_fog_color;
uniform float u_fog_enabled;
// The camera's colour grading, folded in: rgb' = u_color_map * (rgb, 1) on the colour as the image holds it.
uniform mat4 u_color_map;

out vec4 out_color;

// Cloud bands around the horizon.
const float CLOUD_BANDS = 5.0;

void main() {
    vec3 ray = normalize(v_ray);
    float height = ray.y;
    float azimuth = atan(ray.x, ray.z) - radians(_Rotation);

    // Most of the view is near the horizon, so the sky reaches its top colour already some 25 degrees up.
    vec3 above = mix(_HorizonColor.rgb, _TopColor.rgb, sqrt(smoothstep(0.0, 0.42, height)));
    vec3 below = mix(_HorizonColor.rgb, _GroundColor.rgb, smoothstep(0.0, 0.08, -height));
    vec3 color = height >= 0.0 ? above : below;

    // Soft-edged bands of cloud low over the horizon at fixed azimuths.
    // Whole powers by multiplying, where pow() would take a logarithm and an exponential per pixel.
    float wave = max(cos(CLOUD_BANDS * azimuth + 0.4 * sin(2.0 * azimuth)), 0.0);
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

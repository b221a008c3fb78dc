// The sky from a pale horizon up to a deeper zenith, with a glow around the sun. Below the
// horizon it stays the horizon's colour, which is also the fog's: the far land fades into it.
precision highp float;
in vec2 vNdc;
uniform vec3 uForward;  // the camera's axes, scaled to the edges of its view
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec3 direction = normalize(uForward + vNdc.x * uRight + vNdc.y * uUp);
    float height = max(direction.y, 0.0);
    vec3 sky = mix(uHorizon, uZenith, smoothstep(0.0, 0.65, sqrt(height)));
    // The powers 12 and 600 by squaring: far cheaper than pow where fragments run on the
    // processor.
    float s1 = max(dot(direction, uSunDirection), 0.0);
    float s2 = s1 * s1, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s32 = s16 * s16;
    float s64 = s32 * s32, s128 = s64 * s64, s256 = s128 * s128, s512 = s256 * s256;
    sky += uSunColor * (0.25 * s8 * s4 + 0.6 * s512 * s64 * s16 * s8);
    fragColor = vec4(sky, 1.0);
}

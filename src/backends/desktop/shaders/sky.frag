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
    float toSun = max(dot(direction, uSunDirection), 0.0);
    sky += uSunColor * (0.25 * pow(toSun, 12.0) + 0.6 * pow(toSun, 600.0));
    fragColor = vec4(sky, 1.0);
}

// Soft round puffs, densest at the centre (a uv inside the unit square), or flat strips and
// streaks (uv.x beyond 2: no rounding).
precision highp float;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float a = vColor.a;
    if (vUv.x < 2.0) {
        float r = length(vUv * 2.0 - 1.0);
        a *= 1.0 - smoothstep(0.0, 1.0, r);
    }
    if (a <= 0.003) discard;
    fragColor = vec4(vColor.rgb, a);
}

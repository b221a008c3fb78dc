// One sun with its shadow map, light from the sky above and the ground below (a hemisphere),
// exponential fog into the horizon's colour. Large still surfaces vary a little from face to
// face so they do not read as flat paper; a surface with sheen (water) glints with the sun and
// mirrors the sky at a grazing angle. Faces are lit alike from both sides, since content
// winding varies. Built as variants: SHEEN for surfaces with sheen (the rest skip its cost),
// NO_SHADOW for those wholly outside the shadow map's box (no lookups: all in the sun).
// variant: SHEEN
// variant: NO_SHADOW
// variant: SHEEN NO_SHADOW
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec3 vShadow;  // on the shadow map: [0, 1] across, depth
uniform vec4 uColor;
uniform vec3 uEye;
uniform vec3 uSunDirection;  // towards the sun
uniform vec3 uSunColor;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform vec3 uFogColor;
uniform float uFogDensity;  // per m
uniform float uJitter;      // 0..1: how much faces vary
uniform float uSheen;       // 0..1
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowTexel;  // one texel of the map in its [0, 1] coordinates
out vec4 fragColor;

// 0..1, without a sine: cheap where the fragments are shaded on the processor.
float Hash(vec2 p) {
    vec3 q = fract(p.xyx * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}

// -1..1, the same over each triangle of a 3 m grid laid on the face's main plane.
float FaceJitter(vec3 n) {
    vec3 a = abs(n);
    vec2 p = a.y > 0.7 ? vWorld.xz : (a.x > a.z ? vWorld.zy : vWorld.xy);
    vec2 cell = p / 3.0;
    vec2 f = fract(cell);
    return Hash(floor(cell) + step(f.x, f.y) * vec2(17.0, 31.0)) * 2.0 - 1.0;
}

// 1 in the sun, 0 in shadow. Four filtered lookups half a texel off the centre each blend 2 × 2
// verdicts: together a 3 × 3 texel kernel with soft edges. Outside the map (and fading towards
// its rim, so the rim never shows) everything is in the sun.
float Sunlit() {
#ifdef NO_SHADOW
    return 1.0;
#else
    vec3 p = vShadow;
    vec2 edge = abs(p.xy * 2.0 - 1.0);
    float rim = max(edge.x, edge.y);
    if (rim >= 1.0 || p.z >= 1.0) return 1.0;
    float depth = p.z - 0.0015;
    float h = 0.5 * uShadowTexel;
    float sum = texture(uShadowMap, vec3(p.xy + vec2(-h, -h), depth)) +
                texture(uShadowMap, vec3(p.xy + vec2(h, -h), depth)) +
                texture(uShadowMap, vec3(p.xy + vec2(-h, h), depth)) +
                texture(uShadowMap, vec3(p.xy + vec2(h, h), depth));
    return mix(sum / 4.0, 1.0, smoothstep(0.85, 1.0, rim));
#endif
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = uEye - vWorld;
    float distance = length(toEye);
    vec3 view = toEye / max(distance, 0.001);
    if (dot(n, view) < 0.0) n = -n;
    vec3 base = uColor.rgb * vColor.rgb * (1.0 + 0.06 * uJitter * FaceJitter(n));
    float sun = max(dot(n, uSunDirection), 0.0) * Sunlit();
    vec3 ambient = mix(uGroundLight, uSkyLight, 0.5 + 0.5 * n.y);
    vec3 lit = base * (0.62 * ambient + 0.78 * sun * uSunColor);
#ifdef SHEEN
    {
        float grazing = pow(1.0 - max(dot(n, view), 0.0), 3.0);
        lit = mix(lit, uFogColor, uSheen * 0.55 * grazing);
        float glint = pow(max(dot(reflect(-uSunDirection, n), view), 0.0), 60.0);
        lit += uSheen * 0.6 * glint * uSunColor;
    }
#endif
    float fog = 1.0 - exp(-uFogDensity * distance);
    fragColor = vec4(mix(lit, uFogColor, fog), uColor.a * vColor.a);
}

// Effects already in world space: particles as quads facing the camera, skid marks on the
// road. Each vertex carries its colour (alpha fades it) and where it lies on its quad.
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    float fog = 1.0 - exp(-uFogDensity * length(uEye - aPosition));
    vColor = vec4(mix(aColor.rgb, uFogColor, fog), aColor.a);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}

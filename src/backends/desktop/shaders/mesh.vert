// Meshes in the world: position, normal and colour per vertex; uModel places one mesh (the
// identity for a batch already in world space). Where the vertex lies on the shadow map is
// worked out here, since the map's projection is affine: the fragments only interpolate it.
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform mat4 uShadowMatrix;  // world to the shadow map's [0, 1] cube
uniform vec3 uSunDirection;  // towards the sun
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec3 vShadow;
void main() {
    vColor = aColor;
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    // Looked up a little off the surface on its sunny side, so it does not shadow itself (a
    // face turned from the sun gets no sun to shadow).
    vec3 n = normalize(vNormal);
    if (dot(n, uSunDirection) < 0.0) n = -n;
    vShadow = (uShadowMatrix * vec4(vWorld + n * 0.04, 1.0)).xyz;
    gl_Position = uViewProjection * world;
}

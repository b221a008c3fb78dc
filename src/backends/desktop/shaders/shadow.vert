// Depth from the sun, for the shadow map.
precision highp float;
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLight;
void main() {
    gl_Position = uLight * uModel * vec4(aPosition, 1.0);
}

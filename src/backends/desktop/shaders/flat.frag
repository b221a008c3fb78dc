// Sprites in one colour.
precision highp float;
in vec2 vUv;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = uColor;
}

// The depth is all the shadow map keeps.
precision highp float;
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}

// One step of the frozen backdrop's blur: a 3 x 3 tent of bilinear taps a texel and a half
// apart (about a 6 x 6 pixel footprint). Repeated, it softens the picture step by step.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;

#pass Blur
#vertex
#include "Include/BlitVertex.glsl"
#fragment
in vec2 uv;
out vec4 fragColor;
void main() {
    vec2 d = _MainTex_TexelSize.xy * 1.5;
    vec4 sum = texture(_MainTex, uv) * 4.0;
    sum += (texture(_MainTex, uv + vec2(d.x, 0.0)) + texture(_MainTex, uv - vec2(d.x, 0.0)) +
            texture(_MainTex, uv + vec2(0.0, d.y)) + texture(_MainTex, uv - vec2(0.0, d.y))) * 2.0;
    sum += texture(_MainTex, uv + d) + texture(_MainTex, uv - d) + texture(_MainTex, uv + vec2(d.x, -d.y)) +
           texture(_MainTex, uv + vec2(-d.x, d.y));
    fragColor = vec4(sum.rgb / 16.0, 1.0);
}

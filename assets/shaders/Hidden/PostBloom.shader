// Bloom: Prefilter keeps what is above the threshold (soft knee) at half size, Down halves
// a level, Up adds the spread-out smaller level (_MainTex) to a level of the pyramid (_BloomTex).
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;

#pass Prefilter
#vertex
#include "Include/BlitVertex.glsl"
#fragment
#include "Include/PostCommon.glsl"
uniform vec4 _Threshold; // threshold, threshold - knee, 2 knee, 0.25 / knee
in vec2 uv;
out vec4 fragColor;
void main() {
    vec3 c = PostBox4(_MainTex, _MainTex_TexelSize, uv);
    float brightness = max(c.r, max(c.g, c.b));
    float soft = clamp(brightness - _Threshold.y, 0.0, _Threshold.z);
    soft = soft * soft * _Threshold.w;
    float contribution = max(soft, brightness - _Threshold.x) / max(brightness, 1e-4);
    fragColor = vec4(c * contribution, 1.0);
}

#pass Down
#vertex
#include "Include/BlitVertex.glsl"
#fragment
#include "Include/PostCommon.glsl"
in vec2 uv;
out vec4 fragColor;
void main() { fragColor = vec4(PostBox4(_MainTex, _MainTex_TexelSize, uv), 1.0); }

#pass Up
#vertex
#include "Include/BlitVertex.glsl"
#fragment
#include "Include/PostCommon.glsl"
uniform sampler2D _BloomTex;
in vec2 uv;
out vec4 fragColor;
void main() {
    vec3 spread = PostBox4(_MainTex, _MainTex_TexelSize * 0.5, uv);
    fragColor = vec4(texture(_BloomTex, uv).rgb + spread, 1.0);
}

// Temporal resolve of the jittered picture (_MainTex) into the history: the pixel's colour
// without this frame's offset, the history where the pixel was last frame (reprojected
// through the depth), clamped to the colours of the pixel's neighbours, kept at the feedback.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;

#pass Resolve
#vertex
#include "Include/BlitVertex.glsl"
#fragment
uniform sampler2D _HistoryTex;
uniform highp sampler2D _CameraDepthTexture; // highp: the default lowp would round depth away
uniform vec4 _Reproject0; // columns of: this frame's clip space to the last frame's
uniform vec4 _Reproject1;
uniform vec4 _Reproject2;
uniform vec4 _Reproject3;
uniform vec4 _JitterParams; // this frame's offset in uv (x, y), feedback (0: no history)
in vec2 uv;
out vec4 fragColor;
void main() {
    vec2 at = uv - _JitterParams.xy;
    vec3 c = texture(_MainTex, at).rgb;
    vec3 n0 = texture(_MainTex, at + vec2(_MainTex_TexelSize.x, 0.0)).rgb;
    vec3 n1 = texture(_MainTex, at - vec2(_MainTex_TexelSize.x, 0.0)).rgb;
    vec3 n2 = texture(_MainTex, at + vec2(0.0, _MainTex_TexelSize.y)).rgb;
    vec3 n3 = texture(_MainTex, at - vec2(0.0, _MainTex_TexelSize.y)).rgb;
    vec3 lo = min(c, min(min(n0, n1), min(n2, n3)));
    vec3 hi = max(c, max(max(n0, n1), max(n2, n3)));
    float d = texture(_CameraDepthTexture, uv).r;
    mat4 reproject = mat4(_Reproject0, _Reproject1, _Reproject2, _Reproject3);
    vec4 last = reproject * vec4(uv * 2.0 - 1.0, d * 2.0 - 1.0, 1.0);
    vec2 lastUV = last.xy / last.w * 0.5 + 0.5;
    float inside = step(0.0, lastUV.x) * step(lastUV.x, 1.0) * step(0.0, lastUV.y) * step(lastUV.y, 1.0);
    vec3 history = clamp(texture(_HistoryTex, lastUV).rgb, lo, hi);
    fragColor = vec4(mix(c, history, _JitterParams.z * inside), 1.0);
}

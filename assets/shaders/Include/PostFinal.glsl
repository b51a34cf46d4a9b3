// The final pass of the image effects, one variant per set of POST_* defines: occlusion,
// glow, then the camera's colour grade (Include/Grade.glsl: curves, saturation, contrast)
// while it is on.
#include "Include/Grade.glsl"
uniform sampler2D _MainTex;
uniform sampler2D _AOTex;
uniform sampler2D _BloomTex;
uniform float _BloomIntensity;
in vec2 uv;
out vec4 fragColor;

void main() {
    vec3 c = texture(_MainTex, uv).rgb;
#ifdef POST_AO
    c *= texture(_AOTex, uv).r;
#endif
#ifdef POST_BLOOM
    c += texture(_BloomTex, uv).rgb * _BloomIntensity;
#endif
    fragColor = vec4(clamp(bm_Graded(vec4(c, 1.0)).rgb, 0.0, 1.0), 1.0);
}

// The final pass of the image effects, one variant per set of POST_* defines: local
// contrast against the blurred copy, occlusion, glow, then the colour curves (a lookup per
// channel) and saturation.
uniform sampler2D _MainTex;
uniform sampler2D _AOTex;
uniform sampler2D _BloomTex;
uniform sampler2D _CurveTex;
uniform sampler2D _BlurTex;
uniform float _BloomIntensity;
uniform float _Saturation;
uniform float _EnhanceIntensity;
in vec2 uv;
out vec4 fragColor;

void main() {
    vec3 c = texture(_MainTex, uv).rgb;
#ifdef POST_ENHANCE
    c += (c - texture(_BlurTex, uv).rgb) * _EnhanceIntensity;
#endif
#ifdef POST_AO
    c *= texture(_AOTex, uv).r;
#endif
#ifdef POST_BLOOM
    c += texture(_BloomTex, uv).rgb * _BloomIntensity;
#endif
#ifdef POST_CURVES
    // Entry i of the 256-entry lookup sits at (i + 0.5) / 256.
    c = clamp(c, 0.0, 1.0) * (255.0 / 256.0) + 0.5 / 256.0;
    c = vec3(texture(_CurveTex, vec2(c.r, 0.5)).r, texture(_CurveTex, vec2(c.g, 0.5)).g, texture(_CurveTex, vec2(c.b, 0.5)).b);
    float luminance = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(luminance), c, _Saturation);
#endif
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}

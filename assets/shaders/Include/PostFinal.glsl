// The final pass of the image effects, one variant per set of POST_* defines: occlusion,
// glow, the colour curves (a cubic per channel: _Curve0 + _Curve1 x + _Curve2 x^2 +
// _Curve3 x^3, one channel in each of rgb) and saturation, then the contrast (towards the
// S-curve 3x^2 - 2x^3).
uniform sampler2D _MainTex;
uniform sampler2D _AOTex;
uniform sampler2D _BloomTex;
uniform vec4 _Curve0;
uniform vec4 _Curve1;
uniform vec4 _Curve2;
uniform vec4 _Curve3;
uniform float _BloomIntensity;
uniform float _Saturation;
uniform float _EnhanceIntensity;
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
#ifdef POST_CURVES
    c = clamp(c, 0.0, 1.0);
    c = _Curve0.rgb + c * (_Curve1.rgb + c * (_Curve2.rgb + c * _Curve3.rgb));
    float luminance = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(luminance), c, _Saturation);
#endif
#ifdef POST_ENHANCE
    c = clamp(c, 0.0, 1.0);
    c = mix(c, c * c * (3.0 - 2.0 * c), _EnhanceIntensity);
#endif
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}

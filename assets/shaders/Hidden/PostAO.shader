// Ambient occlusion from the scene's depth. Occlusion (drawn at half size, no source): the
// view-space position of each pixel and its facet normal, eight depth samples on a spiral in
// a disc of _AOParams.x world units, rotated per pixel; each nearby point above the surface
// occludes by how much it faces the pixel (falling off with distance). Soften: a 4 x 4 box.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;

#pass Occlusion
#vertex
#include "Include/BlitVertex.glsl"
#fragment
uniform highp sampler2D _CameraDepthTexture; // highp: the default lowp would round depth away
uniform vec4 _CameraDepthTexture_TexelSize;
uniform vec4 _ZParams;    // near, far, 1 if orthographic
uniform vec4 _ProjParams; // view-space half extents at depth 1 (or of the orthographic view)
uniform vec4 _AOParams;   // radius, intensity, bias
in vec2 uv;
out vec4 fragColor;

const int AOSamples = 8;

float AOLinearDepth(float d) {
    float n = _ZParams.x, f = _ZParams.y;
    if (_ZParams.z > 0.5) return mix(n, f, d);
    float z = d * 2.0 - 1.0;
    return 2.0 * n * f / (f + n - z * (f - n));
}

// The position seen at the depth texel whose centre is `at`.
vec3 AOViewPositionAt(vec2 at) {
    float z = AOLinearDepth(texture(_CameraDepthTexture, at).r);
    vec2 xy = (at * 2.0 - 1.0) * _ProjParams.xy;
    return vec3(_ZParams.z > 0.5 ? xy : xy * z, z);
}

// The position seen at the depth texel under `near`, from that texel's centre, so that the
// reconstructed surface is exactly the one the depth holds.
vec3 AOViewPosition(vec2 near) {
    return AOViewPositionAt((floor(near * _CameraDepthTexture_TexelSize.zw) + 0.5) * _CameraDepthTexture_TexelSize.xy);
}

void main() {
    // This pixel's own depth texel (the target is half the depth's size), the same for every
    // pixel, so that neighbours are two texels apart and the facet normal is steady.
    vec3 p = AOViewPositionAt((floor(gl_FragCoord.xy) * 2.0 + 0.5) * _CameraDepthTexture_TexelSize.xy);
    if (p.z >= _ZParams.y * 0.999) {
        fragColor = vec4(1.0);
        return;
    }
    vec3 n = normalize(cross(dFdx(p), dFdy(p)));
    if (dot(n, p) > 0.0) n = -n;
    float radius = _AOParams.x;
    float depthScale = _ZParams.z > 0.5 ? 1.0 : p.z;
    vec2 discUV = vec2(radius) / (2.0 * _ProjParams.xy * depthScale);
    float angle = 6.2831853 * fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    float occlusion = 0.0;
    for (int i = 0; i < AOSamples; ++i) {
        float t = (float(i) + 0.5) / float(AOSamples);
        float a = angle + float(i) * 2.3999632;
        vec3 q = AOViewPosition(uv + vec2(cos(a), sin(a)) * t * discUV);
        vec3 v = q - p;
        float vv = dot(v, v);
        float falloff = max(0.0, 1.0 - vv / (radius * radius));
        occlusion += max(0.0, dot(v, n) - _AOParams.z * p.z) / (vv + 0.01 * radius * radius) * falloff * radius;
    }
    float ao = max(0.0, 1.0 - _AOParams.y * occlusion / float(AOSamples));
    fragColor = vec4(ao, ao, ao, 1.0);
}

#pass Soften
#vertex
#include "Include/BlitVertex.glsl"
#fragment
#include "Include/PostCommon.glsl"
in vec2 uv;
out vec4 fragColor;
void main() { fragColor = vec4(PostBox4(_MainTex, _MainTex_TexelSize, uv), 1.0); }

// The default lit material: albedo (_Color x _MainTex) lit by one directional light with
// Lambert diffuse plus ambient. Pass 1 draws an outline hull around the object while
// _OutlineStrength is above 0 (highlighted objects). Both passes end in the camera's colour
// grade (Include/Grade.glsl). A faceted mesh without a texture is lit (and graded) per vertex
// (BM_FLAT): the same colours at a fraction of the cost on a software renderer.
#property _Color 1 1 1 1
#property _OutlineColor 1 0.85 0.2 1
#property _OutlineWidth 0.04
#property _OutlineStrength 0

#pass Lit
#vertex
#include "Include/Grade.glsl"
in vec3 bm_Position;
in vec3 bm_Normal;
in vec2 bm_TexCoord;
uniform mat4 bm_MatrixMVP;
uniform mat3 bm_NormalMatrix;
#ifdef BM_FLAT
// A faceted, untextured surface is one colour per face: lit (and graded) once per vertex.
uniform vec4 _Color;
uniform vec3 bm_LightDirection;
uniform vec3 bm_LightColor;
uniform vec3 bm_AmbientColor;
flat out vec4 faceColor;
#else
out vec3 worldNormal;
out vec2 uv;
#endif
void main() {
#ifdef BM_FLAT
    float diffuse = max(dot(normalize(bm_NormalMatrix * bm_Normal), -bm_LightDirection), 0.0);
    faceColor = bm_Graded(vec4(_Color.rgb * (bm_AmbientColor + bm_LightColor * diffuse), _Color.a));
#else
    worldNormal = bm_NormalMatrix * bm_Normal;
    uv = bm_TexCoord;
#endif
    gl_Position = bm_MatrixMVP * vec4(bm_Position, 1.0);
}
#fragment
#include "Include/Grade.glsl"
out vec4 fragColor;
#ifdef BM_FLAT
flat in vec4 faceColor;
void main() { fragColor = faceColor; }
#else
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec3 bm_LightDirection;
uniform vec3 bm_LightColor;
uniform vec3 bm_AmbientColor;
in vec3 worldNormal;
in vec2 uv;
void main() {
    vec4 albedo = _Color * texture(_MainTex, uv);
    float diffuse = max(dot(normalize(worldNormal), -bm_LightDirection), 0.0);
    fragColor = bm_Graded(vec4(albedo.rgb * (bm_AmbientColor + bm_LightColor * diffuse), albedo.a));
}
#endif

#pass Outline
#when _OutlineStrength
#cull front
#blend SrcAlpha OneMinusSrcAlpha
#vertex
in vec3 bm_Position;
in vec3 bm_Normal;
uniform mat4 bm_MatrixMVP;
uniform float _OutlineWidth;
uniform float _OutlineStrength;
void main() {
    gl_Position = bm_MatrixMVP * vec4(bm_Position + normalize(bm_Normal) * _OutlineWidth, 1.0);
}
#fragment
#include "Include/Grade.glsl"
uniform vec4 _OutlineColor;
uniform float _OutlineStrength;
out vec4 fragColor;
void main() { fragColor = bm_Graded(vec4(_OutlineColor.rgb, _OutlineColor.a * clamp(_OutlineStrength, 0.0, 1.0))); }

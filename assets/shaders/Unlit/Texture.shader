// _MainTex tinted by _Color, no lighting; the camera's colour grade (Include/Grade.glsl) applies.
#property _Color 1 1 1 1

#pass Unlit
#vertex
in vec3 bm_Position;
in vec2 bm_TexCoord;
uniform mat4 bm_MatrixMVP;
out vec2 uv;
void main() {
    uv = bm_TexCoord;
    gl_Position = bm_MatrixMVP * vec4(bm_Position, 1.0);
}
#fragment
#include "Include/Grade.glsl"
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 uv;
out vec4 fragColor;
void main() { fragColor = bm_Graded(_Color * texture(_MainTex, uv)); }

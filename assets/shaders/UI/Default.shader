// UI graphics: vertex colour times _MainTex. Pass 1 reads coverage from the red channel of a
// glyph atlas instead of a colour texture.
#pass Image
#blend SrcAlpha OneMinusSrcAlpha
#cull off
#zwrite off
#ztest always
#vertex
in vec3 bm_Position;
in vec2 bm_TexCoord;
in vec4 bm_Color;
uniform mat4 bm_MatrixMVP;
out vec2 uv;
out vec4 tint;
void main() {
    uv = bm_TexCoord;
    tint = bm_Color;
    gl_Position = bm_MatrixMVP * vec4(bm_Position, 1.0);
}
#fragment
uniform sampler2D _MainTex;
in vec2 uv;
in vec4 tint;
out vec4 fragColor;
void main() { fragColor = tint * texture(_MainTex, uv); }

#pass Text
#blend SrcAlpha OneMinusSrcAlpha
#cull off
#zwrite off
#ztest always
#vertex
in vec3 bm_Position;
in vec2 bm_TexCoord;
in vec4 bm_Color;
uniform mat4 bm_MatrixMVP;
out vec2 uv;
out vec4 tint;
void main() {
    uv = bm_TexCoord;
    tint = bm_Color;
    gl_Position = bm_MatrixMVP * vec4(bm_Position, 1.0);
}
#fragment
uniform sampler2D _MainTex;
in vec2 uv;
in vec4 tint;
out vec4 fragColor;
void main() { fragColor = vec4(tint.rgb, tint.a * texture(_MainTex, uv).r); }

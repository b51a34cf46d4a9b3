// Vertex stage for full-target passes and flat quads: passes the texture coordinate on.
in vec3 bm_Position;
in vec2 bm_TexCoord;
uniform mat4 bm_MatrixMVP;
out vec2 uv;

void main() {
    uv = bm_TexCoord;
    gl_Position = bm_MatrixMVP * vec4(bm_Position, 1.0);
}

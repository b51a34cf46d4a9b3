// A flat colour, no lighting; the camera's colour grade (Include/Grade.glsl) applies.
#property _Color 1 1 1 1

#pass Unlit
#vertex
in vec3 bm_Position;
uniform mat4 bm_MatrixMVP;
void main() { gl_Position = bm_MatrixMVP * vec4(bm_Position, 1.0); }
#fragment
#include "Include/Grade.glsl"
uniform vec4 _Color;
out vec4 fragColor;
void main() { fragColor = bm_Graded(_Color); }

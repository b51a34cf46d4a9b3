// Test shader: pass 0 writes _Color, pass 1 adds _Color2 onto it.
#pass Fill
#vertex
#include "Include/BlitVertex.glsl"
#fragment
uniform vec4 _Color;
out vec4 fragColor;
void main() { fragColor = _Color; }

#pass Add
#blend One One
#vertex
#include "Include/BlitVertex.glsl"
#fragment
uniform vec4 _Color2;
out vec4 fragColor;
void main() { fragColor = _Color2; }

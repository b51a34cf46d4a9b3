// Copies the source unchanged (pass 0) or draws it alpha-blended (pass 1).
uniform sampler2D _MainTex;

#pass Copy
#vertex
#include "Include/BlitVertex.glsl"
#fragment
in vec2 uv;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, uv); }

#pass AlphaBlend
#blend SrcAlpha OneMinusSrcAlpha
#vertex
#include "Include/BlitVertex.glsl"
#fragment
in vec2 uv;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, uv); }

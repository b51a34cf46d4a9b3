// Test shader. Pass 0 writes _Color. Pass 1 adds _Color2 to what is there (additive).
// Pass 2 inverts the source's colour. Pass 3 writes the properties read back by tests:
// (_Float, _Int / 255, _Vector.z, _MainTex_TexelSize.z / 255). Pass 4 samples the source at
// twice the texture coordinates, so the right half shows the wrap mode.
#property _Color 0 0 0 1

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

#pass Invert
#vertex
#include "Include/BlitVertex.glsl"
#fragment
uniform sampler2D _MainTex;
in vec2 uv;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, uv);
    fragColor = vec4(1.0 - c.rgb, c.a);
}

#pass Properties
#vertex
#include "Include/BlitVertex.glsl"
#fragment
uniform float _Float;
uniform int _Int;
uniform vec4 _Vector;
uniform vec4 _MainTex_TexelSize;
out vec4 fragColor;
void main() { fragColor = vec4(_Float, float(_Int) / 255.0, _Vector.z, _MainTex_TexelSize.z / 255.0); }

#pass Tiled
#vertex
#include "Include/BlitVertex.glsl"
#fragment
uniform sampler2D _MainTex;
in vec2 uv;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, uv * 2.0); }

// Test and benchmark shader: a hard-edged disc of _BrushColor, centre _PointA.xy and
// radius _BrushSize (both in pixels), over the source; every other pixel is the source.
#pass Dot
#vertex
#include "Include/BlitVertex.glsl"
#fragment
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _PointA;
uniform float _BrushSize;
uniform vec4 _BrushColor;
in vec2 uv;
out vec4 fragColor;
void main() {
    vec2 pixel = uv * _MainTex_TexelSize.zw;
    fragColor = distance(pixel, _PointA.xy) <= _BrushSize ? _BrushColor : texture(_MainTex, uv);
}

// The canvas ground and its composition onto the easel's canvas mesh.
//
//   pass 0  Clear      the empty paint layer: opaque white whatever the source
//   pass 1  Compose    the source (the mesh's base texture) where the paint layer (_PaintTex)
//                      is still white, the paint elsewhere
//   pass 2  ComposeLandscape  the same with the paint layer turned a quarter turn
//                      clockwise (a landscape painting on a portrait canvas mesh)

#pass Clear
#blend off
#vertex
#include "Include/BlitVertex.glsl"
#fragment
in vec2 uv;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }

#pass Compose
#blend off
#vertex
#include "Include/BlitVertex.glsl"
#fragment
#include "Include/ComposeCommon.glsl"
void main() { fragColor = Compose(uv); }

#pass ComposeLandscape
#blend off
#vertex
#include "Include/BlitVertex.glsl"
#fragment
#include "Include/ComposeCommon.glsl"
void main() { fragColor = Compose(vec2(1.0 - uv.y, uv.x)); }

// The spray can: one puff of paint into the paint layer per held frame. Drawn with every
// pass in order into a target of the paint layer's size:
//
//   pass 0  Copy    the paint layer (the source) as it is
//   pass 1  Specks  flat _BrushColor specks within the brush radius around _MousePos;
//                   every other fragment is discarded, so it keeps pass 0's texel
//
// A fragment becomes a speck when one channel of the noise texture _SprayTex (picked by the
// unit vector _SpraySelector, read at an offset that follows _RandomSeed) is below the
// fragment's chance: five times _SprayIntensity per 1/60 s of _Delta (a tenth of the pixels
// at the default 0.02), densest at the centre and fading to nothing at the radius. No blending: every written pixel is exactly the brush colour.
//
// _MousePos is canvas-relative (0..1), _WidthFactor the width / height ratio, _BrushSize
// the radius in pixels (times _Scaling) and _PixelSize one pixel in canvas heights.
#property _BrushColor 0 0 0 1
#property _BrushSize 1
#property _PixelSize 1
#property _SprayIntensity 0.02
#property _Delta 0
#property _RandomSeed 0
#property _Scaling 1
#property _WidthFactor 1
#property _MousePos 0 0 0 0
#property _SpraySelector 1 0 0 0

#pass Copy
#blend off
#vertex
#include "Include/BlitVertex.glsl"
#fragment
uniform sampler2D _MainTex;
in vec2 uv;
out vec4 fragColor;
void main() { fragColor = texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0); }

#pass Specks
#blend off
#vertex
#include "Include/BlitVertex.glsl"
#fragment
uniform sampler2D _SprayTex;
uniform vec4 _BrushColor;
uniform float _BrushSize;
uniform float _PixelSize;
uniform float _SprayIntensity;
uniform float _Delta;
uniform float _RandomSeed;
uniform float _Scaling;
uniform float _WidthFactor;
uniform vec4 _MousePos;
uniform vec4 _SpraySelector;
in vec2 uv;
out vec4 fragColor;

// A texel offset into the noise texture that changes with every frame's seed.
ivec2 NoiseOffset(ivec2 size) {
    vec2 h = fract(sin(vec2(_RandomSeed * 12.9898, _RandomSeed * 78.233)) * 43758.5453);
    return ivec2(h * vec2(size));
}

void main() {
    vec2 p = vec2(uv.x * _WidthFactor, uv.y);
    vec2 centre = vec2(_MousePos.x * _WidthFactor, _MousePos.y);
    float radius = _BrushSize * _Scaling * _PixelSize;
    float r = distance(p, centre) / max(radius, 1e-6);
    if (r > 1.0) discard;
    ivec2 size = textureSize(_SprayTex, 0);
    ivec2 at = (ivec2(gl_FragCoord.xy) + NoiseOffset(size)) % size;
    float noise = dot(texelFetch(_SprayTex, at, 0), _SpraySelector);
    float chance = _SprayIntensity * _Delta * 300.0 * (1.0 - r * r);
    if (noise >= chance) discard;
    fragColor = _BrushColor;
}

// The brush: hard-edged stamps into the paint layer. Each pass draws the paint layer (the
// source) into a target of the same size; fragments within the brush radius get a flat
// colour, every other fragment keeps its source texel. No blending, no soft edge, so every
// written pixel is exactly the brush colour (or white for the eraser passes).
//
//   pass 0  Segment      _BrushColor along _PointA -> _PointB with round caps
//   pass 1  EraseSegment white along the same segment
//   pass 2  EraseDot     white disc at _PointA
//   pass 3  Dot          _BrushColor disc at _PointA
//
// Segments use _UVMultiplier for their units, _LineNorm (unit direction), _LineLen (length
// in units); dots always use a multiplier of 1.
#property _BrushColor 0 0 0 1
#property _BrushSize 1
#property _PixelSize 1
#property _Scale 1
#property _ScaleRatio 1
#property _UVMultiplier 1

#pass Segment
#blend off
#vertex
#include "Include/BlitVertex.glsl"
#fragment
#include "Include/PaintCommon.glsl"
uniform vec4 _PointA;
uniform vec4 _LineNorm;
uniform float _LineLen;
uniform float _UVMultiplier;
void main() {
    vec2 p = PaintPoint(_UVMultiplier);
    bool inside = SegmentDistance(p, _PointA.xy, _LineNorm.xy, _LineLen) <= BrushRadius();
    fragColor = inside ? _BrushColor : SourceTexel();
}

#pass EraseSegment
#blend off
#vertex
#include "Include/BlitVertex.glsl"
#fragment
#include "Include/PaintCommon.glsl"
uniform vec4 _PointA;
uniform vec4 _LineNorm;
uniform float _LineLen;
uniform float _UVMultiplier;
void main() {
    vec2 p = PaintPoint(_UVMultiplier);
    bool inside = SegmentDistance(p, _PointA.xy, _LineNorm.xy, _LineLen) <= BrushRadius();
    fragColor = inside ? vec4(1.0) : SourceTexel();
}

#pass EraseDot
#blend off
#vertex
#include "Include/BlitVertex.glsl"
#fragment
#include "Include/PaintCommon.glsl"
uniform vec4 _PointA;
void main() {
    bool inside = distance(PaintPoint(1.0), _PointA.xy) <= BrushRadius();
    fragColor = inside ? vec4(1.0) : SourceTexel();
}

#pass Dot
#blend off
#vertex
#include "Include/BlitVertex.glsl"
#fragment
#include "Include/PaintCommon.glsl"
uniform vec4 _PointA;
void main() {
    bool inside = distance(PaintPoint(1.0), _PointA.xy) <= BrushRadius();
    fragColor = inside ? _BrushColor : SourceTexel();
}

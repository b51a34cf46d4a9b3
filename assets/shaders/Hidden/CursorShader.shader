// The brush outline drawn into the cursor preview target: a ring touching the target's
// edges (the preview is twice the brush size wide, so the ring is the brush's reach) with
// a notch on the upper left that shows where the brush tip leans. _Flip = 1 mirrors the
// outline left to right (landscape canvas).
//
//   pass 0  Large  dark ring with a light inner rim, and the notch
//   pass 1  Small  a thicker ring and a cross at the centre, readable at a few pixels
#property _Flip 0

#pass Large
#blend off
#vertex
#include "Include/BlitVertex.glsl"
#fragment
#include "Include/CursorCommon.glsl"
void main() {
    vec2 p = CursorPoint();
    float px = PixelSpan();
    float r = length(p);
    float ring = Band(r, 1.0 - 1.5 * px, 1.5 * px);
    float rim = Band(r, 1.0 - 3.5 * px, 1.0 * px);
    float notch = Band(length(p - vec2(-0.62, 0.62)), 0.0, 2.5 * px);
    vec4 dark = vec4(0.08, 0.08, 0.08, 0.9);
    vec4 light = vec4(1.0, 1.0, 1.0, 0.7);
    fragColor = max(ring, notch) > 0.0 ? dark : (rim > 0.0 ? light : vec4(0.0));
}

#pass Small
#blend off
#vertex
#include "Include/BlitVertex.glsl"
#fragment
#include "Include/CursorCommon.glsl"
void main() {
    vec2 p = CursorPoint();
    float px = PixelSpan();
    float ring = Band(length(p), 1.0 - 2.0 * px, 2.0 * px);
    float cross = (abs(p.x) <= px || abs(p.y) <= px) && length(p) <= 0.5 ? 1.0 : 0.0;
    fragColor = max(ring, cross) > 0.0 ? vec4(0.08, 0.08, 0.08, 0.9) : vec4(0.0);
}

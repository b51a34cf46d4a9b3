// The brush outline drawn into the cursor preview target: a ring touching the target's
// edges (the preview is twice the brush size wide, so the ring is the brush's reach) with
// a notch on the upper left that shows where the brush tip leans. _Flip = 1 mirrors the
// outline left to right (landscape canvas). With _Ratio > 0 (the spray can) the large
// outline also shows the can's specks: the noise texture _CursorTex seen through a window
// of _Ratio of its width, as the spray would scatter them.
//
//   pass 0  Large       dark ring with a light inner rim, and the notch (and the specks)
//   pass 1  Small       a thicker ring and a cross at the centre, readable at a few pixels
//   pass 2  Point       a small ring around a dot: the steady pen's trailing painting point
//   pass 3  SprayImage  the source's colours at the specks inside the ring, clear elsewhere
#property _Flip 0
#property _Ratio 0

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
    vec4 speck = r < 1.0 && SprayNoise() > 0.0 ? vec4(0.08, 0.08, 0.08, 0.55) : vec4(0.0);
    fragColor = max(ring, notch) > 0.0 ? dark : (rim > 0.0 ? light : speck);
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

#pass Point
#blend off
#vertex
#include "Include/BlitVertex.glsl"
#fragment
#include "Include/CursorCommon.glsl"
void main() {
    vec2 p = CursorPoint();
    float px = PixelSpan();
    float r = length(p);
    vec4 dark = vec4(0.08, 0.08, 0.08, 0.9);
    vec4 light = vec4(1.0, 1.0, 1.0, 0.8);
    if (r <= 0.25) fragColor = dark;
    else if (Band(r, 1.0 - 2.0 * px, 2.0 * px) > 0.0) fragColor = dark;
    else if (Band(r, 1.0 - 5.0 * px, 1.0 * px) > 0.0) fragColor = light;
    else fragColor = vec4(0.0);
}

#pass SprayImage
#blend off
#vertex
#include "Include/BlitVertex.glsl"
#fragment
#include "Include/CursorCommon.glsl"
uniform sampler2D _MainTex;
void main() {
    vec2 p = CursorPoint();
    bool speck = length(p) < 1.0 && SprayNoise() > 0.0;
    fragColor = speck ? vec4(texture(_MainTex, uv).rgb, 1.0) : vec4(0.0);
}

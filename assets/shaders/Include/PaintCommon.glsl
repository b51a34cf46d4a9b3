// Shared by the paint passes: where a fragment lies in paint units and the unchanged
// source texel under it. A point is given in units of (canvas height / _UVMultiplier)
// pixels from the lower-left corner; one pixel is _PixelSize units.
uniform sampler2D _MainTex;
uniform vec4 _BrushColor;
uniform float _BrushSize;
uniform float _PixelSize;
uniform float _Scale;
uniform float _ScaleRatio;
in vec2 uv;
out vec4 fragColor;

// The fragment's position in paint units for a multiplier m.
vec2 PaintPoint(float m) { return vec2(uv.x * _ScaleRatio * m, uv.y * m); }

// The brush radius in paint units, with a thousandth of a pixel of slack so that pixel
// centres exactly on the radius count as inside whatever the rounding of the units.
float BrushRadius() { return (_BrushSize * _Scale + 0.001) * _PixelSize; }

// The source texel under this fragment, exactly (the target has the source's size).
vec4 SourceTexel() { return texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0); }

// Distance from p to the segment that starts at a, runs along unit dir for len units.
float SegmentDistance(vec2 p, vec2 a, vec2 dir, float len) {
    float t = clamp(dot(p - a, dir), 0.0, len);
    return length(p - (a + dir * t));
}

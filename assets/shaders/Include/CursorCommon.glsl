// Cursor outline helpers: coordinates from -1 to 1 over the target, mirrored by _Flip; the
// spray's speck window into _CursorTex (_Ratio of its width; 0: no specks).
uniform int _Flip;
uniform sampler2D _CursorTex;
uniform float _Ratio;
in vec2 uv;
out vec4 fragColor;

vec2 CursorPoint() {
    vec2 p = uv * 2.0 - 1.0;
    return _Flip == 1 ? vec2(-p.x, p.y) : p;
}

// One pixel of the target in cursor coordinates.
float PixelSpan() { return 2.0 * max(fwidth(uv).x, fwidth(uv).y); }

// 1 where |value - centre| <= halfWidth, else 0.
float Band(float value, float centre, float halfWidth) { return abs(value - centre) <= halfWidth ? 1.0 : 0.0; }

// 1 where the spray's noise window has a speck under this fragment, else 0 (always 0 while
// _Ratio is 0).
float SprayNoise() {
    if (_Ratio <= 0.0) return 0.0;
    ivec2 size = textureSize(_CursorTex, 0);
    ivec2 at = ivec2(uv * _Ratio * float(size.x)) % size;
    return texelFetch(_CursorTex, at, 0).r < 0.2 ? 1.0 : 0.0;
}

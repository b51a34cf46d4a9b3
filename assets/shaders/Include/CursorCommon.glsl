// Cursor outline helpers: coordinates from -1 to 1 over the target, mirrored by _Flip.
uniform int _Flip;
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

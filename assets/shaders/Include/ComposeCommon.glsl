// Base texture where the paint layer is white (bare canvas), paint elsewhere.
uniform sampler2D _MainTex;
uniform sampler2D _PaintTex;
in vec2 uv;
out vec4 fragColor;

vec4 Compose(vec2 paintUV) {
    vec4 base = texture(_MainTex, uv);
    vec3 paint = texture(_PaintTex, paintUV).rgb;
    float bare = step(0.98, min(min(paint.r, paint.g), paint.b));
    return mix(vec4(paint, 1.0), base, bare);
}

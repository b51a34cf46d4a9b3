// Shared by the image effects' fragment stages: the average of four bilinear taps at the
// corners of a texel of the source, which covers a 4 x 4 block of its pixels.
vec3 PostBox4(sampler2D tex, vec4 texelSize, vec2 at) {
    vec4 d = texelSize.xyxy * vec4(-1.0, -1.0, 1.0, 1.0);
    return 0.25 * (texture(tex, at + d.xy).rgb + texture(tex, at + d.zy).rgb + texture(tex, at + d.xw).rgb +
                   texture(tex, at + d.zw).rgb);
}

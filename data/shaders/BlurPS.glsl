// Blur pass, fragment stage: a five-tap Gaussian along one axis. texOffset.xy is the step in
// texture units, texOffset.zw picks the axis, (1, 0) or (0, 1).
#version 110

uniform sampler2D decal;
uniform vec4 texOffset;

void main()
{
    vec2 offset = texOffset.xy * texOffset.zw;
    vec2 t = gl_TexCoord[0].st;
    vec4 sum = texture2D(decal, t) * 0.375;
    sum += (texture2D(decal, t + offset) + texture2D(decal, t - offset)) * 0.25;
    sum += (texture2D(decal, t + 2.0 * offset) + texture2D(decal, t - 2.0 * offset)) * 0.0625;
    gl_FragColor = sum;
}

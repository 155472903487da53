// Combine pass, fragment stage: keeps the bright parts of the picture (unit 0) and adds the
// previous frame's glow (unit 1, luminance). The result is later added over the whole frame,
// so everything dim must come out near black.
#version 110

uniform sampler2D decal;
uniform sampler2D decal2;
uniform float exposure;
uniform float gamma;

void main()
{
    vec3 picture = texture2D(decal, gl_TexCoord[0].st).rgb;
    float glow = texture2D(decal2, gl_TexCoord[0].st).r;
    vec3 bright = pow(picture, vec3(gamma)) * exposure;
    gl_FragColor = vec4(bright + vec3(glow * exposure * 0.5), 1.0);
}

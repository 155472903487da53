// Per-pixel lighting, vertex stage: hands on the position and normal in the drawn object's own
// coordinates (the lights arrive in the same space), and works out what is as good per vertex:
// the far fixed light, the fog and where the paint looks into the reflection picture. Few
// varyings: interpolating them is a large part of a fragment's cost without a GPU.
// Lines stay below 128 characters.
#version 110

uniform vec4 light5Pos;
uniform vec4 light5Color;

varying vec3 position;
varying vec3 normal;
varying vec3 fixedLight;
varying vec4 mirrorFog;   // xy: where the paint looks into the reflection picture, z: fog factor

void main()
{
    vec3 p = gl_Vertex.xyz;
    position = p;
    normal = gl_Normal;
    // The fixed light stands far off: its diffuse term is the same per vertex as per pixel.
    fixedLight = light5Color.rgb * max(dot(gl_Normal, normalize(light5Pos.xyz - p)), 0.0);

    // The reflection picture looks back from the car towards the camera: a surface facing the
    // camera shows its middle, a surface turned away shows its edges.
    vec3 eyeNormal = normalize(gl_NormalMatrix * gl_Normal);
    mirrorFog.xy = eyeNormal.xy * 0.45 + 0.5;

    // The same squared-exponential fog as the fixed-function sprites.
    vec4 eye = gl_ModelViewMatrix * gl_Vertex;
    float depth = gl_Fog.density * abs(eye.z);
    mirrorFog.z = clamp(exp(-depth * depth), 0.0, 1.0);
    mirrorFog.w = 0.0;

    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_FrontColor = gl_Color;
    gl_BackColor = gl_Color;
    gl_Position = ftransform();
}

// Per-pixel lighting, vertex stage: hands the model-space position, normal and texture
// coordinate on. The lights arrive already transformed into the drawn object's space.
#version 110

varying vec3 objectPosition;
varying vec3 objectNormal;

void main()
{
    objectPosition = gl_Vertex.xyz;
    objectNormal = gl_Normal;
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_FrontColor = gl_Color;
    gl_Position = ftransform();
}

// Per-pixel lighting, fragment stage: four street lights (spots shining down), one fixed light,
// the material's texture on unit 0 and, for car bodies, the reflection texture on unit 1.
// Every position and direction is in the drawn object's own space. Lines stay below 128 characters.
#version 110

uniform sampler2D decal;
uniform sampler2D decal2;
uniform vec4 lightPos;
uniform vec4 light2Pos;
uniform vec4 light3Pos;
uniform vec4 light4Pos;
uniform vec4 light5Pos;
uniform vec3 lightOri;
uniform vec3 light2Ori;
uniform vec3 light3Ori;
uniform vec3 light4Ori;
uniform vec4 lightColor;
uniform vec4 light2Color;
uniform vec4 light3Color;
uniform vec4 light4Color;
uniform vec4 light5Color;
uniform int lightFocus;
uniform int light2Focus;
uniform int light3Focus;
uniform int light4Focus;
uniform vec4 ambientColor;
uniform vec4 matAmbient;
uniform vec4 matDiffuse;
uniform vec4 matSpecular;
uniform vec4 emissive;
uniform float shininess;
uniform vec3 cameraOri;
uniform float RefInt;

varying vec3 objectPosition;
varying vec3 objectNormal;

// A street light: a spot along `direction` narrowed by `focus`, fading over some 40 map units.
vec3 streetLight(vec3 n, vec4 position, vec3 direction, vec4 colour, int focus)
{
    vec3 toLight = position.xyz - objectPosition;
    float distance2 = dot(toLight, toLight);
    vec3 l = toLight * inversesqrt(max(distance2, 0.0001));
    float spot = pow(max(dot(-l, normalize(direction)), 0.0), float(focus) * 0.2);
    float fade = 1.0 / (1.0 + distance2 * 0.0025);
    return colour.rgb * max(dot(n, l), 0.0) * spot * fade * 2.0;
}

void main()
{
    vec3 n = normalize(objectNormal);
    vec3 light = ambientColor.rgb * matAmbient.rgb;
    light += streetLight(n, lightPos, lightOri, lightColor, lightFocus);
    light += streetLight(n, light2Pos, light2Ori, light2Color, light2Focus);
    light += streetLight(n, light3Pos, light3Ori, light3Color, light3Focus);
    light += streetLight(n, light4Pos, light4Ori, light4Color, light4Focus);
    vec3 toFixed = normalize(light5Pos.xyz - objectPosition);
    light += light5Color.rgb * max(dot(n, toFixed), 0.0);

    // Highlight of the fixed light (Blinn-Phong); the material uniforms switch it off by default.
    vec3 view = normalize(objectPosition - cameraOri);
    vec3 halfway = normalize(toFixed - view);
    vec3 highlight = matSpecular.rgb * light5Color.rgb * pow(max(dot(n, halfway), 0.0), max(shininess, 1.0));

    vec4 texel = texture2D(decal, gl_TexCoord[0].st);
    vec3 colour = texel.rgb * gl_Color.rgb * light * matDiffuse.rgb + highlight + emissive.rgb;

    // Car paint: mirror the view ray about the normal and look it up in the reflection picture.
    vec3 r = reflect(view, n);
    vec2 mirror = r.xz * (0.5 / (1.0 + abs(r.y))) + 0.5;
    colour = mix(colour, colour + texture2D(decal2, mirror).rgb * 0.5, RefInt);

    gl_FragColor = vec4(colour, texel.a * gl_Color.a);
}

// Per-pixel lighting, fragment stage: four street lamps shining down as spot lights, one fixed
// light, ambient, the texture on unit 0, lit windows and signs glowing on their own, the
// reflection of the city on car paint (unit 1, weighted by RefInt, stronger at grazing angles)
// and the fog. Lines stay below 128 characters.
//
// The game also builds lean copies of this program for the city, by defining LAMPS (how many of
// the four lamp slots are used), PAINT 0 (RefInt is 0) and SHINE 0 (shininess is 0) after the
// version line.
#version 110

#ifndef LAMPS
#define LAMPS 4
#endif
#ifndef PAINT
#define PAINT 1
#endif
#ifndef SHINE
#define SHINE 1
#endif

uniform sampler2D decal;
uniform sampler2D decal2;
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
uniform float RefInt;

uniform vec4 lightPos;
uniform vec4 light2Pos;
uniform vec4 light3Pos;
uniform vec4 light4Pos;
uniform vec3 cameraOri;

varying vec3 position;
varying vec3 normal;
varying vec3 fixedLight;
varying vec4 mirrorFog;

// A lamp: a cone along `direction` (a unit vector) that opens wider for a smaller focus, with a
// soft edge, fading with the squared distance (half strength at about 16 map units). The vector
// to the lamp is used unnormalised: both cosines share one inverse length.
vec3 streetLight(vec3 n, vec3 toLight, vec3 direction, vec4 colour, int focus)
{
    float distance2 = dot(toLight, toLight);
    float inverse = inversesqrt(distance2 + 0.0001);
    float spot = clamp((-dot(toLight, direction) * inverse - 1.0 + 0.13 * float(focus)) * 3.0, 0.0, 1.0);
    float lit = max(dot(n, toLight), 0.0) * inverse * spot;
    return colour.rgb * (lit * 2.2 / (1.0 + distance2 * 0.004));
}

void main()
{
    vec3 n = normalize(normal);
    vec3 toCamera = cameraOri - position;
    // Thin parts (signs, posts) are lit from both sides.
    if (dot(n, toCamera) < 0.0)
        n = -n;
    vec3 light = ambientColor.rgb * matAmbient.rgb;
#if LAMPS > 0
    light += streetLight(n, lightPos.xyz - position, lightOri, lightColor, lightFocus);
#endif
#if LAMPS > 1
    light += streetLight(n, light2Pos.xyz - position, light2Ori, light2Color, light2Focus);
#endif
#if LAMPS > 2
    light += streetLight(n, light3Pos.xyz - position, light3Ori, light3Color, light3Focus);
#endif
#if LAMPS > 3
    light += streetLight(n, light4Pos.xyz - position, light4Ori, light4Color, light4Focus);
#endif
    light += fixedLight;

    vec4 texel = texture2D(decal, gl_TexCoord[0].st);
    vec3 colour = texel.rgb * gl_Color.rgb * light * matDiffuse.rgb + emissive.rgb;

    // Highlight of the fixed light, high above; the material uniforms leave it off unless asked for.
#if SHINE
    if (shininess > 0.0) {
        vec3 halfway = normalize(vec3(0.0, 1.0, 0.0) + normalize(toCamera));
        colour += matSpecular.rgb * light5Color.rgb * pow(max(dot(n, halfway), 0.0), shininess);
    }
#endif

    // Lit windows, shop fronts and signs: bright, coloured texels shine without a lamp.
    float brightest = max(texel.r, max(texel.g, texel.b));
    float dullest = min(texel.r, min(texel.g, texel.b));
    float glow = smoothstep(0.45, 0.85, brightest) * clamp((brightest - dullest) * 3.0 - 0.6, 0.0, 1.0);
    colour += texel.rgb * glow * 0.9 * (1.0 - RefInt);

    // Car paint: the city behind the camera, more of it where the paint turns away from the view.
#if PAINT
    if (RefInt > 0.0) {
        float facing = max(dot(n, normalize(toCamera)), 0.0);
        float rim = 1.0 - facing;
        float strength = RefInt * (0.25 + 0.75 * rim * rim);
        colour += texture2D(decal2, mirrorFog.xy).rgb * strength + vec3(0.04, 0.05, 0.07) * rim * RefInt;
    }
#endif

    gl_FragColor = vec4(mix(gl_Fog.color.rgb, colour, mirrorFog.z), texel.a * gl_Color.a);
}

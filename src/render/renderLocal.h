// What the rendering files share among themselves and nobody else needs.
#pragma once

#include "render/render.h"

enum class BlurUniform { TexOffset, Decal, Count };
enum class HdrUniform { Exposure, Gamma, Decal, Decal2, Count };
extern int blurUniforms[int(BlurUniform::Count)];
extern int hdrUniforms[int(HdrUniform::Count)];

// Fetches the shader entry points, builds the three programs and looks up their uniforms.
// False on a missing entry point, a shader file that is missing, unreadable or does not compile,
// or a program that does not link (after its box); initGLFailure then says which.
bool buildShaderPrograms();

// The city's lean copies of the lighting program, index = number of lamp slots (0 to 4), without
// the car paint and the highlight; all 0 when they were not built. Their uniform locations are
// in the order of LightUniform.
extern unsigned cityLightPrograms[5];
extern int cityLightUniforms[5][int(LightUniform::LightUniformCount)];
// The city's depth program (see drawCityDepth); 0 when it was not built.
extern unsigned cityDepthProgram;

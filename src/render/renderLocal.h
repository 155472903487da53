// What the rendering files share among themselves and nobody else needs.
#pragma once

enum class BlurUniform { TexOffset, Decal, Count };
enum class HdrUniform { Exposure, Gamma, Decal, Decal2, Count };
extern int blurUniforms[int(BlurUniform::Count)];
extern int hdrUniforms[int(HdrUniform::Count)];

// Fetches the shader entry points, builds the three programs and looks up their uniforms.
// False on a missing entry point or file, or a program that does not link (after its box).
bool buildShaderPrograms();

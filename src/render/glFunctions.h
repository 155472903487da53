// Entry points of the ARB multitexture and shader-object extensions, fetched by name at start-up.
// Only drawing code includes this (it brings in the GL headers).
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

// Multitexturing: fetched by hasMultitexture.
extern PFNGLMULTITEXCOORD1FARBPROC glMultiTexCoord1fArb;
extern PFNGLMULTITEXCOORD2FARBPROC glMultiTexCoord2fArb;
extern PFNGLMULTITEXCOORD3FARBPROC glMultiTexCoord3fArb;
extern PFNGLMULTITEXCOORD4FARBPROC glMultiTexCoord4fArb;
extern PFNGLACTIVETEXTUREARBPROC glActiveTextureArb;
extern PFNGLCLIENTACTIVETEXTUREARBPROC glClientActiveTextureArb;

// Shader objects: fetched by initGL; all are non-null once initGL has succeeded.
extern PFNGLCREATEPROGRAMOBJECTARBPROC glCreateProgramObjectArb;
extern PFNGLCREATESHADEROBJECTARBPROC glCreateShaderObjectArb;
extern PFNGLCOMPILESHADERARBPROC glCompileShaderArb;
extern PFNGLLINKPROGRAMARBPROC glLinkProgramArb;
extern PFNGLGETINFOLOGARBPROC glGetInfoLogArb;
extern PFNGLDELETEOBJECTARBPROC glDeleteObjectArb;
extern PFNGLUSEPROGRAMOBJECTARBPROC glUseProgramObjectArb;
extern PFNGLSHADERSOURCEARBPROC glShaderSourceArb;
extern PFNGLATTACHOBJECTARBPROC glAttachObjectArb;
extern PFNGLGETOBJECTPARAMETERIVARBPROC glGetObjectParameterivArb;
extern PFNGLGETUNIFORMLOCATIONARBPROC glGetUniformLocationArb;
extern PFNGLUNIFORM4FARBPROC glUniform4fArb;
extern PFNGLUNIFORM3FARBPROC glUniform3fArb;
extern PFNGLUNIFORM2FARBPROC glUniform2fArb;
extern PFNGLUNIFORM1FARBPROC glUniform1fArb;
extern PFNGLUNIFORM1IARBPROC glUniform1iArb;
extern PFNGLUNIFORMMATRIX4FVARBPROC glUniformMatrix4fvArb;
// Optional (null when the driver lacks them): reading uniforms back.
extern PFNGLGETUNIFORMFVARBPROC glGetUniformfvArb;
extern PFNGLGETUNIFORMIVARBPROC glGetUniformivArb;

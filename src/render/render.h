// Rendering: the GL initialisation and the frame's drawing steps that the shell calls.
#pragma once

// Frame-buffer textures, made by initGL.
extern unsigned screenTexture;      // window size
extern unsigned postTexture;        // postTexWidth x postTexHeight
extern unsigned glowTexture;        // postTexWidth x postTexHeight
extern unsigned reflectionTexture;  // 256 x 256

// The GL state and resources, once the context is current. False ends the program.
bool initGL();
// True when the driver has multitexturing with texture-environment combining.
bool hasMultitexture();
// Clears colour and depth and loads the identity model-view matrix.
void clearFrame();
// Viewport (0, 0, width, height) and a perspective projection; the model-view matrix is reset.
void setPerspectiveView(int width, int height, double fieldOfViewY, double nearPlane, double farPlane);
// The start-up screens: 0 the splash picture, 1 the loading picture.
void drawLoadingScreen(int mode);
// Light 1 at the eye, as the menus' showroom wants it.
void setMenuLightPosition();

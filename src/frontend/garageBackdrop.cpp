// The showroom behind every menu screen, captured into screenTexture.
#include "frontend/menuLocal.h"

#include "render/render.h"
#include "shell/shell.h"

#include <GL/gl.h>

void drawGarageBackdrop() {
    int width = 0, height = 0;
    if (!resolutionSize(resolutionIndex, width, height))
        return;
    glBindTexture(GL_TEXTURE_2D, screenTexture);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
}

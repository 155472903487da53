// Post-processing: the finished picture is shrunk into a 256 x 256 corner, combined with the
// previous frame's glow, blurred twice, and kept as the bloom layer and as the next glow.
#include "render/glFunctions.h"
#include "render/render.h"
#include "render/renderLocal.h"

#include "game/gameState.h"


namespace {

// The texel step of the blur: a little more than 1/256, which widens the blur by a hair.
constexpr float blurStep = 0.0039f;

void drawCornerQuad(float width, float height) {
    // Clockwise as seen, so it survives the culling of front faces.
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f); glVertex2f(0.0f, 0.0f);
    glTexCoord2f(0.0f, 1.0f); glVertex2f(0.0f, height);
    glTexCoord2f(1.0f, 1.0f); glVertex2f(width, height);
    glTexCoord2f(1.0f, 0.0f); glVertex2f(width, 0.0f);
    glEnd();
}

}  // namespace

void setScreenTextureFilter(bool linear) {
    glBindTexture(GL_TEXTURE_2D, screenTexture);
    const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void copyFrameToScreenTexture(int width, int height) {
    glBindTexture(GL_TEXTURE_2D, screenTexture);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
}

void postProcess(int pass, int step) {
    // Only the corner the pass draws into is cleared: the rest of the frame buffer is covered by
    // the finished picture afterwards, and clearing all of it four times costs several ms.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, gameOptions.postTexWidth, gameOptions.postTexHeight);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    int screenWidth = 0, screenHeight = 0;
    layerScreenSize(screenWidth, screenHeight);
    glOrtho(0.0, double(screenWidth), 0.0, double(screenHeight), -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);

    if (pass == 2) {
        useProgram(blurProgram);
        glUniform1iArb(blurUniforms[int(BlurUniform::Decal)], 0);
        // Odd steps blur along y, even steps along x.
        if (step % 2 == 0)
            glUniform4fArb(blurUniforms[int(BlurUniform::TexOffset)], blurStep, blurStep, 1.0f, 0.0f);
        else
            glUniform4fArb(blurUniforms[int(BlurUniform::TexOffset)], blurStep, blurStep, 0.0f, 1.0f);
    } else if (pass == 3) {
        useProgram(hdrProgram);
        glUniform1iArb(hdrUniforms[int(HdrUniform::Decal)], 0);
        glUniform1iArb(hdrUniforms[int(HdrUniform::Decal2)], 1);
        glUniform1fArb(hdrUniforms[int(HdrUniform::Exposure)], 0.31f);
        glUniform1fArb(hdrUniforms[int(HdrUniform::Gamma)], 1.4f);
        selectTextureUnit(1);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, glowTexture);
        selectTextureUnit(0);
    }

    glBindTexture(GL_TEXTURE_2D, step == 0 ? screenTexture : postTexture);
    // The first step shrinks the whole picture into the corner: filtered, or it would read one
    // pixel in three and thin lights would flicker in and out of the bloom. Elsewhere the picture
    // is drawn back pixel for pixel, where nearest sampling does the same for less work.
    if (step == 0)
        setScreenTextureFilter(true);
    drawCornerQuad(float(gameOptions.postTexWidth), float(gameOptions.postTexHeight));
    if (step == 0)
        setScreenTextureFilter(false);
    useProgram(0);

    glBindTexture(GL_TEXTURE_2D, postTexture);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, gameOptions.postTexWidth, gameOptions.postTexHeight);
    if (pass == 2 && step == 2) {
        // Kept as luminance: the combine pass reads the glow from its red channel.
        glBindTexture(GL_TEXTURE_2D, glowTexture);
        glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, 0, 0, gameOptions.postTexWidth, gameOptions.postTexHeight, 0);
    }

    if (pass == 3) {
        selectTextureUnit(1);
        glDisable(GL_TEXTURE_2D);
        selectTextureUnit(0);
    }

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

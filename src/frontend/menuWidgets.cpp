// The menu's drawing pieces: the common decoration of a screen, the buttons of the menu column,
// the tuning packet icon and the performance bar.
#include "frontend/menuLocal.h"

#include "game/gameState.h"
#include "render/draw2d.h"
#include "render/render.h"

#include <cmath>

// Blending and the colour are set back on return, but the depth test stays off. textAlpha is left
// at screenAlpha, so each caller must reset it after its texts.
void drawScreenDecoration(bool withPanel, bool withBanner, float artworkOffset) {
    depthTest2d(false);
    unlit2d();
    blend2d(Blend2d::Alpha);
    color2d(1.0f, 1.0f, 1.0f, 1.0f);
    // The overlay's own alpha decides how much of the showroom shows through.
    bindTgaPicture(TgaSlot::ScreenOverlay);
    quad2d(0, 0, 800, 600);

    // Everything after the overlay fades with screenAlpha and zooms with screenZoom. The pushed
    // origin keeps that scale from reaching the caller's later drawing.
    color2d(1.0f, 1.0f, 1.0f, menuAnimation.screenAlpha);
    pushOrigin2d();
    scale2d(menuAnimation.screenZoom, menuAnimation.screenZoom);
    if (withPanel) {
        bindTgaPicture(TgaSlot::Panel);
        quad2d(50, 62, 550, 562);
    }
    if (withBanner) {
        bindTgaPicture(TgaSlot::Banner);
        quad2d(0, 0, 600, 200);
    }
    bindTgaPicture(TgaSlot::TitleArtwork);
    // artworkOffset moves the artwork vertically. The quit screen's -90 puts its quad between y
    // -90 and 210.
    quad2d(400, artworkOffset, 800, artworkOffset + 300);
    popOrigin2d();

    color2d(1.0f, 1.0f, 1.0f, 1.0f);
    blend2d(Blend2d::Off);
    textAlpha = menuAnimation.screenAlpha;
}

// Draws in a frame shifted by (120, -25) and shifts back before returning, so the caller's
// transform is unchanged. The highlight's alpha is screenAlpha times the glow. The function ends
// with the depth test on.
void drawMenuButton(bool hovered, int index) {
    animateButtonGlow(hovered, index);
    // An index with no glow slot gets glow 0, so only the plain button shows.
    const float glow = index >= 0 && index < hoverFlagCount ? menuAnimation.buttonGlow[index] : 0.0f;
    translate2d(120.0f, -25.0f);
    depthTest2d(false);
    unlit2d();
    blend2d(Blend2d::Alpha);
    bindTgaPicture(TgaSlot::Button);
    color2d(1.0f, 1.0f, 1.0f, menuAnimation.screenAlpha);
    quad2d(-120, 0, 120, 60);
    bindTgaPicture(TgaSlot::ButtonHighlight);
    color2d(1.0f, 1.0f, 1.0f, menuAnimation.screenAlpha * glow);
    quad2d(-120, 0, 120, 60);
    blend2d(Blend2d::Off);
    depthTest2d(true);
    translate2d(-120.0f, 25.0f);
}

void menuColumnButton(const MenuItem& item) {
    const float x = columnButtonX(item.rect), y = columnButtonY(item.rect);
    const int flag = item.hoverFlag;
    translate2d(x, y);
    // A hover flag outside 0 to hoverFlagCount - 1 counts as not hovered.
    drawMenuButton(flag >= 0 && flag < hoverFlagCount && input.hoverFlags[flag], flag);
    translate2d(-x, -y);
    // The caption is printed after the translation is undone, so it uses absolute coordinates.
    printSmall(columnCaptionX(item.rect), int(y), 1, "%s", item.caption);
}

void menuColumnButtons(std::span<const MenuItem> column) {
    for (const MenuItem& item : column)
        menuColumnButton(item);
}

// offer 0 is tinted dark red with the locked badge, offer 1 is white and pulsing, and other values
// are grey. Only offer 2 also gets the bought badge.
void drawPacketIcon(bool hovered, int index, int offer) {
    animateButtonGlow(hovered, index);
    const float glow = index >= 0 && index < hoverFlagCount ? menuAnimation.buttonGlow[index] : 0.0f;
    const float pulse = offer == 1 ? float(std::sin(0.5 * double(run.menuClock))) : 0.0f;
    depthTest2d(false);
    unlit2d();
    blend2d(Blend2d::Alpha);
    if (offer == 0)
        color2d(0.5f, 0.1f, 0.1f, menuAnimation.screenAlpha);
    else if (offer == 1)
        color2d(1.0f, 1.0f, 1.0f, menuAnimation.screenAlpha);
    else
        color2d(0.5f, 0.5f, 0.5f, menuAnimation.screenAlpha);
    // With pulse 1 and glow 1, s is 1.15, so the 80-wide icon is drawn 92 wide.
    const float s = 1.0f + 0.05f * pulse + 0.1f * glow;
    scale2d(s, s);
    bindTgaPicture(TgaSlot::PacketIcon);
    quad2d(-40, -40, 40, 40);
    // Dividing undoes the scale, so the badge keeps its size and sits 30 right and 30 up from the
    // icon's centre.
    scale2d(1.0f / s, 1.0f / s);
    if (offer == 0 || offer == 2) {
        color2d(1.0f, 1.0f, 1.0f, menuAnimation.screenAlpha);
        translate2d(30.0f, 30.0f);
        bindTgaPicture(offer == 0 ? TgaSlot::LockedBadge : TgaSlot::BoughtBadge);
        quad2d(-15, -15, 15, 15);
        translate2d(-30.0f, -30.0f);
    }
    blend2d(Blend2d::Off);
    depthTest2d(true);
}

void drawStatBar(float value) {
    bindBmpPicture(BmpSlot::StatBarStrip);
    quad2d(0, 4, 350, 11);
    // The bar shows 0.4 to 1.0; at 0.4 or below there is no fill.
    const float fill = (value - 0.4f) * 582.0f;
    // A fill of 1 or less would end at or before its own left edge of 1, so it is skipped.
    if (fill > 1.0f) {
        bindBmpPicture(BmpSlot::StatBarFill);
        // The fifth argument grows with the fill in the same proportion, reaching 0.99 at a value
        // of 1.0.
        quad2d(1, 5, fill, 10, (value - 0.4f) * 1.65f, 1.0f);
    }
}

// Message boxes: the real modal box, or whatever a test put in its place.
#include "platform/platformLocal.h"

#include <SDL.h>

#include <cstdio>
#include <string>

namespace {

// The box does not wrap its text: a line longer than this is broken at its last space before it.
constexpr size_t boxLineLength = 64;

// Copies the text while tracking where the current output line starts and its latest space; when
// the line grows past 64 characters that space becomes a newline and counting restarts after it. A
// line with no space stays long, and an explicit newline resets both trackers.
std::string wrapLines(const char* text) {
    std::string out;
    size_t lineStart = 0;
    size_t lastSpace = std::string::npos;
    for (const char* p = text; *p; ++p) {
        out += *p;
        if (*p == '\n') {
            lineStart = out.size();
            lastSpace = std::string::npos;
        } else if (*p == ' ') {
            lastSpace = out.size() - 1;
        }
        if (out.size() - lineStart > boxLineLength && lastSpace != std::string::npos) {
            out[lastSpace] = '\n';
            lineStart = lastSpace + 1;
            lastSpace = std::string::npos;
        }
    }
    return out;
}

// The icon bits (flags & 0xF0) choose error, warning or, for anything else, information; the
// button bits (flags & 0xF) choose Yes/No or a single OK. Enter picks Yes or OK, Escape picks No
// or OK.
int showSdlBox(const char* text, const char* title, unsigned flags) {
    Uint32 kind = SDL_MESSAGEBOX_INFORMATION;
    if ((flags & 0xF0) == MB_ICONSTOP)
        kind = SDL_MESSAGEBOX_ERROR;
    else if ((flags & 0xF0) == MB_ICONEXCLAMATION)
        kind = SDL_MESSAGEBOX_WARNING;

    SDL_MessageBoxButtonData yesNo[2] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "No"},
    };
    SDL_MessageBoxButtonData ok[1] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK, "OK"},
    };
    const bool askYesNo = (flags & 0xF) == MB_YESNO;
    SDL_MessageBoxData box{};
    box.flags = kind;
    box.window = nullptr;   // no owner
    box.title = title;
    // Kept in a named string because box.message points into it until SDL_ShowMessageBox returns.
    const std::string message = wrapLines(text);
    box.message = message.c_str();
    box.numbuttons = askYesNo ? 2 : 1;
    box.buttons = askYesNo ? yesNo : ok;

    int answer = 0;
    // When the box cannot be shown, or is closed without a button (answer -1), the result is IDNO
    // for a question and IDOK otherwise.
    if (SDL_ShowMessageBox(&box, &answer) != 0 || answer < 0) {
        std::fprintf(stderr, "The message box could not be shown: %s\n", SDL_GetError());
        return askYesNo ? IDNO : IDOK;
    }
    return answer;
}

// The box messageBox calls; setMessageBoxHandler replaces it.
MessageBoxHandler handler = showSdlBox;

} // namespace

// A null text or title becomes an empty string, both in the log line and for the handler, so a
// handler never receives null.
int messageBox(const char* text, const char* title, unsigned flags) {
    std::fprintf(stderr, "%s: %s\n", title ? title : "", text ? text : "");
    return handler(text ? text : "", title ? title : "", flags);
}

void setMessageBoxHandler(MessageBoxHandler replacement) {
    handler = replacement ? replacement : showSdlBox;
}

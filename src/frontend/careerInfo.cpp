// The career's rules in words for the career screens, and the step that prints them beside the
// design's items of the garage, tuning and city-map screens.
#include "frontend/careerInfo.h"
#include "frontend/menuLocal.h"

#include "game/gameState.h"
#include "render/draw2d.h"
#include "render/render.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

// The garage never shows a car beyond this one: the last type with a model.
constexpr int lastChoosableCar = 11;
constexpr int careerRaces = 15;

std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatted(const char* format, ...) {
    char text[96];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return text;
}

const char* placeName(int place) {
    static const char* const names[] = {"1st", "2nd", "3rd", "4th"};
    return place >= 1 && place <= 4 ? names[place - 1] : "";
}

bool validPacket(int car, int packet) {
    return car >= 0 && car < careerCarTypes && packet >= 0 && packet < packetsPerCar;
}

} // namespace

std::string moneyLine() { return formatted("Money: %d", int(career.money)); }

std::string packetImprovementLine() {
    const long percent = std::lround(double(packetImprovement()) * 100.0);
    return formatted("+%ld%% power, max speed, suspension", percent);
}

int packetOpeningMoney(int car, int packet) {
    if (!validPacket(car, packet) || career.packetBought[car][packet] != 0)
        return -1;
    // The offer walks the packets in order and counts only those not bought (a stored 0).
    int place = 0;
    for (int k = 0; k <= packet; ++k)
        place += career.packetBought[car][k] == 0 ? 1 : 0;
    return place * packetPrice;
}

std::vector<std::string> packetInfoLines(int car, int packet) {
    if (!validPacket(car, packet))
        return {};
    std::string status;
    switch (career.packetOffer[packet]) {
    case 1: status = formatted("Price %d", packetPrice); break;
    case 2: status = "Fitted"; break;
    default: {
        const int money = packetOpeningMoney(car, packet);
        status = money >= 0 ? formatted("Locked, needs %d money", money) : std::string("Locked");
        break;
    }
    }
    return {formatted("Tuning packet %d: %s", packet + 1, status.c_str()), packetImprovementLine()};
}

std::vector<std::string> lockedCarLines(int car) {
    if (car < 0 || car > lastChoosableCar)
        return {};
    int locked = car;
    std::vector<std::string> lines;
    if (!career.carUnlocked[car]) {
        lines.push_back("Locked");
    } else if (car < lastChoosableCar && !career.carUnlocked[car + 1]) {
        lines.push_back("Next car locked");
        locked = car + 1;
    } else {
        return {};
    }
    const int32_t points = pointsToUnlock(locked);
    if (points < 0) {
        lines.push_back("No points open it");
    } else {
        lines.push_back(formatted("Needs %d points", int(points)));
        lines.push_back(formatted("You have %d points", int(career.careerPoints)));
    }
    return lines;
}

std::vector<std::string> racePrizeLines(int race) {
    if (race < 1 || race > careerRaces)
        return {};
    std::vector<std::string> lines{formatted("Race %d prizes", race), "Place Money Points"};
    for (int place = 1; place <= 4; ++place)
        lines.push_back(formatted("%-5s %5d %6d", placeName(place), int(raceMoneyForPlace(place)),
                                  int(racePointsForPlace(race, place))));
    const int32_t booked = career.racePlace[race - 1];
    if (!racePodiumBooked(race)) {
        lines.push_back("No podium yet");
    } else {
        lines.push_back(booked == 1 ? std::string("Won already")
                                    : booked == 2 || booked == 3 ? formatted("Podium booked (%s)", placeName(booked))
                                                                 : std::string("Podium booked"));
        lines.push_back("No more points");
    }
    return lines;
}

// ---- Drawing --------------------------------------------------------------------------------------
// Positions in the 800 x 600 virtual screen, y counted up, in space the design's items leave free
// at 800 x 600: the right column under the title and above the title artwork's lettering (x 568
// to 799, y 300 to 520; the city map's eight lines reach down to 305), and the tuning panel under
// its second row of packets (x 80 to 540, y 135 to 180). The GL test checks both against the
// buttons and packets.

namespace {

constexpr int infoColumnX = 568;
constexpr int moneyY = 490;           // printLarge: glyphs 490..517
constexpr int columnFirstLineY = 455; // printSmall lines below the money
constexpr int smallLineStep = 21;
constexpr int packetInfoX = 80, packetInfoY = 160;

void printColumnLines(const std::vector<std::string>& lines, int x, int y) {
    for (const std::string& line : lines) {
        printSmall(x, y, 1, "%s", line.c_str());
        y -= smallLineStep;
    }
}

int hoveredPacket() {
    for (int k = 0; k < packetsPerCar; ++k) {
        const int flag = tuningItems::packets[k].hoverFlag;
        if (flag >= 0 && flag < hoverFlagCount && input.hoverFlags[flag])
            return k;
    }
    return -1;
}

} // namespace

void drawCareerInfo(GameState screen) {
    if (screen != GameState::Garage && screen != GameState::Tuning && screen != GameState::SelectRace)
        return;
    textAlpha = menuAnimation.screenAlpha;
    textColor = 0;
    printLarge(infoColumnX, moneyY, 1, "%s", moneyLine().c_str());
    if (screen == GameState::Garage) {
        printColumnLines(lockedCarLines(session.playerCar), infoColumnX, columnFirstLineY);
    } else if (screen == GameState::Tuning) {
        // The offer this frame's packets were drawn with (drawTuningScreen computed it).
        const int packet = hoveredPacket();
        if (packet >= 0)
            printColumnLines(packetInfoLines(session.playerCar, packet), packetInfoX, packetInfoY);
    } else {
        printColumnLines(racePrizeLines(session.raceNumber), infoColumnX, columnFirstLineY);
    }
    textAlpha = 1.0f;
    textColor = 0;
    color2d(1.0f, 1.0f, 1.0f, 1.0f);
}

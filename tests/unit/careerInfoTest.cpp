// The career's rules as the screens tell them: what a race says it pays is what the booking pays,
// the points said to open a car open it, the money said to open a packet puts it on offer, and
// a career fixture gives the lines the screens print.
#include "frontend/careerInfo.h"
#include "frontend/frontend.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class CareerInfo : public ::testing::Test {
protected:
    void SetUp() override {
        resetCareerRecord();
        for (int32_t& o : career.packetOffer)
            o = 0;
        career.newCarUnlocked = false;
    }
};

// ---- What a race says it pays against what the booking pays -------------------------------------

// (stored place of the race, place driven)
class RacePrize : public CareerInfo, public ::testing::WithParamInterface<std::tuple<int32_t, int>> {};

TEST_P(RacePrize, TheBookingPaysWhatTheCityMapSays) {
    const auto [stored, place] = GetParam();
    const int race = 4;
    career.racePlace[race - 1] = stored;
    career.careerPoints = 300;
    career.money = 1000;
    const int32_t money = raceMoneyForPlace(place), points = racePointsForPlace(race, place);
    // The city map's row for this place shows the same two numbers.
    const Lines lines = racePrizeLines(race);
    ASSERT_EQ(lines.size(), stored == 0 || stored == 4 ? 7u : 8u);
    char row[32];
    std::snprintf(row, sizeof row, "%-5s %5d %6d", std::array{"1st", "2nd", "3rd", "4th"}[place - 1], int(money),
                  int(points));
    EXPECT_EQ(lines[size_t(place) + 1], row);

    bookRaceResult(race, place);
    EXPECT_EQ(career.money - 1000, money);
    EXPECT_EQ(career.careerPoints - 300, points);
}

INSTANTIATE_TEST_SUITE_P(EveryPlaceOnEveryStoredPlace, RacePrize,
                         ::testing::Combine(::testing::Values(0, 1, 2, 3, 4), ::testing::Values(1, 2, 3, 4)));

TEST_F(CareerInfo, ARaceOutsideTheCareerPaysMoneyAndFirstPodiumPoints) {
    // bookRaceResult books no slot for such a race, so every podium there counts as a first.
    EXPECT_EQ(racePointsForPlace(0, 1), 100);
    EXPECT_EQ(racePointsForPlace(99, 3), 50);
    EXPECT_EQ(raceMoneyForPlace(0), 0);
    EXPECT_EQ(raceMoneyForPlace(5), 0);
    EXPECT_TRUE(racePrizeLines(0).empty());
    EXPECT_TRUE(racePrizeLines(16).empty());
}

// ---- Points that open a car --------------------------------------------------------------------

TEST_F(CareerInfo, TheGarageSaysThePointsAtWhichTheBookingOpensEachCar) {
    for (int car = 4; car <= 11; ++car) {
        const int32_t needed = pointsToUnlock(car);
        ASSERT_GT(needed, 0) << "car " << car;
        for (int32_t points : {needed - 1, needed}) {
            resetCareerRecord();
            career.careerPoints = points;
            bookRaceResult(5, 4);   // a fourth place books no points but runs the unlocking
            EXPECT_EQ(career.carUnlocked[car], points >= needed) << "car " << car << " at " << points << " points";
        }
    }
    // Cars that points never open stay locked at the most points a career can hold.
    for (int car : {0, 1, 2, 12, 17}) {
        EXPECT_EQ(pointsToUnlock(car), -1) << "car " << car;
        resetCareerRecord();
        career.carUnlocked[car] = false;
        career.careerPoints = maxCareerPoints;
        bookRaceResult(5, 4);
        EXPECT_FALSE(career.carUnlocked[car]) << "car " << car;
    }
}

// ---- Money that opens a packet -----------------------------------------------------------------

class PacketOpening : public CareerInfo, public ::testing::WithParamInterface<std::array<int32_t, 6>> {};

TEST_P(PacketOpening, TheMoneySaidPutsThePacketOnOfferAndOneLessDoesNot) {
    const std::array<int32_t, 6>& bought = GetParam();
    for (int k = 0; k < 6; ++k)
        career.packetBought[7][k] = bought[k];
    for (int k = 0; k < 6; ++k) {
        const int money = packetOpeningMoney(7, k);
        if (bought[k] != 0) {
            EXPECT_EQ(money, -1) << "packet " << k + 1;
            continue;
        }
        career.money = money;
        computePacketOffer(7);
        EXPECT_EQ(career.packetOffer[k], 1) << "packet " << k + 1 << " at " << money;
        career.money = money - 1;
        computePacketOffer(7);
        EXPECT_EQ(career.packetOffer[k], 0) << "packet " << k + 1 << " at " << money - 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Bought, PacketOpening,
                         ::testing::Values(std::array<int32_t, 6>{0, 0, 0, 0, 0, 0},
                                           std::array<int32_t, 6>{1, 0, 0, 0, 0, 0},
                                           std::array<int32_t, 6>{0, 1, 0, 1, 0, 0},
                                           std::array<int32_t, 6>{1, 1, 1, 1, 1, 0}));

TEST_F(CareerInfo, ThePacketLineSaysWhatOnePacketAddsToTheBars) {
    computePerformanceValues(2, 0.5f, 0.5f, 0.5f);
    const float before = session.playerPower;
    career.packetBought[2][3] = 1;
    computePerformanceValues(2, 0.5f, 0.5f, 0.5f);
    const long percent = std::lround(double(session.playerPower - before) * 100.0);
    char expected[64];
    std::snprintf(expected, sizeof expected, "+%ld%% power, max speed, suspension", percent);
    EXPECT_EQ(packetImprovementLine(), expected);
    EXPECT_EQ(percent, 5);
}

// ---- A career fixture and the lines shown -------------------------------------------------------

// Car 2 with packets 1 and 3 bought, 700 money: packets 2 and 4 on offer, 5 and 6 locked.
struct PacketLinesCase {
    int packet;
    Lines lines;
};
class PacketLines : public CareerInfo, public ::testing::WithParamInterface<PacketLinesCase> {};

TEST_P(PacketLines, FollowTheOfferTheIconsShow) {
    career.money = 700;
    career.packetBought[2][0] = career.packetBought[2][2] = 1;
    computePacketOffer(2);
    EXPECT_EQ(packetInfoLines(2, GetParam().packet), GetParam().lines);
}

const std::string plus5 = "+5% power, max speed, suspension";
INSTANTIATE_TEST_SUITE_P(
    Cases, PacketLines,
    ::testing::Values(PacketLinesCase{0, {"Tuning packet 1: Fitted", plus5}},
                      PacketLinesCase{1, {"Tuning packet 2: Price 350", plus5}},
                      PacketLinesCase{3, {"Tuning packet 4: Price 350", plus5}},
                      PacketLinesCase{4, {"Tuning packet 5: Locked, needs 1050 money", plus5}},
                      PacketLinesCase{5, {"Tuning packet 6: Locked, needs 1400 money", plus5}},
                      PacketLinesCase{6, {}}, PacketLinesCase{-1, {}}));

struct CarLinesCase {
    int lastOpen;   // cars 0..lastOpen open
    int shown;
    int32_t points;
    Lines lines;
};
class LockedCarLines : public CareerInfo, public ::testing::WithParamInterface<CarLinesCase> {};

TEST_P(LockedCarLines, NameThePointsTheCarNeedsAndThePlayersPoints) {
    const CarLinesCase& c = GetParam();
    for (int car = 0; car < careerCarTypes; ++car)
        career.carUnlocked[car] = car <= c.lastOpen;
    career.careerPoints = c.points;
    EXPECT_EQ(lockedCarLines(c.shown), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LockedCarLines,
    ::testing::Values(
        // The arrows stop before a locked car: the garage says what opens it.
        CarLinesCase{4, 4, 250, {"Next car locked", "Needs 300 points", "You have 250 points"}},
        CarLinesCase{10, 10, 1100, {"Next car locked", "Needs 1200 points", "You have 1100 points"}},
        CarLinesCase{4, 2, 250, {}},   // the next car is open
        CarLinesCase{11, 11, 1200, {}},   // the last car has no next one
        // A locked car shown (a career file with car 0 locked, or car 6 from the file).
        CarLinesCase{4, 6, 250, {"Locked", "Needs 450 points", "You have 250 points"}},
        CarLinesCase{-1, 0, 0, {"Locked", "No points open it"}}, CarLinesCase{4, 12, 0, {}}));

TEST_F(CareerInfo, TheCityMapListsEveryPlaceAndWhetherThePodiumIsBooked) {
    career.racePlace[2] = 1;
    career.racePlace[5] = 3;
    EXPECT_EQ(racePrizeLines(1), (Lines{"Race 1 prizes", "Place Money Points", "1st     750    100",
                                        "2nd     500     75", "3rd     250     50", "4th       0      0",
                                        "No podium yet"}));
    EXPECT_EQ(racePrizeLines(3), (Lines{"Race 3 prizes", "Place Money Points", "1st     750      0",
                                        "2nd     500      0", "3rd     250      0", "4th       0      0",
                                        "Won already", "No more points"}));
    EXPECT_EQ(racePrizeLines(6).at(6), "Podium booked (3rd)");
}

TEST_F(CareerInfo, TheMoneyLineShowsTheRecordsMoney) {
    career.money = 1234567;
    EXPECT_EQ(moneyLine(), "Money: 1234567");
    career.money = maxMoney;
    EXPECT_EQ(moneyLine(), "Money: 1000000000");
}

} // namespace

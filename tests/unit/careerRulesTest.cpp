// The career's rules: performance values, the packet offer and buying, the booking of results,
// the unlocking of cars, and where the results lead.
#include "frontend/frontend.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Each test starts from a reset record. From the tests below, that record holds 350 money, 0
// points, race 1 open and cars 0 to 3 open. The fixture also clears the offer icons and
// newCarUnlocked and puts the session in race 1 with car 0, so every expected total is the reset
// record plus the test's own bookings.
class Career : public ::testing::Test {
protected:
    void SetUp() override {
        resetCareerRecord();
        for (int32_t& o : career.packetOffer)
            o = 0;
        career.newCarUnlocked = false;
        session.raceNumber = 1;
        session.playerCar = 0;
        session.gameState = GameState::Race;
    }
};

// ---- Performance values ------------------------------------------------------------------------

struct PerformanceCase {
    // Power, max speed and suspension, in that order. They are passed to computePerformanceValues
    // and compared with the session's three player values.
    float base[3];
    std::array<int32_t, 6> packets;
    float expected[3];
};

class PerformanceValues : public Career, public ::testing::WithParamInterface<PerformanceCase> {};

TEST_P(PerformanceValues, AddFiveHundredthsPerPacketUpToOne) {
    const PerformanceCase& c = GetParam();
    for (int k = 0; k < 6; ++k)
        career.packetBought[5][k] = c.packets[k];
    // Car 4's packet is set so that a sum over the wrong car's row would change the results.
    career.packetBought[4][0] = 1;   // another car's packet never counts
    computePerformanceValues(5, c.base[0], c.base[1], c.base[2]);
    EXPECT_NEAR(session.playerPower, c.expected[0], 1e-5f);
    EXPECT_NEAR(session.playerMaxSpeed, c.expected[1], 1e-5f);
    EXPECT_NEAR(session.playerSuspension, c.expected[2], 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PerformanceValues,
    ::testing::Values(PerformanceCase{{0.5f, 0.6f, 0.7f}, {0, 0, 0, 0, 0, 0}, {0.5f, 0.6f, 0.7f}},
                      PerformanceCase{{0.5f, 0.6f, 0.7f}, {0, 1, 0, 1, 0, 0}, {0.6f, 0.7f, 0.8f}},
                      PerformanceCase{{0.68f, 0.5f, 0.4f}, {1, 1, 1, 1, 1, 1}, {0.98f, 0.8f, 0.7f}},
                      // Only the top is limited.
                      PerformanceCase{{0.9f, 0.95f, -0.2f}, {1, 1, 1, 1, 0, 0}, {1.0f, 1.0f, 0.0f}},
                      // A stored 3 counts as three packets.
                      PerformanceCase{{0.4f, 0.4f, 0.4f}, {3, 0, 0, 0, 0, 0}, {0.55f, 0.55f, 0.55f}}));

// ---- Packet offer ------------------------------------------------------------------------------

struct OfferCase {
    int32_t money;
    std::array<int32_t, 6> bought;
    std::array<int32_t, 6> offer;
};

class PacketOffer : public Career, public ::testing::WithParamInterface<OfferCase> {};

// Offer icons are 0 for not offered, 1 for on offer and 2 for bought. Each whole 350 of money
// offers one more unbought packet, in packet order. With 1050 money and packets 2 and 4 bought,
// packets 1, 3 and 5 are offered. Negative money offers nothing but still marks bought packets as
// 2.
TEST_P(PacketOffer, OffersTheFirstAffordablePacketsNotYetBought) {
    const OfferCase& c = GetParam();
    career.money = c.money;
    for (int k = 0; k < 6; ++k)
        career.packetBought[2][k] = c.bought[k];
    computePacketOffer(2);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(career.packetOffer[k], c.offer[k]) << "packet " << k + 1;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PacketOffer,
    ::testing::Values(OfferCase{350, {0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}},          // a new career
                      OfferCase{0, {1, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0}},            // after buying it
                      OfferCase{349, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
                      OfferCase{3 * 350, {0, 1, 0, 1, 0, 0}, {1, 2, 1, 2, 1, 0}},
                      OfferCase{20 * 350, {0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}},
                      OfferCase{-700, {0, 0, 1, 0, 0, 0}, {0, 0, 2, 0, 0, 0}},
                      OfferCase{6 * 350, {1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 2}}));

// A stored 7 is neither 0 nor 1, so packet 1's icon keeps its earlier 1. The two 350s then go to
// packets 2 and 3.
TEST_F(Career, AnUnknownStoredValueKeepsItsIconAsItWas) {
    career.money = 2 * 350;
    career.packetOffer[0] = 1;
    career.packetBought[0][0] = 7;
    computePacketOffer(0);
    EXPECT_EQ(career.packetOffer[0], 1);
    EXPECT_EQ(career.packetOffer[1], 1);   // the odd packet does not take one of the two offers
    EXPECT_EQ(career.packetOffer[2], 1);
    EXPECT_EQ(career.packetOffer[3], 0);
}

// After the reset the player has 350 money, so only packet 1 (index 0) is offered. Buying index 1
// therefore fails and costs nothing.
TEST_F(Career, BuyingTakesTheMoneyOnlyForAPacketOnOffer) {
    computePacketOffer(1);   // 350 money: packet 1 on offer
    EXPECT_FALSE(buyPacket(1, 1));
    EXPECT_EQ(career.money, 350);
    EXPECT_TRUE(buyPacket(1, 0));
    EXPECT_EQ(career.money, 0);
    EXPECT_EQ(career.packetBought[1][0], 1);
    // The icon still reads 1 until computePacketOffer runs again, but a second purchase is refused
    // anyway.
    EXPECT_FALSE(buyPacket(1, 0));   // not twice before the next offer
    EXPECT_EQ(career.money, 0);
    computePacketOffer(1);
    // With 0 money left, packet 1 now shows as bought and packet 2 is not offered.
    EXPECT_EQ(career.packetOffer[0], 2);
    EXPECT_EQ(career.packetOffer[1], 0);
    // Another car's bars are untouched.
    computePerformanceValues(0, 0.5f, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(session.playerPower, 0.5f);
    // Indices outside 0 to 5 are refused.
    EXPECT_FALSE(buyPacket(1, -1));
    EXPECT_FALSE(buyPacket(1, 6));
}

// ---- Booking -----------------------------------------------------------------------------------

struct BookingCase {
    // The place stored for race 1 before the booking. Values 0 and 4 both mean no podium yet.
    int32_t storedPlace;
    int place;
    int32_t points;          // gained
    int32_t racePlaceAfter;
    int32_t openRacesAfter;  // from 1
    int32_t moneyGained;
};

class Booking : public Career, public ::testing::WithParamInterface<BookingCase> {};

// Race 1 pays 750, 500, 250 or 0 money for places 1 to 4 every time it is driven. Only a first
// podium books points (100, 75 or 50), stores the place and raises openRaces to 2.
TEST_P(Booking, BooksPointsAndARaceForTheFirstPodiumAndMoneyForEvery) {
    const BookingCase& c = GetParam();
    career.racePlace[0] = c.storedPlace;
    bookRaceResult(1, c.place);
    EXPECT_EQ(career.careerPoints, c.points);
    EXPECT_EQ(career.racePlace[0], c.racePlaceAfter);
    EXPECT_EQ(career.openRaces, c.openRacesAfter);
    EXPECT_EQ(career.money, 350 + c.moneyGained);
    EXPECT_FALSE(career.newCarUnlocked);   // car 3 is open already; 100 points open nothing new
}

INSTANTIATE_TEST_SUITE_P(Cases, Booking,
                         ::testing::Values(BookingCase{0, 1, 100, 1, 2, 750}, BookingCase{0, 2, 75, 2, 2, 500},
                                           BookingCase{0, 3, 50, 3, 2, 250}, BookingCase{0, 4, 0, 0, 1, 0},
                                           // A podium race again: money only.
                                           BookingCase{1, 1, 0, 1, 1, 750}, BookingCase{2, 1, 0, 2, 1, 750},
                                           BookingCase{3, 2, 0, 3, 1, 500}, BookingCase{1, 4, 0, 1, 1, 0},
                                           // A stored 4 counts like no podium.
                                           BookingCase{4, 2, 75, 2, 2, 500}));

// The fourth place pays 0 and stores nothing, so the second place is the first podium: 75 points,
// 350 + 500 = 850 money, and race 2 opens.
TEST_F(Career, FourthThenSecondPlaceBooksTheSecondAsTheFirstPodium) {
    bookRaceResult(1, 4);
    bookRaceResult(1, 2);
    EXPECT_EQ(career.careerPoints, 75);
    EXPECT_EQ(career.money, 850);
    EXPECT_EQ(career.openRaces, 2);
}

// openRaces does not go past 15, but slot 15 (index 14) still records the place.
TEST_F(Career, OpenRacesStopAtFifteen) {
    career.openRaces = 15;
    bookRaceResult(15, 1);
    EXPECT_EQ(career.openRaces, 15);
    EXPECT_EQ(career.racePlace[14], 1);
}

TEST_F(Career, PointsAndMoneyStopAtTheLargestSavedValues) {
    // The largest values the career file may hold: a booking adds nothing past them (and no sum
    // overflows), so what is saved afterwards is still a career the start-up check accepts.
    career.careerPoints = maxCareerPoints - 10;
    career.money = maxMoney - 100;
    // Adding 100 points and 750 money would pass both limits, so both values are clamped.
    bookRaceResult(3, 1);
    EXPECT_EQ(career.careerPoints, maxCareerPoints);
    EXPECT_EQ(career.money, maxMoney);
    career.racePlace[3] = 4;   // a stored 4 counts as no podium yet
    // Slot 4 counts as no podium, so points are booked again and clamped again.
    bookRaceResult(4, 1);
    EXPECT_EQ(career.careerPoints, maxCareerPoints);
    EXPECT_EQ(career.money, maxMoney);
    int32_t values[careerValueCount];
    // An empty problem string from careerRecordProblem means the packed record would pass the
    // check.
    packCareerRecord(values);
    EXPECT_EQ(careerRecordProblem(values), "");
}

// Races 0 and 99 each still book 100 first-podium points, which gives 200. No racePlace slot is
// written for either.
TEST_F(Career, ARaceNumberOutsideTheSlotsWritesNoSlot) {
    bookRaceResult(0, 1);
    bookRaceResult(99, 1);
    EXPECT_EQ(career.careerPoints, 200);
    for (int32_t p : career.racePlace)
        EXPECT_EQ(p, 0);
}

// ---- Unlocking ---------------------------------------------------------------------------------

struct UnlockCase {
    int32_t pointsBefore;
    int place;
    int highestUnlocked;   // every car up to this one is open afterwards, none beyond
    bool newCar;
};

class Unlocking : public Career, public ::testing::WithParamInterface<UnlockCase> {};

// The cases place the thresholds as follows: car 4 at 200, 5 at 300, 6 at 450, 7 at 600, 8 at 750,
// 9 at 900, 10 at 1050 and 11 at 1200. Reaching a threshold exactly opens the car. So 1149 + 50 =
// 1199 stays at car 10, while 1150 + 50 opens car 11.
TEST_P(Unlocking, PointsOpenCarsAtTheirThresholds) {
    const UnlockCase& c = GetParam();
    career.careerPoints = c.pointsBefore;
    // Race 3's slot is empty after the reset, so the place books its podium points before the
    // unlocking runs.
    bookRaceResult(3, c.place);
    for (int car = 0; car < careerCarTypes; ++car)
        EXPECT_EQ(career.carUnlocked[car], car <= c.highestUnlocked) << "car " << car;
    EXPECT_EQ(career.newCarUnlocked, c.newCar);
}

INSTANTIATE_TEST_SUITE_P(Cases, Unlocking,
                         ::testing::Values(UnlockCase{0, 1, 3, false}, UnlockCase{99, 4, 3, false},
                                           UnlockCase{150, 1, 4, true},   // 150 -> 250
                                           UnlockCase{125, 1, 4, true},   // exactly 225: over 200
                                           UnlockCase{100, 1, 4, true},   // exactly 200
                                           UnlockCase{250, 3, 5, true},   // exactly 300
                                           UnlockCase{400, 3, 6, true},   // exactly 450
                                           UnlockCase{525, 2, 7, true},   // exactly 600
                                           UnlockCase{700, 3, 8, true}, UnlockCase{850, 3, 9, true},
                                           UnlockCase{1000, 3, 10, true}, UnlockCase{1149, 3, 10, true},
                                           UnlockCase{1150, 3, 11, true},
                                           // A points total read from a file opens every car it has earned at once.
                                           UnlockCase{1400, 4, 11, true}));

// ---- Leaving the results -----------------------------------------------------------------------

TEST_F(Career, ACareerRaceReturnsToTheGarageWithTheHighestOpenRace) {
    // A career race goes to the garage at career.openRaces (4 here, not the race just driven),
    // keeps the car, and clears careerRace and resultsPending.
    session.careerRace = true;
    session.resultsPending = true;
    session.raceNumber = 2;
    session.playerCar = 3;
    career.openRaces = 4;
    leaveResults();
    EXPECT_EQ(session.gameState, GameState::Garage);
    EXPECT_EQ(session.raceNumber, 4);
    EXPECT_EQ(session.playerCar, 3);
    EXPECT_FALSE(session.careerRace);
    EXPECT_FALSE(session.resultsPending);
}

// A quick race resets the race to 1 and the car to 0 and goes to the main menu.
TEST_F(Career, AQuickRaceReturnsToTheMainMenuWithCarZeroAndRaceOne) {
    session.careerRace = false;
    session.raceNumber = 7;
    session.playerCar = 5;
    leaveResults();
    EXPECT_EQ(session.gameState, GameState::MainMenu);
    EXPECT_EQ(session.raceNumber, 1);
    EXPECT_EQ(session.playerCar, 0);
}

// bookPendingResult books only while resultsPending is set and clears it. The repeated call
// therefore adds nothing: 100 points and 350 + 750 = 1100 money.
TEST_F(Career, TheResultIsBookedOnceAndOnlyForACareerRace) {
    session.resultsPending = true;
    session.raceNumber = 1;
    bookPendingResult(1);
    bookPendingResult(1);
    EXPECT_EQ(career.careerPoints, 100);
    EXPECT_EQ(career.money, 1100);
    EXPECT_FALSE(session.resultsPending);
    bookPendingResult(1);   // a quick race never sets resultsPending
    EXPECT_EQ(career.money, 1100);
}

} // namespace

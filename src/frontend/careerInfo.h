// The career's rules in words for the career screens: the player's money and points, what a
// tuning packet costs and gives or what opens it, what a race pays, and what opens a locked car.
// Every number comes from the rules in careerRules.cpp, so the screens say what the game does.
#pragma once

#include <string>
#include <vector>

// "Money: 700".
std::string moneyLine();
// What improves with one packet, in players' words: "+5% power, max speed, suspension".
std::string packetImprovementLine();

// The lines about packet 0..5 of `car` as the tuning screen's last offer shows it
// (career.packetOffer): its name, then "Price 350", "Fitted", or "Locked" with the money at which
// the offer takes it in, then what it improves. Empty for a packet or car out of range.
std::vector<std::string> packetInfoLines(int car, int packet);
// The money at which packet 0..5 of `car`, not bought yet, goes on offer: the offer takes the
// first money / 350 packets not yet bought, so the packet's place among those decides. -1 for a
// packet that is bought (or holds another stored value) and for values out of range.
int packetOpeningMoney(int car, int packet);

// The garage's lines about a locked car: for the shown `car` if it is locked, else for the car
// that "Car >" would move to if that one is locked (the arrows never move onto a locked car).
// The points it needs and the player's points; empty when neither car is locked.
std::vector<std::string> lockedCarLines(int car);

// The city map's lines about career race `race` (1..15): its number, the money and points each
// place 1..4 pays now, and whether its first podium is booked already. Empty out of range.
std::vector<std::string> racePrizeLines(int race);

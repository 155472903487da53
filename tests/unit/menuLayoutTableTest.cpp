// The menu layout table: on each screen the items that light up have their own hover flag and
// their own piece of the screen, so one cursor position lights at most one item and the click
// test (first item that holds the cursor) never has to choose between two.
#include "frontend/frontend.h"
#include "frontend/menuLayout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

bool overlap(const Rect& a, const Rect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

struct ScreenCase {
    const char* name;
    GameState screen;
    std::size_t items;
};

class MenuLayoutTable : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(MenuLayoutTable, ItemsHaveTheirOwnFlagAndPlace) {
    const ScreenCase& c = GetParam();
    const auto items = hoverItems(c.screen);
    EXPECT_EQ(items.size(), c.items);
    std::set<int> flags;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItem& item = items[i];
        const std::string where = std::string(c.name) + " item " + std::to_string(i);
        EXPECT_GE(item.hoverFlag, 0) << where;
        EXPECT_LT(item.hoverFlag, hoverFlagCount) << where;
        EXPECT_TRUE(flags.insert(item.hoverFlag).second) << where << " shares flag " << item.hoverFlag;
        EXPECT_LT(item.rect.left, item.rect.right) << where;
        EXPECT_LT(item.rect.top, item.rect.bottom) << where;
        EXPECT_GE(item.rect.left, 0) << where;
        EXPECT_LT(item.rect.bottom, 600) << where;
        for (std::size_t j = i + 1; j < items.size(); ++j)
            EXPECT_FALSE(overlap(item.rect, items[j].rect)) << where << " overlaps item " << j;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuLayoutTable,
                         ::testing::Values(ScreenCase{"main", GameState::MainMenu, 4},
                                           ScreenCase{"quit", GameState::QuitConfirm, 2},
                                           ScreenCase{"series", GameState::RacingSeries, 3},
                                           ScreenCase{"garage", GameState::Garage, 5},
                                           ScreenCase{"tuning", GameState::Tuning, 7},
                                           ScreenCase{"raceChoice", GameState::SelectRace, 4},
                                           ScreenCase{"pause", GameState::Pause, 3},
                                           ScreenCase{"options", GameState::Options, 2}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(MenuLayoutTable, TheRaceHasNoItems) { EXPECT_TRUE(hoverItems(GameState::Race).empty()); }

TEST(MenuLayoutTable, OptionSettingsLieApartFromTheColumn) {
    // The settings answer clicks only; they must not reach under the Apply and Back buttons.
    for (const MenuItem& setting : {optionsItems::resolution, optionsItems::colorDepth, optionsItems::depthBuffer,
                                    optionsItems::sound, optionsItems::music}) {
        EXPECT_EQ(setting.hoverFlag, -1);
        for (const MenuItem& button : optionsItems::column)
            EXPECT_FALSE(overlap(setting.rect, button.rect)) << button.caption;
    }
}

}  // namespace

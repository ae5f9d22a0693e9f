// The overview rows as data: I/O kinds, names, layouts.
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "core/Overview.h"
#include "tests/support/SimFixture.h"

using namespace talvo;

namespace {
// Resets the program state and the overview before each test and the overview again after it, so
// rows drawn by one test never reach the next.
struct OverviewTest : ::testing::Test {
    OverviewTest() {
        test::resetProgramState();
        Overview().reset();
    }
    ~OverviewTest() override { Overview().reset(); }
    // Dereferences Overview().row without a null check, so only slot numbers the overview holds
    // may be passed.
    OverviewRow& row(int n) { return *Overview().row(n); }
};

// Counts the visible cells among the first n; callers pass an offset pointer for a sub-range, e.g.
// lamps.data() + 16 with n 16 covers lamps 17 to 32.
int countVisible(const OverviewCell* cells, int n) {
    int c = 0;
    for (int i = 0; i < n; ++i) c += cells[i].visible ? 1 : 0;
    return c;
}
}  // namespace

TEST_F(OverviewTest, IoKindNameAndColours) {
    struct Case {
        std::string code, status;
        std::uint32_t statusColor;
        std::string name;
        std::uint32_t nameColor;
    };
    // HQ2 gets a blue name but no status, while NONE and UNKNOWN get the system text colour on
    // both cells; "Q-5" and "GBH11232" show the gateway and power naming.
    const Case cases[] = {
        {"BW4", "IN", colors::Blue, "BW4", colors::Blue},
        {"KR8", "IN", colors::Blue, "KR8", colors::Blue},
        {"LQ4", "OUT", colors::DarkRed, "LQ4", colors::Blue},
        {"JH16", "OUT", colors::DarkRed, "JH16", colors::Blue},
        {"JOV16", "IN/OUT", colors::Black, "JOV16", colors::Blue},
        {"IK16", "IN/OUT", colors::Black, "IK16", colors::Blue},
        {"FS2", "IN/OUT", colors::Black, "FS2", colors::Blue},
        {"Q-5", "IN/OUT", colors::Black, "Q(5)", colors::Blue},
        {"GBH11232", "IN", colors::Blue, "GBH1123/D(2)", colors::Blue},
        {"HQ2", "", colors::SysWindowText, "HQ2", colors::Blue},
        {"NONE", "", colors::SysWindowText, "NONE", colors::SysWindowText},
        {"UNKNOWN", "", colors::SysWindowText, "UNKNOWN", colors::SysWindowText},
    };
    // The reset is needed because a family without a kind leaves the status cell as it was, so the
    // previous case's caption would stay.
    for (const Case& c : cases) {
        Overview().reset();
        SetCardIoKind(3, c.code);
        EXPECT_EQ(row(3).status.caption, c.status) << c.code;
        EXPECT_EQ(row(3).status.foreColor, c.statusColor) << c.code;
        EXPECT_EQ(row(3).type.caption, c.name) << c.code;
        EXPECT_EQ(row(3).type.foreColor, c.nameColor) << c.code;
    }
}

TEST_F(OverviewTest, KindOfAnUnlistedFamilyLeavesTheCellAsItWas) {
    // BW4 first sets "IN", so the unchanged caption after HQ2 is told apart from an empty cell.
    SetCardIoKind(1, "BW4");
    SetCardIoKind(1, "HQ2");
    EXPECT_EQ(row(1).status.caption, "IN");
}

TEST_F(OverviewTest, PowerAndGatewayNames) {
    // A suffix of 1 or 2 becomes "/D(n)"; a 4, no suffix or two digits leave the code as it is,
    // yet the sub-type of "GBH11233" still reads as 3.
    const std::pair<std::string, std::string> power[] = {
        {"GBH11232", "GBH1123/D(2)"}, {"GBH11231", "GBH1123/D(1)"}, {"GBH11234", "GBH11234"},
        {"GBH1123", "GBH1123"},       {"GBH112320", "GBH112320"},
    };
    for (const auto& [code, name] : power) EXPECT_EQ(GetPowerCardName(code), name) << code;
    EXPECT_EQ(GetPowerCardSubType("GBH11233"), 3);
    EXPECT_EQ(GetPowerCardSubType("GBH1123"), 0);

    // After the dash a digit gives its own number and capital letters count on from 10 ("QX-B" is
    // 11, "QX-G" is 16); "-0", "-H" and lower case stay unchanged, and "Q5" without a dash gives
    // "(5)".
    const std::pair<std::string, std::string> gateway[] = {
        {"QX-5", "QX(5)"}, {"QX-B", "QX(11)"}, {"QX-A", "QX(10)"}, {"QX-G", "QX(16)"},
        {"QX-0", "QX-0"},  {"QX-H", "QX-H"},   {"QX-b", "QX-b"},   {"Q", "Q"},
        {"Q5", "(5)"},
    };
    for (const auto& [code, name] : gateway) EXPECT_EQ(GetGatewayCardName(code), name) << code;
}

TEST_F(OverviewTest, RowLayoutByFamily) {
    struct Case {
        std::string code;
        int lamps1to8, lamps9to16, lamps17to32, values, wide;
    };
    const Case cases[] = {
        {"JO8", 8, 0, 0, 0, 0},    {"JH8", 8, 0, 0, 0, 0},    {"JO16", 8, 8, 0, 0, 0}, {"KR4", 8, 8, 0, 0, 0},
        {"JO64", 8, 8, 16, 0, 0},  {"KR8", 8, 8, 16, 0, 0},   {"IK16", 8, 8, 16, 0, 0}, {"KE16", 0, 0, 0, 8, 0},
        {"NONE", 0, 0, 0, 8, 0},   {"BW4", 0, 0, 0, 8, 0},    {"QX(12)", 0, 0, 0, 8, 0},
        // Families whose own screens lay out the row: nothing until such a screen registers.
        {"JOV16", 0, 0, 0, 0, 0},  {"UJ8", 0, 0, 0, 0, 0},    {"IY8", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Each case is drawn right after an IY8 layout, so its counts never depend on the case
        // before it.
        ShowChData("IY8", 2);  // start from another layout each time
        ShowChData(c.code, 2);
        const OverviewRow& r = row(2);
        EXPECT_EQ(countVisible(r.lamps.data(), 8), c.lamps1to8) << c.code;
        EXPECT_EQ(countVisible(r.lamps.data() + 8, 8), c.lamps9to16) << c.code;
        EXPECT_EQ(countVisible(r.lamps.data() + 16, 16), c.lamps17to32) << c.code;
        EXPECT_EQ(countVisible(r.values.data(), 8), c.values) << c.code;
        EXPECT_EQ(countVisible(r.wide.data(), 4), c.wide) << c.code;
    }
}

TEST_F(OverviewTest, SelfFilledRowFamilyOfAModelCode) {
    // A dash suffix is dropped ("JOV16-2" gives "JOV16"), while shorter codes or other endings
    // such as "IY16" and "IY4A" give no family.
    const struct {
        std::string code, family;
    } cases[] = {
        {"JOV16", "JOV16"}, {"JOV16-2", "JOV16"}, {"UJ8", "UJ8"}, {"IY8", "IY8"},
        {"JOV", ""},        {"IY16", ""},         {"IY4A", ""},   {"UJ", ""},
        {"BW4", ""},        {"", ""},             {"NONE", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(SelfFilledRowFamily(c.code), c.family) << c.code;
}

TEST_F(OverviewTest, RegisteredFamilyLaysOutItsOwnRow) {
    int called = 0;
    // The handler gets the slot being shown; here it makes all four wide cells visible.
    RegisterOverviewRowHandler("IY8", {[&](int slot) {
                                           ++called;
                                           for (auto& w : Overview().row(slot)->wide) w.visible = true;
                                       },
                                       nullptr});
    ShowChData("IY8", 4);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(countVisible(row(4).wide.data(), 4), 4);
    // Showing BW4 in the same slot hides the wide cells again and shows eight values, so a
    // handler's layout does not outlast its family.
    ShowChData("BW4", 4);
    EXPECT_EQ(countVisible(row(4).wide.data(), 4), 0);
    EXPECT_EQ(countVisible(row(4).values.data(), 8), 8);
    // Registers an empty entry for IY8, the state the layout test expects of a family without its
    // own screen.
    RegisterOverviewRowHandler("IY8", {});
}

// The old fault: lamps 17 to 32 (and the wide values) kept the colours and
// values of the card before, on the 32-point rows after a reconnect.
TEST_F(OverviewTest, ClearRowBlanksEveryCaptionAndEveryLamp) {
    OverviewRow& r = row(5);
    r.status.caption = "IN";
    r.type.caption = "BW4";
    for (auto& v : r.values) v.caption = "12";
    for (auto& w : r.wide) w.caption = "w";
    for (auto& l : r.lamps) l.backColor = colors::Red;
    // Lamp 1 is made visible to show that clearing resets captions and colours, every lamp up to
    // 32 back to SysMenu, but leaves visibility alone.
    r.lamps[0].visible = true;
    ClearOverviewRow(5);
    EXPECT_EQ(r.status.caption, "");
    EXPECT_EQ(r.type.caption, "");
    for (const auto& v : r.values) EXPECT_EQ(v.caption, "");
    for (const auto& w : r.wide) EXPECT_EQ(w.caption, "");
    for (std::size_t k = 0; k < r.lamps.size(); ++k) EXPECT_EQ(r.lamps[k].backColor, colors::SysMenu) << k + 1;
    EXPECT_TRUE(r.lamps[0].visible);
}

TEST_F(OverviewTest, ActivateNamesAndLaysOutRowsFromTheRecords) {
    // "QX-C" becomes "QX(12)" and "GBH11233" becomes "GBH1123/D(3)" on activation, while row 1
    // gets the eight lamps of JO8.
    G().CardRecords.get(1)->CardType = "JO8";
    G().CardRecords.get(2)->CardType = "QX-C";
    G().CardRecords.get(3)->CardType = "GBH11233";
    int changes = 0;
    // The listener is detached before the checks; activation is expected to report at least 16 row
    // changes.
    Overview().setListener([&](int) { ++changes; });
    OverviewActivate();
    Overview().setListener(nullptr);
    EXPECT_EQ(row(1).type.caption, "JO8");
    EXPECT_EQ(countVisible(row(1).lamps.data(), 32), 8);
    EXPECT_EQ(row(2).type.caption, "QX(12)");
    EXPECT_EQ(countVisible(row(2).values.data(), 8), 8);
    EXPECT_EQ(row(3).type.caption, "GBH1123/D(3)");
    EXPECT_GE(changes, 16);
}

TEST_F(OverviewTest, PointColourOnlyForPointsOneToThirtyTwo) {
    // Point 32 maps to lamp index 31; points 33 and 0 and slot 17 are ignored, so lamp 1 of slot 1
    // keeps SysMenu.
    SetOverviewPointColor(1, 32, colors::Red);
    SetOverviewPointColor(1, 33, colors::Red);
    SetOverviewPointColor(1, 0, colors::Red);
    SetOverviewPointColor(17, 1, colors::Red);
    EXPECT_EQ(row(1).lamps[31].backColor, colors::Red);
    EXPECT_EQ(row(1).lamps[0].backColor, colors::SysMenu);
}

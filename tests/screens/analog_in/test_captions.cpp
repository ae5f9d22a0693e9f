// What a download names of the analog input screens (scaled, temperature,
// percent, tare/load, base-scaled and alarm input): every setting by the
// caption the screen shows it under, never by its place on the card. A
// download right after Connect (nothing read, loaded or typed) sends no
// setting and names every one.
#include <gtest/gtest.h>

#include "screens/analog_in/TemperatureScreen.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/MessageSize.h"

using namespace talvo;

namespace {

class InputCaptionsTest : public test::ScreenTest {};

// The settings a download's ending names, a line each, as spelled out here.
std::string lines(std::initializer_list<const char*> named) {
    std::string out;
    for (const char* n : named) out += (out.empty() ? "" : "\n") + std::string(n);
    return out;
}

}  // namespace

// Each family's screen names every setting once, its channels as a range, in
// the order the screen shows them, on one screen.
// Each by the caption the screen shows then: "Un used" where the column is so
// headed, and the BW16's adjusts, off view, by the button that shows them.
// The BW16's adjust pair off view comes where its button is, below the table,
// after the Unused column.
TEST_F(InputCaptionsTest, AFreshDownloadSendsNothingAndNamesEverySettingByItsCaption) {
    struct Case {
        const char* screen;
        int slot;  // of the default station
        std::string named;
    };
    const Case cases[] = {
        {"BW4", 1,
         lines({"Zero Scale, Ch.1-4", "Zero Adjust, Ch.1-4", "Full Scale, Ch.1-4", "Full Adjust, Ch.1-4",
                "Unused, Ch.1-4"})},
        {"BW8", 2,
         lines({"Zero Scale, Ch.1-8", "Full Scale, Ch.1-8", "Zero Adjust, Ch.1-8", "Full Adjust, Ch.1-8",
                "Unused, Ch.1-8"})},
        {"BW16", 3,
         lines({"Z-Scale, Ch.1-16", "F-Scale, Ch.1-16", "Unused, Ch.1-16", "Adjust: Z-Adjust, Ch.1-16",
                "Adjust: F-Adjust, Ch.1-16"})},
        {"HG4", 4,
         lines({"Zero Scale, Ch.1-4", "Zero Adjust, Ch.1-4", "Zero Base, Ch.1-4", "Full Scale, Ch.1-4",
                "Full Adjust, Ch.1-4", "Full Base, Ch.1-4", "Unused, Ch.1-4", "Limit"})},
        {"HG8 without the limit", 5,
         lines({"Zero Scale, Ch.1-8", "Full Scale, Ch.1-8", "Zero Adjust, Ch.1-8", "Full Adjust, Ch.1-8",
                "Zero Base, Ch.1-8", "Full Base, Ch.1-8", "Unused, Ch.1-8"})},
        {"HG8A", 6,
         lines({"Zero Scale, Ch.1-8", "Full Scale, Ch.1-8", "Zero Adjust, Ch.1-8", "Full Adjust, Ch.1-8",
                "Zero Base, Ch.1-8", "Full Base, Ch.1-8", "Unused, Ch.1-8", "Limit"})},
        // A channel's flag between its zero and full rows: its pairs are read
        // as columns; bases and lead wires on channels 1 to 4 only.
        {"BWT8", 7,
         lines({"Unused, Ch.1-8", "Zero Scale, Ch.1-8", "Full Scale, Ch.1-8", "Zero Adjust, Ch.1-8",
                "Full Adjust, Ch.1-8", "Zero Base, Ch.1-4", "Full Base, Ch.1-4", "Leadwire Resistance, Ch.1-4"})},
        {"EK4", 8,
         lines({"Unused, Ch.1-4", "Zero Scale, Ch.1-4", "Full Scale, Ch.1-4", "Zero Base, Ch.1-4",
                "Full Base, Ch.1-4"})},
        {"EK8", 9,
         lines({"Unused, Ch.1-8", "Zero Scale, Ch.1-8", "Full Scale, Ch.1-8", "Zero Base, Ch.1-8",
                "Full Base, Ch.1-8"})},
        {"ZN2", 10,
         lines({"Zero Scale, Ch.1, 2", "Zero Adjust, Ch.1, 2", "Full Scale, Ch.1, 2", "Full Adjust, Ch.1, 2",
                "Tare ratio, Ch.1, 2", "Load ratio, Ch.1, 2", "Th.Adjust, Ch.1, 2", "Unused, Ch.1, 2"})},
        {"FD4", 11,
         lines({"Unused, Ch.1-4", "Zero Scale, Ch.1-4", "Full Scale, Ch.1-4", "Zero Adjust, Ch.1-4",
                "Full Adjust, Ch.1-4", "Zero Base, Ch.1-4", "Full Base, Ch.1-4"})},
        {"FD8", 12,
         lines({"Un used, Ch.1-8", "Zero Scale, Ch.1-8", "Full Scale, Ch.1-8", "Zero Adjust, Ch.1-8",
                "Full Adjust, Ch.1-8", "Zero Base, Ch.1-8", "Full Base, Ch.1-8"})},
        {"KR4", 13,
         lines({"Power ON", "Delay Time", "Hold Time", "Unused, Ch.1-4", "Hyst., Ch.1-4", "A1 Alarm Level, Ch.1-4",
                "A1 H/L, Ch.1-4", "A3 Alarm Level, Ch.1-4", "A3 H/L, Ch.1-4", "A2 Alarm Level, Ch.1-4",
                "A2 H/L, Ch.1-4", "A4 Alarm Level, Ch.1-4", "A4 H/L, Ch.1-4"})},
        {"KR8", 14,
         lines({"Power ON", "Delay Time", "Hold Time", "Un used, Ch.1-8", "Hyst., Ch.1-8",
                "Alarm1 Cond. Level, Ch.1-8", "Alarm1 Cond. Dir, Ch.1-8", "Alarm2 Cond. Level, Ch.1-8",
                "Alarm2 Cond. Dir, Ch.1-8", "Alarm3 Cond. Level, Ch.1-8", "Alarm3 Cond. Dir, Ch.1-8",
                "Alarm4 Cond. Level, Ch.1-8", "Alarm4 Cond. Dir, Ch.1-8"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        cardList()->setCurrentIndex(0);
        auto* s = pick(c.slot);
        ASSERT_NE(s, nullptr);
        settle(s);
        // The limit box shows neither on nor off while nothing was read.
        if (auto* t = dynamic_cast<screens::TemperatureScreen*>(s); t && t->HasLimitFunction()) {
            EXPECT_EQ(t->chkLimit->checkState(), Qt::PartiallyChecked);
        }
        sim.clearFrames();
        messages.shown.clear();
        download(s);
        // Only the card select and the group openings are written.
        for (const std::string& f : stamped()) {
            const std::string item = f.substr(f.find('/') + 1, f.find(':') - f.find('/') - 1);
            EXPECT_TRUE(item == "01" || (f.find("|00/41:") != std::string::npos)) << f;
        }
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, ui::kLeftAsTheyAreText + c.named);
        EXPECT_TRUE(test::FitsOnOneScreen(messages.shown[0].text))
            << test::InformationBoxSize(messages.shown[0].text).height() << " px high";
        const std::string list = messages.shown[0].text.substr(std::string(ui::kLeftAsTheyAreText).size());
        for (std::size_t at = 0; at != std::string::npos;) {
            EXPECT_NE(list.compare(at, 5, "Item "), 0) << list.substr(at);
            at = list.find('\n', at);
            if (at != std::string::npos) at += 1;
        }
    }
}

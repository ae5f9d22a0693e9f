// What a download names of the analog input screens (scaled, temperature,
// percent, tare/load, base-scaled and alarm input): every setting by the
// caption the screen shows it under, never by its place on the card. A
// download right after Connect (nothing read, loaded or typed) sends no
// setting and names every one.
#include <gtest/gtest.h>

#include "screens/analog_in/TemperatureScreen.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/screens/analog_in/LeftList.h"
#include "tests/support/MessageSize.h"

using namespace talvo;

namespace {

class InputCaptionsTest : public test::ScreenTest {};

using Named = std::vector<std::pair<std::string, int>>;  // caption, channels (0: a setting of the card)

Named everyChannel(std::initializer_list<std::string> captions, int n) {
    Named out;
    for (const std::string& c : captions) out.emplace_back(c, n);
    return out;
}

Named operator+(Named a, const Named& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// In the order the screens show them: row by row, each from left to right.
const std::initializer_list<std::string> kScaled = {"Zero Scale", "Zero Adjust", "Full Scale", "Full Adjust", "Unused"};
// The scale, adjust and base pairs and the Unused flag, as the temperature and base-scaled screens hold them.
const std::initializer_list<std::string> kTemperature = {"Zero Scale", "Zero Adjust", "Zero Base", "Full Scale",
                                                         "Full Adjust", "Full Base",  "Unused"};
// The same as columns of a row per channel.
const std::initializer_list<std::string> kColumns = {"Zero Scale", "Full Scale", "Zero Adjust", "Full Adjust", "Unused"};
const std::initializer_list<std::string> kTemperatureColumns = {"Zero Scale", "Full Scale", "Zero Adjust",
                                                                "Full Adjust", "Zero Base",  "Full Base", "Unused"};
const Named kTimes = {{"Power ON", 0}, {"Delay Time", 0}, {"Hold Time", 0}};

}  // namespace

// Each family's screen names every setting once, its channels as a range, in
// the order the screen shows them, on one screen. (Changed on purpose: the
// settings came in the order the download met them, each channel named on its
// own: about 80 names for a 16-channel card.)
// Each by the caption the screen shows then: "Un used" where the column is so
// headed, and the BW16's adjusts, off view, by the button that shows them.
// (Changed on purpose: FD8 and KR8 named "Unused", the BW16 its adjust
// columns by headings the scale view does not show.)
TEST_F(InputCaptionsTest, AFreshDownloadSendsNothingAndNamesEverySettingByItsCaption) {
    struct Case {
        const char* screen;
        int slot;  // of the default station
        Named named;
    };
    const Case cases[] = {
        {"BW4", 1, everyChannel(kScaled, 4)},
        {"BW8", 2, everyChannel(kColumns, 8)},
        // The adjust pair not on view comes after the scale pair it takes turns
        // with, named by the button that shows it.
        {"BW16", 3, everyChannel({"Z-Scale", "F-Scale", "Adjust: Z-Adjust", "Adjust: F-Adjust", "Unused"}, 16)},
        {"HG4", 4, everyChannel(kTemperature, 4) + Named{{"Limit", 0}}},
        {"HG8 without the limit", 5, everyChannel(kTemperatureColumns, 8)},
        {"HG8A", 6, everyChannel(kTemperatureColumns, 8) + Named{{"Limit", 0}}},
        // A channel's flag between its zero and full rows: its pairs are read as columns.
        {"BWT8", 7,  // bases and lead wires on channels 1 to 4 only
         everyChannel({"Unused", "Zero Scale", "Full Scale", "Zero Adjust", "Full Adjust"}, 8) +
             everyChannel({"Zero Base", "Full Base", "Leadwire Resistance"}, 4)},
        {"EK4", 8, everyChannel({"Unused", "Zero Scale", "Full Scale", "Zero Base", "Full Base"}, 4)},
        {"EK8", 9, everyChannel({"Unused", "Zero Scale", "Full Scale", "Zero Base", "Full Base"}, 8)},
        {"ZN2", 10,
         everyChannel({"Zero Scale", "Zero Adjust", "Full Scale", "Full Adjust", "Tare ratio", "Load ratio",
                       "Th.Adjust", "Unused"},
                      2)},
        {"FD4", 11, everyChannel({"Unused", "Zero Scale", "Full Scale", "Zero Adjust", "Full Adjust", "Zero Base",
                                  "Full Base"}, 4)},
        {"FD8", 12, everyChannel({"Un used", "Zero Scale", "Full Scale", "Zero Adjust", "Full Adjust", "Zero Base",
                                  "Full Base"}, 8)},
        {"KR4", 13,
         kTimes + everyChannel({"Unused", "Hyst.", "A1 Alarm Level", "A1 H/L", "A3 Alarm Level", "A3 H/L",
                                "A2 Alarm Level", "A2 H/L", "A4 Alarm Level", "A4 H/L"},
                               4)},
        {"KR8", 14,
         kTimes + everyChannel({"Un used", "Hyst.", "Alarm1 Cond. Level", "Alarm1 Cond. Dir", "Alarm2 Cond. Level",
                                "Alarm2 Cond. Dir", "Alarm3 Cond. Level", "Alarm3 Cond. Dir", "Alarm4 Cond. Level",
                                "Alarm4 Cond. Dir"},
                               8)},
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
        EXPECT_EQ(messages.shown[0].text, test::LeftMessage(test::LeftList(c.named)));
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

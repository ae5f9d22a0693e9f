// The scale-and-base input screens with 4 and 8 channels: where each setting
// lives on the card and in the record, the download's acceptance of any text,
// the percent readout, and transfers that lose the card.
#include <gtest/gtest.h>

#include "core/Index.h"
#include "screens/analog_in/frmEK.h"
#include "tests/screens/ScreenFixture.h"

using namespace talvo;
using namespace talvo::screens;
using Boxes = std::vector<QLineEdit*> PercentInputScreen::*;

namespace {

// A setting: item 2ch + itemBase of its group, Param(2ch + paramBase) on EK4 / EK8.
struct EkField {
    // Prefix for the marking values ekAt builds, so "zb" on channel 3 gives "zb3".
    const char* name;
    // Picks the screen's box vector for this setting; the tests index it through ChannelAt(ch).
    Boxes boxes;
    const char* group;
    // Traced: zs on channel 1 is item 2+40=42 of group 01 and Param 2-1=1; zb on channel 2 of an
    // EK8 is item 4+8=12 of group 02 and Param 4+15=19.
    int itemBase, paramBase4, paramBase8;
};
// Each channel's two scales fill Params 1 to 2n and its two bases the 2n after them (9..16 on EK4,
// 17..32 on EK8).
const EkField kEkFields[] = {
    {"zs", &PercentInputScreen::txtZScale, "01", 40, -1, -1},
    {"fs", &PercentInputScreen::txtFScale, "01", 41, 0, 0},
    {"zb", &PercentInputScreen::txtZBase, "02", 8, 7, 15},
    {"fb", &PercentInputScreen::txtFBase, "02", 9, 8, 16},
};

struct Card {
    int slot, n;
    // The card's channel count chooses the base, so the same field lands on different Params on
    // EK4 and EK8.
    int param(const EkField& f, int ch) const { return 2 * ch + (n == 4 ? f.paramBase4 : f.paramBase8); }
};
// EK4 sits in slot 8 and EK8 in slot 9 of the default station.
const Card kCards[] = {{8, 4}, {9, 8}};

std::string ekAt(const std::string& prefix, int ch) { return prefix + std::to_string(ch); }
// Builds a fault under which the simulator gives no answer to `frame` on that card within `group`.
k6sim::Fault silence(const std::string& frame, int card, const std::string& group) {
    k6sim::Fault f;
    f.frame = frame;
    f.card = card;
    f.group = group;
    f.action = k6sim::FaultAction::Silence;
    return f;
}

class EkTest : public test::ScreenTest {};

}  // namespace

TEST_F(EkTest, UploadAndDownloadLayoutOnFourAndEightChannels) {
    for (const Card& c : kCards) {
        SCOPED_TRACE(c.n);
        for (int ch = 1; ch <= c.n; ++ch) {
            for (const EkField& f : kEkFields) sim.setValue(c.slot, f.group, 2 * ch + f.itemBase, ekAt(f.name, ch));
            // Each channel's Unused flag is item ch+41 of group 02 and ChOption[ch]; odd channels
            // start at "1" so a swapped channel shows.
            sim.setValue(c.slot, "02", ch + 41, ch % 2 ? "1" : "0");
        }
        auto* s = pick<PercentInputScreen>(c.slot);
        EXPECT_EQ(s->modelFrame()->title(), c.n == 4 ? "EK4" : "EK8");
        upload(s);
        const CardRecord& r = record(c.slot);
        for (int ch = 1; ch <= c.n; ++ch) {
            SCOPED_TRACE(ch);
            for (const EkField& f : kEkFields) {
                EXPECT_EQ(text((s->*f.boxes)[ChannelAt(ch)]), ekAt(f.name, ch)) << f.name;
                EXPECT_EQ(r.Param[c.param(f, ch)], ekAt(f.name, ch)) << f.name;
            }
            EXPECT_EQ(text(s->txtEnable[ChannelAt(ch)]), ch % 2 ? "1" : "0");
            EXPECT_EQ(r.ChOption[ch], ch % 2 ? "1" : "0");
        }
        // The Param just past the last base (17 on EK4, 33 on EK8) must stay untouched.
        EXPECT_EQ(r.Param[4 * c.n + 1], "");
        EXPECT_EQ(window->progress(), c.n == 4 ? 10 : 12);

        for (int ch = 1; ch <= c.n; ++ch) {
            // The "n" prefix makes every downloaded value differ from the uploaded one, and the
            // flags are inverted for the same reason.
            for (const EkField& f : kEkFields) type((s->*f.boxes)[ChannelAt(ch)], ekAt(std::string("n") + f.name, ch));
            type(s->txtEnable[ChannelAt(ch)], ch % 2 ? "0" : "1");
        }
        download(s);
        for (int ch = 1; ch <= c.n; ++ch) {
            SCOPED_TRACE(ch);
            for (const EkField& f : kEkFields) {
                EXPECT_EQ(sim.value(c.slot, f.group, 2 * ch + f.itemBase), ekAt(std::string("n") + f.name, ch)) << f.name;
                EXPECT_EQ(r.Param[c.param(f, ch)], ekAt(std::string("n") + f.name, ch)) << f.name;
            }
            EXPECT_EQ(sim.value(c.slot, "02", ch + 41), ch % 2 ? "0" : "1");
            EXPECT_EQ(r.ChOption[ch], ch % 2 ? "0" : "1");
        }
        // The progress ends where the upload left it.
        EXPECT_EQ(window->progress(), c.n == 4 ? 10 : 12);
        EXPECT_TRUE(messages.shown.empty());
    }
}

TEST_F(EkTest, DownloadSendsAnyTextAndSkipsOnlyEmptyBoxes) {
    auto* s = pick<frmEK4>(8);
    settle(s);
    // Stored values that the emptied boxes below must wipe from the record.
    record(8).Param.setValue(10, "stored");  // channel 1's full base
    record(8).ChOption.setValue(2, "1");
    s->txtZScale[0]->clear();
    s->txtZScale[0]->setFocus();
    // Typed key by key, so the letters show that no filter rejects them.
    QTest::keyClicks(s->txtZScale[0], "abc");  // no key filter on these boxes
    type(s->txtFBase[0], "");
    type(s->txtEnable[0], "x");
    type(s->txtEnable[1], "");
    // Preset card values that prove the emptied boxes send nothing.
    sim.setValue(8, "02", 11, "before");
    sim.setValue(8, "02", 43, "0");
    download(s);
    // Named as left: the emptied boxes and what was never read.
    EXPECT_EQ(messages.texts(), std::vector<std::string>{test::leftOnCard(
                                    "Unused, Ch.2-4\n" "Zero Scale, Ch.2-4\n" "Full Scale, Ch.1-4\n"
                                    "Zero Base, Ch.1-4\n" "Full Base, Ch.1-4")});
    EXPECT_EQ(sim.value(8, "01", 42), "abc");
    EXPECT_EQ(sim.value(8, "02", 11), "before");
    EXPECT_EQ(text(s->txtFBase[0]), "");  // emptied: no value (it got the record's text back before)
    // The emptied full base also clears the record's "stored" rather than keeping it.
    EXPECT_EQ(record(8).Param.at(10), HeldText{});
    // Channel 1's flag "x" goes out unchanged; the box and record then take the card's echo, which
    // is "0".
    EXPECT_EQ(sim.value(8, "02", 42), "x");  // sent as typed; the echo is not "1"
    EXPECT_EQ(text(s->txtEnable[0]), "0");
    EXPECT_EQ(record(8).ChOption[1], "0");
    EXPECT_EQ(sim.value(8, "02", 43), "0");
    EXPECT_EQ(text(s->txtEnable[1]), "");
    // Channel 2's emptied flag drops the "1" set above from the record as well.
    EXPECT_EQ(record(8).ChOption.at(2), HeldText{});
}

TEST_F(EkTest, PercentReadoutAndLiveReadsThatStopPartWay) {
    struct Case {
        std::string frame, group;
        int freshValues, freshPercents;  // channels whose boxes change before the read stops
    };
    const Case cases[] = {
        {"", "", 8, 8},
        {"I12", "00", 2, 0},  // channel 3's value
        {"I61", "02", 8, 1},  // channel 2's percent
    };
    // A fresh number each round keeps values left from an earlier round apart from new ones.
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        // A fault in the previous round drops the link, so each round reconnects first.
        if (!G().Connected) connectAndUpload();
        auto* s = pick<frmEK8>(9);
        settle(s);
        messages.shown.clear();
        ++round;
        for (int ch = 1; ch <= 8; ++ch) {
            // "old" in every box marks the channels the live read never reached.
            for (QLineEdit* b : {s->txtParData[ChannelAt(ch)], s->txtInputType[ChannelAt(ch)]}) type(b, "old");
            // Values are item ch+9 of group 00, percents item ch+59 of group 02; all values are
            // read before any percent.
            sim.setValue(9, "00", ch + 9, "+" + std::to_string(round) + std::to_string(ch) + ".5");
            sim.setValue(9, "02", ch + 59, std::to_string(round) + std::to_string(ch) + ".5");
        }
        if (!c.frame.empty()) {
            // The card reports a time-out for the item: no valid answer, at once.
            k6sim::Fault f;
            f.frame = c.frame;
            f.card = 9;
            f.group = c.group;
            f.action = k6sim::FaultAction::Reply;
            f.text = "DTMOUT";
            sim.addFault(f);
            // A time-out reply ends the read and the link, as the expected counts show: I12 stops
            // at channel 3's value, I61 at channel 2's percent.
            ASSERT_TRUE(waitFor([&] { return !G().Connected; }));
            EXPECT_EQ(messages.texts(), std::vector<std::string>{"Uploading incomplete"});
        } else {
            // Channel 8's percent is the last box filled, so its change means the whole read
            // finished.
            ASSERT_TRUE(waitFor([&] { return text(s->txtInputType[7]) != "old"; }));
        }
        settle(s);
        for (int ch = 1; ch <= 8; ++ch) {
            SCOPED_TRACE(ch);
            // The box drops the decimal point: round 1's "+15.5" for channel 5 shows as "+155".
            const std::string digits = std::to_string(round) + std::to_string(ch) + "5";
            EXPECT_EQ(text(s->txtParData[ChannelAt(ch)]), ch <= c.freshValues ? "+" + digits : "old");
            EXPECT_EQ(text(s->txtInputType[ChannelAt(ch)]), ch <= c.freshPercents ? digits : "old");
        }
        sim.clearFaults();
    }
}

TEST_F(EkTest, UploadThatLosesTheCardKeepsWhatWasNotRead) {
    for (int i = 1; i <= 16; ++i) record(8).Param.setValue(i, "old");
    record(8).ChOption.setValue(1, "1");
    auto* s = pick<frmEK4>(8);
    settle(s);
    // The fake clock lets the silent reply time out without a real wait.
    useFakeClock();
    // Item 12 of group 02 is 2*2+8, channel 2's zero base.
    sim.addFault(silence("I12", 8, "02"));  // channel 2's zero base
    upload(s);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Uploading incomplete"});
    EXPECT_FALSE(G().Connected);
    // Items before the silent one take the card's defaults, while Param 11 (the silent zero base)
    // and its box keep "old".
    EXPECT_EQ(record(8).Param[8], "10000");  // channel 4's full scale was read
    EXPECT_EQ(record(8).Param[9], "0");      // channel 1's zero base was read
    EXPECT_EQ(record(8).Param[11], "old");
    EXPECT_EQ(text(s->txtZBase[1]), "old");
    // The flags are never reached, so channel 1's stored "1" stays in the record and on screen.
    EXPECT_EQ(record(8).ChOption[1], "1");
    EXPECT_EQ(text(s->txtEnable[0]), "1");
}

// The record keeps what the user typed, sent or not.
TEST_F(EkTest, DownloadThatLosesTheCardKeepsTheUsersEntries) {
    auto* s = pick<frmEK8>(9);
    settle(s);
    for (int ch = 1; ch <= 8; ++ch) type(s->txtZBase[ChannelAt(ch)], ekAt("b", ch));
    // A "CNG" reply to the write "Db3" refuses channel 3's zero base and ends the download.
    k6sim::Fault f;
    f.frame = "Db3";
    f.card = 9;
    f.action = k6sim::FaultAction::Reply;
    f.text = "CNG";
    sim.addFault(f);
    download(s);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Downloading incomplete"});
    EXPECT_EQ(messages.shown[0].title, "Downloading");
    EXPECT_FALSE(G().Connected);
    EXPECT_EQ(record(9).Param[19], "b2");
    // The refused entry is still held as a value, and channel 4's write (Db4) is never sent.
    EXPECT_EQ(record(9).Param.at(21), (HeldText{"b3", Held::Value}));  // refused
    EXPECT_EQ(static_cast<long>(countFrames("Db4")), 0);
}

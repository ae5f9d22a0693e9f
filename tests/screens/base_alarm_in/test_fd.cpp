// The base-scaled input screens: where each setting lives on the card and in the
// record, the model variants of the 4-channel screen on one instance, the four
// passes of the 8-channel screen, and what a transfer that loses the card keeps.
#include <gtest/gtest.h>

#include <QProgressBar>

#include "core/Colors.h"
#include "screens/base_alarm_in/frmFD4.h"
#include "screens/base_alarm_in/frmFD8.h"
#include "ui/Geometry.h"
#include "shell/frmLoading.h"
#include "sim/Families.h"
#include "tests/screens/ScreenFixture.h"

using namespace talvo;
using namespace talvo::screens;
using Frames = std::vector<std::string>;

namespace {

// Station slots used by these tests: the 4-channel card's slot, the 8-channel card's slot, and a
// spare slot that putCard fills with another 4-channel model.
constexpr int kFd4 = 11, kFd8 = 12, kSpare = 15;

// A setting of every channel: item = itemPer * ch + itemBase in `group`,
// record field Param(paramPer * ch + paramBase).
template <class S>
struct FdPlace {
    const char* name;
    // Member pointer to the screen's vector of per-channel boxes for this setting; box() indexes
    // it from channel 1.
    std::vector<QLineEdit*> S::*boxes;
    const char* group;
    int itemPer, itemBase, paramPer, paramBase;
    // Worked example with the 4-channel zscale entry: channel 3 is item 2*3+40 = 46, and the
    // record field is Param(4*3-3) = 9.
    int item(int ch) const { return itemPer * ch + itemBase; }
    int param(int ch) const { return paramPer * ch + paramBase; }
};

// The four settings in group "01" and, from `firstBase` (0: none), the base pair.
std::vector<FdPlace<frmFD4>> fd4Places(int firstBase) {
    // Four channels of four settings fill Param 1..16. Channel 1's zscale, fscale, bias and gain
    // are 1..4, and channel 4's are 13..16. Their card items are 42..49 for the scales and 10..17
    // for bias and gain.
    std::vector<FdPlace<frmFD4>> v = {
        {"zscale", &frmFD4::txtZScale, "01", 2, 40, 4, -3},
        {"fscale", &frmFD4::txtFScale, "01", 2, 41, 4, -2},
        {"bias", &frmFD4::txtBias, "01", 2, 8, 4, -1},
        {"gain", &frmFD4::txtGain, "01", 2, 9, 4, 0},
    };
    if (firstBase) {
        // The item is 2*ch + firstBase - 2, so channel 1's zero base lands exactly on firstBase.
        // With 10, zbase uses items 10, 12, 14, 16 and Param 17, 19, 21, 23; fbase uses the next
        // odd item and the even Param 18..24.
        v.push_back({"zbase", &frmFD4::txtZBase, "02", 2, firstBase - 2, 2, 15});
        v.push_back({"fbase", &frmFD4::txtFBase, "02", 2, firstBase - 1, 2, 16});
    }
    return v;
}

// Eight channels: scales use Param 1..16 and items 42..57, bias and gain use Param 33..48 and
// items 10..25, and bases use Param 17..32 and group "02" items 26..41. Item 41 is the last before
// the enable flags at 42..49.
const std::vector<FdPlace<frmFD8>> kFd8Places = {
    {"zscale", &frmFD8::txtZScale, "01", 2, 40, 2, -1}, {"fscale", &frmFD8::txtFScale, "01", 2, 41, 2, 0},
    {"bias", &frmFD8::txtBias, "01", 2, 8, 2, 31},      {"gain", &frmFD8::txtGain, "01", 2, 9, 2, 32},
    {"zbase", &frmFD8::txtZBase, "02", 2, 24, 2, 15},   {"fbase", &frmFD8::txtFBase, "02", 2, 25, 2, 16},
};

template <class S>
QLineEdit* box(S* s, const FdPlace<S>& p, int ch) {
    return (s->*p.boxes)[static_cast<std::size_t>(ch - 1)];
}

template <class S>
std::string mark(const FdPlace<S>& p, int ch) {
    // A text unique to each setting and channel (for example "gain3"), so a value that lands in
    // the wrong box or field shows where it came from.
    return std::string(p.name) + std::to_string(ch);
}

class FdTest : public test::ScreenTest {
protected:
    void SetUp() override {
        test::ScreenTest::SetUp();
        // A fatal failure in the base setup leaves no window to search, so the rest is skipped.
        if (HasFatalFailure()) return;
        // Each step of the progress bar with the last frame the card had got by then.
        auto* bar = window->progressWindow()->findChild<QProgressBar*>("pgBarLoading");
        ASSERT_NE(bar, nullptr);
        QObject::connect(bar, &QProgressBar::valueChanged, bar, [this](int v) {
            // Value 0 is skipped, so steps holds only the advances, each paired with the frame
            // last seen when the bar moved.
            if (v > 0) steps.emplace_back(v, sim.frames().back());
        });
    }

    // Puts a card of `code` with its family's items into `slot`, as the card list would show it.
    void putCard(int slot, const std::string& code) {
        // The station is copied, changed in one slot and set back whole.
        k6sim::Station st = sim.station();
        k6sim::Card c;
        c.code = c.modelText = code;
        c.version = "1.00";
        k6sim::addFamilyDefaults(c);
        st.slot(slot) = c;
        sim.setStation(st);
        listCard(slot, code);
    }

    template <class S>
    S* reopen(int slot) {
        // The list is moved to its first entry before the pick, so picking `slot` is a change of
        // selection even when that slot was already current.
        cardList()->setCurrentIndex(0);
        S* s = pick<S>(slot);
        settle(s);
        return s;
    }

    template <class S>
    void markCard(int slot, const std::vector<FdPlace<S>>& places, int n) {
        for (const auto& p : places)
            for (int ch = 1; ch <= n; ++ch) sim.setValue(slot, p.group, p.item(ch), mark(p, ch));
        // The enable flags are group "02" items 42..41+n: odd channels hold "1" and even channels
        // hold "0".
        for (int ch = 1; ch <= n; ++ch) sim.setValue(slot, "02", ch + 41, ch % 2 ? "1" : "0");
    }

    template <class S>
    void checkUploaded(S* s, int slot, const std::vector<FdPlace<S>>& places, int n) {
        // After an upload, every box and its record field must hold the card's mark. The enable
        // flags must reach both txtEnable and ChOption.
        for (const auto& p : places)
            for (int ch = 1; ch <= n; ++ch) {
                SCOPED_TRACE(mark(p, ch));
                EXPECT_EQ(text(box(s, p, ch)), mark(p, ch));
                EXPECT_EQ(record(slot).Param[p.param(ch)], mark(p, ch));
            }
        for (int ch = 1; ch <= n; ++ch) {
            EXPECT_EQ(text(s->txtEnable[static_cast<std::size_t>(ch - 1)]), ch % 2 ? "1" : "0");
            EXPECT_EQ(record(slot).ChOption[ch], ch % 2 ? "1" : "0");
        }
    }

    // Types into every box a text that names its record field ("n17").
    template <class S>
    void typeFields(S* s, const std::vector<FdPlace<S>>& places, int n) {
        for (const auto& p : places)
            for (int ch = 1; ch <= n; ++ch) type(box(s, p, ch), "n" + std::to_string(p.param(ch)));
    }

    template <class S>
    void checkDownloaded(int slot, const std::vector<FdPlace<S>>& places, int n) {
        for (const auto& p : places)
            for (int ch = 1; ch <= n; ++ch) {
                SCOPED_TRACE(mark(p, ch));
                // The typed text names the Param index, so a value written to another setting's
                // item or field fails here.
                const std::string typed = "n" + std::to_string(p.param(ch));
                EXPECT_EQ(sim.value(slot, p.group, p.item(ch)), typed);
                EXPECT_EQ(record(slot).Param[p.param(ch)], typed);
            }
    }

    void clearTrace() {
        // Frames and steps are dropped together, so frame counts and bar checks cover only the
        // next transfer.
        sim.clearFrames();
        steps.clear();
    }

    std::vector<std::pair<int, std::string>> steps;
};

// QPalette::Base is the background of an editable text field, which tells a greyed box from a
// normal one.
QColor backColor(const QLineEdit* b) { return b->palette().color(QPalette::Base); }

}  // namespace

TEST_F(FdTest, Fd4LayoutOfEveryVariant) {
    struct Case {
        const char* code;
        int firstBase;  // group "02" item of channel 1's zero base; 0: the card has none
    };
    // FD4 and IX4 have their bases from item 10, FD4A and FD4B from item 26, and FW4 has no bases.
    for (const Case& c : {Case{"FD4", 10}, Case{"IX4", 10}, Case{"FD4A", 26}, Case{"FD4B", 26}, Case{"FW4", 0}}) {
        SCOPED_TRACE(c.code);
        putCard(kFd4, c.code);
        const auto places = fd4Places(c.firstBase);
        markCard(kFd4, places, 4);
        // Base fields 17..24 are set to "old", so an FW4 transfer can be seen to empty them.
        for (int i = 17; i <= 24; ++i) record(kFd4).Param.setValue(i, "old");
        auto* s = reopen<frmFD4>(kFd4);
        clearTrace();
        upload(s);
        checkUploaded(s, kFd4, places, 4);
        // For 13, the count is 1 group opening + 8 base items + 4 flags. Without bases only the
        // opening and the 4 flags select group "02".
        EXPECT_EQ(countFrames("G02"), c.firstBase ? 13u : 5u);  // the opening, bases, four flags
        // Steps 1..4 follow each channel's gain item (9+2ch gives 11, 13, 15, 17). Steps 5..8
        // follow each fbase item, and steps 9..12 follow the flags 42..45. For FW4 the bar
        // therefore goes 1, 2, 3, 4, 9, 10, 11, 12.
        std::vector<std::pair<int, std::string>> bar = {{1, "I11"}, {2, "I13"}, {3, "I15"}, {4, "I17"}};
        for (int ch = 1; c.firstBase && ch <= 4; ++ch) bar.emplace_back(ch + 4, "I" + std::to_string(c.firstBase + 2 * ch - 1));
        for (int ch = 1; ch <= 4; ++ch) bar.emplace_back(ch + 8, "I" + std::to_string(ch + 41));
        EXPECT_EQ(steps, bar);
        // Without bases, every base box is disabled, empty and painted in the button face colour.
        for (int ch = 1; !c.firstBase && ch <= 4; ++ch) {
            const std::size_t i = static_cast<std::size_t>(ch - 1);
            EXPECT_FALSE(s->txtZBase[i]->isEnabled());
            EXPECT_FALSE(s->txtFBase[i]->isEnabled());
            EXPECT_EQ(text(s->txtZBase[i]), "");
            EXPECT_EQ(backColor(s->txtFBase[i]), ui::toQColor(colors::SysButtonFace));
        }

        for (int i = 17; i <= 24; ++i) record(kFd4).Param.setValue(i, "old");
        typeFields(s, places, 4);
        clearTrace();
        download(s);
        checkDownloaded(kFd4, places, 4);
        EXPECT_EQ(countFrames("G02"), c.firstBase ? 13u : 5u);
        // An FW4 download writes empty text into the base fields that held "old".
        for (int i = 17; !c.firstBase && i <= 24; ++i) EXPECT_EQ(record(kFd4).Param[i], "") << i;
        EXPECT_TRUE(messages.shown.empty());
    }
}

TEST_F(FdTest, Fd4AfterFw4OnTheSameInstanceIsEditableAgain) {
    putCard(kSpare, "FW4");
    auto* fw = reopen<frmFD4>(kSpare);
    EXPECT_EQ(fw->variant(), frmFD4::Variant::NoBase);
    EXPECT_FALSE(fw->txtZBase[0]->isEnabled());
    auto* s = pick<frmFD4>(kFd4);
    settle(s);
    // Both slots are served by one screen object, so the no-base state set for FW4 must be undone
    // when an FD4 is picked.
    EXPECT_EQ(s, fw);
    for (int ch = 1; ch <= 4; ++ch) {
        const std::size_t i = static_cast<std::size_t>(ch - 1);
        EXPECT_TRUE(s->txtZBase[i]->isEnabled());
        EXPECT_TRUE(s->txtFBase[i]->isEnabled());
        EXPECT_EQ(backColor(s->txtZBase[i]), ui::toQColor(colors::SysWindow));
    }
    const auto places = fd4Places(10);
    typeFields(s, places, 4);
    download(s);
    checkDownloaded(kFd4, places, 4);
    // The Unused flags were never read nor typed.
    EXPECT_EQ(messages.texts(), std::vector<std::string>{test::leftOnCard("Unused, Ch.1-4")});
}

TEST_F(FdTest, Fd8Layout) {
    markCard(kFd8, kFd8Places, 8);
    auto* s = pick<frmFD8>(kFd8);
    upload(s);
    checkUploaded(s, kFd8, kFd8Places, 8);
    // Param 49 lies one past the last field the 8-channel card uses, and an upload leaves it
    // empty.
    EXPECT_EQ(record(kFd8).Param[49], "");
    typeFields(s, kFd8Places, 8);
    download(s);
    checkDownloaded(kFd8, kFd8Places, 8);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FdTest, Fd8TrafficGoesOverTheChannelsInFourPasses) {
    auto* s = pick<frmFD8>(kFd8);
    settle(s);
    const auto passes = [](bool write) {
        // Every transfer starts with the same fixed exchange in group "00".
        Frames f = {"G00", "I01", "DF", "G00", "I41", "D12"};
        // A transfer reads the card's own model before it writes anything
        // (an upload's first write opens the group).
        f.insert(f.end(), {"G00", "I04"});
        // Opening a group sends item 01 with data "1" before that group's items are read or
        // written.
        const auto open = [&](const std::string& g) { f.insert(f.end(), {"G" + g, "I01", "D1"}); };
        const auto item = [&](const std::string& g, int number, int param) {
            f.insert(f.end(), {"G" + g, "I" + std::to_string(number)});
            // A download follows each item with a data frame carrying the typed text. The expected
            // upload list holds only the group and item frames.
            if (write) f.push_back("Dn" + std::to_string(param));
        };
        // Pass 1 covers both scales of every channel: items 42..57 go to Param 1..16.
        open("01");
        for (int ch = 1; ch <= 8; ++ch) {
            item("01", 2 * ch + 40, 2 * ch - 1);
            item("01", 2 * ch + 41, 2 * ch);
        }
        // Pass 2 covers bias and gain: items 10..25 go to Param 33..48.
        open("01");
        for (int ch = 1; ch <= 8; ++ch) {
            item("01", 2 * ch + 8, 2 * ch + 31);
            item("01", 2 * ch + 9, 2 * ch + 32);
        }
        // Pass 3 covers the bases in group "02": items 26..41 go to Param 17..32.
        open("02");
        for (int ch = 1; ch <= 8; ++ch) {
            item("02", 2 * ch + 24, 2 * ch + 15);
            item("02", 2 * ch + 25, 2 * ch + 16);
        }
        // Pass 4 covers the enable flags 42..49 with no group opening. A download writes "1"
        // because every enable box was typed "1".
        for (int ch = 1; ch <= 8; ++ch) {
            f.insert(f.end(), {"G02", "I" + std::to_string(ch + 41)});
            if (write) f.push_back("D1");
        }
        return f;
    };
    clearTrace();
    upload(s);
    Frames expected = passes(false);
    Frames got = sim.frames();
    // Only the prefix as long as the expected list is compared. A shorter trace still fails.
    got.resize(std::min(got.size(), expected.size()));
    EXPECT_EQ(got, expected);
    // The bar stays at 0 after channel 1 and reaches 12 only after the last flag.
    const std::vector<std::pair<int, std::string>> bar = {
        {1, "I45"}, {2, "I49"}, {3, "I53"},  {4, "I57"},  {5, "I13"},  {6, "I17"},
        {7, "I21"}, {8, "I25"}, {9, "I33"}, {10, "I41"}, {11, "I45"}, {12, "I49"}};
    // One step comes per two channels of each pass. Steps 1..4 follow the fscale items of channels
    // 2, 4, 6, 8 (45..57) and steps 5..8 their gain items. Steps 9..10 follow fbase of channels 4
    // and 8 (33, 41) and steps 11..12 the flags of channels 4 and 8.
    EXPECT_EQ(steps, bar);

    typeFields(s, kFd8Places, 8);
    for (QLineEdit* b : s->txtEnable) type(b, "1");
    clearTrace();
    download(s);
    expected = passes(true);
    got = sim.frames();
    got.resize(std::min(got.size(), expected.size()));
    EXPECT_EQ(got, expected);
    EXPECT_EQ(window->progress(), 12);
}

// A transfer that loses the card stops there, says so and disconnects: what was
// not read keeps what it held, and the record takes only what the card accepted.
TEST_F(FdTest, TransferThatLosesTheCardKeepsWhatItDidNotReach) {
    using Range = std::pair<int, int>;
    struct Case {
        int slot;
        bool upload;
        // I14 is 4-channel bias of channel 3 and I30 is 8-channel zbase of channel 3. Dn11 and
        // Dn21 are the data frames for Param 11 and 21.
        std::string frame, group;  // the frame the card stops answering or refuses
        // For the 4-channel card, channels 1..2 and channel 3's scales (Param 1..10) are done
        // before the stop. The 8-channel card has finished passes 1 and 2 and channels 1..2 of the
        // bases.
        std::vector<Range> reached, kept;
    };
    const Case cases[] = {
        {kFd4, true, "I14", "01", {{1, 10}}, {{11, 24}}},                // channel 3's zero adjust
        {kFd8, true, "I30", "02", {{1, 20}, {33, 48}}, {{21, 32}}},      // channel 3's zero base, third pass
        {kFd4, false, "Dn11", "01", {{1, 10}}, {{11, 24}}},
        {kFd8, false, "Dn21", "02", {{1, 20}, {33, 48}}, {{21, 32}}},
    };
    // A silent card is waited for on the fake clock rather than in real time.
    useFakeClock();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        // The previous case ended disconnected, so faults are cleared and the connection and
        // upload are redone before the next fault.
        if (!G().Connected) {
            sim.clearFaults();
            connectAndUpload();
            messages.shown.clear();
        }
        const int n = c.slot == kFd4 ? 4 : 8;
        CardScreen* s = nullptr;
        if (c.slot == kFd4) {
            auto* fd4 = reopen<frmFD4>(c.slot);
            typeFields(fd4, fd4Places(10), 4);
            s = fd4;
        } else {
            auto* fd8 = reopen<frmFD8>(c.slot);
            typeFields(fd8, kFd8Places, 8);
            s = fd8;
        }
        for (int i = 1; i <= 48; ++i) record(c.slot).Param.setValue(i, "old");
        for (int ch = 1; ch <= n; ++ch) record(c.slot).ChOption.setValue(ch, "old");
        k6sim::Fault f;
        f.frame = c.frame;
        f.card = c.slot;
        f.group = c.group;
        // An upload stops because the card goes silent. A download stops because the card replies
        // "CNG" to the data frame.
        f.action = c.upload ? k6sim::FaultAction::Silence : k6sim::FaultAction::Reply;
        f.text = "CNG";
        sim.addFault(f);
        if (c.upload)
            upload(s);
        else
            download(s);
        EXPECT_EQ(messages.texts(), Frames{c.upload ? "Uploading incomplete" : "Downloading incomplete"});
        EXPECT_FALSE(G().Connected);
        for (const Range& r : c.reached)
            for (int i = r.first; i <= r.second; ++i) {
                // An upload stores the card's own values, a download what was typed.
                const std::string& got = record(c.slot).Param[i];
                // An upload must have replaced "old" with the card's value. A download must store
                // exactly the typed "n" plus the index.
                EXPECT_TRUE(c.upload ? got != "old" : got == "n" + std::to_string(i)) << i << " holds " << got;
            }
        for (const Range& r : c.kept)
            for (int i = r.first; i <= r.second; ++i) EXPECT_EQ(record(c.slot).Param[i], "old") << i;
        // The flags come last in every pass order, so no case reaches them and ChOption keeps
        // "old".
        for (int ch = 1; ch <= n; ++ch) EXPECT_EQ(record(c.slot).ChOption[ch], "old") << ch;
    }
}

// The Base fields of an "FW4" card are emptied where the transfer passes them,
// before the flags: a transfer that loses the card at a flag has emptied them already.
TEST_F(FdTest, Fw4TransferThatStopsAtAFlagHasEmptiedTheBases) {
    useFakeClock();
    for (const bool up : {true, false}) {
        SCOPED_TRACE(up ? "upload" : "download");
        if (!G().Connected) {
            sim.clearFaults();
            connectAndUpload();
            messages.shown.clear();
        }
        putCard(kSpare, "FW4");
        auto* s = reopen<frmFD4>(kSpare);
        for (QLineEdit* b : s->txtEnable) type(b, "1");
        for (int i = 17; i <= 24; ++i) record(kSpare).Param.setValue(i, "old");
        for (int ch = 1; ch <= 4; ++ch) record(kSpare).ChOption.setValue(ch, "old");
        k6sim::Fault f;
        // The transfer stops at channel 2's flag, after the base items and channel 1's flag have
        // passed.
        f.frame = "I43";  // channel 2's flag
        f.card = kSpare;
        f.group = "02";
        f.action = k6sim::FaultAction::Silence;
        sim.addFault(f);
        if (up)
            upload(s);
        else
            download(s);
        EXPECT_EQ(messages.texts(), Frames{up ? "Uploading incomplete" : "Downloading incomplete"});
        for (int i = 17; i <= 24; ++i) EXPECT_EQ(record(kSpare).Param[i], "") << i;
        // Channel 1's flag was reached before the stop, so its option changed. Channels 2..4 were
        // not.
        EXPECT_NE(record(kSpare).ChOption[1], "old");
        for (int ch = 2; ch <= 4; ++ch) EXPECT_EQ(record(kSpare).ChOption[ch], "old") << ch;
    }
}

TEST_F(FdTest, Fd8KeepsItsCycleWhenTheFocusGoesElsewhereAndServesAClick) {
    auto* s = pick<frmFD8>(kFd8);
    settle(s);
    QEvent deactivate(QEvent::WindowDeactivate);
    // The screen gets a window deactivation as it would when focus moves elsewhere.
    QApplication::sendEvent(s, &deactivate);
    EXPECT_TRUE(s->waitForTimer().isActive());
    // Item 42 of group "01" is channel 1's zscale, so the upload must carry it into the first box
    // and Param 1.
    sim.setValue(kFd8, "01", 42, "clicked");
    upload(s);
    EXPECT_EQ(text(s->txtZScale[0]), "clicked");
    EXPECT_EQ(record(kFd8).Param[1], "clicked");
}

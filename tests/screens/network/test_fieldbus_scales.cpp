// The fieldbus dialog's scale lists, one per I/O card, of 16 channels each:
// every channel keeps its own state, so that after a read the card refused
// the user's pick of one channel gives a value to that channel alone, and the
// card's list is written only when all 16 hold one (read, from a file for the
// card, or picked); else it is left and named. The settings file keeps the
// channels' values in the card's one field and opens to what it saved.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <fstream>
#include <iterator>

#include "core/Globals.h"
#include "core/ScaleLists.h"
#include "core/SettingsFile.h"
#include "screens/network/frmOP.h"
#include "tests/screens/network/NetworkFixture.h"
#include "tests/support/SettingsFileBytes.h"
#include "ui/DialogValues.h"

using namespace talvo;
using talvo::network::frmOP;
using talvo::test::NetworkTest;

namespace {

using Frames = std::vector<std::string>;

// I/O card 1's list on the card at the first Upload; every other card's is
// the simulator's "0,0,...". Card 3's has two entries only.
const char* const kScalesStation = "comm K6-OP1:RUN version K6-OP1:1.00\n"
                             "  set 17 1001 0,1,2,3,4,5,6,7,0,1,2,3,4,5,6,7\n"
                             "  set 17 1003 0,1\n";
const std::string kZeros = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
// Card 1's list the card holds by the time its read is refused.
const std::string kChanged = "7,6,5,4,3,2,1,0,7,6,5,4,3,2,1,0";

const char* const kLeftPrefix = ui::kLeftAsTheyAreText;

QString scl(int i) { return QString("cbScl_%1").arg(i); }

// The user picking an entry of a list.
void pick(QComboBox* cb, int index) {
    cb->setCurrentIndex(index);
    Q_EMIT cb->activated(index);
}

bool drawnUnread(QWidget& d, const QString& name) {
    QWidget* w = d.findChild<QWidget*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w && ui::DrawnUnread(w);
}

// The card's read of I/O card 1's list (the first item frame "I43") answered `reply`.
k6sim::Fault firstListRead(const std::string& reply) {
    k6sim::Fault f = test::fault("I43", 0, k6sim::FaultAction::Reply, reply);
    f.group = "17";
    f.count = 1;
    return f;
}

class FieldbusScalesTest : public NetworkTest {
protected:
    // The data the Download wrote to item 17/44, in order ("0:<list>;" for card 1).
    Frames listWrites() const {
        Frames out;
        const std::string prefix = "00|17/44:";
        for (const std::string& f : test::StampFrames(sim.frames()))
            if (f.rfind(prefix, 0) == 0) out.push_back(f.substr(prefix.size()));
        return out;
    }
    // The lists of cards `from` to 16 as the simulator starts them, written in order.
    static Frames zerosFrom(int from) {
        Frames out;
        for (int n = from; n <= 16; ++n) out.push_back(std::to_string(n - 1) + ":" + kZeros + ";");
        return out;
    }
    // Upload, then card 1's list refused with `reply` at a second Upload while
    // the card holds another list.
    void uploadThenRefuseCard1(frmOP& d, const std::string& reply) {
        click(d, "cmdUp");
        sim.setValue(0, "17", 1001, kChanged);
        sim.addFault(firstListRead(reply));
        click(d, "cmdUp");
        sim.clearFaults();
        ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    }
};

// After the refusal card 1's channels keep what they showed, drawn as not
// read. One channel picked: it holds the user's value, the others not; the
// Download leaves card 1's list on the card and names it (unless the card
// said it does not use it) and writes the other cards'. The other 15 picked
// too: the list holds a value and is written, exactly as picked.
TEST_F(FieldbusScalesTest, APickAfterARefusalGivesAValueToItsChannelOnly) {
    for (const char* reply : {"CNG", "CNU"}) {
        SCOPED_TRACE(reply);
        restartWindow();
        connectTo(kScalesStation);
        withDialog<frmOP>("cmdSpecialSetting", [&](frmOP& d) {
            uploadThenRefuseCard1(d, reply);
            for (int c = 0; c < 16; ++c) {
                EXPECT_TRUE(drawnUnread(d, scl(c))) << c;
                EXPECT_EQ(in<QComboBox>(d, scl(c))->currentIndex(), c % 8) << "it keeps what it showed";
            }
            pick(in<QComboBox>(d, scl(2)), 5);
            EXPECT_FALSE(drawnUnread(d, scl(2)));
            for (int c : {0, 1, 3, 15}) EXPECT_TRUE(drawnUnread(d, scl(c))) << c;
            EXPECT_EQ(ScaleChannel(rec17(), 1, 3), (HeldText{"5", Held::Value}));
            EXPECT_FALSE(ScaleChannel(rec17(), 1, 1).holdsValue());
            EXPECT_FALSE(rec17().Param.holdsValue(17));

            sim.clearFrames();
            click(d, "cmdDown");
            Frames written = zerosFrom(4);
            written.insert(written.begin(), "1:" + kZeros + ";");  // card 2; card 3's list has two entries
            EXPECT_EQ(listWrites(), written);
            const std::string left = std::string(reply) == "CNU" ? "Scaling I/O 3" : "Scaling I/O 1, 3";
            EXPECT_EQ(messages.texts(), Frames{kLeftPrefix + left});
            EXPECT_EQ(sim.value(0, "17", 1001), kChanged) << "the card keeps its own list";

            // The other 15 picked: the list is the user's, whole.
            for (int c = 0; c < 16; ++c)
                if (c != 2) pick(in<QComboBox>(d, scl(c)), (3 * c) % 8);
            for (int c = 0; c < 16; ++c) EXPECT_FALSE(drawnUnread(d, scl(c))) << c;
            const std::string picked = "0,3,5,1,4,7,2,5,0,3,6,1,4,7,2,5";
            EXPECT_EQ(rec17().Param.at(17), (HeldText{picked, Held::Value}));
            messages.shown.clear();
            sim.clearFrames();
            click(d, "cmdDown");
            EXPECT_EQ(listWrites().at(0), "0:" + picked + ";");
            EXPECT_EQ(messages.texts(), Frames{kLeftPrefix + std::string("Scaling I/O 3")});
            EXPECT_EQ(sim.value(0, "17", 1001), picked);
            click(d, "cmdExit");
        });
    }
}

// Each channel's value saved in card 1's one field (the channels without one
// as empty parts), opened in a fresh run: the same channels hold the same
// values, the dialog shows them so, its Download writes and names the same,
// and the 15 channels the file left picked by the user complete the list.
TEST_F(FieldbusScalesTest, AFileKeepsEachChannelsValueAndOpensToWhatItSaved) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("op1.uJx").toStdString();
    connectTo(kScalesStation);
    Frames writtenBefore;
    std::vector<std::string> toldBefore;
    withDialog<frmOP>("cmdSpecialSetting", [&](frmOP& d) {
        uploadThenRefuseCard1(d, "CNG");
        pick(in<QComboBox>(d, scl(2)), 5);
        in<QRadioButton>(d, "OptScl2")->click();  // cards 5 to 8
        pick(in<QComboBox>(d, scl(16 + 15)), 6);  // card 6, channel 16: a pick on a list read whole
        click(d, "cmdExit");
    });
    const CardRecord saved = rec17();
    files.answers = {path};
    SaveSettingsFile();
    ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    withDialog<frmOP>("cmdSpecialSetting", [&](frmOP& d) {
        sim.clearFrames();
        click(d, "cmdDown");
        writtenBefore = listWrites();
        toldBefore = messages.texts();
        click(d, "cmdExit");
    });
    EXPECT_EQ(toldBefore, Frames{kLeftPrefix + std::string("Scaling I/O 1, 3")});

    // The file: one field per I/O card, Param(16 + n).
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::string line17 = bytes.substr(bytes.rfind("\r\n", bytes.size() - 3) + 2);
    const std::vector<std::string> fields = test::SettingsFileFieldsOf(line17.substr(0, line17.size() - 2));
    ASSERT_EQ(fields.size(), test::kSettingsFileFields);
    EXPECT_EQ(fields[0], "OP1");
    EXPECT_EQ(fields[1 + 17], ",,5,,,,,,,,,,,,,");
    EXPECT_EQ(fields[1 + 18], kZeros);
    EXPECT_EQ(fields[1 + 19], "") << "a list of two entries holds no value";
    EXPECT_EQ(fields[1 + 22], "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,6");

    restartWindow();
    connectTo(kScalesStation);
    sim.setValue(0, "17", 1001, kChanged);
    files.answers = {path};
    ASSERT_TRUE(OpenSettingsFile());
    ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    for (int n = 1; n <= kScaleCards; ++n)
        for (int ch = 1; ch <= kScaleChannels; ++ch) {
            const HeldText& was = ScaleChannel(saved, n, ch);
            EXPECT_EQ(ScaleChannel(rec17(), n, ch), was.holdsValue() ? was : HeldText{}) << n << ", " << ch;
        }
    for (int n = 1; n <= kScaleCards; ++n)
        EXPECT_EQ(ScaleListHeld(rec17(), n), ScaleListHeld(saved, n) == Held::Value ? Held::Value : Held::NotRead)
            << n;
    withDialog<frmOP>("cmdSpecialSetting", [&](frmOP& d) {
        EXPECT_EQ(in<QComboBox>(d, scl(2))->currentText(), "0.01");
        EXPECT_FALSE(drawnUnread(d, scl(2)));
        for (int c : {0, 1, 3, 15}) {
            EXPECT_EQ(in<QComboBox>(d, scl(c))->currentIndex(), -1) << c;
            EXPECT_TRUE(drawnUnread(d, scl(c))) << c;
        }
        sim.clearFrames();
        messages.shown.clear();
        click(d, "cmdDown");
        EXPECT_EQ(listWrites(), writtenBefore);
        EXPECT_EQ(messages.texts(), toldBefore);
        EXPECT_EQ(sim.value(0, "17", 1001), kChanged);

        for (int c = 0; c < 16; ++c)
            if (c != 2) pick(in<QComboBox>(d, scl(c)), 1);
        messages.shown.clear();
        sim.clearFrames();
        click(d, "cmdDown");
        EXPECT_EQ(listWrites().at(0), "0:1,1,5,1,1,1,1,1,1,1,1,1,1,1,1,1;");
        EXPECT_EQ(messages.texts(), Frames{kLeftPrefix + std::string("Scaling I/O 3")});
        click(d, "cmdExit");
    });
}

}  // namespace

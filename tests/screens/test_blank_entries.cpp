// A blank is no entry. A box holding only blanks, typed into any setting box
// of any card screen or given by a settings file, is an emptied box: it holds
// no value, a Download sends nothing for it (no frame of blanks reaches the
// card) and names it in its ending, and the card keeps what it holds. A box of
// codes takes its codes exactly: " 1" is not "1".
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QTemporaryDir>
#include <fstream>
#include <iterator>

#include "core/CardSettings.h"
#include "core/SettingsFile.h"
#include "screens/base_alarm_in/frmKR4.h"
#include "tests/screens/ScreenFixture.h"

using namespace talvo;
using namespace talvo::screens;

namespace {

bool changeable(const QLineEdit* b) { return b->isEnabled() && !b->isReadOnly() && b->isVisibleTo(b->window()); }

// A write whose data is, or ends in, blanks: what a blank box would send.
std::vector<std::string> blankWrites(const std::vector<std::string>& stamped) {
    std::vector<std::string> out;
    for (const std::string& f : stamped) {
        const std::string data = f.substr(f.find(':') + 1);
        if (!data.empty() && data.back() == ' ') out.push_back(f);
    }
    return out;
}

class BlankEntryTest : public test::ScreenTest {
protected:
    // The slots of the station that show a card screen.
    std::vector<int> cardSlots() {
        std::vector<int> slots;
        for (int slot = 1; slot <= 16; ++slot)
            if (!record(slot).CardType.empty() && record(slot).CardType != "NONE") slots.push_back(slot);
        return slots;
    }
    CardScreen* show(int slot) {
        cardList()->setCurrentIndex(slot);
        auto* s = dynamic_cast<CardScreen*>(ui::childForms().screen(G().CurFormType));
        if (s) settle(s);
        return s;
    }
    // The user pastes `text` over what a box holds.
    static void paste(QLineEdit* b, const std::string& text) {
        QApplication::clipboard()->setText(QString::fromLatin1(text.c_str()));
        b->setFocus();
        b->selectAll();
        b->paste();
    }
};

// Every setting box of every card screen on every station shipped, its first
// channel typed blank after an Upload: nothing of blanks is written, the box
// holds no value, and the Download names it.
TEST_F(BlankEntryTest, ABlankTypedIntoAnySettingBoxIsAnEmptiedBox) {
    const std::vector<std::string> stations = test::ShippedStationFiles();
    ASSERT_FALSE(stations.empty());
    int boxes = 0;
    for (const std::string& file : stations) {
        SCOPED_TRACE(file);
        useShippedStation(file);
        if (HasFatalFailure()) return;
        for (int slot : cardSlots()) {
            CardScreen* s = show(slot);
            if (!s) continue;
            SCOPED_TRACE("slot " + std::to_string(slot) + " " + G().CurFormType);
            upload(s);
            messages.shown.clear();
            const int v = s->shownVariant();
            // Each row's first box that takes the blank as typed (a box whose
            // own rule turns it down keeps what it had).
            std::vector<const Setting*> typed;
            for (const Setting& row : s->settingRows()) {
                if (row.control.channels > 0 || row.copies || row.boxes.empty() || row.record.uploadOnly ||
                    !row.onCard(v))
                    continue;
                QLineEdit* b = row.boxes[0];
                if (!changeable(b)) continue;
                type(b, "  ");
                if (text(b) != "  " && text(b) != " ") continue;
                EXPECT_TRUE(ui::DrawnUnread(b)) << row.caption(v, 1);
                typed.push_back(&row);
            }
            if (typed.empty()) continue;
            sim.clearFrames();
            download(s);
            EXPECT_TRUE(G().Connected);
            EXPECT_EQ(blankWrites(stamped()), std::vector<std::string>{});
            ASSERT_FALSE(messages.shown.empty()) << "the Download names what it left";
            const std::string ending = messages.shown.back().text;
            for (const Setting* row : typed) {
                EXPECT_NE(ending.find(row->caption(v, 1)), std::string::npos) << row->caption(v, 1) << "\n" << ending;
                EXPECT_TRUE(ui::DrawnUnread(row->boxes[0])) << row->caption(v, 1);
                ++boxes;
            }
            messages.shown.clear();
        }
        cardList()->setCurrentIndex(0);
    }
    EXPECT_GT(boxes, 100);
}

// A settings file whose fields hold only blanks, for every card of every
// station shipped (each record written for the card listed in its slot):
// opened, no setting of them holds a value, and a Download of each card
// writes no blanks.
TEST_F(BlankEntryTest, ABlankFromASettingsFileIsNoValue) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("blanks.uJx").toStdString();
    const std::vector<std::string> stations = test::ShippedStationFiles();
    int records = 0;
    for (const std::string& file : stations) {
        SCOPED_TRACE(file);
        useShippedStation(file);
        if (HasFatalFailure()) return;
        std::string bytes;
        for (int n = 1; n <= 17; ++n) {
            const std::string card = n <= 16 ? record(n).CardType : CardNameFromModel(G().CommCardModel);
            bytes += "\"" + card + "\",\"1.00\"";
            for (int f = 3; f <= 82; ++f) bytes += ",\" \"";
            bytes += "\r\n";
        }
        std::ofstream(path, std::ios::binary) << bytes;
        files.answers = {path};
        ASSERT_TRUE(OpenSettingsFile());
        ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].text;
        for (int slot : cardSlots()) {
            SCOPED_TRACE("slot " + std::to_string(slot));
            const CardRecord& r = record(slot);
            for (int i = 1; i <= 64; ++i) EXPECT_FALSE(r.Param.holdsValue(i)) << "Param(" << i << ")";
            for (int ch = 1; ch <= 16; ++ch) EXPECT_FALSE(r.ChOption.holdsValue(ch)) << "ChOption(" << ch << ")";
            EXPECT_EQ(r.Named, NamedSettings{});
            CardScreen* s = show(slot);
            if (!s) continue;
            sim.clearFrames();
            download(s);
            EXPECT_TRUE(G().Connected);
            EXPECT_EQ(blankWrites(stamped()), std::vector<std::string>{});
            messages.shown.clear();
            ++records;
        }
        cardList()->setCurrentIndex(0);
        for (int i = 1; i <= 64; ++i) EXPECT_FALSE(CommCardRecord().Param.holdsValue(i)) << "Param(" << i << ")";
    }
    EXPECT_GT(records, 40);
}

// The alarm input screens, whose boxes take any text: a blank in a direction,
// hysteresis, alarm level, Unused or power-on time box, typed, or " 1" pasted
// into a direction box (which holds one character: a blank), sends nothing
// for it; the Download goes through, names them and leaves the card as it was.
TEST_F(BlankEntryTest, TheAlarmScreensSendNoBlank) {
    struct Case {
        int slot;
        const char* ending;
    };
    const Case cases[] = {
        {13, "Power ON\nUnused, Ch.1\nHyst., Ch.1\nA1 Alarm Level, Ch.1\nA1 H/L, Ch.1\nA2 H/L, Ch.1"},
        {14, "Power ON\nUn used, Ch.1\nHyst., Ch.1\nAlarm1 Cond. Level, Ch.1\nAlarm1 Cond. Dir, Ch.1\n"
             "Alarm2 Cond. Dir, Ch.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot));
        auto* s = pick<AlarmInputScreen>(c.slot);
        ASSERT_NE(s, nullptr);
        settle(s);
        upload(s);
        const k6sim::Station before = sim.station();
        type(s->txtAlarmLevel[0][0], " ");
        paste(s->txtAlarmLevel[1][0], " 1");
        EXPECT_EQ(text(s->txtAlarmLevel[1][0]), " ");
        type(s->txtHyst[0], " ");
        type(s->txtAlarm[0][0], "   ");
        type(s->txtEnable[0], " ");
        type(s->txtPowerTime, "  ");
        messages.shown.clear();
        sim.clearFrames();
        download(s);
        EXPECT_TRUE(G().Connected);
        EXPECT_EQ(blankWrites(stamped()), std::vector<std::string>{});
        const std::string group = s->alarmGroup();
        for (const char* item : {"7", "10", "14", "15", "16"})
            for (const std::string& f : stamped())
                EXPECT_EQ(f.find(std::to_string(c.slot) + "|" + group + "/" + item + ":"), std::string::npos) << f;
        for (const std::string& f : stamped())
            EXPECT_EQ(f.find(std::to_string(c.slot) + "|02/42:"), std::string::npos) << f;
        EXPECT_EQ(messages.texts(), std::vector<std::string>{test::leftOnCard(c.ending)});
        EXPECT_TRUE(sim.station().slot(c.slot) == before.slot(c.slot)) << "the card keeps what it holds";
        for (QLineEdit* b : {s->txtAlarmLevel[0][0], s->txtHyst[0], s->txtEnable[0], s->txtPowerTime})
            EXPECT_TRUE(ui::DrawnUnread(b));
        cardList()->setCurrentIndex(0);
    }
}

}  // namespace

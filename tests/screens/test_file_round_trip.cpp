// A settings file this program wrote opens to exactly what it saved. For every
// card of every station shipped, its settings each in one of the states a
// read, a refusal and the user's entries leave them in (read, refused, never
// read, typed, refused after a read, an empty value, "0"): saved, then opened
// in a fresh run after the card list, the record holds the same values (a
// setting without one saved empty and opened as none), and the screen's
// Download writes the same frames and ends with the same message as before
// the save.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <map>

#include "core/DirectionTexts.h"
#include "core/SettingsFile.h"
#include "tests/screens/ScreenFixture.h"
#include "ui/SettingsDialog.h"

using namespace talvo;

namespace {

// The states, by the order of a setting in its record.
enum class State { Read, Refused, NeverRead, Typed, RefusedAfterRead, Empty, Zero, kCount };

// What a setting holds in `state`, the card having answered `read` when it
// was read.
HeldText inState(State state, const HeldText& read) {
    switch (state) {
        case State::Read: return read;
        case State::Refused: return {"", Held::Refused};  // refused at its first read: nothing to keep
        case State::NeverRead: return {};
        case State::Typed: return {read.text.empty() ? "1" : read.text, Held::Value};
        case State::RefusedAfterRead: return {read.text, Held::Refused};
        case State::Empty: return HeldText::Entered("");  // the user emptied its box
        case State::Zero: return {"0", Held::Value};
        case State::kCount: break;
    }
    return {};
}

// What a setting holds once saved and opened: its value, or none.
HeldText afterOpen(const HeldText& saved) { return saved.holdsValue() && !saved.text.empty() ? saved : HeldText{}; }

// Every setting of a record in a state of its own, in turn.
// (An 8-channel alarm card's direction text fields hold no setting of their
// own: the file packs its directions there.)
bool directionText(const CardRecord& r, int i) {
    if (!KeepsAlarmDirections(r.CardType)) return false;
    for (int ch = 1; ch <= kDirectionChannels; ++ch)
        if (i == DirectionTextField(ch)) return true;
    return false;
}

// (The "/A" universal card's ADC speed is fixed by its model: without a value
// its screen sends the fixed one, unless the card refused it on this link,
// which no file can carry. It stays as read.)
bool fixedByModel(const CardRecord& r, int i) { return r.CardType == "YK4/A" && i == 58; }

// (Param(i) holds state i - 1 of the turn: a 16-channel card's channel 9
// scales, Param(33) and Param(34), refused after a read and emptied, are
// saved empty, as the older layout's end.)
void putInStates(CardRecord& r) {
    int k = 0;
    const auto next = [&k] { return static_cast<State>(k++ % static_cast<int>(State::kCount)); };
    for (int i = 1; i <= 64; ++i)
        if (!directionText(r, i) && !fixedByModel(r, i)) r.Param.put(i, inState(next(), r.Param.at(i)));
    for (int ch = 1; ch <= 16; ++ch) r.ChOption.put(ch, inState(next(), r.ChOption.at(ch)));
    if (KeepsAlarmDirections(r.CardType))
        for (int ch = 1; ch <= kDirectionChannels; ++ch)
            for (int a = 1; a <= 4; ++a) {
                const std::string name = DirectionSetting(a);
                r.Named.put(name, ch, inState(next(), r.Named.at(name, ch)));
            }
}

class FileRoundTripTest : public test::ScreenTest, public ::testing::WithParamInterface<std::string> {
protected:
    // The slot's screen entered afresh: it shows what the record holds now.
    screens::CardScreen* show(int slot) {
        cardList()->setCurrentIndex(0);
        cardList()->setCurrentIndex(slot);
        auto* s = dynamic_cast<screens::CardScreen*>(ui::childForms().screen(G().CurFormType));
        if (s) settle(s);
        return s;
    }
    // What a Download of the slot's screen writes (its data frames other than
    // the selects) and tells.
    std::pair<std::vector<std::string>, std::vector<std::string>> download(int slot) {
        screens::CardScreen* s = show(slot);
        EXPECT_NE(s, nullptr);
        if (!s) return {};
        messages.shown.clear();
        sim.clearFrames();
        ScreenTest::download(s);
        std::vector<std::string> written;
        for (const std::string& f : stamped())
            if (f.find("|00/") == std::string::npos) written.push_back(f);
        return {written, messages.texts()};
    }
    // Runs `drive` in the communication card's "Setting" dialog once it has
    // opened, then leaves it; false when the station's card has no such dialog.
    bool inSettingDialog(const std::function<void(QDialog&)>& drive) {
        QPushButton* setting = button("cmdComm");
        if (!setting || !setting->isEnabled()) return false;
        onModal([&](QDialog& d) {
            d.show();
            auto* dialog = dynamic_cast<ui::SettingsDialog*>(&d);
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(waitFor([&] { return dialog->opened() && !dialog->busy(); }, 20000));
            drive(d);
            ASSERT_TRUE(waitFor([&] { return !dialog->busy(); }, 20000));
            d.findChild<QPushButton*>("cmdExit")->click();
        });
        cardList()->setCurrentIndex(0);
        setting->click();
        platform::setModalHandler({});
        return true;
    }
    // What the "Setting" dialog's Download writes to the communication card and tells.
    std::pair<std::vector<std::string>, std::vector<std::string>> downloadComm() {
        std::pair<std::vector<std::string>, std::vector<std::string>> out;
        inSettingDialog([&](QDialog& d) {
            messages.shown.clear();
            sim.clearFrames();
            d.findChild<QPushButton*>("cmdDown")->click();
            ASSERT_TRUE(waitFor([&] { return !dynamic_cast<ui::SettingsDialog&>(d).busy(); }, 20000));
            for (const std::string& f : stamped())
                if (f.find("|00/01:") == std::string::npos && f.find("|00/41:") == std::string::npos)
                    out.first.push_back(f);
            out.second = messages.texts();
        });
        return out;
    }
};

TEST_P(FileRoundTripTest, EveryCardsSettingsInEveryStateOpenAsSavedAndDownloadAlike) {
    useShippedStation(GetParam());
    if (HasFatalFailure()) return;
    QTemporaryDir dir;
    const std::string path = dir.filePath("station.uJx").toStdString();

    // Each card read, then its settings put in their states.
    std::vector<int> slots;
    for (int slot = 1; slot <= 16; ++slot) {
        if (record(slot).CardType.empty() || record(slot).CardType == "NONE") continue;
        screens::CardScreen* s = show(slot);
        if (!s || s->settingRows().empty()) continue;
        upload(s);
        slots.push_back(slot);
    }
    // The communication card's record as its "Setting" dialog's Upload leaves it.
    const bool comm = inSettingDialog([](QDialog& d) { d.findChild<QPushButton*>("cmdUp")->click(); });
    if (comm) slots.push_back(CardRecordTable::kCommCard);
    for (int slot : slots) putInStates(record(slot));
    const CardRecordTable saved = G().CardRecords;
    files.answers = {path};
    SaveSettingsFile();
    ASSERT_TRUE(messages.shown.empty()) << messages.texts()[0];
    std::map<int, std::pair<std::vector<std::string>, std::vector<std::string>>> before;
    for (int slot : slots) before[slot] = slot == CardRecordTable::kCommCard ? downloadComm() : download(slot);

    // A fresh run: the card list read, then the file opened.
    restartWindow();
    connectAndUpload();
    messages.shown.clear();
    files.answers = {path};
    ASSERT_TRUE(OpenSettingsFile());
    EXPECT_TRUE(messages.shown.empty()) << messages.texts()[0];
    for (int slot : slots) {
        SCOPED_TRACE("record " + std::to_string(slot) + " " + record(slot).CardType);
        const CardRecord& was = *saved.get(slot);
        const CardRecord& now = record(slot);
        EXPECT_EQ(now.FileType, was.CardType);
        for (int i = 1; i <= 64; ++i) EXPECT_EQ(now.Param.at(i), afterOpen(was.Param.at(i))) << "Param(" << i << ")";
        for (int ch = 1; ch <= 16; ++ch)
            EXPECT_EQ(now.ChOption.at(ch), afterOpen(was.ChOption.at(ch))) << "ChOption(" << ch << ")";
        if (KeepsAlarmDirections(was.CardType)) {
            for (int ch = 1; ch <= kDirectionChannels; ++ch)
                for (int a = 1; a <= 4; ++a) {
                    EXPECT_EQ(now.Named.at(DirectionSetting(a), ch), afterOpen(was.Named.at(DirectionSetting(a), ch)))
                        << "direction " << a << ", ch " << ch;
                }
        }
    }
    for (int slot : slots) {
        SCOPED_TRACE("slot " + std::to_string(slot) + " " + record(slot).CardType);
        const auto after = slot == CardRecordTable::kCommCard ? downloadComm() : download(slot);
        EXPECT_FALSE(after.first.empty()) << "the values are written";
        EXPECT_EQ(after.first, before[slot].first) << "the frames written";
        EXPECT_EQ(after.second, before[slot].second) << "what the Download told";
    }
}

INSTANTIATE_TEST_SUITE_P(Stations, FileRoundTripTest, ::testing::ValuesIn(test::ShippedStationFiles()),
                         test::StationTestName);

}  // namespace

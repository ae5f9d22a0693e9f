#pragma once
// A card screen in the real main window, against the simulator's default station:
// connected and uploaded, then a slot is picked in the card list.
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>
#include <map>
#include <memory>

#include "core/Protocol.h"
#include "screens/skeleton/CardScreen.h"
#include "screens/skeleton/RegisterScreens.h"
#include "screens/skeleton/TextBoxes.h"
#include "ui/ChildForms.h"
#include "ui/DialogValues.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/RecordPrinters.h"
#include "tests/support/WaitFor.h"

namespace talvo::test {

// The message a download ends with when it left settings as they are on the
// card, naming `settings` as the test spells them out, a line per setting
// ("Zero Scale, Ch.1, 2\nLimit").
inline std::string leftOnCard(const std::string& settings) { return ui::kLeftAsTheyAreText + settings; }

class ScreenTest : public ShellTest {
public:
    void SetUp() override {
        screens::RegisterCardScreens();
        ShellTest::SetUp();
        if (HasFatalFailure()) return;
        connectAndUpload();
        messages.shown.clear();
        sim.clearFrames();
    }

    // Picks a slot in the card list as the user does; returns the screen shown.
    template <typename Screen = screens::CardScreen>
    Screen* pick(int slot) {
        cardList()->setCurrentIndex(slot);
        const std::string code = G().CurFormType;
        auto* s = dynamic_cast<Screen*>(ui::childForms().screen(code));
        EXPECT_NE(s, nullptr) << "slot " << slot << " shows " << code;
        return s;
    }

    // Serves events until cond holds (or ms pass); true when it held.
    template <typename Cond>
    bool waitFor(Cond cond, int ms = 5000) {
        return WaitFor(cond, ms);
    }

    // Waits until the screen's running tick is over and the line is quiet.
    void settle(screens::CardScreen* s) {
        waitFor([&] { return !s->busy() && !ExchangeWaiting(); });
    }

    // Runs one request now: raise it by its button, then wait for the tick that serves it.
    void upload(screens::CardScreen* s) { runRequest(s, s->uploadButton()); }
    void download(screens::CardScreen* s) { runRequest(s, s->downloadButton()); }

    static std::string text(const QLineEdit* b) { return screens::boxText(b); }
    // The user's own edit of a box: its text, with the signals the user's
    // typing gives, in the order the box gives them (edited, then changed).
    static void type(QLineEdit* b, const std::string& t) {
        {
            const QSignalBlocker quiet(b);
            screens::setBoxText(b, t);
        }
        Q_EMIT b->textEdited(b->text());
        Q_EMIT b->textChanged(b->text());
    }

    CardRecord& record(int slot) { return *G().CardRecords.get(slot); }
    // The station as it is now, with the card a description line gives
    // ("slot 1 HG4") put into that slot, as a user swapping cards does.
    k6sim::Station withCardPutIn(int slot, const std::string& description) {
        k6sim::Station station = sim.station();
        k6sim::Station parsed;
        std::string error;
        EXPECT_TRUE(k6sim::parseStation(description + "\n", parsed, error)) << error;
        station.slot(slot) = parsed.slot(slot);
        return station;
    }
    // Another card put into `slot` (a description line, as for withCardPutIn)
    // with no card list read since, and `command` run: it went no further
    // than selects and the card's own model ("|00/"), the other card keeps
    // what it holds, the user is told which card (`other`, its model text)
    // the slot holds now, and the link stays. The station's own card is put
    // back afterwards.
    void expectNothingWrittenIntoAnotherCard(int slot, const std::string& description, const std::string& other,
                                             const std::function<void()>& command) {
        const k6sim::Station own = sim.station();
        const k6sim::Station swapped = withCardPutIn(slot, description);
        sim.setStation(swapped);
        messages.shown.clear();
        sim.clearFrames();
        command();
        for (const std::string& f : stamped())
            EXPECT_EQ(f.find("|00/"), f.find('|')) << "only selects and the model read went to the slot: " << f;
        EXPECT_TRUE(sim.station().slot(slot) == swapped.slot(slot)) << "the other card keeps what it holds";
        EXPECT_EQ(messages.texts(), std::vector<std::string>{"Slot " + std::to_string(slot) +
                                                             " now holds another card (" + other +
                                                             "), not the card these settings were read from: "
                                                             "nothing was written to it. Upload the card list to "
                                                             "open its own screen."});
        EXPECT_TRUE(G().Connected);
        sim.setStation(own);
    }

    // What a screen's boxes and lists show, in the order it holds them.
    static std::vector<std::string> shownTexts(const QWidget* s) {
        std::vector<std::string> out;
        for (const QLineEdit* b : s->findChildren<QLineEdit*>()) out.push_back(text(b));
        for (const QComboBox* l : s->findChildren<QComboBox*>()) out.push_back(l->currentText().toStdString());
        return out;
    }

    // Whether, among `frames`, the card's own model (group 00 item 04) is read
    // before the first data frame that is not the select's own (group 00 item
    // 01 or 41); true too when there is no such data frame.
    static bool modelReadBeforeFirstDataFrame(const std::vector<std::string>& frames) {
        bool modelRead = false;
        std::string group, item;
        for (const std::string& f : frames) {
            if (f.empty()) continue;
            if (f[0] == 'G') group = f.substr(1);
            if (f[0] == 'I') {
                item = f.substr(1);
                if (group == "00" && item == "04") modelRead = true;
            }
            if (f[0] == 'D' && !(group == "00" && (item == "01" || item == "41"))) return modelRead;
        }
        return true;
    }

    // A card screen's Upload with another card (a description line after
    // "slot N", as for withCardPutIn; `other` its model text) put into the
    // slot since the card list was read: only selects and the model read
    // reach it, the user is told, the link stays, and the record and the
    // boxes keep what the screen's own card gave them. The own card back:
    // the same Upload as before the other card came, its model read before
    // its first data frame, no message, and the record as that Upload left it.
    void expectUploadConfirmsItsCardFirst(int slot, const std::string& description, const std::string& other) {
        SCOPED_TRACE("slot " + std::to_string(slot) + ", " + description);
        auto* s = pick(slot);
        ASSERT_NE(s, nullptr);
        settle(s);
        sim.clearFrames();
        upload(s);
        const std::vector<std::string> own = sim.frames();
        ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].text;
        const CardRecord kept = record(slot);
        const std::vector<std::string> shown = shownTexts(s);

        expectNothingWrittenIntoAnotherCard(slot, "slot " + std::to_string(slot) + " " + description, other,
                                            [&] { upload(s); });
        EXPECT_EQ(record(slot), kept) << "nothing of the other card is taken for the screen's own";
        EXPECT_EQ(shownTexts(s), shown) << "the boxes and lists show what the screen's own card gave";

        messages.shown.clear();
        settle(s);
        sim.clearFrames();
        upload(s);
        EXPECT_TRUE(messages.shown.empty()) << (messages.shown.empty() ? "" : messages.shown[0].text);
        EXPECT_EQ(sim.frames(), own) << "the Upload as before the other card came";
        EXPECT_TRUE(modelReadBeforeFirstDataFrame(sim.frames()));
        EXPECT_EQ(record(slot), kept);
        EXPECT_TRUE(G().Connected);
        cardList()->setCurrentIndex(0);
    }

#ifdef K6SIM_STATIONS_DIR
    // The station a file shipped in sim/stations describes ("pulse.k6") on the
    // line, a window started afresh on it, connected and its card list read.
    void useShippedStation(const std::string& file) {
        k6sim::Station station;
        std::string error;
        const std::string path = std::string(K6SIM_STATIONS_DIR) + "/" + file;
        ASSERT_TRUE(k6sim::loadStation(path, station, error)) << file << ": " << error;
        sim.setStation(station);
        restartWindow();
        connectAndUpload();
        messages.shown.clear();
    }
#endif

    // The slot holds `code` as a card list read would find it.
    void listCard(int slot, const std::string& code) {
        record(slot).CardType = code;
        G().ListedModel[static_cast<std::size_t>(slot - 1)] = code;
    }

    // Runs `action` once, as soon as `cond` holds, from whatever event loop runs
    // then (also those a waiting exchange runs, that is while a routine holds
    // the line): so it can act in the middle of a tick. Watches run side by
    // side; one not fired yet goes with the window.
    void when(std::function<bool()> cond, std::function<void()> action) {
        auto* timer = new QTimer(window.get());
        timer->setInterval(1);
        QObject::connect(timer, &QTimer::timeout, [timer, cond, action] {
            if (!cond()) return;
            timer->stop();
            timer->deleteLater();
            action();
        });
        timer->start();
    }

    // The data frames so far as "slot|group/item:data", the slot being the card
    // selected then ("?" before the first select).
    std::vector<std::string> stamped() const { return StampFrames(sim.frames()); }

    // Frames from the first one equal to `from` on.
    static std::vector<std::string> from(const std::vector<std::string>& frames, const std::string& first) {
        auto it = std::find(frames.begin(), frames.end(), first);
        return {it, frames.end()};
    }

protected:
    // Clicks a button whose request the next tick serves, and waits for that tick.
    void runRequest(screens::CardScreen* s, QPushButton* b) {
        settle(s);
        const auto before = sim.frames().size();
        b->click();
        // The request is served by the next tick, about 10 ms later.
        ASSERT_TRUE(waitFor([&] { return s->busy() || sim.frames().size() > before; }, 3000));
        settle(s);
    }
};

#ifdef K6SIM_STATIONS_DIR
// The station files shipped in sim/stations, by name, and a test name for each
// ("pulse.k6" gives "pulse"), for a test run over every station.
inline std::vector<std::string> ShippedStationFiles() {
    std::vector<std::string> out;
    for (const QString& f : QDir(K6SIM_STATIONS_DIR).entryList({"*.k6"}, QDir::Files, QDir::Name))
        out.push_back(f.toStdString());
    return out;
}
inline std::string StationTestName(const ::testing::TestParamInfo<std::string>& station) {
    std::string name = station.param.substr(0, station.param.find('.'));
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}
#endif

}  // namespace talvo::test

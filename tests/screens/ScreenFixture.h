#pragma once
// A card screen in the real main window, against the simulator's default station:
// connected and uploaded, then a slot is picked in the card list.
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

}  // namespace talvo::test

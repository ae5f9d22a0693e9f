// Which card the station has selected, as the line keeps it, and the stops owed
// to an actuator: against the simulator's default station on a real line.
#include <gtest/gtest.h>

#include <QTimer>

#include "core/CardList.h"
#include "core/CardSettings.h"
#include "core/CardSelected.h"
#include "core/Connection.h"
#include "core/DipSwitch.h"
#include "core/Globals.h"
#include "core/LineTurn.h"
#include "core/MainView.h"
#include "core/OwedStops.h"
#include "core/Protocol.h"
#include "core/Overview.h"
#include "core/TextHelpers.h"
#include "tests/support/SimFixture.h"

using namespace talvo;
using k6sim::FaultAction;
using Frames = std::vector<std::string>;

namespace {

class CardSelectTest : public test::BothWriteReplies<test::SimTest> {
protected:
    CardSelectTest() { setMainView(&view); }
    ~CardSelectTest() override { setMainView(nullptr); }
    void SetUp() override {
        test::SimTest::SetUp();
        useFakeClock();
        G().Connected = true;
    }
    std::size_t count(const std::string& frame) const {
        const Frames f = sim.frames();
        return static_cast<std::size_t>(std::count(f.begin(), f.end(), frame));
    }
    Frames stamped() const { return test::StampFrames(sim.frames()); }
    // An actuator in the slot: a stop's try reads the slot's model before it
    // sends anything, and sends only to the actuator it is owed to.
    // `model`: the card's own model text, which its stop's frames follow.
    void actuatorIn(int slot, const std::string& model = "EAJ2") {
        k6sim::Station station = sim.station();
        k6sim::Station actuator;
        std::string error;
        ASSERT_TRUE(k6sim::parseStation("slot " + std::to_string(slot) + " EAJ2 model " + model + "\n", actuator,
                                        error))
            << error;
        station.slot(slot) = actuator.slot(slot);
        sim.setStation(station);
    }
    // Two actuators of one model, in slots 14 and 15.
    void twoActuators() {
        actuatorIn(14);
        actuatorIn(15);
    }
    MainViewState view;
};

}  // namespace

// A routine holding the line for a card selects it first unless the line knows
// the station has it selected; once that select failed, nothing more goes out.
TEST_P(CardSelectTest, AHoldSelectsItsCardOnlyWhenNotKnownAndSendsNothingAfterAFailedSelect) {
    EXPECT_EQ(SelectedCard(), kCardUnknown);
    {
        LineHold hold(3);
        EXPECT_FALSE(ReadItem(3, "00", "40").empty());
    }
    EXPECT_EQ(sim.frames(), (Frames{"G00", "I01", "DF", "G00", "I41", "D3", "G00", "I40"}));
    EXPECT_EQ(SelectedCard(), 3);

    // Known selected: nothing extra.
    sim.clearFrames();
    {
        LineHold hold(3);
        ReadItem(3, "00", "40");
    }
    EXPECT_EQ(sim.frames(), (Frames{"G00", "I40"}));

    // Another card selected by a routine in between: the next one for card 3 selects again.
    sim.clearFrames();
    {
        LineHold other(4);
        ASSERT_TRUE(SelectCard(4));
    }
    {
        LineHold hold(3);
        WriteItem(3, "01", "01", "1");
    }
    EXPECT_EQ(stamped(), (Frames{"?|00/01:F", "4|00/41:4", "4|00/01:F", "3|00/41:3", "3|01/01:1"}));

    // A select the station does not answer: unknown, and the routine stops there.
    sim.clearFrames();
    sim.addFault(test::silence("D5", -1));
    {
        LineHold hold(5);
        EXPECT_EQ(ReadItem(3, "00", "40"), "");
        EXPECT_EQ(WriteItem(3, "01", "01", "1"), "");
        EXPECT_TRUE(HeldCardFailed());
    }
    EXPECT_EQ(SelectedCard(), kCardUnknown);
    EXPECT_EQ(count("D5"), 4u);
    EXPECT_EQ(count("I40"), 0u);
    EXPECT_EQ(count("D1"), 0u);
    // The next routine is a new one.
    sim.clearFaults();
    LineHold next(5);
    EXPECT_FALSE(ReadItem(3, "00", "40").empty());
}

// "With card N selected": the select always goes out, holding the line for the
// card where no routine for it holds it; within a routine for the card it is
// part of that routine, so a failed select stops all of it; a routine for no
// card nested in it (a stop's try) is one of its own, and its failure stops
// only itself.
TEST_P(CardSelectTest, ACardSelectedJoinsTheRoutineForItsCardAndOnlyThat) {
    {
        const CardSelected card(3);
        ASSERT_TRUE(card);
        EXPECT_EQ(HeldCard(), 3);
        // Known selected now: the routine's frames need no other select.
        ReadItem(3, "00", "40");
    }
    EXPECT_EQ(HeldCard(), kNoCard);
    EXPECT_EQ(sim.frames(), (Frames{"G00", "I01", "DF", "G00", "I41", "D3", "G00", "I40"}));

    // Selected again though known: the routine's select is its own frames.
    sim.clearFrames();
    {
        LineHold routine(3);
        const CardSelected again(3);
        EXPECT_TRUE(again);
    }
    EXPECT_EQ(sim.frames(), (Frames{"G00", "I01", "DF", "G00", "I41", "D3"}));

    sim.addFault(test::silence("D5", -1));
    {
        LineHold routine(5);
        {
            const CardSelected card(5, 0);
            EXPECT_FALSE(card);
        }
        // The whole routine stops, not only the part that selected.
        EXPECT_TRUE(HeldCardFailed());
    }
    {
        LineHold routine(5);
        {
            LineHold aStopsTry;
            const CardSelected card(5, 0);
            EXPECT_FALSE(card);
            EXPECT_TRUE(HeldCardFailed());
        }
        EXPECT_FALSE(HeldCardFailed());
    }
}

// A select that sends no frame it can do without (an owed stop's read of the
// slot list): nothing where the line knows the card selected, the whole
// select where it does not, and a select not answered stops the routine.
TEST_P(CardSelectTest, ASelectUnlessKnownSendsNothingForACardKnownSelected) {
    {
        const CardSelected card(0, 0, SelectFrames::BothUnlessKnown, Confirm::NotNeeded);
        EXPECT_TRUE(card);
        EXPECT_EQ(HeldCard(), 0);
    }
    EXPECT_EQ(sim.frames(), (Frames{"G00", "I01", "DF", "G00", "I41", "D00"}));
    EXPECT_EQ(SelectedCard(), 0);

    sim.clearFrames();
    {
        const CardSelected card(0, 0, SelectFrames::BothUnlessKnown, Confirm::NotNeeded);
        EXPECT_TRUE(card);
        ReadItem(0, "00", "10");
    }
    EXPECT_EQ(sim.frames(), (Frames{"G00", "I10"}));

    // Another card known selected: the whole select goes out.
    {
        const CardSelected other(4);
        ASSERT_TRUE(other);
    }
    sim.clearFrames();
    {
        const CardSelected card(0, 0, SelectFrames::BothUnlessKnown, Confirm::NotNeeded);
        EXPECT_TRUE(card);
    }
    EXPECT_EQ(sim.frames(), (Frames{"G00", "I01", "DF", "G00", "I41", "D00"}));

    // Not known, and not answered: the routine stops and sends nothing more.
    ForgetSelectedCard();
    sim.clearFrames();
    sim.addFault(test::silence("D00", -1));
    {
        const CardSelected card(0, 0, SelectFrames::BothUnlessKnown, Confirm::NotNeeded);
        EXPECT_FALSE(card);
        EXPECT_EQ(ReadItem(0, "00", "10"), "");
    }
    EXPECT_EQ(sim.frames(), (Frames{"G00", "I01", "DF", "G00", "I41", "D00"}));
    EXPECT_EQ(SelectedCard(), kCardUnknown);
}

// Every routine that starts with the select stops when it is not answered:
// nothing it reads afterwards could be told from another card's.
TEST_P(CardSelectTest, EveryRoutineStopsAtAFailedSelect) {
    struct Case {
        const char* name;
        std::function<bool()> run;
        Frames notSent;
        bool tells;  // the routine tells itself (the DIP-switch screen tells for its read)
    };
    DipSwitchModel dip;
    const Case cases[] = {
        {"connect", [] { return ConnectDevice(); }, {"G01", "I04"}, true},
        {"card list", [] { return UploadCardList(); }, {"I10", "I11"}, true},
        {"DIP switches", [&] { return ReadDipSwitches(dip); }, {"I10", "I39"}, false},
        {"monitoring pass", [] { return ReadAllCardsCycData({}); }, {"G01", "I10"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        G().Connected = true;
        G().CardRecords.get(1)->CardType = "BW4";
        G().CardTypeUnread.fill(false);
        sim.clearFrames();
        sim.clearFaults();
        messages.shown.clear();
        sim.addFault(test::silence("DF", -1));
        EXPECT_FALSE(c.run());
        for (const std::string& f : c.notSent) EXPECT_EQ(count(f), 0u) << f;
        EXPECT_EQ(count("DF"), 4u);
        EXPECT_EQ(count("D1"), 0u) << "nothing written to the card selected last";
        EXPECT_EQ(!messages.shown.empty(), c.tells);
        if (!serial.isOpen()) {
            ASSERT_TRUE(openPort());
        }
    }
}

// A stop the card does not answer costs each turn of the line one attempt at
// most, and only every few seconds; the routines in between are served.
TEST_P(CardSelectTest, ASilentActuatorCostsATurnAtMostOneAttemptEveryFewSeconds) {
    actuatorIn(15);
    int tries = 0;
    OweStop(15, "EAJ2", [&] {
        ++tries;
        LineHold h(15);
        return SelectCard(15, 0);
    });
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "The actuator on slot 15 could not be stopped: its card did not answer. The stop is sent again before "
              "anything else.");
    EXPECT_EQ(view.stopsOwedText, "Stop owed: slot 15");
    sim.addFault(test::silence("D15", -1));
    const auto turn = [] {
        LineHold hold(3);
        ReadItem(3, "00", "40");
    };
    turn();  // registered just now: not due yet
    EXPECT_EQ(tries, 0);
    fakeClock.now += kOwedStopRetryMs;
    sim.clearFrames();
    turn();
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(count("D15"), 1u) << "one attempt";
    EXPECT_EQ(count("I40"), 1u) << "the turn's own routine is served";
    turn();
    EXPECT_EQ(tries, 1) << "not again within the interval";
    EXPECT_TRUE(StopOwed(15));
    EXPECT_EQ(messages.shown.size(), 1u) << "told once";
    // Answered at last: no longer owed nor shown.
    sim.clearFaults();
    fakeClock.now += kOwedStopRetryMs;
    turn();
    EXPECT_FALSE(StopsOwed());
    EXPECT_EQ(view.stopsOwedText, "");
}

// After the link went down a stop confirms its card before it goes out: the
// same model in its slot lets it go; another card, or none, drops it and says
// so. The slot is known from a card list read, or the stop reads it itself as
// soon as the link is up (no Upload needed).
TEST_P(CardSelectTest, AfterAReconnectAStopGoesOnlyToTheSameActuatorInItsSlot) {
    struct Case {
        std::string inSlot;  // what the station holds in slot 6
        bool byCardList;     // known from the card list, else read by the stop itself
        bool sent;
        std::string told;
    };
    const std::string other =
        "The actuator formerly on slot 6 was not stopped by the program: the slot now holds another card (HG8A).";
    const std::string none =
        "The actuator formerly on slot 6 was not stopped by the program: the slot now holds no card.";
    const Case cases[] = {
        {"EAJ2", true, true, ""},     {"HG8A", true, false, other},  {"UNKNOWN", true, false, none},
        {"EAJ2", false, true, ""},    {"HG8A", false, false, other}, {"UNKNOWN", false, false, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inSlot + (c.byCardList ? " by the card list" : " read by the stop"));
        k6sim::Station station = sim.station();
        station.slot(6).code = c.inSlot == "UNKNOWN" ? "" : c.inSlot;
        sim.setStation(station);
        ForgetOwedStops();
        bool sent = false;
        OweStop(6, "EAJ2", [&] { return sent = true; });
        messages.shown.clear();
        OwedStopsAwaitCardList();
        G().Connected = false;
        sim.clearFrames();
        EXPECT_FALSE(SendOwedStops());
        EXPECT_FALSE(sent) << "nothing while the link is down";
        EXPECT_TRUE(sim.frames().empty());
        G().Connected = true;
        if (c.byCardList) {
            const std::string listed = c.inSlot == "UNKNOWN" ? "NONE" : c.inSlot;
            // Read again, the slot names the same card.
            EXPECT_TRUE(ListedCardAgreed(5, "EAJ2", [] { return std::string("EAJ2"); }))
                << "another slot changes nothing";
            EXPECT_TRUE(ListedCardAgreed(6, listed, [&] { return listed; }));
        }
        sim.clearFrames();
        SendOwedStops();
        if (!c.byCardList) {
            // The slot's model, read from the communication card, one attempt a
            // frame: once while it holds the actuator; twice in a row when it
            // names another card or none, before the stop is dropped.
            const Frames f = sim.frames();
            EXPECT_EQ(std::count(f.begin(), f.end(), "I15"), c.sent ? 1 : 2);
        }
        EXPECT_EQ(sent, c.sent);
        EXPECT_FALSE(StopsOwed());
        if (c.told.empty()) {
            EXPECT_TRUE(messages.shown.empty());
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, c.told);
        }
    }
}

// The slot list names the actuator's code, but the stop's frames follow the
// card's own model, read in the same turn with one attempt a frame: an
// actuator of another model listed under the same code (EAJ2B as EAJ2) gets
// nothing and its stop goes, told, once both looks name it; one that gives
// no model, or does not answer, gets nothing and keeps its stop owed, silently
// (it was told when it became owed).
TEST_P(CardSelectTest, AnOwedStopsFramesFollowItsCardsOwnModelRead) {
    struct Case {
        const char* name;
        std::string model;    // the card's own model text
        const char* reply;    // in place of the model read's answer ("" none)
        int replies;          // how many times (-1 every time)
        bool silent;          // the model read goes unanswered
        bool sent;
        bool stillOwed;
        std::string told;
    };
    const std::string dropped =
        "The actuator formerly on slot 6 was not stopped by the program: the slot now holds another card (EAJ2B).";
    const Case cases[] = {
        {"its own model", "EAJ2", "", 0, false, true, false, ""},
        {"another model under the same code", "EAJ2B", "", 0, false, false, false, dropped},
        {"another model once, then its own", "EAJ2", "D04:EAJ2B", 1, false, true, false, ""},
        {"its model refused", "EAJ2", "CNG", -1, false, false, true, ""},
        {"no answer", "EAJ2", "", 0, true, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetOwedStops();
        sim.clearFaults();
        actuatorIn(6, c.model);
        sim.setValue(6, "03", 11, "01");
        OweStop(6, "EAJ2", [] {
            const CardSelected actuator(6, 0);
            return actuator && !WriteItem(0, "03", "11", "00").empty();
        });
        if (*c.reply) {
            k6sim::Fault f = test::fault("I04", 6, FaultAction::Reply, c.reply);
            f.count = c.replies;
            sim.addFault(f);
        }
        if (c.silent) sim.addFault(test::silence("I04", 6));
        messages.shown.clear();
        sim.clearFrames();
        fakeClock.now += kOwedStopRetryMs;
        SendOwedStops();
        EXPECT_EQ(sim.value(6, "03", 11), c.sent ? "00" : "01");
        EXPECT_EQ(count("I11"), c.sent ? 1u : 0u) << "no frame of the stop goes to a card not confirmed";
        EXPECT_EQ(count("I15"), 1u) << "the slot list read once: it names the actuator's code";
        EXPECT_EQ(StopOwed(6), c.stillOwed);
        if (c.told.empty()) {
            EXPECT_EQ(messages.texts(), Frames{});
        } else {
            EXPECT_EQ(messages.texts(), (Frames{c.told}));
        }
        if (c.silent) {
            EXPECT_EQ(count("I04"), 1u) << "one attempt";
        }
    }
}

// The card list hands each slot's model to the owed stops, wherever it is read
// and whether or not the link went down in between: a stop whose slot now holds
// another card is dropped and told, and never reaches that card.
TEST_P(CardSelectTest, TheCardListUploadConfirmsOrDropsOwedStops) {
    for (const bool afterAReconnect : {true, false}) {
        SCOPED_TRACE(afterAReconnect ? "after a reconnect" : "on the same link");
        ForgetOwedStops();
        bool sent = false;
        ASSERT_TRUE(SelectCard("0"));
        const std::string model = TextAfterColon(ReadItem(3, "00", "10"));  // slot 1 of the default station
        ASSERT_FALSE(model.empty());
        OweStop(1, model + "X", [&] { return sent = true; });
        if (afterAReconnect) OwedStopsAwaitCardList();
        messages.shown.clear();
        ASSERT_TRUE(UploadCardList());
        EXPECT_FALSE(StopsOwed());
        EXPECT_FALSE(sent);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "The actuator formerly on slot 1 was not stopped by the program: the slot "
                                          "now holds another card (" + model + ").");
        // Later turns send nothing for it.
        fakeClock.now += 3 * kOwedStopRetryMs;
        {
            LineHold turn(3);
            ReadItem(3, "00", "40");
        }
        EXPECT_FALSE(sent);
    }
}

// Every place that reads which card a slot holds takes only an answer that
// names a card code, tagged with the slot's item or bare ("D15:EAJ2" or
// "DEAJ2" for slot 6), from a station that gives codes either way: a bare echo
// of this turn's select or run flag, a bare number, noise or another slot's
// tagged answer names no card. Once, the read is made again and finds the
// actuator; every time, the card list keeps the slot as it was and the
// DIP-switch check shows no name. Another card (or none) named once, the next
// read naming the actuator, decides nothing either, whether or not a stop is
// owed there: the stop stays owed, nothing is told, and the slot's settings are
// kept. Only two answers naming the same other card (or none) drop the stop,
// list that card and forget the settings.
TEST_P(CardSelectTest, EveryPlaceThatDecidesACardTakesOnlyAnAnswerNamingACardAndForgetsOnlyOnTwo) {
    struct Reply {
        const char* line;   // the answer to slot 6's read
        bool always;        // every time, else once (then the station's own answer)
        const char* other;  // the card taken, read twice ("": the actuator stays)
        bool namesACard;    // the line names a card (another one, or none)
    };
    const Reply replies[] = {
        {"XYZ", false, "", false},          {"XYZ", true, "", false},
        {"D0", false, "", false},           {"D0", true, "", false},
        {"D1", false, "", false},           {"D1", true, "", false},
        {"DF", false, "", false},           {"DF", true, "", false},
        {"D00", false, "", false},          {"D00", true, "", false},
        {"D15", false, "", false},          {"D15", true, "", false},
        {"D14:HG8A", false, "", false},
        {"D15:HG8A", false, "", true},      {"D15:UNKNOWN", false, "", true},
        {"DHG8A", false, "", true},         {"DUNKNOWN", false, "", true},
        {"D15:HG8A", true, "HG8A", true},   {"D15:UNKNOWN", true, "NONE", true},
        {"DHG8A", true, "HG8A", true},      {"DUNKNOWN", true, "NONE", true},
    };
    DipSwitchModel dip;
    struct Place {
        const char* name;
        std::function<bool()> run;
    };
    const Place places[] = {
        {"the card list", [] { return UploadCardList(); }},
        {"the DIP-switch check", [&] { return ReadDipSwitches(dip); }},
    };
    actuatorIn(6);
    const HeldText setting{"42", Held::Value};
    for (const k6sim::CardCodes codes : {k6sim::CardCodes::Tagged, k6sim::CardCodes::Bare}) {
        sim.setCardCodes(codes);
        for (const bool stopOwed : {true, false}) {
            for (const Place& p : places) {
                for (const Reply& r : replies) {
                    const std::string line = r.line;
                    SCOPED_TRACE(std::string(p.name) + ": " + line + (r.always ? " always" : " once") +
                                 (stopOwed ? ", a stop owed" : ", no stop owed") +
                                 (codes == k6sim::CardCodes::Bare ? ", codes bare" : ", codes tagged"));
                    ForgetOwedStops();
                    CardRecord& rec = *G().CardRecords.get(6);
                    rec = CardRecord{};
                    rec.CardType = G().ListedModel[5] = "EAJ2";
                    CardListed(6, "EAJ2");
                    rec.Param.put(1, setting);
                    G().CardTypeUnread.fill(false);
                    bool sent = false;
                    if (stopOwed) OweStop(6, "EAJ2", [&sent] { return sent = true; });
                    sim.clearFaults();
                    k6sim::Fault f = test::fault("I15", 0, FaultAction::Reply, line);
                    if (!r.always) f.count = 1;
                    sim.addFault(f);
                    messages.shown.clear();
                    sim.clearFrames();
                    EXPECT_TRUE(p.run());
                    EXPECT_FALSE(sent) << "a list read sends no stop";
                    const bool byDip = std::string(p.name) == "the DIP-switch check";
                    if (r.namesACard) {
                        EXPECT_EQ(count("I15"), 2u) << "another card named: read twice";
                    }
                    if (*r.other) {
                        EXPECT_FALSE(StopOwed(6));
                        const std::string now = std::string(r.other) == "HG8A" ? "another card (HG8A)" : "no card";
                        const Frames told{"The actuator formerly on slot 6 was not stopped by the program: the slot "
                                          "now holds " + now + "."};
                        EXPECT_EQ(messages.texts(), stopOwed ? told : Frames{});
                        EXPECT_FALSE(rec.Param.holdsValue(1)) << "the actuator's settings go with it";
                        if (!byDip) {
                            EXPECT_EQ(rec.CardType, r.other);
                        }
                        continue;
                    }
                    EXPECT_EQ(StopOwed(6), stopOwed);
                    EXPECT_TRUE(messages.shown.empty()) << messages.texts().front();
                    EXPECT_EQ(rec.Param.at(1), setting) << "the slot's settings are kept";
                    EXPECT_EQ(rec.CardType, "EAJ2");
                    EXPECT_EQ(G().ListedModel[5], "EAJ2");
                    // Once, the read made again (or the second read) finds the actuator.
                    const bool found = !r.always && !r.namesACard;
                    if (byDip)
                        EXPECT_EQ(dip.name[5], found ? "EAJ2" : "");
                    else
                        EXPECT_EQ(G().CardTypeUnread[5], !found) << "kept as it was";
                }
            }
        }
    }
}

// A first Upload, and one that finds the cards the records hold, read each
// slot once: the second read is made only where one answer would forget
// something.
TEST_P(CardSelectTest, AnUploadThatForgetsNothingReadsEachSlotOnce) {
    for (const k6sim::CardCodes codes : {k6sim::CardCodes::Tagged, k6sim::CardCodes::Bare}) {
        SCOPED_TRACE(codes == k6sim::CardCodes::Bare ? "codes bare" : "codes tagged");
        sim.setCardCodes(codes);
        G().CardRecords = CardRecordTable{};
        for (int round = 0; round < 2; ++round) {
            sim.clearFrames();
            ASSERT_TRUE(UploadCardList());
            for (int slot = 1; slot <= 16; ++slot) EXPECT_EQ(count("I" + std::to_string(slot + 9)), 1u) << slot;
            // The second round finds what the first listed, settings and all.
            for (int slot = 1; slot <= 16; ++slot) G().CardRecords.get(slot)->Param.put(1, {"7", Held::Value});
        }
    }
}

// A stop owed from before the link went down: the handshake confirms the
// actuator in the slot list itself and sends the stop before anything else is
// written, with no Upload; the communication card is selected again after it.
TEST_P(CardSelectTest, ConnectSendsAnOwedStopToItsActuatorBeforeWritingAnythingElse) {
    actuatorIn(6);
    sim.setValue(6, "03", 11, "01");
    OweStop(6, "EAJ2", [] {
        const CardSelected actuator(6, 0);
        return actuator && !WriteItem(0, "03", "11", "00").empty();
    });
    OwedStopsAwaitCardList();
    G().Connected = false;
    sim.clearFrames();
    ASSERT_TRUE(ConnectDevice());
    EXPECT_FALSE(StopsOwed());
    EXPECT_EQ(sim.value(6, "03", 11), "00");
    const Frames w = stamped();
    EXPECT_EQ(w, (Frames{"?|00/01:F", "00|00/41:00", "00|00/01:F", "6|00/41:6", "6|03/11:00", "6|00/01:F",
                         "00|00/41:00", "00|01/01:1"}));
    const Frames f = sim.frames();
    EXPECT_EQ(std::count(f.begin(), f.end(), "I15"), 1) << "slot 6's model read from the slot list";
}

// A reply that only begins with the select's echo is not its answer: a stray
// value tagged with item 10 ("D10:+210.5") or the stale echo of this turn's
// select of slot 14 ("D14") while the select of card 1 ("D1") is lost. The
// select is sent again, and what is read afterwards is card 1's.
TEST_P(CardSelectTest, AReplyThatOnlyBeginsWithTheSelectsEchoNeverSelectsTheCard) {
    sim.setValue(1, "00", 10, "+012.5");
    sim.setValue(14, "00", 10, "+999.9");
    struct Case {
        const char* stray;
        bool monitoring;  // in a monitoring pass, else a card's own routine
    };
    const Case cases[] = {{"D10:+210.5", false}, {"D14", false}, {"D10:+210.5", true}, {"D14", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stray) + (c.monitoring ? " in a monitoring pass" : " in a card's routine"));
        sim.clearFaults();
        ForgetSelectedCard();
        for (int n = 1; n <= 16; ++n) G().CardRecords.get(n)->CardType = n == 1 ? "BW4" : n == 14 ? "KR8" : "";
        G().CardTypeUnread.fill(false);
        LineHold turn;
        ASSERT_TRUE(SelectCard(14));
        // The select of card 1 made while card 14 is selected: its "D1" is lost,
        // and the stray line comes while the program waits for its echo.
        k6sim::Fault late = test::fault("I41", 14, FaultAction::ExtraLate, c.stray);
        late.delayMs = 20;
        late.count = 1;
        sim.addFault(late);
        k6sim::Fault lost = test::silence("D1", 14);
        lost.count = 1;
        sim.addFault(lost);
        sim.clearFrames();
        if (c.monitoring) {
            ASSERT_TRUE(ReadAllCardsCycData({}));
            EXPECT_EQ(Overview().row(1)->values[0].caption, "+0125");
        } else {
            LineHold card(1);
            EXPECT_EQ(ReadItem(3, "00", "10"), "10:+012.5");
        }
        const Frames w = stamped();
        EXPECT_EQ(std::count(w.begin(), w.end(), "1|00/41:1"), 2) << "the lost select is sent again";
        EXPECT_EQ(SelectedCard(), c.monitoring ? 14 : 1);
    }
}

// Monitoring holds the line pass after pass: a stop that falls due meanwhile
// goes out at the start of the next pass, before any card is read.
TEST_P(CardSelectTest, AStopDueDuringMonitoringGoesOutAtThePassStart) {
    actuatorIn(6);
    sim.setValue(6, "03", 11, "01");
    for (int n = 1; n <= 16; ++n) G().CardRecords.get(n)->CardType = n == 1 ? "BW4" : "";
    G().CycReadOn = true;
    int tries = 0;
    OweStop(6, "EAJ2", [&] {
        ++tries;
        const CardSelected actuator(6, 0);
        return actuator && !WriteItem(0, "03", "11", "00").empty();
    });
    LineHold monitoring;
    ASSERT_TRUE(ReadAllCardsCycData({.stopWhenMonitoringEnds = true, .triesOwedStop = true}));
    EXPECT_EQ(tries, 0) << "not due yet";
    fakeClock.now += kOwedStopRetryMs;
    sim.clearFrames();
    ASSERT_TRUE(ReadAllCardsCycData({.stopWhenMonitoringEnds = true, .triesOwedStop = true}));
    EXPECT_EQ(tries, 1);
    EXPECT_FALSE(StopsOwed());
    // The try reads the slot's model from the communication card, then the
    // card's own model, then stops the actuator there, before the pass reads
    // any card.
    const Frames f = sim.frames();
    const Frames tryFrames{"G00", "I01", "DF", "G00", "I41", "D00", "G00", "I15", "G00", "I01", "DF",
                           "G00", "I41", "D6",  "G00", "I04", "G03", "I11", "D00"};
    ASSERT_GE(f.size(), tryFrames.size());
    EXPECT_EQ(Frames(f.begin(), f.begin() + static_cast<std::ptrdiff_t>(tryFrames.size())), tryFrames);
    const Frames w = stamped();
    ASSERT_GE(w.size(), 7u);
    EXPECT_EQ(Frames(w.begin() + 5, w.begin() + 7), (Frames{"6|00/01:F", "1|00/41:1"})) << "then the pass";
}

// Two silent actuators each owing a stop: a turn carries one try at most, in
// all, and the two take their turns.
TEST_P(CardSelectTest, TwoSilentOwedStopsCostATurnOneTryInAll) {
    std::vector<int> tried;
    for (int slot : {5, 6}) {
        actuatorIn(slot);
        OweStop(slot, "EAJ2", [&tried, slot] {
            tried.push_back(slot);
            LineHold h(slot);
            return SelectCard(slot, 0);
        });
        sim.addFault(test::silence("D" + std::to_string(slot), -1));
    }
    for (int turn = 0; turn < 6; ++turn) {
        fakeClock.now += kOwedStopRetryMs;
        const std::size_t before = tried.size();
        {
            LineHold hold(3);
            ReadItem(3, "00", "40");
        }
        EXPECT_EQ(tried.size(), before + 1) << "turn " << turn;
    }
    EXPECT_EQ(tried, (std::vector<int>{5, 6, 5, 6, 5, 6}));
    EXPECT_TRUE(StopOwed(5));
    EXPECT_TRUE(StopOwed(6));
}

// Start with two stops owed and due: the turn monitoring begins carries one
// try in all; its first pass tries no other.
TEST_P(CardSelectTest, StartCarriesOneOwedStopTryInAll) {
    std::vector<int> tried;  // the tries made before the first pass read its card
    for (int slot : {5, 6}) {
        actuatorIn(slot);
        OweStop(slot, "EAJ2", [this, &tried, slot] {
            if (count("I10") == 0) tried.push_back(slot);
            LineHold h(slot);
            return SelectCard(slot, 0);
        });
        sim.addFault(test::silence("D" + std::to_string(slot), -1));
    }
    fakeClock.now += kOwedStopRetryMs;
    for (int n = 1; n <= 16; ++n) G().CardRecords.get(n)->CardType = n == 1 ? "BW4" : "";
    G().CycReadOn = true;
    // Stop once the first pass has read its card (a later pass may try again).
    QTimer stopper;
    stopper.setInterval(1);
    QObject::connect(&stopper, &QTimer::timeout, [this] {
        if (count("I10") > 0) G().CycReadOn = false;
    });
    stopper.start();
    RunCycRead();
    EXPECT_EQ(tried, std::vector<int>{5});
}

// The model read that confirms a card before a routine's first write,
// refused ("CNG", "CNU") or empty once or every time, on the card the routine
// is for and on another: what the card answers after a fresh select decides;
// a card that keeps refusing gets nothing and the user is told, unless its
// record says it refused its model when that was read. The link stays.
TEST_P(CardSelectTest, ARefusedModelReadConfirmsNothing) {
    const std::string refused =
        "Slot 1 did not give its model, so its card could not be confirmed: nothing was written to it. Upload the "
        "card list to open its own screen.";
    const std::string other = "Slot 1 now holds another card (BW8), not the card these settings were read from: "
                              "nothing was written to it. Upload the card list to open its own screen.";
    struct Case {
        const char* reply;  // to the card's model read
        int count;          // how many times (-1 every time, 0 never: the card answers itself)
        bool otherCard;     // a BW8 put where the BW4 was
        bool knownRefuser;  // the record says the card refused its model when it was read
        bool written;
        std::string told;
    };
    const Case cases[] = {
        {"CNG", 1, false, false, true, ""},       {"CNU", 1, false, false, true, ""},
        {"D04:", 1, false, false, true, ""},      {"CNG", -1, false, false, false, refused},
        {"CNU", -1, false, false, false, refused}, {"D04:", -1, false, false, false, refused},
        {"CNG", -1, false, true, true, ""},       {"CNU", -1, false, true, true, ""},
        // A refusal, then another card's model after a fresh select: one look
        // alone names no other card (it could be a late copy).
        {"CNG", 1, true, false, false, refused},  {"CNU", 1, true, false, false, refused},
        {"CNG", -1, true, false, false, refused}, {"", 0, true, false, false, other},
        // Lines that name no card code give no model: noise, the bare echoes
        // of this turn's select and run flag. Once, the read is made again and
        // finds the card; every time, it is as a card that gives none, even
        // one known to refuse it.
        {"XYZ", 1, false, false, true, ""},       {"D0", 1, false, false, true, ""},
        {"XYZ", -1, false, false, false, refused}, {"D0", -1, false, false, false, refused},
        {"D00", -1, false, false, false, refused}, {"XYZ", -1, false, true, false, refused},
        // A bare code is a model as the tagged one is: the card's own, or
        // another card's when both looks name it.
        {"DBW4", -1, false, false, true, ""},     {"DBW8", 1, false, false, true, ""},
        {"DBW8", -1, false, false, false, other},
        // The echoes of this turn's own select ("DF", "D1" for card 1), once a
        // stray line came, and another item's answer (the version read's,
        // late) are no answer at all: the routine has lost its card and tells
        // it its own way.
        {"D1", -1, false, false, false, ""},       {"DF", -1, false, false, false, ""},
        {"D40:1.02", -1, false, false, false, ""},
    };
    const k6sim::Station start = sim.station();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reply) + (c.count < 0 ? " always" : " once") + (c.otherCard ? ", another card" : "") +
                     (c.knownRefuser ? ", a known refuser" : ""));
        k6sim::Station st = start;
        if (c.otherCard) st.slot(1).code = st.slot(1).modelText = "BW8";
        sim.setStation(st);
        sim.clearFaults();
        G().ListedModel[0] = G().CardRecords.get(1)->CardType = "BW4";
        G().CardRecords.get(1)->ModelRefused = c.knownRefuser;
        k6sim::Fault f = test::fault("I04", 1, FaultAction::Reply, c.reply);
        f.count = c.count;
        if (c.count != 0) sim.addFault(f);
        ForgetSelectedCard();
        messages.shown.clear();
        sim.clearFrames();
        {
            const CardSelected card(1);
            ASSERT_TRUE(card);
            EXPECT_EQ(WriteItem(3, "01", "01", "1").empty(), !c.written);
        }
        const Frames w = stamped();
        EXPECT_EQ(std::count(w.begin(), w.end(), "1|01/01:1"), c.written ? 1 : 0);
        EXPECT_EQ(messages.texts(), c.told.empty() ? Frames{} : Frames{c.told});
        EXPECT_TRUE(G().Connected);
    }
}

// The communication card's writes are held to the model read at the connect
// (its status after the model aside): another model is a new station, which
// gets nothing; a refusal confirms only a card that refused its model at the
// connect too.
TEST_P(CardSelectTest, TheCommunicationCardsWritesAreHeldToTheModelReadAtTheConnect) {
    const std::string refused =
        "The communication card did not give its model, so it could not be confirmed: nothing was written to it.";
    struct Case {
        const char* connected;  // CommCardModel
        const char* now;        // the card's model text now
        const char* fault;      // its model read answered so every time ("": as it is)
        bool written;
        std::string told;
    };
    const Case cases[] = {
        {"K6-OW1:RUN", "K6-OW1:RUN", "", true, ""},
        {"K6-OW1:RUN", "K6-OW1:ERR", "", true, ""},
        {"K6-OW1:RUN", "K6-OP1:RUN", "", false,
         "The communication card now answers as another model (K6-OP1:RUN), not the card these settings were read "
         "from: nothing was written to it. Connect again to read it."},
        {"K6-OW1:RUN", "K6-OW1:RUN", "CNG", false, refused},
        {"CNG", "K6-OW1:RUN", "CNG", true, ""},
    };
    const k6sim::Station start = sim.station();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.connected) + " then " + c.now + " " + c.fault);
        k6sim::Station st = start;
        st.comm.modelText = c.now;
        sim.setStation(st);
        sim.clearFaults();
        if (*c.fault) sim.addFault(test::fault("I04", 0, FaultAction::Reply, c.fault));
        G().CommCardModel = c.connected;
        ForgetSelectedCard();
        messages.shown.clear();
        sim.clearFrames();
        {
            const CardSelected comm(0);
            ASSERT_TRUE(comm);
            WriteItem(3, "00", "09", "42");
        }
        const Frames w = stamped();
        EXPECT_EQ(std::count(w.begin(), w.end(), "00|00/09:42"), c.written ? 1 : 0);
        EXPECT_EQ(messages.texts(), c.told.empty() ? Frames{} : Frames{c.told});
    }
}

// A stop owed to an actuator is dropped only when its slot answers another
// card or none, in the slot list's own form, twice in a row. A reply that
// names no card (the bare echo of the select or the "F" just sent, the run
// flag's "1", a bare code, noise, another slot's answer) keeps it owed, to be
// tried again as after a lost reply, and so does a single answer naming
// another card or none that the second read does not repeat: at every place a
// try is made.
TEST_P(CardSelectTest, AStopIsDroppedOnlyWhenItsSlotAnswersAnotherCardOrNoneTwice) {
    struct Reply {
        const char* line;  // the slot's model read answered so
        bool always;       // every time, else once (then the slot's own answer)
        const char* now;   // what the user is told the slot holds ("": the stop stays owed)
    };
    const Reply replies[] = {{"D00", false, ""},
                             {"DF", false, ""},
                             {"D0", false, ""},
                             {"D1", false, ""},
                             {"D15", true, ""},
                             {"XYZ", false, ""},
                             {"XYZ", true, ""},
                             {"D14:HG8A", true, ""},
                             {"D15:HG8A", false, ""},
                             {"D15:UNKNOWN", false, ""},
                             {"DHG8A", false, ""},
                             {"DUNKNOWN", false, ""},
                             {"D15:HG8A", true, "another card (HG8A)"},
                             {"D15:UNKNOWN", true, "no card"},
                             {"DHG8A", true, "another card (HG8A)"},
                             {"DUNKNOWN", true, "no card"}};
    struct Place {
        const char* name;
        std::function<void()> tryStop;
    };
    const Place places[] = {
        {"a turn of the line", [] { LineHold turn(3); }},
        {"the idle check", [] { ServeOwedStops(); }},
        {"a monitoring pass", [] { ReadAllCardsCycData({.triesOwedStop = true}); }},
        {"the link closing or coming up", [] { SendOwedStopsNow(); }},
    };
    actuatorIn(6);
    for (int n = 1; n <= 16; ++n) G().CardRecords.get(n)->CardType = "";
    for (const k6sim::CardCodes codes : {k6sim::CardCodes::Tagged, k6sim::CardCodes::Bare}) {
        sim.setCardCodes(codes);
        for (const Place& p : places) {
            for (const Reply& r : replies) {
                SCOPED_TRACE(std::string(p.name) + ": " + r.line + (r.always ? " always" : " once") +
                             (codes == k6sim::CardCodes::Bare ? ", codes bare" : ", codes tagged"));
                ForgetOwedStops();
                bool sent = false;
                OweStop(6, "EAJ2", [&sent] { return sent = true; });
                {
                    // Another card selected last: the try selects the communication card first.
                    LineHold other(3);
                    ASSERT_TRUE(SelectCard(3));
                }
                fakeClock.now += kOwedStopRetryMs;
                sim.clearFaults();
                k6sim::Fault f = test::fault("I15", 0, FaultAction::Reply, r.line);
                if (!r.always) f.count = 1;
                sim.addFault(f);
                messages.shown.clear();
                sim.clearFrames();
                p.tryStop();
                EXPECT_FALSE(sent);
                // A card other than the actuator, or none, named bare or tagged with
                // the slot's item, is read once more.
                const std::string line = r.line;
                const bool namesACard = line.rfind("D15:", 0) == 0 || line == "DHG8A" || line == "DUNKNOWN";
                EXPECT_EQ(count("I15"), namesACard ? 2u : 1u) << "one try";
                if (*r.now) {
                    EXPECT_FALSE(StopOwed(6));
                    EXPECT_EQ(messages.texts(), (Frames{"The actuator formerly on slot 6 was not stopped by the program: "
                                                        "the slot now holds " + std::string(r.now) + "."}));
                } else {
                    EXPECT_TRUE(StopOwed(6)) << "owed still";
                    EXPECT_TRUE(messages.shown.empty());
                    // Tried again later, as after a lost reply: the actuator answers and is stopped.
                    sim.clearFaults();
                    fakeClock.now += kOwedStopRetryMs;
                    p.tryStop();
                    EXPECT_TRUE(sent);
                    EXPECT_FALSE(StopOwed(6));
                }
            }
        }
    }
}

// Two actuators of one model in slots 14 and 15, the line in doubt after a
// lost reply: slot 15 was selected last, the select of slot 14 is lost and a
// late copy of an earlier confirmation of it comes in its place. The model
// read could not tell the two apart; the select is made afresh before the
// write, and slot 14's setting never reaches slot 15.
TEST_P(CardSelectTest, TwoActuatorsOfOneModelNeverTakeEachOthersSettings) {
    const bool tagged = GetParam() == k6sim::WriteReplies::Tagged;
    twoActuators();
    for (int slot : {14, 15}) G().ListedModel[static_cast<std::size_t>(slot - 1)] = "EAJ2";
    sim.setValue(14, "03", 5, "10");
    sim.setValue(15, "03", 5, "10");
    {
        // A stop's try left slot 15 selected.
        LineHold stopsTry(15);
        ASSERT_TRUE(SelectCard(15));
    }
    LineHold turn;
    // A reply of this turn goes missing: the line is in doubt from now on.
    k6sim::Fault lostReply = test::silence("I40", 15);
    lostReply.count = 1;
    sim.addFault(lostReply);
    ReadItem(3, "00", "40");
    // The select of slot 14: its data frame lost, a late copy of an earlier
    // confirmation of it arrives while the program waits for that one.
    k6sim::Fault late = test::fault("I41", 15, FaultAction::ExtraLate, tagged ? "D41:14" : "D14");
    late.delayMs = 20;
    late.count = 1;
    sim.addFault(late);
    k6sim::Fault lost = test::silence("D14", 15);
    lost.group = "00";
    lost.count = 1;
    sim.addFault(lost);
    messages.shown.clear();
    {
        const CardSelected card(14);
        ASSERT_TRUE(card);
        EXPECT_FALSE(WriteItem(3, "03", "05", "77").empty());
    }
    EXPECT_EQ(sim.value(15, "03", 5), "10") << "nothing written into slot 15";
    EXPECT_EQ(sim.value(14, "03", 5), "77");
    EXPECT_TRUE(messages.shown.empty());
}

// An owed stop's try in a turn in doubt: a stray line came with the slot's
// answer, and the stop's own select of slot 14 is lost while a late copy of an
// earlier confirmation of it comes in its place. The stop's frames follow the
// rule of any write: the select is made afresh before them, and slot 15's
// actuator, selected last, never gets slot 14's stop.
TEST_P(CardSelectTest, AnOwedStopsSendSelectsAfreshInATurnInDoubt) {
    const bool tagged = GetParam() == k6sim::WriteReplies::Tagged;
    twoActuators();
    sim.setValue(14, "03", 11, "01");
    sim.setValue(15, "03", 11, "01");
    OweStop(14, "EAJ2", [] {
        const CardSelected actuator(14, 0);
        return actuator && !WriteItem(0, "03", "11", "00").empty();
    });
    {
        // Another routine left slot 15 selected.
        LineHold other(15);
        ASSERT_TRUE(SelectCard(15));
    }
    fakeClock.now += kOwedStopRetryMs;
    // The slot's answer comes behind a line that answers nothing.
    k6sim::Fault stray = test::fault("I23", 0, FaultAction::Reply, "D99:X\rD23:EAJ2");
    stray.count = 1;
    sim.addFault(stray);
    // The select of slot 14: its data frame lost, a late copy of an earlier
    // confirmation of it arriving while the program waits for that one.
    k6sim::Fault late = test::fault("I41", 0, FaultAction::ExtraLate, tagged ? "D41:14" : "D14");
    late.delayMs = 20;
    late.count = 1;
    sim.addFault(late);
    k6sim::Fault lost = test::silence("D14", 0);
    lost.group = "00";
    lost.count = 1;
    sim.addFault(lost);
    messages.shown.clear();
    sim.clearFrames();
    EXPECT_TRUE(SendOwedStopsNow());
    EXPECT_EQ(sim.value(15, "03", 11), "01") << "nothing written into slot 15";
    EXPECT_EQ(sim.value(14, "03", 11), "00") << "slot 14's actuator stopped";
    EXPECT_FALSE(StopsOwed());
    EXPECT_TRUE(messages.shown.empty());
}

// A write answered by a line that is neither a reply code nor a value (line
// noise) is not confirmed by it: the attempt fails and is made again.
TEST_P(CardSelectTest, LineNoiseConfirmsNoWrite) {
    G().ListedModel[0] = "BW4";
    k6sim::Fault noise = test::fault("D77", 1, FaultAction::Reply, "XYZ");
    noise.count = 1;
    sim.addFault(noise);
    {
        const CardSelected card(1);
        ASSERT_TRUE(card);
        sim.clearFrames();
        EXPECT_EQ(TextAfterColon(WriteItem(3, "01", "42", "77")), "77");
    }
    EXPECT_EQ(count("D77"), 2u) << "the attempt answered by noise is made again";
    EXPECT_EQ(sim.value(1, "01", 42), "77");
    // Every attempt answered so: the write fails.
    sim.clearFaults();
    sim.addFault(test::fault("D78", 1, FaultAction::Reply, "XYZ"));
    {
        const CardSelected card(1);
        EXPECT_EQ(WriteItem(1, "01", "42", "78"), "");
    }
}

TALVO_BOTH_WRITE_REPLIES(CardSelectTest);

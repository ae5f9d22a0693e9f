// Connect, disconnect and the command states they set, against the simulator.
#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <cstdlib>

#include "core/CardSelected.h"
#include "core/Connection.h"
#include "core/Globals.h"
#include "core/MainView.h"
#include "core/Protocol.h"
#include "tests/support/SimFixture.h"

using namespace talvo;
using k6sim::Fault;
using k6sim::FaultAction;
using Frames = std::vector<std::string>;
using C = MainControl;

namespace {

class ConnectionTest : public test::BothWriteReplies<test::SimTest> {
protected:
    ConnectionTest() {
        autoOpen = false;
        setMainView(&view);
    }
    ~ConnectionTest() override { setMainView(nullptr); }
    MainViewState view;
};

// The model is read twice: one stray line alone is no model for the connection.
const Frames kConnectFrames = {"G00", "I40", "G00", "I01", "DF", "G00", "I41", "D00",
                               "G01", "I01", "D1",  "G00", "I04", "G00", "I04"};

}  // namespace

TEST_P(ConnectionTest, ConnectSendsTheHandshakeAndShowsTheLink) {
    G().ComPortNo = 9;
    ASSERT_EQ(OpenPortAndConnect(1), PortResult::Connected);
    EXPECT_EQ(sim.frames(), kConnectFrames);
    EXPECT_EQ(G().ComPortNo, 1);
    EXPECT_EQ(G().BaudRate, "9600");
    EXPECT_TRUE(G().Connected);
    EXPECT_EQ(G().CommCardModel, "K6-OW1:RUN");
    EXPECT_FALSE(G().IsMasterComm);
    EXPECT_EQ(view.lampColor, colors::LampGreen);
    EXPECT_EQ(view.comPortText, "COM1");
    EXPECT_EQ(view.statusText, "Connected");
    EXPECT_TRUE(view.specialFrameVisible);
    EXPECT_EQ(view.specialCaption, "Ethernet Setting");
    for (C c : {C::CmdUpload, C::cmdComm, C::cmdSpecialSetting, C::cmdStart, C::mnuConnectDisconnect})
        EXPECT_TRUE(view.isEnabled(c)) << static_cast<int>(c);
    EXPECT_FALSE(view.isEnabled(C::mnuConnectConnect));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_P(ConnectionTest, PortTwelveIsOpenedAndShown) {
    ::setenv("TALVO_COM12", sim.devicePath().c_str(), 1);
    EXPECT_EQ(OpenPortAndConnect(12), PortResult::Connected);
    ::unsetenv("TALVO_COM12");
    EXPECT_EQ(G().ComPortNo, 12);
    EXPECT_EQ(view.comPortText, "COM12");
    EXPECT_TRUE(serial.isOpen());
}

TEST_P(ConnectionTest, MasterCommunicationCardKeepsSettingDisabled) {
    k6sim::Station st = sim.station();
    st.comm.modelText = "MASTER-K6";
    sim.setStation(st);
    ASSERT_EQ(OpenPortAndConnect(1), PortResult::Connected);
    EXPECT_TRUE(G().IsMasterComm);
    EXPECT_FALSE(view.isEnabled(C::cmdComm));
    EXPECT_TRUE(view.isEnabled(C::CmdUpload));
    EnableMainControls();
    EXPECT_FALSE(view.isEnabled(C::cmdComm));
}

TEST_P(ConnectionTest, SilentStationShowsTheCommunicationErrorOnceAndDisconnects) {
    useFakeClock();
    Fault f;
    f.frame = "I40";
    f.action = FaultAction::Silence;
    sim.addFault(f);
    EXPECT_EQ(OpenPortAndConnect(1), PortResult::NoAnswer);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Communication error. Check the signal conditioner, cable and/or COM port setting.");
    EXPECT_EQ(messages.shown[0].title, "Test of communication");
    EXPECT_FALSE(serial.isOpen());
    EXPECT_FALSE(G().Connected);
    EXPECT_EQ(view.statusText, "Disconnected");
    EXPECT_EQ(sim.frames(), (Frames{"G00", "I40", "G00", "I40", "G00", "I40", "G00", "I40"}));
}

// The communication card's model at the connect: only two looks that give
// the same model are the model. Noise or a bare echo once, the read is made
// again and finds it. A value line of letters once ("DXYZ", "DON", "DRUN": a
// model by its form), the second look disagrees: no model. Every time, or no
// answer at all: the link is up all the same, the user is told that nothing
// will be written to the card, and a later write to it says why instead of
// naming another model.
TEST_P(ConnectionTest, AModelTheCommunicationCardDoesNotGiveIsToldAndNoLaterWriteBlamesAnotherModel) {
    useFakeClock();
    const std::string atConnect =
        "The communication card did not give its model: its settings can be read, but nothing is written to it "
        "until a Connect reads its model.";
    const std::string atWrite =
        "The communication card did not give its model when it was connected, so it could not be confirmed: "
        "nothing was written to it. Connect again to read its model.";
    struct Case {
        const char* why;
        FaultAction action;
        const char* text;
        int count;
        const char* model;  // CommCardModel after the connect
    };
    const Case cases[] = {
        {"noise once", FaultAction::Reply, "XYZ", 1, "K6-OW1:RUN"},
        {"a late echo once", FaultAction::Reply, "D0", 1, "K6-OW1:RUN"},
        {"a value line of letters once", FaultAction::Reply, "DXYZ", 1, ""},
        {"a value line of a word once", FaultAction::Reply, "DON", 1, ""},
        {"a status alone once", FaultAction::Reply, "DRUN", 1, ""},
        {"noise every time", FaultAction::Reply, "XYZ", -1, ""},
        {"a bare number every time", FaultAction::Reply, "D0", -1, ""},
        {"the select's echo every time", FaultAction::Reply, "D00", -1, ""},
        {"no answer", FaultAction::Silence, "", -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        serial.close();
        G().Connected = false;
        sim.clearFaults();
        Fault f = test::fault("I04", 0, c.action, c.text);
        f.count = c.count;
        sim.addFault(f);
        messages.shown.clear();
        ASSERT_EQ(OpenPortAndConnect(1), PortResult::Connected);
        EXPECT_TRUE(G().Connected);
        EXPECT_EQ(G().CommCardModel, c.model);
        const bool known = *c.model != '\0';
        EXPECT_EQ(messages.texts(), known ? Frames{} : Frames{atConnect});
        // A write to the card now (say, its dialog's Download), the card
        // answering its model as it always does.
        sim.clearFaults();
        messages.shown.clear();
        sim.clearFrames();
        {
            const CardSelected comm(0);
            ASSERT_TRUE(comm);
            EXPECT_EQ(WriteItem(3, "00", "09", "42").empty(), !known);
        }
        const Frames w = test::StampFrames(sim.frames());
        EXPECT_EQ(std::count(w.begin(), w.end(), "00|00/09:42"), known ? 1 : 0);
        EXPECT_EQ(messages.texts(), known ? Frames{} : Frames{atWrite});
        EXPECT_TRUE(G().Connected);
    }
}

// The line goes at any frame of the connect (the terminal hangs up): the
// connect fails as with a station that does not answer, the window shows
// "Disconnected" and offers nothing that needs the line, and the card's
// silence is not told as a model it did not give.
TEST_P(ConnectionTest, ALineLostAtAnyFrameOfTheConnectLeavesItDisconnected) {
    const std::string commError = "Communication error. Check the signal conditioner, cable and/or COM port setting.";
    for (std::size_t k = 0; k < kConnectFrames.size(); ++k) {
        SCOPED_TRACE("the line dropped at frame " + std::to_string(k + 1) + ", " + kConnectFrames[k]);
        Fault drop;
        drop.skip = static_cast<int>(k);
        drop.count = 1;
        drop.action = FaultAction::DropLine;
        sim.addFault(drop);
        messages.shown.clear();
        EXPECT_EQ(OpenPortAndConnect(1), PortResult::NoAnswer);
        EXPECT_FALSE(G().Connected);
        EXPECT_FALSE(serial.isOpen());
        EXPECT_EQ(view.statusText, "Disconnected");
        for (C c : {C::CmdUpload, C::cmdStart, C::cmdComm, C::cmdSpecialSetting, C::mnuConnectDisconnect})
            EXPECT_FALSE(view.isEnabled(c)) << static_cast<int>(c);
        EXPECT_TRUE(view.isEnabled(C::mnuConnectConnect));
        EXPECT_EQ(messages.texts(), Frames{commError});
        // A fresh station on a new terminal for the next case.
        sim.stop();
        sim.clearFaults();
        ASSERT_TRUE(sim.start());
        ::setenv("TALVO_COM1", sim.devicePath().c_str(), 1);
    }
}

// A station that gives card codes bare gives its communication card's model
// as every station does: the connect takes it on two looks.
TEST_P(ConnectionTest, AStationThatGivesCardCodesBareConnectsWithItsModel) {
    sim.setCardCodes(k6sim::CardCodes::Bare);
    ASSERT_EQ(OpenPortAndConnect(1), PortResult::Connected);
    EXPECT_EQ(sim.frames(), kConnectFrames);
    EXPECT_EQ(G().CommCardModel, "K6-OW1:RUN");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_P(ConnectionTest, PortThatCannotBeOpenedIsAnInvalidPort) {
    ::setenv("TALVO_COM3", "/nonexistent/tty", 1);
    EXPECT_EQ(OpenPortAndConnect(3), PortResult::InvalidPort);
    ::unsetenv("TALVO_COM3");
    EXPECT_EQ(G().ComPortNo, 3);
    EXPECT_FALSE(G().Connected);
    EXPECT_TRUE(sim.frames().empty());
    EXPECT_EQ(view.statusText, "Disconnected");
}

TEST_P(ConnectionTest, DisconnectClosesThePortAndKeepsRecordsAndStop) {
    ASSERT_EQ(OpenPortAndConnect(1), PortResult::Connected);
    G().CardRecords.get(2)->CardType = "BW4";
    view.setEnabled(C::cmdStop, true);
    DisconnectDevice();
    DisconnectDevice();  // may run any number of times
    EXPECT_FALSE(serial.isOpen());
    EXPECT_FALSE(G().Connected);
    EXPECT_EQ(view.lampColor, colors::Navy);
    EXPECT_EQ(view.comPortText, "");
    EXPECT_EQ(view.statusText, "Disconnected");
    for (C c : {C::cmdComm, C::CmdUpload, C::cmdStart, C::cmdOverView, C::cmdSpecialSetting, C::cmdSWcheck,
                C::cboCardNo, C::mnuFilesOpen, C::mnuFilesSave, C::mnuConnectDisconnect})
        EXPECT_FALSE(view.isEnabled(c)) << static_cast<int>(c);
    EXPECT_TRUE(view.isEnabled(C::mnuConnectConnect));
    EXPECT_TRUE(view.isEnabled(C::cmdStop));
    EXPECT_EQ(G().CardRecords.get(2)->CardType, "BW4");
    EXPECT_EQ(G().CommCardModel, "K6-OW1:RUN");
}

TEST_P(ConnectionTest, DisconnectFromAHandlerEndsTheWaitingExchange) {
    ASSERT_EQ(OpenPortAndConnect(1), PortResult::Connected);
    Fault f;
    f.frame = "I40";
    f.action = FaultAction::Silence;
    sim.addFault(f);
    useFakeClock();
    sim.clearFrames();
    // Runs once the item frame waits for its reply.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const Frames sent = sim.frames();
        if (std::find(sent.begin(), sent.end(), "I40") == sent.end()) return;
        watch.stop();
        DisconnectDevice();
    });
    watch.start(1);
    const std::int64_t t0 = fakeClock.now;
    EXPECT_EQ(ReadItem(3, "00", "40"), "");
    // Before the reply's time-out, on the program's own clock; no attempt after it.
    EXPECT_LT(fakeClock.now - t0, kReplyTimeoutMs);
    EXPECT_EQ(sim.frames(), (Frames{"G00", "I40"}));
}

TEST(CommSettingButton, CaptionAndFrameFromTheModelText) {
    struct Case {
        std::string model;
        bool visible;
        std::string caption;  // "" = unchanged
    };
    const Case cases[] = {
        {"K6-OW1", true, "Ethernet Setting"},
        {"K6-OWHD", false, ""},
        {"K6-QA2", true, "Ethernet Setting"},
        {"HM3EX1", true, "Ethernet Setting"},
        {"K6-OP1", true, "OPx Setting"},
        {"K6-OP2X", true, "OPx Setting"},
        {"K6-OXF1F", true, "OXF Setting"},
        {"K6-OXF", true, "OXF Setting"},
        {"K6-OG1", true, "OG1 Setting"},
        {"K6-OVRT1", true, "OVRT1 Setting"},
        {"K6-OVRT", false, ""},  // too short for its five characters
        {"K6-QFODH", true, "QFODH Setting"},
        {"K6-XX", false, ""},
        {"", false, ""},
        {"K6-O", false, ""},
    };
    for (const Case& c : cases) {
        MainViewState view;
        setMainView(&view);
        view.specialCaption = "before";
        view.specialFrameVisible = !c.visible;
        SetCommSettingButton(c.model);
        EXPECT_EQ(view.specialFrameVisible, c.visible) << c.model;
        EXPECT_EQ(view.specialCaption, c.caption.empty() ? "before" : c.caption) << c.model;
        setMainView(nullptr);
    }
}

TALVO_BOTH_WRITE_REPLIES(ConnectionTest);

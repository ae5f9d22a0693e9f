// Connecting through the Connect menu and the COM-port dialog, against the simulator.
#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/Colors.h"
#include "core/Protocol.h"
#include "ui/ChildForms.h"
#include "tests/shell/ShellFixture.h"

using namespace talvo;
using talvo::test::ShellTest;

// The main window on a line to a station of each kind of write reply.
class ConnectLineTest : public talvo::test::BothWriteReplies<ShellTest> {};

namespace {

using Frames = std::vector<std::string>;

const char* const kCommError = "Communication error. Check the signal conditioner, cable and/or COM port setting.";

TEST_P(ConnectLineTest, ConnectSendsTheHandshakeAndShowsTheLink) {
    G().CardRecords.get(3)->CardType = "BW4";
    cardList()->setItemText(3, "03:BW4");

    connectThroughMenu();

    // The model is read twice: one stray line alone is no model for the connection.
    EXPECT_EQ(sim.frames(), (Frames{"G00", "I40", "G00", "I01", "DF", "G00", "I41", "D00", "G01", "I01", "D1", "G00",
                                   "I04", "G00", "I04"}));
    EXPECT_TRUE(G().Connected);
    EXPECT_EQ(G().ComPortNo, 1);
    EXPECT_EQ(G().BaudRate, "9600");
    EXPECT_EQ(labelText("lblComPortNo"), "COM1");
    EXPECT_EQ(labelText("lblConStatus"), "Connected");
    EXPECT_EQ(window->lampColor(), colors::LampGreen);
    EXPECT_EQ(G().CommCardModel, "K6-OW1:RUN");
    EXPECT_FALSE(child("fraCmd")->isHidden());
    EXPECT_EQ(button("cmdSpecialSetting")->text(), "Ethernet Setting");
    // The records were cleared and the list shows empty slots.
    EXPECT_EQ(G().CardRecords.get(3)->CardType, "");
    for (int n = 1; n <= 16; ++n) EXPECT_EQ(cardList()->itemText(n), QString("%1:").arg(n, 2, 10, QChar('0')));
    EXPECT_TRUE(ui::childForms().isShown("Over"));
    EXPECT_TRUE(menu("mnuConnectMenu")->isEnabled());
    EXPECT_TRUE(messages.shown.empty());
}

// The old fault: the handshake greyed every command while it waited and gave
// back only its own, so after a Connect that found a station File Open and
// Save, the card list and "OverView" stayed greyed. They are as Connect's
// showing of the overview left them: Open and Save on; the list and "OverView"
// as before Connect (on after the start, off after a Disconnect until the next
// Upload); "Check" off until an Upload.
TEST_P(ConnectLineTest, AConnectThatFindsAStationLeavesFileOpenSaveAndTheListAsTheOverviewLeftThem) {
    const auto expectStates = [&](bool listOn) {
        EXPECT_TRUE(G().Connected);
        EXPECT_TRUE(menu("mnuFilesOpen")->isEnabled());
        EXPECT_TRUE(menu("mnuFilesSave")->isEnabled());
        EXPECT_EQ(cardList()->isEnabled(), listOn);
        EXPECT_EQ(button("cmdOverView")->isEnabled(), listOn);
        EXPECT_FALSE(button("cmdSWcheck")->isEnabled());
        EXPECT_TRUE(button("CmdUpload")->isEnabled());
        EXPECT_TRUE(button("cmdStart")->isEnabled());
        EXPECT_EQ(cardList()->currentIndex(), 0);
        EXPECT_TRUE(ui::childForms().isShown("Over"));
    };
    ASSERT_FALSE(menu("mnuFilesOpen")->isEnabled());
    ASSERT_TRUE(cardList()->isEnabled());
    connectThroughMenu();
    {
        SCOPED_TRACE("after the start");
        expectStates(true);
    }

    menu("mnuConnectDisconnect")->trigger();
    ASSERT_FALSE(cardList()->isEnabled());
    // While the handshake waits for the station, nothing can be given.
    k6sim::Fault slow = test::fault("I40", 0, k6sim::FaultAction::Delay);
    slow.delayMs = 150;
    sim.addFault(slow);
    bool allOffMeanwhile = false;
    QTimer::singleShot(60, [&] {
        allOffMeanwhile = !menu("mnuFilesOpen")->isEnabled() && !button("CmdUpload")->isEnabled() &&
                          !cardList()->isEnabled() && ExchangeWaiting();
    });
    connectThroughMenu();
    EXPECT_TRUE(allOffMeanwhile);
    {
        SCOPED_TRACE("after a Disconnect");
        expectStates(false);
    }

    button("CmdUpload")->click();
    EXPECT_TRUE(cardList()->isEnabled());
    EXPECT_TRUE(button("cmdOverView")->isEnabled());
    EXPECT_TRUE(button("cmdSWcheck")->isEnabled());
    EXPECT_TRUE(menu("mnuFilesOpen")->isEnabled());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_P(ConnectLineTest, SilentStationGivesOneCommunicationErrorAndStaysDisconnected) {
    useFakeClock();
    sim.addFault(k6sim::Fault{});  // every frame unanswered

    connectThroughMenu();

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, kCommError);
    EXPECT_EQ(messages.shown[0].title, "Test of communication");
    EXPECT_FALSE(G().Connected);
    EXPECT_FALSE(serial.isOpen());
    EXPECT_EQ(labelText("lblConStatus"), "Disconnected");
    EXPECT_EQ(window->lampColor(), colors::Navy);
    EXPECT_TRUE(menu("mnuConnectConnect")->isEnabled());
    EXPECT_FALSE(button("CmdUpload")->isEnabled());
}

// The line goes at any frame of the main Upload before its first slot is
// read, no card listed yet, so that no monitoring pass would notice it: the
// Upload is told incomplete once, and the window shows "Disconnected" and
// offers neither Upload nor Start over the closed port.
TEST_P(ConnectLineTest, ALineLostAtAnyFrameOfTheUploadsOpeningShowsDisconnected) {
    restartWindow();
    connectThroughMenu();
    ASSERT_TRUE(G().Connected);
    sim.clearFrames();
    button("CmdUpload")->click();
    // The frames the Upload sends before the first slot's read (item "10").
    Frames opening = sim.frames();
    opening.resize(static_cast<std::size_t>(std::find(opening.begin(), opening.end(), "I10") - opening.begin()));
    ASSERT_GT(opening.size(), 10u);
    for (std::size_t k = 0; k < opening.size(); ++k) {
        SCOPED_TRACE("the line dropped at frame " + std::to_string(k + 1) + ", " + opening[k]);
        sim.stop();
        sim.clearFaults();
        ASSERT_TRUE(sim.start());
        ::setenv("TALVO_COM1", sim.devicePath().c_str(), 1);
        restartWindow();
        connectThroughMenu();
        ASSERT_TRUE(G().Connected);
        messages.shown.clear();
        k6sim::Fault drop;
        drop.skip = static_cast<int>(k);
        drop.count = 1;
        drop.action = k6sim::FaultAction::DropLine;
        sim.addFault(drop);
        button("CmdUpload")->click();
        EXPECT_FALSE(G().Connected);
        EXPECT_FALSE(serial.isOpen());
        EXPECT_EQ(labelText("lblConStatus"), "Disconnected");
        EXPECT_FALSE(button("CmdUpload")->isEnabled());
        EXPECT_FALSE(button("cmdStart")->isEnabled());
        EXPECT_TRUE(menu("mnuConnectConnect")->isEnabled());
        EXPECT_EQ(messages.texts(), Frames{"Uploading incomplete"});
    }
}

TEST_P(ConnectLineTest, PortThatCannotOpenShowsInvalidPortAndTheDialogStaysOpen) {
    ::setenv("TALVO_COM5", "/nonexistent/talvo-port", 1);
    bool stayedOpen = false;
    bool closedAfterSecondTry = false;
    onModal([&](QDialog& d) {
        auto& dlg = dynamic_cast<shell::frmComPort&>(d);
        dlg.show();
        dlg.portList()->setCurrentIndex(4);
        dlg.findChild<QPushButton*>("CmdOK")->click();
        stayedOpen = dlg.isVisible();
        EXPECT_EQ(G().ComPortNo, 5);
        dlg.portList()->setCurrentIndex(0);
        dlg.findChild<QPushButton*>("CmdOK")->click();
        closedAfterSecondTry = !dlg.isVisible();
    });
    menu("mnuConnectConnect")->trigger();
    ::unsetenv("TALVO_COM5");

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "invalid port");
    EXPECT_EQ(messages.shown[0].title, "");
    EXPECT_EQ(messages.shown[0].icon, platform::MsgIcon::None);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(closedAfterSecondTry);
    EXPECT_TRUE(G().Connected);
    EXPECT_EQ(G().ComPortNo, 1);
}

// "Exit", Esc and the window's close box all run the handshake on the port as it
// is: an open one connects. With no port open, "Exit" fails it with its message,
// while Esc and the close box only leave (the old fault: "Communication error"
// for an Esc); all three leave the commands disabled.
TEST_P(ConnectLineTest, EveryWayOutOfTheComPortDialogRunsTheExitSteps) {
    using Leave = void (*)(QDialog&);
    const struct {
        const char* name;
        Leave leave;
    } ways[] = {
        {"Exit", [](QDialog& d) { d.findChild<QPushButton*>("cmdExit")->click(); }},
        {"Esc", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close box", [](QDialog& d) { d.close(); }},
    };
    for (const auto& way : ways) {
        for (bool portOpen : {false, true}) {
            SCOPED_TRACE(std::string(way.name) + (portOpen ? ", port open" : ", port closed"));
            restartWindow();
            button("cmdOverView")->click();  // enables commands, so the failure shows
            if (portOpen) {
                ASSERT_TRUE(openPort());
            }
            bool closed = false;
            onModal([&](QDialog& d) {
                d.show();
                way.leave(d);
                closed = !d.isVisible();
            });
            menu("mnuConnectConnect")->trigger();

            EXPECT_TRUE(closed);
            EXPECT_EQ(countFrames("I40"), portOpen ? 1u : 0u);
            if (portOpen) {
                EXPECT_TRUE(messages.shown.empty());
                EXPECT_TRUE(G().Connected);
                EXPECT_TRUE(button("CmdUpload")->isEnabled());
            } else {
                if (std::string(way.name) == "Exit") {
                    ASSERT_EQ(messages.shown.size(), 1u);
                    EXPECT_EQ(messages.shown[0].title, "Test of communication");
                } else {
                    EXPECT_TRUE(messages.shown.empty());
                }
                EXPECT_FALSE(button("CmdUpload")->isEnabled());
                EXPECT_FALSE(button("cmdOverView")->isEnabled());
                EXPECT_FALSE(cardList()->isEnabled());
                EXPECT_FALSE(menu("mnuFilesOpen")->isEnabled());
            }
        }
    }
}

}  // namespace

TEST_P(ConnectLineTest, ComPortDialogClosesBeforeTheHandshake) {
    k6sim::Fault slow = test::fault("I40", 0, k6sim::FaultAction::Delay);
    slow.delayMs = 150;
    sim.addFault(slow);
    bool shownDuringHandshake = true;
    onModal([&](QDialog& d) {
        d.show();
        QTimer::singleShot(60, [&] { shownDuringHandshake = d.isVisible(); });
        d.findChild<QPushButton*>("CmdOK")->click();
    });
    menu("mnuConnectConnect")->trigger();
    EXPECT_FALSE(shownDuringHandshake);
    EXPECT_TRUE(G().Connected);
}

TALVO_BOTH_WRITE_REPLIES(ConnectLineTest);

// How every transfer of a communication-card dialog opens: the card's select,
// the write that opens its group, the read of its version. Against the
// simulator, with the select not answered.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/Globals.h"
#include "tests/screens/network/NetworkFixture.h"
#include "ui/CommDialogs.h"
#include "ui/SettingsDialog.h"

using namespace talvo;
using talvo::test::NetworkTest;

namespace {

// A station behind the communication card of this model.
std::string behind(const std::string& model, const std::string& version) {
    return test::comm(model, version, "slot 1 BW4\n");
}

// Each dialog's transfers, its opening read among them (no command): where the
// communication card does not answer its select, nothing more of the transfer
// goes out, and it ends as its dialog ends a failure: its message, and the
// link down, or up for the gateway and wireless dialogs.
TEST_F(NetworkTest, EveryCommTransferStopsAtAnUnansweredSelectAsItsDialogSays) {
    const std::string ow1 = behind("OW1", "2.04"), ether = behind("OWUB", "2.04"), fieldbus = behind("OP1", "1.00"),
                      cclink = behind("OVRT1W", "1.00"), gateway = behind("QFODH1", "2.00"),
                      wireless = behind("OXF1F", "1.00");
    struct Case {
        const char* name;
        const std::string& station;
        const char* dialog;   // the main window's button
        const char* command;  // the dialog's; nullptr: its opening
        const char* message;
        const char* title;
        bool linkStays;
    };
    const Case cases[] = {
        {"Setting opening", ow1, "cmdComm", nullptr, "Uploading incomplete", "Uploading", false},
        {"Setting Upload", ow1, "cmdComm", "cmdUp", "Uploading incomplete", "Uploading", false},
        {"Setting Download", ow1, "cmdComm", "cmdDown", "Downloading incomplete", "Downloading", false},
        {"Ethernet opening", ether, "cmdSpecialSetting", nullptr, "Uploading incomplete", "Uploading", false},
        {"Ethernet Download", ether, "cmdSpecialSetting", "cmdDown", "Downloading incomplete", "Downloading", false},
        {"fieldbus opening", fieldbus, "cmdSpecialSetting", nullptr, "Uploading incomplete", "Uploading", false},
        {"fieldbus Upload", fieldbus, "cmdSpecialSetting", "cmdUp", "Uploading incomplete", "Uploading", false},
        {"fieldbus Read Card", fieldbus, "cmdSpecialSetting", "cmdReadCard", "Uploading incomplete", "Uploading",
         false},
        {"fieldbus Download", fieldbus, "cmdSpecialSetting", "cmdDown", "Downloading incomplete", "Downloading",
         false},
        {"CC-Link IE opening", cclink, "cmdSpecialSetting", nullptr, "Uploading incomplete", "Uploading", false},
        {"CC-Link IE Upload", cclink, "cmdSpecialSetting", "cmdUp", "Uploading incomplete", "Uploading", false},
        {"CC-Link IE Download", cclink, "cmdSpecialSetting", "cmdDown", "Downloading incomplete", "Downloading",
         false},
        {"gateway opening", gateway, "cmdSpecialSetting", nullptr, "Upload incomplete", "Upload", true},
        {"gateway Download", gateway, "cmdSpecialSetting", "cmdDown", "Downloading incomplete", "Downloading", true},
        {"wireless opening", wireless, "cmdSpecialSetting", nullptr, "Uploading incomplete", "Uploading", true},
        {"wireless Upload", wireless, "cmdSpecialSetting", "cmdUp", "Uploading incomplete", "Uploading", true},
        {"wireless Download", wireless, "cmdSpecialSetting", "cmdDown", "Downloading incomplete", "Downloading",
         true},
    };
    k6sim::Fault selectUnanswered = test::silence("DF", -1);
    selectUnanswered.group = "00";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartWindow();
        connectTo(c.station);
        useFakeClock();
        if (!c.command) sim.addFault(selectUnanswered);
        withDialog<ui::SettingsDialog>(c.dialog, [&](ui::SettingsDialog& d) {
            if (c.command) {
                ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].text;
                sim.clearFrames();
                sim.addFault(selectUnanswered);
                click(d, c.command);
            }
            ASSERT_EQ(messages.texts(), std::vector<std::string>{c.message});
            EXPECT_EQ(messages.shown[0].title, c.title);
            EXPECT_EQ(messages.shown[0].icon, platform::MsgIcon::Stop);
            EXPECT_EQ(G().Connected, c.linkStays);
            const std::set<std::string> select{"G00", "I01", "DF"};
            for (const std::string& f : sim.frames()) EXPECT_EQ(select.count(f), 1u) << f << ": after the select";
            EXPECT_FALSE(sim.frames().empty());
            click(d, "cmdExit");
        });
        sim.clearFaults();
    }
}

// A communication card that gave no model at the connect (its model read
// unanswered) is told readable: every dialog's Upload reads it (its reads,
// and the writes that open its groups, go out), and every Download is refused
// as the connect told, with nothing written but the card's select.
TEST_F(NetworkTest, ACardConnectedWithoutAModelIsReadByEveryDialogAndWrittenByNone) {
    const std::string notWritten =
        "The communication card did not give its model when it was connected, so it could not be confirmed: "
        "nothing was written to it. Connect again to read its model.";
    struct Case {
        const char* name;
        std::string station;
        ui::CommDialog kind;
    };
    const Case cases[] = {
        {"Setting", behind("OW1", "2.04"), ui::CommDialog::Comm},
        {"Ethernet", behind("OWUB", "2.04"), ui::CommDialog::Ether},
        {"fieldbus", behind("OP1", "1.00"), ui::CommDialog::OP},
        {"CC-Link IE", behind("OVRT1W", "1.00"), ui::CommDialog::OVRT},
        {"gateway", behind("QFODH1", "2.00"), ui::CommDialog::QFODH},
        {"wireless OXF1F", behind("OXF1F", "1.00"), ui::CommDialog::OXF1F},
        {"wireless OXF", behind("OXF1", "3.00"), ui::CommDialog::OXF},
        {"wireless OG1", behind("OG1", "3.00"), ui::CommDialog::OG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartWindow();
        k6sim::Station station;
        std::string error;
        ASSERT_TRUE(k6sim::parseStation(c.station, station, error)) << error;
        sim.setStation(station);
        useFakeClock();
        sim.addFault(test::silence("I04", 0));
        connectThroughMenu();
        ASSERT_TRUE(G().Connected);
        ASSERT_TRUE(G().CommCardModel.empty());
        sim.clearFaults();
        messages.shown.clear();
        bool ran = false;
        onModal([&](QDialog& dialog) {
            auto& d = dynamic_cast<ui::SettingsDialog&>(dialog);
            d.show();
            ASSERT_TRUE(test::WaitFor([&] { return d.opened() && !d.busy(); }, 20000));
            ran = true;
            sim.clearFrames();
            click(d, "cmdUp");
            ASSERT_TRUE(test::WaitFor([&] { return !d.busy(); }, 20000));
            EXPECT_TRUE(messages.shown.empty()) << messages.texts()[0];
            const std::vector<std::string> read = sim.frames();
            EXPECT_GT(std::count_if(read.begin(), read.end(), [](const std::string& f) { return f[0] == 'I'; }), 3)
                << "the card is read";
            EXPECT_TRUE(G().Connected);
            sim.clearFrames();
            click(d, "cmdDown");
            ASSERT_TRUE(test::WaitFor([&] { return !d.busy(); }, 20000));
            EXPECT_EQ(messages.texts(), std::vector<std::string>{notWritten});
            for (const std::string& f : test::StampFrames(sim.frames()))
                EXPECT_TRUE(f.find("|00/01:") != std::string::npos || f.find("|00/41:") != std::string::npos) << f;
            EXPECT_TRUE(G().Connected);
            click(d, "cmdExit");
        });
        ui::RunCommDialog(c.kind, window.get());
        platform::setModalHandler({});
        EXPECT_TRUE(ran);
        platform::services().clock = &steadyClock;
    }
}

}  // namespace

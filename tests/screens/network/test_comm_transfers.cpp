// How every transfer of a communication-card dialog opens: the card's select,
// the write that opens its group, the read of its version. Against the
// simulator, with the select not answered.
#include <gtest/gtest.h>

#include <set>

#include "core/Globals.h"
#include "tests/screens/network/NetworkFixture.h"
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

}  // namespace

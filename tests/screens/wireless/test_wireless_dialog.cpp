// The wireless card settings dialog in the real main window against the
// simulator: opening from "SpecialSetting", the transfers with their exact
// frames, the checks, the key masking and the settings files.
#include "tests/screens/wireless/WirelessDialogFixture.h"

using namespace talvo;
using namespace talvo::test::wireless_dialog;
using talvo::test::silence;

namespace {

// Per model and firmware version: what the set-up makes of it and which items the upload reads.
namespace {
// The dialog's transfers on a line to a station of each kind of write reply.
class WirelessLineTest : public test::BothWriteReplies<WirelessDialogTest> {};
}  // namespace

// Each model and firmware version gets a fresh main window, a connection to a default station and
// the dialog opened from "SpecialSetting". The test then checks which form opened, the level and
// file code it derived, and the exact frames the opening sent. The default station's values must
// show in every box. WirelessLineTest is parameterised, so every case runs once per kind of write
// reply.
TEST_P(WirelessLineTest, OpeningSetsUpByVersionAndUploadsTheModelsItems) {
    // level and fileCode are what FirmwareLevel() and FileFormatCode() must return, and
    // scaleEntries is the size of List_W_Scale. modeItem means 00/55 is read once, and newItems
    // means I26 and I29 are read. newEnabled and modeEnabled are the expected enabled states of
    // NSAQuality and List_M_Mode.
    struct Case {
        const char* model;
        const char* version;
        const char* dialog;
        int level, fileCode, scaleEntries;
        bool modeItem, newItems, newEnabled, modeEnabled;
    };
    // The version moves the dialog between levels. OXF1 2.13 gives level 0, file code 2 and three
    // scale entries. 2.14 gives level 1 and file code 3, and adds the 00/55 read. 3.00 gives level
    // 2 and file code 4, and adds the new items and a fourth scale entry. On OG1, 2.07 changes
    // only the file code, from 0 to 1.
    const Case cases[] = {
        {"OXF1", "2.13", "frmOXF", 0, 2, 3, false, false, false, false},
        {"OXF1", "2.14", "frmOXF", 1, 3, 3, true, false, false, true},
        {"OXF1", "3.00", "frmOXF", 2, 4, 4, true, true, true, true},
        {"OXF1F", "1.00", "frmOXF1F", 0, 0, 4, true, true, true, true},
        {"OG1", "2.06", "frmOG", 0, 0, 3, false, false, false, false},
        {"OG1", "2.07", "frmOG", 0, 1, 3, false, false, false, false},
        {"OG1", "3.00", "frmOG", 1, 2, 4, false, true, true, false},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.model) + " " + c.version;
        // Restarting the window per case keeps one case's connection, dialog and simulator frames
        // from leaking into the next.
        restartWindow();
        connectTo(station(c.model, c.version));
        withDialog<frmWireless>("cmdSpecialSetting", [&](frmWireless& d) {
            EXPECT_EQ(d.objectName().toStdString(), c.dialog) << what;
            // The button stays disabled for as long as the dialog is up; the check after the
            // lambda sees it given back.
            EXPECT_FALSE(button("cmdSpecialSetting")->isEnabled()) << what;
            EXPECT_EQ(d.FirmwareLevel(), c.level) << what;
            EXPECT_EQ(d.FileFormatCode(), c.fileCode) << what;
            EXPECT_EQ(combo(d, "List_W_Scale")->count(), c.scaleEntries) << what;
            // sim.frames() is compared whole, so any extra, missing or reordered exchange during
            // the opening fails the case.
            const Frames f = sim.frames();
            const bool og = std::string(c.model) == "OG1";
            const bool oxf1f = std::string(c.model) == "OXF1F";
            // The set-up reads the version first, except on OXF1F. Each
            // routine reads the card's own model before its first write.
            const Frames select = {"G00", "I01", "DF", "G00", "I41", "D00", "G00", "I04", "G17", "I01", "D1"};
            // On OXF1F the set-up sends nothing, so the expected frames start directly with the
            // upload's selection.
            Frames setup;
            if (!oxf1f) {
                setup = select;
                setup.insert(setup.end(), {"G00", "I40"});
            }
            // The upload always repeats the selection and the 00/40 read, OXF1F included. The
            // Download test expects the same selection but no 00/40 read on OXF1F.
            Frames upload = select;
            upload.insert(upload.end(), {"G00", "I40"});
            Frames expected = setup;
            expected.insert(expected.end(), upload.begin(), upload.end());
            // The item reads after the selection are taken from wireless::UploadSteps for the
            // dialog's own model and level. This pins the order to that table, while the I55 and
            // I26/I29 counts below check the table's content independently of it.
            const auto steps = wireless::UploadSteps(d.model(), d.FirmwareLevel());
            for (const auto& s : steps) {
                expected.push_back("G" + s.group);
                expected.push_back("I" + s.item);
            }
            EXPECT_EQ(f, expected) << what;
            EXPECT_EQ(count(f, "I55"), c.modeItem ? 1u : 0u) << what;
            // Together I26 and I29 appear twice when the new items are read, and not at all
            // otherwise.
            EXPECT_EQ(count(f, "I26") + count(f, "I29"), c.newItems ? 2u : 0u) << what;
            if (og) {
                // OG has no relay-mode list but does have the send timer box. OXF1F is the reverse
                // for the timer, as the non-OG branch checks.
                EXPECT_EQ(d.findChild<QComboBox*>("List_M_Mode"), nullptr);
                EXPECT_NE(d.findChild<QLineEdit*>("wirTimer_Send"), nullptr);
                // OG's upload: the radio side up to "45" before the Modbus timers.
                const Frames ogOrder = reads({{"17", "44"}, {"17", "45"}, {"00", "62"}, {"00", "63"}, {"17", "46"}});
                EXPECT_TRUE(framesContain(ogOrder))
                    << what;
            } else {
                // These entries are the default station's Modbus settings, so they must match on
                // every non-OG model and version.
                EXPECT_EQ(entry(d, "List_M_DataMode"), "ASCII") << what;
                EXPECT_EQ(entry(d, "List_M_Baudrate"), "9600bps") << what;
                EXPECT_EQ(entry(d, "List_M_Parity"), "Even") << what;
                EXPECT_EQ(entry(d, "List_M_WEPort"), "Wireless") << what;
                EXPECT_EQ(enabled(d, "List_M_Mode"), c.modeEnabled) << what;
                EXPECT_EQ(entry(d, "List_M_Mode"), "SLAVE") << what;
                EXPECT_EQ(d.findChild<QLineEdit*>("wirTimer_Send") != nullptr, !oxf1f) << what;
            }
            EXPECT_EQ(text(d, "modAdd"), "12") << what;
            EXPECT_EQ(text(d, "modTimer"), "30") << what;
            EXPECT_EQ(text(d, "wirPANID"), "1A2B") << what;
            EXPECT_EQ(text(d, "wirChNo_0"), "11") << what;
            EXPECT_EQ(text(d, "wirChNo_1"), "25") << what;
            EXPECT_EQ(text(d, "wirNetWork"), "NET-1") << what;
            // The key box shows 32 asterisks while the dialog keeps the real key, which KeyText()
            // returns.
            EXPECT_EQ(text(d, "wirPassword"), std::string(32, '*')) << what;
            EXPECT_EQ(d.KeyText(), kCardKey) << what;
            EXPECT_EQ(text(d, "MAC_Address"), "00-80-4C-AB-CD-EF") << what;
            // The list texts carry leading spaces, such as "  20mW" and "   1mW", and are compared
            // exactly.
            EXPECT_EQ(entry(d, "List_W_Level"), "  20mW") << what;
            EXPECT_EQ(entry(d, "List_W_Scale"), "31 - 60") << what;
            EXPECT_EQ(entry(d, "FixNetworkFlag"), "Enable") << what;
            EXPECT_TRUE(enabled(d, "ShortAddress2")) << what;
            // NSAQuality is enabled only where the version brings the new items; the case table
            // decides this, not the model.
            EXPECT_EQ(enabled(d, "NSAQuality"), c.newEnabled) << what;
            if (c.newItems) {
                EXPECT_EQ(entry(d, "NDTTSU"), "2") << what;
                EXPECT_EQ(entry(d, "NSAQuality"), "Changing frequency\u00B7delaytime middle") << what;
                EXPECT_FALSE(enabled(d, "movementMode")) << what << ": not at scale entry 3";
            } else {
                // When I26..I29 are not read, NDTTSU keeps the value the set-up gave it.
                EXPECT_EQ(entry(d, "NDTTSU"), "3") << what << ": the set-up's default";
            }
            // The opening must finish without a single message box on any case.
            EXPECT_TRUE(messages.shown.empty()) << what;
            click(d, "cmdExit");
        });
        EXPECT_TRUE(button("cmdSpecialSetting")->isEnabled()) << what << ": given back when the dialog closes";
    }
}

// Each model's Download is checked frame by frame against a fixed list of G/I/D triples. Every
// triple is one write. The writes follow the card selection and, on all models but OXF1F, the
// 00/40 read.
TEST_P(WirelessLineTest, DownloadWritesTheModelsItemsInTheModelsOrder) {
    struct Case {
        const char* model;
        const char* version;
        Frames writes;  // after the card selection (and version read)
    };
    // w turns {group, item, data} triples into the three frames of each write, so the case tables
    // below stay readable.
    const auto w = [](std::initializer_list<std::array<const char*, 3>> items) {
        Frames f;
        for (const auto& i : items)
            f.insert(f.end(), {std::string("G") + i[0], std::string("I") + i[1], std::string("D") + i[2]});
        return f;
    };
    // The channel boxes 2 to 9 go to 17/33 through 17/40. Box n lands on item 31+n, so box 0 is
    // 17/31 ("07") and box 1 is 17/32 ("25").
    const Frames chTail = w({{"17", "33", "0"}, {"17", "34", "0"}, {"17", "35", "0"}, {"17", "36", "0"},
                             {"17", "37", "0"}, {"17", "38", "0"}, {"17", "39", "0"}, {"17", "40", "0"}});
    const auto join = [](std::initializer_list<Frames> parts) {
        Frames f;
        for (const Frames& p : parts) f.insert(f.end(), p.begin(), p.end());
        return f;
    };
    // The models differ in order and content. OXF1 writes 00/61 as "3" and OXF1F as "9" for the
    // same Wireless entry. OXF1F skips 17/44 and appends 17/26..29. OG writes only 00/56 of group
    // 00 first, puts 00/62 and 00/63 after 17/45, and sends channel 0 as "7".
    const Case cases[] = {
        {"OXF1", "2.14",
         join({w({{"00", "56", "12"}, {"00", "58", "1"}, {"00", "57", "2"}, {"00", "60", "2"}, {"00", "61", "3"},
                  {"00", "62", "30"}, {"00", "63", "50"}, {"00", "55", "1"}, {"17", "30", "1A2B"}, {"17", "31", "07"},
                  {"17", "32", "25"}}),
               chTail,
               w({{"17", "41", "0001"}, {"17", "42", "NET-1"}, {"17", "43", kCardKey}, {"17", "44", "360"},
                  {"17", "45", "3"}, {"17", "46", "1"}, {"17", "47", "1"}, {"17", "48", "1"}, {"17", "49", "0002"},
                  {"17", "50", "1"}})})},
        {"OXF1F", "1.00",
         join({w({{"00", "56", "12"}, {"00", "58", "1"}, {"00", "57", "2"}, {"00", "60", "2"}, {"00", "61", "9"},
                  {"00", "62", "30"}, {"00", "63", "50"}, {"00", "55", "1"}, {"17", "30", "1A2B"}, {"17", "31", "07"},
                  {"17", "32", "25"}}),
               chTail,
               w({{"17", "41", "0001"}, {"17", "42", "NET-1"}, {"17", "43", kCardKey}, {"17", "45", "3"},
                  {"17", "46", "1"}, {"17", "47", "1"}, {"17", "48", "1"}, {"17", "49", "0002"}, {"17", "50", "1"},
                  {"17", "26", "0"}, {"17", "27", "1"}, {"17", "28", "1"}, {"17", "29", "2"}})})},
        {"OG1", "3.00",
         join({w({{"00", "56", "12"}, {"17", "30", "1A2B"}, {"17", "31", "7"}, {"17", "32", "25"}}), chTail,
               w({{"17", "41", "0001"}, {"17", "42", "NET-1"}, {"17", "43", kCardKey}, {"17", "44", "360"},
                  {"17", "45", "3"}, {"00", "62", "30"}, {"00", "63", "50"}, {"17", "46", "1"}, {"17", "47", "1"},
                  {"17", "48", "1"}, {"17", "49", "0002"}, {"17", "50", "1"}, {"17", "26", "0"}, {"17", "27", "1"},
                  {"17", "28", "1"}, {"17", "29", "2"}})})},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.model) + " " + c.version;
        restartWindow();
        connectTo(station(c.model, c.version));
        withDialog<frmWireless>("cmdSpecialSetting", [&](frmWireless& d) {
            type(d, "wirChNo_0", "07");  // OG sends its number, the others the text
            // Frames are cleared after typing and just before the click, so only the Download's
            // own exchanges are compared.
            sim.clearFrames();
            click(d, "cmdDown");
            // An empty message list means the Download passed its checks and every write was
            // answered.
            EXPECT_EQ(messages.texts(), std::vector<std::string>{}) << what;
            Frames expected = {"G00", "I01", "DF", "G00", "I41", "D00", "G00", "I04", "G17", "I01", "D1"};
            if (std::string(c.model) != "OXF1F") expected.insert(expected.end(), {"G00", "I40"});
            expected.insert(expected.end(), c.writes.begin(), c.writes.end());
            EXPECT_EQ(sim.frames(), expected) << what;
            // The simulator's 17/43 still equals the key the upload read, because the Download
            // sends it back as it was read.
            EXPECT_EQ(sim.value(0, "17", 43), kCardKey) << what << ": the key read, written back unchanged";
            click(d, "cmdExit");
        });
    }
    // OXF at level 0 writes neither the relay mode nor the new-firmware options.
    restartWindow();
    connectTo(station("OXF1", "2.13"));
    withDialog<frmWireless>("cmdSpecialSetting", [&](frmWireless& d) {
        sim.clearFrames();
        click(d, "cmdDown");
        EXPECT_TRUE(messages.shown.empty());
        const Frames f = sim.frames();
        EXPECT_EQ(count(f, "I55") + count(f, "I26") + count(f, "I29"), 0u);
        EXPECT_EQ(count(f, "I50"), 1u);
        click(d, "cmdExit");
    });
}

// Every failed range or text check must stop the Download before any frame, selection included,
// reaches the line. The check's own message comes first, then "Downloading incomplete" under the
// title "Downloading". The channel limit depends on the model: 0-28 on OXF1 and OG1, 0-43 on
// OXF1F.
TEST_F(WirelessDialogTest, AFailedCheckAnywhereWritesNothing) {
    struct Case {
        const char* model;
        const char* field;
        const char* value;
        const char* message;
    };
    const Case cases[] = {
        {"OXF1", "ShortAddress2", "FFFE", "Please enter number 0000 - FFFD"},
        {"OXF1", "wirPANID", "FFFF", "Please enter number 0000 - FFFE"},
        {"OXF1", "wirChNo_3", "43", "Please enter number 0 - 28"},
        {"OG1", "wirChNo_3", "29", "Please enter number 0 - 28"},
        {"OXF1F", "wirChNo_3", "44", "Please enter number 0 - 43"},
        {"OXF1", "modAdd", "248", "Please enter number 1 - 247"},
        {"OXF1", "wirTimer_Send", "3601", "Please enter number 10 - 3600"},
        {"OXF1", "wirNetWork", "A\"B", "Please enter less than 16 characters"},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.model) + " " + c.field + "=" + c.value;
        restartWindow();
        connectTo(station(c.model, "3.00"));
        withDialog<frmWireless>("cmdSpecialSetting", [&](frmWireless& d) {
            // From a box without a check, so the command itself runs the checks.
            in(d, "MAC_Address")->setFocus();
            // processEvents lets the focus move settle before typing, so the value typed
            // afterwards is not checked when its box loses focus.
            QCoreApplication::processEvents();
            type(d, c.field, c.value);
            sim.clearFrames();
            // Clearing the messages shown so far leaves only those raised by the click to compare.
            messages.shown.clear();
            click(d, "cmdDown");
            EXPECT_EQ(messages.texts(), (std::vector<std::string>{c.message, "Downloading incomplete"})) << what;
            EXPECT_EQ(messages.shown.back().title, "Downloading") << what;
            EXPECT_TRUE(sim.frames().empty()) << what << ": nothing sent";
            // A refused Download leaves cmdDown enabled, so the user can correct the value and try
            // again.
            EXPECT_TRUE(in<QPushButton>(d, "cmdDown")->isEnabled()) << what;
            click(d, "cmdExit");
        });
    }
}

// These are the highest values that still pass on OXF1F: channel 43, PAN ID FFFE, short address
// FFFD and a 16-character network name. The test then checks that ten zero channels are refused by
// a check of their own.
TEST_F(WirelessDialogTest, PassingEdgesAndTheChannelList) {
    connectTo(station("OXF1F", "1.00"));
    withDialog<frmWireless>("cmdSpecialSetting", [&](frmWireless& d) {
        // The edges that pass: a download goes through.
        type(d, "wirChNo_3", "43");
        type(d, "wirPANID", "FFFE");
        type(d, "ShortAddress2", "FFFD");
        type(d, "wirNetWork", std::string(16, 'n'));
        click(d, "cmdDown");
        EXPECT_TRUE(messages.shown.empty());
        // Channel box 3 is written to 17/34, following the 31+n numbering, and the card now holds
        // "43".
        EXPECT_EQ(sim.value(0, "17", 34), "43");
        // All ten channels 0 (an empty box counts as 0): the list's own message.
        for (int ch = 0; ch < 10; ++ch) type(d, QString("wirChNo_%1").arg(ch), ch == 4 ? "" : "0");
        sim.clearFrames();
        click(d, "cmdDown");
        // ASSERT rather than EXPECT, so front() is never called on an empty list.
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.front().text, "Please enter channel No.");
        EXPECT_TRUE(sim.frames().empty());
        click(d, "cmdExit");
    });
}

// The key box shows the real key only while it has focus. The typed text is checked when focus
// leaves: anything other than 32 hex digits raises the message and leaves KeyText() unchanged. A
// valid key is taken, masked again and written by the next Download.
TEST_F(WirelessDialogTest, KeyIsTypedBehindTheMaskAndCheckedAsHex) {
    connectTo(station("OXF1", "3.00"));
    withDialog<frmWireless>("cmdSpecialSetting", [&](frmWireless& d) {
        QLineEdit* key = in(d, "wirPassword");
        QLineEdit* other = in(d, "wirNetWork");
        key->setFocus();
        // QTRY_COMPARE polls because the unmasking happens as the focus event is handled, not on
        // setFocus() itself.
        QTRY_COMPARE(ui::text(key), std::string(kCardKey));
        // 31 characters: the message, the typing stays, the key does not change.
        ui::setText(key, std::string(31, 'A'));
        other->setFocus();
        QTRY_COMPARE(messages.texts(), std::vector<std::string>{"Please enter 32 characters(0-F)"});
        // The refused 31-character text leaves the dialog's key at the card's value.
        EXPECT_EQ(d.KeyText(), kCardKey);
        // 32 characters that are not all hex (a paste): refused as well.
        messages.shown.clear();
        key->setFocus();
        ui::setText(key, std::string(31, 'A') + "G");
        other->setFocus();
        QTRY_COMPARE(messages.texts(), std::vector<std::string>{"Please enter 32 characters(0-F)"});
        // 32 hex digits: kept, the box shows the mask.
        messages.shown.clear();
        key->setFocus();
        ui::setText(key, std::string(32, 'B'));
        other->setFocus();
        // After a valid key the box goes back to 32 asterisks, and the new key exists only in
        // KeyText().
        QTRY_COMPARE(ui::text(key), std::string(32, '*'));
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(d.KeyText(), std::string(32, 'B'));
        click(d, "cmdDown");
        // The Download writes the newly typed key to 17/43.
        EXPECT_EQ(sim.value(0, "17", 43), std::string(32, 'B'));
        click(d, "cmdExit");
    });
}

// The lost-focus checks react in two ways. An address out of range is emptied and focus is sent
// back to it. A PAN ID the check refuses, here the three digits "FFF", is kept as typed and focus
// returns to it. Focus moving to Exit runs neither check.
TEST_F(WirelessDialogTest, LostFocusChecksAndLeavingByExit) {
    connectTo(station("OXF1", "3.00"));
    withDialog<frmWireless>("cmdSpecialSetting", [&](frmWireless& d) {
        QLineEdit* modAdd = in(d, "modAdd");
        modAdd->setFocus();
        ui::setText(modAdd, "248");
        in(d, "modTimer")->setFocus();
        QTRY_COMPARE(messages.texts(), std::vector<std::string>{"Please enter number 1 - 247"});
        // The refused address leaves the box empty, not holding the old value.
        EXPECT_EQ(ui::text(modAdd), "") << "the address is emptied";
        QTRY_VERIFY(modAdd->hasFocus());
        // A valid address is put in first, so the next focus change does not raise the address
        // message again.
        ui::setText(modAdd, "247");
        messages.shown.clear();
        QLineEdit* pan = in(d, "wirPANID");
        pan->setFocus();
        QTRY_VERIFY(pan->hasFocus());
        ui::setText(pan, "FFF");
        in(d, "modTimer")->setFocus();
        QTRY_COMPARE(messages.texts(), std::vector<std::string>{"Please enter number 0000 - FFFE"});
        // Unlike modAdd, the PAN ID box keeps the refused text.
        EXPECT_EQ(ui::text(pan), "FFF") << "kept as typed";
        QTRY_VERIFY(pan->hasFocus());
        // Leaving by Exit with an invalid entry: no message, the dialog closes.
        messages.shown.clear();
        // Focus moves from the refused PAN ID box to Exit, and no message appears. Exit is exempt
        // from the lost-focus check.
        in<QPushButton>(d, "cmdExit")->setFocus();  // the press, then the release
        QCoreApplication::processEvents();
        click(d, "cmdExit");
        QCoreApplication::processEvents();
        EXPECT_EQ(messages.texts(), std::vector<std::string>{});
    });
    // Closing by Exit gives the button back even though an invalid entry was left in the dialog.
    EXPECT_TRUE(button("cmdSpecialSetting")->isEnabled());
}

// The card gets no answer for the read of 17/42 on card 0. The upload stops at that item, and the
// items read before it keep their values. The item itself and every later one stay as the set-up
// left them and are drawn unread. The link stays up and Upload stays available.
TEST_P(WirelessLineTest, AnUnansweredReadEndsTheUploadAndKeepsTheRest) {
    connectTo(station("OXF1", "3.00"));
    useFakeClock();
    k6sim::Fault f = silence("I42", 0);
    // The silence fault is narrowed to group 17, so only that 42 read goes unanswered.
    f.group = "17";
    sim.addFault(f);
    withDialog<frmWireless>("cmdSpecialSetting", [&](frmWireless& d) {
        EXPECT_EQ(messages.texts(), std::vector<std::string>{"Uploading incomplete"});
        EXPECT_EQ(text(d, "wirShortAddress"), "0001") << "read before it";
        EXPECT_EQ(text(d, "wirNetWork"), "") << "not read: as the set-up left it";
        EXPECT_TRUE(unread(d, "wirNetWork"));
        EXPECT_FALSE(unread(d, "wirShortAddress"));
        // The key comes after the unanswered item, so it is never read: KeyText() keeps
        // kDefaultKey and the key box is drawn unread.
        EXPECT_EQ(d.KeyText(), wireless::kDefaultKey);
        EXPECT_TRUE(unread(d, "wirPassword"));
        // No 43 read is sent once 42 has gone unanswered.
        EXPECT_EQ(count(sim.frames(), "I43"), 0u) << "nothing after the unanswered read";
        EXPECT_TRUE(G().Connected);
        EXPECT_TRUE(in<QPushButton>(d, "cmdUp")->isEnabled());
        click(d, "cmdExit");
    });
}

// Each reply is either a refusal or text that is not a 32-digit key, "0123" for instance. The
// upload takes none of them as a key and goes on. The Download then leaves 17/43 out, names the
// key in its closing message, and the card keeps its reply.
TEST_F(WirelessDialogTest, AKeyReadThatCarriesNoKeyKeepsTheKey) {
    for (const char* reply : {"CNG", "NEEDLESS", "0123"}) {
        restartWindow();
        connectTo(station("OXF1", "3.00", std::string("  set 17 43 ") + reply + "\n"));
        withDialog<frmWireless>("cmdSpecialSetting", [&](frmWireless& d) {
            EXPECT_EQ(d.KeyText(), wireless::kDefaultKey) << reply;
            EXPECT_EQ(text(d, "wirNetWork"), "NET-1") << reply << ": the upload went on";
            // The default key is no value: never written over the card's (a
            // text the card holds that is no key is no answer the dialog can take).
            EXPECT_TRUE(unread(d, "wirPassword")) << reply;
            sim.clearFrames();
            click(d, "cmdDown");
            // writes() counts a G17, I43, D… triple, so a read of 17/43 during the Download would
            // not count; only a write would.
            EXPECT_EQ(writes(sim.frames(), "17", "43"), 0u) << reply;
            EXPECT_EQ(messages.texts(), leftOnCard("Encryption key")) << reply;
            EXPECT_EQ(sim.value(0, "17", 43), reply) << reply;
            click(d, "cmdExit");
        });
    }
}

// The station starts as RELAY with port code 5, power code 1 and scale code 3. RELAY forces
// DataMode to RTU and the port to Wireless, and locks both, even though code 5 alone reads back as
// RS-485. Scale code 3 enables movementMode and locks NetworkJointMode.
TEST_P(WirelessLineTest, ListRepliesAndRelayMode) {
    connectTo(station("OXF1F", "1.00", "  set 00 55 RELAY\n  set 00 61 5\n  set 17 45 1\n  set 17 46 3\n"));
    withDialog<frmWireless>("cmdSpecialSetting", [&](frmWireless& d) {
        EXPECT_EQ(entry(d, "List_M_Mode"), "RELAY");
        EXPECT_EQ(entry(d, "List_M_DataMode"), "RTU");
        EXPECT_FALSE(enabled(d, "List_M_DataMode"));
        EXPECT_EQ(entry(d, "List_M_WEPort"), "Wireless") << "RELAY forces it";
        EXPECT_FALSE(enabled(d, "List_M_WEPort"));
        EXPECT_EQ(entry(d, "List_W_Level"), "0.16mW");
        EXPECT_EQ(entry(d, "List_W_Scale"), "Fixed + Low speed moving");
        EXPECT_TRUE(enabled(d, "movementMode"));
        EXPECT_FALSE(enabled(d, "NetworkJointMode"));
        // The user picks SLAVE: both unlocked, values kept.
        combo(d, "List_M_Mode")->setCurrentIndex(0);
        EXPECT_TRUE(enabled(d, "List_M_DataMode"));
        EXPECT_EQ(entry(d, "List_M_WEPort"), "Wireless");
        // Scale entry 0 both disables movementMode and sets it back to "Disable".
        combo(d, "List_W_Scale")->setCurrentIndex(0);
        EXPECT_FALSE(enabled(d, "movementMode"));
        EXPECT_EQ(entry(d, "movementMode"), "Disable");
        combo(d, "FixNetworkFlag")->setCurrentIndex(0);
        EXPECT_FALSE(enabled(d, "ShortAddress2"));
        EXPECT_FALSE(enabled(d, "SetDetour"));
        // List_W_flag entry 0 turns modTimer off.
        combo(d, "List_W_flag")->setCurrentIndex(0);
        EXPECT_FALSE(enabled(d, "modTimer"));
        click(d, "cmdExit");
    });
    // OXF1F's port code 5 reads back as RS-485.
    restartWindow();
    connectTo(station("OXF1F", "1.00", "  set 00 61 5\n"));
    withDialog<frmWireless>("cmdSpecialSetting", [&](frmWireless& d) {
        EXPECT_EQ(entry(d, "List_M_WEPort"), "RS-485");
        click(d, "cmdDown");
        EXPECT_EQ(sim.value(0, "00", 61), "5");
        click(d, "cmdExit");
    });
}

// A list reply that names no entry gives the list no value: it is drawn not
// read, never written back, and named at the end of a Download that writes
// the rest. (Before, it blocked the whole Download with "Downloading
// incomplete" and nothing was written.)
TEST_F(WirelessDialogTest, AListReplyThatNamesNoEntryIsLeftAndNamed) {
    // Power code 9 is no entry of the list, so the list is left at index -1 and drawn unread; the
    // scale list next to it is read normally. The Download leaves 17/45 out, writes 17/44 and then
    // 17/46 with nothing between, and names the item at the end. The card keeps 9.
    connectTo(station("OXF1", "3.00", "  set 17 45 9\n"));
    withDialog<frmWireless>("cmdSpecialSetting", [&](frmWireless& d) {
        EXPECT_EQ(combo(d, "List_W_Level")->currentIndex(), -1);
        EXPECT_TRUE(unread(d, "List_W_Level"));
        EXPECT_FALSE(unread(d, "List_W_Scale"));
        sim.clearFrames();
        click(d, "cmdDown");
        EXPECT_EQ(messages.texts(), leftOnCard("Transmitter power output"));
        EXPECT_EQ(count(sim.frames(), "I45"), 0u);
        EXPECT_TRUE(framesContain({"G17", "I44", "D360", "G17", "I46", "D1"}));
        EXPECT_EQ(sim.value(0, "17", 45), "9");
        // The user's pick is a value.
        pick(d, "List_W_Level", 0);
        EXPECT_FALSE(unread(d, "List_W_Level"));
        messages.shown.clear();
        click(d, "cmdDown");
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(sim.value(0, "17", 45), "1");
        click(d, "cmdExit");
    });
}

// Every frame on every card goes unanswered. The Download ends at its first exchange: four G00
// frames go out, the first attempt and its retries, and nothing follows. The link stays connected,
// so once the faults are cleared a second Download succeeds without reconnecting.
TEST_P(WirelessLineTest, NoStationEndsTheDownloadAtTheFirstUnansweredExchange) {
    connectTo(station("OXF1", "3.00"));
    useFakeClock();
    withDialog<frmWireless>("cmdSpecialSetting", [&](frmWireless& d) {
        // silence("", -1) matches any frame on any card.
        sim.addFault(silence("", -1));
        sim.clearFrames();
        click(d, "cmdDown");
        EXPECT_EQ(messages.texts(), std::vector<std::string>{"Downloading incomplete"});
        EXPECT_EQ(messages.shown.back().title, "Downloading");
        const Frames f = sim.frames();
        // I01 belongs to the selection's first exchange, so its absence shows the group frame
        // itself was never answered.
        EXPECT_EQ(count(f, "I01"), 0u) << "the first exchange got no answer: nothing after it";
        EXPECT_EQ(count(f, "I56"), 0u);
        EXPECT_EQ(count(f, "G00"), 4u) << "its own retries";
        // The transfers never close the link: the station may answer again.
        EXPECT_TRUE(G().Connected);
        EXPECT_EQ(labelText("lblConStatus"), "Connected");
        sim.clearFaults();
        messages.shown.clear();
        click(d, "cmdDown");
        EXPECT_TRUE(messages.shown.empty()) << "a second try goes through";
        click(d, "cmdExit");
    });
    EXPECT_TRUE(button("cmdSpecialSetting")->isEnabled());
}

// Saving writes a file code line and then one record per setting, with CRLF line ends and the key
// not in plain text. Reading the file back restores the saved values over edits. The key is
// restored only when the file code has room for it. A truncated file is refused with one message
// and changes nothing, the key included.
TEST_F(WirelessDialogTest, SettingsFileRoundTripWithTheScrambledKey) {
    struct Case {
        const char* model;
        const char* version;
        const char* ext;
        // OXF files have 34 lines, OXF1F files 33 and OG files 29. OG 2.06 files have 28, one
        // record short: the key.
        int lines;   // the code line and the records
        bool keyed;  // the file code holds the key
    };
    const Case cases[] = {{"OXF1", "3.00", "oxf", 34, true}, {"OXF1", "2.13", "oxf", 34, true},
                          {"OXF1F", "1.00", "oxf1f", 33, true}, {"OG1", "3.00", "og", 29, true},
                          {"OG1", "2.07", "og", 29, true},   {"OG1", "2.06", "og", 28, false}};
    for (const Case& c : cases) {
        const std::string what = std::string(c.model) + " " + c.version;
        restartWindow();
        // Power code 2 is set on the card so the saved power record can be found as the quoted "
        // 1mW" record.
        connectTo(station(c.model, c.version, "  set 17 45 2\n"));
        const std::string path = dir.filePath(QString("w.") + c.ext).toStdString();
        withDialog<frmWireless>("cmdSpecialSetting", [&](frmWireless& d) {
            files.answers = {path};
            click(d, "CmdSaveF");
            EXPECT_TRUE(messages.shown.empty()) << what;
            // The file dialog's filter must start with the model's extension followed by a space.
            EXPECT_EQ(files.filters.back().substr(0, std::string(c.ext).size() + 1), std::string(c.ext) + " ") << what;
            const std::string saved = readFile(path);
            EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), c.lines) << what;
            EXPECT_EQ(saved.find(kCardKey), std::string::npos) << what << ": the key is not in plain";
            EXPECT_NE(saved.find("\"   1mW\"\r\n"), std::string::npos) << what;
            // Edited, then read back: the file's values and key.
            type(d, "wirNetWork", "OTHER");
            type(d, "modAdd", "99");
            // The power list moves to entry 0 so the read must visibly put "   1mW" back.
            combo(d, "List_W_Level")->setCurrentIndex(0);
            // The key is typed through the focus-in, focus-out path, because only the lost-focus
            // check makes a typed key the dialog's key.
            in(d, "wirPassword")->setFocus();
            ui::setText(in(d, "wirPassword"), std::string(32, 'C'));
            in(d, "wirNetWork")->setFocus();
            QTRY_COMPARE(d.KeyText(), std::string(32, 'C'));
            files.answers = {path};
            click(d, "CmdReadF");
            EXPECT_TRUE(messages.shown.empty()) << what;
            EXPECT_EQ(text(d, "wirNetWork"), "NET-1") << what;
            EXPECT_EQ(text(d, "modAdd"), "12") << what;
            EXPECT_EQ(entry(d, "List_W_Level"), "   1mW") << what;
            // OG 2.06 files carry no key, so after reading one the dialog keeps the 32 'C' key
            // typed before.
            EXPECT_EQ(d.KeyText(), c.keyed ? std::string(kCardKey) : std::string(32, 'C')) << what;
            // A truncated file changes nothing.
            writeFile(path, saved.substr(0, saved.size() / 2));
            type(d, "wirNetWork", "KEPT");
            files.answers = {path};
            click(d, "CmdReadF");
            // Exactly one message: the refusal. The fields stay as typed, "KEPT" in the network
            // name.
            EXPECT_EQ(messages.shown.size(), 1u) << what;
            EXPECT_EQ(text(d, "wirNetWork"), "KEPT") << what;
            EXPECT_EQ(d.KeyText(), c.keyed ? std::string(kCardKey) : std::string(32, 'C')) << what;
            click(d, "cmdExit");
        });
    }
}

// The dialog adds the model's extension before it asks about replacing a
// file: "w" typed over an existing "w.og" is asked about, and "No" keeps it.
TEST_F(WirelessDialogTest, ANameTypedWithoutItsExtensionOverAFileIsAskedAbout) {
    // Each model's extension is tried against a file that already exists under it.
    const struct {
        const char* model;
        const char* version;
        const char* ext;
    } models[] = {{"OG1", "3.00", "og"}, {"OXF1", "3.00", "oxf"}, {"OXF1F", "1.00", "oxf1f"}};
    for (const auto& [model, version, ext] : models) {
        SCOPED_TRACE(model);
        restartWindow();
        connectTo(station(model, version));
        const std::string name = std::string("w.") + ext;
        const std::string path = dir.filePath(QString::fromLatin1(name.c_str())).toStdString();
        writeFile(path, "old");
        // The replace questions are cleared per model, so the comparison after the dialog sees
        // only this save's question.
        files.replaceQuestions.clear();
        withDialog<frmWireless>("cmdSpecialSetting", [&](frmWireless& d) {
            files.answers = {dir.filePath("w").toStdString()};
            // The answer No to the replace question must leave the old file alone.
            files.replaceAnswers = {platform::MsgResult::No};
            click(d, "CmdSaveF");
            EXPECT_TRUE(messages.shown.empty());
            click(d, "cmdExit");
        });
        EXPECT_EQ(files.replaceQuestions,
                  std::vector<std::string>{name + " already exists.\nDo you want to replace it?"});
        EXPECT_EQ(readFile(path), "old");
        // No file named plain "w" exists either, so the save used only the name with its
        // extension.
        EXPECT_FALSE(QFile::exists(dir.filePath("w")));
    }
}

// A file saved from a RELAY station is read into a dialog showing SLAVE. Reading sets RELAY and
// applies the same locks an upload does: RTU and Wireless, both disabled. This happens even though
// the second station's port code 5 had shown RS-485.
TEST_F(WirelessDialogTest, ReadingARelayFileForcesRtuAndWireless) {
    connectTo(station("OXF1F", "1.00", "  set 00 55 RELAY\n"));
    const std::string path = dir.filePath("relay.oxf1f").toStdString();
    withDialog<frmWireless>("cmdSpecialSetting", [&](frmWireless& d) {
        files.answers = {path};
        click(d, "CmdSaveF");
        click(d, "cmdExit");
    });
    restartWindow();
    // The second station has data mode 00/58 set to 1 and port 00/61 set to 5, so the read's
    // forced values differ from those shown before it.
    connectTo(station("OXF1F", "1.00", "  set 00 58 1\n  set 00 61 5\n"));
    withDialog<frmWireless>("cmdSpecialSetting", [&](frmWireless& d) {
        EXPECT_EQ(entry(d, "List_M_Mode"), "SLAVE");
        EXPECT_TRUE(enabled(d, "List_M_DataMode"));
        files.answers = {path};
        click(d, "CmdReadF");
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(entry(d, "List_M_Mode"), "RELAY");
        EXPECT_EQ(entry(d, "List_M_DataMode"), "RTU");
        EXPECT_FALSE(enabled(d, "List_M_DataMode"));
        EXPECT_EQ(entry(d, "List_M_WEPort"), "Wireless");
        EXPECT_FALSE(enabled(d, "List_M_WEPort"));
        // Reading the file leaves the key box masked; the read does not redraw it as plain text.
        EXPECT_EQ(text(d, "wirPassword"), std::string(32, '*')) << "the key box is not touched";
        click(d, "cmdExit");
    });
}

// The OG 2.07 dialog has file code 1, and this file starts with code 2, a newer code. The file is
// refused with "read file incomplete" under the title "save file", and no field changes.
TEST_F(WirelessDialogTest, OgRefusesAFileOfANewerCode) {
    connectTo(station("OG1", "2.07"));
    const std::string path = dir.filePath("new.og").toStdString();
    // One code line and 28 quoted "1" records make up the file.
    std::string bytes = "2\r\n";
    for (int i = 0; i < 28; ++i) bytes += "\"1\"\r\n";
    writeFile(path, bytes);
    withDialog<frmWireless>("cmdSpecialSetting", [&](frmWireless& d) {
        files.answers = {path};
        click(d, "CmdReadF");
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "read file incomplete");
        EXPECT_EQ(messages.shown[0].title, "save file");
        // modAdd still shows the card's 12, not the file's 1.
        EXPECT_EQ(text(d, "modAdd"), "12");
        click(d, "cmdExit");
    });
}

// Nothing is written that would not read back the same, nor under a name other than the one chosen.
TEST_F(WirelessDialogTest, ASaveRefusesWhatTheFileCannotHold) {
    // good is a valid path; only the third case uses a different one.
    const std::string good = dir.filePath("bad.oxf").toStdString();
    const struct {
        const char* what;
        const char* box;
        std::string value;
        std::string path;
        std::string message;
    } cases[] = {
        {"a quote", "wirNetWork", "A\"B", good,
         "Record 21 holds a character that cannot be saved (\" or a line break)."},
        {"256 characters", "modAdd", std::string(256, '1'), good,
         "Record 2 is longer than 255 characters and cannot be saved."},
        {"a name that is no UTF-8", "modAdd", "12", dir.filePath("bad").toStdString() + "\xFF.oxf",
         "The file name is not valid UTF-8 text, so the file was not saved."},
    };
    for (const auto& c : cases) {
        restartWindow();
        connectTo(station("OXF1", "3.00"));
        withDialog<frmWireless>("cmdSpecialSetting", [&](frmWireless& d) {
            // From a box without a check, so no entry check stands in the way.
            in(d, "MAC_Address")->setFocus();
            QCoreApplication::processEvents();
            type(d, c.box, c.value);
            files.answers = {c.path};
            click(d, "CmdSaveF");
            ASSERT_EQ(messages.texts(), std::vector<std::string>{c.message}) << c.what;
            EXPECT_EQ(messages.shown[0].title, "Open Error") << c.what;
            // The temporary directory must stay empty, so no partial file is left behind and none
            // is written under another name.
            EXPECT_TRUE(QDir(dir.path()).isEmpty()) << c.what << ": no file at all";
            click(d, "cmdExit");
        });
    }
}

// A record longer than any setting is refused whole; the longest is taken.
TEST_F(WirelessDialogTest, AReadRefusesARecordLongerThanAnySetting) {
    // A saved file is edited so its network name record holds 256 and then 255 'N's. 256 is
    // refused with the line number and leaves the box as it was. 255 is read into the box.
    connectTo(station("OXF1", "3.00"));
    const std::string path = dir.filePath("long.oxf").toStdString();
    withDialog<frmWireless>("cmdSpecialSetting", [&](frmWireless& d) {
        files.answers = {path};
        click(d, "CmdSaveF");
        const std::string saved = readFile(path);
        const std::size_t name = saved.find("\"NET-1\"");
        ASSERT_NE(name, std::string::npos);
        // 256 is tried first, so the 255 read also shows that a refused file left nothing
        // half-applied.
        for (const std::size_t n : {256u, 255u}) {
            std::string bytes = saved;
            // The replaced 7 bytes are the quoted "NET-1", quotes included.
            bytes.replace(name, 7, "\"" + std::string(n, 'N') + "\"");
            writeFile(path, bytes);
            messages.shown.clear();
            files.answers = {path};
            click(d, "CmdReadF");
            if (n > 255) {
                EXPECT_EQ(messages.texts(), std::vector<std::string>{"Line 21 holds a value longer than 255 characters."});
                EXPECT_EQ(text(d, "wirNetWork"), "NET-1");
            } else {
                EXPECT_TRUE(messages.shown.empty());
                EXPECT_EQ(text(d, "wirNetWork"), std::string(n, 'N'));
            }
        }
        click(d, "cmdExit");
    });
}

// Each station file from the simulator's stations directory must open its model's form. The window
// title and the Label1 heading must both show that model's caption.
TEST_F(WirelessDialogTest, StationFilesDescribeEachModel) {
    const struct {
        const char* file;
        const char* dialog;
        const char* caption;  // the window's and the heading's
    } cases[] = {{"wireless.k6", "frmOXF", "OXFx Settings"},
                 {"wireless_oxf1f.k6", "frmOXF1F", "OXF1F Settings"},
                 {"wireless_og.k6", "frmOG", "OGx Settings"}};
    for (const auto& c : cases) {
        restartWindow();
        connectTo(readFile(std::string(K6SIM_STATIONS_DIR) + "/" + c.file));
        withDialog<frmWireless>("cmdSpecialSetting", [&](frmWireless& d) {
            EXPECT_EQ(d.objectName().toStdString(), c.dialog) << c.file;
            EXPECT_EQ(d.windowTitle().toStdString(), c.caption) << c.file;
            EXPECT_EQ(in<QLabel>(d, "Label1")->text().toStdString(), c.caption) << c.file;
            EXPECT_TRUE(messages.shown.empty()) << c.file;
            click(d, "cmdExit");
        });
    }
}

// A text item the card refuses ("CNG", or "CNU" for an item it does not use)
// carries no value: the box keeps what it held, drawn as not read, and a
// Download leaves it as it is on the card and writes the rest. A refused one
// is named at the end; one the card does not use is not. (Before, one such
// item at the opening blocked the whole Download with a range message or
// "Downloading incomplete", and one the card did not use at a later Upload
// was written back as read.)
TEST_P(WirelessLineTest, ARefusedTextReadIsLeftAndNamedAndTheRestWritten) {
    struct Case {
        const char* item;
        const char* reply;
        const char* box;
        const char* held;     // the card's value, once it answers
        // The held value is what the default station keeps for the item. It must still be there
        // after each Download and must show after the Upload the card answers.
        const char* caption;  // as the dialog names it; "" for an item the card does not use
    };
    const Case cases[] = {
        {"42", "CNG", "wirNetWork", "NET-1", "Network name"},
        {"42", "CNU", "wirNetWork", "NET-1", ""},
        {"41", "CNG", "wirShortAddress", "0001", "Short address"},
        {"34", "CNU", "wirChNo_3", "0", ""},
        {"34", "CNG", "wirChNo_3", "0", "Radio channel number, Ch. No. 04"},
        {"44", "CNG", "wirTimer_Send", "360", "Monitoring unit time of 10% Duty (sec)"},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.box) + " " + c.reply;
        // *c.caption is true for a non-empty caption, so a CNU case expects no closing message at
        // all.
        const std::vector<std::string> ending = *c.caption ? leftOnCard(c.caption) : std::vector<std::string>{};
        const std::string write = std::string("I") + c.item;
        restartWindow();
        connectTo(station("OXF1", "3.00"));
        k6sim::Fault refuse = test::fault(write, 0, k6sim::FaultAction::Reply, c.reply);
        // The fault is narrowed to group 17, so a group 00 item with the same number is still
        // answered.
        refuse.group = "17";
        sim.addFault(refuse);
        withDialog<frmWireless>("cmdSpecialSetting", [&](frmWireless& d) {
            EXPECT_TRUE(messages.shown.empty()) << what << ": the upload goes on";
            EXPECT_EQ(text(d, c.box), "") << what << ": as the set-up left it, not \"" << c.reply << "\"";
            EXPECT_TRUE(unread(d, c.box)) << what;
            EXPECT_FALSE(unread(d, "modAdd")) << what;
            EXPECT_EQ(text(d, "MAC_Address"), "00-80-4C-AB-CD-EF") << what;
            // The faults are cleared before the Download so only the dialog, not the simulator,
            // can keep the item out.
            sim.clearFaults();
            sim.clearFrames();
            click(d, "cmdDown");
            EXPECT_EQ(messages.texts(), ending) << what;
            EXPECT_EQ(writes(sim.frames(), "17", c.item), 0u) << what << ": not written";
            // 00/56 written with 12 and 17/50 with 1 stand for the rest of the settings getting
            // through.
            EXPECT_TRUE(framesContain({"G00", "I56", "D12"})) << what << ": the rest is";
            EXPECT_TRUE(framesContain({"G17", "I50", "D1"})) << what;
            // sim.value takes the item as a number, so "42" becomes 42.
            EXPECT_EQ(sim.value(0, "17", std::stoi(c.item)), c.held) << what;
            // Read once, then the read refused again: the box keeps the value
            // read, drawn not read, and it is not written over the card's.
            click(d, "cmdUp");
            EXPECT_EQ(text(d, c.box), c.held) << what;
            EXPECT_FALSE(unread(d, c.box)) << what;
            // The refusal comes back for the second Upload, so the box holds a value read earlier
            // yet counts as not read.
            sim.addFault(refuse);
            click(d, "cmdUp");
            EXPECT_EQ(text(d, c.box), c.held) << what;
            EXPECT_TRUE(unread(d, c.box)) << what;
            sim.clearFaults();
            messages.shown.clear();
            sim.clearFrames();
            click(d, "cmdDown");
            EXPECT_EQ(messages.texts(), ending) << what;
            EXPECT_EQ(writes(sim.frames(), "17", c.item), 0u) << what << ": not written";
            EXPECT_TRUE(framesContain({"G00", "I56", "D12"})) << what;
            click(d, "cmdExit");
        });
    }
    // What the user types is sent, even where the card refused to say.
    restartWindow();
    connectTo(station("OXF1", "3.00"));
    k6sim::Fault refuse = test::fault("I42", 0, k6sim::FaultAction::Reply, "CNG");
    refuse.group = "17";
    sim.addFault(refuse);
    withDialog<frmWireless>("cmdSpecialSetting", [&](frmWireless& d) {
        sim.clearFaults();
        type(d, "wirNetWork", "PLANT");
        // Typing into the refused box makes it hold a value again, and the Download writes "PLANT"
        // to 17/42.
        EXPECT_FALSE(unread(d, "wirNetWork"));
        click(d, "cmdDown");
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(sim.value(0, "17", 42), "PLANT");
        click(d, "cmdExit");
    });
}

// Item "61": the model's port codes name their entries, any other number the
// entry of that number; a download writes the entry's code.
TEST_P(WirelessLineTest, WritePortRepliesSelectTheirEntry) {
    // Each model has its own port codes: OXF1 uses 1 for RS-485 and 3 for Wireless, OXF1F 5 and 9.
    // Any other number selects the entry with that index, so "0" selects RS-485 on both and "1"
    // selects Wireless on OXF1F. The Download then writes the model's code for the entry: OXF1
    // turns "0" into "1", OXF1F turns "1" into "9".
    const struct {
        const char* model;
        const char* reply;
        const char* shown;
        const char* written;
    } cases[] = {
        {"OXF1", "1", "RS-485", "1"},     {"OXF1", "3", "Wireless", "3"}, {"OXF1", "0", "RS-485", "1"},
        {"OXF1F", "5", "RS-485", "5"},    {"OXF1F", "9", "Wireless", "9"}, {"OXF1F", "0", "RS-485", "5"},
        {"OXF1F", "1", "Wireless", "9"},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.model) + " \"" + c.reply + "\"";
        restartWindow();
        connectTo(station(c.model, "3.00", std::string("  set 00 61 ") + c.reply + "\n"));
        withDialog<frmWireless>("cmdSpecialSetting", [&](frmWireless& d) {
            EXPECT_EQ(entry(d, "List_M_WEPort"), c.shown) << what;
            click(d, "cmdDown");
            EXPECT_TRUE(messages.shown.empty()) << what << ": the download is not blocked";
            EXPECT_EQ(sim.value(0, "00", 61), c.written) << what;
            click(d, "cmdExit");
        });
    }
    // A number that names no entry leaves the list without one and without a
    // value: the port is not written, and named; the rest is. (Before, the
    // whole Download stopped with "Downloading incomplete".)
    restartWindow();
    // On OXF1 "2" is neither a port code nor an entry index, so the list stays at index -1 and
    // unread. The Download skips 00/61, writes 00/60 and then 00/62 next to each other, and the
    // card keeps "2".
    connectTo(station("OXF1", "3.00", "  set 00 61 2\n"));
    withDialog<frmWireless>("cmdSpecialSetting", [&](frmWireless& d) {
        EXPECT_EQ(combo(d, "List_M_WEPort")->currentIndex(), -1);
        EXPECT_TRUE(unread(d, "List_M_WEPort"));
        sim.clearFrames();
        click(d, "cmdDown");
        EXPECT_EQ(messages.texts(), leftOnCard("Write enable port"));
        EXPECT_EQ(count(sim.frames(), "I61"), 0u);
        EXPECT_TRUE(framesContain({"G00", "I60", "D2", "G00", "I62", "D30"}));
        EXPECT_EQ(sim.value(0, "00", 61), "2");
        click(d, "cmdExit");
    });
}

// The relay mode goes to the card as 1 or 2 and comes back as its text, so a
// download, an upload and a download again all go through.
TEST_P(WirelessLineTest, RelayModeSurvivesDownloadUploadDownload) {
    // Both OXF models and both modes are covered. The station starts in the opposite mode, so
    // picking the mode is a real change.
    for (const char* model : {"OXF1", "OXF1F"}) {
        for (const int mode : {0, 1}) {
            const std::string what = std::string(model) + (mode ? " RELAY" : " SLAVE");
            restartWindow();
            connectTo(station(model, "3.00", mode ? "" : "  set 00 55 RELAY\n"));
            withDialog<frmWireless>("cmdSpecialSetting", [&](frmWireless& d) {
                combo(d, "List_M_Mode")->setCurrentIndex(mode);
                click(d, "cmdDown");
                // The Download writes 1 for SLAVE and 2 for RELAY, and the simulator stores and
                // answers with the mode's text.
                EXPECT_TRUE(framesContain({"G00", "I55", mode ? "D2" : "D1"})) << what;
                EXPECT_EQ(sim.value(0, "00", 55), mode ? "RELAY" : "SLAVE") << what;
                // The list is set the other way before Upload, so the entry shown afterwards must
                // come from the card's text reply, not from the list.
                combo(d, "List_M_Mode")->setCurrentIndex(1 - mode);
                click(d, "cmdUp");
                EXPECT_EQ(entry(d, "List_M_Mode"), mode ? "RELAY" : "SLAVE") << what;
                // DataMode is unlocked only when the card reports SLAVE.
                EXPECT_EQ(enabled(d, "List_M_DataMode"), mode == 0) << what;
                click(d, "cmdDown");
                EXPECT_TRUE(messages.shown.empty()) << what;
                click(d, "cmdExit");
            });
        }
    }
}

// The link that goes away while the dialog is up stays gone: Exit does not
// offer "SpecialSetting" on no station.
TEST_F(WirelessDialogTest, ALostLineKeepsSpecialSettingOffAfterExit) {
    connectTo(station("OXF1", "3.00"));
    withDialog<frmWireless>("cmdSpecialSetting", [&](frmWireless& d) {
        // The line drops when the 00/56 write goes out during the Download.
        k6sim::Fault drop = test::fault("I56", 0, k6sim::FaultAction::DropLine);
        sim.addFault(drop);
        click(d, "cmdDown");
        // QTRY_VERIFY waits for the drop to be noticed before Exit is pressed.
        QTRY_VERIFY(!G().Connected);
        click(d, "cmdExit");
    });
    // The button stays off and the status shows "Disconnected", because Exit does not restore
    // "SpecialSetting" without a station.
    EXPECT_FALSE(button("cmdSpecialSetting")->isEnabled());
    EXPECT_EQ(labelText("lblConStatus"), "Disconnected");
    // The simulator is restarted and TALVO_COM1 set again from its device path, the same steps the
    // screenshot tool takes after starting one.
    sim.stop();
    ASSERT_TRUE(sim.start());
    ::setenv("TALVO_COM1", sim.devicePath().c_str(), 1);
}

}  // namespace

// The macro instantiates WirelessLineTest, so each TEST_P above runs against a station of each
// kind of write reply.
TALVO_BOTH_WRITE_REPLIES(WirelessLineTest);

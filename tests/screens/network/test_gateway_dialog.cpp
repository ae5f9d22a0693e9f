// The gateway settings dialog against the simulator: upload, the checks, OK,
// download and the settings file.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "core/Globals.h"
#include "screens/network/frmQFODH.h"
#include "tests/screens/network/NetworkFixture.h"
#include "ui/NotReadLook.h"
#include "ui/DialogValues.h"

using namespace talvo;
using talvo::network::frmQFODH;
using talvo::test::NetworkTest;
using talvo::test::silence;

namespace {

using Frames = std::vector<std::string>;

// The station the simulator is connected as. The entry-count test appends "  set <group> <item>
// <value>" lines to it, which gives an item another value before the dialog reads it.
const char* const kGateway = "comm K6-QFODH1:RUN version K6-QFODH1:2.00\n";

// Counts only frames that equal s exactly, so countOf(frames, "I10") ignores a data frame such as
// "DA8,100,AI8" that merely contains the text.
std::size_t countOf(const Frames& f, const std::string& s) { return std::count(f.begin(), f.end(), s); }

// Opens in binary mode so the CRLF line ends the settings file is written with stay as they are;
// the byte comparisons and the count of '\n' depend on that.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Adds to the network fixture a combo-box lookup, an edit-then-OK helper and one temporary
// directory per test for the settings files.
class GatewayDialogTest : public NetworkTest {
protected:
    static QComboBox* combo(QWidget& d, const QString& name) { return in<QComboBox>(d, name); }
    // A field edited, then OK: the messages it gave.
    std::vector<std::string> okWith(frmQFODH& d, const QString& field, const std::string& value) {
        // The messages are cleared after typing and before OK, so the returned list holds only
        // what the OK click raised.
        type(d, field, value);
        messages.shown.clear();
        click(d, "CmdOK");
        return messages.texts();
    }
    // Each test gets a fresh directory, so a file written by one test is never seen by another.
    QTemporaryDir dir;
};

// The dialog uploads as it opens, so every field already holds the card's values when the callback
// runs.
TEST_F(GatewayDialogTest, UploadFillsEveryFieldAndTheMapRows) {
    connectTo(kGateway);
    withDialog<frmQFODH>("cmdSpecialSetting", [&](frmQFODH& d) {
        // The main window's button stays disabled while the dialog is open; the check after the
        // dialog closes shows it is enabled again.
        EXPECT_FALSE(button("cmdSpecialSetting")->isEnabled());
        EXPECT_EQ(text(d, "pausePeriod"), "100");
        EXPECT_EQ(text(d, "txtIP_3"), "192");
        EXPECT_EQ(text(d, "txtIP_0"), "39");
        EXPECT_EQ(text(d, "txtDGate_0"), "1");
        EXPECT_EQ(combo(d, "List_ServerType")->currentText(), "32");
        EXPECT_EQ(text(d, "CPUNo"), "3FF");
        EXPECT_EQ(text(d, "TimeOut"), "3");
        EXPECT_EQ(text(d, "StationNo"), "1");
        EXPECT_EQ(text(d, "txtSLMPIP_0"), "250");
        EXPECT_EQ(text(d, "PortNo"), "5000");
        EXPECT_EQ(text(d, "DeviceNo"), "2");
        EXPECT_EQ(in<QLabel>(d, "lblMac_1")->text(), "12-34-56");
        // Row 0 is the entry written later as "A8,100,AI8": device code A8 (device D), address
        // 100, I/O type AI with 8 channels.
        EXPECT_EQ(combo(d, "cardType_0")->currentText(), "AI");
        EXPECT_EQ(text(d, "ChNo_0"), "8");
        EXPECT_EQ(combo(d, "DevType_0")->currentText(), "D");
        EXPECT_EQ(text(d, "DevAdd10_0"), "100");
        // Device D takes a decimal address, so only the decimal box is enabled. Row 1's device X
        // takes the hexadecimal 0x1F, so only DevAdd16_1 is enabled.
        EXPECT_TRUE(in(d, "DevAdd10_0")->isEnabled());
        EXPECT_FALSE(in(d, "DevAdd16_0")->isEnabled());
        EXPECT_EQ(combo(d, "cardType_1")->currentText(), "DI");
        EXPECT_EQ(combo(d, "DevType_1")->currentText(), "X");
        EXPECT_EQ(text(d, "DevAdd16_1"), "1F");
        EXPECT_TRUE(in(d, "DevAdd16_1")->isEnabled());
        // DeviceNo 2 puts rows 0 and 1 in use. Row 2 and every later row stay disabled.
        EXPECT_FALSE(combo(d, "cardType_2")->isEnabled()) << "rows past the entry count";
        // Each read shows up as a group frame, an item frame and a data frame. "G17", "I01", "D1"
        // is the read of item 01 in group 17.
        EXPECT_TRUE(framesContain({"G00", "I01", "DF", "G00", "I41", "D00", "G00", "I04", "G17", "I01", "D1", "G00", "I40"}));
        click(d, "cmdExit");
    });
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(button("cmdSpecialSetting")->isEnabled()) << "given back when the dialog closes";
}

// Silences one group-00 read at a time and shows which missing answers end the upload with "Upload
// incomplete" and which are passed over.
TEST_F(GatewayDialogTest, WhichUnansweredReadsEndTheUpload) {
    // True means the silenced read ends the upload. For the false items the test checks that
    // DeviceNo still reads "2". DeviceNo is item 17/09, so this shows the group-17 reads still ran
    // after the unanswered one.
    const std::pair<const char*, bool> items[] = {
        {"I40", true},  {"I59", true},  {"I60", true},  {"I61", true},  {"I68", true},  {"I57", true},
        {"I58", true},  {"I09", false}, {"I64", false}, {"I65", false}, {"I66", false}, {"I67", false},
        {"I69", false},
    };
    for (const auto& [item, fails] : items) {
        restartWindow();
        connectTo(kGateway);
        useFakeClock();
        k6sim::Fault f = silence(item, 0);
        // The fault is limited to group 00. Without that, silencing "I09" would also hit the entry
        // count 17/09 and not only the pause period 00/09.
        f.group = "00";
        sim.addFault(f);
        withDialog<frmQFODH>("cmdSpecialSetting", [&](frmQFODH& d) {
            if (fails) {
                EXPECT_EQ(messages.texts(), std::vector<std::string>{"Upload incomplete"}) << item;
                EXPECT_EQ(messages.shown.at(0).title, "Upload");
            } else {
                EXPECT_TRUE(messages.shown.empty()) << item;
                EXPECT_EQ(text(d, "DeviceNo"), "2") << item;
            }
            // A failed upload leaves the connection up and cmdUp enabled, so the user can try the
            // upload again.
            EXPECT_TRUE(G().Connected) << "a failed upload keeps the connection";
            EXPECT_TRUE(in<QPushButton>(d, "cmdUp")->isEnabled());
            click(d, "cmdExit");
        });
    }
}

// Each set line gives the card a value the dialog cannot take in. Examples: an entry count of 17,
// or a count that is not a whole number. Another is an entry of two parts where the written form
// has three (code, address, type with count).
TEST_F(GatewayDialogTest, EntryCountsAndEntriesTheMapCannotHoldEndTheUpload) {
    for (const char* set : {"set 17 09 17", "set 17 09 1.5", "set 17 09 x", "set 17 10 A8,100", "set 17 11 ZZ,0x1,DI1",
                            "set 00 63 8", "set 00 59 1.2.3"}) {
        restartWindow();
        connectTo(std::string(kGateway) + "  " + set + "\n");
        withDialog<frmQFODH>("cmdSpecialSetting", [&](frmQFODH& d) {
            EXPECT_EQ(messages.texts(), std::vector<std::string>{"Upload incomplete"}) << set;
            click(d, "cmdExit");
        });
    }
}

TEST_F(GatewayDialogTest, EveryFieldCheckAtItsEdges) {
    struct Case {
        const char* field;
        const char* value;
        const char* message;  // "" passes
    };
    // The cases sit on both sides of each limit. StationNo 120 passes and 121 fails, while 125 and
    // 255 pass again. "+7", "-0", "1e1" and "1.5" fail even though they name numbers in or near
    // range.
    const Case cases[] = {
        {"StationNo", "120", ""},
        {"StationNo", "121", "Station No.:Please enter number 1 - 120,125,126,255"},
        {"StationNo", "125", ""},
        {"StationNo", "255", ""},
        {"TimeOut", "0", "SLMP timeout:Please enter number 1 - 10"},
        {"TimeOut", "10", ""},
        {"NWNo", "239", ""},
        {"NWNo", "240", "Network No.:Please enter number 0 - 239"},
        {"PortNo", "65535", ""},
        {"PortNo", "65536", "SLMP server Port No.:Please enter number 0 - 65535"},
        {"CPUNo", "10000", "Processor No.:Please enter number 0000 - FFFF"},
        {"CPUNo", "G1", "Processor No.:Please enter number 0000 - FFFF"},
        {"pausePeriod", "10000", ""},
        {"pausePeriod", "10001", "Pause period:Please enter number 0 - 10000"},
        {"pausePeriod", "1.5", "Pause period:Please enter number 0 - 10000"},
        {"PortNo", "+7", "SLMP server Port No.:Please enter number 0 - 65535"},
        {"NWNo", "-0", "Network No.:Please enter number 0 - 239"},
        {"TimeOut", "1e1", "SLMP timeout:Please enter number 1 - 10"},
        {"DeviceNo", "17", "Access device No.:Please enter number 0 - 16"},
        {"DeviceNo", "0", ""},
        {"txtIP_0", "256", "address:Please enter number 0 - 255"},
        {"txtSLMPIP_3", "1000", "address:Please enter number 0 - 255"},
    };
    connectTo(kGateway);
    withDialog<frmQFODH>("cmdSpecialSetting", [&](frmQFODH& d) {
        for (const Case& c : cases) {
            // Each case puts the field back to what it held, so the next OK checks only one
            // changed field.
            const std::string before = text(d, c.field);
            const auto shown = okWith(d, c.field, c.value);
            // An empty message means the OK must pass without any message.
            if (*c.message)
                EXPECT_EQ(shown, std::vector<std::string>{c.message}) << c.field << " " << c.value;
            else
                EXPECT_TRUE(shown.empty()) << c.field << " " << c.value;
            type(d, c.field, before);
        }
        // Hexadecimal typed in mixed case passes, and OK shows it in upper case as "FFFF".
        okWith(d, "CPUNo", "fFfF");
        EXPECT_EQ(text(d, "CPUNo"), "FFFF");
        EXPECT_TRUE(in<QPushButton>(d, "CmdOK")->isEnabled());
        click(d, "cmdExit");
    });
}

TEST_F(GatewayDialogTest, ExitSkipsTheCheckAndALeftFieldIsChecked) {
    connectTo(kGateway);
    withDialog<frmQFODH>("cmdSpecialSetting", [&](frmQFODH& d) {
        // The window must be active for the focus moves below to deliver focus-out, which is what
        // runs the field check.
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        QLineEdit* station = in(d, "StationNo");
        station->setFocus(Qt::TabFocusReason);
        type(d, "StationNo", "121");
        // Tabbing away from StationNo checks it. The check shows its message and gives focus back
        // to StationNo, as the focusWidget check confirms.
        in(d, "PortNo")->setFocus(Qt::TabFocusReason);
        // Lets the event loop run, so the focus change and the check it starts are processed
        // before the expectations.
        QTest::qWait(50);
        EXPECT_EQ(messages.texts(), std::vector<std::string>{"Station No.:Please enter number 1 - 120,125,126,255"});
        EXPECT_EQ(QApplication::focusWidget(), station);
        messages.shown.clear();
        // Moving to Exit raises no message, so a dialog holding a bad value can still be closed.
        in<QPushButton>(d, "cmdExit")->setFocus(Qt::TabFocusReason);
        QTest::qWait(50);
        EXPECT_TRUE(messages.shown.empty());
        click(d, "cmdExit");
    });
}

TEST_F(GatewayDialogTest, DownloadWritesEveryFieldAndEntryOrNothing) {
    connectTo(kGateway);
    withDialog<frmQFODH>("cmdSpecialSetting", [&](frmQFODH& d) {
        // Typed in lower case, but written as "D3FF" in the frames below.
        type(d, "CPUNo", "3ff");
        sim.clearFrames();
        click(d, "cmdDown");
        EXPECT_TRUE(messages.shown.empty());
        // The download re-reads the same items the upload began with (up to I40). It then writes
        // each field as a group, item and data triple in a fixed order. Last come the count at
        // 17/09 and one entry per row in use from 17/10 on: row 0 at I10, row 1 at I11.
        EXPECT_EQ(sim.frames(),
                  (Frames{"G00", "I01", "DF", "G00", "I41", "D00", "G00", "I04", "G17", "I01", "D1", "G00", "I40",
                          "G00", "I09", "D100", "G00", "I59", "D192.168.3.39", "G00", "I60", "D255.255.255.0",
                          "G00", "I61", "D192.168.3.1", "G00", "I63", "D32", "G00", "I64", "D3FF",
                          "G00", "I65", "D3", "G00", "I66", "D1", "G00", "I67", "D1", "G00", "I68", "D192.168.3.250",
                          "G00", "I69", "D5000", "G17", "I09", "D2", "G17", "I10", "DA8,100,AI8",
                          "G17", "I11", "D9C,0x1F,DI16"}));

        // A bad field late in the order: its message once, then the failure; nothing written.
        type(d, "PortNo", "65536");
        messages.shown.clear();
        sim.clearFrames();
        // PortNo comes late in the order, yet no frame at all is sent. Every field is checked
        // before the first write, and the check message is shown only once.
        click(d, "cmdDown");
        EXPECT_EQ(messages.texts(), (std::vector<std::string>{"SLMP server Port No.:Please enter number 0 - 65535",
                                                              "Downloading incomplete"}));
        EXPECT_TRUE(sim.frames().empty());
        type(d, "PortNo", "5000");

        // An entry that does not build: nothing written either.
        type(d, "ChNo_1", "17");
        messages.shown.clear();
        sim.clearFrames();
        click(d, "cmdDown");
        EXPECT_EQ(messages.texts(),
                  (std::vector<std::string>{"Ch. No.:Please enter number 1 - 16", "Downloading incomplete"}));
        EXPECT_TRUE(sim.frames().empty());
        type(d, "ChNo_1", "16");

        // No entries in use: the count still goes, no entry does.
        type(d, "DeviceNo", "0");
        sim.clearFrames();
        messages.shown.clear();
        click(d, "cmdDown");
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_TRUE(framesContain({"G17", "I09", "D0"}));
        EXPECT_EQ(countOf(sim.frames(), "I10"), 0u);

        // A write that gets no answer.
        useFakeClock();
        // Only the port write's data frame goes unanswered. The download reports failure, and the
        // connection stays up.
        sim.addFault(silence("D5000", 0));
        messages.shown.clear();
        click(d, "cmdDown");
        EXPECT_EQ(messages.texts(), std::vector<std::string>{"Downloading incomplete"});
        EXPECT_TRUE(G().Connected);
        click(d, "cmdExit");
    });
}

// A row in use that the user began holds a value and must be whole: without
// its parts nothing is written. One nobody set holds none: it is left as it is
// on the card and named, and the rest goes.
TEST_F(GatewayDialogTest, MapCheckRefusesARowInUseWithoutItsParts) {
    connectTo(kGateway);
    withDialog<frmQFODH>("cmdSpecialSetting", [&](frmQFODH& d) {
        // Rows 0 and 1 are written. Row 2 holds no value, so its item I12 is never sent, and it is
        // named as "Entry 3", counted from 1.
        type(d, "DeviceNo", "3");  // row 2 in use but empty
        messages.shown.clear();
        sim.clearFrames();
        click(d, "cmdDown");
        EXPECT_EQ(messages.texts(), std::vector<std::string>{std::string(ui::kLeftAsTheyAreText) + "Entry 3"});
        EXPECT_TRUE(framesContain({"G17", "I09", "D3", "G17", "I10", "DA8,100,AI8", "G17", "I11", "D9C,0x1F,DI16"}));
        EXPECT_EQ(countOf(sim.frames(), "I12"), 0u);

        // Once one part of row 2 holds a user value the row counts as begun, and a begun row must
        // be whole. The download is then refused before anything is sent.
        type(d, "ChNo_2", "4");  // begun, not whole
        messages.shown.clear();
        sim.clearFrames();
        click(d, "cmdDown");
        EXPECT_EQ(messages.texts(),
                  (std::vector<std::string>{"Card Settings:Incorrect settings", "Downloading incomplete"}));
        EXPECT_TRUE(sim.frames().empty());
        click(d, "cmdExit");
    });
}

// A row never read: the I/O type the user picks brings its device table with
// the first device picked, which is the user's too; the count and the
// address the user has not entered hold none (framed), and the row, begun,
// must be whole before anything is written. Once they are entered it is sent.
TEST_F(GatewayDialogTest, TheDeviceAPickedIOTypeBringsIsTheUsersTheRestIsNot) {
    connectTo(kGateway);
    withDialog<frmQFODH>("cmdSpecialSetting", [&](frmQFODH& d) {
        type(d, "DeviceNo", "3");
        // OK takes the new count, so row 2 is in use but was never read. Its controls are drawn as
        // not read.
        click(d, "CmdOK");
        const auto unread = [&](const char* name) { return ui::DrawnUnread(in<QWidget>(d, name)); };
        for (const char* w : {"cardType_2", "ChNo_2", "DevType_2", "DevAdd10_2"}) EXPECT_TRUE(unread(w)) << w;
        QComboBox* type2 = combo(d, "cardType_2");
        type2->setCurrentIndex(type2->findText("AI"));
        // setCurrentIndex alone does not act as the user. Emitting activated runs the same handler
        // a real pick runs.
        Q_EMIT type2->activated(type2->currentIndex());
        EXPECT_EQ(combo(d, "DevType_2")->currentText().toStdString(), "SD");  // the 32-bit word table's first
        EXPECT_FALSE(unread("cardType_2"));
        EXPECT_FALSE(unread("DevType_2")) << "brought by the user's pick";
        EXPECT_TRUE(unread("ChNo_2"));
        EXPECT_TRUE(unread("DevAdd10_2"));
        messages.shown.clear();
        sim.clearFrames();
        click(d, "cmdDown");
        // Row 2 is begun by the pick but still lacks its count and address, so nothing is written.
        EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Card Settings:Incorrect settings", "Downloading incomplete"}));
        EXPECT_TRUE(sim.frames().empty());

        type(d, "ChNo_2", "4");
        type(d, "DevAdd10_2", "300");
        messages.shown.clear();
        sim.clearFrames();
        click(d, "cmdDown");
        EXPECT_TRUE(messages.shown.empty()) << messages.texts().at(0);
        // Row 2 goes to item I12 as "A9,300,AI4": code A9, the decimal address 300, and AI with
        // the 4 channels typed.
        EXPECT_TRUE(framesContain({"G17", "I12", "DA9,300,AI4"}));
        click(d, "cmdExit");
    });
}

TEST_F(GatewayDialogTest, ANameTypedWithoutAnExtensionIsSavedWithTheFiltersOne) {
    connectTo(kGateway);
    withDialog<frmQFODH>("cmdSpecialSetting", [&](frmQFODH& d) {
        // The name has no extension. The saved file gets ".qfo" from the filter, and no file
        // without an extension is created.
        files.answers = {dir.filePath("gateway").toStdString()};
        click(d, "CmdSaveF");
        EXPECT_TRUE(messages.shown.empty());
        click(d, "cmdExit");
    });
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("gateway.qfo")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("gateway")));
}

TEST_F(GatewayDialogTest, ANameTypedWithoutItsExtensionOverAFileIsAskedAbout) {
    connectTo(kGateway);
    {
        std::ofstream old(dir.filePath("gateway.qfo").toStdString(), std::ios::binary);
        old << "old";
    }
    withDialog<frmQFODH>("cmdSpecialSetting", [&](frmQFODH& d) {
        files.answers = {dir.filePath("gateway").toStdString()};
        // The user says No to replacing the file. The old bytes stay, and no file is created under
        // any other name.
        files.replaceAnswers = {platform::MsgResult::No};
        click(d, "CmdSaveF");
        EXPECT_TRUE(messages.shown.empty());
        click(d, "cmdExit");
    });
    EXPECT_EQ(files.replaceQuestions,
              std::vector<std::string>{"gateway.qfo already exists.\nDo you want to replace it?"});
    EXPECT_EQ(readFile(dir.filePath("gateway.qfo").toStdString()), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"gateway.qfo"});
}

TEST_F(GatewayDialogTest, SettingsFileSavesAndReadsBack) {
    connectTo(kGateway);
    const std::string path = dir.filePath("gateway.qfo").toStdString();
    withDialog<frmQFODH>("cmdSpecialSetting", [&](frmQFODH& d) {
        files.answers = {path};
        click(d, "CmdSaveF");
        EXPECT_TRUE(messages.shown.empty());
        // The dialog's filter list, in pipe-separated form. The check reads the last filter the
        // file helper was given.
        EXPECT_EQ(files.filters.back(), "qfo Files (*.qfo)|*.qfo|Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
        click(d, "cmdExit");
    });
    const std::string saved = readFile(path);
    // 125 line ends, each written as CRLF. The file opens with the line "0".
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 125);
    EXPECT_EQ(saved.substr(0, 3), "0\r\n");
    // Row 0 is stored as seven quoted lines: I/O type, count, device, code, numbering, hexadecimal
    // address and decimal address.
    EXPECT_NE(saved.find("\"AI\"\r\n\"8\"\r\n\"D\"\r\n\"A8\"\r\n\"10\"\r\n\"\"\r\n\"100\"\r\n"), std::string::npos);
    EXPECT_NE(saved.find("\"\"\r\n\"\"\r\n\"\"\r\n\r\n\r\n\"\"\r\n\"\"\r\n"), std::string::npos)
        << "a row never set: empty texts, and empty lines for its code and numbering";

    // Into a dialog whose upload failed: the file's values, and the rows in use.
    restartWindow();
    connectTo(kGateway);
    useFakeClock();
    // The upload stops at the unanswered I59 read, so reading the file must fill a dialog the card
    // never filled. It also enables rows by the file's count of 2.
    sim.addFault(silence("I59", 0));
    withDialog<frmQFODH>("cmdSpecialSetting", [&](frmQFODH& d) {
        messages.shown.clear();
        files.answers = {path};
        click(d, "CmdReadF");
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(text(d, "txtIP_0"), "39");
        EXPECT_EQ(combo(d, "List_ServerType")->currentText(), "32");
        EXPECT_EQ(combo(d, "DevType_1")->currentText(), "X");
        EXPECT_EQ(text(d, "DevAdd16_1"), "1F");
        EXPECT_TRUE(combo(d, "cardType_1")->isEnabled());
        EXPECT_FALSE(combo(d, "cardType_2")->isEnabled());
        // Saved again: the same bytes.
        const std::string again = dir.filePath("again.qfo").toStdString();
        files.answers = {again};
        click(d, "CmdSaveF");
        // Reading a file and saving it again gives back the same bytes.
        EXPECT_EQ(readFile(again), saved);
        click(d, "cmdExit");
    });
}

// A map row part or an address octet that the dialog's own file leaves empty
// (or blank) holds no value: Read File then Download leaves that row or
// address as it is on the card and names it, and writes the rest (a row with
// an empty count once gave every control a value and stopped the whole
// Download at "Card Settings:Incorrect settings", naming nothing). An empty
// code or numbering line stops nothing either: the device brings its own.
TEST_F(GatewayDialogTest, APartTheFileLeavesEmptyHoldsNoValueAndTheRestIsWritten) {
    connectTo(kGateway);
    const std::string path = dir.filePath("gateway.qfo").toStdString();
    withDialog<frmQFODH>("cmdSpecialSetting", [&](frmQFODH& d) {
        files.answers = {path};
        click(d, "CmdSaveF");
        click(d, "cmdExit");
    });
    const std::string saved = readFile(path);
    // Map row 1 as the file holds it: I/O type, count, device, code,
    // numbering, hexadecimal and decimal address, a line each.
    const std::vector<std::string> row1 = {"\"AI\"", "\"8\"", "\"D\"", "\"A8\"", "\"10\"", "\"\"", "\"100\""};
    std::string row1Lines;
    for (const std::string& l : row1) row1Lines += l + "\r\n";
    // Asserted first so that the replace calls below always find the text they swap out.
    ASSERT_NE(saved.find(row1Lines), std::string::npos);
    ASSERT_NE(saved.find("\"192.168.3.39\""), std::string::npos);
    struct Case {
        const char* what;
        std::string from, to;
        const char* left;
        bool row1Sent;
    };
    std::vector<Case> cases;
    const struct {
        const char* what;
        std::size_t line;
    } parts[] = {{"I/O type", 0}, {"count", 1}, {"device", 2}, {"decimal address", 6}};
    for (const auto& p : parts)
        for (const char* empty : {"\"\"", "\" \""}) {
            std::string to;
            for (std::size_t l = 0; l < row1.size(); ++l) to += (l == p.line ? std::string(empty) : row1[l]) + "\r\n";
            // Blanking the I/O type, count, device or decimal address leaves row 1 unsent and
            // names "Entry 1".
            cases.push_back({p.what, row1Lines, to, "Entry 1", false});
        }
    // The device's code and numbering lines: the device named brings its own.
    for (std::size_t line : {3u, 4u}) {
        std::string to;
        for (std::size_t l = 0; l < row1.size(); ++l) to += (l == line ? std::string("\"\"") : row1[l]) + "\r\n";
        // With a blank code or numbering line there is no message, and row 1 is still sent as
        // "A8,100,AI8", because device D brings its own code.
        cases.push_back({line == 3 ? "code" : "numbering", row1Lines, to, "", true});
    }
    // An address with a missing or blank octet is not written (no I59 frame) and is named "IP
    // address". The other fields and rows still go.
    cases.push_back({"IP address octet", "\"192.168.3.39\"", "\"192.168.3.\"", "IP address", true});
    cases.push_back({"IP address octet blank", "\"192.168.3.39\"", "\"192. .3.39\"", "IP address", true});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " as " + c.to.substr(0, 40));
        std::string bytes = saved;
        bytes.replace(bytes.find(c.from), c.from.size(), c.to);
        const std::string edited = dir.filePath("edited.qfo").toStdString();
        std::ofstream(edited, std::ios::binary) << bytes;
        // Each case starts from a fresh window and connection, so nothing read from an earlier
        // edited file carries over.
        restartWindow();
        connectTo(kGateway);
        withDialog<frmQFODH>("cmdSpecialSetting", [&](frmQFODH& d) {
            messages.shown.clear();
            files.answers = {edited};
            click(d, "CmdReadF");
            ASSERT_TRUE(messages.shown.empty()) << messages.texts().at(0);
            sim.clearFrames();
            click(d, "cmdDown");
            EXPECT_EQ(messages.texts(), *c.left ? std::vector<std::string>{std::string(ui::kLeftAsTheyAreText) + c.left}
                                                : std::vector<std::string>{});
            EXPECT_EQ(framesContain({"G17", "I10", "DA8,100,AI8"}), c.row1Sent);
            EXPECT_TRUE(framesContain({"G17", "I09", "D2"}));
            EXPECT_TRUE(framesContain({"G17", "I11", "D9C,0x1F,DI16"}));
            EXPECT_TRUE(framesContain({"G00", "I60"})) << "the rest is written";
            // I59 is the address write. It is sent once unless the case left the address as it is.
            EXPECT_EQ(countOf(sim.frames(), "I59"), std::string(c.left) == "IP address" ? 0u : 1u);
            EXPECT_TRUE(G().Connected);
            click(d, "cmdExit");
        });
    }
}

TEST_F(GatewayDialogTest, AFileThatFailsItsChecksChangesNothing) {
    connectTo(kGateway);
    const std::string good = dir.filePath("good.qfo").toStdString();
    withDialog<frmQFODH>("cmdSpecialSetting", [&](frmQFODH& d) {
        files.answers = {good};
        click(d, "CmdSaveF");
        const std::string bytes = readFile(good);
        const auto write = [&](const std::string& name, const std::string& content) {
            const std::string p = dir.filePath(QString::fromStdString(name)).toStdString();
            std::ofstream(p, std::ios::binary) << content;
            return p;
        };
        // Cuts the file at its last empty quoted value, so the lines after that point are missing.
        const std::string shortFile = write("short.qfo", bytes.substr(0, bytes.rfind("\"\"\r\n")));
        std::string badIp = bytes;
        // Drops the dot before 39, which leaves an address of three parts.
        badIp.replace(badIp.find("192.168.3.39"), 12, "192.168.339");
        std::string longValue = bytes;
        // Puts a value of 256 characters where "3FF" was.
        longValue.replace(longValue.find("\"3FF\""), 5, "\"" + std::string(256, 'F') + "\"");
        // Set before the reads, so any value taken from a refused file would show here in place of
        // 777.
        type(d, "pausePeriod", "777");
        for (const std::string& p : {shortFile, write("badip.qfo", badIp), write("long.qfo", longValue)}) {
            messages.shown.clear();
            files.answers = {p};
            click(d, "CmdReadF");
            ASSERT_EQ(messages.shown.size(), 1u) << p;
            // Each refused file gives exactly one message, shown with no icon.
            EXPECT_EQ(messages.shown[0].icon, platform::MsgIcon::None);
            EXPECT_EQ(text(d, "pausePeriod"), "777") << "nothing taken from it";
        }
        // A value the file cannot carry.
        type(d, "ChNo_0", "8\"");
        messages.shown.clear();
        const std::string refused = dir.filePath("refused.qfo").toStdString();
        files.answers = {refused};
        click(d, "CmdSaveF");
        EXPECT_EQ(messages.texts().back(), "save file incomplete");
        EXPECT_FALSE(QFile::exists(QString::fromStdString(refused)));
        // A name that is no UTF-8: refused, and no file under another name either.
        type(d, "ChNo_0", "8");
        messages.shown.clear();
        const QStringList before = QDir(dir.path()).entryList(QDir::Files);
        // The 0xFF byte is not valid UTF-8. Comparing the directory listing before and after shows
        // no file appeared under a converted name.
        files.answers = {dir.path().toStdString() + "/gate\xFF.qfo"};
        click(d, "CmdSaveF");
        EXPECT_EQ(messages.texts(), std::vector<std::string>{"save file incomplete"});
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), before);
        // Cancelled: nothing at all.
        messages.shown.clear();
        // An empty answer stands for a cancelled file pick. It gives no message and changes
        // nothing.
        files.answers = {""};
        click(d, "CmdReadF");
        EXPECT_TRUE(messages.shown.empty());
        click(d, "cmdExit");
    });
}

}  // namespace

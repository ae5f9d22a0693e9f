#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/DirectionTexts.h"
#include "core/ScaleLists.h"
#include "core/Globals.h"
#include "core/SettingsFile.h"
#include "core/SettingsFormat.h"
#include "platform/qt/QtFileStore.h"
#include "tests/support/Fakes.h"
#include "tests/support/RecordPrinters.h"
#include "tests/support/SettingsFileBytes.h"
#include "tests/support/SimFixture.h"

using namespace talvo;
namespace fs = std::filesystem;

namespace {

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

// Every field of every record distinct, so a shifted or swapped field shows.
CardRecordTable filledTable() {
    CardRecordTable t;
    for (int n = 1; n <= CardRecordTable::kCount; ++n) {
        CardRecord& r = *t.get(n);
        const std::string s = std::to_string(n);
        r.CardType = "T" + s;
        r.Version = "V" + s;
        for (int i = 1; i <= 64; ++i) r.Param.setValue(i, s + "." + std::to_string(i));
        for (int i = 1; i <= 16; ++i) r.ChOption.setValue(i, "c" + s + "." + std::to_string(i));
    }
    return t;
}

// What Open makes of a file saved from `saved`, on top of the records `before`.
CardRecordTable loadedFrom(const CardRecordTable& saved, const CardRecordTable& before) {
    CardRecordTable t = before;
    for (int n = 1; n <= CardRecordTable::kCount; ++n) {
        CardRecord& r = *t.get(n);
        const CardRecord& s = *saved.get(n);
        r.FileType = s.CardType;
        r.Version = s.Version;
        r.Param = s.Param;
        r.ChOption = s.ChOption;
    }
    return t;
}

void expectSameRecords(const CardRecordTable& actual, const CardRecordTable& expected) {
    for (int n = 1; n <= CardRecordTable::kCount; ++n) EXPECT_EQ(*actual.get(n), *expected.get(n)) << "record " << n;
}

std::vector<std::string> linesOf(const std::string& file) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t nl; (nl = file.find("\r\n", start)) != std::string::npos; start = nl + 2)
        lines.push_back(file.substr(start, nl - start));
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

// A line of `count` quoted fields, each "x".
std::string lineOfFields(int count) {
    std::string line;
    for (int i = 0; i < count; ++i) line += std::string(i ? "," : "") + "\"x\"";
    return line;
}

std::string replaceLine(const std::string& file, std::size_t lineNo, const std::string& line) {
    auto lines = linesOf(file);
    lines.at(lineNo - 1) = line;
    return joinLines(lines);
}

std::string replaceFirst(std::string s, const std::string& from, const std::string& to) {
    const auto at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

class TempDir {
public:
    TempDir() {
        std::string name = (fs::temp_directory_path() / "talvo-settings-XXXXXX").string();
        if (::mkdtemp(name.data()) != nullptr) path_ = name;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

class SettingsFileTest : public ::testing::Test {
protected:
    SettingsFileTest() {
        test::resetProgramState();
        platform::Services s;
        s.messages = &messages;
        s.files = &files;
        s.store = &store;
        scope_ = std::make_unique<platform::ScopedServices>(s);
    }
    ~SettingsFileTest() override {
        scope_.reset();
        test::resetProgramState();
    }
    void SetUp() override { ASSERT_FALSE(dir.path().empty()); }

    // Runs Open or Save with the dialog answering `path`.
    void open(const fs::path& path) {
        files.answers.push_back(path.string());
        OpenSettingsFile();
    }
    void save(const fs::path& path) {
        files.answers.push_back(path.string());
        SaveSettingsFile();
    }
    std::string onlyMessage() {
        EXPECT_EQ(messages.shown.size(), 1u);
        if (messages.shown.empty()) return "";
        EXPECT_EQ(messages.shown[0].title, "");
        EXPECT_EQ(messages.shown[0].icon, platform::MsgIcon::None);
        return messages.shown[0].text;
    }

    test::RecordingMessageBox messages;
    test::FakeFileDialog files;
    platform::QtFileStore store;
    TempDir dir;

private:
    std::unique_ptr<platform::ScopedServices> scope_;
};

TEST_F(SettingsFileTest, ANameTypedWithoutAnExtensionIsSavedWithItsFilters) {
    G().CardRecords = filledTable();
    save(dir.path() / "station1");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(fs::exists(dir.path() / "station1.uJx"));
    EXPECT_FALSE(fs::exists(dir.path() / "station1"));
}

// The dialog adds ".uJx" before it asks about replacing a file: "station1"
// typed over an existing "station1.uJx" is asked about, and "No" keeps it.
TEST_F(SettingsFileTest, ANameTypedWithoutItsExtensionOverAFileIsAskedAbout) {
    const fs::path path = dir.path() / "station1.uJx";
    writeBytes(path, "old");
    G().CardRecords = filledTable();
    files.replaceAnswers = {platform::MsgResult::No};
    save(dir.path() / "station1");
    EXPECT_EQ(files.replaceQuestions,
              std::vector<std::string>{"station1.uJx already exists.\nDo you want to replace it?"});
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(readBytes(path), "old");
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"station1.uJx"});

    files.replaceAnswers = {platform::MsgResult::Yes};
    save(dir.path() / "station1");
    EXPECT_EQ(files.replaceQuestions.size(), 2u);
    EXPECT_EQ(readBytes(path), FormatSettingsFile(filledTable()));
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"station1.uJx"});
}

TEST_F(SettingsFileTest, SaveThenOpenRestoresEveryRecord) {
    CardRecordTable saved = filledTable();
    saved.get(2)->Param.setValue(7, "25\xB0" "C");   // Latin-1 degree sign
    saved.get(3)->Param.setValue(8, " 1,5 ");        // blanks and a comma inside the quotes
    saved.get(17)->ChOption.forget(16);
    G().CardRecords = saved;
    save(dir.path() / "station.uJx");
    ASSERT_TRUE(messages.shown.empty()) << messages.texts()[0];

    G().CardRecords = CardRecordTable{};
    G().CardRecords.get(1)->CardType = "T1";  // listed: the card the file was written for
    const CardRecordTable before = G().CardRecords;
    open(dir.path() / "station.uJx");

    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(G().FileLoaded);
    expectSameRecords(G().CardRecords, loadedFrom(saved, before));
    EXPECT_EQ(files.filters, std::vector<std::string>(2, kSettingsFileFilter));
    EXPECT_EQ(kSettingsFileFilter, std::string("uJx Files (*.uJx)|*.uJx|Text Files (*.txt)|*.txt|All Files (*.*)|*.*"));
}

TEST_F(SettingsFileTest, SavedFileHasSeventeenQuotedCrLfLinesOfRawBytes) {
    // With no upload since Connect every first field is "".
    CardRecord& r = *G().CardRecords.get(2);
    r.Version = "1.02";
    r.Param.setValue(1, "25\xB0" "C");
    r.ChOption.setValue(16, "1");
    save(dir.path() / "plain.uJx");

    EXPECT_EQ(readBytes(dir.path() / "plain.uJx"),
              test::SettingsFileBytes({{2, {{1, "1.02"}, {2, "25\xB0" "C"}, {81, "1"}}}}));
}

// A file's record gives values only to the card it was written for: a slot
// listing that card takes it, a slot with no card listed yet holds it for the
// file's card type, and a slot listing another card (or none) takes nothing
// and is told once. Card types stay as listed.
TEST_F(SettingsFileTest, FileFromAnotherStationGivesValuesOnlyToTheCardsItWasWrittenFor) {
    CardRecordTable other = filledTable();  // written for "T1" .. "T17"
    other.get(5)->Param.forget(10);
    writeBytes(dir.path() / "other.uJx", FormatSettingsFile(other));
    // Slots 1, 5, 9, 13, 17 list the file's cards; 3, 7, 11, 15 none yet;
    // 2, 6, 10, 14 another card; 4, 8, 12, 16 an empty slot.
    const auto listed = [](int n) {
        return n % 4 == 1 ? "T" + std::to_string(n) : n % 4 == 3 ? std::string() : n % 4 == 2 ? "BW4" : "NONE";
    };
    for (int n = 1; n <= 17; ++n) {
        CardRecord& r = *G().CardRecords.get(n);
        r.CardType = listed(n);
        r.Version = "0.9";
        for (int i = 1; i <= 64; ++i) r.Param.setValue(i, "old");
        r.ChOption.setValue(3, "1");
    }
    const CardRecordTable before = G().CardRecords;
    open(dir.path() / "other.uJx");

    CardRecordTable expected = loadedFrom(other, before);
    std::string told;
    for (int n = 1; n <= 17; ++n) {
        if (n % 4 == 1 || n % 4 == 3) continue;
        CardRecord& r = *expected.get(n);
        r = CardRecord{};
        r.CardType = listed(n);
        r.Version = "0.9";
        told += std::string(told.empty() ? "" : "; ") + "slot " + std::to_string(n) + " (written for T" +
                std::to_string(n) + ", holds " + (n % 4 == 2 ? "BW4" : "no card") + ")";
    }
    expectSameRecords(G().CardRecords, expected);
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"Settings file records written for another card give it no settings: " + told +
                                       "."});
    EXPECT_EQ(G().CardRecords.get(3)->FileType, "T3");
    EXPECT_EQ(G().CardRecords.get(5)->Param.at(10), HeldText{});
    EXPECT_EQ(G().CardRecords.get(5)->Param.at(11), (HeldText{"5.11", Held::Value}));
}

// The communication card's record gives values only to the model it was
// written for: opened while another model is connected (before any of its
// dialogs read the card), it gives nothing, and Open names it in the same
// message as the slots.
TEST_F(SettingsFileTest, TheCommunicationCardsRecordGoesOnlyToItsOwnModel) {
    const std::string models[] = {"OW1", "OWUB", "OP1", "OVRT1"};
    for (const std::string& written : models) {
        CardRecordTable file;
        file.get(17)->FileType = written;
        file.get(17)->Param.setValue(2, "42");
        const fs::path path = dir.path() / (written + ".uJx");
        writeBytes(path, FormatSettingsFile(file));
        for (const std::string& connected : models) {
            SCOPED_TRACE(written + " opened on " + connected);
            ClearCardRecords();
            G().Connected = true;
            G().CommCardModel = "K6-" + connected + ":RUN";
            messages.shown.clear();
            open(path);
            const HeldText timeout = G().CardRecords.get(17)->Param.at(2);
            if (written == connected) {
                EXPECT_EQ(timeout, (HeldText{"42", Held::Value}));
                EXPECT_TRUE(messages.shown.empty());
            } else {
                EXPECT_EQ(timeout, HeldText{});
                EXPECT_EQ(messages.texts(),
                          std::vector<std::string>{"Settings file records written for another card give it no "
                                                   "settings: communication card (written for " + written +
                                                   ", holds " + connected + ")."});
            }
        }
    }
    G().Connected = false;
}

struct AcceptedVariant {
    const char* name;
    std::function<std::string(const std::string&)> edit;
};

TEST_F(SettingsFileTest, ReaderAcceptsHarmlessVariantsOfTheLayout) {
    const CardRecordTable saved = filledTable();
    const std::string good = FormatSettingsFile(saved);
    const AcceptedVariant cases[] = {
        {"LF line ends", [](std::string s) {
             std::string out;
             for (char c : s)
                 if (c != '\r') out += c;
             return out;
         }},
        {"one empty line at the end", [](const std::string& s) { return s + "\r\n"; }},
        {"no line end after the last record", [](const std::string& s) { return s.substr(0, s.size() - 2); }},
        {"unquoted field, blanks trimmed", [](const std::string& s) { return replaceFirst(s, "\"1.1\"", " 1.1 \t"); }},
        {"blanks around a quoted field", [](const std::string& s) { return replaceFirst(s, "\"1.1\"", "  \"1.1\" "); }},
        {"tab before an unquoted field", [](const std::string& s) { return replaceFirst(s, "\"1.1\"", "\t1.1"); }},
        {"tabs around a quoted field", [](const std::string& s) { return replaceFirst(s, "\"1.1\"", "\t\"1.1\"\t"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::resetProgramState();
        messages.shown.clear();
        writeBytes(dir.path() / "v.uJx", c.edit(good));
        open(dir.path() / "v.uJx");
        EXPECT_TRUE(messages.shown.empty()) << (messages.shown.empty() ? "" : messages.shown[0].text);
        expectSameRecords(G().CardRecords, loadedFrom(saved, CardRecordTable{}));
    }
}

// The edges of what a field may hold: the longest field, and every byte that is
// no control character, Latin-1 letters and signs among them.
TEST_F(SettingsFileTest, ReaderTakesFieldsUpToTheLongestValueAndEveryPrintableByte) {
    CardRecordTable saved = filledTable();
    saved.get(4)->Param.setValue(10, std::string(kMaxSettingsFieldChars, '9'));
    saved.get(1)->CardType = std::string(kMaxSettingsFieldChars, 'T');
    std::string printable;
    for (int b = 0x20; b <= 0xFF; ++b)
        if (b != 0x7F && b != '"') printable += static_cast<char>(b);
    saved.get(17)->ChOption.setValue(16, printable.substr(0, 128));
    saved.get(17)->ChOption.setValue(15, printable.substr(128));
    writeBytes(dir.path() / "edge.uJx", FormatSettingsFile(saved));
    open(dir.path() / "edge.uJx");
    EXPECT_TRUE(messages.shown.empty()) << (messages.shown.empty() ? "" : messages.shown[0].text);
    expectSameRecords(G().CardRecords, loadedFrom(saved, CardRecordTable{}));
}

struct BadFile {
    const char* name;
    std::function<std::string(const std::string&)> content;  // from a good file
    std::string error;
};

TEST_F(SettingsFileTest, BadFileShowsTheErrorAndChangesNothing) {
    const std::string good = FormatSettingsFile(filledTable());
    std::string binary;
    for (int k = 0; k < 64 * 256; ++k) binary += static_cast<char>(k % 256);
    const BadFile cases[] = {
        {"17th line missing", [](const std::string& s) { return s.substr(0, s.rfind("\"T17\"")); },
         "The file has 16 lines; expected 17."},
        {"18 lines", [](const std::string& s) { return s + linesOf(s)[0] + "\r\n"; }, "The file has 18 lines; expected 17."},
        {"two empty lines at the end", [](const std::string& s) { return s + "\r\n\r\n"; },
         "The file has 18 lines; expected 17."},
        {"81 fields", [](const std::string& s) { return replaceLine(s, 5, lineOfFields(81)); },
         "Line 5 has 81 fields; expected 82."},
        {"83 fields", [](const std::string& s) { return replaceLine(s, 5, lineOfFields(83)); },
         "Line 5 has 83 fields; expected 82."},
        {"empty line among the records", [](const std::string& s) { return replaceLine(s, 9, ""); },
         "Line 9 has 1 field; expected 82."},
        {"closing quote missing",
         [](const std::string& s) {
             const std::string l = linesOf(s)[2];
             return replaceLine(s, 3, l.substr(0, l.size() - 1));
         },
         "Line 3, field 82: the closing double quote is missing."},
        {"text after a closing quote", [](const std::string& s) { return replaceFirst(s, "\"T1\"", "\"T\"1"); },
         "Line 1, field 1: text follows the closing double quote."},
        {"quote inside an unquoted field", [](const std::string& s) { return replaceFirst(s, "\"V2\"", "V\"2"); },
         "Line 2, field 2: a double quote inside a field without quotes."},
        {"carriage return inside a line", [](const std::string& s) { return replaceFirst(s, "\"V4\"", "\"V\r4\""); },
         "Line 4 holds a carriage return inside the line."},
        {"empty file", [](const std::string&) { return std::string(); }, "The file is empty."},
        {"binary", [&](const std::string&) { return binary; }, "The file has 65 lines; expected 17."},
        {"huge", [](const std::string& s) { return replaceFirst(s, "\"1.1\"", "\"" + std::string(1100000, 'x') + "\""); },
         "The file is too large for a settings file (over 1 MiB)."},
        // Control characters in a field: quoted or not, at any place in it.
        {"NUL in a quoted field", [](const std::string& s) { return replaceFirst(s, "\"V2\"", std::string("\"V\0" "2\"", 5)); },
         "Line 2, field 2: a control character inside the field."},
        {"NUL alone in a field", [](const std::string& s) { return replaceFirst(s, "\"V2\"", std::string("\"\0\"", 3)); },
         "Line 2, field 2: a control character inside the field."},
        {"NUL in an unquoted field", [](const std::string& s) { return replaceFirst(s, "\"3.64\"", std::string("3.6\0" "4", 5)); },
         "Line 3, field 66: a control character inside the field."},
        {"tab inside a quoted field", [](const std::string& s) { return replaceFirst(s, "\"c7.1\"", "\"c7\t.1\""); },
         "Line 7, field 67: a control character inside the field."},
        {"escape at the end of a field", [](const std::string& s) { return replaceFirst(s, "\"c17.16\"", "\"c17.16\x1b\""); },
         "Line 17, field 82: a control character inside the field."},
        {"DEL", [](const std::string& s) { return replaceFirst(s, "\"T9\"", "\"T\x7f" "9\""); },
         "Line 9, field 1: a control character inside the field."},
        {"field of 256 characters", [](const std::string& s) { return replaceFirst(s, "\"4.10\"", "\"" + std::string(256, '9') + "\""); },
         "Line 4, field 12: longer than 255 characters."},
        {"unquoted field of 256 characters", [](const std::string& s) { return replaceFirst(s, "\"V5\"", std::string(256, 'v')); },
         "Line 5, field 2: longer than 255 characters."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::resetProgramState();
        G().CardRecords = filledTable();
        const CardRecordTable before = G().CardRecords;
        messages.shown.clear();
        const fs::path path = dir.path() / "bad.uJx";
        writeBytes(path, c.content(good));
        open(path);
        EXPECT_EQ(onlyMessage(), "Cannot load \"" + path.string() + "\". " + c.error);
        expectSameRecords(G().CardRecords, before);
        EXPECT_FALSE(G().FileLoaded);
    }
}

TEST_F(SettingsFileTest, UnreadablePathShowsTheSystemTextAndChangesNothing) {
    fs::create_directory(dir.path() / "folder.uJx");
    const std::pair<const char*, const char*> cases[] = {
        {"missing.uJx", "No such file or directory."},
        {"folder.uJx", "Is a directory."},
    };
    for (const auto& [name, error] : cases) {
        SCOPED_TRACE(name);
        messages.shown.clear();
        G().CardRecords = filledTable();
        open(dir.path() / name);
        EXPECT_EQ(onlyMessage(), "Cannot load \"" + (dir.path() / name).string() + "\". " + error);
        expectSameRecords(G().CardRecords, filledTable());
        EXPECT_FALSE(G().FileLoaded);
    }
}

// A record of the old 16-channel layout: two values per channel in Param(1..32).
CardRecord oldLayout(const std::string& fileType) {
    CardRecord r;
    r.FileType = fileType;
    for (int i = 1; i <= 32; ++i) r.Param.setValue(i, "v" + std::to_string(i));
    return r;
}

TEST(WidenSixteenChannelLayout, SpreadsTwoValuesPerChannelToFour) {
    for (const char* type : {"BW16", "BZ16", "BW1"}) {
        SCOPED_TRACE(type);
        CardRecord r = oldLayout(type);
        EXPECT_TRUE(WidenSixteenChannelLayout(r));
        for (int n = 1; n <= 16; ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(r.Param[4 * n - 3], "v" + std::to_string(2 * n - 1));
            EXPECT_EQ(r.Param[4 * n - 2], "v" + std::to_string(2 * n));
            EXPECT_EQ(r.Param[4 * n - 1], "0.00");
            EXPECT_EQ(r.Param[4 * n], "1.0000");
        }
    }
}

TEST(WidenSixteenChannelLayout, LeavesOtherRecordsAlone) {
    struct Case {
        const char* fileType;
        const char* param33;
        const char* param34;
    };
    const Case cases[] = {
        {"BW16", "0.00", ""}, {"BW16", "", "1.0000"}, {"BW8", "", ""}, {"TC16", "", ""},
        {"bw16", "", ""},     {"XBW16", "", ""},      {"BW", "", ""},  {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fileType) + " / " + c.param33 + " / " + c.param34);
        CardRecord r = oldLayout(c.fileType);
        r.Param.setValue(33, c.param33);
        r.Param.setValue(34, c.param34);
        const CardRecord before = r;
        EXPECT_FALSE(WidenSixteenChannelLayout(r));
        EXPECT_TRUE(r == before);
    }
}

// The older layout as the older program wrote it (every field in quotes,
// Param(33) and Param(34) empty) is widened; a record with either of them
// holding a text is not.
TEST_F(SettingsFileTest, OpenWidensOldSixteenChannelRecords) {
    std::map<std::size_t, std::string> old{{0, "BW16"}};
    for (int i = 1; i <= 32; ++i) old[static_cast<std::size_t>(1 + i)] = "v" + std::to_string(i);
    std::map<std::size_t, std::string> notOld = old;
    notOld[1 + 34] = "x";
    writeBytes(dir.path() / "old.uJx", test::SettingsFileBytes({{5, old}, {6, notOld}}));
    open(dir.path() / "old.uJx");

    ASSERT_TRUE(messages.shown.empty());
    const auto& widened = G().CardRecords.get(5)->Param;
    EXPECT_EQ(widened.at(61), (HeldText{"v31", Held::Value}));
    // The adjusts the older layout did not hold show the neutral ones, as no
    // value: a Download leaves the card's own.
    for (int ch = 1; ch <= 16; ++ch) {
        EXPECT_EQ(widened.at(4 * ch - 1), (HeldText{"0.00", Held::NotRead})) << ch;
        EXPECT_EQ(widened.at(4 * ch), (HeldText{"1.0000", Held::NotRead})) << ch;
    }
    const auto& kept = G().CardRecords.get(6)->Param;
    for (int i = 1; i <= 32; ++i) EXPECT_EQ(kept.at(i), (HeldText{"v" + std::to_string(i), Held::Value})) << i;
    EXPECT_EQ(kept.at(34), (HeldText{"x", Held::Value}));
    EXPECT_EQ(kept.at(33), HeldText{});
}

// A 16-channel scaled input card's record this program wrote opens to exactly
// what it saved, whatever its channel 9 scales hold: with neither a value (the
// older layout's look), Param(33) and Param(34) are written without quotes,
// a field that reads as "" as before but that the older writer never wrote.
TEST_F(SettingsFileTest, ASixteenChannelRecordThisProgramWroteOpensAsSaved) {
    struct Case {
        const char* what;
        HeldText p33, p34;
        const char* fields;  // Param(33) and Param(34) as the line holds them
    };
    const Case cases[] = {
        {"neither read", {}, {}, ",,,"},
        {"both refused after a read", {"-5", Held::Refused}, {"95", Held::Refused}, ",,,"},
        {"zero scale only", {"0", Held::Value}, {}, ",\"0\",,"},
        {"full scale only", {"", Held::NotRead}, {"100", Held::Value}, ",,\"100\","},
        {"both", {"-7", Held::Value}, {"0", Held::Value}, ",\"-7\",\"0\","},
    };
    for (const char* type : {"BW16", "BZ16"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(type) + ": " + c.what);
            test::resetProgramState();
            messages.shown.clear();
            CardRecord& r = *G().CardRecords.get(3);
            r.CardType = type;
            r.Version = "1.00";
            r.Param.setValue(6, "-7");  // channel 2's zero scale, typed on a card never read
            r.Param.put(5, {"-3", Held::Refused});
            r.Param.put(33, c.p33);
            r.Param.put(34, c.p34);
            r.ChOption.setValue(2, "1");
            const CardRecord saved = r;
            save(dir.path() / "bw16.uJx");
            ASSERT_TRUE(messages.shown.empty());
            const std::string line = linesOf(readBytes(dir.path() / "bw16.uJx")).at(2);
            // From the comma before Param(33): fields 1 to 34 hold the card type,
            // version and Param(1..32).
            std::size_t at = 0;
            for (int comma = 0; comma < 34; ++comma) at = line.find(',', at) + 1;
            EXPECT_EQ(line.substr(at - 1, std::string(c.fields).size()), c.fields) << line;

            test::resetProgramState();
            G().CardRecords.get(3)->CardType = type;
            open(dir.path() / "bw16.uJx");
            ASSERT_TRUE(messages.shown.empty());
            for (int i = 1; i <= 64; ++i) {
                const HeldText& was = saved.Param.at(i);
                EXPECT_EQ(r.Param.at(i), was.holdsValue() ? was : HeldText{}) << "Param(" << i << ")";
            }
            EXPECT_EQ(r.ChOption, saved.ChOption);
        }
}

// Which records a file holds in the older 16-channel layout, told by what the
// record holds: a 16-channel scaled input card's whose Param(33) to Param(64)
// (which that layout never filled) are all empty, with every field in quotes
// as the older program wrote them. A record that holds a text anywhere past
// channel 8 is today's layout however its fields are quoted (a spreadsheet
// quotes them all); one with a field written bare (this program's mark on
// channel 9's scales, or another tool's) is not the older program's.
TEST(ParseSettingsFile, TellsTheOlderSixteenChannelLayoutByWhatTheRecordHolds) {
    // How a field of Param(33..64) is written.
    enum Kind { QuotedEmpty, BareEmpty, QuotedText };
    const auto written = [](Kind k, int i) {
        return k == QuotedEmpty ? std::string("\"\"") : k == BareEmpty ? std::string() : "\"" + std::to_string(i) + "\"";
    };
    const char* kindName[] = {"\"\"", "bare", "text"};
    // What the rest of the record is: Param(1..32), ChOption, card type and
    // version all quoted, or one of them written bare.
    enum Rest { AllQuoted, ChOptionBare, VersionBare };
    const char* restName[] = {"rest quoted", "ChOption(16) bare", "version bare"};
    for (const char* type : {"BW16", "BZ16", "BW1", "BW8", "TC16", "bw16", ""})
        for (Kind p33 : {QuotedEmpty, BareEmpty, QuotedText})
            for (Kind p34 : {QuotedEmpty, BareEmpty, QuotedText})
                for (Kind past : {QuotedEmpty, BareEmpty, QuotedText})  // Param(35..64)
                    for (Rest rest : {AllQuoted, ChOptionBare, VersionBare}) {
                        // Only the older program's own record: every field quoted,
                        // nothing past channel 8.
                        const std::string t = type;
                        const bool sixteen = t.rfind("BW1", 0) == 0 || t.rfind("BZ1", 0) == 0;
                        const bool older = sixteen && p33 == QuotedEmpty && p34 == QuotedEmpty &&
                                           past == QuotedEmpty && rest == AllQuoted;
                        SCOPED_TRACE(t + ": 33 " + kindName[p33] + ", 34 " + kindName[p34] + ", 35-64 " +
                                     kindName[past] + ", " + restName[rest]);
                        std::string line = "\"" + t + "\"," + (rest == VersionBare ? "" : "\"1.00\"");
                        for (int i = 1; i <= 80; ++i) {
                            const Kind k = i == 33 ? p33 : i == 34 ? p34 : past;
                            line += ",";
                            if (i >= 33 && i <= 64)
                                line += written(k, i);
                            else if (!(i == 80 && rest == ChOptionBare))
                                line += "\"" + std::to_string(i) + "\"";
                        }
                        std::string bytes;
                        for (int n = 1; n <= 17; ++n) bytes += (n == 4 ? line : lineOfFields(82)) + "\r\n";
                        SettingsRecords read;
                        OlderLayouts layouts{};
                        layouts.fill(true);
                        std::string error;
                        ASSERT_TRUE(ParseSettingsFile(bytes, read, layouts, error)) << error;
                        for (std::size_t i = 0; i < 17; ++i)
                            EXPECT_EQ(layouts[i], i == 3 && older) << "record " << i + 1;
                    }
}

// A BW16 file this program wrote, with channel 9's scales empty and values
// past them, opens to what it saved after another tool saved it again: with
// every field quoted (a spreadsheet), or one of Param(33) and Param(34)
// quoted and the other bare. Nothing moves: channel 2 keeps its -7 and
// channel 1's adjusts stay channel 1's.
TEST_F(SettingsFileTest, ASixteenChannelFileEditedElsewhereKeepsItsChannels) {
    CardRecord& r = *G().CardRecords.get(3);
    r.CardType = "BW16";
    r.Version = "1.00";
    r.Param.setValue(1, "0");
    r.Param.setValue(2, "100");
    r.Param.setValue(3, "0.50");
    r.Param.setValue(4, "1.2000");
    r.Param.setValue(5, "-7");  // channel 2's zero scale, typed
    for (int i = 37; i <= 64; ++i) r.Param.setValue(i, std::to_string(i));  // channels 10 to 16
    const CardRecord saved = r;
    save(dir.path() / "bw16.uJx");
    ASSERT_TRUE(messages.shown.empty());
    const std::string file = readBytes(dir.path() / "bw16.uJx");
    const std::vector<std::string> lines = linesOf(file);
    // The record's line as another tool writes its fields back.
    const auto rewritten = [&](const std::function<std::string(std::size_t field, const std::string& text)>& f) {
        const std::vector<std::string> fields = test::SettingsFileFieldsOf(lines.at(2));
        std::string line;
        for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? "," : "") + f(i, fields[i]);
        std::string bytes;
        for (std::size_t n = 0; n < lines.size(); ++n) bytes += (n == 2 ? line : lines[n]) + "\r\n";
        return bytes;
    };
    const auto quoted = [](const std::string& t) { return "\"" + t + "\""; };
    const struct {
        const char* what;
        std::function<std::string(std::size_t, const std::string&)> field;
    } edits[] = {
        {"every field quoted", [&](std::size_t, const std::string& t) { return quoted(t); }},
        {"Param(33) quoted, Param(34) bare",
         [&](std::size_t f, const std::string& t) { return f == 1 + 34 ? t : quoted(t); }},
        {"Param(33) bare, Param(34) quoted",
         [&](std::size_t f, const std::string& t) { return f == 1 + 33 ? t : quoted(t); }},
        {"as saved", [&](std::size_t f, const std::string& t) { return f == 1 + 33 || f == 1 + 34 ? t : quoted(t); }},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.what);
        writeBytes(dir.path() / "edited.uJx", rewritten(e.field));
        test::resetProgramState();
        G().CardRecords.get(3)->CardType = "BW16";
        open(dir.path() / "edited.uJx");
        ASSERT_TRUE(messages.shown.empty());
        EXPECT_EQ(G().CardRecords.get(3)->Param, saved.Param);
    }
}

// A setting that holds no value (never read, refused, not used by the card, a
// text the program put there) is saved empty, so that opening the file gives
// it none (an item the card does not use stays so: a file cannot tell what the
// card uses); one with a value is saved as it stands.
TEST_F(SettingsFileTest, OnlyValuesAreSavedAndASettingWithoutOneIsSavedEmpty) {
    CardRecord& r = *G().CardRecords.get(3);
    r.CardType = "BW4";
    r.Param.setValue(1, "5");
    r.Param.put(2, {"7", Held::Refused});
    r.Param.put(3, {"0", Held::NotRead});
    r.Param.put(4, {"1.000", Held::Needless});
    r.ChOption.setValue(1, "1");
    r.ChOption.put(2, {"0", Held::Refused});
    save(dir.path() / "values.uJx");
    ASSERT_TRUE(messages.shown.empty());
    const std::vector<std::string> lines = linesOf(readBytes(dir.path() / "values.uJx"));
    ASSERT_EQ(lines.size(), 17u);
    std::string expected = "\"BW4\",\"\",\"5\"";
    for (int i = 2; i <= 64; ++i) expected += ",\"\"";
    expected += ",\"1\"";
    for (int i = 2; i <= 16; ++i) expected += ",\"\"";
    EXPECT_EQ(lines[2], expected);

    open(dir.path() / "values.uJx");
    EXPECT_EQ(r.Param.at(1), (HeldText{"5", Held::Value}));
    for (int i : {2, 3}) EXPECT_EQ(r.Param.at(i), HeldText{}) << i;
    EXPECT_EQ(r.Param.at(4), (HeldText{"", Held::Needless}));
    EXPECT_EQ(r.ChOption.at(2), HeldText{});
}

// A file opened before any card list holds its records for the cards they
// were written for: saved again, each names that card, so the values stay
// tied to it.
TEST_F(SettingsFileTest, ARecordHeldForItsFilesCardIsSavedForThatCard) {
    CardRecordTable file;
    file.get(2)->CardType = "KR4";
    file.get(2)->Param.setValue(1, "7");
    writeBytes(dir.path() / "kr4.uJx", FormatSettingsFile(file));
    open(dir.path() / "kr4.uJx");
    ASSERT_EQ(G().CardRecords.get(2)->CardType, "");
    ASSERT_EQ(G().CardRecords.get(2)->FileType, "KR4");
    save(dir.path() / "again.uJx");
    EXPECT_EQ(readBytes(dir.path() / "again.uJx"), readBytes(dir.path() / "kr4.uJx"));
}

struct UnsavableCase {
    int record;
    std::function<void(CardRecord&)> spoil;
    const char* field;
};

TEST_F(SettingsFileTest, SaveRefusesFieldsTheFormatCannotCarry) {
    const UnsavableCase cases[] = {
        {3, [](CardRecord& r) { r.Param.setValue(12, "12\"5"); }, "Slot 3, Param(12)"},
        {17, [](CardRecord& r) { r.Version = "1.0\n"; }, "Communication card, Version"},
        {1, [](CardRecord& r) { r.CardType = "BW\r4"; }, "Slot 1, CardType"},
        {16, [](CardRecord& r) { r.ChOption.setValue(16, "\""); }, "Slot 16, ChOption(16)"},
    };
    const fs::path path = dir.path() / "kept.uJx";
    writeBytes(path, "old");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        messages.shown.clear();
        G().CardRecords = filledTable();
        c.spoil(*G().CardRecords.get(c.record));
        save(path);
        EXPECT_EQ(onlyMessage(), std::string(c.field) +
                                     " holds a character that cannot be saved (\" or a line break). Nothing was saved.");
        EXPECT_EQ(readBytes(path), "old");
        EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"kept.uJx"});
    }
}

// What Open would refuse, Save does not write: a file once saved always loads.
TEST_F(SettingsFileTest, SaveRefusesFieldsTheReaderWouldRefuse) {
    const UnsavableCase cases[] = {
        {2, [](CardRecord& r) { r.Param.setValue(1, std::string("1\0" "5", 3)); },
         "Slot 2, Param(1) holds a control character that cannot be saved."},
        {17, [](CardRecord& r) { r.ChOption.setValue(3, "\t"); },
         "Communication card, ChOption(3) holds a control character that cannot be saved."},
        {5, [](CardRecord& r) { r.Version = "1\x7f"; }, "Slot 5, Version holds a control character that cannot be saved."},
        {9, [](CardRecord& r) { r.Param.setValue(64, std::string(256, 'x')); },
         "Slot 9, Param(64) is longer than 255 characters and cannot be saved."},
    };
    const fs::path path = dir.path() / "kept.uJx";
    writeBytes(path, "old");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        messages.shown.clear();
        G().CardRecords = filledTable();
        c.spoil(*G().CardRecords.get(c.record));
        save(path);
        EXPECT_EQ(onlyMessage(), std::string(c.field) + " Nothing was saved.");
        EXPECT_EQ(readBytes(path), "old");
        EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"kept.uJx"});
    }
}

TEST_F(SettingsFileTest, SaveReplacesAnExistingFileAndKeepsItsMode) {
    const fs::path path = dir.path() / "station.uJx";
    writeBytes(path, "old");
    ::chmod(path.c_str(), 0640);
    G().CardRecords = filledTable();
    save(path);

    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(readBytes(path), FormatSettingsFile(filledTable()));
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0640));
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"station.uJx"});
}

TEST_F(SettingsFileTest, FailedSaveKeepsTheOldFileAndShowsWhy) {
    // Tests may run as root, so the failures come from the paths themselves:
    // no permission bit stops root.
    const std::string longName(250, 'n');
    writeBytes(dir.path() / longName, "old");
    fs::create_directory(dir.path() / "folder.uJx");
    const std::pair<fs::path, const char*> cases[] = {
        {dir.path() / "no-such-dir" / "a.uJx", "No such file or directory."},
        {dir.path() / "folder.uJx", "Is a directory."},
        {dir.path() / longName / "a.uJx", "Not a directory."},
        {dir.path() / (std::string(252, 'n') + ".uJx"), "File name too long."},
        // Bytes that are no UTF-8 would reach the disk as another name.
        {dir.path() / "station\xFF.uJx", "The file name is not valid UTF-8 text, so the file was not saved."},
        {dir.path() / "st\xC3(.uJx", "The file name is not valid UTF-8 text, so the file was not saved."},
        {dir.path() / std::string("st\0n.uJx", 9), "The file name is not valid UTF-8 text, so the file was not saved."},
    };
    G().CardRecords = filledTable();
    const std::set<std::string> namesBefore = namesIn(dir.path());
    for (const auto& [path, error] : cases) {
        SCOPED_TRACE(error);
        messages.shown.clear();
        save(path);
        EXPECT_EQ(onlyMessage(), "Cannot save \"" + path.string() + "\". " + error);
        EXPECT_EQ(namesIn(dir.path()), namesBefore);
        EXPECT_EQ(readBytes(dir.path() / longName), "old");
        EXPECT_TRUE(fs::is_empty(dir.path() / "folder.uJx"));
    }
}

TEST_F(SettingsFileTest, SaveThatRunsOutOfSpaceKeepsTheOldFile) {
    // A file size limit makes the write fail part way, as a full disk would.
    const fs::path path = dir.path() / "station.uJx";
    writeBytes(path, "old");
    G().CardRecords = filledTable();
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    save(path);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(onlyMessage(), "Cannot save \"" + path.string() + "\". File too large.");
    EXPECT_EQ(readBytes(path), "old");
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"station.uJx"});
}

TEST_F(SettingsFileTest, CancelledDialogDoesNothing) {
    const std::pair<const char*, void (*)()> commands[] = {{"Open", [] { OpenSettingsFile(); }}, {"Save", SaveSettingsFile}};
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        G().CardRecords = filledTable();
        G().CardRecords.get(2)->Param.setValue(1, "\"");  // would be refused if Save went on
        const CardRecordTable before = G().CardRecords;
        files.answers.push_back("");
        command();
        EXPECT_TRUE(messages.shown.empty());
        expectSameRecords(G().CardRecords, before);
        EXPECT_FALSE(G().FileLoaded);
        EXPECT_TRUE(fs::is_empty(dir.path()));
    }
}

// File Open takes each field of a record written for the card in the slot by
// the one rule of a file's field: a text is a value whatever the setting
// held; an empty field is none, except that an item the card does not use
// stays so (a file cannot tell what the card uses).
TEST_F(SettingsFileTest, EachFieldOfARecordForTheCardGoesByTheRuleOfAFilesField) {
    struct Case {
        Held before;
        const char* field;
        HeldText after;
    };
    const Case cases[] = {
        {Held::Value, "5", {"5", Held::Value}},    {Held::Refused, "5", {"5", Held::Value}},
        {Held::Needless, "5", {"5", Held::Value}}, {Held::NotRead, "5", {"5", Held::Value}},
        {Held::Value, "", {}},                     {Held::Refused, "", {}},
        {Held::NotRead, "", {}},                   {Held::Needless, "", {"", Held::Needless}},
        // A blank field is an emptied box: no value, and no text either.
        {Held::Value, "  ", {}},                   {Held::Needless, " ", {"", Held::Needless}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.before)) + " '" + c.field + "'");
        test::resetProgramState();
        CardRecord& r = *G().CardRecords.get(3);
        r.CardType = "BW4";
        r.Param.put(2, {"7", c.before});
        r.ChOption.put(2, {"1", c.before});
        writeBytes(dir.path() / "one.uJx", test::SettingsFileBytes({{3, {{0, "BW4"}, {1 + 2, c.field}, {65 + 2, c.field}}}}));
        open(dir.path() / "one.uJx");
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(r.Param.at(2), c.after);
        EXPECT_EQ(r.ChOption.at(2), c.after);
    }
}

// A file edited elsewhere with blank fields, saved by the program and opened
// again, gives exactly what it gave the first time (a setting without a value
// is saved empty, so a blank must open as empty too).
TEST_F(SettingsFileTest, AFileWithBlankFieldsSavedAgainOpensToWhatItGaveFirst) {
    writeBytes(dir.path() / "blanks.uJx",
               test::SettingsFileBytes({{2, {{0, "BZ08"}, {1 + 1, "0"}, {1 + 3, " "}, {1 + 4, "4000"}, {65 + 1, "   "}}},
                                        {5, {{0, "KR8"}, {1 + 9, " "}}}}));
    open(dir.path() / "blanks.uJx");
    ASSERT_TRUE(messages.shown.empty());
    EXPECT_EQ(G().CardRecords.get(2)->Param.at(3), HeldText{});
    EXPECT_EQ(G().CardRecords.get(2)->ChOption.at(1), HeldText{});
    std::vector<CardRecord> first;
    for (int n = 1; n <= CardRecordTable::kCount; ++n) first.push_back(*G().CardRecords.get(n));

    save(dir.path() / "again.uJx");
    ASSERT_TRUE(messages.shown.empty());
    test::resetProgramState();
    open(dir.path() / "again.uJx");
    for (int n = 1; n <= CardRecordTable::kCount; ++n)
        EXPECT_TRUE(*G().CardRecords.get(n) == first[static_cast<std::size_t>(n - 1)]) << "record " << n;
}

// The 8-channel alarm cards' directions: each a setting of its own in the
// record; the file holds a channel's four in Param(6ch + 3), alarm 4 first, a
// blank for one without a value, and gives them back only from four characters.
// Every 8-channel alarm card keeps its directions by name (its file a
// direction text per channel); no other card does.
TEST(DirectionTexts, TheEightChannelAlarmCardsAndNoOtherKeepDirections) {
    for (const char* model : {"KR8", "KN8", "KC8", "KP8", "KM8", "KR8A"})
        EXPECT_TRUE(KeepsAlarmDirections(model)) << model;
    for (const char* model : {"KR4", "KN4", "BW8", "IK16", "K", "", "NONE"})
        EXPECT_FALSE(KeepsAlarmDirections(model)) << model;
}

TEST_F(SettingsFileTest, AnAlarmCardsDirectionsGoIntoTheirChannelsDirectionTextAndBack) {
    CardRecord& r = *G().CardRecords.get(14);
    r.CardType = "KR8";
    const auto direction = [&](int alarm, int ch) -> const HeldText& {
        return r.Named.at("Direction " + std::to_string(alarm), ch);
    };
    const auto put = [&](int alarm, int ch, HeldText t) { r.Named.put("Direction " + std::to_string(alarm), ch, t); };
    for (int a = 1; a <= 4; ++a) put(a, 1, {a % 2 ? "H" : "L", Held::Value});  // "LHLH"
    put(1, 2, {"1", Held::Value});
    put(2, 2, {"0", Held::Refused});
    put(3, 2, {"1", Held::Needless});
    put(4, 8, {"0", Held::Value});
    r.Param.setValue(6 * 2 + 2, "h2");  // the hysteresis beside channel 2's direction text
    save(dir.path() / "kr8.uJx");
    ASSERT_TRUE(messages.shown.empty());
    const std::vector<std::string> lines = linesOf(readBytes(dir.path() / "kr8.uJx"));
    ASSERT_EQ(lines.size(), 17u);
    std::map<int, std::string> fields{{1 + 9, "LHLH"}, {1 + 14, "h2"}, {1 + 15, "   1"}, {1 + 51, "0   "}};
    std::string expected = "\"KR8\",\"\"";
    for (int i = 1; i <= 64 + 16; ++i) expected += ",\"" + (fields.count(1 + i) ? fields.at(1 + i) : "") + "\"";
    EXPECT_EQ(lines[13], expected);

    // Opened: each direction with a character a value, a blank none (one the
    // card does not use stays so); a text of other than four characters none.
    writeBytes(dir.path() / "kr8.uJx",
               test::SettingsFileBytes(
                   {{14, {{0, "KR8"}, {1 + 9, "LHLH"}, {1 + 15, "   1"}, {1 + 21, "101"}, {1 + 27, "1 0 "}}}}));
    open(dir.path() / "kr8.uJx");
    ASSERT_TRUE(messages.shown.empty());
    for (int a = 1; a <= 4; ++a) EXPECT_EQ(direction(a, 1), (HeldText{a % 2 ? "H" : "L", Held::Value})) << a;
    EXPECT_EQ(direction(1, 2), (HeldText{"1", Held::Value}));
    EXPECT_EQ(direction(2, 2), HeldText{});
    EXPECT_EQ(direction(3, 2), (HeldText{"", Held::Needless}));
    for (int a = 1; a <= 4; ++a) EXPECT_EQ(direction(a, 3), HeldText{}) << a;
    EXPECT_EQ(direction(2, 4), (HeldText{"0", Held::Value}));
    EXPECT_EQ(direction(4, 4), (HeldText{"1", Held::Value}));
    EXPECT_EQ(direction(1, 4), HeldText{});
    EXPECT_EQ(direction(4, 8), HeldText{});
    for (int ch = 1; ch <= 8; ++ch) EXPECT_EQ(r.Param.at(6 * ch + 3), HeldText{}) << ch;
}

// A fieldbus card's scale list is one field of record 17 per I/O card: the
// list when it holds a value; else each channel's value by its part, a
// channel without one (refused, not used, never read, a part that is no
// scale) by an empty part, and nothing when no channel holds one. Opened, each
// channel takes its part again.
TEST_F(SettingsFileTest, AFieldbusCardsScaleListsKeepEachChannelsValueInTheCardsField) {
    const std::string zeros = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
    CardRecord& r = *G().CardRecords.get(17);
    r.CardType = "OP1";
    TakeScaleListRead(r, 1, "D43:list;", "0,1,2,3,4,5,6,7,0,1,2,3,4,5,6,7");
    TakeScaleListRead(r, 2, "D43:list;", zeros);
    TakeScaleListRead(r, 2, "CNG", "");
    PickScale(r, 2, 3, 5);
    PickScale(r, 3, 16, 7);
    TakeScaleListRead(r, 4, "D43:list;", "0,1");
    TakeScaleListRead(r, 5, "NEEDLESS", "");
    TakeScaleListRead(r, 6, "D43:list;", "8,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(ScaleChannel(r, 2, 1), (HeldText{"0", Held::Refused}));
    EXPECT_EQ(ScaleChannel(r, 2, 3), (HeldText{"5", Held::Value}));
    EXPECT_EQ(r.Param.at(18), (HeldText{"0,0,5,0,0,0,0,0,0,0,0,0,0,0,0,0", Held::Refused}));
    EXPECT_EQ(r.Param.at(20), (HeldText{"0,1", Held::NotRead}));
    EXPECT_EQ(ScaleChannel(r, 6, 1), (HeldText{"8", Held::NotRead}));
    const CardRecord saved = r;
    save(dir.path() / "op1.uJx");
    ASSERT_TRUE(messages.shown.empty());
    const std::vector<std::string> lines = linesOf(readBytes(dir.path() / "op1.uJx"));
    ASSERT_EQ(lines.size(), 17u);
    const std::vector<std::string> fields = test::SettingsFileFieldsOf(lines[16]);
    ASSERT_EQ(fields.size(), test::kSettingsFileFields);
    EXPECT_EQ(fields[1 + 17], "0,1,2,3,4,5,6,7,0,1,2,3,4,5,6,7");
    EXPECT_EQ(fields[1 + 18], ",,5,,,,,,,,,,,,,");
    EXPECT_EQ(fields[1 + 19], ",,,,,,,,,,,,,,,7");
    EXPECT_EQ(fields[1 + 20], "");
    EXPECT_EQ(fields[1 + 21], "");
    EXPECT_EQ(fields[1 + 22], ",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");

    // Opened: the same channels hold the same values; the others none.
    G().Connected = true;
    G().CommCardModel = "K6-OP1:RUN";
    ClearCardRecords();
    r.CardType = "OP1";
    open(dir.path() / "op1.uJx");
    ASSERT_TRUE(messages.shown.empty()) << messages.texts()[0];
    for (int n = 1; n <= kScaleCards; ++n) {
        for (int ch = 1; ch <= kScaleChannels; ++ch) {
            const HeldText& was = ScaleChannel(saved, n, ch);
            EXPECT_EQ(ScaleChannel(r, n, ch), was.holdsValue() ? was : HeldText{}) << n << ", " << ch;
        }
        EXPECT_EQ(ScaleListHeld(r, n) == Held::Value, ScaleListHeld(saved, n) == Held::Value) << n;
    }
    EXPECT_EQ(r.Param.at(17), saved.Param.at(17));
    EXPECT_EQ(r.Param.at(18), (HeldText{",,5,,,,,,,,,,,,,", Held::NotRead}));

    // A file written by hand or by the older program: a part that is no
    // scale gives no value; a field of other than 16 parts is the list's text
    // by the rule of every field, its channels holding none; a channel the
    // card does not use stays so where the field gives it nothing. The same
    // fields in another card's record are only texts.
    ClearCardRecords();
    r.CardType = "OP1";
    r.Named.put(ScaleSetting(5), 2, {"", Held::Needless});
    writeBytes(dir.path() / "hand.uJx",
               test::SettingsFileBytes({{17, {{0, "OP1"}, {1 + 17, "9,x,1,,,,,,,,,,,,,"}, {1 + 18, "1,2"}, {1 + 21, ""}}},
                                        {1, {{0, "OP1"}, {1 + 17, ",,5,,,,,,,,,,,,,"}}}}));
    G().CardRecords.get(1)->CardType = "OP1";
    open(dir.path() / "hand.uJx");
    ASSERT_TRUE(messages.shown.empty()) << messages.texts()[0];
    EXPECT_EQ(ScaleChannel(r, 1, 1), (HeldText{"9", Held::NotRead}));
    EXPECT_EQ(ScaleChannel(r, 1, 2), (HeldText{"x", Held::NotRead}));
    EXPECT_EQ(ScaleChannel(r, 1, 3), (HeldText{"1", Held::Value}));
    EXPECT_EQ(ScaleChannel(r, 1, 4), HeldText{});
    EXPECT_EQ(r.Param.at(17), (HeldText{"9,x,1,,,,,,,,,,,,,", Held::NotRead}));
    for (int ch = 1; ch <= kScaleChannels; ++ch) EXPECT_EQ(ScaleChannel(r, 2, ch), HeldText{}) << ch;
    EXPECT_EQ(r.Param.at(18), (HeldText{"1,2", Held::Value}));
    EXPECT_EQ(ScaleChannel(r, 5, 2), (HeldText{"", Held::Needless}));
    const CardRecord& slot1 = *G().CardRecords.get(1);
    EXPECT_EQ(slot1.Param.at(17), (HeldText{",,5,,,,,,,,,,,,,", Held::Value}));
    EXPECT_EQ(slot1.Named, NamedSettings{});
    G().Connected = false;
}

}  // namespace

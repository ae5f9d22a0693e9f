// The communication card's models in the simulator, and the cards behind a
// gateway: the items each model holds, the fieldbus scale lists, the card that
// refuses its model item, and the gateway station file.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "sim/Simulator.h"

using k6sim::Simulator;
using k6sim::Station;

namespace {

// Failed parsing is recorded with the parser's error text, but the station is still returned, so
// the test goes on and its reply checks fail as well.
Station parse(const std::string& text) {
    Station s;
    std::string error;
    EXPECT_TRUE(k6sim::parseStation(text, s, error)) << error;
    return s;
}

// Frames go in order to the one simulator, so state left by one frame (a G17 select, an I43
// waiting for its data frame) shapes the replies to later ones; each mismatch names its frame.
void expectCommReplies(Simulator& sim, const std::vector<std::pair<std::string, std::string>>& steps) {
    for (const auto& [frame, reply] : steps) EXPECT_EQ(sim.answer(frame), reply) << "frame " << frame;
}

// Without a model text with its status, the card answers G00 but gives CNU for item 59 and CNG for
// the G17 select; with one, the items of its own model answer and others give CNU, e.g. K6-OW1
// holds 59 and 61 but not 77, K6-OWUB the reverse.
TEST(CommCards, ModelItemsOnlyForAModelTextWithItsStatus) {
    Simulator bare(parse("comm K6-OW1\n"));
    expectCommReplies(bare, {{"G00", "COK"}, {"I59", "CNU"}, {"G17", "CNG"}});
    Simulator ow1(parse("comm K6-OW1:RUN version K6-OW1:2.04\n"));
    expectCommReplies(ow1, {{"G00", "COK"}, {"I04", "DK6-OW1:RUN"}, {"I40", "DK6-OW1:2.04"}, {"I03", "D03:RUN"},
                        {"I59", "D59:192.168.0.10"}, {"I61", "D61:502"}, {"I77", "CNU"}, {"G17", "COK"},
                        {"I10", "D10:0"}, {"G50", "CNG"}});
    Simulator owub(parse("comm K6-OWUB:RUN version K6-OWUB:2.04\n"));
    expectCommReplies(owub, {{"G00", "COK"}, {"I77", "D77:0"}, {"I78", "D78:192.168.0.1"}, {"I61", "CNU"}});
    Simulator ovrt(parse("comm K6-OVRT1W:RUN version K6-OVRT1W:1.00\n"));
    expectCommReplies(ovrt, {{"G50", "COK"}, {"I40", "D40:1.10"}, {"I88", "D88:1"}, {"I97", "D97:0"}});
}

// A card given CNG for its model still answers G00, its version and its status item.
TEST(CommCards, ACardThatRefusesItsModelItem) {
    Simulator sim(parse("comm CNG version K6-OW1:2.04\n"));
    expectCommReplies(sim, {{"G00", "COK"}, {"I04", "CNG"}, {"I40", "DK6-OW1:2.04"}, {"I03", "D03:RUN"}});
}

// After G17, an I43 or I44 gets an empty reply and the next "D…;" frame carries its data: "D1;"
// reads back the list set for item 1002, "D0:…;" writes list 0 and is echoed, a later "D0;" reads
// that written list, and "D16;" is refused.
TEST(CommCards, FieldbusScaleListsGoThroughTheDataOfItems43And44) {
    Simulator sim(parse("comm K6-OP1:RUN version K6-OP1:1.00\n  set 17 1002 1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1\n"));
    expectCommReplies(sim, {{"G17", "COK"},
                        {"I43", "D43:"},
                        {"D1;", "D43:1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1;"},
                        {"I44", "D44:"},
                        {"D0:7,6,5,4,3,2,1,0,7,6,5,4,3,2,1,0;", "D0:7,6,5,4,3,2,1,0,7,6,5,4,3,2,1,0;"},
                        {"I43", "D43:"},
                        {"D0;", "D43:7,6,5,4,3,2,1,0,7,6,5,4,3,2,1,0;"},
                        {"I43", "D43:"},
                        {"D16;", "CNG"},
                        {"I1001", "CNU"},
                        {"I26", "D26:IO01"},
                        {"I45", "D45:N01"}});
}

// What the dialog writes (1 slave, 2 relay) it reads back as the entry's text.
TEST(CommCards, AWirelessCardTakesItsRelayModeAsANumberAndGivesItsText) {
    // Traced: D2 after I55 makes the next I55 read RELAY, D1 makes it SLAVE again; D3, DRELAY and
    // a bare D are refused and leave SLAVE, while I56 takes D7 as an ordinary value.
    for (const char* model : {"OXF1", "OXF1F", "OG1"}) {
        SCOPED_TRACE(model);
        Simulator sim(parse(std::string("comm K6-") + model + ":RUN version K6-" + model + ":3.00\n"));
        expectCommReplies(sim, {{"G00", "COK"}, {"I55", "D55:SLAVE"}, {"D2", "D2"},     {"I55", "D55:RELAY"},
                            {"D1", "D1"},   {"I55", "D55:SLAVE"}, {"D3", "CNG"},    {"DRELAY", "CNG"},
                            {"D", "CNG"},   {"I55", "D55:SLAVE"}, {"I56", "D56:12"}, {"D7", "D7"}});
    }
    // Item 55 of other models is an ordinary value (the fieldbus card's power-on delay).
    Simulator op(parse("comm K6-OP1:RUN version K6-OP1:1.00\n"));
    // Here the data frame is echoed and stored as given, so the next I55 reads 2, not a mode text.
    expectCommReplies(op, {{"G00", "COK"}, {"I55", "D55:5"}, {"D2", "D2"}, {"I55", "D55:2"}, {"D30", "D30"}});
}

// The stations that ship for the communication cards' own dialogs: each loads
// and its card answers as its model does.
TEST(CommCards, StationFilesOfTheCommunicationCardModels) {
    const struct {
        const char* file;
        std::vector<std::pair<std::string, std::string>> replies;
    } cases[] = {
        {"ethernet_owub.k6",
         {{"G00", "COK"}, {"I04", "DK6-OWUB:RUN"}, {"I40", "DK6-OWUB:2.04"}, {"I77", "D77:1"},
          {"I78", "D78:192.168.0.1"}, {"I61", "CNU"}, {"I10", "D10:BW4"}, {"I11", "D11:KR4"}}},
        {"fieldbus_op1.k6",
         {{"G00", "COK"}, {"I04", "DK6-OP1:RUN"}, {"I55", "D55:10"}, {"G17", "COK"}, {"I26", "D26:IO01"},
          {"I43", "D43:"}, {"D1;", "D43:4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4;"}}},
        {"cclink_ovrt1.k6",
         {{"G00", "COK"}, {"I04", "DK6-OVRT1:RUN"}, {"G50", "COK"}, {"I40", "D40:1.10"}, {"I90", "D90:7"},
          {"I87", "D87:00-80-4C-12-34-56"}}},
        {"cclink_ovrt1w.k6",
         {{"G00", "COK"}, {"I04", "DK6-OVRT1W:RUN"}, {"G50", "COK"}, {"I97", "D97:200"}, {"I92", "D92:Data link"}}},
        {"comm_cng.k6",
         {{"G00", "COK"}, {"I04", "CNG"}, {"I40", "DK6-OW1:2.04"}, {"I03", "D03:RUN"}, {"I59", "D59:192.168.0.10"}}},
    };
    // An ASSERT failing on a load ends the whole test, so files after a broken one go unchecked.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Station s;
        std::string error;
        ASSERT_TRUE(k6sim::loadStation(std::string(K6SIM_STATIONS_DIR) + "/" + c.file, s, error)) << error;
        Simulator sim(s);
        expectCommReplies(sim, c.replies);
    }
}

TEST(CommCards, GatewayStationFile) {
    Station s;
    std::string error;
    // The directory macro must be a string literal here, as it is joined to "/gateway.k6" at
    // compile time.
    ASSERT_TRUE(k6sim::loadStation(K6SIM_STATIONS_DIR "/gateway.k6", s, error)) << error;
    Simulator sim(s);
    expectCommReplies(sim, {{"G00", "COK"}, {"I10", "D10:QFODH103"}, {"I12", "D12:QM13"}, {"I63", "D63:32"},
                        {"G17", "COK"}, {"I09", "D09:2"}, {"I10", "D10:A8,100,AI8"}, {"I11", "D11:9C,0x1F,DI16"},
                        {"I12", "D12:"}});
    // Replies to G00 and I41 are not checked; only the D1 data frame that follows must be echoed
    // before the G17, I62 and I60 replies below.
    for (const char* f : {"G00", "I41"}) sim.answer(f);
    ASSERT_EQ(sim.answer("D1"), "D1");
    expectCommReplies(sim, {{"G17", "COK"}, {"I62", "D62:3,8"}, {"I60", "D60:1,8"}, {"G00", "COK"}, {"I10", "D10:100"}});
    // The same steps with D3 lead to the replies checked below, in which I10 and I11 each give two
    // comma-separated values.
    for (const char* f : {"G00", "I41"}) sim.answer(f);
    ASSERT_EQ(sim.answer("D3"), "D3");
    expectCommReplies(sim, {{"G00", "COK"}, {"I10", "D10:12.5,7"}, {"I11", "D11:2,1002"}});
}

}  // namespace

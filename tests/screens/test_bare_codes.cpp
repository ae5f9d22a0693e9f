// A station that gives card codes bare ("DBW4" to a card's model read and to
// a slot's code on the communication card, where others give "D04:BW4" and
// "D10:BW4"): the card list takes each slot's card, and every card screen of
// every station shipped uploads and downloads its card as on any station.
#include <gtest/gtest.h>


#include "tests/screens/ScreenFixture.h"
#include "ui/DialogBoxes.h"

using namespace talvo;

namespace {

class BareCodesTest : public test::ScreenTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(BareCodesTest, EveryCardIsListedAndItsScreenUploadsAndDownloads) {
    sim.setCardCodes(k6sim::CardCodes::Bare);
    useShippedStation(GetParam());
    if (HasFatalFailure()) return;
    EXPECT_TRUE(messages.shown.empty()) << messages.texts()[0];
    const k6sim::Station station = sim.station();
    for (int slot = 1; slot <= 16; ++slot) {
        const k6sim::Card& card = station.slot(slot);
        SCOPED_TRACE("slot " + std::to_string(slot) + " " + card.code);
        // The card list: the slot's code, a power monitor's full model from the card.
        const std::string listed = card.code.empty() ? "NONE" : card.code.rfind("GBH", 0) == 0 ? card.modelText
                                                                                                : card.code;
        EXPECT_EQ(record(slot).CardType, listed);
        if (card.code.empty()) continue;
        cardList()->setCurrentIndex(0);
        messages.shown.clear();
        cardList()->setCurrentIndex(slot);
        auto* s = dynamic_cast<screens::CardScreen*>(ui::childForms().screen(G().CurFormType));
        if (!s) continue;
        settle(s);
        // The screen opens with its card's values (a screen whose opening
        // writes confirms its card first).
        EXPECT_TRUE(messages.shown.empty()) << messages.texts()[0];
        const auto& live = s->liveBoxes();
        // (A power card whose code names no display mode shows no live value.)
        if (!live.empty() && card.code != "GB40") {
            EXPECT_TRUE(waitFor([&] {
                return std::any_of(live.begin(), live.end(), [](const QLineEdit* b) { return b && !text(b).empty(); });
            })) << "live values shown";
        }
        if (s->settingRows().empty()) continue;
        messages.shown.clear();
        sim.clearFrames();
        upload(s);
        EXPECT_TRUE(messages.shown.empty()) << messages.texts()[0];
        // What the upload read, the Download writes back into the card.
        sim.clearFrames();
        download(s);
        // What the Download's ending tells (what it did, what it left) is no failure.
        for (const auto& m : messages.shown) {
            EXPECT_NE(m.icon, platform::MsgIcon::Stop) << m.text;
            EXPECT_NE(m.icon, platform::MsgIcon::Exclamation) << m.text;
        }
        const std::vector<std::string> w = stamped();
        const std::string own = std::to_string(slot) + "|";
        EXPECT_TRUE(std::any_of(w.begin(), w.end(), [&](const std::string& f) {
            return f.rfind(own, 0) == 0 && f.find("|00/") == std::string::npos;
        })) << "written";
        EXPECT_TRUE(G().Connected);
    }
}

INSTANTIATE_TEST_SUITE_P(Stations, BareCodesTest, ::testing::ValuesIn(test::ShippedStationFiles()),
                         test::StationTestName);

}  // namespace

// Another card put into a power or heat-and-flow card's slot, with no card
// list read since: the screen's Upload reads the card's own model before its
// first data frame (a group's open flag), sends the other card nothing more,
// says which card the slot holds and keeps the link; with its own card back
// it uploads as before.
#include <gtest/gtest.h>

#include "tests/screens/power/PowerFixture.h"

using namespace talvo;

namespace {

class PowerOtherCardTest : public test::PowerScreenTest {};

}  // namespace

TEST_F(PowerOtherCardTest, EveryUploadConfirmsItsCardFirst) {
    struct Case {
        const char* screen;
        int slot;
        const char* description;  // the card put in, after "slot N"
        const char* other;        // the model it gives
    };
    const Case cases[] = {
        {"power card, one circuit", test::kGB10, "GB400000", "GB400000"},
        {"power card, four channels", test::kGB40Mode0, "GB10", "GB10"},
        {"heat and flow", test::kFS2, "GBH model GBH11231", "GBH11231"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        expectUploadConfirmsItsCardFirst(c.slot, c.description, c.other);
    }
}

// A live box read again keeps the value it shows until the new one is there,
// on every card screen of the default station: emptied before each read, it
// blinked empty every cycle, and all of them through a card's Upload. A lamp
// likewise keeps its colour until its word has come.
#include <gtest/gtest.h>

#include <QEvent>
#include <QLabel>
#include <QLineEdit>

#include "core/Colors.h"
#include "screens/analog_in/frmBW.h"
#include "screens/analog_in/frmBW16.h"
#include "screens/base_alarm_in/frmKR8.h"
#include "tests/screens/ScreenFixture.h"
#include "ui/Geometry.h"

using namespace talvo;
using namespace talvo::screens;
using Frames = std::vector<std::string>;

namespace {

class LiveBoxTest : public test::BothWriteReplies<test::ScreenTest> {};

// Every text a live box and every colour a lamp takes from its creation on.
class Watch : public QObject {
public:
    explicit Watch(CardScreen* s) : lamps_(s->liveLamps()) {
        for (QLineEdit* b : s->liveBoxes()) {
            if (!b) continue;
            connect(b, &QLineEdit::textChanged, this, [this, b](const QString& t) {
                texts.push_back(b->objectName().toStdString() + "=" + t.toStdString());
                if (t.isEmpty()) emptied.push_back(b->objectName().toStdString());
            });
        }
        for (QLabel* l : lamps_) l->installEventFilter(this);
    }
    ~Watch() override {
        for (QLabel* l : lamps_) l->removeEventFilter(this);
    }
    std::vector<std::string> texts, emptied;
    int neutralLamps = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::PaletteChange) {
            auto* l = static_cast<QLabel*>(o);
            if (l->palette().color(QPalette::Window) == ui::toQColor(colors::SysMenu)) ++neutralLamps;
        }
        return false;
    }

private:
    std::vector<QLabel*> lamps_;
};

}  // namespace

TEST_P(LiveBoxTest, NoLiveBoxIsEmptiedWhileItsCardAnswersNorThroughAnUpload) {
    for (int slot = 1; slot <= 14; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        cardList()->setCurrentIndex(0);
        auto* s = pick(slot);
        ASSERT_NE(s, nullptr);
        settle(s);
        // The first live read has filled the boxes.
        ASSERT_TRUE(waitFor([&] {
            for (QLineEdit* b : s->liveBoxes())
                if (b && text(b).empty()) return false;
            return !s->busy() && !ExchangeWaiting();
        }));
        Watch watch(s);
        // A live read, an Upload, and the live read after it.
        const auto liveRead = [&] {
            sim.clearFrames();
            ASSERT_TRUE(waitFor([&] { return sim.frames().size() > 6; }));
            settle(s);
        };
        liveRead();
        upload(s);
        liveRead();
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_TRUE(G().Connected);
        // The station's values stayed as they were: nothing changed at all.
        EXPECT_EQ(watch.emptied, Frames{});
        EXPECT_EQ(watch.texts, Frames{});
        EXPECT_EQ(watch.neutralLamps, 0);
    }
}

// A new value replaces the old at once, whether the screen reads all its values
// before it shows them (BW4) or shows each as it comes (BW16).
TEST_P(LiveBoxTest, ANewValueReplacesTheOldOneWithoutAnEmptyBoxBetween) {
    struct Case {
        int slot;
        std::size_t box;
        int item;
    };
    for (const Case c : {Case{1, 1, 11}, Case{3, 4, 14}}) {
        SCOPED_TRACE("slot " + std::to_string(c.slot));
        cardList()->setCurrentIndex(0);
        auto* s = pick(c.slot);
        ASSERT_NE(s, nullptr);
        QLineEdit* box = s->liveBoxes()[c.box];
        ASSERT_TRUE(waitFor([&] { return !text(box).empty(); }));
        settle(s);
        Watch watch(s);
        sim.setValue(c.slot, "00", c.item, "+765.4");
        ASSERT_TRUE(waitFor([&] { return text(box) == "+7654"; }));
        settle(s);
        EXPECT_EQ(watch.texts, Frames{box->objectName().toStdString() + "=+7654"});
    }
}

// The alarm lamps go from the old word's colours straight to the new word's;
// a word that does not come leaves them neutral, and the link goes.
TEST_P(LiveBoxTest, LampsKeepTheirColoursUntilTheNewWordAndGoNeutralWhenItFails) {
    auto* s = pick<frmKR8>(14);
    ASSERT_NE(s, nullptr);
    const auto lamp = [&](std::size_t i) { return s->lblDIDataCh[i]->palette().color(QPalette::Window); };
    ASSERT_TRUE(waitFor([&] { return lamp(0) == ui::toQColor(colors::Red); }));
    settle(s);
    {
        Watch watch(s);
        sim.setValue(14, "00", 10, "8000");  // lamp 1 green, lamp 16 red
        ASSERT_TRUE(waitFor([&] { return lamp(0) == ui::toQColor(colors::Green); }));
        settle(s);
        EXPECT_EQ(watch.neutralLamps, 0);
        EXPECT_EQ(lamp(15), ui::toQColor(colors::Red));
    }
    useFakeClock();
    sim.addFault(test::silence("I11", 14));
    ASSERT_TRUE(waitFor([&] { return !messages.shown.empty(); }));
    EXPECT_EQ(messages.texts(), Frames{"Uploading incomplete"});
    for (std::size_t i = 0; i < s->lblDIDataCh.size(); ++i) EXPECT_EQ(lamp(i), ui::toQColor(colors::SysMenu)) << i;
}

TALVO_BOTH_WRITE_REPLIES(LiveBoxTest);

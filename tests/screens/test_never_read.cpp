// A screen shows only its own card's texts. One screen serves every slot of its
// family, so whatever it showed for one card must go when it shows another: a
// card never read looks the same whether the screen showed another card before
// or not. For every card screen of every station shipped: each setting's
// control of a card never read, after the screen showed cards read and
// edited, shows what a new screen shows for that card (nothing but what the
// screen itself puts there) and is drawn as that one is; a changeable one is
// framed as not read. And no control the user cannot change is drawn in the
// orange of a setting without a value.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <map>

#include "tests/screens/ScreenFixture.h"
#include "tests/support/NotReadLook.h"

using namespace talvo;

namespace {

// What one control shows: its text (a list's entry, a check box's state) and
// whether it is drawn as holding no value.
struct Shown {
    std::string text;
    bool unread = false;
    bool changeable = false;
    bool operator==(const Shown&) const = default;
};

std::string textOf(const QWidget* w) {
    if (auto* b = qobject_cast<const QLineEdit*>(w)) return b->text().toLatin1().toStdString();
    if (auto* l = qobject_cast<const QComboBox*>(w))
        return "[" + std::to_string(l->currentIndex()) + "] " + l->currentText().toLatin1().toStdString();
    if (auto* c = qobject_cast<const QCheckBox*>(w)) return "check " + std::to_string(static_cast<int>(c->checkState()));
    std::string options;  // a frame of options: which is on
    for (const QAbstractButton* o : w->findChildren<QAbstractButton*>()) options += o->isChecked() ? '1' : '0';
    return "options " + options;
}

bool changeable(const QWidget* w) {
    if (!w->isEnabled()) return false;
    if (auto* b = qobject_cast<const QLineEdit*>(w)) return !b->isReadOnly();
    return true;
}

using Snapshot = std::map<std::string, Shown>;

class NeverReadTest : public test::ScreenTest {
protected:
    screens::CardScreen* show(int slot) {
        cardList()->setCurrentIndex(slot);
        auto* s = dynamic_cast<screens::CardScreen*>(ui::childForms().screen(G().CurFormType));
        if (s) settle(s);
        return s;
    }

    // Every setting's control of the screen, as it shows now.
    static Snapshot snapshot(screens::CardScreen* s) {
        Snapshot out;
        const auto& rows = s->settingRows();
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const screens::Setting& row = rows[r];
            for (int ch = 1; ch <= row.channels(); ++ch) {
                const std::string at = "row " + std::to_string(r) + " ch " + std::to_string(ch);
                if (row.copies) {
                    out[at + " (copy)"] = {(*row.copies)[static_cast<std::size_t>(ch - 1)]};
                    continue;
                }
                const QWidget* w = row.control.channels > 0 ? (row.control.widget ? row.control.widget(ch) : nullptr)
                                                            : row.boxes[static_cast<std::size_t>(ch - 1)];
                if (!w) continue;
                out[at + " " + w->objectName().toStdString()] = {textOf(w), ui::DrawnUnread(w), changeable(w)};
            }
        }
        return out;
    }
};

TEST_F(NeverReadTest, ANeverReadCardShowsNothingOfWhatItsScreenShowedForAnother) {
    const std::vector<std::string> stations = test::ShippedStationFiles();
    ASSERT_FALSE(stations.empty());
    int compared = 0;
    for (const std::string& file : stations) {
        SCOPED_TRACE(file);
        useShippedStation(file);
        if (HasFatalFailure()) return;
        // A new window's screens, each card never read.
        std::map<int, Snapshot> fresh;
        for (int slot = 1; slot <= 16; ++slot) {
            if (record(slot).CardType.empty() || record(slot).CardType == "NONE") continue;
            if (screens::CardScreen* s = show(slot)) fresh[slot] = snapshot(s);
        }
        // Every card read, and a box of each typed into.
        for (const auto& [slot, shown] : fresh) {
            screens::CardScreen* s = show(slot);
            ASSERT_NE(s, nullptr);
            upload(s);
            for (const screens::Setting& row : s->settingRows())
                if (row.control.channels == 0 && !row.copies && !row.boxes.empty() && changeable(row.boxes[0]))
                    type(row.boxes[0], "9");
        }
        // A new link: no card read. Each screen now shows a card never read.
        menu("mnuConnectDisconnect")->trigger();
        connectAndUpload();
        messages.shown.clear();
        for (const auto& [slot, shown] : fresh) {
            SCOPED_TRACE("slot " + std::to_string(slot) + " " + G().CurFormType);
            screens::CardScreen* s = show(slot);
            ASSERT_NE(s, nullptr);
            const Snapshot now = snapshot(s);
            for (const auto& [control, was] : shown) {
                SCOPED_TRACE(control);
                ASSERT_TRUE(now.count(control));
                EXPECT_EQ(now.at(control).text, was.text);
                EXPECT_EQ(now.at(control).unread, was.unread);
                if (now.at(control).changeable) {
                    EXPECT_TRUE(now.at(control).unread) << "a changeable control without a value is framed";
                }
                ++compared;
            }
        }
        messages.shown.clear();
    }
    EXPECT_GT(compared, 500);
}

// The text colours a control is drawn with now that are the dark orange of a
// setting without a value, by role ("Text" ...); none for a control the user
// can change (the look is its to have).
std::vector<std::string> orangeWhileGreyed(const QWidget* w) {
    std::vector<std::string> out;
    if (changeable(w)) return out;
    const QPalette::ColorGroup group = w->isEnabled() ? QPalette::Active : QPalette::Disabled;
    const std::pair<QPalette::ColorRole, const char*> roles[] = {
        {QPalette::Text, "Text"}, {QPalette::WindowText, "WindowText"}, {QPalette::ButtonText, "ButtonText"}};
    for (const auto& [role, name] : roles)
        if (test::IsNotReadOrange(w->palette().color(group, role))) out.push_back(name);
    return out;
}

// The old fault: the greyed copies of the power monitor's card-wide settings
// on its further slots were drawn in the dark orange of a setting without a
// value, though they held one; their grey had been worked out from the
// orange while another slot showed them not read. For every card screen of
// every station shipped, as each card is shown never read, after its Upload,
// and shown again after every other card was: no control the user cannot
// change (greyed, or a box that only shows) has its text in that orange.
TEST_F(NeverReadTest, NoControlTheUserCannotChangeIsDrawnInTheNotReadOrange) {
    const std::vector<std::string> stations = test::ShippedStationFiles();
    ASSERT_FALSE(stations.empty());
    int looked = 0;
    const auto lookAt = [&looked](screens::CardScreen* s, const char* when) {
        SCOPED_TRACE(when);
        for (QWidget* w : s->findChildren<QWidget*>()) {
            if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w) && !qobject_cast<QAbstractButton*>(w))
                continue;
            if (!w->isVisibleTo(s) || changeable(w)) continue;
            ++looked;
            EXPECT_EQ(orangeWhileGreyed(w), std::vector<std::string>{})
                << w->metaObject()->className() << " " << w->objectName().toStdString() << " \""
                << textOf(w) << "\"";
        }
    };
    for (const std::string& file : stations) {
        SCOPED_TRACE(file);
        useShippedStation(file);
        if (HasFatalFailure()) return;
        std::vector<int> slots;
        for (int slot = 1; slot <= 16; ++slot)
            if (!record(slot).CardType.empty() && record(slot).CardType != "NONE") slots.push_back(slot);
        for (int slot : slots) {
            SCOPED_TRACE("slot " + std::to_string(slot) + " " + record(slot).CardType);
            screens::CardScreen* s = show(slot);
            if (!s) continue;
            lookAt(s, "never read");
            upload(s);
            lookAt(s, "after its Upload");
        }
        for (int slot : slots) {
            SCOPED_TRACE("slot " + std::to_string(slot) + " " + record(slot).CardType);
            if (screens::CardScreen* s = show(slot)) lookAt(s, "shown again");
        }
        messages.shown.clear();
    }
    EXPECT_GT(looked, 500);
}

}  // namespace

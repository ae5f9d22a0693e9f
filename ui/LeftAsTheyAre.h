#pragma once
// The ending of a Download that went through: what it did on the card besides
// writing values, and the settings it left as they are on the card.
#include <QRect>
#include <string>
#include <utility>
#include <vector>

#include "core/CardRecord.h"

class QWidget;

namespace talvo::ui {

// The ending of a Download that went through: what it did on the card besides
// writing values (a counter clear), and the settings it did not write because
// they hold no value. A setting is named as the screen or dialog captions it,
// once, with its members ("Ch.1" to "Ch.16", "In Slot" 1 and 3) as ranges, and
// the settings come in the order the screen shows them (by the place of the
// control named with each), so that the message fits on one screen. An item
// the card does not use is not named: there is nothing on the card to leave.
class LeftAsTheyAre {
public:
    // `shownBy`: the control the setting shows in; one named without comes
    // after the setting named before it.
    void add(const std::string& setting, const std::string& member = "", const QWidget* shownBy = nullptr);
    // The same, for a setting that holds `why` (Needless: not named).
    void add(Held why, const std::string& setting, const std::string& member = "", const QWidget* shownBy = nullptr);
    // What the Download did on the card besides writing values ("Counters
    // cleared"), and on which member.
    void did(const std::string& action, const std::string& member = "");
    bool empty() const { return left_.empty() && done_.empty(); }
    // The settings left, one line each: "Zero Scale, Ch.1-16", "In Slot 1, 3".
    std::string list() const;
    // The whole message: what it did, then what it left.
    std::string text() const;
    // The message at the end of a Download that went through, when it did or left any.
    void tell() const;

private:
    // Where the screen shows a setting: each frame it sits in, outermost
    // first, down to its control, with its place in the frame around it (the
    // widget only tells frames apart). Empty: after the setting named before.
    using Place = std::vector<std::pair<const void*, QRect>>;
    struct Named {
        std::string name;
        std::vector<std::string> members;
        Place place;
    };
    static void note(std::vector<Named>& to, const std::string& name, const std::string& member, Place place);
    // The settings of `settings` as the screen shows them, from the frames at `depth` inwards.
    void readFrom(std::size_t depth, const std::vector<std::size_t>& settings, std::vector<std::size_t>& order) const;
    std::vector<Named> left_, done_;
};

// The message LeftAsTheyAre tells: kDoneOnCardText and a line per action, then
// kLeftAsTheyAreText and a line per setting.
inline constexpr const char* kLeftAsTheyAreText = "Not written, left as they are on the card (no value to write):\n";
inline constexpr const char* kDoneOnCardText = "Done on the card:\n";
inline constexpr const char* kLeftAsTheyAreTitle = "Downloading";

}  // namespace talvo::ui

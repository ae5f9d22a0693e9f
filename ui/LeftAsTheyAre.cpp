// The ending message of a Download (ui/LeftAsTheyAre.h): a 16-channel
// card left whole names each caption once, "Zero Scale, Ch.1-16", not sixteen
// times, in the order the screen shows them.
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <numeric>

#include "platform/Services.h"
#include "ui/LeftAsTheyAre.h"

namespace talvo::ui {

namespace {

// A member as a prefix and the number it ends in ("Ch." and 12 of "Ch.12",
// "Ch. No. " and "01" of "Ch. No. 01"); a member without one has no number.
struct Member {
    std::string prefix, digits;
    long number = -1;
};

Member split(const std::string& m) {
    std::size_t at = m.size();
    while (at > 0 && std::isdigit(static_cast<unsigned char>(m[at - 1]))) --at;
    // A number longer than any channel or slot is kept as text.
    if (at == m.size() || m.size() - at > 9) return {m, "", -1};
    return {m.substr(0, at), m.substr(at), std::stol(m.substr(at))};
}

// Members with one prefix as runs of numbers: "Ch.1-16", "Ch.1, 2, 5-8"; the
// prefixes in the order they first come.
std::string ranges(const std::vector<std::string>& members) {
    std::vector<Member> all;
    for (const std::string& m : members) all.push_back(split(m));
    std::vector<std::string> prefixes;
    for (const Member& m : all)
        if (std::find(prefixes.begin(), prefixes.end(), m.prefix) == prefixes.end()) prefixes.push_back(m.prefix);
    std::string out;
    for (const std::string& prefix : prefixes) {
        std::vector<Member> same;
        for (const Member& m : all)
            if (m.prefix == prefix) same.push_back(m);
        const auto byNumber = [](const Member& a, const Member& b) { return a.number < b.number; };
        std::stable_sort(same.begin(), same.end(), byNumber);
        same.erase(std::unique(same.begin(), same.end(),
                               [](const Member& a, const Member& b) { return a.number == b.number; }),
                   same.end());
        std::string part;
        for (std::size_t i = 0; i < same.size();) {
            std::size_t j = i;
            while (j + 1 < same.size() && same[j].number >= 0 && same[j + 1].number == same[j].number + 1) ++j;
            if (!part.empty()) part += ", ";
            if (j - i >= 2) {
                part += same[i].digits + "-" + same[j].digits;
            } else {
                for (std::size_t k = i; k <= j; ++k) part += (k > i ? ", " : "") + same[k].digits;
            }
            i = j + 1;
        }
        if (!out.empty()) out += ", ";
        out += prefix + part;
    }
    return out;
}

// "Zero Scale, Ch.1-16" (members that begin with a word after a comma),
// "In Slot 1, 3", "Entry 3".
std::string line(const std::string& name, const std::vector<std::string>& members) {
    const std::string m = ranges(members);
    if (m.empty()) return name;
    return name + (std::isalpha(static_cast<unsigned char>(m[0])) ? ", " : " ") + m;
}

}  // namespace

void LeftAsTheyAre::note(std::vector<Named>& to, const std::string& name, const std::string& member, Place place) {
    auto it = std::find_if(to.begin(), to.end(), [&](const Named& n) { return n.name == name; });
    if (it == to.end()) {
        to.push_back({name, {}, {}});
        it = to.end() - 1;
    }
    if (it->place.empty()) it->place = std::move(place);
    if (!member.empty()) it->members.push_back(member);
}

void LeftAsTheyAre::add(const std::string& setting, const std::string& member, const QWidget* shownBy) {
    // The frames it sits in, outermost first, down to the control itself.
    Place place;
    for (const QWidget* w = shownBy; w && !w->isWindow(); w = w->parentWidget())
        place.insert(place.begin(), {w, w->geometry()});
    note(left_, setting, member, std::move(place));
}

void LeftAsTheyAre::add(Held why, const std::string& setting, const std::string& member, const QWidget* shownBy) {
    if (why != Held::Needless) add(setting, member, shownBy);
}

void LeftAsTheyAre::did(const std::string& action, const std::string& member) { note(done_, action, member, {}); }

namespace {

using Step = std::pair<const void*, QRect>;  // a widget (only told apart, never used) and its place in its frame

// Widgets of one frame as the eye reads them: band by band, top down, and
// each band from left to right (a column of it top down). A band is the
// widgets level with its topmost one, and those level with any of them: a
// box as high as two rows joins both, a frame beside two others takes them
// in as a column.
void readingOrder(std::vector<Step>& steps) {
    const auto higher = [](const Step& a, const Step& b) { return a.second.top() < b.second.top(); };
    const auto lefter = [](const Step& a, const Step& b) {
        return a.second.left() != b.second.left() ? a.second.left() < b.second.left() : a.second.top() < b.second.top();
    };
    std::stable_sort(steps.begin(), steps.end(), higher);
    for (std::size_t row = 0; row < steps.size();) {
        int bottom = steps[row].second.bottom();
        std::size_t end = row + 1;
        for (; end < steps.size() && steps[end].second.top() + 2 < bottom; ++end)
            bottom = std::max(bottom, steps[end].second.bottom());
        std::stable_sort(steps.begin() + static_cast<std::ptrdiff_t>(row), steps.begin() + static_cast<std::ptrdiff_t>(end),
                         lefter);
        row = end;
    }
}

}  // namespace

void LeftAsTheyAre::readFrom(std::size_t depth, const std::vector<std::size_t>& settings,
                             std::vector<std::size_t>& order) const {
    // The widgets at this depth the settings sit in; a frame read whole
    // before the next, a setting whose control this is before what its frame holds.
    const auto stepOf = [&](std::size_t i) { return left_[i].place[std::min(depth, left_[i].place.size() - 1)]; };
    std::vector<Step> steps;
    for (std::size_t i : settings)
        if (std::none_of(steps.begin(), steps.end(), [&](const Step& s) { return s.first == stepOf(i).first; }))
            steps.push_back(stepOf(i));
    readingOrder(steps);
    for (const Step& step : steps) {
        std::vector<std::size_t> inside;
        for (std::size_t i : settings) {
            if (stepOf(i).first != step.first) continue;
            if (left_[i].place.size() <= depth + 1)
                order.push_back(i);
            else
                inside.push_back(i);
        }
        if (!inside.empty()) readFrom(depth + 1, inside, order);
    }
}

std::string LeftAsTheyAre::list() const {
    std::vector<std::size_t> placed, read;
    for (std::size_t i = 0; i < left_.size(); ++i)
        if (!left_[i].place.empty()) placed.push_back(i);
    readFrom(0, placed, read);
    // Each setting named without a control right after the one named before it.
    std::vector<double> rank(left_.size(), -1.0);
    for (std::size_t r = 0; r < read.size(); ++r) rank[read[r]] = static_cast<double>(r);
    double last = -1.0, step = 0.0;
    for (std::size_t i = 0; i < left_.size(); ++i) {
        if (rank[i] >= 0) {
            last = rank[i];
            step = 0.0;
        } else {
            step += 1.0 / static_cast<double>(left_.size() + 1);
            rank[i] = last + step;
        }
    }
    std::vector<std::size_t> order(left_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return rank[a] < rank[b]; });
    std::string out;
    for (std::size_t i : order) out += (out.empty() ? "" : "\n") + line(left_[i].name, left_[i].members);
    return out;
}

std::string LeftAsTheyAre::text() const {
    std::string out;
    if (!done_.empty()) {
        out = kDoneOnCardText;
        for (const Named& d : done_) out += line(d.name, d.members) + "\n";
    }
    if (!left_.empty()) out += (out.empty() ? "" : "\n") + std::string(kLeftAsTheyAreText) + list();
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

void LeftAsTheyAre::tell() const {
    if (empty()) return;
    if (auto* box = platform::services().messages)
        box->show(text(), kLeftAsTheyAreTitle, platform::MsgIcon::Information);
}

}  // namespace talvo::ui

#pragma once
// What the station received for the actuator in one slot, frame by frame, held
// against the rule of its coarse runs: every run ("01" to item 10 or 11 of
// group 03 or 04) that went out gets its stop ("00" to the same item of the
// same group) before any other data frame reaches the slot but the select's
// and the stops of other runs; no stop goes for a run that never went out;
// while another card is in the slot, nothing but the selects and the first
// stops of runs that went out before it came reaches it (and the run flag
// every reading routine writes into every card).
#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace talvo::test {

class RunLedger {
public:
    explicit RunLedger(int slot) : slot_(std::to_string(slot)) {}

    // Takes the frames the station received since the last call (`everyFrame`
    // is the whole log, k6sim::Simulator::everyFrame).
    void follow(const std::vector<std::string>& everyFrame) {
        for (; seen_ < everyFrame.size(); ++seen_) take(everyFrame[seen_]);
    }
    // From the next frame on, another card is in the slot (or the actuator again).
    void otherCardIn(bool in) { otherCard_ = in; }
    bool otherCardIn() const { return otherCard_; }
    // The runs still open are no longer the program's (the user was told the
    // actuator is gone, or a new run of the program began).
    void forget() {
        running_.clear();
        stopped_.clear();
    }

    // The runs that went out and have had no stop since, as "03/10".
    const std::set<std::string>& running() const { return running_; }
    // What broke the rule, one line a frame; taken out.
    std::vector<std::string> takeFaults() {
        std::vector<std::string> out;
        out.swap(faults_);
        return out;
    }

private:
    static std::string twoDigits(const std::string& g) { return g.size() == 1 ? "0" + g : g; }

    void take(const std::string& f) {
        if (f.empty()) return;
        if (f[0] == 'G') {
            group_ = twoDigits(f.substr(1));
            item_.clear();
            return;
        }
        if (f[0] == 'I') {
            item_ = f.substr(1);
            return;
        }
        if (f[0] != 'D') return;
        const std::string data = f.substr(1);
        const bool select = group_ == "00" && (item_ == "01" || item_ == "41");
        if (group_ == "00" && item_ == "41") selected_ = data == "0" ? "00" : data;
        if (selected_ != slot_ || select) return;
        const std::string key = group_ + "/" + item_;
        const bool move = (group_ == "03" || group_ == "04") && (item_ == "10" || item_ == "11");
        const std::string frame = key + ":" + data;
        if (move && data == "00") {
            // The stop of a run that went out; once sent, it may be sent again
            // (unanswered), but never into another card.
            if (running_.erase(key) > 0) {
                stopped_.insert(key);
                return;
            }
            if (!stopped_.count(key)) {
                faults_.push_back(frame + " went to slot " + slot_ + ": a stop for a run that never went out");
                return;
            }
            if (!otherCard_) return;
        }
        // A run sent again (its write's next attempt) is the same run.
        if (move && data == "01" && running_.count(key)) return;
        // The run flag a reading routine (a monitoring pass, the card list)
        // writes into every card, unconfirmed by design.
        const bool runFlag = key == "01/01" && data == "1";
        if (!running_.empty()) {
            faults_.push_back(frame + " went to slot " + slot_ + " before the stop of the run on " +
                              *running_.begin());
        } else if (otherCard_ && !runFlag) {
            faults_.push_back(frame + " went into the other card in slot " + slot_);
        }
        if (move && data == "01") {
            running_.insert(key);
            stopped_.erase(key);
        }
    }

    std::string slot_;
    std::size_t seen_ = 0;
    std::string group_, item_, selected_ = "?";
    bool otherCard_ = false;
    std::set<std::string> running_;
    std::set<std::string> stopped_;  // runs whose stop went out since they went out
    std::vector<std::string> faults_;
};

}  // namespace talvo::test

#include "screens/pulse_out/ActuatorSetting.h"

#include <cmath>
#include <cstdlib>

#include "core/Protocol.h"
#include "core/TextHelpers.h"

namespace talvo::screens {

void ActuatorSetting::reset() { *this = ActuatorSetting{}; }

void ActuatorSetting::chooseChannel(int c) { chosen_ = c == 1 ? 1 : 0; }
void ActuatorSetting::chooseTestChannel(int c) { testGroup_ = c != 0 ? "04" : "03"; }

void ActuatorSetting::chooseFineLevel(int i) {
    if (i >= 0 && i <= 2) fineLevelRequest_ = i + 1;
}

void ActuatorSetting::dropPressed() {
    for (auto& channel : runs_)
        for (Run& r : channel)
            if (r.state == Run::kPressed) r = Run{};
}

void ActuatorSetting::startSetting(Mode m) {
    if (m == kNone) return;
    // A run of the mode before that has not gone out is given up; one that
    // went out keeps its channel and is stopped before this start goes out.
    dropPressed();
    // A mode that runs on the other channel ends first.
    if (mode_ != kNone && modeChannel_ != chosen_) endDue_[modeChannel_] = true;
    mode_ = m;
    modeChannel_ = chosen_;
    settingIdle_ = false;
    startDue_ = true;
}

void ActuatorSetting::endSetting() {
    // The end belongs to the mode's own channel: picking the other one
    // afterwards changes nothing of it.
    dropPressed();
    endDue_[modeChannel_] = true;
    startDue_ = false;
    settingIdle_ = false;
    mode_ = kNone;
    fine_ = {};
    fineLevelRequest_ = 0;
}

void ActuatorSetting::finePressed(Direction d) { fine_[idx(d)] = kHeld; }

void ActuatorSetting::fineReleased(Direction d) {
    // One more step for a press the ticks have seen, or for a click between two ticks.
    if (fine_[idx(d)] == kHeld) fine_[idx(d)] = kReleased;
}

void ActuatorSetting::coarsePressed(Direction d) {
    // One pointer: pressing a button lets go of the other one.
    Run& other = run(modeChannel_, 1 - idx(d));
    if (other.state != Run::kIdle) other.released = true;
    Run& r = run(modeChannel_, idx(d));
    if (r.state == Run::kOut) {
        // Its run still goes: held again, it keeps going, and its stop stays
        // owed (one the card did not answer is sent again all the same).
        if (!r.stopFailed) r.released = false;
        return;
    }
    r = Run{.state = Run::kPressed, .order = ++presses_};
}

void ActuatorSetting::coarseReleased(Direction d) {
    Run& r = run(modeChannel_, idx(d));
    if (r.state != Run::kIdle) r.released = true;
}

void ActuatorSetting::switchTestMode(bool on) { testModeRequest_ = on ? 1 : 2; }

void ActuatorSetting::sendTestPosition(const std::string& text) {
    testPosRequest_ = true;
    testPosition_ = text;
}

bool ActuatorSetting::coarseRunning(int channel, Direction d) const {
    return runs_[channel == 1 ? 1 : 0][idx(d)].state == Run::kOut;
}

bool ActuatorSetting::stopDue(std::size_t c, std::size_t d) const {
    const Run& r = runs_[c][d];
    if (r.state != Run::kOut) return false;
    const bool modeRunsHere = mode_ != kNone && modeChannel_ == c && !endDue_[c];
    return r.released || !modeRunsHere;
}

bool ActuatorSetting::stopRuns(ActuatorLine& line, Stops which) {
    bool stopped = true;
    for (std::size_t c = 0; c < 2; ++c)
        for (std::size_t d = 0; d < 2; ++d) {
            Run& r = run(c, d);
            const bool due = stopDue(c, d);
            if (r.state != Run::kOut || (which == Stops::Due && !due)) continue;
            // Its first try goes at once: the run went out in this mode, to a
            // card confirmed in its tick. Once unanswered, it confirms its card.
            const auto w = r.stopFailed ? line.write(ChannelGroup(c), directionItem(d), "00")
                                        : line.writeStopAtOnce(ChannelGroup(c), directionItem(d), "00");
            if (w == ActuatorLine::Went::Answered) {
                // Stopped for another command while its button is still
                // held: it goes out again after that command.
                const bool held = which == Stops::BeforeCommands && !due;
                r = held ? Run{.state = Run::kPressed, .order = ++presses_} : Run{};
            } else {
                r.stopFailed = true;
                stopped = false;
            }
        }
    return stopped;
}

bool ActuatorSetting::stopMotors(ActuatorLine& line) {
    const bool stopped = stopRuns(line, Stops::All);
    if (!stopped) stopUnanswered_ = true;
    return stopped;
}

void ActuatorSetting::noteUnanswered(ActuatorLine::Went w, std::string caption) {
    if (w != ActuatorLine::Went::Answered) unanswered_.push_back(std::move(caption));
}

ActuatorLine::Went ActuatorSetting::command(ActuatorLine& line, const std::string& group, const char* item,
                                            const std::string& data, std::string caption) {
    const ActuatorLine::Went w = line.write(group, item, data);
    noteUnanswered(w, std::move(caption));
    return w;
}

std::vector<std::string> ActuatorSetting::takeUnanswered() {
    std::vector<std::string> out;
    out.swap(unanswered_);
    return out;
}

namespace {
const char* directionCaption(std::size_t d) { return d == 0 ? "Close" : "Open"; }
}  // namespace

ActuatorSetting::RawRead ActuatorSetting::adjust(ActuatorLine& line, std::string& raw) {
    // Every run that is to stop gets its stop before anything else goes to
    // the card, also one released in this very tick; and a run goes out only
    // with no other run of the card out, so before any command but a stop
    // (the start of a mode, the fine level, a fine step, a run) every run is
    // stopped. Nothing more is asked of a card that did not answer a stop: it
    // is told at once, and the next tick sends it again.
    bool pressed = false;
    for (const Run& r : runs_[modeChannel_]) pressed = pressed || r.state == Run::kPressed;
    const bool commands = startDue_ || fineLevelRequest_ != 0 || fine_[0] != kFineIdle || fine_[1] != kFineIdle ||
                          (mode_ != kNone && pressed);
    stopUnanswered_ = !stopRuns(line, commands ? Stops::BeforeCommands : Stops::Due);
    if (stopUnanswered_) return RawRead::None;
    // Then the ends of the modes, each on its own channel, once its motors stopped.
    for (std::size_t c = 0; c < 2; ++c) {
        if (!endDue_[c]) continue;
        if (line.write(ChannelGroup(c), "09", "00") != ActuatorLine::Went::Answered) {
            stopUnanswered_ = true;
            return RawRead::None;
        }
        endDue_[c] = false;
        inSetting_[c] = false;
    }
    // Nothing else happens in the tick that ends the setting.
    if (mode_ == kNone) {
        settingIdle_ = true;
        return RawRead::None;
    }
    const std::string group = ChannelGroup(modeChannel_);
    if (startDue_) {
        startDue_ = false;
        const bool close = mode_ == kClosePosition;
        // In the setting mode from the moment its start went out, whatever
        // became of the answer: the card is told to end it.
        if (command(line, group, "09", close ? "01" : "02", close ? "Set Close Position" : "Set Open Position") !=
            ActuatorLine::Went::NotOut)
            inSetting_[modeChannel_] = true;
    }
    if (fineLevelRequest_ >= 1 && fineLevelRequest_ <= 3) {
        static const char* const kSteps[] = {"50", "100", "200"};
        const int level = fineLevelRequest_;
        fineLevelRequest_ = 0;
        command(line, group, "08", kSteps[level - 1], "Fine Adj. Level L" + std::to_string(level));
    }
    for (std::size_t d = 0; d < 2; ++d)
        if (fine_[d] > kFineIdle) command(line, group, directionItem(d), "02", std::string("Fine ") + directionCaption(d));
    for (std::size_t d = 0; d < 2; ++d)
        if (fine_[d] == kReleased) fine_[d] = kFineIdle;
    // One run in a tick, the one pressed first; the other waits for its
    // turn, the first one's stop going before it.
    std::size_t next = 2;
    for (std::size_t d = 0; d < 2; ++d) {
        const Run& r = runs_[modeChannel_][d];
        if (r.state == Run::kPressed && (next == 2 || r.order < runs_[modeChannel_][next].order)) next = d;
    }
    if (next < 2) {
        Run& r = run(modeChannel_, next);
        // A run whose frame went out needs its stop (a released button's at
        // the next tick); one that never went out needs none, and its failure
        // is told as any command's.
        const ActuatorLine::Went w =
            command(line, group, directionItem(next), "01", std::string("Coarse ") + directionCaption(next));
        if (w == ActuatorLine::Went::NotOut)
            r = Run{};
        else
            r.state = Run::kOut;
    }
    const std::string reply = line.read(group, "28");
    if (reply.empty() || IsRefusal(reply)) return RawRead::Failed;
    raw = TextAfterColon(reply);
    return RawRead::Read;
}

bool ActuatorSetting::serveTestRequests(ActuatorLine& line) {
    if (testModeRequest_ == 1 || testModeRequest_ == 2) {
        const bool on = testModeRequest_ == 1;
        // Switching off is a stop: asked for until the card has answered it.
        const bool answered = line.write(testGroup_, "50", on ? "01" : "00") == ActuatorLine::Went::Answered;
        if (answered || on) testModeRequest_ = 0;
        if (on && !answered) unanswered_.push_back("Test Mode ON");
        stopUnanswered_ = !on && !answered;
        return true;
    }
    if (testPosRequest_) {
        testPosRequest_ = false;
        command(line, testGroup_, "51", testPosition_, "Position Setpoint " + testPosition_);
        return true;
    }
    return false;
}

void ActuatorSetting::sendTestRequests(ActuatorLine& line) {
    if (testModeRequest_ == 1) {
        testModeRequest_ = 0;
        command(line, testGroup_, "50", "01", "Test Mode ON");
    }
    if (testPosRequest_) {
        testPosRequest_ = false;
        command(line, testGroup_, "51", testPosition_, "Position Setpoint " + testPosition_);
    }
}

void ActuatorSetting::dropTestRequests() {
    if (testModeRequest_ == 1) {
        testModeRequest_ = 0;
        unanswered_.push_back("Test Mode ON");
    }
    if (testPosRequest_) {
        testPosRequest_ = false;
        unanswered_.push_back("Position Setpoint " + testPosition_);
    }
}

bool ActuatorSetting::owesStop() const {
    for (std::size_t c = 0; c < 2; ++c)
        if (inSetting_[c] || runs_[c][0].state == Run::kOut || runs_[c][1].state == Run::kOut) return true;
    return testModeRequest_ == 2;
}

ActuatorStop ActuatorSetting::takeStop() {
    ActuatorStop stop;
    for (std::size_t c = 0; c < 2; ++c) {
        for (std::size_t d = 0; d < 2; ++d) stop.coarse[c][d] = runs_[c][d].state == Run::kOut;
        stop.endMode[c] = inSetting_[c];
    }
    stop.testOff[testGroup_ == "04" ? 1 : 0] = testModeRequest_ == 2;
    ActuatorSetting rest;
    rest.chosen_ = chosen_;
    rest.modeChannel_ = modeChannel_;
    rest.testGroup_ = testGroup_;
    if (testModeRequest_ == 1) rest.testModeRequest_ = 1;
    rest.testPosRequest_ = testPosRequest_;
    rest.testPosition_ = testPosition_;
    rest.unanswered_ = std::move(unanswered_);
    *this = std::move(rest);
    return stop;
}

bool SendMotorStops(ActuatorStop& stop, ActuatorLine& line) {
    for (std::size_t c = 0; c < 2; ++c)
        for (std::size_t d = 0; d < 2; ++d)
            if (stop.coarse[c][d] &&
                line.write(ChannelGroup(c), d == 0 ? "10" : "11", "00") == ActuatorLine::Went::Answered)
                stop.coarse[c][d] = false;
    return !stop.anyMotor();
}

bool SendStop(ActuatorStop& stop, ActuatorLine& line) {
    SendMotorStops(stop, line);
    // A channel's mode ends only once its motor has stopped.
    for (std::size_t c = 0; c < 2; ++c)
        if (stop.endMode[c] && !stop.coarse[c][0] && !stop.coarse[c][1] &&
            line.write(ChannelGroup(c), "09", "00") == ActuatorLine::Went::Answered)
            stop.endMode[c] = false;
    for (std::size_t c = 0; c < 2; ++c)
        if (stop.testOff[c] && line.write(ChannelGroup(c), "50", "00") == ActuatorLine::Went::Answered)
            stop.testOff[c] = false;
    return !stop.any();
}

void ActuatorStop::add(const ActuatorStop& more) {
    for (std::size_t c = 0; c < 2; ++c) {
        for (std::size_t d = 0; d < 2; ++d) coarse[c][d] = coarse[c][d] || more.coarse[c][d];
        endMode[c] = endMode[c] || more.endMode[c];
        testOff[c] = testOff[c] || more.testOff[c];
    }
}

bool ActuatorSetting::RawInRegion(Mode m, const std::string& raw) {
    const float x = static_cast<float>(LeadingNumber(raw));
    if (m == kClosePosition) return x <= 4000.0f;
    if (m == kOpenPosition) return x >= 6000.0f;
    return false;
}

std::string FormatTestPosition(double value) {
    const long tenths = std::lround(value * 10.0);
    const long a = std::labs(tenths);
    std::string s = (tenths < 0 ? "-" : "") + std::to_string(a / 10);
    if (a % 10 != 0) s += "." + std::to_string(a % 10);
    return s;
}

}  // namespace talvo::screens

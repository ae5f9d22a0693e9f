#pragma once
// The actuator card's end-position setting and test mode as plain state: the
// screen's buttons and options only record what the user asked for, and each
// timer tick sends what is due through an ActuatorLine. No widget, no clock.
//
// The card is put into a close- or open-position setting mode; a coarse button
// runs the motor while it is held (run "01" at the first tick after the press,
// stop "00" at the first tick after the release), a fine button sends one step
// per tick while held and one more after its release. Whatever ends a setting
// mode (the end button, the screen going away, the link going down, the
// program ending) first stops every coarse run that went out, on its own
// channel, and then ends the mode at the card: the motor never keeps running
// and the card never stays in a setting mode. A run whose frame never went out
// (its card not confirmed) needs no stop, and gets none.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace talvo::screens {

// The frames the procedure sends to the actuator's card.
class ActuatorLine {
public:
    virtual ~ActuatorLine() = default;
    // How a write went: the card answered it; its data frame went out and the
    // card did not answer it (or refused it), so it may have taken it; or its
    // data frame never went out (the select, the card's model read or the
    // write's own group or item frame failed, or the slot holds another card).
    enum class Went { Answered, Unanswered, NotOut };
    virtual Went write(const std::string& group, const std::string& item, const std::string& data) = 0;
    // The stop of a run that went out in this setting mode, at its first try:
    // it goes out at once, with no read of the card before it (a stop never
    // waits). A stop sent again goes out as any write.
    virtual Went writeStopAtOnce(const std::string& group, const std::string& item, const std::string& data) {
        return write(group, item, data);
    }
    virtual std::string read(const std::string& group, const std::string& item) = 0;
};

enum class Direction { Close = 0, Open = 1 };

// The group of a channel's setting and test mode: "03" for channel 0, "04" for 1.
inline const char* ChannelGroup(std::size_t c) { return c == 1 ? "04" : "03"; }

// What the card is owed to come to rest, as plain data that can outlive the
// screen: the coarse runs that went out and were not stopped, each on its own
// channel; the setting modes told to the card and not ended since; a test mode
// asked off and not answered.
struct ActuatorStop {
    // [channel][direction]: channel 0 group "03", 1 group "04"; close, open.
    std::array<std::array<bool, 2>, 2> coarse{};
    std::array<bool, 2> endMode{};  // per channel
    std::array<bool, 2> testOff{};  // per channel
    bool anyMotor() const { return coarse[0][0] || coarse[0][1] || coarse[1][0] || coarse[1][1]; }
    bool any() const { return anyMotor() || endMode[0] || endMode[1] || testOff[0] || testOff[1]; }
    // Adds what `more` owes (owed to the same card, later).
    void add(const ActuatorStop& more);
};

// Sends what is owed, the motors' stops before anything else (a channel's
// mode ends only once its motor has stopped): each part is given up once the
// card has answered it. True when nothing is left.
bool SendStop(ActuatorStop& stop, ActuatorLine& line);
// Only the motors' stops; true when no motor is left to stop.
bool SendMotorStops(ActuatorStop& stop, ActuatorLine& line);

class ActuatorSetting {
public:
    enum Mode { kNone = 0, kClosePosition = 1, kOpenPosition = 2 };

    // The entry: normal state, channel 1 for both the setting and the test mode.
    void reset();

    // --- what the user asks for ---
    void chooseChannel(int c);      // 0 or 1: "Ch1" / "Ch2" of the setting
    void chooseTestChannel(int c);  // 0 or 1: "Ch.1" / "Ch.2" of the test mode
    void chooseFineLevel(int i);    // 0..2: "L1", "L2", "L3"
    // "Set Close Position" / "Set Open Position", for the channel chosen now.
    void startSetting(Mode m);
    void endSetting();  // the end button: the mode of channel(), whatever is chosen later
    void finePressed(Direction d);
    void fineReleased(Direction d);
    // A coarse button of the mode's channel (the other one is let go: one
    // pointer). Pressed again while its run is still going (released, its
    // stop not sent yet), the run goes on and stays owed its stop.
    void coarsePressed(Direction d);
    void coarseReleased(Direction d);
    void switchTestMode(bool on);
    // SET: `text` is the position as its check formatted it when SET was pressed.
    void sendTestPosition(const std::string& text);

    // --- the tick ---
    // True while the tick runs the normal dispatcher; false while a setting mode
    // is being started, runs or is being ended, and every tick runs adjust().
    bool idle() const { return settingIdle_; }
    // What a tick's raw position read came to: none was made (the tick ended
    // the setting, or a stop in it was not answered, which is told before
    // anything else is asked of the card), the card gave none (no answer or a
    // refusal), or `raw` holds the value read.
    enum class RawRead { None, Failed, Read };
    // One tick of the setting procedure. Every run that is to stop (released,
    // or its mode ending or another starting) gets its stop first, on its own
    // channel; then the ends of modes, the start of a mode, the fine level,
    // the fine steps, the coarse run pressed first, the raw position. A run
    // goes out only with no other run of the card out: before any of those
    // commands every run is stopped, and one whose button is still held goes
    // out again after them. A stop or end the card did not answer is sent
    // again at the next tick, before anything else.
    RawRead adjust(ActuatorLine& line, std::string& raw);
    // Before anything else goes to the card for another reason (a mode
    // button's own frames): every coarse run that went out is stopped, each on
    // its own channel. True when no motor is left running; a stop not
    // answered is sent again by the next tick (stopUnanswered).
    bool stopMotors(ActuatorLine& line);
    // The test-mode step of the normal dispatcher; false when nothing was due.
    // A test mode OFF the card did not answer stays asked for.
    bool serveTestRequests(ActuatorLine& line);
    // When the screen goes away: a test mode ON and a test position asked for
    // go out now (OFF is part of the stop, see takeStop).
    void sendTestRequests(ActuatorLine& line);
    // A test mode ON or a test position asked for and not sent yet.
    bool testSendAsked() const { return testModeRequest_ == 1 || testPosRequest_; }
    // Those requests given up unsent (the card was not confirmed, or its motor
    // not stopped): told as commands that may not have reached it.
    void dropTestRequests();
    // The commands the card did not answer since the last call, as the screen
    // captions them ("Coarse Open", "Set Close Position"), taken out. Stops are
    // not among them: they stay owed (stopUnanswered).
    std::vector<std::string> takeUnanswered();

    // Whether the card may have a coarse move running, be in a setting mode or
    // be owed a test mode OFF.
    bool owesStop() const;
    // Whether a stop (a coarse run's, the end of a setting mode, test mode OFF)
    // went unanswered and is sent again by the next tick.
    bool stopUnanswered() const { return stopUnanswered_ && owesStop(); }
    // What the card is owed, taken out: the procedure is back in the normal
    // state and the caller sends it (SendStop). A test mode ON or position
    // asked for stays to be sent (sendTestRequests, dropTestRequests).
    ActuatorStop takeStop();

    Mode settingMode() const { return mode_; }
    const std::string& testGroup() const { return testGroup_; }
    // The channel (0 or 1) whose end position is being set, or was last.
    int channel() const { return static_cast<int>(modeChannel_); }
    // Whether a coarse run went out on `channel` (default: channel()) and has
    // not been stopped.
    bool coarseRunning(Direction d) const { return coarseRunning(channel(), d); }
    bool coarseRunning(int channel, Direction d) const;

    // Whether a raw position lies in the region the setting mode expects: at or
    // below 4000 when closing, at or above 6000 when opening ("" counts as 0).
    static bool RawInRegion(Mode m, const std::string& raw);

private:
    enum Fine { kFineIdle = 0, kHeld = 1, kReleased = 2 };
    // A coarse button's run on one channel and direction.
    struct Run {
        enum State { kIdle, kPressed, kOut } state = kIdle;  // kPressed: its run is due; kOut: it went out
        bool released = false;
        bool stopFailed = false;  // its stop was not answered: sent again as any write
        long order = 0;           // when it was pressed: the run pressed first goes first
    };
    // Which runs stopRuns stops: those due; every one before a command (one
    // still held goes out again after it); every one.
    enum class Stops { Due, BeforeCommands, All };
    static std::size_t idx(Direction d) { return static_cast<std::size_t>(d); }
    static const char* directionItem(std::size_t d) { return d == 0 ? "10" : "11"; }
    Run& run(std::size_t c, std::size_t d) { return runs_[c][d]; }
    // Whether a run that went out is to stop now: released, or its channel's
    // mode is ending or no longer the mode that runs.
    bool stopDue(std::size_t c, std::size_t d) const;
    // Stops the runs that went out, as `which` says; false when a stop was not
    // answered (its run stays out).
    bool stopRuns(ActuatorLine& line, Stops which);
    // Runs due that have not gone out are given up (a mode ends or another starts).
    void dropPressed();
    void noteUnanswered(ActuatorLine::Went w, std::string caption);

    bool settingIdle_ = true;
    Mode mode_ = kNone;
    std::size_t chosen_ = 0;       // the channel the options show
    std::size_t modeChannel_ = 0;  // the channel of the mode that runs (or ran last)
    bool startDue_ = false;        // the start of mode_ on modeChannel_
    std::array<bool, 2> endDue_{};  // per channel: the end of its mode
    // Per channel: the card has been told "09" := "01"/"02" and not "00" since.
    std::array<bool, 2> inSetting_{};
    int fineLevelRequest_ = 0;  // 1..3
    std::array<int, 2> fine_{};
    std::array<std::array<Run, 2>, 2> runs_{};  // [channel][direction]
    long presses_ = 0;
    std::string testGroup_ = "03";
    int testModeRequest_ = 0;  // 1 on, 2 off
    bool testPosRequest_ = false;
    std::string testPosition_;
    bool stopUnanswered_ = false;
    std::vector<std::string> unanswered_;
    // Sends a command that is not a stop; one the card does not answer is noted.
    ActuatorLine::Went command(ActuatorLine& line, const std::string& group, const char* item, const std::string& data,
                               std::string caption);
};

// The test position as it is shown and sent: the value rounded to one decimal,
// a plain decimal with a leading digit and at most one decimal ("0", "5",
// "0.5", "100.5", "-0.5"), never "." or "5.".
std::string FormatTestPosition(double value);

}  // namespace talvo::screens

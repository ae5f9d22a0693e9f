#pragma once
// Recording stand-ins for the platform services a test must observe or steer.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/Services.h"

namespace talvo::test {

struct ShownMessage {
    std::string text;
    std::string title;
    platform::MsgIcon icon;
    platform::MsgButtons buttons = platform::MsgButtons::Ok;
};

// Records every box instead of showing it; answers with the queued results (Ok by default).
class RecordingMessageBox : public platform::MessageBox {
public:
    platform::MsgResult show(const std::string& text, const std::string& title, platform::MsgIcon icon,
                             platform::MsgButtons buttons) override;
    std::vector<ShownMessage> shown;
    std::deque<platform::MsgResult> answers;
    // Runs as each box is shown (what else is on screen then).
    std::function<void(const ShownMessage&)> onShow;
    std::vector<std::string> texts() const;
};

// Answers file dialogs from a queue of what the user types: a path, or "" for
// a cancelled dialog. A save does what the real dialog does: a name typed
// without an extension gets the filter's first one, and when a file of that
// name exists the dialog asks whether to replace it. The question is recorded
// and answered from `replaceAnswers` (Yes once they run out); on "No" the
// dialog stays open and takes the next queued answer (another name, or "" to
// cancel; a dialog with nothing left queued is cancelled).
class FakeFileDialog : public platform::FileDialog {
public:
    bool openFile(const std::string& filter, std::string& path) override;
    bool saveFile(const std::string& filter, std::string& path) override;
    std::deque<std::string> answers;
    std::vector<std::string> filters;
    std::deque<platform::MsgResult> replaceAnswers;
    std::vector<std::string> replaceQuestions;
};

// Time that moves only when a routine waits, so a 3000 ms time-out passes without
// 3 s of real waiting. A wait for input waits for real, a few milliseconds at
// most, for input or events (the window's timers run); fake time passes only
// while the line is idle, no input waiting and the station (`lineBusy`) having
// nothing in hand, kFakeMsPerRealMs times as fast as real time. So a reply is
// never late however slow the machine, and a silent line times out after a
// fraction of the real time without using the processor. Any other wait adds
// all its milliseconds at once.
class FakeClock : public platform::Clock {
public:
    static constexpr int kFakeMsPerRealMs = 25;
    // How much faster than real time it passes while the line is idle (a
    // test that waits out many lost frames may raise it).
    int fakeMsPerRealMs = kFakeMsPerRealMs;
    std::int64_t nowMs() const override { return now; }
    void waitMs(int ms, platform::EventPump* pump, platform::SerialPort* wakeOnInput = nullptr) override;
    std::int64_t now = 0;
    std::function<bool()> lineBusy;
    // The most one wait moves the clock while it waits for input (0: no
    // bound), for a test whose station acts at fine steps of this clock.
    int maxStepMs = 0;

private:
    // Real time the line has been idle in waits for input, not yet turned into fake time.
    std::int64_t idleUs_ = 0;
};

// Records the programs started instead of starting them.
class FakeProcessRunner : public platform::ProcessRunner {
public:
    bool runAndWait(const std::string& program, const std::vector<std::string>& args) override;
    struct Run {
        std::string program;
        std::vector<std::string> args;
    };
    std::vector<Run> runs;
    bool startable = true;
    std::function<void()> during;  // runs while the "program" runs
};

}  // namespace talvo::test

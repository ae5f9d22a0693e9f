/*
 * Each fake records what it is asked and replays answers queued by the test, front first; an empty
 * queue gives Ok for a message box and a cancel for a file dialog. The clock turns real time spent
 * idle in waits for input into fake time, and `idleUs_` carries the unused remainder from one wait
 * to the next.
 */
#include "tests/support/Fakes.h"

#include "platform/FileDialogFolder.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace talvo::test {

platform::MsgResult RecordingMessageBox::show(const std::string& text, const std::string& title,
                                              platform::MsgIcon icon, platform::MsgButtons buttons) {
    shown.push_back({text, title, icon, buttons});
    // onShow runs before an answer is taken, so it sees this box in `shown` and can still queue
    // the answer this call returns.
    if (onShow) onShow(shown.back());
    if (answers.empty()) return platform::MsgResult::Ok;
    const auto r = answers.front();
    answers.pop_front();
    return r;
}

std::vector<std::string> RecordingMessageBox::texts() const {
    std::vector<std::string> out;
    for (const auto& m : shown) out.push_back(m.text);
    return out;
}

namespace {
// A queued "" is popped and returns false, so a cancel uses up one answer; an empty queue uses up
// nothing.
bool answerFrom(std::deque<std::string>& answers, std::string& path) {
    if (answers.empty()) return false;
    path = answers.front();
    answers.pop_front();
    return !path.empty();
}
}  // namespace

bool FakeFileDialog::openFile(const std::string& filter, std::string& path) {
    filters.push_back(filter);
    return answerFrom(answers, path);
}

bool FakeFileDialog::saveFile(const std::string& filter, std::string& path) {
    filters.push_back(filter);
    std::string typed;
    // Each refused replacement moves on to the next queued name; a cancel or an empty queue
    // returns false with `path` untouched.
    while (answerFrom(answers, typed)) {
        const std::string chosen = platform::withFilterExtension(typed, filter);
        std::error_code ec;
        if (std::filesystem::exists(chosen, ec) && !std::filesystem::is_directory(chosen, ec)) {
            replaceQuestions.push_back(std::filesystem::path(chosen).filename().string() +
                                       " already exists.\nDo you want to replace it?");
            platform::MsgResult reply = platform::MsgResult::Yes;
            if (!replaceAnswers.empty()) {
                reply = replaceAnswers.front();
                replaceAnswers.pop_front();
            }
            // With answers {"a", "b"}, an existing "a.txt" and replaceAnswers {No}, "a" is refused
            // and "b" is chosen.
            if (reply != platform::MsgResult::Yes) continue;
        }
        path = chosen;
        return true;
    }
    return false;
}

void FakeClock::waitMs(int ms, platform::EventPump* pump, platform::SerialPort* wakeOnInput) {
    using std::chrono::steady_clock;
    // Without input to wake on, all of `ms` is added at once.
    if (!wakeOnInput) {
        if (pump) pump->processEventsOnce();
        if (ms <= 0) return;
        now += ms;
        std::this_thread::sleep_for(std::chrono::microseconds(20));
        return;
    }
    // The longest real wait of one call: short, so that a caller looping on its
    // own condition looks again soon.
    constexpr int kRealSliceMs = 4;
    const auto t0 = steady_clock::now();
    // With ms 3000 at 25, 3000/25 = 120 is clamped to 4 real ms; with ms 10, 0 is raised to 1.
    const int real = ms <= 0 ? 0 : std::clamp(ms / fakeMsPerRealMs, 1, kRealSliceMs);
    if (pump)
        pump->waitForEvents(real, wakeOnInput);
    else if (real > 0)
        wakeOnInput->waitForInput(real);
    if (ms <= 0) return;
    // A busy line or waiting bytes clears the idle credit and leaves the clock where it was.
    if ((lineBusy && lineBusy()) || wakeOnInput->bytesWaiting() != 0) {
        idleUs_ = 0;
        return;
    }
    // Only the real time spent waiting here counts, not what the caller did in between.
    idleUs_ += std::chrono::duration_cast<std::chrono::microseconds>(steady_clock::now() - t0).count();
    // 4000 µs idle at 25 gives 4000*25/1000 = 100 fake ms, capped by `ms` and by `maxStepMs`.
    std::int64_t step = std::min<std::int64_t>(ms, idleUs_ * fakeMsPerRealMs / 1000);
    if (maxStepMs > 0) step = std::min<std::int64_t>(step, maxStepMs);
    now += step;
    // A wait that reached its end leaves nothing over for the next one.
    idleUs_ = step == ms ? 0 : idleUs_ - step * 1000 / fakeMsPerRealMs;
}

bool FakeProcessRunner::runAndWait(const std::string& program, const std::vector<std::string>& args) {
    runs.push_back({program, args});
    // `during` runs only when the program counts as started.
    if (startable && during) during();
    return startable;
}

}  // namespace talvo::test

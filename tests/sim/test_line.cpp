// The simulator on a real pseudo-terminal: replies, faults, pacing, the frame
// record, and the k6sim program.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "sim/Simulator.h"

using k6sim::Fault;
using k6sim::FaultAction;
using k6sim::Simulator;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

namespace {

// 8N1 at 9600 bit/s: ten bits a byte.
constexpr double kByteMs = 10.0 / 9.6;

// Puts a terminal end into raw mode so that a CR byte reaches the reader unchanged and reads
// return bytes as they arrive. Without this, the terminal could turn CR into a newline or hold
// input until a line ends, and reply() would never find its '\r'.
void makeRaw(int fd) {
    termios t{};
    ASSERT_EQ(::tcgetattr(fd, &t), 0);
    ::cfmakeraw(&t);
    ASSERT_EQ(::tcsetattr(fd, TCSANOW, &t), 0);
}

// The program's end of the line, with plain POSIX calls.
class Line {
public:
    // The terminal is opened non-blocking so a read after poll cannot stall, and O_NOCTTY keeps it
    // from becoming the test's controlling terminal. A failed open leaves fd_ negative: raw mode
    // is then skipped and the destructor closes nothing.
    explicit Line(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK)) {
        EXPECT_GE(fd_, 0) << path;
        if (fd_ >= 0) makeRaw(fd_);
    }
    // Takes ownership of an open descriptor, which the destructor closes. It does not call
    // makeRaw, so the caller must do that first, as ServesAGivenTerminal does with the master end.
    explicit Line(int fd) : fd_(fd) {}
    ~Line() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Copying is forbidden so that two objects never close the same descriptor.
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    // The CR is the frame terminator the station splits on. An empty frame therefore goes out as a
    // lone CR, which the station answers with CNG.
    void send(const std::string& frame) {
        const std::string bytes = frame + "\r";
        ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // The next reply up to and with its CR; what has come by then when no CR comes in time.
    std::string reply(milliseconds within = milliseconds(2000)) {
        // The deadline is fixed once, so every fill in the loop shares one overall timeout rather
        // than getting a fresh one each time.
        const auto end = Clock::now() + within;
        std::size_t cr;
        // Reads go on until the buffer holds a CR or fill gives up. Bytes after the first CR stay
        // buffered for the next call, which is how replies that arrive in one read are handed out
        // one per call.
        while ((cr = buffer_.find('\r')) == std::string::npos && fill(end)) {
        }
        // Example: with the buffer at "COK\rD1.00\r", cr is 3, so out is "COK\r" and "D1.00\r" is
        // left for the next call. Without a CR, the whole partial buffer is returned and emptied,
        // which gives "" when the station stays silent.
        std::string out = cr == std::string::npos ? buffer_ : buffer_.substr(0, cr + 1);
        buffer_.erase(0, out.size());
        return out;
    }

    std::string transact(const std::string& frame) {
        send(frame);
        return reply();
    }

    // Everything that arrives within the time.
    std::string readFor(milliseconds time) {
        const auto end = Clock::now() + time;
        while (fill(end)) {
        }
        // Returns everything gathered, including bytes left over from an earlier reply(), and
        // leaves the buffer empty.
        return std::exchange(buffer_, {});
    }

    // Waits for bytes until `end`; false when none came or the line is gone.
    bool fill(Clock::time_point end) {
        // When the deadline has already passed, fill returns false without polling or reading.
        // readFor(milliseconds(0)) therefore only drains bytes already buffered.
        const auto left = std::chrono::duration_cast<milliseconds>(end - Clock::now()).count();
        pollfd p{fd_, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) return false;
        // A hang-up is noted before the read, because the read that follows then yields no bytes
        // and fill reports false.
        if (p.revents & POLLHUP) hungUp = true;
        char buf[256];
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        // End of file, an error, or no data on the non-blocking descriptor all count as nothing
        // arriving.
        if (n <= 0) return false;
        buffer_.append(buf, static_cast<std::size_t>(n));
        return true;
    }

    // Set by fill and never cleared; DropLineHangsUpAndStopsServing checks it after the line goes
    // down.
    bool hungUp = false;

private:
    int fd_;
    std::string buffer_;
};

// Each test gets a simulator that has already started, together with the program's end of the
// simulator's terminal.
class LineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // start must succeed before devicePath names a terminal that can be opened, so the order
        // of these two lines matters.
        ASSERT_TRUE(sim.start());
        line = std::make_unique<Line>(sim.devicePath());
    }

    // Sends the same frames as the connect sequence; the last, a data frame after item 41 of group
    // 00, selects the card. Only the final echo is checked, because the earlier replies are the
    // ones ConnectSequenceGetsExactlyOneReplyPerFrame already covers.
    void select(const std::string& card) {
        for (const char* f : {"G00", "I01", "DF", "G00", "I41"}) line->transact(f);
        ASSERT_EQ(line->transact("D" + card), "D" + card + "\r");
    }

    Simulator sim;
    std::unique_ptr<Line> line;
};

// Builds a fault that matches a frame's text and takes the given action; every other field keeps
// its default until a test sets text, delay, skip, count, card or group.
Fault fault(const std::string& frame, FaultAction action) {
    Fault f;
    f.frame = frame;
    f.action = action;
    return f;
}

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

}  // namespace

TEST_F(LineTest, ConnectSequenceGetsExactlyOneReplyPerFrame) {
    const std::pair<const char*, const char*> steps[] = {
        {"G00", "COK\r"}, {"I40", "D1.00\r"}, {"G00", "COK\r"}, {"I01", "D01:F\r"},  {"DF", "DF\r"},
        {"G00", "COK\r"}, {"I41", "D41:0\r"}, {"D00", "D00\r"}, {"G01", "COK\r"},    {"I01", "D01:0\r"},
        {"D1", "D1\r"},   {"G00", "COK\r"},   {"I04", "DK6-OW1:RUN\r"},
    };
    for (const auto& [frame, reply] : steps) EXPECT_EQ(line->transact(frame), reply) << frame;
    // A 50 ms read after the last reply catches any second reply that one of the frames might have
    // drawn.
    EXPECT_EQ(line->readFor(milliseconds(50)), "");
    // The D00 written after item 41 leaves card 0 selected at the end of the sequence.
    EXPECT_EQ(sim.selectedCard(), 0);
}

TEST_F(LineTest, SlotModelCodesAndLiveValuesOfASelectedCard) {
    const char* const codes[16] = {"BW4", "BW8", "BW16", "HG4", "HG8", "HG8A", "BWT8", "EK4",
                                   "EK8", "ZN2", "FD4",  "FD8", "KR4", "KR8",  "UNKNOWN", "GBH"};
    ASSERT_EQ(line->transact("G00"), "COK\r");
    // Slot s is listed at item s+9 of group 00 on card 0; for example, slot 1 is I10, answered
    // "D10:BW4", and slot 16 is I25.
    for (int slot = 1; slot <= 16; ++slot)
        EXPECT_EQ(line->transact("I" + std::to_string(slot + 9)),
                  "D" + std::to_string(slot + 9) + ":" + codes[slot - 1] + "\r");
    select("3");
    ASSERT_EQ(line->transact("G00"), "COK\r");
    // With card 3 selected, the same group 00 items hold that card's values instead of slot codes.
    // Card 3 is the BW16 slot, whose values run to item 25, so item 26 gives CNU and the absent
    // group 07 gives CNG.
    EXPECT_EQ(line->transact("I10"), "D10:+001.0\r");
    EXPECT_EQ(line->transact("I25"), "D25:+016.0\r");
    EXPECT_EQ(line->transact("I26"), "CNU\r");
    EXPECT_EQ(line->transact("G07"), "CNG\r");
}

TEST_F(LineTest, DataFrameStoresAndEchoes) {
    select("2");
    ASSERT_EQ(line->transact("G01"), "COK\r");
    ASSERT_EQ(line->transact("I44"), "D44:0\r");
    // A data frame after an item frame stores its text in that item and echoes it back with a
    // leading D, as the next two checks confirm.
    EXPECT_EQ(line->transact("D-1234"), "D-1234\r");
    EXPECT_EQ(sim.value(2, "01", 44), "-1234");
    EXPECT_EQ(line->transact("I44"), "D44:-1234\r");
}

TEST_F(LineTest, RecordsEveryFrameWithItsTime) {
    const auto before = Clock::now();
    // All three frames are written before any reply is read, so they can reach the station
    // together.
    line->send("G00");  // frames sent back to back arrive together and are still told apart
    line->send("I40");
    line->send("");
    EXPECT_EQ(line->reply(), "COK\r");
    EXPECT_EQ(line->reply(), "D1.00\r");
    EXPECT_EQ(line->reply(), "CNG\r");
    const auto after = Clock::now();
    const auto r = sim.records();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(sim.frames(), (std::vector<std::string>{"G00", "I40", ""}));
    for (const auto& rec : r) {
        // Each record's time must fall between the moment before the first send and the moment the
        // last reply arrived.
        EXPECT_GE(rec.at, before);
        EXPECT_LE(rec.at, after);
    }
    EXPECT_LE(r[0].at, r[1].at);
    // takeRecords hands over the records and empties them, while frames and records are cleared
    // separately, as the following lines show.
    EXPECT_EQ(sim.takeRecords().size(), 3u);
    EXPECT_TRUE(sim.records().empty());
    line->transact("G00");
    sim.clearFrames();
    EXPECT_TRUE(sim.frames().empty());
}

TEST_F(LineTest, ReplyFaultsSendTheirTextAndKeepTheFrameEffects) {
    // The texts include an empty reply and non-printable bytes; each is sent verbatim with a CR
    // added.
    const std::string texts[] = {"CNG", "CNU", "DTMOUT", "D    invalid data", "D", "", "\x01\xff#"};
    for (const std::string& text : texts) {
        sim.clearFaults();
        // The fault is replaced on each round. D0 at the end of the round puts the selection back
        // to card 0 before the next one.
        Fault f = fault("D7", FaultAction::Reply);
        f.text = text;
        sim.addFault(f);
        ASSERT_EQ(line->transact("G00"), "COK\r");
        ASSERT_EQ(line->transact("I41"), "D41:" + std::to_string(sim.selectedCard()) + "\r");
        EXPECT_EQ(line->transact("D7"), text + "\r");
        // The reply is replaced, but the D7 frame still takes effect and selects card 7.
        EXPECT_EQ(sim.selectedCard(), 7) << "the selection still happened";
        ASSERT_EQ(line->transact("D0"), "D0\r");
    }
}

TEST_F(LineTest, SilenceLosesTheFrame) {
    sim.addFault(fault("D7", FaultAction::Silence));
    line->transact("G00");
    line->transact("I41");
    line->send("D7");
    // No reply arrives within 150 ms, and the selection stays at card 0, so a silenced frame also
    // loses its effect.
    EXPECT_EQ(line->reply(milliseconds(150)), "");
    EXPECT_EQ(sim.selectedCard(), 0);
    EXPECT_EQ(line->transact("I41"), "D41:0\r");  // the line goes on
    EXPECT_EQ(sim.frames().back(), "I41");
}

TEST_F(LineTest, DelayHoldsTheReplyAndTheFramesAfterIt) {
    Fault f = fault("I40", FaultAction::Delay);
    f.delayMs = 150;
    sim.addFault(f);
    line->transact("G00");
    const auto t0 = Clock::now();
    line->send("I40");
    // The station answers frames in order, so this frame's COK can only follow the delayed I40
    // reply.
    line->send("G00");  // the station is busy: this one is answered after the late reply
    // 100 ms is short of the 150 ms delay, so nothing may arrive yet.
    EXPECT_EQ(line->reply(milliseconds(100)), "");
    EXPECT_EQ(line->reply(), "D1.00\r");
    EXPECT_GE(msSince(t0), 150.0);
    EXPECT_EQ(line->reply(), "COK\r");
}

TEST_F(LineTest, SplitSendsTheReplyInChunks) {
    Fault f = fault("I04", FaultAction::Split);
    // The 12-byte reply "DK6-OW1:RUN\r" is cut into "DK6", "-OW", "1:R" and "UN\r", with a 60 ms
    // gap before each chunk after the first.
    f.chunkSize = 3;
    f.gapMs = 60;
    sim.addFault(f);
    line->transact("G00");
    line->send("I04");
    std::string got;
    while (got.size() < 3 && line->fill(Clock::now() + milliseconds(1000))) got += line->readFor(milliseconds(0));
    EXPECT_EQ(got, "DK6");
    const auto t0 = Clock::now();
    // 40 ms is less than one gap, so no CR can have arrived yet.
    EXPECT_EQ(line->reply(milliseconds(40)), "");
    EXPECT_EQ(line->reply(), "-OW1:RUN\r");
    // The 0.9 factor leaves room for timer jitter on the three remaining gaps of 60 ms each.
    EXPECT_GE(msSince(t0), 3 * 60.0 * 0.9);  // three more gaps: "-OW", "1:R", "UN" and CR
}

TEST_F(LineTest, ExtraLateReplyFollowsWithoutHoldingTheLine) {
    Fault f = fault("I40", FaultAction::ExtraLate);
    f.text = "D9.99";
    f.delayMs = 150;
    f.count = 1;
    sim.addFault(f);
    line->transact("G00");
    const auto t0 = Clock::now();
    EXPECT_EQ(line->transact("I40"), "D1.00\r");
    // The extra reply is scheduled and does not hold the line, so this frame is answered before
    // the extra one is sent.
    EXPECT_EQ(line->transact("G00"), "COK\r");  // answered at once, before the late one
    EXPECT_EQ(line->reply(), "D9.99\r");
    EXPECT_GE(msSince(t0), 150.0);
    EXPECT_EQ(line->transact("I40"), "D1.00\r");  // count 1: once only
    // 250 ms is longer than the 150 ms delay, so a second extra reply would have shown up here.
    EXPECT_EQ(line->readFor(milliseconds(250)), "");
}

TEST_F(LineTest, DropLineHangsUpAndStopsServing) {
    sim.addFault(fault("I40", FaultAction::DropLine));
    line->transact("G00");
    line->send("I40");
    // DropLine sends no reply. The hang-up is seen through POLLHUP, the frame is still recorded,
    // and the selection is left unchanged.
    EXPECT_EQ(line->reply(milliseconds(1000)), "");
    EXPECT_TRUE(line->hungUp);
    EXPECT_EQ(sim.frames(), (std::vector<std::string>{"G00", "I40"}));
    EXPECT_EQ(sim.selectedCard(), 0);
    sim.stop();
    // After stop, start opens a fresh terminal that serves frames again.
    ASSERT_TRUE(sim.start());  // a new line after a stop
    Line again(sim.devicePath());
    EXPECT_EQ(again.transact("G00"), "COK\r");
}

TEST_F(LineTest, SkipAndCountChooseTheMatchingFrames) {
    const struct {
        int skip, count;
        const char* replies;  // to six "G00" frames: O = COK, N = CNG
    } cases[] = {{0, -1, "NNNNNN"}, {0, 1, "NOOOOO"}, {1, 2, "ONNOOO"}, {4, -1, "OOOONN"}, {0, 0, "OOOOOO"}};
    for (const auto& c : cases) {
        sim.clearFaults();
        Fault f = fault("G00", FaultAction::Reply);
        f.text = "CNG";
        f.skip = c.skip;
        f.count = c.count;
        sim.addFault(f);
        std::string got;
        for (int i = 0; i < 6; ++i) got += line->transact("G00") == "COK\r" ? 'O' : 'N';
        EXPECT_EQ(got, c.replies) << "skip " << c.skip << " count " << c.count;
    }
}

TEST_F(LineTest, FaultsCanWaitForACardAndAGroup) {
    Fault onCard = fault("I10", FaultAction::Reply);
    onCard.text = "DTMOUT";
    onCard.card = 2;
    Fault inGroup = fault("I42", FaultAction::Reply);
    inGroup.text = "CNG";
    inGroup.group = "2";
    // An empty frame pattern matches any frame, so only the card condition limits this fault.
    Fault anyFrame = fault("", FaultAction::Reply);  // matches every frame, but only on card 5
    anyFrame.text = "X";
    anyFrame.card = 5;
    for (const Fault& f : {onCard, inGroup, anyFrame}) sim.addFault(f);

    line->transact("G00");
    // Card 0 is selected, so the card-2 fault does not apply and the slot code comes back.
    EXPECT_EQ(line->transact("I10"), "D10:BW4\r");  // card 0 selected
    select("2");
    line->transact("G00");
    EXPECT_EQ(line->transact("I10"), "DTMOUT\r");
    line->transact("G01");
    EXPECT_EQ(line->transact("I42"), "D42:0\r");
    line->transact("G02");
    // Item 42 is faulted only when the current group is 02, not in group 01.
    EXPECT_EQ(line->transact("I42"), "CNG\r");
    select("5");
    // Once card 5 is selected, every frame sent on the line is answered "X".
    EXPECT_EQ(line->transact("G00"), "X\r");
    // answer bypasses the line, and here returns the normal reply even though the card-5 fault
    // matches every frame. It also shows that the select went through.
    EXPECT_EQ(sim.answer("I41"), "D41:5");
}

TEST_F(LineTest, FirstFaultThatAppliesWinsWhileEveryMatchingFaultCounts) {
    Fault first = fault("G00", FaultAction::Reply);
    first.text = "A";
    first.count = 1;
    Fault second = fault("G00", FaultAction::Reply);
    second.text = "B";
    // Traced: on frame 1, "first" applies and answers "A", while "second" counts the frame as its
    // skipped one. On frame 2, "first" has used its count, so "second" answers "B".
    second.skip = 1;  // the first frame is its skipped one, even though "A" answered it
    sim.addFault(first);
    sim.addFault(second);
    EXPECT_EQ(line->transact("G00"), "A\r");
    EXPECT_EQ(line->transact("G00"), "B\r");
    sim.clearFaults();
    EXPECT_EQ(line->transact("G00"), "COK\r");
}

TEST_F(LineTest, InjectedBytesArrive) {
    // Injected bytes reach the program without any frame being sent. reply() splits them at the
    // CR, and the trailing "xx" stays buffered.
    sim.inject("D1.00\rxx");
    EXPECT_EQ(line->reply(), "D1.00\r");
    EXPECT_EQ(line->readFor(milliseconds(100)), "xx");
}

TEST_F(LineTest, PacedLineTakesTheWireTimeBothWays) {
    sim.setPaced(true);
    struct Case {
        const char* frame;
        const char* reply;
    };
    for (const Case& c : {Case{"G00", "COK\r"}, Case{"I04", "DK6-OW1:RUN\r"}}) {
        const auto t0 = Clock::now();
        EXPECT_EQ(line->transact(c.frame), c.reply);
        // Example: G00 is 3 bytes plus its CR, and COK\r is 4 bytes, so 8 bytes at about 1.042 ms
        // each come to about 8.3 ms. I04 with its 12-byte reply comes to 16 bytes, about 16.7 ms.
        // The 500 ms upper margin allows for scheduling delays.
        const double wire = (std::string(c.frame).size() + 1 + std::string(c.reply).size()) * kByteMs;
        const double took = msSince(t0);
        EXPECT_GE(took, 0.9 * wire) << c.frame;
        EXPECT_LT(took, wire + 500) << c.frame;
    }
    // Injected bytes are paced too.
    const auto t0 = Clock::now();
    sim.inject(std::string(20, 'x') + "\r");
    EXPECT_EQ(line->reply().size(), 21u);
    // 21 bytes at about 1.042 ms each take at least about 21.9 ms, less the 10% tolerance.
    EXPECT_GE(msSince(t0), 0.9 * 21 * kByteMs);
}

TEST_F(LineTest, StopDoesNotWaitForAPendingReply) {
    Fault f = fault("G00", FaultAction::Delay);
    f.delayMs = 5000;
    sim.addFault(f);
    line->send("G00");
    while (sim.frames().empty()) std::this_thread::sleep_for(milliseconds(1));
    const auto t0 = Clock::now();
    sim.stop();
    EXPECT_LT(msSince(t0), 1000.0);
}

TEST(LineDevice, ServesAGivenTerminal) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string slave = ::ptsname(master);
    // The fd constructor of Line skips makeRaw, so raw mode is set here before the master end is
    // handed over.
    makeRaw(master);
    Simulator sim;
    ASSERT_TRUE(sim.start(slave));
    EXPECT_EQ(sim.devicePath(), slave);
    Line line(master);  // the far end of the given terminal stands for the program
    EXPECT_EQ(line.transact("G00"), "COK\r");
    EXPECT_EQ(line.transact("I04"), "DK6-OW1:RUN\r");
    // start on a path that cannot be opened reports failure.
    EXPECT_FALSE(Simulator().start("/nonexistent/tty"));
}

// ---- the program ----

namespace {

// Runs the k6sim program with its stdout and stderr on pipes. The destructor kills and reaps the
// process if it has not already been waited for, then closes both read ends.
struct Process {
    pid_t pid = -1;
    int out = -1, err = -1;

    explicit Process(std::vector<std::string> args) {
        int o[2], e[2];
        // If a pipe cannot be made, the constructor returns with pid still -1, which the tests
        // check with ASSERT_GT.
        if (::pipe(o) != 0 || ::pipe(e) != 0) return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, o[1], 1);
        posix_spawn_file_actions_adddup2(&fa, e[1], 2);
        // The child keeps only the write ends, which are duplicated onto descriptors 1 and 2.
        posix_spawn_file_actions_addclose(&fa, o[0]);
        posix_spawn_file_actions_addclose(&fa, e[0]);
        // The program path goes in front as argv[0].
        args.insert(args.begin(), K6SIM_PROGRAM);
        std::vector<char*> argv;
        // argv points into the strings held by args, which stay alive until posix_spawn returns.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (::posix_spawn(&pid, K6SIM_PROGRAM, &fa, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&fa);
        ::close(o[1]);
        ::close(e[1]);
        // The parent has closed its write ends, so once the child exits a read sees end of file
        // instead of waiting on a writer the parent itself still holds.
        out = o[0];
        err = e[0];
    }
    ~Process() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        ::close(out);
        ::close(err);
    }

    // Reads a pipe up to its first newline or its end.
    static std::string line(int fd) {
        std::string s;
        char c;
        pollfd p{fd, POLLIN, 0};
        while (::poll(&p, 1, 5000) > 0 && ::read(fd, &c, 1) == 1 && c != '\n') s += c;
        return s;
    }

    int exitCode() {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Clearing pid stops the destructor from killing or waiting on a process that has already
        // been reaped. A process ended by a signal yields -1.
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

}  // namespace

TEST(Program, PrintsTheTerminalServesItAndStopsOnSigterm) {
    Process p({"--log"});
    ASSERT_GT(p.pid, 0);
    // With --log, the first line on stdout names the terminal the program serves, and each frame
    // is logged on stderr.
    const std::string path = Process::line(p.out);
    ASSERT_EQ(path.rfind("/dev/pts/", 0), 0u) << path;
    {
        Line line(path);
        EXPECT_EQ(line.transact("G00"), "COK\r");
        EXPECT_EQ(line.transact("I04"), "DK6-OW1:RUN\r");
    }
    EXPECT_EQ(Process::line(p.err), "G00");
    ::kill(p.pid, SIGTERM);
    EXPECT_EQ(p.exitCode(), 0);
}

TEST(Program, RefusesABadStationWithItsLine) {
    char path[] = "/tmp/k6sim_test_XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    const std::string text = "comm K6-OW1\nslot 3 BW4\n  set 00\n";
    ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(fd);
    Process p({"--station", path});
    EXPECT_EQ(Process::line(p.err), std::string("k6sim: ") + path +
                                        ": line 3: expected: set GROUP ITEM VALUE (quote a value that holds blanks)");
    // A refused station file makes the program exit with status 2.
    EXPECT_EQ(p.exitCode(), 2);
    ::unlink(path);
}

// A test's fake clock lets time pass only while the station has nothing in
// hand: a reply it holds back for later is not work in hand.
TEST_F(LineTest, AReplyDueLaterLeavesTheStationIdle) {
    // Polls busy() every millisecond until it turns false or the time runs out.
    const auto idleWithin = [this](milliseconds time) {
        const auto end = Clock::now() + time;
        while (sim.busy() && Clock::now() < end) std::this_thread::sleep_for(milliseconds(1));
        return !sim.busy();
    };
    EXPECT_EQ(line->transact("G00"), "COK\r");
    EXPECT_TRUE(idleWithin(milliseconds(5000)));
    Fault f = fault("I40", FaultAction::Delay);
    f.delayMs = 60000;
    sim.addFault(f);
    line->send("I40");
    // Waits up to about 5 seconds until the station has recorded I40 as its second frame, after
    // G00.
    for (int i = 0; i < 5000 && sim.frames().size() < 2; ++i) std::this_thread::sleep_for(milliseconds(1));
    ASSERT_EQ(sim.frames().size(), 2u);
    // A reply held back for a minute does not keep the station busy, and nothing has been sent
    // yet.
    EXPECT_TRUE(idleWithin(milliseconds(5000)));
    EXPECT_EQ(line->readFor(milliseconds(0)), "") << "the reply is due in a minute";
}

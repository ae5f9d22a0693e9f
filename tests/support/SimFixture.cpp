#include "tests/support/SimFixture.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "core/Globals.h"
#include "core/LineTurn.h"
#include "core/OwedStops.h"
#include "core/Protocol.h"

namespace talvo::test {

void resetProgramState() {
    G() = Globals{};
    ResetExchange();
    ClearWaitingActions();
    ForgetOwedStops();
}

namespace {

bool taggedRun() {
    const char* t = std::getenv("TALVO_SIM_TAGGED_WRITES");
    return t && *t;
}

}  // namespace

SimTest::SimTest() {
    resetProgramState();
    // With TALVO_SIM_TAGGED_WRITES set, the test's station tags its write
    // replies: the suite's tagged-station run is every test against a station
    // of that kind, besides the echoing one of the normal run.
    if (taggedRun()) sim.setWriteReplies(k6sim::WriteReplies::Tagged);
    scope_ = std::make_unique<platform::ScopedServices>(
        platform::Services{&serial, &pump, &steadyClock, &messages, &files, &processes, &fileStore});
}

namespace {

// With TALVO_FRAME_LOG_DIR set, each test leaves every frame the station
// received in <dir>/<suite>.<test>.log, so that two runs of the suite can be
// compared frame by frame (a change meant to keep the frames shows none).
void writeFrameLog(const k6sim::Simulator& sim) {
    const char* dir = std::getenv("TALVO_FRAME_LOG_DIR");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!dir || !*dir || !info) return;
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    std::ofstream out(std::string(dir) + "/" + name + ".log");
    for (const std::string& f : sim.everyFrame()) out << f << '\n';
}

}  // namespace

SimTest::~SimTest() {
    serial.close();
    sim.stop();
    writeFrameLog(sim);
    scope_.reset();
    resetProgramState();
}

void SimTest::useFakeClock() {
    fakeClock.lineBusy = [this] { return sim.busy(); };
    platform::services().clock = &fakeClock;
}

void SimTest::pinWriteReplies(k6sim::WriteReplies replies) {
    sim.setWriteReplies(replies);
    pinned_ = true;
}

bool SimTest::openPort() { return serial.open(1, "9600,n,8,1"); }

bool SimTest::injectAndWait(const std::string& bytes) {
    const std::size_t before = sim.bytesSent();
    sim.inject(bytes);
    for (int i = 0; i < 3000 && sim.bytesSent() < before + bytes.size(); ++i) steadyClock.waitMs(1, nullptr);
    if (sim.bytesSent() < before + bytes.size()) return false;
    if (bytes.empty() || bytes.back() != '\r') {
        steadyClock.waitMs(100, nullptr);
        return true;
    }
    for (int i = 0; i < 150 && serial.bytesWaiting() == 0; ++i) serial.waitForInput(20);
    return serial.bytesWaiting() > 0;
}

void SimTest::SetUp() {
    // Which tests run in the tagged-station run is decided where the tests are
    // registered; these say when that and the fixtures disagree, so that no
    // case runs twice against one kind of station or never against the other.
    ASSERT_FALSE(std::getenv("TALVO_NO_STATION"))
        << "This test talks to a station, but its program is registered NO_STATION, without a tagged-station "
           "run: drop NO_STATION from its talvo_test().";
    ASSERT_FALSE(pinned_ && taggedRun())
        << "This test chooses its station's kind of write reply itself, so the tagged-station run must leave it "
           "out: add its suite to TALVO_OWN_KIND_TESTS in tests/CMakeLists.txt.";
    ASSERT_TRUE(sim.start());
    ::setenv("TALVO_COM1", sim.devicePath().c_str(), 1);
    if (autoOpen) {
        ASSERT_TRUE(openPort());
    }
}

}  // namespace talvo::test

/*
 * Decides, from texts alone, what the communication card dialogs need. It takes card names from
 * model and version replies, turns a version text into a number, tests which settings a model
 * offers by its name prefixes and version, and chooses setting groups. It also gives the texts a
 * download writes for a box. Numbers come from LeadingNumber and are held to a range, with a fixed
 * text used when one falls outside it.
 */
#include "screens/network/CommCard.h"

#include <cmath>
#include <initializer_list>

#include "core/Overview.h"
#include "core/TextHelpers.h"

namespace talvo::network {

namespace {

// True on the first prefix that matches; an empty list gives false.
bool startsWithAny(const std::string& s, std::initializer_list<const char*> prefixes) {
    for (const char* p : prefixes)
        if (StartsWith(s, p)) return true;
    return false;
}

// Exact names only: "OVRT1X" does not count.
bool isOvrtCard(const std::string& name) { return name == "OVRT1W" || name == "OVRT1"; }

// The whole number a box's text starts with, when it lies in min..max.
bool leadingWhole(const std::string& box, double min, double max, long& out) {
    const double v = LeadingNumber(box);
    // The range is tested before truncation: "1.5" fails the minimum of 2, and "2.9" passes and
    // gives 2.
    if (v < min || v > max) return false;
    out = static_cast<long>(std::trunc(v));
    return true;
}

}  // namespace

bool CardNameFromVersion(const std::string& reply, std::string& name) {
    if (!StartsWith(reply, "K6-")) return false;
    const std::string head = TextBeforeColon(reply);
    // "K6-OX1:rest" gives "OX1"; a bare "K6-" gives an empty name, yet still returns true.
    name = head.size() > 3 ? head.substr(3) : std::string();
    return true;
}

double VersionNumber(const std::string& txtVersion) {
    if (txtVersion.empty()) return 0;
    // substr(1) drops the first character, whatever it is.
    return LeadingNumber(RemoveDecimalPoint(txtVersion.substr(1)));
}

bool HasTimeoutSetting(const std::string& name) {
    return name == "HM3EX" || !startsWithAny(name, {"QM", "QT", "QLER", "OZ3", "QFODH", "OWHD"});
}

bool HasDirectOutput(const std::string& name, const std::string& txtVersion, const std::string& modelNow) {
    if (name == "HM3EX") return true;
    // A version the card refused to give is not known to be too old.
    const bool versionPasses = txtVersion.empty() || VersionNumber(txtVersion) >= 101;
    // The version must be at least 1.01 ("V1.01" gives 101).
    return versionPasses && !startsWithAny(name, {"OZ", "OJK", "OJ", "OP", "Q", "OD", "FK", "UVQ"}) &&
           !StartsWith(TextBeforeColon(modelNow), "VU3");
}

bool HasActivateDelay(const std::string& name, const std::string& txtVersion) {
    if (name == "HM3EX" || StartsWith(name, "OWS1")) return true;
    const double v = VersionNumber(txtVersion);
    // The version is compared as a whole number: "V2.05" gives 205, enough for "OX1", while
    // "V2.04" is not. An empty version gives 0, so only "HM3EX" and "OWS1" names pass then.
    return (StartsWith(name, "OX1") && v >= 205) || (StartsWith(name, "OX4") && v >= 201) ||
           (StartsWith(name, "OW1") && v >= 204);
}

std::string SettingsGroup(const std::string& name) { return isOvrtCard(name) ? "50" : "0"; }
std::string OutputGroup(const std::string& name) { return isOvrtCard(name) ? "50" : "17"; }

std::string TimeoutToWrite(const std::string& box) {
    long v = 0;
    return leadingWhole(box, 2, 32000, v) ? std::to_string(v) : "30";
}

std::string InSlotToWrite(const std::string& box) {
    if (box.empty()) return "";
    long v = 0;
    // "17" is out of range and gives "0"; an empty box gives "" so that nothing is sent.
    return leadingWhole(box, 0, 16, v) ? std::to_string(v) : "0";
}

// A model shorter than 7 characters cannot be "K6-OWUB" and keeps the linger setting.
bool HasLinger(const std::string& model) { return model.size() < 7 || model.compare(0, 7, "K6-OWUB") != 0; }
bool HasDefaultGateway(const std::string& model) { return StartsWith(model, "K6-OWUB"); }
bool HasIPSelect(const std::string& model) { return StartsWith(model, "K6-OWUB"); }

std::vector<std::string> ScaleParts(const std::string& list) { return SplitScaleList(list); }

int ScaleIndex(const std::string& part) {
    // Rounded before the range test: "7.4" gives 7, but "7.6" rounds to 8 and gives -1.
    const double v = std::round(LeadingNumber(part));
    if (v < 0 || v > 7) return -1;
    return static_cast<int>(v);
}

}  // namespace talvo::network

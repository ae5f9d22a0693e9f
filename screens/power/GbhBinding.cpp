/*
 * Keeps channel bindings in two forms: BindInfo's texts, each "item register;words;system;scale",
 * and rows_, one row of controls per channel. setBinding lays the texts out over the rows, and
 * setBindInfo writes the rows back as texts. Each edit of an item or word count calls rebuild,
 * which runs both in that order, so the bindings stay packed at the front and the rows are laid
 * out again from them.
 */
#include "screens/power/GbhBinding.h"

#include <climits>
#include <cmath>
#include <vector>

#include "core/Protocol.h"
#include "core/TextHelpers.h"
#include "screens/power/GbhItemTable.h"

namespace talvo::screens {

namespace {

// A field's whole-number value: its leading number rounded to the nearest
// whole number (0 when it begins with none), held within int so that an
// oversized field names no item, word count, system or scale.
int FieldValue(const std::string& field) {
    const double v = std::nearbyint(LeadingNumber(field));
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(v);
}

// Splits on ';' and keeps empty fields: "12;2;1;0" gives four fields, ";;" gives three empty ones
// and "" gives one.
std::vector<std::string> SplitFields(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(';', start);
        fields.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return fields;
        start = end + 1;
    }
}

}  // namespace

GbhBindingRows::GbhBindingRows(int systemCount) {
    BindInfo.fill(kUnbound);
    setSystemCount(systemCount);
}

void GbhBindingRows::setSystemCount(int systemCount) {
    // Any count other than 2 means one system, and rows whose system no longer exists lose it
    // (-1).
    systemCount_ = systemCount == 2 ? 2 : 1;
    for (GbhChannelRow& r : rows_)
        if (r.systemIndex >= systemCount_) r.systemIndex = -1;
}

const GbhChannelRow& GbhBindingRows::row(int r) const {
    return rows_[static_cast<std::size_t>(validRow(r) ? r : 0)];
}

void GbhBindingRows::setControlsVisible(int r, bool visible) {
    GbhChannelRow& row = rows_[static_cast<std::size_t>(r)];
    row.controlsVisible = visible;
    if (!visible) row.value.clear();
}

// Leaves itemVisible as it is, so the row still offers its item list; hideRowEntirely hides that
// too.
void GbhBindingRows::clearRow(int r) {
    GbhChannelRow& row = rows_[static_cast<std::size_t>(r)];
    row.item = -1;
    row.wordIndex = 0;
    row.wordLocked = false;
    row.scaleIndex = 0;
    row.systemIndex = 0;
    row.unit.clear();
    setControlsVisible(r, false);
}

void GbhBindingRows::hideRowEntirely(int r) {
    clearRow(r);
    rows_[static_cast<std::size_t>(r)].itemVisible = false;
}

void GbhBindingRows::setChSetting(int r, const std::string& setting) {
    if (!validRow(r)) return;
    GbhChannelRow& row = rows_[static_cast<std::size_t>(r)];
    row.itemVisible = true;

    const std::vector<std::string> fields = SplitFields(setting);
    // A text without exactly four fields, or with a word count other than 1 or 2, leaves an empty
    // row that still shows its item list.
    if (fields.size() != 4) return clearRow(r);
    int words = FieldValue(fields[1]);
    if (words != 1 && words != 2) return clearRow(r);

    const GbhItemTable& table = GbhItemTable::instance();
    const int item = table.findByItemRegister(FieldValue(fields[0]));
    if (item > 0) {
        row.item = item;
        row.unit = table.ItemUnit(item);
        setControlsVisible(r, true);
    } else {
        // An unknown register leaves the row without an item and counted as one word.
        row.item = -1;
        row.unit.clear();
        words = 1;
        setControlsVisible(r, false);
    }

    row.wordIndex = words - 1;
    // An item of one word keeps word index 0 whatever the text asked, so "12;2;1;0" for such an
    // item reads as one word.
    row.wordLocked = row.bound() && table.ItemWords(row.item) == 1;
    if (row.wordLocked) row.wordIndex = 0;

    const int scale = FieldValue(fields[3]);
    row.scaleIndex = scale >= 0 && scale <= 3 ? scale : 0;

    const int system = FieldValue(fields[2]);
    // Systems in the text count from 1: a system field of 1 selects index 0, and 0 or anything
    // above the system count leaves none (-1).
    row.systemIndex = system >= 1 && system <= systemCount_ ? system - 1 : -1;
}

void GbhBindingRows::setBinding() {
    int r = 0;
    for (const std::string& entry : BindInfo) {
        if (r >= kRows) break;
        setChSetting(r, entry);
        GbhChannelRow& row = rows_[static_cast<std::size_t>(r)];
        // A two-word binding takes this row and the one below, which is hidden so the next text
        // lands two rows down. For example, texts A (one word), B (two words) and then an unbound
        // one fill rows 0, 1 and 3. Row 2 is hidden, and so is every row from 4 on.
        if (row.twoWords()) {
            if (r < kRows - 1) {
                // The second word of the binding: only its data word stays.
                hideRowEntirely(r + 1);
                r += 2;
                continue;
            }
            row.wordIndex = 0;  // the last row has no row below for a second word
        }
        if (!row.bound()) {
            ++r;  // the first free row keeps its empty item list
            break;
        }
        ++r;
    }
    for (; r < kRows; ++r) hideRowEntirely(r);
}

void GbhBindingRows::setBindInfo() {
    const GbhItemTable& table = GbhItemTable::instance();
    std::size_t k = 0;
    for (int r = 0; r < kRows; ++r) {
        const GbhChannelRow& row = rows_[static_cast<std::size_t>(r)];
        // Rows with a negative word index are skipped. The first row without an item ends the
        // list, so bindings below it are dropped and the later entries become kUnbound.
        if (row.wordIndex < 0) continue;
        if (!row.bound()) break;
        // Item register 40, word index 1, system index 0 and scale 2 give "40;2;1;2". A system
        // index of -1 is written as 0, which setChSetting reads back as none.
        BindInfo[k++] = std::to_string(table.ItemRegister(row.item)) + ";" + std::to_string(row.wordIndex + 1) +
                        ";" + std::to_string(row.systemIndex + 1) + ";" + std::to_string(row.scaleIndex);
        if (row.twoWords()) ++r;
    }
    for (; k < BindInfo.size(); ++k) BindInfo[k] = kUnbound;
}

void GbhBindingRows::rebuild() {
    // Rows go to texts first, so a row left without an item drops everything after it; the texts
    // then lay the rows out again.
    setBindInfo();
    setBinding();
}

void GbhBindingRows::cbItem_Click(int r, int index) {
    if (!validRow(r)) return;
    GbhChannelRow& row = rows_[static_cast<std::size_t>(r)];
    if (index >= 1 && index < GbhItemTable::kCount) {
        row.item = index;
        row.unit = GbhItemTable::instance().ItemUnit(index);
        setControlsVisible(r, true);
    } else {
        row.item = -1;
        setControlsVisible(r, false);
    }
    rebuild();
}

void GbhBindingRows::cbWordNum_Click(int r, int index) {
    if (!validRow(r) || (index != 0 && index != 1)) return;
    GbhChannelRow& row = rows_[static_cast<std::size_t>(r)];
    if (row.wordLocked || index == row.wordIndex) return;
    // Changing the word count clears the item of every row below, since where they sit depends on
    // how many rows this binding takes.
    for (int below = r + 1; below < kRows; ++below) {
        rows_[static_cast<std::size_t>(below)].item = -1;
        setControlsVisible(below, false);
    }
    row.wordIndex = index;
    if (row.bound()) {
        const int itemWords = GbhItemTable::instance().ItemWords(row.item);
        // The choice is held to the item's word count, so asking for two words on a one-word item
        // gives one.
        if (row.wordIndex + 1 > itemWords) row.wordIndex = itemWords - 1;
    }
    rebuild();
}

void GbhBindingRows::selectSystem(int r, int index) {
    if (!validRow(r)) return;
    rows_[static_cast<std::size_t>(r)].systemIndex = index >= 0 && index < systemCount_ ? index : -1;
}

void GbhBindingRows::selectScale(int r, int index) {
    if (!validRow(r)) return;
    // Out-of-range choices here store -1, while setChSetting falls back to scale 0.
    rows_[static_cast<std::size_t>(r)].scaleIndex = index >= 0 && index <= 3 ? index : -1;
}

void GbhBindingRows::setValue(int r, const std::string& text) {
    if (validRow(r)) rows_[static_cast<std::size_t>(r)].value = text;
}

std::string UploadedBindingText(const std::string& reply, const std::string& previous) {
    // An empty or refused reply keeps the previous text; otherwise the text after the colon is
    // used.
    if (reply.empty() || IsRefusal(reply)) return previous;
    return TextAfterColon(reply);
}

bool ShowsAsBinding(const std::string& text) { return SplitFields(text).size() == 4; }

}  // namespace talvo::screens

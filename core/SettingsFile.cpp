#include "core/SettingsFile.h"

#include <string>
#include <utility>

#include "core/CardSettings.h"
#include "core/Globals.h"
#include "core/SettingsFormat.h"
#include "platform/FileDialogFolder.h"
#include "platform/Services.h"

namespace talvo {

namespace {

void showError(const std::string& text) {
    if (auto* box = platform::services().messages) box->show(text, "", platform::MsgIcon::None);
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string& error) {
    platform::FileStore* store = platform::services().store;
    if (!store) {
        error = "No file can be read here.";
        return false;
    }
    return store->read(path, maxBytes, bytes, error);
}

bool SaveWholeFile(const std::string& path, const std::string& bytes, std::string& error) {
    platform::FileStore* store = platform::services().store;
    if (!store) {
        error = "No file can be saved here.";
        return false;
    }
    return store->save(path, bytes, error);
}

bool OpenSettingsFile() {
    std::string path;
    if (!platform::AskOpenPath(kSettingsFileFilter, path)) return false;

    std::string bytes;
    std::string error;
    SettingsRecords read;
    OlderLayouts older{};
    if (!ReadWholeFile(path, kMaxSettingsFileBytes, bytes, error) || !ParseSettingsFile(bytes, read, older, error)) {
        showError("Cannot load \"" + path + "\". " + error);
        return false;
    }
    // The file gives every setting what it holds; a record written for
    // another card than the one listed in its slot gives it nothing.
    for (int n = 1; n <= CardRecordTable::kCount; ++n) {
        CardRecord& record = *G().CardRecords.get(n);
        const CardRecord& fromFile = read[static_cast<std::size_t>(n - 1)];
        if (!FileRecordFits(n, fromFile)) {
            record.forgetSettings();
            record.FileType.clear();
            continue;
        }
        // What the record held for another card says nothing of this one.
        if (!SameCard(record.SettingsCard(), fromFile.FileType)) record.forgetSettings();
        TakeFileRecord(record, fromFile, n);
        // Only a file in the older layout is rearranged: one this program
        // wrote opens to exactly what it saved.
        if (older[static_cast<std::size_t>(n - 1)]) WidenSixteenChannelLayout(record);
    }
    G().FileLoaded = true;
    TellRecordsForOtherCards();
    return true;
}

void SaveSettingsFile() {
    std::string path;
    if (!platform::AskSavePath(kSettingsFileFilter, path)) return;

    // Checked after the dialog, which lets other handlers run: the records
    // written are the ones checked here.
    const std::string unsavable = FindUnsavableField(G().CardRecords);
    if (!unsavable.empty()) {
        showError(unsavable + " Nothing was saved.");
        return;
    }
    // Settings typed into a communication card's dialog before any dialog read
    // the card's name are the connected card's all the same: the file says so,
    // so that it opens to them again.
    CardRecordTable records = G().CardRecords;
    CardRecord& comm = *records.get(CardRecordTable::kCommCard);
    if (comm.CardType.empty() && comm.holdsSettings()) comm.CardType = CommCardOwner();
    std::string error;
    if (!SaveWholeFile(path, FormatSettingsFile(records), error)) showError("Cannot save \"" + path + "\". " + error);
}

}  // namespace talvo

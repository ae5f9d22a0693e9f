/*
 * Holds the run's single Globals and the main view the core code draws on, and routes reads and
 * writes of one setting through the record table. InitGlobals sets start-up values and the main
 * window's start state; ClearCardRecords empties every record before a new connection. TakeReply
 * and TakeFileField build the new setting from the one held now, so what it held before decides
 * the result.
 */
#include "core/Globals.h"

#include "core/MainView.h"

namespace talvo {

Globals& G() {
    static Globals g;
    return g;
}

namespace {
MainView* g_view = nullptr;
}

// Before setMainView gives a view, or after it is given nullptr, every call goes to a static
// MainViewState instead.
MainView& mainView() {
    static MainViewState fallback;
    return g_view ? *g_view : fallback;
}

void setMainView(MainView* view) { g_view = view; }

void InitGlobals() {
    Globals& g = G();
    g.CurCardNo = 0;
    g.ComPortNo = 1;
    g.StartingUp = true;
    g.CycReadOn = false;

    MainView& v = mainView();
    v.selectCardListEntry(0);
    v.setEnabled(MainControl::cmdComm, false);
    v.setEnabled(MainControl::CmdUpload, false);
    v.setEnabled(MainControl::cmdStart, false);
    v.setEnabled(MainControl::cmdStop, false);
    v.setSpecialSettingFrameVisible(false);
    v.setEnabled(MainControl::mnuConnectDisconnect, false);

    g.ZScaleMin = -32000;
    g.ZScaleMax = 32000;
    g.FScaleMin = -32000;
    g.FScaleMax = 32000;
    g.BiasMin = -320;
    g.BiasMax = 320;
    g.GainMin = -3.2;
    g.GainMax = 3.2;
}

void ClearCardRecords() {
    G().CardTypeUnread.fill(false);
    G().ListedModel.fill({});
    for (int n = 1; n <= CardRecordTable::kCount; ++n) {
        CardRecord* r = G().CardRecords.get(n);
        r->CardType.clear();
        r->FileType.clear();
        r->ModelRefused = false;
        r->forgetSettings();
    }
}

CardRecord* CurrentRecord() { return G().CardRecords.get(G().CurCardNo); }

CardRecord& CommCardRecord() { return *G().CardRecords.get(CardRecordTable::kCommCard); }

const HeldText& SettingOf(const SettingKey& k) { return G().CardRecords.setting(k); }

Held HeldOf(const SettingKey& k) { return SettingOf(k).held; }

void PutSetting(const SettingKey& k, const HeldText& t) { G().CardRecords.put(k, t); }

void SetHeldOf(const SettingKey& k, Held h) { G().CardRecords.setHeld(k, h); }

Held TakeReply(const SettingKey& k, const std::string& reply, bool shown, const ValueAnswers& answers) {
    // Copied rather than referenced, since PutSetting replaces the stored setting that FromReply
    // is judged against.
    const HeldText before = SettingOf(k);
    // Judged by the answer as the control shows it; the text stays for the caller.
    HeldText t = HeldText::FromReply(before, reply, shown ? std::optional(TextAfterColon(reply)) : std::nullopt, answers);
    // The text FromReply made is dropped and the previous one restored; the caller puts the text
    // itself.
    t.text = before.text;
    PutSetting(k, t);
    return t.held;
}

void TakeFileField(const SettingKey& k, const std::string& field) {
    PutSetting(k, HeldText::FromFile(SettingOf(k), field));
}

}  // namespace talvo

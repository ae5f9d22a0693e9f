/*
 * Keeps the four enable rules in one fixed table and runs them on a WirelessControls copy. RuleRow
 * picks a row by the EnableRule value's position. ApplyEnableRule compares the source list's
 * current entry with the row's entry to choose one of the two effect arrays, then applies that
 * array's first effectCount effects. RuleOnSelect says which rule, if any, a list's selection runs
 * for the given model and firmware level.
 */
#include "screens/wireless/WirelessRules.h"

#include <cstddef>

namespace talvo::wireless {

namespace {

using C = WControl;
using R = EnableRule;

// The rows must stay in EnableRule order, because RuleRow indexes the array by the enum's value.
// The List_W_flag row repeats its one effect, and its effectCount of 1 leaves the second copy
// unused.
const std::array<EnableRuleRow, 4> kRules = {{
    {R::List_W_flag, C::List_W_flag, 0,
     {{{C::modTimer, false, -1}, {C::modTimer, false, -1}}},
     {{{C::modTimer, true, -1}, {C::modTimer, true, -1}}},
     1},
    {R::FixNetworkFlag, C::FixNetworkFlag, 0,
     {{{C::ShortAddress2, false, -1}, {C::SetDetour, false, -1}}},
     {{{C::ShortAddress2, true, -1}, {C::SetDetour, true, -1}}},
     2},
    {R::List_M_Mode, C::List_M_Mode, 1,
     {{{C::List_M_DataMode, false, 0}, {C::List_M_WEPort, false, 1}}},
     {{{C::List_M_DataMode, true, -1}, {C::List_M_WEPort, true, -1}}},
     2},
    {R::List_W_Scale, C::List_W_Scale, 3,
     {{{C::movementMode, true, -1}, {C::NetworkJointMode, false, 0}}},
     {{{C::movementMode, false, 0}, {C::NetworkJointMode, true, -1}}},
     2},
}};

}  // namespace

const EnableRuleRow& RuleRow(EnableRule rule) { return kRules[static_cast<std::size_t>(rule)]; }

void ApplyEnableRule(EnableRule rule, WirelessControls& controls) {
    const EnableRuleRow& row = RuleRow(rule);
    // Example: List_M_Mode at entry 1 takes onEntry, which sets List_M_DataMode to entry 0 and
    // List_M_WEPort to entry 1, both disabled. Any other entry, including -1 for no selection,
    // takes otherwise.
    const auto& effects = controls.Entry(row.source) == row.entry ? row.onEntry : row.otherwise;
    for (int i = 0; i < row.effectCount; ++i) {
        const RuleEffect& e = effects[static_cast<std::size_t>(i)];
        controls.Enabled(e.target) = e.enabled;
        if (e.select >= 0) controls.Entry(e.target) = e.select;
    }
}

std::optional<EnableRule> RuleOnSelect(WirelessModel m, int firmwareLevel, WControl list) {
    switch (list) {
    case C::List_W_flag: return R::List_W_flag;
    case C::FixNetworkFlag: return R::FixNetworkFlag;
    case C::List_M_Mode:
        if (HasControl(m, list)) return R::List_M_Mode;
        return std::nullopt;
    case C::List_W_Scale:
        if (HasNewFirmwareOptions(m, firmwareLevel)) return R::List_W_Scale;
        return std::nullopt;
    default: return std::nullopt;
    }
}

}  // namespace talvo::wireless

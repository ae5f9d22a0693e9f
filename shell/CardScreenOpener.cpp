/*
 * Asks the dispatch which screen serves a model code and has that screen open the card; every
 * other case shows the empty-slot screen.
 */
#include "shell/CardScreenOpener.h"

#include "core/CardDispatch.h"
#include "core/Globals.h"
#include "ui/ChildForms.h"
#include "ui/OpenableScreen.h"

namespace talvo::shell {

void OpenCardScreen(const std::string& typeCode) {
    const ScreenSpec* spec = DispatchCardType(typeCode);
    if (spec && std::string(spec->code) != "NONE") {
        // A screen that is not an OpenableScreen falls back to the empty-slot screen too.
        if (auto* s = dynamic_cast<ui::OpenableScreen*>(ui::childForms().screen(spec->code))) {
            s->openCard(typeCode, *spec);
            return;
        }
    }
    G().CurFormType = "NONE";
    ui::ShowChildForm("NONE");
}

}  // namespace talvo::shell

/*
 * Owns the program's twelve windows. Each window is built with the shared context, its pointer
 * stored in its slot of context.forms, and its ownership kept in creation order. The login comes
 * first; the other eleven follow at once or later through CreateRest. Teardown marks the context
 * as ending, destroys the windows newest first, and then resets every slot.
 */
#include "ui/startup.h"

#include "ui/Unit1.h"
#include "ui/Unit11.h"
#include "ui/Unit12.h"
#include "ui/Unit13.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit7.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"

namespace ui {

// The slot is filled only after the window's constructor returns.
template <class Form, class Slot> void GuideWindows::Create(Slot& slot) {
    auto window = std::make_unique<Form>(context_);
    slot = window.get();
    windows_.push_back(std::move(window));
}

GuideWindows::GuideWindows(GuideContext& context, Creation creation) : context_(context) {
    // The order is fixed: it is also the order in which the settings file is read.
    Create<TForm2>(context.forms.Form2);
    if (creation == Creation::All) {
        CreateRest();
    }
}

void GuideWindows::CreateRest() {
    Forms& f = context_.forms;
    // Form11 is the first window CreateRest makes, so a filled slot means the rest already exist.
    if (f.Form11) {
        return;
    }
    Create<TForm11>(f.Form11);
    Create<TForm3>(f.Form3);
    Create<TForm4>(f.Form4);
    Create<TForm5>(f.Form5);
    Create<TForm6>(f.Form6);
    Create<TForm13>(f.Form13);
    Create<TForm12>(f.Form12);
    Create<TForm9>(f.Form9);
    Create<TForm1>(f.Form1);
    Create<TForm7>(f.Form7);
    Create<TForm8>(f.Form8);
}

GuideWindows::~GuideWindows() {
    // Set before the first window is destroyed, so it already reads true during every window's
    // destruction.
    context_.ending = true;
    while (!windows_.empty()) {
        // pop_back destroys the newest window first: Form8 goes first and Form2 last.
        windows_.pop_back();
    }
    context_.forms = Forms{};
}

void GuideWindows::ShowLogin() {
    context_.forms.Form2->show();
}

} // namespace ui

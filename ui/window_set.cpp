/*
 * Owns every guide window in windows_ and keeps a typed, non-owning pointer to each for lookup by
 * Screen. CreateLogin must run before ShowLogin; CreateRest builds the remaining windows once, in
 * a fixed order. Leave finds the route for a window and exit, works out the target, showing the
 * remembered opener for ShowOpener routes, and shows or hides windows as the route's move says.
 * Along the way it records which role window opened each chooser. TestToEdit and ChosenTestFile
 * pass values from the catalogue and the choosers to the windows that ask for them.
 */
#include "ui/window_set.h"

#include "ui/assistant_window.h"
#include "ui/cover_editor.h"
#include "ui/exam_session_window.h"
#include "ui/exam_test_chooser.h"
#include "ui/login_window.h"
#include "ui/registration_window.h"
#include "ui/routes.h"
#include "ui/student_window.h"
#include "ui/teacher_window.h"
#include "ui/test_catalogue.h"
#include "ui/test_wizard.h"
#include "ui/trial_session_window.h"
#include "ui/trial_test_chooser.h"

#include <stdexcept>

namespace ui {

WindowSet::WindowSet(GuideContext& context) : context_(context) {}

WindowSet::~WindowSet() {
    context_.ending = true;
    // pop_back destroys the windows in reverse order of creation, so the last created goes first.
    while (!windows_.empty()) {
        windows_.pop_back();
    }
}

// windows_ owns the window; slot only points at it.
template <class Kind> void WindowSet::Create(Kind*& slot) {
    auto window = std::make_unique<Kind>(context_, *this);
    slot = window.get();
    windows_.push_back(std::move(window));
}

void WindowSet::CreateLogin() {
    // Calling it again keeps the existing login window.
    if (!login_) {
        Create(login_);
    }
}

void WindowSet::CreateRest() {
    // A second call creates nothing, so each window exists once.
    if (allCreated_) {
        return;
    }
    CreateLogin();
    // The order is fixed: it is also the order in which the settings file is read.
    Create(assistant_);
    Create(coverEditor_);
    Create(catalogue_);
    Create(wizard_);
    Create(student_);
    Create(trialChooser_);
    Create(trialSession_);
    Create(registration_);
    Create(teacher_);
    Create(examChooser_);
    Create(examSession_);
    allCreated_ = true;
}

void WindowSet::CreateAll() {
    CreateLogin();
    CreateRest();
}

void WindowSet::ShowLogin() {
    login_->show();
}

QWidget* WindowSet::Window(Screen screen) const {
    switch (screen) {
    case Screen::Login:
        return login_;
    case Screen::Registration:
        return registration_;
    case Screen::Teacher:
        return teacher_;
    case Screen::Assistant:
        return assistant_;
    case Screen::Student:
        return student_;
    case Screen::CoverEditor:
        return coverEditor_;
    case Screen::TestCatalogue:
        return catalogue_;
    case Screen::TestWizard:
        return wizard_;
    case Screen::ExamChooser:
        return examChooser_;
    case Screen::TrialChooser:
        return trialChooser_;
    case Screen::ExamSession:
        return examSession_;
    case Screen::TrialSession:
        return trialSession_;
    }
    return nullptr;
}

void WindowSet::Leave(Screen from, Exit exit) {
    const auto route = FindRoute(from, exit);
    if (!route) {
        // Every window and exit pair is expected to have a route; one without a route is a
        // programming error, not a user error.
        throw std::logic_error("WindowSet: a window left by a way it does not have");
    }
    QWidget* here = Window(from);
    Screen to = route->to;
    // A ShowOpener route goes to the remembered opener when there is one, otherwise to the route's
    // own target.
    if (route->move == Move::ShowOpener) {
        const auto opener = openers_.find(from);
        if (opener != openers_.end()) {
            to = opener->second;
        }
    }
    if (to == Screen::TrialChooser || to == Screen::ExamChooser) {
        // A chooser returns to the role window it was opened from; a session going back to
        // its chooser leaves that as it was.
        if (from == Screen::Assistant || from == Screen::Student) {
            openers_[to] = from;
        }
    }
    QWidget* next = Window(to);
    // ShowThenHide shows the next window before hiding this one, HideThenShow the reverse; Show
    // and ShowOpener leave this window visible.
    switch (route->move) {
    case Move::ShowThenHide:
        next->show();
        here->hide();
        break;
    case Move::HideThenShow:
        here->hide();
        next->show();
        break;
    case Move::Show:
    case Move::ShowOpener:
        next->show();
        break;
    case Move::EndProgram:
        context_.EndProgram();
        break;
    }
}

QString WindowSet::TestToEdit() const {
    return catalogue_->TestToEdit();
}

QString WindowSet::ChosenTestFile(Screen session) const {
    switch (session) {
    case Screen::ExamSession:
        return examChooser_->ChosenTestFile();
    case Screen::TrialSession:
        return trialChooser_->ChosenTestFile();
    default:
        // Any screen other than the two session windows is a logic_error.
        throw std::logic_error("WindowSet: only a session window runs a chosen test");
    }
}

} // namespace ui

/*
 * Holds the program's window navigation as one constant table. Each route pairs a window and a way
 * out of it with the next window and the order in which the two trade places. Routes exposes the
 * whole table as a read-only span, and FindRoute looks up one entry by a linear scan.
 */
#include "ui/routes.h"

#include <algorithm>
#include <array>

namespace ui {
namespace {

using enum Screen;
using enum Move;

// Each from and exit pair appears exactly once, so FindRoute never has to choose between two
// entries. EndProgram routes name their own window as `to`. Both choosers' Closed routes name
// Student only as the fallback for ShowOpener: the assistant also opens the trial chooser, and
// closing it then returns to the assistant window.
constexpr std::array kRoutes{
    // The login leads to the role of the password; the teacher's window shows before the
    // login goes. Closing the login, or any role window, ends the program.
    Route{Login, Exit::TeacherPassword, Teacher, ShowThenHide},
    Route{Login, Exit::AssistantPassword, Assistant, HideThenShow},
    Route{Login, Exit::StudentPassword, Student, HideThenShow},
    Route{Login, Exit::Registration, Registration, HideThenShow},
    Route{Login, Exit::Closed, Login, EndProgram},
    Route{Registration, Exit::Done, Login, HideThenShow},
    Route{Registration, Exit::Closed, Login, Show},

    Route{Teacher, Exit::CoverEditor, CoverEditor, HideThenShow},
    Route{Teacher, Exit::TestCatalogue, TestCatalogue, ShowThenHide},
    Route{Teacher, Exit::Closed, Teacher, EndProgram},
    Route{CoverEditor, Exit::Done, Teacher, HideThenShow},
    Route{CoverEditor, Exit::Closed, Teacher, Show},
    Route{TestCatalogue, Exit::AddTest, TestWizard, HideThenShow},
    Route{TestCatalogue, Exit::EditTest, TestWizard, HideThenShow},
    Route{TestCatalogue, Exit::Closed, Teacher, Show},
    // The wizard leads back when it is done, cancelled or closed alike.
    Route{TestWizard, Exit::Done, TestCatalogue, HideThenShow},

    Route{Assistant, Exit::TrialTests, TrialChooser, ShowThenHide},
    Route{Assistant, Exit::Closed, Assistant, EndProgram},
    Route{Student, Exit::TrialTests, TrialChooser, ShowThenHide},
    Route{Student, Exit::ExamTests, ExamChooser, ShowThenHide},
    Route{Student, Exit::Closed, Student, EndProgram},

    Route{ExamChooser, Exit::TestPicked, ExamSession, ShowThenHide},
    Route{ExamChooser, Exit::Closed, Student, ShowOpener},
    Route{TrialChooser, Exit::TestPicked, TrialSession, ShowThenHide},
    Route{TrialChooser, Exit::Closed, Student, ShowOpener},
    Route{ExamSession, Exit::Done, ExamChooser, HideThenShow},
    Route{ExamSession, Exit::Closed, ExamChooser, Show},
    Route{TrialSession, Exit::Done, TrialChooser, HideThenShow},
    Route{TrialSession, Exit::Closed, TrialChooser, Show},
};

} // namespace

// The span views the static array, so it stays valid for the whole run of the program.
std::span<const Route> Routes() {
    return kRoutes;
}

// The scan takes the first entry whose window and exit both match. For example, (Teacher,
// Exit::TestCatalogue) gives TestCatalogue with ShowThenHide. (TestWizard, Exit::Closed) gives
// nullopt, because the wizard has only a Done route.
std::optional<Route> FindRoute(Screen from, Exit exit) {
    const auto* found = std::find_if(kRoutes.begin(), kRoutes.end(), [&](const Route& route) {
        return route.from == from && route.exit == exit;
    });
    if (found == kRoutes.end()) {
        return std::nullopt;
    }
    return *found;
}

} // namespace ui

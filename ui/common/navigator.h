#pragma once
// The road between the windows as a window sees it: it names itself and the way it is
// left by, and the window set (which owns all twelve) shows what comes next. No window
// knows another.

#include <QString>

namespace ui {

/// The twelve windows.
enum class Screen {
    Login,
    Registration,
    Teacher,
    Assistant,
    Student,
    CoverEditor,
    TestCatalogue,
    TestWizard,
    ExamChooser,
    TrialChooser,
    ExamSession,
    TrialSession,
};

/// The ways out of a window.
enum class Exit {
    TeacherPassword,   ///< the login's "Ввод" with the teacher's password
    AssistantPassword, ///< ... with the assistant's
    StudentPassword,   ///< ... with any other
    Registration,      ///< the login's "Регистрация"
    CoverEditor,       ///< the teacher's "Редактировать обложку"
    TestCatalogue,     ///< the teacher's "Тесты"
    AddTest,           ///< the catalogue's "Добавить тест"
    EditTest,          ///< the catalogue's "Изменить тест"
    TrialTests, ///< "Пробное тестирование" (and the assistant's "Тестирование")
    ExamTests,  ///< the student's "Тестирование"
    TestPicked, ///< a chooser's test picked
    Done,       ///< the window's own way back: registered, cover saved, wizard done,
                ///< "Вернуться к списку тестов"
    Closed,     ///< the window's close box
};

class Navigator {
public:
    /// Whether every window exists yet (the program creates the others right after the
    /// login is on screen).
    virtual bool AllWindowsCreated() const = 0;
    /// Leaves a window by one of its ways and shows the window the road leads to, or ends
    /// the program where the road ends.
    virtual void Leave(Screen from, Exit exit) = 0;
    /// The test picked in the chooser a session window belongs to (TestName + ".tst").
    virtual QString ChosenTestFile(Screen session) const = 0;
    /// The TestName the catalogue's "Изменить тест" opened the wizard with; empty when the
    /// wizard opens for a new test.
    virtual QString TestToEdit() const = 0;

protected:
    ~Navigator() = default;
};

} // namespace ui

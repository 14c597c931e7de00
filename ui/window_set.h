#pragma once
// The twelve windows of the road, created once in their fixed order and owned here, and
// the results window, made when first asked for; and the road between them: a window says
// how it is left, and the window set shows what comes next (routes.h). Start-up creates
// the login first and shows it, then the others.

#include "ui/common/guide_context.h"
#include "ui/common/navigator.h"

#include <map>
#include <memory>
#include <vector>

class QWidget;

namespace ui {

class GuideWindow;
class LoginWindow;
class RegistrationWindow;
class TeacherWindow;
class AssistantWindow;
class StudentWindow;
class CoverEditor;
class TestCatalogue;
class TestWizard;
class ExamTestChooser;
class TrialTestChooser;
class ExamSessionWindow;
class TrialSessionWindow;
class ResultsWindow;

class WindowSet final : public Navigator {
public:
    /// No window yet: CreateLogin and CreateRest make them.
    explicit WindowSet(GuideContext& context);
    /// Destroys the windows in the reverse order; no handler runs meanwhile.
    ~WindowSet();

    WindowSet(const WindowSet&) = delete;
    WindowSet& operator=(const WindowSet&) = delete;

    /// Creates the login window, the first of the start-up order; its creation step reads
    /// the settings file.
    void CreateLogin();
    /// Creates the other eleven windows in their order, each running its creation step;
    /// does nothing once they exist. The program runs it right after the login is on
    /// screen, so the login appears without waiting for the others.
    void CreateRest();
    /// Both: every window now.
    void CreateAll();
    /// Shows the login window, the main window of the program.
    void ShowLogin();

    bool AllWindowsCreated() const override { return allCreated_; }
    void Leave(Screen from, Exit exit) override;
    QString ChosenTestFile(Screen session) const override;
    QString TestToEdit() const override;
    void ShowResults() override;

    /// How many windows exist so far.
    int CreatedCount() const { return static_cast<int>(windows_.size()); }

    LoginWindow* Login() const { return login_; }
    RegistrationWindow* Registration() const { return registration_; }
    TeacherWindow* Teacher() const { return teacher_; }
    AssistantWindow* Assistant() const { return assistant_; }
    StudentWindow* Student() const { return student_; }
    CoverEditor* Cover() const { return coverEditor_; }
    TestCatalogue* Catalogue() const { return catalogue_; }
    TestWizard* Wizard() const { return wizard_; }
    ExamTestChooser* ExamChooser() const { return examChooser_; }
    TrialTestChooser* TrialChooser() const { return trialChooser_; }
    ExamSessionWindow* ExamSession() const { return examSession_; }
    TrialSessionWindow* TrialSession() const { return trialSession_; }

    /// The results window; none before it is first asked for.
    ResultsWindow* Results() const { return results_.get(); }

    /// The window of a screen; none before it is created.
    QWidget* Window(Screen screen) const;

private:
    template <class Kind> void Create(Kind*& slot);

    GuideContext& context_;
    std::vector<std::unique_ptr<GuideWindow>> windows_; // in creation order
    bool allCreated_ = false;
    /// The role window each chooser was opened from.
    std::map<Screen, Screen> openers_;

    LoginWindow* login_ = nullptr;
    RegistrationWindow* registration_ = nullptr;
    TeacherWindow* teacher_ = nullptr;
    AssistantWindow* assistant_ = nullptr;
    StudentWindow* student_ = nullptr;
    CoverEditor* coverEditor_ = nullptr;
    TestCatalogue* catalogue_ = nullptr;
    TestWizard* wizard_ = nullptr;
    ExamTestChooser* examChooser_ = nullptr;
    TrialTestChooser* trialChooser_ = nullptr;
    ExamSessionWindow* examSession_ = nullptr;
    TrialSessionWindow* trialSession_ = nullptr;
    /// Made when first asked for: most sessions never open it.
    std::unique_ptr<ResultsWindow> results_;
};

} // namespace ui

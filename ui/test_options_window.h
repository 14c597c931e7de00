#pragma once
// The options of one test, opened from the test catalogue with "Параметры теста": shuffled
// questions and answers, the number of questions asked, the time limit. A window of the
// catalogue's own, modal to it; it saves into the options file beside the test.

#include "core/quiz/test_options.h"
#include "platform/platform.h"

#include <QDialog>

#include <filesystem>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class TestOptionsWindow final : public QDialog {
    Q_OBJECT
public:
    TestOptionsWindow(platform::Platform& desktop, QWidget* parent);

    /// Shows the options of a test of testQuestions questions, kept in optionsFile.
    void Open(const std::filesystem::path& optionsFile, const QString& testName, int testQuestions,
              const core::TestOptions& options);

    QCheckBox* ShuffleQuestionsBox() const { return shuffleQuestionsBox_; }
    QCheckBox* ShuffleAnswersBox() const { return shuffleAnswersBox_; }
    QLineEdit* QuestionCountEdit() const { return questionCountEdit_; }
    QLineEdit* TimeLimitEdit() const { return timeLimitEdit_; }
    QLabel* TestNameLabel() const { return testNameLabel_; }
    QPushButton* SaveButton() const { return saveButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }

private:
    /// "Сохранить": fields that do not make options are refused with a message and
    /// nothing is written; otherwise the file is written and the window closes.
    void Save();

    platform::Platform& desktop_;
    std::filesystem::path optionsFile_;
    int testQuestions_ = 0;

    QLabel* testNameLabel_;          // Label1: the test and how many questions it has
    QCheckBox* shuffleQuestionsBox_; // CheckBox1 "Перемешивать вопросы"
    QCheckBox* shuffleAnswersBox_;   // CheckBox2 "Перемешивать ответы"
    QLineEdit* questionCountEdit_;   // Edit1 "Число вопросов"
    QLineEdit* timeLimitEdit_;       // Edit2 "Ограничение времени, минут"
    QPushButton* saveButton_;        // Button1 "Сохранить"
    QPushButton* cancelButton_;      // Button2 "Отмена"
};

} // namespace ui

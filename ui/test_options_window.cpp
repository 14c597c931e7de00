/*
 * Builds the options dialog once. Open loads one test's options into it and remembers the options
 * file and the question count. Save checks the fields through core and writes the file. Open must
 * come before Save, because Save uses optionsFile_ and testQuestions_ as Open left them.
 */
#include "ui/test_options_window.h"

#include "platform/error_report.h"
#include "ui/common/widget_kit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <variant>

namespace ui {
namespace {

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& text) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(text);
    return box;
}

// Zero or less shows as an empty box, so the placeholder appears instead: a QuestionCount of 0
// shows "все", a TimeLimitMinutes of 0 shows "без ограничения".
QString NumberOrBlank(int value) {
    return value > 0 ? QString::number(value) : QString();
}

} // namespace

TestOptionsWindow::TestOptionsWindow(platform::Platform& desktop, QWidget* parent)
    : QDialog(parent), desktop_(desktop) {
    setObjectName(QStringLiteral("TestOptionsWindow"));
    setWindowTitle(QStringLiteral("Параметры теста"));
    // Blocks input to the parent window, the catalogue, while the dialog is up.
    setWindowModality(Qt::WindowModal);

    testNameLabel_ = MakeLabel(this, "Label1", QString());
    testNameLabel_->setWordWrap(true);
    testNameLabel_->setAccessibleDescription(QStringLiteral("Тест"));
    SetBold(testNameLabel_);
    shuffleQuestionsBox_ = MakeCheckBox(this, "CheckBox1", QStringLiteral("Перемешивать вопросы"));
    shuffleAnswersBox_ = MakeCheckBox(this, "CheckBox2", QStringLiteral("Перемешивать ответы"));
    questionCountEdit_ = MakeEdit(this, "Edit1", QString());
    questionCountEdit_->setPlaceholderText(QStringLiteral("все"));
    timeLimitEdit_ = MakeEdit(this, "Edit2", QString());
    timeLimitEdit_->setPlaceholderText(QStringLiteral("без ограничения"));
    QLabel* countCaption =
        MakeLabel(this, "Label2", QStringLiteral("Число вопросов"), questionCountEdit_);
    QLabel* limitCaption =
        MakeLabel(this, "Label3", QStringLiteral("Ограничение времени, минут"), timeLimitEdit_);
    saveButton_ = MakeButton(this, "Button1", QStringLiteral("Сохранить"));
    // Enter in either edit box presses "Сохранить".
    saveButton_->setDefault(true);
    cancelButton_ = MakeButton(this, "Button2", QStringLiteral("Отмена"));

    auto* fields = new QFormLayout;
    fields->addRow(countCaption, questionCountEdit_);
    fields->addRow(limitCaption, timeLimitEdit_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(testNameLabel_);
    layout->addWidget(shuffleQuestionsBox_);
    layout->addWidget(shuffleAnswersBox_);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(saveButton_, &QPushButton::clicked, this,
            [this] { platform::Guarded(desktop_, [this] { Save(); }); });
    // Cancel closes without writing anything; the next Open reloads the fields from the options it
    // is given.
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void TestOptionsWindow::Open(const std::filesystem::path& optionsFile, const QString& testName,
                             int testQuestions, const core::TestOptions& options) {
    optionsFile_ = optionsFile;
    testQuestions_ = testQuestions;
    testNameLabel_->setText(
        QStringLiteral("%1 (вопросов в тесте: %2)").arg(testName).arg(testQuestions));
    shuffleQuestionsBox_->setChecked(options.ShuffleQuestions);
    shuffleAnswersBox_->setChecked(options.ShuffleAnswers);
    questionCountEdit_->setText(NumberOrBlank(options.QuestionCount));
    timeLimitEdit_->setText(NumberOrBlank(options.TimeLimitMinutes));
    questionCountEdit_->setFocus();
    // open() shows the dialog modally but returns at once; saving happens later, in Save.
    open();
}

void TestOptionsWindow::Save() {
    const core::OptionsInput input{
        shuffleQuestionsBox_->isChecked(), shuffleAnswersBox_->isChecked(),
        questionCountEdit_->text().toStdString(), timeLimitEdit_->text().toStdString()};
    // The result holds either a refusal text or the checked TestOptions. The test's question count
    // is passed in so the requested count can be checked against it.
    const auto checked = core::CheckOptionsInput(input, testQuestions_);
    // On refusal the dialog stays open with the fields as typed, and the file is left untouched.
    if (const auto* refusal = std::get_if<std::string>(&checked)) {
        desktop_.ShowMessage(FromUtf8(*refusal));
        return;
    }
    core::SaveTestOptions(optionsFile_, std::get<core::TestOptions>(checked));
    // The dialog closes only after the file has been written.
    accept();
}

} // namespace ui

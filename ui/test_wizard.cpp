/*
 * Serves two modes, chosen again on every show by whether the navigator names a test to edit. When
 * adding, button clicks and the opening go through core::AuthoringWizard, and Carry acts on its
 * replies. When editing, they go through core::TestEditor, and Edited and ShowEdited act on its
 * refusals. In both modes Draft reads the fields into a QuestionDraft. Every exit goes through
 * Leave(Exit::Done), posted through the event loop when it happens while the window is still being
 * shown.
 */
#include "ui/test_wizard.h"

#include "core/errors/run_error.h"
#include "platform/error_report.h"
#include "ui/common/widget_kit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

TestWizard::TestWizard(GuideContext& context, Navigator& navigator)
    : GuideWindow(context, navigator, Screen::TestWizard, "Form5"), wizard_(context.appDir),
      editor_(context.appDir) {
    setWindowTitle(QStringLiteral("Добавление теста"));
    resize(640, 280);

    questionEdit_ = MakeEdit(this, "Edit2", QString());
    // Slot n gets edit name "Edit" + (n + 2): slot 1 is "Edit3", slot 5 is "Edit7".
    for (int slot = 1; slot <= kAnswerSlots; ++slot) {
        const QByteArray name = "Edit" + QByteArray::number(slot + 2);
        answerEdits_[Index(slot)] = MakeEdit(this, name.constData(), QString());
    }

    QLabel* numberCaption = MakeLabel(this, "Label1", QStringLiteral("Вопрос №"));
    questionNumber_ = MakeLabel(this, "Label8", QStringLiteral("1"));
    SetBold(numberCaption);
    SetBold(questionNumber_);
    QLabel* questionCaption = MakeLabel(this, "Label2", QStringLiteral("Вопрос"), questionEdit_);

    auto* grid = new QGridLayout;
    grid->addWidget(questionCaption, 0, 0);
    grid->addWidget(questionEdit_, 0, 1, 1, 2);
    for (int slot = 1; slot <= kAnswerSlots; ++slot) {
        const QString caption = QStringLiteral("%1 вариант ответа").arg(slot);
        // Caption names run "Label3" to "Label7" and mark names "CheckBox1" to "CheckBox5",
        // following the slot.
        const QByteArray labelName = "Label" + QByteArray::number(slot + 2);
        QLineEdit* answer = answerEdits_[Index(slot)];
        QLabel* answerCaption = MakeLabel(this, labelName.constData(), caption, answer);
        const QByteArray markName = "CheckBox" + QByteArray::number(slot);
        auto* mark = new QCheckBox(QStringLiteral("правильный"), this);
        mark->setObjectName(QLatin1String(markName));
        // Five boxes of the same caption: a screen reader names the answer each one marks.
        mark->setAccessibleName(QStringLiteral("правильный: ") + caption);
        rightMarks_[Index(slot)] = mark;
        grid->addWidget(answerCaption, slot, 0);
        grid->addWidget(answer, slot, 1);
        grid->addWidget(mark, slot, 2);
    }
    grid->setColumnStretch(1, 1);

    addButton_ = MakeButton(this, "Button1", QStringLiteral("Добавить"));
    previousButton_ = MakeButton(this, "PreviousButton", QStringLiteral("Назад"));
    previousButton_->setAccessibleName(QStringLiteral("Предыдущий вопрос"));
    nextButton_ = MakeButton(this, "NextButton", QStringLiteral("Далее"));
    nextButton_->setAccessibleName(QStringLiteral("Следующий вопрос"));
    newQuestionButton_ = MakeButton(this, "NewQuestionButton", QStringLiteral("Новый вопрос"));
    newQuestionButton_->setAccessibleName(QStringLiteral("Добавить новый вопрос в конец теста"));
    deleteQuestionButton_ =
        MakeButton(this, "DeleteQuestionButton", QStringLiteral("Удалить вопрос"));
    deleteQuestionButton_->setAccessibleName(QStringLiteral("Удалить этот вопрос из теста"));
    saveButton_ = MakeButton(this, "SaveButton", QStringLiteral("Сохранить"));
    saveButton_->setAccessibleName(QStringLiteral("Сохранить изменённый тест"));

    auto* heading = new QHBoxLayout;
    heading->addWidget(numberCaption);
    heading->addWidget(questionNumber_);
    heading->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(previousButton_);
    buttons->addWidget(nextButton_);
    buttons->addWidget(newQuestionButton_);
    buttons->addWidget(deleteQuestionButton_);
    buttons->addStretch();
    buttons->addWidget(saveButton_);
    buttons->addWidget(addButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);

    // The answers first, then the question, "Добавить", and the marks last.
    std::vector<QWidget*> tabOrder(answerEdits_.begin(), answerEdits_.end());
    tabOrder.push_back(questionEdit_);
    tabOrder.push_back(addButton_);
    tabOrder.insert(tabOrder.end(), rightMarks_.begin(), rightMarks_.end());
    // Links each widget to the next: 5 answers, the question, "Добавить" and 5 marks make 12
    // widgets and 11 setTabOrder calls.
    for (std::size_t i = 0; i + 1 < tabOrder.size(); ++i) {
        setTabOrder(tabOrder[i], tabOrder[i + 1]);
    }

    // The window is already on screen when a button is clicked, so any hand-over to the catalogue
    // happens at once.
    OnClick(addButton_, [this] { Carry(wizard_.Add(Draft()), HandOver::Now); });
    OnClick(previousButton_, [this] { Edited(editor_.Previous(Draft())); });
    OnClick(nextButton_, [this] { Edited(editor_.Next(Draft())); });
    OnClick(newQuestionButton_, [this] { Edited(editor_.Add(Draft())); });
    OnClick(deleteQuestionButton_, [this] { Edited(editor_.Delete()); });
    // A non-empty refusal keeps the window open with the edits in place; an empty one means the
    // test was written, which is confirmed before leaving.
    OnClick(saveButton_, [this] {
        const std::string refusal = editor_.Save(Draft());
        if (!refusal.empty()) {
            ctx_.platform.ShowMessage(FromUtf8(refusal));
            return;
        }
        ctx_.platform.ShowMessage(QString::fromUtf8(core::kTestSaved));
        Leave(Exit::Done);
    });
    // Starts in adding mode; FormShow sets the mode again on every show.
    SetEditing(false);
}

void TestWizard::FormShow() {
    const QString testName = navigator_.TestToEdit();
    // An empty name, as after "Добавить тест", means adding.
    SetEditing(!testName.isEmpty());
    if (editing_) {
        StartEditing(testName);
        return;
    }
    // The opening step of the adding wizard, whose prompts for name and count are asked here
    // through Carry.
    Carry(wizard_.Open(), HandOver::Queued);
}

void TestWizard::FormClose() {
    if (editing_) {
        // Closing drops the edits, as closing the wizard drops an unfinished test.
        Leave(Exit::Done);
        return;
    }
    // In adding mode the wizard decides what closing means, and its reply may report and lead back
    // to the catalogue.
    Carry(wizard_.Close(), HandOver::Now);
}

void TestWizard::SetEditing(bool editing) {
    editing_ = editing;
    setWindowTitle(editing ? QStringLiteral("Изменение теста")
                           : QStringLiteral("Добавление теста"));
    addButton_->setVisible(!editing);
    for (QPushButton* button :
         {previousButton_, nextButton_, newQuestionButton_, deleteQuestionButton_, saveButton_}) {
        button->setVisible(editing);
    }
}

void TestWizard::StartEditing(const QString& testName) {
    // Opening can throw core::RunError for a test that cannot be read. The leave is queued because
    // this runs while the window is being shown.
    try {
        editor_.Open(testName.toStdString());
    } catch (const core::RunError& e) {
        platform::ReportError(ctx_.platform, QString::fromUtf8(e.what()));
        LeaveQueued();
        return;
    }
    ShowEdited();
}

void TestWizard::ShowEdited() {
    const core::QuestionDraft& question = editor_.Current();
    // For example "3 из 10" for the third of ten questions.
    questionNumber_->setText(QStringLiteral("%1 из %2").arg(editor_.Number()).arg(editor_.Count()));
    questionEdit_->setText(FromUtf8(question.Question));
    for (int slot = 1; slot <= kAnswerSlots; ++slot) {
        answerEdits_[Index(slot)]->setText(FromUtf8(question.Answers[Index(slot)]));
        rightMarks_[Index(slot)]->setChecked(question.Marks[Index(slot)]);
    }
    // On the first question "Назад" is disabled, on the last "Далее" is; a one-question test has
    // both disabled.
    previousButton_->setEnabled(editor_.Number() > 1);
    nextButton_->setEnabled(editor_.Number() < editor_.Count());
    questionEdit_->setFocus();
}

void TestWizard::Edited(const std::string& refusal) {
    if (!refusal.empty()) {
        ctx_.platform.ShowMessage(FromUtf8(refusal));
        return;
    }
    ShowEdited();
}

void TestWizard::LeaveQueued() {
    // Posts the leave to the event loop, so it runs after the current show or handler has
    // returned, still inside Guard.
    QMetaObject::invokeMethod(
        this, [this] { Guard([this] { Leave(Exit::Done); }); }, Qt::QueuedConnection);
}

void TestWizard::Carry(core::WizardReply reply, HandOver handOver) {
    // Each reply may clear the fields, show notices and ask one prompt. The typed answer goes to
    // wizard_.Answer, whose reply is handled in the same way, until a reply asks nothing.
    for (;;) {
        if (reply.ClearFields) {
            ClearFields();
        }
        for (const auto& notice : reply.Notices) {
            const QString text = FromUtf8(notice.text);
            // Error notices go through ReportError; every other kind is a plain message.
            if (notice.kind == core::WizardNotice::Kind::Error) {
                platform::ReportError(ctx_.platform, text);
            } else {
                ctx_.platform.ShowMessage(text);
            }
        }
        if (reply.Ask == core::WizardPrompt::None) {
            break;
        }
        const QString answer = ctx_.platform.InputBox(
            QString::fromUtf8(core::kWizardCaption),
            QString::fromUtf8(core::AuthoringWizard::PromptText(reply.Ask)), QString());
        reply = wizard_.Answer(answer.toStdString());
    }
    // Only the last reply of the chain decides whether to leave for the catalogue.
    if (!reply.BackToCatalogue) {
        return;
    }
    if (handOver == HandOver::Queued) {
        LeaveQueued();
    } else {
        Leave(Exit::Done);
    }
}

core::QuestionDraft TestWizard::Draft() const {
    core::QuestionDraft draft;
    draft.Question = questionEdit_->text().toStdString();
    for (int slot = 1; slot <= kAnswerSlots; ++slot) {
        draft.Answers[Index(slot)] = answerEdits_[Index(slot)]->text().toStdString();
        draft.Marks[Index(slot)] = rightMarks_[Index(slot)]->isChecked();
    }
    return draft;
}

void TestWizard::ClearFields() {
    // Shows the wizard's question number alone, replacing any "n из m" text left from editing.
    questionNumber_->setText(QString::number(wizard_.QuestionNumber()));
    questionEdit_->clear();
    for (QLineEdit* edit : answerEdits_) {
        edit->clear();
    }
    for (QCheckBox* mark : rightMarks_) {
        mark->setChecked(false);
    }
    // Focus goes to the first answer, where the tab order begins.
    answerEdits_.front()->setFocus();
}

} // namespace ui

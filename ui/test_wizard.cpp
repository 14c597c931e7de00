#include "ui/test_wizard.h"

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
    : GuideWindow(context, navigator, Screen::TestWizard, "Form5"), wizard_(context.appDir) {
    setWindowTitle(QStringLiteral("Добавление теста"));
    resize(640, 280);

    questionEdit_ = MakeEdit(this, "Edit2", QString());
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

    auto* heading = new QHBoxLayout;
    heading->addWidget(numberCaption);
    heading->addWidget(questionNumber_);
    heading->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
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
    for (std::size_t i = 0; i + 1 < tabOrder.size(); ++i) {
        setTabOrder(tabOrder[i], tabOrder[i + 1]);
    }

    OnClick(addButton_, [this] { Carry(wizard_.Add(Draft()), HandOver::Now); });
}

void TestWizard::FormShow() {
    Carry(wizard_.Open(), HandOver::Queued);
}

void TestWizard::FormClose() {
    Carry(wizard_.Close(), HandOver::Now);
}

void TestWizard::Carry(core::WizardReply reply, HandOver handOver) {
    for (;;) {
        if (reply.ClearFields) {
            ClearFields();
        }
        for (const auto& notice : reply.Notices) {
            const QString text = FromUtf8(notice.text);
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
    if (!reply.BackToCatalogue) {
        return;
    }
    if (handOver == HandOver::Queued) {
        QMetaObject::invokeMethod(
            this, [this] { Guard([this] { Leave(Exit::Done); }); }, Qt::QueuedConnection);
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
    questionNumber_->setText(QString::number(wizard_.QuestionNumber()));
    questionEdit_->clear();
    for (QLineEdit* edit : answerEdits_) {
        edit->clear();
    }
    for (QCheckBox* mark : rightMarks_) {
        mark->setChecked(false);
    }
    answerEdits_.front()->setFocus();
}

} // namespace ui

/*
 * Authoring wizard window that only shows what core::AuthoringWizard decides. Opening, closing and
 * each "Добавить" press call one wizard method. Carry then acts on the reply: it clears the boxes,
 * shows notices and asks each prompt through an input box, feeding the answer back until no prompt
 * is left. The opening_ and leaveWhenShown_ flags let a reply that leads back to the catalogue
 * during opening wait until the window is really visible.
 */
#include "ui/Unit5.h"

#include "platform/error_report.h"
#include "ui/Unit4.h"
#include "ui/widget_kit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace ui {
namespace {

// Labels are plain text, so a caption is never read as markup. A buddy receives the caption as its
// accessible name, which is what a screen reader announces for the box.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    if (buddy) {
        label->setBuddy(buddy);
        buddy->setAccessibleName(text);
    }
    return label;
}

} // namespace

TForm5::TForm5(GuideContext& context) : GuideForm(context), wizard_(context.appDir) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Добавление теста"));
    resize(640, 280);

    Edit2 = MakeEdit(this, "Edit2", QString());
    Edit3 = MakeEdit(this, "Edit3", QString());
    Edit4 = MakeEdit(this, "Edit4", QString());
    Edit5 = MakeEdit(this, "Edit5", QString());
    Edit6 = MakeEdit(this, "Edit6", QString());
    Edit7 = MakeEdit(this, "Edit7", QString());
    // The arrays hold the addresses of the member pointers, so the loop below can assign Label3 to
    // Label7 and CheckBox1 to CheckBox5 by slot.
    const std::array<QLineEdit*, 5> answers{Edit3, Edit4, Edit5, Edit6, Edit7};
    std::array<QLabel**, 5> answerLabels{&Label3, &Label4, &Label5, &Label6, &Label7};
    std::array<QCheckBox**, 5> marks{&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4, &CheckBox5};

    Label1 = MakeLabel(this, "Label1", QStringLiteral("Вопрос №"), nullptr);
    Label8 = MakeLabel(this, "Label8", QStringLiteral("1"), nullptr);
    for (QLabel* heading : {Label1, Label8}) {
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
    }
    Label2 = MakeLabel(this, "Label2", QStringLiteral("Вопрос"), Edit2);

    auto* grid = new QGridLayout;
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(Edit2, 0, 1, 1, 2);
    for (int slot = 0; slot < 5; ++slot) {
        // For slot 0 the caption is "1 вариант ответа", the label Label3 and the box CheckBox1,
        // all on grid row 1. Slot 4 ends with Label7 and CheckBox5 on row 5, while row 0 holds the
        // question.
        const QString caption = QStringLiteral("%1 вариант ответа").arg(slot + 1);
        const QByteArray labelName = "Label" + QByteArray::number(slot + 3);
        *answerLabels[slot] = MakeLabel(this, labelName.constData(), caption, answers[slot]);
        const QByteArray markName = "CheckBox" + QByteArray::number(slot + 1);
        auto* mark = new QCheckBox(QStringLiteral("правильный"), this);
        mark->setObjectName(QLatin1String(markName));
        // Five boxes of the same caption: a screen reader names the answer each one marks.
        mark->setAccessibleName(QStringLiteral("правильный: ") + caption);
        *marks[slot] = mark;
        grid->addWidget(*answerLabels[slot], slot + 1, 0);
        grid->addWidget(answers[slot], slot + 1, 1);
        grid->addWidget(mark, slot + 1, 2);
    }
    // Only the answer column stretches, so labels and marks keep their natural width.
    grid->setColumnStretch(1, 1);

    Button1 = MakeButton(this, "Button1", QStringLiteral("Добавить"));

    auto* heading = new QHBoxLayout;
    heading->addWidget(Label1);
    heading->addWidget(Label8);
    heading->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);

    // The answers first, then the question, "Добавить", and the marks last.
    const std::array<QWidget*, 12> tabOrder{Edit3,     Edit4,     Edit5,     Edit6,
                                            Edit7,     Edit2,     Button1,   CheckBox1,
                                            CheckBox2, CheckBox3, CheckBox4, CheckBox5};
    // Each pair of neighbours is linked: 11 calls for 12 widgets.
    for (std::size_t i = 0; i + 1 < tabOrder.size(); ++i) {
        setTabOrder(tabOrder[i], tabOrder[i + 1]);
    }

    connect(Button1, &QPushButton::clicked, this, [this] { Guard([this] { Button1Click(); }); });
}

// The base class shows the window first; only then is a leave deferred during opening carried out.
// The flag is cleared beforehand, so the leave happens once.
void TForm5::setVisible(bool visible) {
    GuideForm::setVisible(visible);
    if (visible && leaveWhenShown_) {
        leaveWhenShown_ = false;
        HandTo(ctx_.forms.Form4);
    }
}

void TForm5::FormShow() {
    // Opening raises opening_ for the whole of Open and the Carry it starts, and lowers it on any
    // exit, an exception included, so Carry can tell that the window is still being shown.
    struct Opening {
        bool& flag;
        explicit Opening(bool& f) : flag(f) { flag = true; }
        ~Opening() { flag = false; }
    } opening(opening_);
    Carry(wizard_.Open());
}

void TForm5::FormClose() {
    Carry(wizard_.Close());
}

void TForm5::Button1Click() {
    Carry(wizard_.Add(Draft()));
}

void TForm5::Carry(core::WizardReply reply) {
    // The answer to a prompt gives a new reply, which the loop handles like the first: cleared
    // fields, notices, then possibly another prompt.
    for (;;) {
        if (reply.ClearFields) {
            ClearFields();
        }
        for (const auto& notice : reply.Notices) {
            const QString text = QString::fromStdString(notice.text);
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
    if (reply.BackToCatalogue) {
        // During FormShow the hand-over is only recorded, and setVisible performs it once the
        // window is up.
        if (opening_) {
            leaveWhenShown_ = true;
        } else {
            HandTo(ctx_.forms.Form4);
        }
    }
}

// The draft copies the question and the five answer slots with their marks in slot order, blank
// answers included.
core::QuestionDraft TForm5::Draft() const {
    core::QuestionDraft draft;
    draft.Question = Edit2->text().toStdString();
    const std::array<const QLineEdit*, 5> answers{Edit3, Edit4, Edit5, Edit6, Edit7};
    const std::array<const QCheckBox*, 5> marks{CheckBox1, CheckBox2, CheckBox3, CheckBox4,
                                                CheckBox5};
    for (std::size_t slot = 0; slot < answers.size(); ++slot) {
        draft.Answers[slot] = answers[slot]->text().toStdString();
        draft.Marks[slot] = marks[slot]->isChecked();
    }
    return draft;
}

void TForm5::ClearFields() {
    // The heading shows the wizard's current question number, so it moves on whenever a reply asks
    // for cleared fields.
    Label8->setText(QString::number(wizard_.QuestionNumber()));
    for (QLineEdit* edit : {Edit2, Edit3, Edit4, Edit5, Edit6, Edit7}) {
        edit->clear();
    }
    for (QCheckBox* mark : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5}) {
        mark->setChecked(false);
    }
    // Focus goes to the first answer box, where the tab order also starts.
    Edit3->setFocus();
}

} // namespace ui

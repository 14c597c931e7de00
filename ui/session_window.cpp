/*
 * Runs one test session on screen. When the window is shown it asks for a name and starts a
 * core::TestSession on the test file the chooser picked. Swop then shows each question, and
 * Resultat takes each answer, until the session leaves the Answering state and OutRes shows the
 * results. The five answer buttons and the digit keys 1 to 5 both reach Resultat with a 1-based
 * number. The same widgets are reused from session to session: ClearScreen resets them at every
 * start, and Button6 or closing the window drops the session and returns to the chooser.
 */
#include "ui/session_window.h"

#include "core/quiz/file_names.h"
#include "core/quiz/question_view.h"
#include "ui/test_chooser.h"
#include "ui/widget_kit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <array>

namespace ui {
namespace {

// Passes the length explicitly, because a string_view need not end in a null character.
QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr int kAnswerButtons = 5;
// The buttons are 120 pixels wide and their left edges are 152 pixels apart, so each gap is 32
// pixels (56 + 120 = 176; 208 − 176 = 32).
constexpr std::array<int, kAnswerButtons> kAnswerButtonLeft{56, 208, 360, 512, 664};
constexpr int kAnswerButtonTop = 448;
// Tops of Label2, Label3, Label4 and Label5, in that order, 56 pixels apart.
constexpr std::array<int, 4> kResultTop{64, 120, 176, 232};

QLabel* MakeLabel(QWidget* parent, const char* name, int left, int top) {
    auto* label = new QLabel(QLatin1String(name), parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    SetPixelFont(label, 24, true);
    // Sized to its text when a session sets one; measuring the design-time name here would
    // load the fonts before the login window shows.
    label->move(left, top);
    return label;
}

// Every text change goes through here, so the label is resized to its new text. A label made by
// MakeLabel has no size of its own until then.
void SetLabel(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

} // namespace

SessionWindow::SessionWindow(GuideContext& context, const char* objectName, core::SessionMode mode,
                             int resultLeft)
    : GuideForm(context), mode_(mode) {
    setObjectName(QLatin1String(objectName));
    setWindowTitle(QStringLiteral("Тестирование"));
    // The size is fixed because every child is placed at absolute coordinates.
    setFixedSize(850, 550);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // MS Sans Serif where the system has it; elsewhere the nearest family stands in.
    QFont formFont(QStringLiteral("MS Sans Serif"));
    formFont.setPixelSize(11);
    setFont(formFont);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(40, 48, 745, 369);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Memo1->setAccessibleName(QStringLiteral("Вопрос"));
    // This design-time text lasts only until FormShow clears the screen.
    Memo1->setPlainText(QStringLiteral("Memo1"));

    Label1 = MakeLabel(this, "Label1", 120, 8);
    // Holds pointers to the member pointers, so the loop can fill Button1 to Button5 in order.
    std::array<QPushButton**, kAnswerButtons> answers{&Button1, &Button2, &Button3, &Button4,
                                                      &Button5};
    for (int k = 0; k < kAnswerButtons; ++k) {
        const QByteArray name = "Button" + QByteArray::number(k + 1);
        auto* button = MakeButton(this, name.constData(), QStringLiteral("Вариант %1").arg(k + 1));
        SetPixelFont(button, 13, true);
        button->setGeometry(kAnswerButtonLeft[k], kAnswerButtonTop, 120, 41);
        *answers[k] = button;
        // k is captured by value and sent as k + 1, so Button1 answers 1 and Button5 answers 5.
        connect(button, &QPushButton::clicked, this,
                [this, k] { Guard([this, k] { Resultat(k + 1); }); });
    }
    Label2 = MakeLabel(this, "Label2", resultLeft, kResultTop[0]);
    Label3 = MakeLabel(this, "Label3", resultLeft, kResultTop[1]);
    Label4 = MakeLabel(this, "Label4", resultLeft, kResultTop[2]);
    Button6 = MakeButton(this, "Button6", QStringLiteral("Вернуться к списку тестов"));
    Button6->setGeometry(304, 280, 193, 41);
    Label5 = MakeLabel(this, "Label5", resultLeft, kResultTop[3]);
    // The results widgets stay hidden until OutRes shows them.
    for (QWidget* hidden : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3),
                            static_cast<QWidget*>(Label4), static_cast<QWidget*>(Label5),
                            static_cast<QWidget*>(Button6)}) {
        hidden->hide();
    }
    connect(Button6, &QPushButton::clicked, this, [this] { Guard([this] { Button6Click(); }); });
}

// number is 1-based and must be between 1 and 5. CBut loops over exactly that range, and
// keyPressEvent checks it before calling.
QPushButton* SessionWindow::AnswerButton(int number) const {
    const std::array<QPushButton*, kAnswerButtons> buttons{Button1, Button2, Button3, Button4,
                                                           Button5};
    return buttons[static_cast<std::size_t>(number - 1)];
}

void SessionWindow::ClearScreen() {
    SetLabel(Label1, QString());
    CBut(0);
    Memo1->show();
    for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3),
                       static_cast<QWidget*>(Label4), static_cast<QWidget*>(Label5),
                       static_cast<QWidget*>(Button6)}) {
        w->hide();
    }
    // Label5 keeps its old text while it is hidden; OutRes sets it again before showing it.
    for (QLabel* label : {Label2, Label3, Label4}) {
        SetLabel(label, QString());
    }
    Memo1->clear();
    // The question text uses the window's font at 10 points and the application's window text
    // colour, replacing whatever a previous session left.
    QFont memoFont = font();
    memoFont.setPointSize(10);
    Memo1->setFont(memoFont);
    QPalette palette = Memo1->palette();
    palette.setColor(QPalette::Text, QApplication::palette().color(QPalette::WindowText));
    Memo1->setPalette(palette);
    Label1->show();
}

void SessionWindow::FormShow() {
    QString name;
    // An empty reply from InputBox asks again, so a session never starts without a name.
    while (name.isEmpty()) {
        name = ctx_.platform.InputBox(QStringLiteral("Электронный учебник"),
                                      QStringLiteral("Введите ваше имя"), QString());
    }
    // Any earlier session is dropped and the screen cleared before Start, so Swop draws onto a
    // clean screen.
    session_.Drop();
    ClearScreen();
    const auto testFile =
        core::TestFileIn(ctx_.appDir, Chooser()->ChosenTestFile.toStdString(), "");
    session_.Start(testFile, name.toStdString(), mode_, core::MakeSessionGenerator());
    Swop();
}

void SessionWindow::Swop() {
    QStringList lines;
    // The question comes first, then one numbered line per answer, for example AnswerLine(1, …)
    // and AnswerLine(2, …), joined with newlines.
    if (session_.HasQuestion()) {
        lines << FromUtf8(session_.Question());
    }
    int number = 0;
    for (const auto answer : session_.Answers()) {
        lines << FromUtf8(core::AnswerLine(++number, answer));
    }
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    CBut(session_.AnswerCount());
    SetLabel(Label1, QString::fromStdString(session_.ProgressLine()));
}

void SessionWindow::CBut(int answerCount) {
    // Gives an optional set of five flags; nullopt means the engine does not know this count, and
    // the buttons are left unchanged.
    const auto enabled = core::TestSession::AnswerButtonsFor(answerCount);
    if (!enabled) {
        return;
    }
    for (int k = 0; k < kAnswerButtons; ++k) {
        AnswerButton(k + 1)->setEnabled((*enabled)[static_cast<std::size_t>(k)]);
    }
}

void SessionWindow::Resultat(int chosenAnswer) {
    // Clicks and digit keys outside the Answering state are ignored, for example once the results
    // are on screen.
    if (session_.State() != core::SessionState::Answering) {
        return;
    }
    // The engine moves on at once; the screen keeps the answered question until the
    // verdict is dismissed.
    const auto verdict = session_.TakeAnswer(chosenAnswer);
    // The verdict message blocks before the next question or the results appear.
    if (verdict) {
        ctx_.platform.ShowMessage(FromUtf8(*verdict));
    }
    Memo1->clear();
    // Answering the last question takes the session out of Answering, so the results screen
    // follows instead of another question.
    if (session_.State() == core::SessionState::Answering) {
        Swop();
    } else {
        OutRes();
    }
}

void SessionWindow::OutRes() {
    const core::SessionResults results = session_.Results();
    Memo1->clear();
    Memo1->hide();
    SetLabel(Label1, QString());
    // Turns the answer buttons off again while the results are shown.
    CBut(0);
    SetLabel(Label2, QString::fromStdString(results.StudentName));
    SetLabel(Label3, QString::fromStdString(results.RightAnswers));
    SetLabel(Label4, QString::fromStdString(results.Grade));
    SetLabel(Label5, QString::fromStdString(results.Percentage));
    for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3),
                       static_cast<QWidget*>(Label4), static_cast<QWidget*>(Label5),
                       static_cast<QWidget*>(Button6)}) {
        w->show();
    }
}

void SessionWindow::Button6Click() {
    // The session is dropped before control goes back to the chooser.
    session_.Drop();
    HandTo(Chooser());
}

// The window is already closing, so the chooser is only shown.
void SessionWindow::FormClose() {
    session_.Drop();
    Chooser()->show();
}

void SessionWindow::keyPressEvent(QKeyEvent* event) {
    // Qt's digit key codes are consecutive, so key 3 gives 3. Masking out KeypadModifier lets
    // keypad digits count, while any other modifier passes the key on.
    const int number = event->key() - Qt::Key_0;
    if (number >= 1 && number <= kAnswerButtons &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // click() does nothing on a disabled button.
        AnswerButton(number)->click();
        return;
    }
    GuideForm::keyPressEvent(event);
}

} // namespace ui

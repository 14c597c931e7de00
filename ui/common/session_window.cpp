/*
 * Runs one test session on a fixed 850 by 550 screen laid out at absolute positions: a question
 * view with five answer buttons and a progress line, result lines with a way back, and a time-left
 * line for a timed exam. FormShow asks the student's name, drops any earlier session, clears the
 * screen and starts a core::TestSession on the chosen test's file and options. Each answer goes to
 * the engine through TakeAnswer, which then shows the next question or the results. A platform
 * clock, made when first needed, calls ClockTick while an exam has a time limit. The last answer
 * and a timeout both reach ShowResults, which records an exam in the journal; leaving by the back
 * button or by closing records an exam left with answers given, drops the session and reports a
 * record that could not be written.
 */
#include "ui/common/session_window.h"

#include "core/errors/run_error.h"
#include "core/quiz/file_names.h"
#include "core/quiz/question_view.h"
#include "core/quiz/test_options.h"
#include "core/quiz/time_left.h"
#include "core/results/journal.h"
#include "platform/session_clock.h"
#include "ui/common/prompts.h"
#include "ui/common/widget_kit.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace ui {
namespace {

// Left edges of the five answer buttons, 152 pixels apart on one row; the four result lines stack
// 56 pixels apart.
constexpr std::array<int, SessionWindow::kAnswerButtons> kAnswerButtonLeft{56, 208, 360, 512, 664};
constexpr int kAnswerButtonTop = 448;
constexpr std::array<int, 4> kResultTop{64, 120, 176, 232};

/// A line of the screen in large bold type, at its place. Sized to its text when a session
/// sets one: measuring the design-time name here would load the fonts before the login
/// window shows.
QLabel* MakeScreenLine(QWidget* parent, const char* name, int left, int top) {
    QLabel* label = MakeLabel(parent, name, QLatin1String(name));
    SetPixelFont(label, 24, true);
    label->move(left, top);
    return label;
}

// adjustSize follows every text change because these lines sit at absolute positions with no
// layout to resize them.
void SetLine(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

} // namespace

SessionWindow::SessionWindow(GuideContext& context, Navigator& navigator, Screen screen,
                             const char* objectName, core::SessionMode mode, int resultLeft)
    : GuideWindow(context, navigator, screen, objectName), mode_(mode) {
    setWindowTitle(QStringLiteral("Тестирование"));
    setFixedSize(850, 550);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // MS Sans Serif where the system has it; elsewhere the nearest family stands in.
    QFont formFont(QStringLiteral("MS Sans Serif"));
    formFont.setPixelSize(11);
    setFont(formFont);

    questionView_ = new QPlainTextEdit(this);
    questionView_->setObjectName(QStringLiteral("Memo1"));
    questionView_->setGeometry(40, 48, 745, 369);
    questionView_->setReadOnly(true);
    questionView_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    questionView_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    questionView_->setAccessibleName(QStringLiteral("Вопрос"));
    // The view shows its object name until ClearScreen empties it at session start.
    questionView_->setPlainText(QStringLiteral("Memo1"));

    progressLabel_ = MakeScreenLine(this, "Label1", 120, 8);
    // Buttons are numbered from 1 and stored at index number - 1; the lambda copies number so each
    // button reports its own answer.
    for (int number = 1; number <= kAnswerButtons; ++number) {
        const QByteArray name = "Button" + QByteArray::number(number);
        auto* button = MakeButton(this, name.constData(), QStringLiteral("Вариант %1").arg(number));
        SetPixelFont(button, 13, true);
        button->setGeometry(kAnswerButtonLeft[static_cast<std::size_t>(number - 1)],
                            kAnswerButtonTop, 120, 41);
        answerButtons_[static_cast<std::size_t>(number - 1)] = button;
        OnClick(button, [this, number] { TakeAnswer(number); });
    }
    // resultLeft, given by the subclass, sets the left edge of all four result lines; the back
    // button's place is fixed.
    studentNameLabel_ = MakeScreenLine(this, "Label2", resultLeft, kResultTop[0]);
    rightAnswersLabel_ = MakeScreenLine(this, "Label3", resultLeft, kResultTop[1]);
    gradeLabel_ = MakeScreenLine(this, "Label4", resultLeft, kResultTop[2]);
    backToListButton_ = MakeButton(this, "Button6", QStringLiteral("Вернуться к списку тестов"));
    backToListButton_->setGeometry(304, 280, 193, 41);
    percentageLabel_ = MakeScreenLine(this, "Label5", resultLeft, kResultTop[3]);
    timeLeftLabel_ = MakeScreenLine(this, "Label6", 560, 8);
    timeLeftLabel_->setAccessibleDescription(QStringLiteral("Время до конца тестирования"));
    // The time-left line and the results start hidden, as ClearScreen leaves them for a new
    // session.
    timeLeftLabel_->hide();
    ShowResultLines(false);
    OnClick(backToListButton_, [this] { BackToList(); });
}

SessionWindow::~SessionWindow() = default;

void SessionWindow::ShowResultLines(bool shown) {
    for (QWidget* w :
         {static_cast<QWidget*>(studentNameLabel_), static_cast<QWidget*>(rightAnswersLabel_),
          static_cast<QWidget*>(gradeLabel_), static_cast<QWidget*>(percentageLabel_),
          static_cast<QWidget*>(backToListButton_)}) {
        w->setVisible(shown);
    }
}

void SessionWindow::ClearScreen() {
    StopClock();
    timeLeftLabel_->hide();
    SetLine(progressLabel_, QString());
    SetAnswerButtons(0);
    questionView_->show();
    ShowResultLines(false);
    for (QLabel* label : {studentNameLabel_, rightAnswersLabel_, gradeLabel_}) {
        SetLine(label, QString());
    }
    questionView_->clear();
    // Ten points, or the system's text size when the user has set it larger.
    QFont questionFont = font();
    // If the application font is sized in pixels, pointSizeF gives -1 and the ten points stand; a
    // 12-point system font gives 12.
    questionFont.setPointSizeF(std::max(10.0, QApplication::font().pointSizeF()));
    questionView_->setFont(questionFont);
    QPalette palette = questionView_->palette();
    // The question text takes the application's window-text colour rather than the view's own text
    // colour.
    palette.setColor(QPalette::Text, QApplication::palette().color(QPalette::WindowText));
    questionView_->setPalette(palette);
    progressLabel_->show();
}

void SessionWindow::FormShow() {
    RequiredText name;
    name.dialog = RequiredText::Dialog::InputBox;
    name.caption = QStringLiteral("Электронный учебник");
    name.prompt = QStringLiteral("Введите ваше имя");
    const QString student = AskUntilGiven(ctx_.platform, name);
    session_.Drop();
    ClearScreen();
    const QString chosen = navigator_.ChosenTestFile(WhichScreen());
    const std::string chosenName = chosen.toStdString();
    // The test name is what TestNameOf gives for the chosen file, or the chosen string itself when
    // it gives nothing; it goes into the journal line.
    testName_ = FromUtf8(core::TestNameOf(chosenName).value_or(chosenName));
    const auto testFile = core::TestFileIn(ctx_.appDir, chosenName, "");
    // Options that cannot be read leave the test as it is; the teacher hears of them in
    // the catalogue.
    const core::TestOptions options = core::ReadTestOptions(core::OptionsFileOf(testFile)).Options;
    session_.Start(testFile, student.toStdString(), mode_, core::MakeSessionGenerator(), options);
    ShowQuestion();
    questionView_->setFocus();
    // The clock starts only for an exam with a positive limit, after the first question is on
    // screen; other sessions keep Label6 hidden from ClearScreen.
    if (mode_ == core::SessionMode::Exam && options.TimeLimitMinutes > 0) {
        StartClock(options.TimeLimitMinutes);
    }
}

void SessionWindow::StartClock(int limitMinutes) {
    // One clock per window, made once and reused by later sessions.
    if (!clock_) {
        clock_ = ctx_.makeSessionClock();
    }
    timeLimit_ = std::chrono::minutes(limitMinutes);
    clock_->Start([this] { Guard([this] { ClockTick(); }); });
    // The full limit shows at once rather than waiting for the first tick.
    ShowTimeLeft(timeLimit_);
    timeLeftLabel_->show();
}

void SessionWindow::StopClock() {
    if (clock_) {
        clock_->Stop();
    }
    // A zero limit marks the session untimed; ClockTick and TimeIsUp both test it.
    timeLimit_ = std::chrono::milliseconds(0);
}

bool SessionWindow::TimeIsUp() const {
    // clock_ is read only when the limit is positive, and only StartClock sets a positive limit,
    // after making the clock.
    return timeLimit_.count() > 0 && clock_->Elapsed() >= timeLimit_;
}

void SessionWindow::ClockTick() {
    // A tick after the session stopped answering, or after the limit was reset, stops the clock
    // and does nothing else.
    if (session_.State() != core::SessionState::Answering || timeLimit_.count() == 0) {
        StopClock();
        return;
    }
    if (TimeIsUp()) {
        EndOnTimeOut();
        return;
    }
    // With a 20-minute limit and 5 minutes 30 seconds elapsed, 14 minutes 30 seconds go to
    // TimeLeftText.
    ShowTimeLeft(timeLimit_ - clock_->Elapsed());
}

void SessionWindow::ShowTimeLeft(std::chrono::milliseconds left) {
    SetLine(timeLeftLabel_, QStringLiteral("Осталось %1").arg(FromUtf8(core::TimeLeftText(left))));
}

// The zero time left stays on Label6 while the message is shown; ShowResults then hides it.
void SessionWindow::EndOnTimeOut() {
    StopClock();
    session_.EndOnTimeOut();
    ShowTimeLeft(std::chrono::milliseconds(0));
    ctx_.platform.ShowMessage(QStringLiteral("Время вышло"));
    ShowResults();
}

void SessionWindow::ShowQuestion() {
    QStringList lines;
    if (session_.HasQuestion()) {
        // The question's text comes first, then each answer on its own line, numbered from 1
        // through AnswerLine.
        lines << FromUtf8(session_.Question());
    }
    int number = 0;
    for (const auto answer : session_.Answers()) {
        lines << FromUtf8(core::AnswerLine(++number, answer));
    }
    questionView_->setPlainText(lines.join(QLatin1Char('\n')));
    SetAnswerButtons(session_.AnswerCount());
    SetLine(progressLabel_, FromUtf8(session_.ProgressLine()));
}

void SessionWindow::SetAnswerButtons(int answerCount) {
    const auto enabled = core::TestSession::AnswerButtonsFor(answerCount);
    if (!enabled) {
        return;
    }
    for (std::size_t k = 0; k < answerButtons_.size(); ++k) {
        answerButtons_[k]->setEnabled((*enabled)[k]);
    }
}

void SessionWindow::TakeAnswer(int chosenAnswer) {
    // A click or a digit key outside answering, as on the results screen, does nothing.
    if (session_.State() != core::SessionState::Answering) {
        return;
    }
    // An answer given once the time is up, before the clock's tick said so, is too late.
    if (TimeIsUp()) {
        EndOnTimeOut();
        return;
    }
    // The engine moves on at once; the screen keeps the answered question until the
    // verdict is dismissed.
    const auto verdict = session_.TakeAnswer(chosenAnswer);
    // A message appears only when the engine returns a verdict, and before the screen moves on.
    if (verdict) {
        ctx_.platform.ShowMessage(FromUtf8(*verdict));
    }
    questionView_->clear();
    if (session_.State() == core::SessionState::Answering) {
        ShowQuestion();
    } else {
        ShowResults();
    }
}

void SessionWindow::ShowResults() {
    StopClock();
    timeLeftLabel_->hide();
    // RecordExam runs before the results are read and leaves any failure in unsavedWhy_, which
    // ReportUnsaved shows once the results are on screen.
    RecordExam();
    const core::SessionResults results = session_.Results();
    questionView_->clear();
    questionView_->hide();
    SetLine(progressLabel_, QString());
    SetAnswerButtons(0);
    SetLine(studentNameLabel_, FromUtf8(results.StudentName));
    SetLine(rightAnswersLabel_, FromUtf8(results.RightAnswers));
    SetLine(gradeLabel_, FromUtf8(results.Grade));
    SetLine(percentageLabel_, FromUtf8(results.Percentage));
    ShowResultLines(true);
    // The answer buttons just lost the focus; the way back takes it.
    backToListButton_->setFocus();
    ReportUnsaved();
}

void SessionWindow::RecordExam() {
    // Cleared first, so a session that is not recorded carries no reason left from an earlier one.
    unsavedWhy_.clear();
    if (mode_ != core::SessionMode::Exam || !core::RecordingOn(ctx_.appDir)) {
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    // The local time is split into fields for the journal line.
    const core::RecordMoment when{date.year(), date.month(),  date.day(),
                                  time.hour(), time.minute(), time.second()};
    const std::string computer = ctx_.computerName.toStdString();
    try {
        core::AppendToJournal(
            ctx_.appDir, computer,
            core::SessionRecordLine(session_, when, computer, testName_.toStdString()));
    } catch (const core::RunError& error) {
        unsavedWhy_ = FromUtf8(error.what());
    }
}

void SessionWindow::ReportUnsaved() {
    if (!unsavedWhy_.isEmpty()) {
        ctx_.platform.ShowMessage(
            QStringLiteral("Результат не сохранён в журнале результатов (%1). Сообщите об этом "
                           "преподавателю.")
                .arg(unsavedWhy_));
    }
}

// Only a session still answering with at least one answer is recorded here; a finished one was
// already recorded by ShowResults, and one with no answers is not recorded.
void SessionWindow::RecordIfLeft() {
    unsavedWhy_.clear();
    if (session_.State() == core::SessionState::Answering && !session_.AnswersGiven().empty()) {
        RecordExam();
    }
}

void SessionWindow::BackToList() {
    // The record is written before Drop, since the journal line is built from session_.
    StopClock();
    RecordIfLeft();
    session_.Drop();
    ReportUnsaved();
    Leave(Exit::Done);
}

void SessionWindow::FormClose() {
    StopClock();
    RecordIfLeft();
    session_.Drop();
    ReportUnsaved();
    Leave(Exit::Closed);
}

void SessionWindow::keyPressEvent(QKeyEvent* event) {
    // Qt's digit keys are consecutive, so key 3 gives number 3; the keypad modifier is masked out
    // so keypad digits count too, while any other modifier passes the key to the base window.
    const int number = event->key() - Qt::Key_0;
    if (number >= 1 && number <= kAnswerButtons &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // click() does nothing on a disabled button.
        AnswerButton(number)->click();
        return;
    }
    GuideWindow::keyPressEvent(event);
}

} // namespace ui

// Every window at a large scale (QT_SCALE_FACTOR, 2 unless the run sets another) and with a
// larger system font: no text cut off, fixed-size windows grown to hold their controls,
// the question text as large as the system font.

#include "autotests/ui/support/accessibility_checks.h"
#include "autotests/ui/support/guide_fixture.h"
#include "ui/common/session_window.h"
#include "ui/exam_session_window.h"
#include "ui/exam_test_chooser.h"
#include "ui/login_window.h"
#include "ui/student_window.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace testing_support;

// Checks every program window at the scale set by QT_SCALE_FACTOR, which main fixes at 2 unless
// the run has already set it. For each of three system font sizes the test starts the guide,
// gathers clipped texts and fixed-size windows smaller than their minimum size hint into one list,
// and reports them together at the end. A second test sets a 20-point font, goes through login and
// the exam test list to a test without questions, and checks that the question view took that
// font. initTestCase saves the starting application font and cleanup restores it after each test
// function, so every run begins from the same font.
class LargeScaleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyWindow_showsItsTextsWhole_data();
    void everyWindow_showsItsTextsWhole();
    void questionText_followsTheSystemFont();
    void cleanup();

private:
    QFont systemFont_;
};

void LargeScaleTest::initTestCase() {
    systemFont_ = QApplication::font();
}

void LargeScaleTest::cleanup() {
    QApplication::setFont(systemFont_);
}

void LargeScaleTest::everyWindow_showsItsTextsWhole_data() {
    QTest::addColumn<double>("fontScale");
    QTest::newRow("system font") << 1.0;
    QTest::newRow("system font 150 %") << 1.5;
    QTest::newRow("system font 200 %") << 2.0;
}

void LargeScaleTest::everyWindow_showsItsTextsWhole() {
    QFETCH(double, fontScale);
    QFont font = systemFont_;
    // The font grows from the saved one: a 10-point system font becomes 15 points in the 150 %
    // row.
    font.setPointSizeF(systemFont_.pointSizeF() * fontScale);
    QApplication::setFont(font);
    GuideFixture guide;
    guide.Start();
    const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    // The login window's pixel ratio proves the scale took effect; main ensures the variable is
    // set.
    QCOMPARE(guide.Windows().Login()->devicePixelRatio(), scale);

    QStringList problems;
    for (QWidget* window : ProgramWindows()) {
        problems << ClippedTexts(window);
        // Equal minimum and maximum sizes mean the user cannot resize the window, so only such
        // windows must already be large enough.
        const bool fixedSize = window->minimumSize() == window->maximumSize();
        const QSize needed = window->minimumSizeHint();
        // An invalid hint says nothing about the needed size and is skipped.
        if (fixedSize && needed.isValid() &&
            (needed.width() > window->width() || needed.height() > window->height())) {
            problems << QStringLiteral("%1: fixed at %2x%3, needs %4x%5")
                            .arg(window->objectName())
                            .arg(window->width())
                            .arg(window->height())
                            .arg(needed.width())
                            .arg(needed.height());
        }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void LargeScaleTest::questionText_followsTheSystemFont() {
    QFont font = systemFont_;
    font.setPointSizeF(20);
    QApplication::setFont(font);
    GuideFixture guide;
    guide.WriteFile("Пусто.tst", "9\r\n");
    guide.Start();
    Login(guide, QStringLiteral("ученик"));
    Click(guide.Windows().Student()->ExamTestsButton());
    // The expected input box and error are registered before the click that brings them up.
    guide.Desktop().ExpectInputBox(QStringLiteral("Введите ваше имя"), QStringLiteral("Иванов"));
    // The test holds no question; the screen is set up all the same.
    guide.Desktop().ExpectError(QStringLiteral("В файле теста нет ни одного вопроса."));
    ClickEntry(guide.Windows().ExamChooser()->TestList(), QStringLiteral("Пусто"));
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    // The question view must show exactly the 20 points set for the application, not a size of its
    // own.
    QCOMPARE(guide.Windows().ExamSession()->QuestionView()->font().pointSizeF(), 20.0);
}

int main(int argc, char* argv[]) {
    // The variable must be set before QApplication is constructed, since the scale is taken at
    // start-up; a value given by the run is kept.
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        qputenv("QT_SCALE_FACTOR", "2");
    }
    QApplication app(argc, argv);
    LargeScaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_large_scale.moc"

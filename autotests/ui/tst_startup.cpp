// Start-up, the login window and the registration window.

#include "autotests/ui/support/guide_fixture.h"
#include "ui/assistant_window.h"
#include "ui/cover_editor.h"
#include "ui/login_window.h"
#include "ui/registration_window.h"
#include "ui/student_window.h"
#include "ui/teacher_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace testing_support;
using Kind = platform::ScriptedPlatform::Kind;

// Drives the guide's start-up through GuideFixture and checks which windows are on screen after
// each step, by their object names. The assertions pin Form2 as the login, Form1 as the teacher
// window, Form11 as the assistant window, Form6 as the window for any other password and Form9 as
// the registration window. Each slot builds its own fixture and then clicks buttons or closes
// windows through the Click and Login helpers. Most slots call Start; one builds the windows in
// two steps through ui::WindowSet instead. The scripted desktop counts end requests and answers
// error boxes, and most slots finish by requiring guide.Problems() to be empty, printing its text
// otherwise.
class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void startup_showsOnlyTheLoginWithTheCoverTexts();
    void login_opensTheRoleWindowOfThePassword_data();
    void login_opensTheRoleWindowOfThePassword();
    void registration_leadsBackToLoginByButtonAndByClosing();
    void closingTheLogin_endsTheProgram();
    void loginFirst_buttonsWaitForTheOtherWindows();
    void missingSettings_fiveErrorBoxesInCreationOrder_thenEmptyEntryOpensTeacher();
    void teacherHeading_isReadAgainEachTimeTheWindowIsShown();
};

// After Start only the login is visible with the cover texts from the fixture's settings, yet the
// other windows already exist: their headings and the cover editor's password boxes are read here.
void StartupTest::startup_showsOnlyTheLoginWithTheCoverTexts() {
    GuideFixture guide;
    guide.Start();
    QCOMPARE(VisibleWindows(), QStringList{"Form2"});
    auto* login = guide.Windows().Login();
    QCOMPARE(login->windowTitle(), QStringLiteral("Электронное учебное пособие"));
    QCOMPARE(login->AnnouncementPanel()->text(), QStringLiteral("Анонс пособия"));
    QCOMPARE(login->TitlePanel()->text(), QStringLiteral("Название пособия"));
    QCOMPARE(login->DisciplinePanel()->text(), QStringLiteral("Информатика"));
    QCOMPARE(login->AuthorsPanel()->text(), QStringLiteral("Иванов И. И."));
    QCOMPARE(login->PasswordEdit()->echoMode(), QLineEdit::Password);
    QCOMPARE(login->AnnouncementPanel()->focusPolicy(), Qt::NoFocus);
    // Tab order: "Ввод", the password box, the name box, "Регистрация".
    QCOMPARE(login->EnterButton()->nextInFocusChain(),
             static_cast<QWidget*>(login->PasswordEdit()));
    QCOMPARE(login->PasswordEdit()->nextInFocusChain(), static_cast<QWidget*>(login->NameEdit()));
    QCOMPARE(login->NameEdit()->nextInFocusChain(), static_cast<QWidget*>(login->RegisterButton()));
    // The role windows read their heading at creation; the cover editor all seven lines.
    QCOMPARE(guide.Windows().Student()->Heading()->text(), QStringLiteral("Заголовок пособия"));
    QCOMPARE(guide.Windows().Assistant()->Heading()->text(), QStringLiteral("Заголовок пособия"));
    QCOMPARE(guide.Windows().Cover()->TeacherPasswordEdit()->text(), QStringLiteral("учитель"));
    QCOMPARE(guide.Windows().Cover()->AssistantPasswordEdit()->text(), QStringLiteral("помощник"));
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

// Each row pairs a typed password with the one window expected after "Ввод": the two stored
// passwords open the teacher and assistant windows, and anything else, the empty entry included,
// opens Form6; the match is case sensitive, so "Учитель" does not count as the teacher's.
void StartupTest::login_opensTheRoleWindowOfThePassword_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("window");
    QTest::newRow("teacher") << "учитель"
                             << "Form1";
    QTest::newRow("assistant") << "помощник"
                               << "Form11";
    QTest::newRow("anything else") << "ученик"
                                   << "Form6";
    QTest::newRow("empty entry") << ""
                                 << "Form6";
    QTest::newRow("letter case counts") << "Учитель"
                                        << "Form6";
}

void StartupTest::login_opensTheRoleWindowOfThePassword() {
    QFETCH(QString, password);
    QFETCH(QString, window);
    GuideFixture guide;
    guide.Start();
    auto* login = guide.Windows().Login();
    // The name box is filled only to show that its content plays no part in which window opens.
    login->NameEdit()->setText(QStringLiteral("Имя, которое никто не читает"));
    login->PasswordEdit()->setText(password);
    Click(login->EnterButton());
    QCOMPARE(VisibleWindows(), QStringList{window});
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

// Registration is left once by its own button and once by closing it; both ways must end on the
// login alone and neither may ask the program to end.
void StartupTest::registration_leadsBackToLoginByButtonAndByClosing() {
    GuideFixture guide;
    guide.Start();
    auto* login = guide.Windows().Login();
    auto* registration = guide.Windows().Registration();
    Click(login->RegisterButton());
    QCOMPARE(VisibleWindows(), QStringList{"Form9"});
    QCOMPARE(registration->windowTitle(), QStringLiteral("Регистрация"));
    registration->NameEdit()->setText(QStringLiteral("Петров"));
    registration->PasswordEdit()->setText(QStringLiteral("учитель"));
    Click(registration->RegisterButton());
    QCOMPARE(VisibleWindows(), QStringList{"Form2"});

    Click(login->RegisterButton());
    // Unlike the login, closing this window must leave EndRequests at zero.
    registration->close();
    QCOMPARE(VisibleWindows(), QStringList{"Form2"});
    QCOMPARE(guide.EndRequests(), 0);
    // Nothing typed there changed anything: the stored password still opens the teacher.
    login->PasswordEdit()->setText(QStringLiteral("учитель"));
    Click(login->EnterButton());
    QCOMPARE(VisibleWindows(), QStringList{"Form1"});
}

// Closing the login is the close that asks the program to end, and exactly once.
void StartupTest::closingTheLogin_endsTheProgram() {
    GuideFixture guide;
    guide.Start();
    guide.Windows().Login()->close();
    QCOMPARE(guide.EndRequests(), 1);
}

// Builds the windows by hand in two steps: between CreateLogin and CreateRest both login buttons
// do nothing and the login stays alone on screen.
void StartupTest::loginFirst_buttonsWaitForTheOtherWindows() {
    GuideFixture guide;
    ui::WindowSet windows(guide.Context());
    windows.CreateLogin();
    windows.ShowLogin();
    auto* login = windows.Login();
    QVERIFY(!windows.AllWindowsCreated());
    Click(login->RegisterButton());
    Click(login->EnterButton());
    QCOMPARE(VisibleWindows(), QStringList{"Form2"});

    // Once the remaining windows exist, the same login works without being shown again.
    windows.CreateRest();
    QVERIFY(windows.AllWindowsCreated());
    QCOMPARE(VisibleWindows(), QStringList{"Form2"});
    login->PasswordEdit()->setText(QStringLiteral("помощник"));
    Click(login->EnterButton());
    QCOMPARE(VisibleWindows(), QStringList{"Form11"});
}

void StartupTest::missingSettings_fiveErrorBoxesInCreationOrder_thenEmptyEntryOpensTeacher() {
    auto guide = GuideFixture::WithoutSettings();
    // Which window reported: the number of windows already created when the box came.
    QList<int> createdBefore;
    guide->Desktop().onCall = [&](const platform::ScriptedPlatform::Call&) {
        createdBefore << guide->Windows().CreatedCount();
    };
    // One expected error per reporting window, all with the same text; any box beyond or short of
    // these would show up in Problems.
    for (int i = 0; i < 5; ++i) {
        guide->Desktop().ExpectError(QStringLiteral("File not found."));
    }
    guide->Start();
    // Login (first), assistant (second), cover editor (third), student (sixth), teacher (tenth).
    QCOMPARE(createdBefore, (QList<int>{0, 1, 2, 5, 9}));
    QVERIFY2(guide->Problems().isEmpty(), qPrintable(guide->Problems()));

    auto& w = guide->Windows();
    // Without settings the widgets keep their fallback texts: the login panel and the editor's
    // boxes show their own widget names, while headings show the program title.
    QCOMPARE(w.Login()->AnnouncementPanel()->text(), QStringLiteral("Panel1"));
    QCOMPARE(w.Cover()->AnnouncementEdit()->text(), QStringLiteral("Edit1"));
    QCOMPARE(w.Cover()->TeacherPasswordEdit()->text(), QStringLiteral("Edit5"));
    QCOMPARE(w.Student()->Heading()->text(), QStringLiteral("Электронное учебное пособие"));

    // Both stored passwords are empty, so an empty entry is the teacher's; the teacher
    // window reads the settings again when shown and reports once more.
    guide->Desktop().ExpectError(QStringLiteral("File not found."));
    Click(w.Login()->EnterButton());
    QCOMPARE(VisibleWindows(), QStringList{"Form1"});
    QCOMPARE(w.Teacher()->Heading()->text(), QStringLiteral("Электронное учебное пособие"));
    QVERIFY2(guide->Problems().isEmpty(), qPrintable(guide->Problems()));
}

// The teacher window re-reads its heading from the settings file each time it is shown, while the
// student window keeps the heading it read at creation.
void StartupTest::teacherHeading_isReadAgainEachTimeTheWindowIsShown() {
    GuideFixture guide;
    guide.Start();
    auto& w = guide.Windows();
    Login(guide, QStringLiteral("учитель"));
    auto changed = SampleSettings();
    changed.Header = "Новый заголовок";
    // Saving straight to the settings file changes nothing on screen until a window reads it
    // again, which leaving and returning to the teacher window triggers.
    core::SaveGuideSettings(guide.Context().SettingsFile(), changed);
    Click(w.Teacher()->EditCoverButton()); // to the cover editor
    w.Cover()->close();                    // and back
    QCOMPARE(w.Teacher()->Heading()->text(), QStringLiteral("Новый заголовок"));
    QCOMPARE(w.Student()->Heading()->text(), QStringLiteral("Заголовок пособия"));
}

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"

// Start-up, the login window and the registration window.

#include "autotests/ui/support/guide_fixture.h"
#include "ui/Unit1.h"
#include "ui/Unit11.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit6.h"
#include "ui/Unit9.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace testing_support;
using Kind = platform::ScriptedPlatform::Kind;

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

void StartupTest::startup_showsOnlyTheLoginWithTheCoverTexts() {
    GuideFixture guide;
    guide.Start();
    QCOMPARE(VisibleWindows(), QStringList{"Form2"});
    auto* login = guide.Forms().Form2;
    QCOMPARE(login->windowTitle(), QStringLiteral("Электронное учебное пособие"));
    QCOMPARE(login->Panel1->text(), QStringLiteral("Анонс пособия"));
    QCOMPARE(login->Panel2->text(), QStringLiteral("Название пособия"));
    QCOMPARE(login->Panel3->text(), QStringLiteral("Информатика"));
    QCOMPARE(login->Panel4->text(), QStringLiteral("Иванов И. И."));
    QCOMPARE(login->Edit1->echoMode(), QLineEdit::Password);
    QCOMPARE(login->Panel1->focusPolicy(), Qt::NoFocus);
    // Tab order: "Ввод", the password box, the name box, "Регистрация".
    QCOMPARE(login->Button1->nextInFocusChain(), static_cast<QWidget*>(login->Edit1));
    QCOMPARE(login->Edit1->nextInFocusChain(), static_cast<QWidget*>(login->Edit2));
    QCOMPARE(login->Edit2->nextInFocusChain(), static_cast<QWidget*>(login->Button2));
    // The role windows read their heading at creation; the cover editor all seven lines.
    QCOMPARE(guide.Forms().Form6->Label1->text(), QStringLiteral("Заголовок пособия"));
    QCOMPARE(guide.Forms().Form11->Label1->text(), QStringLiteral("Заголовок пособия"));
    QCOMPARE(guide.Forms().Form3->Edit5->text(), QStringLiteral("учитель"));
    QCOMPARE(guide.Forms().Form3->Edit6->text(), QStringLiteral("помощник"));
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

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
    auto* login = guide.Forms().Form2;
    login->Edit2->setText(QStringLiteral("Имя, которое никто не читает"));
    login->Edit1->setText(password);
    Click(login->Button1);
    QCOMPARE(VisibleWindows(), QStringList{window});
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void StartupTest::registration_leadsBackToLoginByButtonAndByClosing() {
    GuideFixture guide;
    guide.Start();
    auto* login = guide.Forms().Form2;
    auto* registration = guide.Forms().Form9;
    Click(login->Button2);
    QCOMPARE(VisibleWindows(), QStringList{"Form9"});
    QCOMPARE(registration->windowTitle(), QStringLiteral("Регистрация"));
    registration->Edit1->setText(QStringLiteral("Петров"));
    registration->Edit2->setText(QStringLiteral("учитель"));
    Click(registration->Button1);
    QCOMPARE(VisibleWindows(), QStringList{"Form2"});

    Click(login->Button2);
    registration->close();
    QCOMPARE(VisibleWindows(), QStringList{"Form2"});
    QCOMPARE(guide.EndRequests(), 0);
    // Nothing typed there changed anything: the stored password still opens the teacher.
    login->Edit1->setText(QStringLiteral("учитель"));
    Click(login->Button1);
    QCOMPARE(VisibleWindows(), QStringList{"Form1"});
}

void StartupTest::closingTheLogin_endsTheProgram() {
    GuideFixture guide;
    guide.Start();
    guide.Forms().Form2->close();
    QCOMPARE(guide.EndRequests(), 1);
}

void StartupTest::loginFirst_buttonsWaitForTheOtherWindows() {
    GuideFixture guide;
    ui::GuideWindows windows(guide.Context(), ui::GuideWindows::Creation::LoginFirst);
    windows.ShowLogin();
    auto* login = guide.Forms().Form2;
    QVERIFY(!guide.Context().AllWindowsCreated());
    Click(login->Button2);
    Click(login->Button1);
    QCOMPARE(VisibleWindows(), QStringList{"Form2"});

    windows.CreateRest();
    QVERIFY(guide.Context().AllWindowsCreated());
    QCOMPARE(VisibleWindows(), QStringList{"Form2"});
    login->Edit1->setText(QStringLiteral("помощник"));
    Click(login->Button1);
    QCOMPARE(VisibleWindows(), QStringList{"Form11"});
}

void StartupTest::missingSettings_fiveErrorBoxesInCreationOrder_thenEmptyEntryOpensTeacher() {
    auto guide = GuideFixture::WithoutSettings();
    // Which window reported: the number of windows already created when the box came.
    QList<int> createdBefore;
    guide->Desktop().onCall = [&](const platform::ScriptedPlatform::Call&) {
        const auto& f = guide->Context().forms;
        const QList<const void*> all = {f.Form2,  f.Form11, f.Form3, f.Form4, f.Form5, f.Form6,
                                        f.Form13, f.Form12, f.Form9, f.Form1, f.Form7, f.Form8};
        createdBefore << int(std::count_if(all.begin(), all.end(), [](auto p) { return p; }));
    };
    for (int i = 0; i < 5; ++i) {
        guide->Desktop().ExpectError(QStringLiteral("File not found."));
    }
    guide->Start();
    // Login (first), assistant (second), cover editor (third), student (sixth), teacher (tenth).
    QCOMPARE(createdBefore, (QList<int>{0, 1, 2, 5, 9}));
    QVERIFY2(guide->Problems().isEmpty(), qPrintable(guide->Problems()));

    auto& f = guide->Forms();
    QCOMPARE(f.Form2->Panel1->text(), QStringLiteral("Panel1"));
    QCOMPARE(f.Form3->Edit1->text(), QStringLiteral("Edit1"));
    QCOMPARE(f.Form3->Edit5->text(), QStringLiteral("Edit5"));
    QCOMPARE(f.Form6->Label1->text(), QStringLiteral("Электронное учебное пособие"));

    // Both stored passwords are empty, so an empty entry is the teacher's; the teacher
    // window reads the settings again when shown and reports once more.
    guide->Desktop().ExpectError(QStringLiteral("File not found."));
    Click(f.Form2->Button1);
    QCOMPARE(VisibleWindows(), QStringList{"Form1"});
    QCOMPARE(f.Form1->Label1->text(), QStringLiteral("Электронное учебное пособие"));
    QVERIFY2(guide->Problems().isEmpty(), qPrintable(guide->Problems()));
}

void StartupTest::teacherHeading_isReadAgainEachTimeTheWindowIsShown() {
    GuideFixture guide;
    guide.Start();
    auto& f = guide.Forms();
    f.Form2->Edit1->setText(QStringLiteral("учитель"));
    Click(f.Form2->Button1);
    auto changed = SampleSettings();
    changed.Header = "Новый заголовок";
    core::SaveGuideSettings(guide.Context().SettingsFile(), changed);
    Click(f.Form1->Button1); // to the cover editor
    f.Form3->close();        // and back
    QCOMPARE(f.Form1->Label1->text(), QStringLiteral("Новый заголовок"));
    QCOMPARE(f.Form6->Label1->text(), QStringLiteral("Заголовок пособия"));
}

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"

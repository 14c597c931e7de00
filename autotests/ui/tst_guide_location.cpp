// Start-up's guide folder: the command line, the questions before anything is made in a
// folder the user named, and the messages when a folder cannot be opened.

#include "platform/command_line.h"
#include "platform/guide_location.h"
#include "platform/platform_qt.h"
#include "platform/scripted/scripted_platform.h"
#include "platform/translations.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

namespace {

// Checks the start-up sequence of the guide program, with Russian translations installed once so
// that every expected text is the Russian one. ParseCommandLine turns arguments into an action, an
// optional folder and a text that ends with a newline. OpenGuideFolder picks the folder from the
// argument, from a program folder that already holds prompt.dat, or from a home folder under
// documents, and asks before copying the demo guide into a missing folder or one without
// prompt.dat. Each row gets a fresh temporary tree; questions are caught by the callback and
// messages by ScriptedPlatform, and afterwards the test checks what was made and that the user's
// files stayed untouched. Write creates the parent folders first and fails the current test if the
// file cannot be opened.
void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The "(missing)" marker lets a comparison tell a file that is absent from one that is empty.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

class GuideLocationTest : public QObject {
    Q_OBJECT

private slots:
    // Installed before any test function runs, so every message and button text below is compared
    // in Russian.
    void initTestCase() { QVERIFY(platform::InstallRussianTranslations(*qApp)); }
    void commandLine_data();
    void commandLine();
    void openGuideFolder_data();
    void openGuideFolder();
    void startQuestion_defaultsToNo();
};

void GuideLocationTest::commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("textStart");
    using A = platform::CommandLine::Action;
    // An empty textStart means no text may be produced at all; the same holds for the folder
    // column.
    QTest::newRow("nothing") << QStringList{} << int(A::Run) << ""
                             << "";
    QTest::newRow("a folder") << QStringList{"Курс"} << int(A::Run) << "Курс"
                              << "";
    QTest::newRow("--help") << QStringList{"--help"} << int(A::ShowHelp) << ""
                            << "Использование: study-guide [папка]";
    // The help option wins over a folder given beside it, and the folder is then not reported.
    QTest::newRow("-h beside a folder") << QStringList{"Курс", "-h"} << int(A::ShowHelp) << ""
                                        << "Использование:";
    QTest::newRow("--version") << QStringList{"--version"} << int(A::ShowVersion) << ""
                               << "Электронное учебное пособие 2.5";
    QTest::newRow("unknown option") << QStringList{"--verbose"} << int(A::Refuse) << ""
                                    << "Неизвестный параметр «--verbose».";
    QTest::newRow("unknown letter") << QStringList{"-x"} << int(A::Refuse) << ""
                                    << "Неизвестный параметр «-x».";
    // More than one folder is refused, and the message carries how many were given.
    QTest::newRow("two folders") << QStringList{"a", "b"} << int(A::Refuse) << ""
                                 << "Укажите одну папку пособия, а не 2.";
    QTest::newRow("empty name") << QStringList{""} << int(A::Refuse) << ""
                                << "Имя папки пособия пустое.";
}

void GuideLocationTest::commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, folder);
    QFETCH(QString, textStart);
    // Rows list only the user's arguments; the program name is put in front so the list has the
    // shape of a full command line.
    arguments.prepend(QStringLiteral("study-guide"));
    // "2.5" is the version passed in, which reappears at the end of the --version text.
    const auto line = platform::ParseCommandLine(arguments, QStringLiteral("2.5"));
    QCOMPARE(int(line.action), action);
    QCOMPARE(line.guideFolder.value_or(QString()), folder);
    if (textStart.isEmpty()) {
        QVERIFY2(line.text.isEmpty(), qPrintable(line.text));
    } else {
        QVERIFY2(line.text.startsWith(textStart), qPrintable(line.text));
        QVERIFY(line.text.endsWith(QLatin1Char('\n')));
    }
}

void GuideLocationTest::openGuideFolder_data() {
    // Folders below a temporary folder: "program", "documents", "demo" (the shipped demo
    // guide), "Курс" (a guide), "Пустая" (no settings file, one file of the user's),
    // "заметки" (a file).
    QTest::addColumn<QString>("argument"); // "" for none
    QTest::addColumn<bool>("portable");
    QTest::addColumn<bool>("haveDemo");
    QTest::addColumn<int>("answer");      // -1: no question expected; 0: no; 1: yes
    QTest::addColumn<QString>("opened");  // "" for none
    QTest::addColumn<QString>("message"); // the start of the one message expected
    // The home folder under documents is the one used when there is neither an argument nor a
    // portable program folder.
    const QString home = QStringLiteral("documents/Электронное учебное пособие");
    // A folder named on the command line wins even though the program folder is portable.
    QTest::newRow("argument") << "Курс" << true << true << -1 << "Курс"
                              << "";
    QTest::newRow("portable") << "" << true << true << -1 << "program"
                              << "";
    // On a first start the home folder is made from the demo guide without any question.
    QTest::newRow("home, first start") << "" << false << true << -1 << home << "";
    QTest::newRow("home, no demo guide") << "" << false << false << -1 << ""
                                         << "Не удалось создать папку пособия";
    // A missing folder two levels deep is created with its parent when the user agrees.
    QTest::newRow("missing, agreed")
        << "Новый курс/часть 1" << true << true << 1 << "Новый курс/часть 1"
        << "";
    QTest::newRow("missing, declined") << "Новый курс" << true << true << 0 << ""
                                       << "";
    // With no demo guide to copy, nothing is asked; the message names the folder instead.
    QTest::newRow("missing, no demo guide") << "Новый курс" << true << false << -1 << ""
                                            << "Папка пособия «";
    QTest::newRow("no settings, agreed") << "Пустая" << true << true << 1 << "Пустая"
                                         << "";
    QTest::newRow("no settings, declined") << "Пустая" << true << true << 0 << ""
                                           << "";
    QTest::newRow("no settings, no demo guide") << "Пустая" << true << false << -1 << ""
                                                << "В папке «";
    // A plain file given as the folder is refused with a message that begins by quoting its name.
    QTest::newRow("a file") << "заметки" << true << true << -1 << ""
                            << "«";
}

void GuideLocationTest::openGuideFolder() {
    QFETCH(QString, argument);
    QFETCH(bool, portable);
    QFETCH(bool, haveDemo);
    QFETCH(int, answer);
    QFETCH(QString, opened);
    QFETCH(QString, message);
    // A fresh temporary tree per row keeps the copies made by one row out of the next.
    QTemporaryDir dir;
    const QDir root(dir.path());
    Write(root.filePath("Курс/prompt.dat"), "course\r\n");
    Write(root.filePath("Пустая/мои заметки.txt"), "мои");
    Write(root.filePath("заметки"), "text");
    Write(root.filePath("demo/guide/prompt.dat"), "demo\r\n");
    Write(root.filePath("demo/guide/Help/user.htm"), "<p>справка</p>");
    root.mkpath(QStringLiteral("documents"));
    root.mkpath(QStringLiteral("program"));
    // Only a program folder holding prompt.dat counts as portable; otherwise it stays empty.
    if (portable) {
        Write(root.filePath("program/prompt.dat"), "portable\r\n");
    }
    // The demo path runs through "program/.." so OpenGuideFolder receives an unresolved path;
    // without a demo guide it points at a folder that does not exist.
    const platform::GuidePlaces places{root.filePath("program"), root.filePath("documents"),
                                       haveDemo ? root.filePath("program/../demo/guide")
                                                : root.filePath("no demo")};

    platform::ScriptedPlatform desktop;
    // The check is installed only when a message is expected; for rows with no argument the
    // message must name the documents folder in native separators.
    if (!message.isEmpty()) {
        desktop.onCall = [&](const platform::ScriptedPlatform::Call& call) {
            QVERIFY2(call.text.startsWith(message), qPrintable(call.text));
            // The folder is named in the message, so the user sees which one it was.
            QVERIFY2(call.text.contains(QDir::toNativeSeparators(
                         root.filePath(argument.isEmpty() ? "documents" : argument))),
                     qPrintable(call.text));
        };
    }
    QStringList questions;
    // The question callback records every text and answers yes only for rows whose answer is 1;
    // rows with -1 must not be asked at all, which the count below confirms.
    const auto result = platform::OpenGuideFolder(
        argument.isEmpty() ? std::nullopt : std::optional<QString>(root.filePath(argument)), places,
        desktop, [&](const QString& text) {
            questions << text;
            return answer == 1;
        });

    // An empty optional becomes an empty string, so it matches rows that expect nothing opened.
    QCOMPARE(result.value_or(QString()), opened.isEmpty() ? QString() : root.filePath(opened));
    QCOMPARE(questions.size(), answer < 0 ? 0 : 1);
    if (answer >= 0) {
        // The question must name the very folder the user gave, so the user can tell what would be
        // created.
        QVERIFY2(questions.first().contains(root.filePath(argument)),
                 qPrintable(questions.first()));
    }
    // The messages are not expected calls of the scripted desktop: one came when the case
    // names it, none otherwise.
    QCOMPARE(desktop.Calls().size(), message.isEmpty() ? 0 : 1);
    // Any folder that is opened holds prompt.dat afterwards, whether it already had one or got a
    // copy of the demo guide.
    if (result) {
        QVERIFY(QFile::exists(QDir(*result).filePath("prompt.dat")));
    }
    // After agreeing, the demo's Help subfolder is copied as well, with its content byte for byte.
    if (answer == 1) {
        QCOMPARE(Read(QDir(*result).filePath("Help/user.htm")), QByteArray("<p>справка</p>"));
    }
    // Declined or refused: nothing made, nothing added.
    if (!result) {
        QVERIFY(!root.exists(QStringLiteral("Новый курс")));
        QVERIFY(!root.exists(QStringLiteral("Пустая/prompt.dat")));
        QVERIFY(!root.exists(QStringLiteral("documents/Электронное учебное пособие")));
    }
    // In every row, agreed ones included, the user's own file in the folder without prompt.dat
    // keeps its content.
    QCOMPARE(Read(root.filePath("Пустая/мои заметки.txt")), QByteArray("мои"));
    // The program folder's prompt.dat is never written, nor is one created there when the run is
    // not portable.
    QCOMPARE(Read(root.filePath("program/prompt.dat")),
             portable ? QByteArray("portable\r\n") : QByteArray("(missing)"));
}

void GuideLocationTest::startQuestion_defaultsToNo() {
    std::optional<QString> defaultButton;
    // With a zero delay the lambda runs only once AskYesNo's modal box has started its event loop;
    // it reads the default button and then clicks Yes so the call returns.
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        defaultButton = box->defaultButton()->text();
        box->button(QMessageBox::Yes)->click();
    });
    platform::QtPlatform desktop;
    QVERIFY(desktop.AskYesNo(QStringLiteral("Создать папку?")));
    // "&Нет" carries the mnemonic ampersand of the translated No button, so No is the default
    // choice.
    QCOMPARE(defaultButton.value_or(QString()), QStringLiteral("&Нет"));
}

// A full application object is used here because the last test shows a real message box.
QTEST_MAIN(GuideLocationTest)
#include "tst_guide_location.moc"

// The cover editor: saving the cover texts, heading and passwords, and the picture.

#include "autotests/ui/support/guide_fixture.h"
#include "core/errors/run_error.h"
#include "core/settings/start_page.h"
#include "platform/paths.h"
#include "platform/platform_qt.h"
#include "ui/Unit1.h"
#include "ui/Unit11.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit6.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <fstream>

using namespace testing_support;
using Kind = platform::ScriptedPlatform::Kind;
namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

/// Logs in as the teacher and opens the cover editor.
ui::TForm3* OpenEditor(GuideFixture& guide) {
    guide.Start();
    auto& f = guide.Forms();
    f.Form2->Edit1->setText(QStringLiteral("учитель"));
    Click(f.Form2->Button1);
    Click(f.Form1->Button1);
    return f.Form3;
}

/// Types a record into the editor's boxes.
void Type(ui::TForm3* editor, const core::GuideSettings& s) {
    editor->Edit1->setText(QString::fromStdString(s.Announcement));
    editor->Edit2->setText(QString::fromStdString(s.Title));
    editor->Edit3->setText(QString::fromStdString(s.Discipline));
    editor->Edit4->setText(QString::fromStdString(s.Authors));
    editor->Edit5->setText(QString::fromStdString(s.TeacherPassword));
    editor->Edit6->setText(QString::fromStdString(s.AssistantPassword));
    editor->Edit7->setText(QString::fromStdString(s.Header));
}

core::GuideSettings NewCover() {
    return {"<b>Новый</b> анонс & ссылки",
            " Новое название ",
            "",
            "Петров П. П.",
            "новый учитель",
            "",
            "Новый заголовок"};
}

} // namespace

class CoverEditorTest : public QObject {
    Q_OBJECT

private slots:
    void window_controlsInOrderWithBlueBoldLabelsAndMaskedPasswords();
    void change_savesSettingsAndPage_thenTellsAndHandsBackToTheTeacher();
    void change_reachesTheOtherWindowsAfterARestart();
    void change_withoutEditingRewritesTheSameSevenLinesAndThePage();
    void change_aFailingPageStopsAfterTheSettingsWereSaved();
    void change_aTextTheFilesCannotHoldIsRefusedBeforeAnythingIsWritten();
    void closing_keepsUnsavedTextsForTheNextOpening();
    void change_withoutASettingsFileCreatesItFromTheBoxes();
    void picture_data();
    void picture();
    void picture_throughTheRealOpenFileDialog();

private:
    /// Runs answer on the next modal dialog once it is up.
    void OnNextDialog(std::function<void(QWidget*)> answer) {
        QTimer::singleShot(0, this, [this, answer] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                answer(dialog);
            } else {
                OnNextDialog(answer);
            }
        });
    }
};

void CoverEditorTest::window_controlsInOrderWithBlueBoldLabelsAndMaskedPasswords() {
    GuideFixture guide;
    auto* editor = OpenEditor(guide);
    QCOMPARE(VisibleWindows(), QStringList{"Form3"});
    QCOMPARE(editor->windowTitle(), QStringLiteral("Изменение обложки"));
    QCOMPARE(editor->size(), QSize(616, 708));
    QCOMPARE(editor->Edit5->echoMode(), QLineEdit::Password);
    QCOMPARE(editor->Edit6->echoMode(), QLineEdit::Password);
    QCOMPARE(editor->Edit1->echoMode(), QLineEdit::Normal);

    // Top to bottom, as the teacher reads them; the password labels beside their boxes.
    const QList<std::pair<QString, QWidget*>> rows = {{"Анонс", editor->Edit1},
                                                      {"Название", editor->Edit2},
                                                      {"Дисциплина", editor->Edit3},
                                                      {"Авторы", editor->Edit4},
                                                      {"Заголовок", editor->Edit7},
                                                      {"", editor->Button2},
                                                      {"Пароль преподавателя", editor->Edit5},
                                                      {"Пароль помощника", editor->Edit6},
                                                      {"", editor->Button1}};
    int lastTop = -1;
    for (const auto& [caption, control] : rows) {
        QVERIFY2(control->y() > lastTop, qPrintable(control->objectName()));
        lastTop = control->y();
        if (caption.isEmpty()) {
            continue;
        }
        QLabel* label = nullptr;
        for (auto* l : editor->findChildren<QLabel*>()) {
            if (l->buddy() == control) {
                label = l;
            }
        }
        QVERIFY2(label, qPrintable(caption));
        QCOMPARE(label->text(), caption);
        QVERIFY(label->font().bold());
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::blue));
        if (control == editor->Edit5 || control == editor->Edit6) {
            QVERIFY(label->x() + label->width() <= control->x());
        } else {
            QVERIFY(label->y() + label->height() <= control->y());
        }
    }
    QCOMPARE(editor->Button2->text(), QStringLiteral("Выбрать картинку"));
    QCOMPARE(editor->Button1->text(), QStringLiteral("Изменить"));

    // Tab order follows the same order.
    QWidget* chain[] = {editor->Edit1, editor->Edit2, editor->Edit3,
                        editor->Edit4, editor->Edit7, editor->Button2,
                        editor->Edit5, editor->Edit6, editor->Button1};
    for (std::size_t i = 0; i + 1 < std::size(chain); ++i) {
        QCOMPARE(chain[i]->nextInFocusChain(), chain[i + 1]);
    }
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void CoverEditorTest::change_savesSettingsAndPage_thenTellsAndHandsBackToTheTeacher() {
    GuideFixture guide;
    auto* editor = OpenEditor(guide);
    Type(editor, NewCover());
    // When the notice comes, both files are written and the editor is still up.
    bool writtenBeforeNotice = false;
    guide.Desktop().onCall = [&](const platform::ScriptedPlatform::Call&) {
        writtenBeforeNotice =
            ReadBytes(guide.Context().SettingsFile()) == core::EncodeGuideSettings(NewCover()) &&
            ReadBytes(guide.Context().StartPage()) == core::BuildStartPage(NewCover()) &&
            VisibleWindows() == QStringList{"Form3"};
    };
    guide.Desktop().ExpectMessage(QStringLiteral("Обложка успешно изменена"));
    Click(editor->Button1);
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    QVERIFY(writtenBeforeNotice);

    QCOMPARE(VisibleWindows(), QStringList{"Form1"});
    QCOMPARE(guide.Forms().Form1->Label1->text(), QStringLiteral("Новый заголовок"));
    // The page holds the four cover texts as typed, markup and blanks included.
    const std::string page = ReadBytes(guide.Context().StartPage());
    QVERIFY(page.find("\r\n<b>\xCD\xEE\xE2\xFB\xE9</b> \xE0\xED\xEE\xED\xF1 & "
                      "\xF1\xF1\xFB\xEB\xEA\xE8\r\n") != std::string::npos);
    QVERIFY(page.find("\r\n \xCD\xEE\xE2\xEE\xE5 \xED\xE0\xE7\xE2\xE0\xED\xE8\xE5 \r\n") !=
            std::string::npos);
    QVERIFY(page.find("\xE7\xE0\xE3\xEE\xEB\xEE\xE2\xEE\xEA") == std::string::npos); // no Header
    QCOMPARE(core::LoadGuideSettings(guide.Context().SettingsFile()), NewCover());

    // The windows created at start-up keep what they read then.
    auto& f = guide.Forms();
    QCOMPARE(f.Form6->Label1->text(), QStringLiteral("Заголовок пособия"));
    QCOMPARE(f.Form11->Label1->text(), QStringLiteral("Заголовок пособия"));
    QCOMPARE(f.Form2->Panel1->text(), QStringLiteral("Анонс пособия"));
}

void CoverEditorTest::change_reachesTheOtherWindowsAfterARestart() {
    GuideFixture guide;
    auto* editor = OpenEditor(guide);
    Type(editor, NewCover());
    guide.Desktop().ExpectMessage(QStringLiteral("Обложка успешно изменена"));
    Click(editor->Button1);
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));

    // The program started again on the same folder.
    platform::ScriptedPlatform desktop;
    ui::GuideContext context(desktop, guide.AppDir(), [] {});
    ui::GuideWindows restarted(context);
    restarted.ShowLogin();
    auto& f = context.forms;
    QCOMPARE(f.Form2->Panel1->text(), QStringLiteral("<b>Новый</b> анонс & ссылки"));
    QCOMPARE(f.Form2->Panel2->text(), QStringLiteral(" Новое название "));
    QCOMPARE(f.Form2->Panel3->text(), QString());
    QCOMPARE(f.Form6->Label1->text(), QStringLiteral("Новый заголовок"));
    QCOMPARE(f.Form11->Label1->text(), QStringLiteral("Новый заголовок"));
    QCOMPARE(f.Form3->Edit5->text(), QStringLiteral("новый учитель"));
    QCOMPARE(f.Form3->Edit6->text(), QString());
    // The old teacher password no longer opens the teacher window; the new one does.
    f.Form2->Edit1->setText(QStringLiteral("учитель"));
    Click(f.Form2->Button1);
    QVERIFY(f.Form6->isVisible());
    QVERIFY(!f.Form1->isVisible());
    QVERIFY2(desktop.Problems().isEmpty(), qPrintable(desktop.Problems().join('\n')));
}

void CoverEditorTest::change_withoutEditingRewritesTheSameSevenLinesAndThePage() {
    GuideFixture guide;
    const std::string settings = ReadBytes(guide.Context().SettingsFile());
    WriteBytes(guide.Context().StartPage(), "an old page");
    auto* editor = OpenEditor(guide);
    guide.Desktop().ExpectMessage(QStringLiteral("Обложка успешно изменена"));
    Click(editor->Button1);
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    QCOMPARE(ReadBytes(guide.Context().SettingsFile()), settings);
    QCOMPARE(ReadBytes(guide.Context().StartPage()), core::BuildStartPage(SampleSettings()));
}

void CoverEditorTest::change_aFailingPageStopsAfterTheSettingsWereSaved() {
    GuideFixture guide;
    auto* editor = OpenEditor(guide);
    // A folder where the page goes: writing the page fails after prompt.dat is saved.
    fs::remove(guide.Context().StartPage());
    fs::create_directory(guide.Context().StartPage());
    Type(editor, NewCover());
    guide.Desktop().ExpectError(QStringLiteral("Invalid filename."));
    Click(editor->Button1);
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    QCOMPARE(VisibleWindows(), QStringList{"Form3"});
    QCOMPARE(core::LoadGuideSettings(guide.Context().SettingsFile()), NewCover());
    QVERIFY(fs::is_directory(guide.Context().StartPage()));
    QCOMPARE(editor->Edit7->text(), QStringLiteral("Новый заголовок"));
}

void CoverEditorTest::change_aTextTheFilesCannotHoldIsRefusedBeforeAnythingIsWritten() {
    GuideFixture guide;
    const std::string settings = ReadBytes(guide.Context().SettingsFile());
    const std::string page = ReadBytes(guide.Context().StartPage());
    auto* editor = OpenEditor(guide);
    auto cover = NewCover();
    cover.Header = "Заголовок 😀";
    Type(editor, cover);
    QString refusal;
    try {
        core::EncodeGuideSettings(cover);
    } catch (const core::TextError& e) {
        refusal = QString::fromStdString(core::WithFullStop(e.what()));
    }
    QVERIFY(refusal.contains(QStringLiteral("😀")));
    guide.Desktop().ExpectError(refusal);
    Click(editor->Button1);
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    QCOMPARE(VisibleWindows(), QStringList{"Form3"});
    QCOMPARE(ReadBytes(guide.Context().SettingsFile()), settings);
    QCOMPARE(ReadBytes(guide.Context().StartPage()), page);
}

void CoverEditorTest::closing_keepsUnsavedTextsForTheNextOpening() {
    GuideFixture guide;
    const std::string settings = ReadBytes(guide.Context().SettingsFile());
    auto* editor = OpenEditor(guide);
    Type(editor, NewCover());
    editor->close();
    QCOMPARE(VisibleWindows(), QStringList{"Form1"});
    QCOMPARE(guide.Forms().Form1->Label1->text(), QStringLiteral("Заголовок пособия"));
    QCOMPARE(ReadBytes(guide.Context().SettingsFile()), settings);

    Click(guide.Forms().Form1->Button1);
    QCOMPARE(VisibleWindows(), QStringList{"Form3"});
    QCOMPARE(editor->Edit1->text(), QStringLiteral("<b>Новый</b> анонс & ссылки"));
    QCOMPARE(editor->Edit2->text(), QStringLiteral(" Новое название "));
    QCOMPARE(editor->Edit3->text(), QString());
    QCOMPARE(editor->Edit5->text(), QStringLiteral("новый учитель"));
    QCOMPARE(editor->Edit7->text(), QStringLiteral("Новый заголовок"));
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void CoverEditorTest::change_withoutASettingsFileCreatesItFromTheBoxes() {
    auto guide = GuideFixture::WithoutSettings();
    for (int i = 0; i < 5; ++i) {
        guide->Desktop().ExpectError(QStringLiteral("File not found."));
    }
    guide->Start();
    auto& f = guide->Forms();
    // Two empty passwords: an empty entry is the teacher's, whose window reports again.
    guide->Desktop().ExpectError(QStringLiteral("File not found."));
    Click(f.Form2->Button1);
    Click(f.Form1->Button1);
    QCOMPARE(VisibleWindows(), QStringList{"Form3"});
    guide->Desktop().ExpectMessage(QStringLiteral("Обложка успешно изменена"));
    Click(f.Form3->Button1);
    QVERIFY2(guide->Problems().isEmpty(), qPrintable(guide->Problems()));
    const core::GuideSettings boxes{"Edit1", "Edit1", "Edit1", "Edit1", "Edit5", "Edit5", "Edit1"};
    QCOMPARE(core::LoadGuideSettings(guide->Context().SettingsFile()), boxes);
    QCOMPARE(ReadBytes(guide->Context().StartPage()), core::BuildStartPage(boxes));
    QCOMPARE(VisibleWindows(), QStringList{"Form1"});
    QCOMPARE(f.Form1->Label1->text(), QStringLiteral("Edit1"));
}

void CoverEditorTest::picture_data() {
    QTest::addColumn<QString>("choice"); // what the prompt answers; "cancel" cancels
    QTest::addColumn<bool>("replaced");
    QTest::newRow("another picture") << "elsewhere/новая картинка.jpg" << true;
    QTest::newRow("cancelled") << "cancel" << false;
    QTest::newRow("the picture itself") << "app/picture.jpg" << false;
    QTest::newRow("a folder") << "elsewhere/папка.jpg" << false;
    QTest::newRow("a missing file") << "elsewhere/нет такой.jpg" << false;
}

void CoverEditorTest::picture() {
    QFETCH(QString, choice);
    QFETCH(bool, replaced);
    GuideFixture guide;
    QTemporaryDir elsewhere;
    const std::string newPicture("\xFF\xD8\xFF\xE0 new \0 picture \xFF\xD9", 20);
    WriteBytes(platform::ToPath(elsewhere.filePath(QStringLiteral("новая картинка.jpg"))),
               newPicture);
    QDir(elsewhere.path()).mkdir(QStringLiteral("папка.jpg"));
    const fs::path picture = guide.AppDir() / "picture.jpg";
    WriteBytes(picture, "the old picture");
    const std::string settings = ReadBytes(guide.Context().SettingsFile());

    auto* editor = OpenEditor(guide);
    editor->Edit1->setText(QStringLiteral("не сохранено"));
    std::optional<QString> answer;
    if (choice.startsWith(QLatin1String("app/"))) {
        answer = QDir(guide.AppDirText()).filePath(choice.mid(4));
    } else if (choice.startsWith(QLatin1String("elsewhere/"))) {
        answer = elsewhere.filePath(choice.mid(10));
    }
    guide.Desktop().ExpectOpenFile(QStringLiteral("Выберите картинку"), answer);
    Click(editor->Button2);
    // No message either way, and the editor stays open without a save.
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    QCOMPARE(VisibleWindows(), QStringList{"Form3"});
    QCOMPARE(ReadBytes(picture), replaced ? newPicture : std::string("the old picture"));
    QCOMPARE(ReadBytes(guide.Context().SettingsFile()), settings);
    QCOMPARE(QDir(guide.AppDirText()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"hello.html", "picture.jpg", "prompt.dat"}));

    const auto& request = guide.Desktop().Calls().constLast().request;
    QCOMPARE(request.filter, QStringLiteral("Картинки|*.jpg|"));
    QCOMPARE(request.initialFolder, QDir::homePath());
    QCOMPARE(request.initialName, QString());
}

void CoverEditorTest::picture_throughTheRealOpenFileDialog() {
    GuideFixture guide;
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath(QStringLiteral("обложка.jpg"));
    WriteBytes(platform::ToPath(chosen), "a new picture");
    platform::QtPlatform desktop;
    ui::GuideContext context(desktop, guide.AppDir(), [] {});
    ui::GuideWindows windows(context);
    context.forms.Form3->show();

    QString title;
    QStringList filters;
    QString folder;
    OnNextDialog([&](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        QVERIFY(dialog);
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        folder = dialog->directory().absolutePath();
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(chosen);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        QTest::mouseClick(buttons->button(QDialogButtonBox::Open), Qt::LeftButton);
    });
    Click(context.forms.Form3->Button2);
    QCOMPARE(title, QStringLiteral("Выберите картинку"));
    QCOMPARE(filters, QStringList{"Картинки (*.jpg)"});
    QCOMPARE(folder, QDir::homePath());
    QCOMPARE(ReadBytes(guide.AppDir() / "picture.jpg"), std::string("a new picture"));
    QVERIFY(context.forms.Form3->isVisible());
}

QTEST_MAIN(CoverEditorTest)
#include "tst_cover_editor.moc"

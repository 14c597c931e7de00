// The cover editor: saving the cover texts, heading and passwords, and the picture.

#include "autotests/ui/support/guide_fixture.h"
#include "core/errors/run_error.h"
#include "core/settings/start_page.h"
#include "platform/paths.h"
#include "platform/platform_qt.h"
#include "ui/assistant_window.h"
#include "ui/cover_editor.h"
#include "ui/login_window.h"
#include "ui/student_window.h"
#include "ui/teacher_window.h"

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

// The whole file as bytes, with no newline translation; a file that cannot be opened gives an
// empty string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of the statement, so the bytes are on
    // disk when the next line runs.
    std::ofstream(file, std::ios::binary) << bytes;
}

/// Logs in as the teacher and opens the cover editor.
ui::CoverEditor* OpenEditor(GuideFixture& guide) {
    // Starts the guide, so it takes one not yet started; the teacher's password here is "учитель".
    guide.Start();
    Login(guide, QStringLiteral("учитель"));
    Click(guide.Windows().Teacher()->EditCoverButton());
    // The editor comes from the window set, which made it at start-up.
    return guide.Windows().Cover();
}

/// Types a record into the editor's boxes.
void Type(ui::CoverEditor* editor, const core::GuideSettings& s) {
    // Fills all seven boxes, the two passwords included, from the record's fields.
    editor->AnnouncementEdit()->setText(QString::fromStdString(s.Announcement));
    editor->TitleEdit()->setText(QString::fromStdString(s.Title));
    editor->DisciplineEdit()->setText(QString::fromStdString(s.Discipline));
    editor->AuthorsEdit()->setText(QString::fromStdString(s.Authors));
    editor->TeacherPasswordEdit()->setText(QString::fromStdString(s.TeacherPassword));
    editor->AssistantPasswordEdit()->setText(QString::fromStdString(s.AssistantPassword));
    editor->HeaderEdit()->setText(QString::fromStdString(s.Header));
}

core::GuideSettings NewCover() {
    // Fields in the order Type fills them: announcement, title, discipline, authors, the teacher's
    // and the assistant's passwords, heading. The values carry markup, an ampersand, blanks at
    // both ends of the title and two empty fields, so the tests see that each is saved and shown
    // as typed.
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
    // Each test gets a fresh context object for the OnNextDialog timers.
    void init() { answering_ = std::make_unique<QObject>(); }
    // A dialog nobody came to answers no other test's dialog.
    void cleanup() { answering_.reset(); }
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
    /// Runs answer on the next modal dialog once it is up; the wait ends with the test.
    void OnNextDialog(std::function<void(QWidget*)> answer) {
        // A zero-time timer fires when control next reaches an event loop, including the nested
        // loop a modal dialog runs while the click that opened it has not yet returned. If no
        // modal dialog is up yet, the call re-arms itself and tries again on the next pass.
        QTimer::singleShot(0, answering_.get(), [this, answer] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                answer(dialog);
            } else {
                OnNextDialog(answer);
            }
        });
    }

    // Context object of every pending OnNextDialog timer; destroying it drops any timer still
    // waiting.
    std::unique_ptr<QObject> answering_;
};

void CoverEditorTest::window_controlsInOrderWithBlueBoldLabelsAndMaskedPasswords() {
    GuideFixture guide;
    auto* editor = OpenEditor(guide);
    // The editor replaced the teacher window on screen.
    QCOMPARE(VisibleWindows(), QStringList{"Form3"});
    QCOMPARE(editor->windowTitle(), QStringLiteral("Изменение обложки"));
    // The editor has a fixed size in pixels.
    QCOMPARE(editor->size(), QSize(616, 708));
    QCOMPARE(editor->TeacherPasswordEdit()->echoMode(), QLineEdit::Password);
    QCOMPARE(editor->AssistantPasswordEdit()->echoMode(), QLineEdit::Password);
    QCOMPARE(editor->AnnouncementEdit()->echoMode(), QLineEdit::Normal);

    // Top to bottom, as the teacher reads them; the password labels beside their boxes.
    const QList<std::pair<QString, QWidget*>> rows = {
        {"Анонс", editor->AnnouncementEdit()},
        {"Название", editor->TitleEdit()},
        {"Дисциплина", editor->DisciplineEdit()},
        {"Авторы", editor->AuthorsEdit()},
        {"Заголовок", editor->HeaderEdit()},
        {"", editor->PictureButton()},
        {"Пароль преподавателя", editor->TeacherPasswordEdit()},
        {"Пароль помощника", editor->AssistantPasswordEdit()},
        {"", editor->SaveButton()}};
    // Starts below zero so a control at the top edge passes the first check.
    int lastTop = -1;
    for (const auto& [caption, control] : rows) {
        // Each control must sit strictly lower than the one before it.
        QVERIFY2(control->y() > lastTop, qPrintable(control->objectName()));
        lastTop = control->y();
        // The picture and save buttons carry their own texts and have no label.
        if (caption.isEmpty()) {
            continue;
        }
        QLabel* label = nullptr;
        // The label is the one whose buddy is the control; with several, the last found is used.
        for (auto* l : editor->findChildren<QLabel*>()) {
            if (l->buddy() == control) {
                label = l;
            }
        }
        QVERIFY2(label, qPrintable(caption));
        QCOMPARE(label->text(), caption);
        QVERIFY(label->font().bold());
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::blue));
        // Password labels stand to the left of their boxes, all others above theirs.
        if (control == editor->TeacherPasswordEdit() ||
            control == editor->AssistantPasswordEdit()) {
            QVERIFY(label->x() + label->width() <= control->x());
        } else {
            QVERIFY(label->y() + label->height() <= control->y());
        }
    }
    QCOMPARE(editor->PictureButton()->text(), QStringLiteral("Выбрать картинку"));
    QCOMPARE(editor->SaveButton()->text(), QStringLiteral("Изменить"));

    // Tab order follows the same order.
    QWidget* chain[] = {editor->AnnouncementEdit(),    editor->TitleEdit(),
                        editor->DisciplineEdit(),      editor->AuthorsEdit(),
                        editor->HeaderEdit(),          editor->PictureButton(),
                        editor->TeacherPasswordEdit(), editor->AssistantPasswordEdit(),
                        editor->SaveButton()};
    // i + 1 stays inside the array; each control must hand focus straight to the next.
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
    // The hook runs when the desktop is called, here for the notice, so the flag records whether
    // both files were written and the editor was still the only window at that moment.
    guide.Desktop().onCall = [&](const platform::ScriptedPlatform::Call&) {
        writtenBeforeNotice =
            ReadBytes(guide.Context().SettingsFile()) == core::EncodeGuideSettings(NewCover()) &&
            ReadBytes(guide.Context().StartPage()) == core::BuildStartPage(NewCover()) &&
            VisibleWindows() == QStringList{"Form3"};
    };
    guide.Desktop().ExpectMessage(QStringLiteral("Обложка успешно изменена"));
    Click(editor->SaveButton());
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    QVERIFY(writtenBeforeNotice);

    // Saving closes the editor and brings the teacher window back with the new heading.
    QCOMPARE(VisibleWindows(), QStringList{"Form1"});
    QCOMPARE(guide.Windows().Teacher()->Heading()->text(), QStringLiteral("Новый заголовок"));
    // The page holds the four cover texts as typed, markup and blanks included.
    const std::string page = ReadBytes(guide.Context().StartPage());
    // The page is checked as raw bytes, so the texts are written as escapes; the CRLF on both
    // sides shows that each text fills a line of its own, with markup, ampersand and blanks kept.
    QVERIFY(page.find("\r\n<b>\xCD\xEE\xE2\xFB\xE9</b> \xE0\xED\xEE\xED\xF1 & "
                      "\xF1\xF1\xFB\xEB\xEA\xE8\r\n") != std::string::npos);
    QVERIFY(page.find("\r\n \xCD\xEE\xE2\xEE\xE5 \xED\xE0\xE7\xE2\xE0\xED\xE8\xE5 \r\n") !=
            std::string::npos);
    QVERIFY(page.find("\xE7\xE0\xE3\xEE\xEB\xEE\xE2\xEE\xEA") == std::string::npos); // no Header
    // Reading the settings back gives the typed record field for field.
    QCOMPARE(core::LoadGuideSettings(guide.Context().SettingsFile()), NewCover());

    // The windows created at start-up keep what they read then.
    auto& w = guide.Windows();
    QCOMPARE(w.Student()->Heading()->text(), QStringLiteral("Заголовок пособия"));
    QCOMPARE(w.Assistant()->Heading()->text(), QStringLiteral("Заголовок пособия"));
    QCOMPARE(w.Login()->AnnouncementPanel()->text(), QStringLiteral("Анонс пособия"));
}

void CoverEditorTest::change_reachesTheOtherWindowsAfterARestart() {
    GuideFixture guide;
    auto* editor = OpenEditor(guide);
    Type(editor, NewCover());
    guide.Desktop().ExpectMessage(QStringLiteral("Обложка успешно изменена"));
    Click(editor->SaveButton());
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));

    // The program started again on the same folder.
    platform::ScriptedPlatform desktop;
    ui::GuideContext context(desktop, guide.AppDir(), [] {});
    ui::WindowSet restarted(context);
    restarted.CreateAll();
    restarted.ShowLogin();
    QCOMPARE(restarted.Login()->AnnouncementPanel()->text(),
             QStringLiteral("<b>Новый</b> анонс & ссылки"));
    QCOMPARE(restarted.Login()->TitlePanel()->text(), QStringLiteral(" Новое название "));
    QCOMPARE(restarted.Login()->DisciplinePanel()->text(), QString());
    QCOMPARE(restarted.Student()->Heading()->text(), QStringLiteral("Новый заголовок"));
    QCOMPARE(restarted.Assistant()->Heading()->text(), QStringLiteral("Новый заголовок"));
    // The editor's boxes load the saved passwords, the empty one included.
    QCOMPARE(restarted.Cover()->TeacherPasswordEdit()->text(), QStringLiteral("новый учитель"));
    QCOMPARE(restarted.Cover()->AssistantPasswordEdit()->text(), QString());
    // The old teacher password no longer opens the teacher window; the new one does.
    restarted.Login()->PasswordEdit()->setText(QStringLiteral("учитель"));
    Click(restarted.Login()->EnterButton());
    QVERIFY(restarted.Student()->isVisible());
    QVERIFY(!restarted.Teacher()->isVisible());
    // The restarted windows use their own desktop, so its problems are checked separately.
    QVERIFY2(desktop.Problems().isEmpty(), qPrintable(desktop.Problems().join('\n')));
}

void CoverEditorTest::change_withoutEditingRewritesTheSameSevenLinesAndThePage() {
    GuideFixture guide;
    // Taken before the editor opens, to compare after the save.
    const std::string settings = ReadBytes(guide.Context().SettingsFile());
    // An old page, so that its replacement shows.
    WriteBytes(guide.Context().StartPage(), "an old page");
    auto* editor = OpenEditor(guide);
    guide.Desktop().ExpectMessage(QStringLiteral("Обложка успешно изменена"));
    Click(editor->SaveButton());
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    // The settings come out byte for byte as they were.
    QCOMPARE(ReadBytes(guide.Context().SettingsFile()), settings);
    // The page is built anew from the same record, replacing the old text.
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
    Click(editor->SaveButton());
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    // After the failure the editor stays open with the typed texts.
    QCOMPARE(VisibleWindows(), QStringList{"Form3"});
    // The settings were written before the page failed and hold the new record.
    QCOMPARE(core::LoadGuideSettings(guide.Context().SettingsFile()), NewCover());
    QVERIFY(fs::is_directory(guide.Context().StartPage()));
    QCOMPARE(editor->HeaderEdit()->text(), QStringLiteral("Новый заголовок"));
}

void CoverEditorTest::change_aTextTheFilesCannotHoldIsRefusedBeforeAnythingIsWritten() {
    GuideFixture guide;
    const std::string settings = ReadBytes(guide.Context().SettingsFile());
    const std::string page = ReadBytes(guide.Context().StartPage());
    auto* editor = OpenEditor(guide);
    auto cover = NewCover();
    // A character the settings file's encoding cannot hold.
    cover.Header = "Заголовок 😀";
    Type(editor, cover);
    QString refusal;
    // The expected refusal is produced by the encoder itself, with core::WithFullStop added; if
    // nothing is thrown, refusal stays empty and the next check fails.
    try {
        core::EncodeGuideSettings(cover);
    } catch (const core::TextError& e) {
        refusal = QString::fromStdString(core::WithFullStop(e.what()));
    }
    QVERIFY(refusal.contains(QStringLiteral("😀")));
    guide.Desktop().ExpectError(refusal);
    Click(editor->SaveButton());
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    // The editor stays open and neither file changed.
    QCOMPARE(VisibleWindows(), QStringList{"Form3"});
    QCOMPARE(ReadBytes(guide.Context().SettingsFile()), settings);
    QCOMPARE(ReadBytes(guide.Context().StartPage()), page);
}

void CoverEditorTest::closing_keepsUnsavedTextsForTheNextOpening() {
    GuideFixture guide;
    const std::string settings = ReadBytes(guide.Context().SettingsFile());
    auto* editor = OpenEditor(guide);
    Type(editor, NewCover());
    // Closing without saving returns to the teacher window with the old heading, and the settings
    // file is unchanged.
    editor->close();
    QCOMPARE(VisibleWindows(), QStringList{"Form1"});
    QCOMPARE(guide.Windows().Teacher()->Heading()->text(), QStringLiteral("Заголовок пособия"));
    QCOMPARE(ReadBytes(guide.Context().SettingsFile()), settings);

    Click(guide.Windows().Teacher()->EditCoverButton());
    QCOMPARE(VisibleWindows(), QStringList{"Form3"});
    // The same editor object comes back with the unsaved texts still in its boxes.
    QCOMPARE(editor->AnnouncementEdit()->text(), QStringLiteral("<b>Новый</b> анонс & ссылки"));
    QCOMPARE(editor->TitleEdit()->text(), QStringLiteral(" Новое название "));
    QCOMPARE(editor->DisciplineEdit()->text(), QString());
    QCOMPARE(editor->TeacherPasswordEdit()->text(), QStringLiteral("новый учитель"));
    QCOMPARE(editor->HeaderEdit()->text(), QStringLiteral("Новый заголовок"));
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void CoverEditorTest::change_withoutASettingsFileCreatesItFromTheBoxes() {
    auto guide = GuideFixture::WithoutSettings();
    // Five file-missing errors are expected while the windows start without a settings file.
    for (int i = 0; i < 5; ++i) {
        guide->Desktop().ExpectError(QStringLiteral("File not found."));
    }
    guide->Start();
    auto& w = guide->Windows();
    // Two empty passwords: an empty entry is the teacher's, whose window reports again.
    guide->Desktop().ExpectError(QStringLiteral("File not found."));
    // The empty password box logs in as the teacher.
    Click(w.Login()->EnterButton());
    Click(w.Teacher()->EditCoverButton());
    QCOMPARE(VisibleWindows(), QStringList{"Form3"});
    guide->Desktop().ExpectMessage(QStringLiteral("Обложка успешно изменена"));
    Click(w.Cover()->SaveButton());
    QVERIFY2(guide->Problems().isEmpty(), qPrintable(guide->Problems()));
    // With nothing loaded, each box keeps its initial text, and the save writes those texts as
    // they stand, in the field order of NewCover.
    const core::GuideSettings boxes{"Edit1", "Edit1", "Edit1", "Edit1", "Edit5", "Edit5", "Edit1"};
    QCOMPARE(core::LoadGuideSettings(guide->Context().SettingsFile()), boxes);
    QCOMPARE(ReadBytes(guide->Context().StartPage()), core::BuildStartPage(boxes));
    QCOMPARE(VisibleWindows(), QStringList{"Form1"});
    // The teacher window's heading shows the saved heading field.
    QCOMPARE(w.Teacher()->Heading()->text(), QStringLiteral("Edit1"));
}

void CoverEditorTest::picture_data() {
    QTest::addColumn<QString>("choice"); // what the prompt answers; "cancel" cancels
    QTest::addColumn<bool>("replaced");
    // Only an existing file outside the application folder replaces the picture; the picture
    // itself, a folder with a .jpg name and a missing file all leave it as it was.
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
    // The explicit length keeps the bytes after the embedded '\0', where the C-string constructor
    // would stop.
    const std::string newPicture("\xFF\xD8\xFF\xE0 new \0 picture \xFF\xD9", 20);
    WriteBytes(platform::ToPath(elsewhere.filePath(QStringLiteral("новая картинка.jpg"))),
               newPicture);
    // A folder with a picture's name, for the "a folder" row.
    QDir(elsewhere.path()).mkdir(QStringLiteral("папка.jpg"));
    const fs::path picture = guide.AppDir() / "picture.jpg";
    WriteBytes(picture, "the old picture");
    const std::string settings = ReadBytes(guide.Context().SettingsFile());

    auto* editor = OpenEditor(guide);
    // Typed but never saved; the settings file must stay the same after the picture is chosen.
    editor->AnnouncementEdit()->setText(QStringLiteral("не сохранено"));
    std::optional<QString> answer;
    // "app/" and "elsewhere/" are replaced by the application folder and the temporary folder;
    // "cancel" leaves answer empty, which cancels the prompt.
    if (choice.startsWith(QLatin1String("app/"))) {
        answer = QDir(guide.AppDirText()).filePath(choice.mid(4));
    } else if (choice.startsWith(QLatin1String("elsewhere/"))) {
        answer = elsewhere.filePath(choice.mid(10));
    }
    guide.Desktop().ExpectOpenFile(QStringLiteral("Выберите картинку"), answer);
    Click(editor->PictureButton());
    // No message either way, and the editor stays open without a save.
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    QCOMPARE(VisibleWindows(), QStringList{"Form3"});
    // Only the "another picture" row gets the new bytes.
    QCOMPARE(ReadBytes(picture), replaced ? newPicture : std::string("the old picture"));
    QCOMPARE(ReadBytes(guide.Context().SettingsFile()), settings);
    // No extra file, hidden ones included, is left behind in the application folder.
    QCOMPARE(QDir(guide.AppDirText()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"hello.html", "picture.jpg", "prompt.dat"}));

    const auto& request = guide.Desktop().Calls().constLast().request;
    // The scripted prompt gets the filter in "caption|pattern|" form, and starts in the home
    // folder with no file name.
    QCOMPARE(request.filter, QStringLiteral("Картинки|*.jpg|"));
    QCOMPARE(request.initialFolder, QDir::homePath());
    QCOMPARE(request.initialName, QString());
}

void CoverEditorTest::picture_throughTheRealOpenFileDialog() {
    GuideFixture guide;
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath(QStringLiteral("обложка.jpg"));
    WriteBytes(platform::ToPath(chosen), "a new picture");
    // The real platform shows a real file dialog instead of scripted answers.
    platform::QtPlatform desktop;
    ui::GuideContext context(desktop, guide.AppDir(), [] {});
    ui::WindowSet windows(context);
    windows.CreateAll();
    // The editor is shown directly, without logging in.
    windows.Cover()->show();

    QString title;
    QStringList filters;
    QString folder;
    // Armed before the click, because the click does not return until the modal dialog closes.
    OnNextDialog([&](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        QVERIFY(dialog);
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        folder = dialog->directory().absolutePath();
        // Types the full path into the dialog's name box and presses Open, as a user would.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(chosen);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        QTest::mouseClick(buttons->button(QDialogButtonBox::Open), Qt::LeftButton);
    });
    Click(windows.Cover()->PictureButton());
    QCOMPARE(title, QStringLiteral("Выберите картинку"));
    // The real dialog shows the same filter in Qt's "caption (pattern)" form.
    QCOMPARE(filters, QStringList{"Картинки (*.jpg)"});
    QCOMPARE(folder, QDir::homePath());
    // The chosen file was copied over picture.jpg, and the editor is still up afterwards.
    QCOMPARE(ReadBytes(guide.AppDir() / "picture.jpg"), std::string("a new picture"));
    QVERIFY(windows.Cover()->isVisible());
}

QTEST_MAIN(CoverEditorTest)
#include "tst_cover_editor.moc"

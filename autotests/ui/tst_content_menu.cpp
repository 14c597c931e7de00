// The content menu of the teacher's and the assistant's materials trees.

#include "autotests/ui/support/guide_fixture.h"
#include "core/materials/folder_copy.h"
#include "core/materials/material_paths.h"
#include "platform/materials_tree.h"
#include "platform/paths.h"
#include "ui/assistant_window.h"
#include "ui/common/content_menu.h"
#include "ui/login_window.h"
#include "ui/student_window.h"
#include "ui/teacher_window.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

#include <fstream>

using namespace testing_support;
using platform::MaterialsTree;
using Kind = platform::ScriptedPlatform::Kind;
namespace fs = std::filesystem;

namespace {

// Expected whenever an add command runs with a file, or nothing, selected; the tests queue it for
// the seven file commands and for the PDF and program commands on an empty selection.
const QString kNotAFolder =
    QStringLiteral("Вы не можете создать файл в файле. Выберите папку, а не файл");
// Shown after each cancelled name prompt; an empty answer gets no message and is simply asked
// again.
const QString kNoName = QStringLiteral("Вы не ввели название");
// Caption of the name prompt that follows a chosen file; the lesson command asks with kFolderName
// instead.
const QString kFileName = QStringLiteral("Введите название файла");
const QString kFolderName = QStringLiteral("Введите название папки");
const QString kChooseFile = QStringLiteral("Выберите файл");
// Shown both when the progress window is cancelled and when the folder copy fails, so the message
// alone does not tell the two cases apart.
const QString kCopyCancelled = QStringLiteral("File copy process cancelled");

/// A guide with lessons in its materials folder and source files beside it.
class ContentGuide : public GuideFixture {
public:
    // Materials get three top-level folders and one file, which the tree lists as А, Б, В,
    // лекция.pdf; В stays empty so a test can check that nothing landed in it. The files under src
    // and soft lie outside the materials folder and serve as sources to add. Start() comes after
    // every write, so the windows open on the finished layout.
    ContentGuide() {
        for (const char* folder :
             {"Материалы/А/вложенная/глубже", "Материалы/Б/под", "Материалы/В"}) {
            // create_directories makes every missing level, so "А/вложенная/глубже" also makes А
            // and А/вложенная.
            fs::create_directories(AppFile(folder));
        }
        WriteFile("Материалы/лекция.pdf", "lecture");
        WriteFile("src/книга.pdf", "book");
        WriteFile("src/текст.docx", "docx");
        WriteFile("src/фильм.mov", "mov");
        // The program folder holds two visible entries at its top, one nested file and one hidden
        // file; the copy test counts three visible entries and expects the hidden one to stay
        // behind.
        WriteFile("soft/Игра/game.exe", "exe");
        WriteFile("soft/Игра/data/level.dat", "level");
        WriteFile("soft/Игра/.hidden", "hidden");
        Start();
    }

    fs::path AppFile(const std::string& relative) const {
        // Names in this file are UTF-8 text; core::PathFromUtf8 turns them into a path before they
        // are joined to AppDir(), so Cyrillic names keep their spelling.
        return AppDir() / core::PathFromUtf8(relative);
    }
    QString Path(const std::string& relative) const {
        // The same path as a QString, the form the tree takes and returns in IndexOfPath,
        // SelectPath and SelectedPath.
        return platform::ToQString(AppFile(relative));
    }
    // The tree's selection falls back to this folder after each reload the menu makes.
    QString Root() const { return Path("Материалы"); }
    std::string Read(const std::string& relative) const {
        // Read in binary so the bytes compare exactly; a file that cannot be opened reads as an
        // empty string.
        std::ifstream in(AppFile(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Exists(const std::string& relative) const {
        // symlink_status does not follow links, so a link counts as present even when its target
        // is gone, and a removed link is not mistaken for its surviving target.
        return fs::exists(fs::symlink_status(AppFile(relative)));
    }
};

MaterialsTree* TreeOf(ui::RoleWindow* window) {
    return window->MaterialsTree();
}

/// The entries a folder shows in the tree: all but hidden ones.
int VisibleEntries(const QString& folder) {
    // AllEntries without QDir::Hidden leaves out dot files, and NoDotAndDotDot drops "." and "..",
    // giving the count the tree should list. Example: Материалы holds А, Б, В and лекция.pdf, so
    // 4.
    return static_cast<int>(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
}

/// Selects an entry once the tree lists it and all its siblings (positions count in the
/// whole listing, which the tree reads in the background).
void Select(MaterialsTree* tree, const QString& path) {
    // An index exists only once the model has read the entry, so wait for it first.
    QTRY_VERIFY(tree->IndexOfPath(path).isValid());
    tree->SelectPath(path);
    // Walks from the entry's folder up to the tree root, waiting at each level until the model's
    // row count matches the disk. With Материалы/А/вложенная it checks Материалы/А, then
    // Материалы, then stops because the next parent no longer starts with the root. Tests that
    // depend on row positions, such as the refresh test, need every row in place.
    for (QString folder = QFileInfo(path).path(); folder.startsWith(tree->Root());
         folder = QFileInfo(folder).path()) {
        QTRY_COMPARE(tree->model()->rowCount(tree->IndexOfPath(folder)), VisibleEntries(folder));
    }
    // Confirms that the selection took the exact path and not a neighbouring row.
    QCOMPARE(tree->SelectedPath(), path);
}

bool Expanded(MaterialsTree* tree, const QString& path) {
    return tree->isExpanded(tree->IndexOfPath(path));
}

/// The filter the last open-file prompt was given.
QString LastFilter(ContentGuide& guide) {
    // Walks the calls from the newest back, because a name prompt or message may follow the
    // open-file prompt; returns an empty string when no open-file prompt was made.
    for (auto it = guide.Desktop().Calls().crbegin(); it != guide.Desktop().Calls().crend(); ++it) {
        if (it->kind == Kind::OpenFile) {
            return it->request.filter;
        }
    }
    return {};
}

} // namespace

// Each slot builds its own guide, so no state passes between tests.
class ContentMenuTest : public QObject {
    Q_OBJECT

private slots:
    void menu_nineItemsOnTeacherAndAssistant_noneOnStudent();
    void rightClick_opensTheMenuOnTheEntryUnderThePointer();
    void addCommands_withAFileSelected_showTheFolderMessageAndNoPrompt();
    void addFile_cancelledOpenFilePrompt_leavesTheTreeUntouched();
    void nameLoop_cancelShowsTheMessageEachTime_andANameOutsideIsAskedAgain();
    void addFile_existingTargetIsLeftUnchanged_andTheTreeIsRefreshed();
    void refresh_expandsTheTopLevelEntryAtTheSelectedPosition_data();
    void refresh_expandsTheTopLevelEntryAtTheSelectedPosition();
    void windowsDiffer_inHtmlVideoAndProgram();
    void lesson_createsEveryLevelUnderTheSelectedNodeWithoutReload();
    void lesson_cancelAndFileSelectedCreateNothing_nameOutsideAskedAgain();
    void teacherProgram_copiesTheWholeFolderWithProgress();
    void teacherProgram_cancelInTheProgressWindowShowsTheCancelMessage();
    void teacherProgram_refusesAProgramInARootFolder();
    void delete_removesAFolderWithEverythingInIt_thenReloads();
    void delete_readOnlyFileStopsWithItsName_linkTargetsSurvive();
    void nothingSelected_nothingIsCreatedCopiedOrDeleted();
    void delete_theRootGoesWholeAndTheReloadReportsTheMissingFolder();
};

void ContentMenuTest::menu_nineItemsOnTeacherAndAssistant_noneOnStudent() {
    GuideFixture guide;
    guide.Start();
    // Object names in the menu's own order, which is not their numeric order; captions pair with
    // them by position, so both lists must match item for item.
    const QStringList names{"N1", "N3", "N2", "PDF1", "Word1", "N4", "N5", "N7", "N6"};
    const QStringList captions{"Добавить урок", "Добавить HTML", "Добавить программу",
                               "Добавить PDF",  "Добавить Word", "Добавить видео",
                               "Добавить звук", "Удалить",       "Добавить презентацию"};
    // The same nine items are checked on the teacher's and on the assistant's window.
    for (QWidget* window : {static_cast<QWidget*>(guide.Windows().Teacher()),
                            static_cast<QWidget*>(guide.Windows().Assistant())}) {
        auto* menu = window->findChild<QMenu*>(QStringLiteral("PopupMenu1"));
        QVERIFY(menu);
        QStringList shownNames, shownCaptions;
        for (QAction* item : menu->actions()) {
            shownNames << item->objectName();
            shownCaptions << item->text();
        }
        QCOMPARE(shownNames, names);
        QCOMPARE(shownCaptions, captions);
        // With Qt::CustomContextMenu the tree emits customContextMenuRequested on a right click
        // instead of showing a default menu.
        QCOMPARE(window->findChild<MaterialsTree*>()->contextMenuPolicy(), Qt::CustomContextMenu);
    }
    // The student window has no content menu, and its tree keeps a different context menu policy.
    QVERIFY(!guide.Windows().Student()->findChild<QMenu*>(QStringLiteral("PopupMenu1")));
    QVERIFY(guide.Windows().Student()->MaterialsTree()->contextMenuPolicy() !=
            Qt::CustomContextMenu);
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void ContentMenuTest::rightClick_opensTheMenuOnTheEntryUnderThePointer() {
    ContentGuide guide;
    Login(guide, QStringLiteral("помощник"));
    auto* assistant = guide.Windows().Assistant();
    // visualRect is only meaningful once the window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(assistant));
    MaterialsTree* tree = TreeOf(assistant);
    const QString target = guide.Path("Материалы/Б");
    QTRY_VERIFY(tree->IndexOfPath(target).isValid());
    // The row can have an index before it is laid out, so wait until its rectangle is valid too.
    QTRY_VERIFY(tree->visualRect(tree->IndexOfPath(target)).isValid());
    const QPoint at = tree->visualRect(tree->IndexOfPath(target)).center();
    // The press and release select the row under the pointer, as a real right click would.
    QTest::mousePress(tree->viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(tree->viewport(), Qt::RightButton, {}, at);
    // QTest mouse events raise no context-menu event, so one is sent by hand at the same point,
    // with its global position.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree->viewport(), &menuEvent);
    // The popup opens through the event loop, so wait for it.
    QTRY_VERIFY(assistant->Menu()->isVisible());
    QCOMPARE(tree->SelectedPath(), target);
    // Hidden so the popup does not stay open while the guide is torn down.
    assistant->Menu()->hide();
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void ContentMenuTest::addCommands_withAFileSelected_showTheFolderMessageAndNoPrompt() {
    ContentGuide guide;
    for (ui::RoleWindow* window : {static_cast<ui::RoleWindow*>(guide.Windows().Teacher()),
                                   static_cast<ui::RoleWindow*>(guide.Windows().Assistant())}) {
        // The single top-level file: each add command must refuse it before any prompt.
        Select(TreeOf(window), guide.Path("Материалы/лекция.pdf"));
        auto* menu = window->findChild<ui::ContentMenu*>();
        // Seven commands; the lesson command is left out because with a file selected it creates
        // nothing and shows no message, and the delete command would remove the file.
        for (QAction* item : {menu->AddHtmlAction(), menu->AddProgramAction(), menu->AddPdfAction(),
                              menu->AddWordAction(), menu->AddVideoAction(), menu->AddSoundAction(),
                              menu->AddPresentationAction()}) {
            // The message is queued anew before each trigger, and the check after each one names
            // the action whose prompts went astray.
            guide.Desktop().ExpectMessage(kNotAFolder);
            item->trigger();
            QVERIFY2(guide.Problems().isEmpty(),
                     qPrintable(item->objectName() + ": " + guide.Problems()));
        }
    }
}

void ContentMenuTest::addFile_cancelledOpenFilePrompt_leavesTheTreeUntouched() {
    ContentGuide guide;
    auto* teacher = guide.Windows().Teacher();
    MaterialsTree* tree = TreeOf(teacher);
    Select(tree, guide.Path("Материалы/А/вложенная"));
    // Selecting a nested entry opened its parent, so the test can see that the expansion survives
    // the cancelled command.
    QVERIFY(Expanded(tree, guide.Path("Материалы/А")));
    // Kept to detect a reload: a reload puts a new model on the tree, as the existing-target test
    // shows.
    const QAbstractItemModel* model = tree->model();

    // std::nullopt answers the prompt as cancelled.
    guide.Desktop().ExpectOpenFile(kChooseFile, std::nullopt);
    teacher->Menu()->AddWordAction()->trigger();
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    // Filters are "caption|pattern" pairs joined by "|".
    QCOMPARE(LastFilter(guide),
             QStringLiteral("файлы DOC (*.doc)|*.doc|файлы DOCX (*.docx)|*.docx"));
    // With the prompt cancelled the open-file call is the last one made, and it starts with no
    // file name.
    QCOMPARE(guide.Desktop().Calls().constLast().request.initialName, QString());
    // No reload: the same model, the same selection and expansion.
    QCOMPARE(tree->model(), model);
    QCOMPARE(tree->SelectedPath(), guide.Path("Материалы/А/вложенная"));
    QVERIFY(Expanded(tree, guide.Path("Материалы/А")));
}

void ContentMenuTest::nameLoop_cancelShowsTheMessageEachTime_andANameOutsideIsAskedAgain() {
    ContentGuide guide;
    auto* teacher = guide.Windows().Teacher();
    Select(TreeOf(teacher), guide.Path("Материалы/Б"));
    auto& desktop = guide.Desktop();
    // One source file is chosen, then the name prompt loops until a usable name comes.
    desktop.ExpectOpenFile(kChooseFile, guide.Path("src/книга.pdf"));
    // Three cancels in a row, each answered with the no-name message, show that cancelling a name
    // does not end the command.
    for (int i = 0; i < 3; ++i) {
        desktop.ExpectInputQuery(kFileName, std::nullopt);
        desktop.ExpectMessage(kNoName);
    }
    desktop.ExpectInputQuery(kFileName, QString()); // an empty name: asked again at once
    // A name that climbs out of the selected folder is refused with the core message and asked
    // again.
    desktop.ExpectInputQuery(kFileName, QStringLiteral("../Сбежавшая"));
    desktop.ExpectMessage(QString::fromUtf8(core::kNameOutsideFolderMessage));
    desktop.ExpectInputQuery(kFileName, QStringLiteral("Книга"));
    teacher->Menu()->AddPdfAction()->trigger();
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    // The typed name gets ".pdf" and the content is the chosen source's.
    QCOMPARE(guide.Read("Материалы/Б/Книга.pdf"), std::string("book"));
    // Resolved under Б, "../Сбежавшая" would have landed directly in Материалы.
    QVERIFY(!guide.Exists("Материалы/Сбежавшая.pdf"));
    // The prompts: caption "Test program", each starting from the value as it stands.
    for (const auto& call : desktop.Calls()) {
        if (call.kind == Kind::InputQuery) {
            QCOMPARE(call.detail, QStringLiteral("Test program"));
        }
    }
}

void ContentMenuTest::addFile_existingTargetIsLeftUnchanged_andTheTreeIsRefreshed() {
    ContentGuide guide;
    // The target the command will write to already exists with other content.
    guide.WriteFile("Материалы/В/Текст.docx", "old");
    auto* assistant = guide.Windows().Assistant();
    MaterialsTree* tree = TreeOf(assistant);
    Select(tree, guide.Path("Материалы/В"));
    const QAbstractItemModel* model = tree->model();
    guide.Desktop().ExpectOpenFile(kChooseFile, guide.Path("src/текст.docx"));
    guide.Desktop().ExpectInputQuery(kFileName, QStringLiteral("Текст"));
    assistant->Menu()->AddWordAction()->trigger();
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    // The old content stays: an existing file is not overwritten.
    QCOMPARE(guide.Read("Материалы/В/Текст.docx"), std::string("old"));
    // Even though nothing was copied, the tree was reloaded and its selection went back to the
    // root.
    QVERIFY(tree->model() != model);
    QCOMPARE(tree->SelectedPath(), guide.Root());
}

// Each row gives the entry selected before adding, the top-level entry expected open after the
// refresh and the folder the new file goes to, all relative to Материалы, the empty string being
// that folder itself.
void ContentMenuTest::refresh_expandsTheTopLevelEntryAtTheSelectedPosition_data() {
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("expanded");
    QTest::addColumn<QString>("addedTo");
    // Top level in the tree's order: А, Б, В, лекция.pdf.
    QTest::newRow("a top-level folder") << "Б"
                                        << "Б"
                                        << "Б";
    // вложенная is row 0 inside А, so row 0 at the top level is opened: А.
    QTest::newRow("a deeper folder: same position at the top") << "А/вложенная"
                                                               << "А"
                                                               << "А/вложенная";
    // под is row 0 inside Б, so again row 0 at the top level, А, is opened and not Б.
    QTest::newRow("a deeper folder under the second lesson") << "Б/под"
                                                             << "А"
                                                             << "Б/под";
    // With the root selected the file goes straight into Материалы and А is opened.
    QTest::newRow("the root") << ""
                              << "А"
                              << "";
}

void ContentMenuTest::refresh_expandsTheTopLevelEntryAtTheSelectedPosition() {
    QFETCH(QString, selected);
    QFETCH(QString, expanded);
    QFETCH(QString, addedTo);
    ContentGuide guide;
    auto* teacher = guide.Windows().Teacher();
    MaterialsTree* tree = TreeOf(teacher);
    // Maps a relative name to its full path, and the empty name to the root.
    const auto under = [&](const QString& relative) {
        return relative.isEmpty() ? guide.Root() : guide.Root() + "/" + relative;
    };
    // Select waits for the full listing, so the selected row number is final before the command
    // runs.
    Select(tree, under(selected));
    guide.Desktop().ExpectOpenFile(kChooseFile, guide.Path("src/книга.pdf"));
    guide.Desktop().ExpectInputQuery(kFileName, QStringLiteral("Новая"));
    teacher->Menu()->AddPdfAction()->trigger();
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    // The new file is the typed name plus ".pdf", placed in the selected folder.
    QVERIFY(QFileInfo::exists(under(addedTo) + "/Новая.pdf"));

    QCOMPARE(tree->SelectedPath(), guide.Root());
    // The tree reads its listing in the background after the reload, hence the wait.
    QTRY_VERIFY(Expanded(tree, under(expanded)));
    // Exactly one top-level folder is open.
    for (const QString other : {"А", "Б", "В"}) {
        if (other != expanded) {
            QVERIFY2(!Expanded(tree, under(other)), qPrintable(other));
        }
    }
}

void ContentMenuTest::windowsDiffer_inHtmlVideoAndProgram() {
    ContentGuide guide;
    auto& desktop = guide.Desktop();
    auto* teacher = guide.Windows().Teacher();
    auto* assistant = guide.Windows().Assistant();
    // Both trees select the empty folder В, so any copy shows up there.
    Select(TreeOf(teacher), guide.Path("Материалы/В"));
    Select(TreeOf(assistant), guide.Path("Материалы/В"));

    // A video of another type: the teacher's command copies nothing, the assistant's
    // gives it ".mp4".
    desktop.ExpectOpenFile(kChooseFile, guide.Path("src/фильм.mov"));
    desktop.ExpectInputQuery(kFileName, QStringLiteral("Фильм"));
    teacher->Menu()->AddVideoAction()->trigger();
    QCOMPARE(
        LastFilter(guide),
        QStringLiteral("файлы AVI (*.avi)|*.avi|файлы MP4 (*.mp4)|*.mp4|файлы MKV (*.mkv)|*.mkv"));
    // The teacher's command copied nothing.
    QVERIFY(fs::is_empty(guide.AppFile("Материалы/В")));
    desktop.ExpectOpenFile(kChooseFile, guide.Path("src/фильм.mov"));
    desktop.ExpectInputQuery(kFileName, QStringLiteral("Фильм"));
    // The assistant's filter has no MKV, and its command names the copy ".mp4" whatever the
    // source's extension, keeping the bytes.
    assistant->Menu()->AddVideoAction()->trigger();
    QCOMPARE(LastFilter(guide),
             QStringLiteral("файлы AVI (*.avi)|*.avi | файлы MP4 (*.mp4)|*.mp4"));
    QCOMPARE(guide.Read("Материалы/В/Фильм.mp4"), std::string("mov"));

    // The assistant's program command copies one file under a typed name with ".exe".
    Select(TreeOf(assistant), guide.Path("Материалы/В"));
    desktop.ExpectOpenFile(kChooseFile, guide.Path("soft/Игра/game.exe"));
    // Unlike the teacher's program command, the assistant's asks for a name.
    desktop.ExpectInputQuery(kFileName, QStringLiteral("Игра"));
    assistant->Menu()->AddProgramAction()->trigger();
    QCOMPARE(LastFilter(guide), QStringLiteral("файлы EXE (*.exe)|*.exe"));
    QCOMPARE(guide.Read("Материалы/В/Игра.exe"), std::string("exe"));

    // HTML: the assistant's filter has no MHT.
    desktop.ExpectOpenFile(kChooseFile, std::nullopt);
    assistant->Menu()->AddHtmlAction()->trigger();
    QCOMPARE(LastFilter(guide),
             QStringLiteral("файлы HTML (*.html)|*.html|файлы HTM (*.htm)|*.htm"));
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void ContentMenuTest::lesson_createsEveryLevelUnderTheSelectedNodeWithoutReload() {
    ContentGuide guide;
    auto* teacher = guide.Windows().Teacher();
    MaterialsTree* tree = TreeOf(teacher);
    // A file already in В gives the listing something to compare against.
    guide.WriteFile("Материалы/В/старое.htm", "x");
    Select(tree, guide.Path("Материалы/В"));
    // Expanding В makes the model list its children, so the rows read later exist.
    tree->expand(tree->IndexOfPath(guide.Path("Материалы/В")));
    QTRY_VERIFY(tree->IndexOfPath(guide.Path("Материалы/В/старое.htm")).isValid()); // listed
    // Kept to show that the command works without replacing the model.
    const QAbstractItemModel* model = tree->model();
    // The model follows the disk by itself; with that off only the menu's re-read shows it.
    auto* files = tree->findChild<QFileSystemModel*>();
    QVERIFY(files);
    files->setOption(QFileSystemModel::DontWatchForChanges);
    guide.Desktop().ExpectInputQuery(kFolderName, QString()); // asked again while empty
    // Both "\\" and "/" separate levels, so this one name makes three nested folders.
    guide.Desktop().ExpectInputQuery(kFolderName, QStringLiteral("Урок 3\\Тема 1/Часть"));
    teacher->Menu()->AddLessonAction()->trigger();
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    QVERIFY(fs::is_directory(guide.AppFile("Материалы/В/Урок 3/Тема 1/Часть")));
    // The first call is the first folder-name prompt, and its detail is the caption.
    QCOMPARE(guide.Desktop().Calls().constFirst().detail, QStringLiteral("Создание категории"));
    // Listed under the selected node, the tree otherwise as it was.
    // Read from the rows: looking a path up would make the model list it by itself.
    const auto lessonEntries = [&] {
        const QModelIndex folder = tree->IndexOfPath(guide.Path("Материалы/В"));
        QStringList names;
        for (int row = 0; row < model->rowCount(folder); ++row) {
            names << model->index(row, 0, folder).data().toString();
        }
        // Sorted so the check does not depend on the model's row order.
        names.sort();
        return names;
    };
    // Only the top new level appears beside the old file; the deeper levels are not listed under
    // В.
    QTRY_COMPARE(lessonEntries(), (QStringList{"Урок 3", "старое.htm"}));
    QCOMPARE(tree->model(), model);
    QCOMPARE(tree->SelectedPath(), guide.Path("Материалы/В"));
}

void ContentMenuTest::lesson_cancelAndFileSelectedCreateNothing_nameOutsideAskedAgain() {
    ContentGuide guide;
    auto* assistant = guide.Windows().Assistant();
    MaterialsTree* tree = TreeOf(assistant);
    auto& desktop = guide.Desktop();
    Select(tree, guide.Path("Материалы/В"));
    // Cancelling the first prompt ends the command without a message.
    desktop.ExpectInputQuery(kFolderName, std::nullopt);
    assistant->Menu()->AddLessonAction()->trigger();
    QVERIFY(fs::is_empty(guide.AppFile("Материалы/В")));

    // A backslash name climbing out of the folder is refused and asked again; the cancel that
    // follows ends the command.
    desktop.ExpectInputQuery(kFolderName, QStringLiteral("..\\Снаружи"));
    desktop.ExpectMessage(QString::fromUtf8(core::kNameOutsideFolderMessage));
    desktop.ExpectInputQuery(kFolderName, std::nullopt);
    assistant->Menu()->AddLessonAction()->trigger();
    QVERIFY(!guide.Exists("Материалы/Снаружи"));
    QVERIFY(fs::is_empty(guide.AppFile("Материалы/В")));

    // With a file selected the lesson command still asks for a name but creates nothing.
    Select(tree, guide.Path("Материалы/лекция.pdf"));
    desktop.ExpectInputQuery(kFolderName, QStringLiteral("Урок"));
    assistant->Menu()->AddLessonAction()->trigger(); // fails silently
    // The file keeps its content and no message was shown.
    QCOMPARE(guide.Read("Материалы/лекция.pdf"), std::string("lecture"));
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void ContentMenuTest::teacherProgram_copiesTheWholeFolderWithProgress() {
    ContentGuide guide;
    // A file already at the target, with other content.
    guide.WriteFile("Материалы/Б/Игра/game.exe", "old exe");
    auto* teacher = guide.Windows().Teacher();
    MaterialsTree* tree = TreeOf(teacher);
    Select(tree, guide.Path("Материалы/Б"));
    guide.Desktop().ExpectOpenFile(kChooseFile, guide.Path("soft/Игра/game.exe"));
    // The teacher's command copies the whole folder holding the chosen program, under that
    // folder's own name.
    teacher->Menu()->AddProgramAction()->trigger(); // no name is asked
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    QCOMPARE(LastFilter(guide), QStringLiteral("файлы EXE (*.exe)|*.exe"));
    // The existing file keeps its content while the rest of the folder is copied around it.
    QCOMPARE(guide.Read("Материалы/Б/Игра/game.exe"), std::string("old exe"));
    QCOMPARE(guide.Read("Материалы/Б/Игра/data/level.dat"), std::string("level"));
    // Hidden files stay behind, as the tree never shows them.
    QVERIFY(!guide.Exists("Материалы/Б/Игра/.hidden"));
    const auto& runs = guide.Desktop().ProgressRuns();
    // One progress window that offers cancelling, three steps done of three, then closed.
    QCOMPARE(runs.size(), 1);
    QVERIFY(runs[0].cancellable);
    QCOMPARE(runs[0].total, 3); // game.exe, data, data/level.dat
    QCOMPARE(runs[0].steps, 3);
    QVERIFY(runs[0].closed);
    // Refreshed: the selected lesson (position 1) is opened again.
    QCOMPARE(tree->SelectedPath(), guide.Root());
    QTRY_VERIFY(Expanded(tree, guide.Path("Материалы/Б")));
}

void ContentMenuTest::teacherProgram_cancelInTheProgressWindowShowsTheCancelMessage() {
    ContentGuide guide;
    auto* teacher = guide.Windows().Teacher();
    Select(TreeOf(teacher), guide.Path("Материалы/В"));
    // The progress window is cancelled at its first step.
    guide.Desktop().CancelProgressAtStep(1);
    guide.Desktop().ExpectOpenFile(kChooseFile, guide.Path("soft/Игра/game.exe"));
    guide.Desktop().ExpectMessage(kCopyCancelled);
    teacher->Menu()->AddProgramAction()->trigger();
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    QVERIFY(guide.Desktop().ProgressRuns().constFirst().cancelled);
    QVERIFY(guide.Exists("Материалы/В/Игра")); // what was copied stays

    // A failure says the same: a program whose folder is gone.
    Select(TreeOf(teacher), guide.Path("Материалы/А"));
    // A program whose folder does not exist makes the copy fail.
    guide.Desktop().ExpectOpenFile(kChooseFile, guide.Path("нет/game.exe"));
    guide.Desktop().ExpectMessage(kCopyCancelled);
    teacher->Menu()->AddProgramAction()->trigger();
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void ContentMenuTest::teacherProgram_refusesAProgramInARootFolder() {
    ContentGuide guide;
    auto* teacher = guide.Windows().Teacher();
    MaterialsTree* tree = TreeOf(teacher);
    Select(tree, guide.Path("Материалы/В"));
    const QAbstractItemModel* model = tree->model();
    // A program lying directly in the filesystem root.
    guide.Desktop().ExpectOpenFile(kChooseFile, QStringLiteral("/game.exe"));
    // The expected text comes from core::ProgramFolderRefusal, which has to return a message for
    // this path since .value() is taken.
    guide.Desktop().ExpectMessage(
        QString::fromStdString(core::ProgramFolderRefusal("/game.exe").value()));
    teacher->Menu()->AddProgramAction()->trigger();
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    // Refused before any copying: no progress window, nothing in В and no reload.
    QVERIFY(guide.Desktop().ProgressRuns().isEmpty());
    QVERIFY(fs::is_empty(guide.AppFile("Материалы/В")));
    QCOMPARE(tree->model(), model);
}

void ContentMenuTest::delete_removesAFolderWithEverythingInIt_thenReloads() {
    ContentGuide guide;
    // Hidden files, which the tree does not show, must go with the folder too.
    guide.WriteFile("Материалы/А/.скрытый", "h");
    guide.WriteFile("Материалы/А/вложенная/глубже/.h", "h");
    guide.WriteFile("Материалы/А/вложенная/page.htm", "p");
    auto* teacher = guide.Windows().Teacher();
    MaterialsTree* tree = TreeOf(teacher);
    // Kept to check that deleting leaves the process's current folder where it was.
    const QString cwd = QDir::currentPath();
    Select(tree, guide.Path("Материалы/А"));
    const QAbstractItemModel* model = tree->model();
    // No message is queued, so the delete runs without asking.
    teacher->Menu()->DeleteAction()->trigger(); // no question asked
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    QVERIFY(!guide.Exists("Материалы/А"));
    // The delete reloads the tree: a new model, with the root selected and expanded.
    QVERIFY(tree->model() != model);
    QCOMPARE(tree->SelectedPath(), guide.Root());
    QVERIFY(Expanded(tree, guide.Root()));
    QCOMPARE(guide.Desktop().ProgressRuns().size(), 1);
    // One progress window that cannot be cancelled; its 6 steps equal the five entries under А,
    // hidden ones included, plus А itself.
    QVERIFY(!guide.Desktop().ProgressRuns()[0].cancellable);
    QCOMPARE(guide.Desktop().ProgressRuns()[0].steps, 6);

    // A file by itself.
    Select(tree, guide.Path("Материалы/лекция.pdf"));
    teacher->Menu()->DeleteAction()->trigger();
    QVERIFY(!guide.Exists("Материалы/лекция.pdf"));
    QCOMPARE(QDir::currentPath(), cwd);
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void ContentMenuTest::delete_readOnlyFileStopsWithItsName_linkTargetsSurvive() {
    ContentGuide guide;
    auto* assistant = guide.Windows().Assistant();
    MaterialsTree* tree = TreeOf(assistant);
    const QString cwd = QDir::currentPath();
    // A link inside the folder to be deleted, pointing at the sources outside the materials
    // folder.
    fs::create_directory_symlink(guide.AppFile("soft"), guide.AppFile("Материалы/Б/под/ссылка"));
    guide.WriteFile("Материалы/Б/под/защищённый.txt", "ro");
    // Only the owner's write bit is taken away.
    fs::permissions(guide.AppFile("Материалы/Б/под/защищённый.txt"), fs::perms::owner_write,
                    fs::perm_options::remove);
    Select(tree, guide.Path("Материалы/Б"));
    // The message names the file alone, not its path.
    guide.Desktop().ExpectMessage(QStringLiteral("Не могу удалить файл: защищённый.txt"));
    assistant->Menu()->DeleteAction()->trigger();
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    // The delete stopped: the file is still there, and the link's target is untouched.
    QCOMPARE(guide.Read("Материалы/Б/под/защищённый.txt"), std::string("ro"));
    QCOMPARE(guide.Read("soft/Игра/game.exe"), std::string("exe"));
    // Even after the failure the tree was reloaded to the root.
    QCOMPARE(tree->SelectedPath(), guide.Root());
    QCOMPARE(QDir::currentPath(), cwd);

    // Writable again, the folder goes, the link with it, and its target stays.
    fs::permissions(guide.AppFile("Материалы/Б/под/защищённый.txt"), fs::perms::owner_write,
                    fs::perm_options::add);
    // Selected again, since the reload reset the selection.
    Select(tree, guide.Path("Материалы/Б"));
    assistant->Menu()->DeleteAction()->trigger();
    // The link went with the folder while its target's files survive.
    QVERIFY(!guide.Exists("Материалы/Б"));
    QCOMPARE(guide.Read("soft/Игра/game.exe"), std::string("exe"));
    QCOMPARE(guide.Read("soft/Игра/data/level.dat"), std::string("level"));
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void ContentMenuTest::nothingSelected_nothingIsCreatedCopiedOrDeleted() {
    ContentGuide guide;
    auto* teacher = guide.Windows().Teacher();
    MaterialsTree* tree = TreeOf(teacher);
    // Selecting, then clearing, leaves the tree loaded with nothing selected, so SelectedPath is
    // empty.
    Select(tree, guide.Root());
    tree->selectionModel()->clearSelection();
    QCOMPARE(tree->SelectedPath(), QString());
    // Every path under the application folder, sorted, to compare after all four commands.
    const auto before = [&] {
        QStringList all;
        for (const auto& e : fs::recursive_directory_iterator(guide.AppDir())) {
            all << platform::ToQString(e.path());
        }
        all.sort();
        return all;
    }();
    auto& desktop = guide.Desktop();
    // The PDF and program commands treat an empty selection like a file.
    desktop.ExpectMessage(kNotAFolder);
    teacher->Menu()->AddPdfAction()->trigger();
    desktop.ExpectMessage(kNotAFolder);
    teacher->Menu()->AddProgramAction()->trigger();
    // The current folder is one of the test's own: a lesson made from the empty selection
    // as a relative name would land there.
    QTemporaryDir current;
    QVERIFY(current.isValid());
    const QString previous = QDir::currentPath();
    // Changed for the lesson command only and restored before any check, so a failing check does
    // not leave the process in a folder that is removed at the end of the test.
    QVERIFY(QDir::setCurrent(current.path()));
    desktop.ExpectInputQuery(kFolderName, QStringLiteral("Урок"));
    teacher->Menu()->AddLessonAction()->trigger();
    QVERIFY(QDir::setCurrent(previous));
    // Nothing was created in the current folder either.
    QVERIFY(QDir(current.path()).isEmpty());
    teacher->Menu()->DeleteAction()->trigger(); // deletes nothing, then reloads
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    QStringList after;
    for (const auto& e : fs::recursive_directory_iterator(guide.AppDir())) {
        after << platform::ToQString(e.path());
    }
    after.sort();
    // The disk is exactly as it was before the four commands.
    QCOMPARE(after, before);
    // The delete's reload set the selection back to the root.
    QCOMPARE(tree->SelectedPath(), guide.Root());
}

void ContentMenuTest::delete_theRootGoesWholeAndTheReloadReportsTheMissingFolder() {
    ContentGuide guide;
    auto* teacher = guide.Windows().Teacher();
    Select(TreeOf(teacher), guide.Root());
    // The reload cannot find the deleted root and reports it with its quoted path.
    guide.Desktop().ExpectError("Error setting path: \"" + guide.Root() + "\"");
    teacher->Menu()->DeleteAction()->trigger();
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    QVERIFY(!guide.Exists("Материалы"));
    // Files outside the materials folder are untouched.
    QCOMPARE(guide.Read("src/книга.pdf"), std::string("book"));
}

// QTEST_MAIN creates the application object and runs the private slots in order.
QTEST_MAIN(ContentMenuTest)
#include "tst_content_menu.moc"

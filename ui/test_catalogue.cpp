/*
 * Lists the tests of the application folder and offers the teacher's actions on them. Adding a
 * test or editing one leaves by the AddTest or EditTest route, and testToEdit_ holds the chosen
 * name. Delete, options, import, export and add-from-file run here. The list is rebuilt from the
 * folder at every showing, after each delete and after a successful import. Editing, deleting,
 * options and export all need a selected test and show a message when there is none.
 */
#include "ui/test_catalogue.h"

#include "core/io/new_file_copy.h"
#include "core/quiz/file_names.h"
#include "core/quiz/file_reader.h"
#include "core/quiz/test_options.h"
#include "ui/common/prompts.h"
#include "ui/common/test_list.h"
#include "ui/common/test_transfer.h"
#include "ui/common/widget_kit.h"
#include "ui/import_report_window.h"
#include "ui/test_options_window.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

#include <system_error>

namespace ui {
namespace {

// The guide's prepared test in the application folder, which AddFromFile installs.
constexpr const char* kPreparedTestFile = "gg.wp";
// The test name under which that file is installed.
constexpr const char* kPreparedTestName = "Тест по лабораторной";

} // namespace

TestCatalogue::TestCatalogue(GuideContext& context, Navigator& navigator)
    : GuideWindow(context, navigator, Screen::TestCatalogue, "Form4") {
    setWindowTitle(QStringLiteral("Тесты"));
    CloseOnEscape();
    resize(640, 520);

    QLabel* heading = MakeLabel(this, "Label1", QStringLiteral("Тесты"));
    SetPixelFont(heading, 24, true);
    addTestButton_ = MakeButton(this, "Button1", QStringLiteral("Добавить тест"));
    addFromFileButton_ = MakeButton(this, "Button3", QStringLiteral("Добавить из файла"));
    deleteTestButton_ = MakeButton(this, "Button2", QStringLiteral("Удалить тест"));
    optionsButton_ = MakeButton(this, "Button4", QStringLiteral("Параметры теста"));
    testList_ = MakeTestList(this);
    editTestButton_ = MakeButton(this, "EditTestButton", QStringLiteral("Изменить тест"));
    editTestButton_->setAccessibleName(QStringLiteral("Изменить выбранный тест"));
    importButton_ = MakeButton(this, "ImportButton", QStringLiteral("Импорт…"));
    importButton_->setAccessibleName(
        QStringLiteral("Импорт теста из файла GIFT, Aiken или Moodle XML"));
    exportButton_ = MakeButton(this, "ExportButton", QStringLiteral("Экспорт…"));
    exportButton_->setAccessibleName(
        QStringLiteral("Экспорт выбранного теста в GIFT, Aiken, Moodle XML или PDF"));
    // Made once here and reused by every import.
    importReport_ = new ImportReportWindow(this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addTestButton_);
    buttons->addWidget(addFromFileButton_);
    buttons->addWidget(deleteTestButton_);
    buttons->addWidget(optionsButton_);
    buttons->addWidget(editTestButton_);
    buttons->addWidget(importButton_);
    buttons->addWidget(exportButton_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(buttons);
    layout->addWidget(testList_, 1);

    // Tab moves through the list, add, delete, add from file, options, edit, import and export. On
    // screen, add from file comes before delete.
    setTabOrder(testList_, addTestButton_);
    setTabOrder(addTestButton_, deleteTestButton_);
    setTabOrder(deleteTestButton_, addFromFileButton_);
    setTabOrder(addFromFileButton_, optionsButton_);
    setTabOrder(optionsButton_, editTestButton_);
    setTabOrder(editTestButton_, importButton_);
    setTabOrder(importButton_, exportButton_);

    OnClick(addTestButton_, [this] {
        // AddTest always leaves with an empty testToEdit_; EditTest leaves only with a selected
        // name.
        testToEdit_.clear();
        Leave(Exit::AddTest);
    });
    OnClick(editTestButton_, [this] {
        const auto name = SelectedTestName(testList_);
        if (!name) {
            ctx_.platform.ShowMessage(QStringLiteral("Выберите тест для изменения"));
            return;
        }
        testToEdit_ = *name;
        Leave(Exit::EditTest);
    });
    OnClick(deleteTestButton_, [this] { DeleteTest(); });
    OnClick(addFromFileButton_, [this] { AddFromFile(); });
    OnClick(optionsButton_, [this] { OpenOptions(); });
    // Enter picks the keyboard's current test, which Tab may have made current unselected.
    connect(testList_, &QListWidget::itemActivated, this,
            [](QListWidgetItem* item) { item->setSelected(true); });
    OnClick(importButton_, [this] {
        // The list is read again only when ImportTest reports success.
        if (ImportTest(ctx_, *importReport_)) {
            ListTests(testList_, ctx_.appDir);
        }
    });
    OnClick(exportButton_, [this] {
        if (const auto name = SelectedTestName(testList_)) {
            ExportTest(ctx_, *name);
        } else {
            ctx_.platform.ShowMessage(QStringLiteral("Выберите тест для экспорта"));
        }
    });
}

void TestCatalogue::FormShow() {
    ListTests(testList_, ctx_.appDir);
}

void TestCatalogue::DeleteTest() {
    const auto name = SelectedTestName(testList_);
    if (!name) {
        ctx_.platform.ShowMessage(QStringLiteral("Выберите тест для удаления"));
        return;
    }
    // Only a file is deleted, and its work file stays; the outcome is not reported. The
    // options go once the test has gone.
    const auto file = core::TestFilePath(ctx_.appDir, name->toStdString());
    // The error_code overloads keep filesystem errors from throwing.
    std::error_code ec;
    // symlink_status looks at the entry itself rather than at a link's target. A link to a folder
    // is therefore removed like a file, and a real folder is left in place.
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(file, ec))) {
        std::filesystem::remove(file, ec);
        core::RemoveOptionsOf(file);
    }
    ListTests(testList_, ctx_.appDir);
}

void TestCatalogue::OpenOptions() {
    const auto name = SelectedTestName(testList_);
    if (!name) {
        ctx_.platform.ShowMessage(
            QStringLiteral("Выберите тест, параметры которого нужно изменить"));
        return;
    }
    const auto testFile = core::TestFilePath(ctx_.appDir, name->toStdString());
    // The question count goes to the options window together with the stored options.
    const int questions = core::TestFileIndex::Load(testFile).QuestionCount();
    const auto optionsFile = core::OptionsFileOf(testFile);
    const core::OptionsReading reading = core::ReadTestOptions(optionsFile);
    // Damaged options are reported, but the window still opens with what ReadTestOptions returned.
    if (reading.Damaged) {
        ctx_.platform.ShowMessage(FromUtf8(core::DamagedOptionsMessage(optionsFile)));
    }
    // Made on first use and then kept as a child of this window.
    if (!optionsWindow_) {
        optionsWindow_ = new TestOptionsWindow(ctx_.platform, this);
    }
    optionsWindow_->Open(optionsFile, *name, questions, reading.Options);
}

void TestCatalogue::AddFromFile() {
    // The filter string holds description and pattern pairs separated by vertical bars.
    const QString documents = QStringLiteral("файлы DOC (*.doc)|*.doc|файлы DOCX (*.docx)|*.docx");
    const auto questions = ctx_.platform.PromptOpenFile(
        {QStringLiteral("Выберите файл с вопросами"), documents, QString(), QString()});
    if (questions) {
        const auto answers = ctx_.platform.PromptOpenFile(
            {QStringLiteral("Выберите файл с ответами"),
             documents + QStringLiteral("|файлы TXT (*.txt)|*.txt"), QString(), *questions});
        if (answers) {
            // The name is asked for only after both a questions file and an answers file are
            // chosen.
            RequiredText name;
            name.caption = QStringLiteral("Test program");
            name.prompt = QStringLiteral("Введите название теста");
            name.cancelMessage = QStringLiteral("Вы не ввели название");
            AskUntilGiven(ctx_.platform, name);
        }
    }
    // Whatever was chosen, the guide's prepared test is what gets installed.
    core::CopyToNewFile(ctx_.AppFile(kPreparedTestFile),
                        core::TestFilePath(ctx_.appDir, kPreparedTestName));
    // Shown afresh, the list is read again.
    hide();
    show();
}

} // namespace ui

/*
 * Test catalogue window that lists the installed tests in ListBox1 each time it is shown. Button1
 * hands over to the authoring wizard Form5, and Button2 deletes the selected test's file and lists
 * the tests again. Button3 walks through two file dialogs and a name prompt before installing the
 * bundled prepared test. Closing returns to the teacher window Form1.
 */
#include "ui/Unit4.h"

#include "core/io/new_file_copy.h"
#include "core/quiz/file_names.h"
#include "platform/paths.h"
#include "ui/Unit1.h"
#include "ui/Unit5.h"
#include "ui/test_list.h"
#include "ui/widget_kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <system_error>

namespace ui {
namespace {

// The bundled test file in the application folder, and the catalogue name it is installed under.
constexpr const char* kPreparedTestFile = "gg.wp";
constexpr const char* kPreparedTestName = "Тест по лабораторной";

} // namespace

TForm4::TForm4(GuideContext& context) : GuideForm(context) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Тесты"));
    resize(640, 520);

    Label1 = new QLabel(QStringLiteral("Тесты"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    SetPixelFont(Label1, 24, true);
    Button1 = MakeButton(this, "Button1", QStringLiteral("Добавить тест"));
    Button3 = MakeButton(this, "Button3", QStringLiteral("Добавить из файла"));
    Button2 = MakeButton(this, "Button2", QStringLiteral("Удалить тест"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(QStringLiteral("Тесты"));
    SetPixelFont(ListBox1, 20, true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button3);
    buttons->addWidget(Button2);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(buttons);
    layout->addWidget(ListBox1, 1);

    // Tab goes from the list to the buttons as Button1, Button2, Button3, while on screen Button3
    // sits between the other two.
    setTabOrder(ListBox1, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);

    connect(Button1, &QPushButton::clicked, this, [this] { Guard([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { Guard([this] { Button2Click(); }); });
    connect(Button3, &QPushButton::clicked, this, [this] { Guard([this] { Button3Click(); }); });
}

void TForm4::FormShow() {
    ListTests(ListBox1, ctx_.appDir);
}

void TForm4::FormClose() {
    ctx_.forms.Form1->show();
}

void TForm4::Button1Click() {
    HandTo(ctx_.forms.Form5);
}

void TForm4::Button2Click() {
    // SelectedTestName gives an empty optional when nothing is selected, and then the message is
    // shown instead of a deletion.
    const auto name = SelectedTestName(ListBox1);
    if (!name) {
        ctx_.platform.ShowMessage(QStringLiteral("Выберите тест для удаления"));
        return;
    }
    // Only a file is deleted, and its work file stays; the outcome is not reported.
    const auto file = core::TestFilePath(ctx_.appDir, name->toStdString());
    // The error_code overloads keep a missing file or a failed removal from throwing.
    // symlink_status looks at a link itself, so a link to a folder is removed as a file, while a
    // real folder is left alone.
    std::error_code ec;
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(file, ec))) {
        std::filesystem::remove(file, ec);
    }
    // The list is rebuilt either way, so it matches the folder after the attempt.
    ListTests(ListBox1, ctx_.appDir);
}

void TForm4::Button3Click() {
    const QString documents = QStringLiteral("файлы DOC (*.doc)|*.doc|файлы DOCX (*.docx)|*.docx");
    const auto questions = ctx_.platform.PromptOpenFile(
        {QStringLiteral("Выберите файл с вопросами"), documents, QString(), QString()});
    if (questions) {
        // The answer file dialog accepts the same document types plus .txt files.
        const auto answers = ctx_.platform.PromptOpenFile(
            {QStringLiteral("Выберите файл с ответами"),
             documents + QStringLiteral("|файлы TXT (*.txt)|*.txt"), QString(), *questions});
        if (answers) {
            QString name;
            // The prompt repeats until a non-empty name comes back. A cancelled prompt shows the
            // message and asks again, so the only way out is to type a name.
            while (name.isEmpty()) {
                if (!ctx_.platform.InputQuery(QStringLiteral("Test program"),
                                              QStringLiteral("Введите название теста"), name)) {
                    ctx_.platform.ShowMessage(QStringLiteral("Вы не ввели название"));
                }
            }
        }
    }
    // Whatever was chosen, the guide's prepared test is what gets installed.
    core::CopyToNewFile(ctx_.AppFile(kPreparedTestFile),
                        core::TestFilePath(ctx_.appDir, kPreparedTestName));
    // Hiding and showing again puts the window through its show step, where FormShow lists the
    // tests with the new one included.
    hide();
    show();
}

} // namespace ui

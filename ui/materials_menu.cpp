/*
 * Builds the right-click menu over a materials tree and carries out its commands on the entry the
 * tree has selected. Each command runs under platform::Guarded. The add commands first check that
 * a folder is selected, ask for a source file and a name, hand the copy to the core add functions,
 * then reload the tree and reopen the entry at the old position. "Удалить" deletes the selection
 * behind a progress window, and in the teacher's window "Добавить программу" copies a whole
 * program folder instead of one file.
 */
#include "ui/materials_menu.h"

#include "core/materials/add_material.h"
#include "core/materials/delete_material.h"
#include "core/materials/folder_copy.h"
#include "core/materials/material_paths.h"
#include "platform/error_report.h"
#include "platform/materials_tree.h"
#include "platform/paths.h"

#include <QDir>

namespace ui {
namespace {

QString FromUtf8(std::string_view text) {
    // The length is passed explicitly because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const QString kNotAFolder =
    QStringLiteral("Вы не можете создать файл в файле. Выберите папку, а не файл");
const QString kNoName = QStringLiteral("Вы не ввели название");
const QString kCopyCancelled = QStringLiteral("File copy process cancelled");

} // namespace

ContentMenu::ContentMenu(GuideContext& context, platform::MaterialsTree& tree,
                         core::ContentWindow window, QWidget* owner)
    : QMenu(owner), ctx_(context), tree_(tree), window_(window) {
    setObjectName(QStringLiteral("PopupMenu1"));
    // Items appear in the order they are added, so "Удалить" comes between sound and presentation;
    // each item's object name is the given name.
    N1 = AddItem("N1", QStringLiteral("Добавить урок"), &ContentMenu::N1Click);
    N3 = AddItem("N3", QStringLiteral("Добавить HTML"), &ContentMenu::N3Click);
    N2 = AddItem("N2", QStringLiteral("Добавить программу"), &ContentMenu::N2Click);
    PDF1 = AddItem("PDF1", QStringLiteral("Добавить PDF"), &ContentMenu::PDF1Click);
    Word1 = AddItem("Word1", QStringLiteral("Добавить Word"), &ContentMenu::Word1Click);
    N4 = AddItem("N4", QStringLiteral("Добавить видео"), &ContentMenu::N4Click);
    N5 = AddItem("N5", QStringLiteral("Добавить звук"), &ContentMenu::N5Click);
    N7 = AddItem("N7", QStringLiteral("Удалить"), &ContentMenu::N7Click);
    N6 = AddItem("N6", QStringLiteral("Добавить презентацию"), &ContentMenu::N6Click);

    // The tree has selected the right-clicked entry before this request comes.
    tree_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&tree_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { popup(tree_.viewport()->mapToGlobal(pos)); });
}

QAction* ContentMenu::AddItem(const char* name, const QString& caption,
                              void (ContentMenu::*handler)()) {
    QAction* item = addAction(caption);
    item->setObjectName(QLatin1String(name));
    // The member pointer is captured by value and called through Guarded, so one lambda shape
    // serves all nine commands.
    connect(item, &QAction::triggered, this, [this, handler] {
        platform::Guarded(ctx_.platform, [this, handler] { (this->*handler)(); });
    });
    return item;
}

void ContentMenu::N1Click() {
    QString value;
    // The loop asks again on an empty name, and on a name leading outside the folder after showing
    // why and clearing it; only a cancel or an acceptable name ends it.
    for (;;) {
        if (!ctx_.platform.InputQuery(QStringLiteral("Создание категории"),
                                      QStringLiteral("Введите название папки"), value)) {
            break; // a cancel keeps the value, which is empty here
        }
        if (value.isEmpty()) {
            continue;
        }
        if (core::LeadsOutsideFolder(value.toStdString())) {
            ctx_.platform.ShowMessage(QString::fromUtf8(core::kNameOutsideFolderMessage));
            value.clear();
            continue;
        }
        break;
    }
    // A failed creation (a file selected, nothing selected) is not reported.
    core::CreateLessonFolder(SelectedPath(), value.toStdString());
    tree_.RereadSelected();
}

void ContentMenu::N3Click() {
    AddMaterialFile(core::MaterialKind::Html);
}

void ContentMenu::N2Click() {
    // Only the teacher's window copies a program's folder; the assistant's adds the chosen program
    // file like any other material.
    if (window_ == core::ContentWindow::Teacher) {
        CopyProgramFolder();
    } else {
        AddMaterialFile(core::MaterialKind::Program);
    }
}

void ContentMenu::PDF1Click() {
    AddMaterialFile(core::MaterialKind::Pdf);
}
void ContentMenu::Word1Click() {
    AddMaterialFile(core::MaterialKind::Word);
}
void ContentMenu::N4Click() {
    AddMaterialFile(core::MaterialKind::Video);
}
void ContentMenu::N5Click() {
    AddMaterialFile(core::MaterialKind::Sound);
}
void ContentMenu::N6Click() {
    AddMaterialFile(core::MaterialKind::Presentation);
}

void ContentMenu::N7Click() {
    // The progress window lives in this handle: resetting it closes the window, and the removed
    // callback steps it only while it is still held.
    auto progress = ctx_.platform.StartProgress(QStringLiteral("Удаление"), false);
    core::DeletionSink sink;
    sink.showMessage = [this, &progress](const std::string& message) {
        progress.reset(); // the deletion stops here; its window goes first
        ctx_.platform.ShowMessage(FromUtf8(message));
    };
    sink.removed = [&progress](const std::filesystem::path&) {
        if (progress) {
            progress->Step();
        }
    };
    // DeleteMaterial reports each removed path and any message through the sink; afterwards the
    // progress window is dropped and the whole tree rebuilt, since the selection may be gone.
    core::DeleteMaterial(SelectedPath(), sink);
    progress.reset();
    ReloadMaterialsTree();
}

void ContentMenu::ReloadMaterialsTree() {
    const QString root = platform::ToQString(ctx_.MaterialsRoot());
    // The roots are compared as strings; a matching root is reloaded in place.
    if (tree_.Root() == root) {
        tree_.Reload();
    } else {
        tree_.SetRoot(root); // the root was never set, or setting it failed at start-up
    }
}

std::filesystem::path ContentMenu::SelectedPath() const {
    return platform::ToPath(tree_.SelectedPath());
}

bool ContentMenu::RequireFolder() {
    if (core::IsFolder(SelectedPath())) {
        return true;
    }
    ctx_.platform.ShowMessage(kNotAFolder);
    return false;
}

QString ContentMenu::AskFileName() {
    QString value;
    for (;;) {
        // A cancel shows kNoName and, with the value still empty, leads back to the question; the
        // loop returns only a non-empty name that stays inside the folder.
        if (!ctx_.platform.InputQuery(QStringLiteral("Test program"),
                                      QStringLiteral("Введите название файла"), value)) {
            ctx_.platform.ShowMessage(kNoName);
        }
        if (value.isEmpty()) {
            continue;
        }
        if (core::LeadsOutsideFolder(value.toStdString())) {
            ctx_.platform.ShowMessage(QString::fromUtf8(core::kNameOutsideFolderMessage));
            value.clear();
            continue;
        }
        return value;
    }
}

void ContentMenu::AddMaterialFile(core::MaterialKind kind) {
    // The folder check comes first, so no file dialog opens over a file selection.
    if (!RequireFolder()) {
        return;
    }
    // The dialog starts in the home folder with the filter the core gives for this kind in this
    // window; choosing no file ends the command.
    const auto source = ctx_.platform.PromptOpenFile({QStringLiteral("Выберите файл"),
                                                      FromUtf8(core::MaterialFilter(kind, window_)),
                                                      QDir::homePath(), QString()});
    if (!source) {
        return;
    }
    // The name is asked after the file is chosen and passed to the core together with the selected
    // folder and the source path.
    const QString name = AskFileName();
    // A copy that is not made (no target for this type, the target exists) is not
    // reported; the tree is refreshed all the same.
    core::AddMaterialFile(kind, window_, SelectedPath(), source->toStdString(), name.toStdString());
    RefreshAfterAdd();
}

void ContentMenu::CopyProgramFolder() {
    if (!RequireFolder()) {
        return;
    }
    const auto source = ctx_.platform.PromptOpenFile(
        {QStringLiteral("Выберите файл"),
         FromUtf8(core::MaterialFilter(core::MaterialKind::Program, window_)), QDir::homePath(),
         QString()});
    if (!source) {
        return;
    }
    const auto program = platform::ToPath(*source);
    // ProgramFolderRefusal returns a message when the chosen program cannot be copied; the message
    // is shown and nothing is copied.
    if (const auto refusal = core::ProgramFolderRefusal(program)) {
        ctx_.platform.ShowMessage(QString::fromStdString(*refusal));
        return;
    }
    core::FolderCopyResult result;
    {
        auto progress =
            ctx_.platform.StartProgress(QStringLiteral("Копирование папки программы"), true);
        bool totalSet = false;
        result =
            core::CopyProgramFolder(program, SelectedPath(), [&](std::size_t, std::size_t total) {
                // The total is taken from the first callback only, and Step's result is handed
                // back to CopyProgramFolder on every call.
                if (!totalSet) {
                    progress->SetTotal(static_cast<qint64>(total));
                    totalSet = true;
                }
                return progress->Step();
            });
    }
    // Any result other than Copied shows the cancel message; the tree is refreshed either way.
    if (result != core::FolderCopyResult::Copied) {
        ctx_.platform.ShowMessage(kCopyCancelled);
    }
    RefreshAfterAdd();
}

void ContentMenu::RefreshAfterAdd() {
    // The position is read before the reload because the reload selects the root.
    const int position = tree_.SelectedPosition();
    ReloadMaterialsTree();
    tree_.ExpandAfterAdd(position);
}

} // namespace ui

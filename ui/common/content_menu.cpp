/*
 * Right-click menu over the materials tree that adds lessons and material files and deletes
 * entries at the selected path. Every item runs its handler under platform::Guarded. Each handler
 * reads the tree's selection and calls a core materials routine, and handlers that go through to
 * the end reload or reread the tree. The window kind given at construction picks the file filters
 * and whether a program comes in as one file or as a whole folder.
 */
#include "ui/common/content_menu.h"

#include "core/materials/add_material.h"
#include "core/materials/delete_material.h"
#include "core/materials/folder_copy.h"
#include "core/materials/material_paths.h"
#include "platform/error_report.h"
#include "platform/materials_tree.h"
#include "platform/paths.h"
#include "ui/common/prompts.h"
#include "ui/common/widget_kit.h"

#include <QDir>

namespace ui {
namespace {

const QString kNotAFolder =
    QStringLiteral("Вы не можете создать файл в файле. Выберите папку, а не файл");
const QString kNoName = QStringLiteral("Вы не ввели название");
const QString kCopyCancelled = QStringLiteral("File copy process cancelled");

/// A typed name that would lead out of the selected folder is refused.
std::optional<QString> OutsideFolderRefusal(const QString& name) {
    if (core::LeadsOutsideFolder(name.toStdString())) {
        return QString::fromUtf8(core::kNameOutsideFolderMessage);
    }
    return std::nullopt;
}

} // namespace

// The handler is copied into the connection's lambda, so the lambdas passed from the constructor
// live as long as the connection.
template <class Handler>
QAction* ContentMenu::AddItem(const char* name, const QString& caption, Handler handler) {
    QAction* item = addAction(caption);
    item->setObjectName(QLatin1String(name));
    connect(item, &QAction::triggered, this,
            [this, handler] { platform::Guarded(ctx_.platform, handler); });
    return item;
}

ContentMenu::ContentMenu(GuideContext& context, platform::MaterialsTree& tree,
                         core::ContentWindow window, QWidget* owner)
    : QMenu(owner), ctx_(context), tree_(tree), window_(window) {
    setObjectName(QStringLiteral("PopupMenu1"));
    using Kind = core::MaterialKind;
    addLesson_ = AddItem("N1", QStringLiteral("Добавить урок"), [this] { AddLesson(); });
    addHtml_ =
        AddItem("N3", QStringLiteral("Добавить HTML"), [this] { AddMaterialFile(Kind::Html); });
    addProgram_ = AddItem("N2", QStringLiteral("Добавить программу"), [this] { AddProgram(); });
    addPdf_ =
        AddItem("PDF1", QStringLiteral("Добавить PDF"), [this] { AddMaterialFile(Kind::Pdf); });
    addWord_ =
        AddItem("Word1", QStringLiteral("Добавить Word"), [this] { AddMaterialFile(Kind::Word); });
    addVideo_ =
        AddItem("N4", QStringLiteral("Добавить видео"), [this] { AddMaterialFile(Kind::Video); });
    addSound_ =
        AddItem("N5", QStringLiteral("Добавить звук"), [this] { AddMaterialFile(Kind::Sound); });
    delete_ = AddItem("N7", QStringLiteral("Удалить"), [this] { DeleteSelected(); });
    addPresentation_ = AddItem("N6", QStringLiteral("Добавить презентацию"),
                               [this] { AddMaterialFile(Kind::Presentation); });

    // The tree has selected the right-clicked entry before this request comes.
    tree_.setContextMenuPolicy(Qt::CustomContextMenu);
    // The request's position is in viewport coordinates, so it is mapped to the screen before
    // popup.
    connect(&tree_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { popup(tree_.viewport()->mapToGlobal(pos)); });
}

void ContentMenu::AddLesson() {
    RequiredText name;
    name.caption = QStringLiteral("Создание категории");
    name.prompt = QStringLiteral("Введите название папки");
    name.cancelGivesUp = true; // the cancelled name is the empty one
    name.refusal = OutsideFolderRefusal;
    const QString value = AskUntilGiven(ctx_.platform, name);
    // A failed creation (a file selected, nothing selected) is not reported.
    core::CreateLessonFolder(SelectedPath(), value.toStdString());
    // Only the selected entry is reread, so the new folder appears without the whole tree being
    // rebuilt.
    tree_.RereadSelected();
}

void ContentMenu::AddProgram() {
    // The teacher copies a whole program folder; any other window adds a single file of the
    // Program kind.
    if (window_ == core::ContentWindow::Teacher) {
        CopyProgramFolder();
    } else {
        AddMaterialFile(core::MaterialKind::Program);
    }
}

void ContentMenu::DeleteSelected() {
    // The sink reports to this progress window: each removed path moves it on by one step.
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
    core::DeleteMaterial(SelectedPath(), sink);
    // Resetting here closes the progress window before the tree reload. After a message it is
    // already empty, which is why the removed callback checks it.
    progress.reset();
    ReloadMaterialsTree();
}

void ContentMenu::ReloadMaterialsTree() {
    // A matching root is only reloaded; a different or unset root is set afresh.
    const QString root = platform::ToQString(ctx_.MaterialsRoot());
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
    // With a lesson folder selected this passes. With a PDF file selected, the message appears and
    // the caller returns before any dialog opens.
    if (core::IsFolder(SelectedPath())) {
        return true;
    }
    ctx_.platform.ShowMessage(kNotAFolder);
    return false;
}

QString ContentMenu::AskFileName() {
    RequiredText name;
    name.caption = QStringLiteral("Test program");
    name.prompt = QStringLiteral("Введите название файла");
    name.cancelMessage = kNoName;
    name.refusal = OutsideFolderRefusal;
    return AskUntilGiven(ctx_.platform, name);
}

void ContentMenu::AddMaterialFile(core::MaterialKind kind) {
    if (!RequireFolder()) {
        return;
    }
    // The filter comes from core::MaterialFilter for this kind and window, and the dialog starts
    // in the home folder.
    const auto source = ctx_.platform.PromptOpenFile({QStringLiteral("Выберите файл"),
                                                      FromUtf8(core::MaterialFilter(kind, window_)),
                                                      QDir::homePath(), QString()});
    if (!source) {
        return;
    }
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
    // A refusal from ProgramFolderRefusal is shown, and nothing is copied.
    if (const auto refusal = core::ProgramFolderRefusal(program)) {
        ctx_.platform.ShowMessage(QString::fromStdString(*refusal));
        return;
    }
    core::FolderCopyResult result;
    {
        // The progress lives in this block, so its window is gone before any message below.
        auto progress =
            ctx_.platform.StartProgress(QStringLiteral("Копирование папки программы"), true);
        bool totalSet = false;
        // The callback sets the total once, on its first call. On every call it returns what Step
        // returns, and that bool goes back to CopyProgramFolder.
        result =
            core::CopyProgramFolder(program, SelectedPath(), [&](std::size_t, std::size_t total) {
                if (!totalSet) {
                    progress->SetTotal(static_cast<qint64>(total));
                    totalSet = true;
                }
                return progress->Step();
            });
    }
    // Any result other than Copied gets the same message.
    if (result != core::FolderCopyResult::Copied) {
        ctx_.platform.ShowMessage(kCopyCancelled);
    }
    RefreshAfterAdd();
}

void ContentMenu::RefreshAfterAdd() {
    // The position is read before the reload changes the tree, and it is handed to ExpandAfterAdd
    // afterwards.
    const int position = tree_.SelectedPosition();
    ReloadMaterialsTree();
    tree_.ExpandAfterAdd(position);
}

} // namespace ui

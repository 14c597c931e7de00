#pragma once
// The content menu of the teacher's and the assistant's materials trees: lessons and
// material files added, entries deleted. One menu for both windows; the commands that
// differ between them follow the window it is made for.

#include "core/materials/material_kind.h"
#include "ui/common/guide_context.h"

#include <QMenu>

#include <filesystem>

class QAction;

namespace platform {
class MaterialsTree;
}

namespace ui {

class ContentMenu final : public QMenu {
    Q_OBJECT
public:
    /// Builds the menu and attaches it to the tree's right click.
    ContentMenu(GuideContext& context, platform::MaterialsTree& tree, core::ContentWindow window,
                QWidget* owner);

    QAction* AddLessonAction() const { return addLesson_; }
    QAction* AddHtmlAction() const { return addHtml_; }
    QAction* AddProgramAction() const { return addProgram_; }
    QAction* AddPdfAction() const { return addPdf_; }
    QAction* AddWordAction() const { return addWord_; }
    QAction* AddVideoAction() const { return addVideo_; }
    QAction* AddSoundAction() const { return addSound_; }
    QAction* DeleteAction() const { return delete_; }
    QAction* AddPresentationAction() const { return addPresentation_; }

    /// Rebuilds the tree from the materials folder: the root expanded one level and selected.
    void ReloadMaterialsTree();

private:
    template <class Handler>
    QAction* AddItem(const char* name, const QString& caption, Handler handler);

    /// "Добавить урок": a lesson folder of a typed name in the selected folder.
    void AddLesson();
    /// "Удалить": the selected entry deleted, then the tree rebuilt.
    void DeleteSelected();
    /// "Добавить программу": the teacher copies the program's whole folder; the assistant
    /// adds the program file alone.
    void AddProgram();

    std::filesystem::path SelectedPath() const;
    /// Shows the folder message and returns false when the selection is no folder.
    bool RequireFolder();
    /// The name loop: asked until a name is confirmed that stays inside the folder.
    QString AskFileName();
    void AddMaterialFile(core::MaterialKind kind);
    void CopyProgramFolder();
    /// The refresh after an add: reload, then the top-level entry at the selected
    /// entry's old position expanded.
    void RefreshAfterAdd();

    GuideContext& ctx_;
    platform::MaterialsTree& tree_;
    core::ContentWindow window_;

    QAction* addLesson_;       // N1 "Добавить урок"
    QAction* addHtml_;         // N3 "Добавить HTML"
    QAction* addProgram_;      // N2 "Добавить программу"
    QAction* addPdf_;          // PDF1 "Добавить PDF"
    QAction* addWord_;         // Word1 "Добавить Word"
    QAction* addVideo_;        // N4 "Добавить видео"
    QAction* addSound_;        // N5 "Добавить звук"
    QAction* delete_;          // N7 "Удалить"
    QAction* addPresentation_; // N6 "Добавить презентацию"
};

} // namespace ui

#pragma once
// The content menu of the teacher's and the assistant's materials trees: lessons and
// material files added, entries deleted. One unit for both windows; the four commands
// that differ between them follow the window it is made for.

#include "core/materials/material_kind.h"
#include "ui/guide_context.h"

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

    QAction* N1;    ///< "Добавить урок"
    QAction* N3;    ///< "Добавить HTML"
    QAction* N2;    ///< "Добавить программу"
    QAction* PDF1;  ///< "Добавить PDF"
    QAction* Word1; ///< "Добавить Word"
    QAction* N4;    ///< "Добавить видео"
    QAction* N5;    ///< "Добавить звук"
    QAction* N7;    ///< "Удалить"
    QAction* N6;    ///< "Добавить презентацию"

    void N1Click();
    void N3Click();
    void N2Click();
    void PDF1Click();
    void Word1Click();
    void N4Click();
    void N5Click();
    void N7Click();
    void N6Click();

    /// Rebuilds the tree from the materials folder: the root expanded one level and selected.
    void ReloadMaterialsTree();

private:
    QAction* AddItem(const char* name, const QString& caption, void (ContentMenu::*handler)());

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
};

} // namespace ui

#pragma once
// What the teacher, assistant and student windows share: the heading, a row of buttons
// at the top right, and the materials tree beside the browser below them.

#include "ui/common/guide_window.h"

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QPushButton;

namespace platform {
class LazyBrowserPane;
class MaterialsTree;
} // namespace platform

namespace ui {

class SearchPane;

class RoleWindow : public GuideWindow {
    Q_OBJECT
public:
    /// Heading text before the settings are read.
    static QString DefaultHeading();

    QLabel* Heading() const { return heading_; }
    platform::MaterialsTree* MaterialsTree() const { return materialsTree_; }
    platform::LazyBrowserPane* Browser() const { return browser_; }

    /// The search box above the tree and the hits it shows in the tree's place.
    SearchPane* Search() const { return search_; }

    /// Opens the selected material: what a double click in the tree does.
    void OpenSelectedMaterial();
    /// Opens a material by its full path as the tree opens it.
    void OpenMaterial(const QString& path);

protected:
    RoleWindow(GuideContext& context, Navigator& navigator, Screen screen, const char* objectName,
               const QString& caption, int headingPixelSize);

    /// The creation step: the heading from the settings, then the start page and the tree.
    /// A settings error skips the rest of it.
    void ReadHeadingAndShowMaterials();
    /// Sets the heading to the Header line of the settings file.
    void ReadHeading();

    /// Adds a button to the row at the top right, clicked to run a handler.
    template <class Handler>
    QPushButton* AddButton(const char* name, const QString& text, Handler handler) {
        QPushButton* button = AddButton(name, text);
        OnClick(button, handler);
        return button;
    }
    /// For a sizeable window: the tree and the browser grow with it.
    void LetPanesGrow();

private:
    QPushButton* AddButton(const char* name, const QString& text);
    /// Points the browser at the start page and the tree at the materials folder.
    void ShowStartPageAndMaterials();

    QLabel* heading_;                        // Label1
    platform::MaterialsTree* materialsTree_; // ShellTreeView1
    SearchPane* search_;
    platform::LazyBrowserPane* browser_; // WebBrowser1; its engine starts when first shown
    QWidget* treeArea_;
    QWidget* browserArea_;
    QHBoxLayout* buttons_;
    QVBoxLayout* layout_;
};

} // namespace ui

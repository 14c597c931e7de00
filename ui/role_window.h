#pragma once
// What the teacher, assistant and student windows share: the heading, a row of buttons
// at the top right, and the materials tree beside the browser below them.

#include "ui/guide_form.h"

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QPushButton;

namespace platform {
class LazyBrowserPane;
class MaterialsTree;
} // namespace platform

namespace ui {

class RoleWindow : public GuideForm {
    Q_OBJECT
public:
    /// Heading text before the settings are read.
    static QString DefaultHeading();

    QLabel* Label1;                          ///< the heading
    platform::MaterialsTree* ShellTreeView1; ///< the materials folder
    platform::LazyBrowserPane* WebBrowser1;  ///< the browser; its engine starts when first shown

    /// Opens the selected material (a double click in the tree).
    void ShellTreeView1DblClick();

protected:
    RoleWindow(GuideContext& context, const char* objectName, const QString& caption,
               int headingPixelSize);

    /// The creation step: the heading from the settings, then the viewer set-up. A
    /// settings error skips the rest of it.
    void RoleFormCreate();
    /// Sets the heading to the Header line of the settings file.
    void ReadHeading();
    /// Points the browser at the start page and the tree at the materials folder.
    virtual void SetUpViewer();

    QPushButton* AddButton(const char* name, const QString& text);
    /// For a sizeable window: the tree and the browser grow with it.
    void LetPanesGrow();

    /// The areas where the materials tree and the browser go.
    QWidget* treeArea_;
    QWidget* browserArea_;

    void FormClose() override;

private:
    QHBoxLayout* buttons_;
    QVBoxLayout* layout_;
};

} // namespace ui

/*
 * Builds the layout every role window shares: a heading row with a button row at its right, above
 * a row holding the materials tree (with a search pane over it) and a browser whose engine starts
 * when it is first shown. A search hit and a tree activation both end in OpenMaterial, which asks
 * core::OpenMaterial what to do and then navigates the browser, shows the start page or hands the
 * file to the platform shell. Subclasses add their buttons with AddButton, may call LetPanesGrow
 * for a sizeable window, and run ReadHeadingAndShowMaterials as their creation step.
 */
#include "ui/common/role_window.h"

#include "core/materials/open_material.h"
#include "core/settings/guide_settings.h"
#include "platform/lazy_browser.h"
#include "platform/materials_tree.h"
#include "platform/paths.h"
#include "ui/common/search_pane.h"
#include "ui/common/widget_kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ui {
namespace {

constexpr int kPaneHeight = 521;
constexpr int kTreeWidth = 289;
constexpr int kBrowserWidth = 633;

} // namespace

QString RoleWindow::DefaultHeading() {
    return QStringLiteral("Электронное учебное пособие");
}

RoleWindow::RoleWindow(GuideContext& context, Navigator& navigator, Screen screen,
                       const char* objectName, const QString& caption, int headingPixelSize)
    : GuideWindow(context, navigator, screen, objectName) {
    setWindowTitle(caption);

    // The heading shows DefaultHeading until ReadHeading replaces it with the text from the
    // settings.
    heading_ = MakeLabel(this, "Label1", DefaultHeading());
    SetPixelFont(heading_, headingPixelSize, true);

    // buttons_ has no parent widget yet; it is owned once it is added to the top row further down.
    buttons_ = new QHBoxLayout;
    buttons_->setSpacing(6);

    treeArea_ = new QWidget(this);
    treeArea_->setObjectName(QStringLiteral("TreeArea"));
    treeArea_->setFixedSize(kTreeWidth, kPaneHeight);
    browserArea_ = new QWidget(this);
    browserArea_->setObjectName(QStringLiteral("BrowserArea"));
    browserArea_->setMinimumWidth(kBrowserWidth);
    browserArea_->setFixedHeight(kPaneHeight);
    // Each area gets a margin-free vertical layout here so later steps can reach it through
    // layout(); the static_cast to QVBoxLayout below relies on this step having run first.
    for (QWidget* area : {treeArea_, browserArea_}) {
        auto* areaLayout = new QVBoxLayout(area);
        areaLayout->setContentsMargins(0, 0, 0, 0);
    }
    materialsTree_ = new platform::MaterialsTree(treeArea_);
    materialsTree_->setObjectName(QStringLiteral("ShellTreeView1"));
    materialsTree_->setAccessibleName(QStringLiteral("Материалы"));
    // The pane is handed the tree so it can hide it while hits are shown and show it again
    // afterwards.
    search_ = new SearchPane(ctx_.Search(), materialsTree_, treeArea_);
    auto* treeLayout = static_cast<QVBoxLayout*>(treeArea_->layout());
    treeLayout->addWidget(search_);
    // The tree takes the column's height below the box (the hits take it while shown).
    treeLayout->addWidget(materialsTree_, 1);
    setTabOrder(search_->Box(), materialsTree_); // the box comes first, as it stands
    // Both routes run inside Guard, and the lambda copies path, so the string it opens does not
    // depend on the signal's argument.
    connect(search_, &SearchPane::materialChosen, this,
            [this](const QString& path) { Guard([this, path] { OpenMaterial(path); }); });
    connect(materialsTree_, &platform::MaterialsTree::materialActivated, this,
            [this] { Guard([this] { OpenSelectedMaterial(); }); });
    browser_ = new platform::LazyBrowserPane(ctx_.makeBrowser, browserArea_);
    browser_->setObjectName(QStringLiteral("WebBrowser1"));
    browser_->setAccessibleName(QStringLiteral("Страница материала"));
    browserArea_->layout()->addWidget(browser_);

    auto* top = new QHBoxLayout;
    top->addWidget(heading_, 1);
    top->addLayout(buttons_);

    auto* panes = new QHBoxLayout;
    panes->setSpacing(8);
    panes->addWidget(treeArea_);
    panes->addWidget(browserArea_, 1);

    // The panes keep their height; the heading row takes what is left above them.
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(8, 8, 8, 8);
    layout_->addLayout(top, 1);
    layout_->addLayout(panes);
}

// Drops the fixed pane height (minimum kept, maximum lifted) and swaps the stretch factors: the
// top row at index 0 gets 0 and the panes at index 1 get 1, so extra height now goes to the tree
// and the browser instead of the heading.
void RoleWindow::LetPanesGrow() {
    for (QWidget* area : {treeArea_, browserArea_}) {
        area->setMinimumHeight(kPaneHeight);
        area->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    layout_->setStretch(0, 0);
    layout_->setStretch(1, 1);
}

// The private overload only makes and places the button; the header's template adds the click
// handler on top of it.
QPushButton* RoleWindow::AddButton(const char* name, const QString& text) {
    auto* button = MakeButton(this, name, text);
    buttons_->addWidget(button);
    return button;
}

void RoleWindow::ReadHeadingAndShowMaterials() {
    Guard([this] {
        ReadHeading();
        ShowStartPageAndMaterials();
    });
}

void RoleWindow::ReadHeading() {
    // Asks for seven settings lines and shows the seventh, index 6, decoded from UTF-8, as the
    // heading.
    const auto lines = core::LoadGuideSettings(ctx_.SettingsFile(), 7);
    heading_->setText(FromUtf8(lines[6]));
}

void RoleWindow::ShowStartPageAndMaterials() {
    browser_->Navigate(platform::ToQString(ctx_.StartPage()));
    materialsTree_->SetRoot(platform::ToQString(ctx_.MaterialsRoot()));
}

void RoleWindow::OpenSelectedMaterial() {
    OpenMaterial(materialsTree_->SelectedPath());
}

void RoleWindow::OpenMaterial(const QString& path) {
    // The QString path goes to the core as UTF-8 through toStdString; the answer carries an action
    // and, for most actions, a target decoded back below.
    const auto opening = core::OpenMaterial(path.toStdString());
    const QString target = FromUtf8(opening.target);
    switch (opening.action) {
    // Nothing leaves the browser and the tree exactly as they are.
    case core::OpenAction::Nothing:
        break;
    case core::OpenAction::ShowStartPage:
        browser_->Navigate(platform::ToQString(ctx_.StartPage()));
        break;
    case core::OpenAction::Navigate:
        browser_->Navigate(target);
        break;
    // Only ShellOpenInFolder passes a working folder; ShellOpen passes an empty QString in its
    // place.
    case core::OpenAction::ShellOpenInFolder:
        ctx_.platform.ShellOpen(target, FromUtf8(opening.workingFolder));
        break;
    case core::OpenAction::ShellOpen:
        ctx_.platform.ShellOpen(target, QString());
        break;
    }
}

} // namespace ui

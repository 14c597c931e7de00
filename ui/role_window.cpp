/*
 * Builds the shared layout of a role window: a heading label and a button row on top, and below
 * them a fixed-width materials tree beside a browser that takes the spare width. Subclasses add
 * their buttons through AddButton and may call LetPanesGrow to make the panes follow the window's
 * height. RoleFormCreate reads the heading from the settings file, then points the browser at the
 * start page and the tree at the materials folder. A double click in the tree asks
 * core::OpenMaterial what to do with the selected path; the window then either drives the browser
 * or hands the target to the platform's shell open.
 */
#include "ui/role_window.h"

#include "core/materials/open_material.h"
#include "core/settings/guide_settings.h"
#include "platform/lazy_browser.h"
#include "platform/materials_tree.h"
#include "platform/paths.h"
#include "ui/widget_kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace ui {
namespace {

// Both panes start fixed at this height; LetPanesGrow later keeps it as their minimum.
constexpr int kPaneHeight = 521;
constexpr int kTreeWidth = 289;
constexpr int kBrowserWidth = 633;

} // namespace

// Stays on screen until ReadHeading replaces it with the line from the settings file.
QString RoleWindow::DefaultHeading() {
    return QStringLiteral("Электронное учебное пособие");
}

RoleWindow::RoleWindow(GuideContext& context, const char* objectName, const QString& caption,
                       int headingPixelSize)
    : GuideForm(context) {
    setObjectName(QLatin1String(objectName));
    setWindowTitle(caption);

    Label1 = new QLabel(DefaultHeading(), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // Plain text, so a heading read from the settings file is never taken as rich text.
    Label1->setTextFormat(Qt::PlainText);
    SetPixelFont(Label1, headingPixelSize, true);

    // Has no parent until the top row adopts it below. AddButton appends to it, so buttons appear
    // left to right in the order they are added.
    buttons_ = new QHBoxLayout;
    buttons_->setSpacing(6);

    // The tree and browser sit inside holder widgets, which carry the size limits. Each holder
    // gets a margin-free layout in the loop below, and the addWidget calls after it go through
    // that layout.
    treeArea_ = new QWidget(this);
    treeArea_->setObjectName(QStringLiteral("TreeArea"));
    treeArea_->setFixedSize(kTreeWidth, kPaneHeight);
    browserArea_ = new QWidget(this);
    browserArea_->setObjectName(QStringLiteral("BrowserArea"));
    browserArea_->setMinimumWidth(kBrowserWidth);
    browserArea_->setFixedHeight(kPaneHeight);
    for (QWidget* area : {treeArea_, browserArea_}) {
        auto* areaLayout = new QVBoxLayout(area);
        areaLayout->setContentsMargins(0, 0, 0, 0);
    }
    ShellTreeView1 = new platform::MaterialsTree(treeArea_);
    ShellTreeView1->setObjectName(QStringLiteral("ShellTreeView1"));
    treeArea_->layout()->addWidget(ShellTreeView1);
    // An activation in the tree runs ShellTreeView1DblClick inside Guard.
    connect(ShellTreeView1, &platform::MaterialsTree::materialActivated, this,
            [this] { Guard([this] { ShellTreeView1DblClick(); }); });
    WebBrowser1 = new platform::LazyBrowserPane(ctx_.makeBrowser, browserArea_);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    browserArea_->layout()->addWidget(WebBrowser1);

    auto* top = new QHBoxLayout;
    top->addWidget(Label1, 1);
    top->addLayout(buttons_);

    auto* panes = new QHBoxLayout;
    panes->setSpacing(8);
    panes->addWidget(treeArea_);
    // Stretch 1 gives all extra width to the browser; the tree holder keeps its fixed width.
    panes->addWidget(browserArea_, 1);

    // The panes keep their height; the heading row takes what is left above them.
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(8, 8, 8, 8);
    layout_->addLayout(top, 1);
    layout_->addLayout(panes);
}

// Turns the fixed pane height into a minimum and moves the stretch from the heading row (index 0)
// to the pane row (index 1). After this call, extra height goes to the tree and browser instead of
// to the space above them.
void RoleWindow::LetPanesGrow() {
    for (QWidget* area : {treeArea_, browserArea_}) {
        area->setMinimumHeight(kPaneHeight);
        area->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    layout_->setStretch(0, 0);
    layout_->setStretch(1, 1);
}

QPushButton* RoleWindow::AddButton(const char* name, const QString& text) {
    auto* button = MakeButton(this, name, text);
    buttons_->addWidget(button);
    return button;
}

void RoleWindow::RoleFormCreate() {
    Guard([this] {
        ReadHeading();
        SetUpViewer();
    });
}

void RoleWindow::ReadHeading() {
    // Asks for seven lines and takes the seventh, index 6, as the heading.
    const auto lines = core::LoadGuideSettings(ctx_.SettingsFile(), 7);
    Label1->setText(QString::fromStdString(lines[6]));
}

void RoleWindow::SetUpViewer() {
    WebBrowser1->Navigate(platform::ToQString(ctx_.StartPage()));
    ShellTreeView1->SetRoot(platform::ToQString(ctx_.MaterialsRoot()));
}

void RoleWindow::ShellTreeView1DblClick() {
    // OpenMaterial turns the selected path into an action, a target and, for ShellOpenInFolder, a
    // working folder. The switch only carries out that action.
    const auto opening = core::OpenMaterial(ShellTreeView1->SelectedPath().toStdString());
    const QString target = QString::fromStdString(opening.target);
    switch (opening.action) {
    case core::OpenAction::Nothing:
        break;
    case core::OpenAction::ShowStartPage:
        WebBrowser1->Navigate(platform::ToQString(ctx_.StartPage()));
        break;
    case core::OpenAction::Navigate:
        WebBrowser1->Navigate(target);
        break;
    case core::OpenAction::ShellOpenInFolder:
        ctx_.platform.ShellOpen(target, QString::fromStdString(opening.workingFolder));
        break;
    case core::OpenAction::ShellOpen:
        // An empty working folder is passed for a plain shell open.
        ctx_.platform.ShellOpen(target, QString());
        break;
    }
}

void RoleWindow::FormClose() {
    ctx_.EndProgram();
}

} // namespace ui

#include "ui/role_window.h"

#include "settings/guide_settings.h"
#include "ui/widget_kit.h"

#include <QHBoxLayout>
#include <QLabel>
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

RoleWindow::RoleWindow(GuideContext& context, const char* objectName, const QString& caption,
                       int headingPixelSize)
    : GuideForm(context) {
    setObjectName(QLatin1String(objectName));
    setWindowTitle(caption);

    Label1 = new QLabel(DefaultHeading(), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    SetPixelFont(Label1, headingPixelSize, true);

    buttons_ = new QHBoxLayout;
    buttons_->setSpacing(6);

    treeArea_ = new QWidget(this);
    treeArea_->setObjectName(QStringLiteral("TreeArea"));
    treeArea_->setMinimumSize(kTreeWidth, kPaneHeight);
    treeArea_->setMaximumWidth(kTreeWidth);
    browserArea_ = new QWidget(this);
    browserArea_->setObjectName(QStringLiteral("BrowserArea"));
    browserArea_->setMinimumSize(kBrowserWidth, kPaneHeight);
    for (QWidget* area : {treeArea_, browserArea_}) {
        auto* areaLayout = new QVBoxLayout(area);
        areaLayout->setContentsMargins(0, 0, 0, 0);
    }

    auto* top = new QHBoxLayout;
    top->addWidget(Label1, 1);
    top->addLayout(buttons_);

    auto* panes = new QHBoxLayout;
    panes->setSpacing(8);
    panes->addWidget(treeArea_);
    panes->addWidget(browserArea_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(top);
    layout->addLayout(panes, 1);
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
    const auto lines = core::LoadGuideSettings(ctx_.SettingsFile(), 7);
    Label1->setText(QString::fromStdString(lines[6]));
}

void RoleWindow::FormClose() {
    ctx_.EndProgram();
}

} // namespace ui

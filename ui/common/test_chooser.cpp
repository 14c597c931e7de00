#include "ui/common/test_chooser.h"

#include "ui/common/test_list.h"
#include "ui/common/widget_kit.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace ui {

TestChooser::TestChooser(GuideContext& context, Navigator& navigator, Screen screen,
                         const char* objectName)
    : GuideWindow(context, navigator, screen, objectName) {
    setWindowTitle(QStringLiteral("Тесты"));
    CloseOnEscape();
    resize(520, 480);

    QLabel* heading = MakeLabel(this, "Label1", QStringLiteral("Тесты"));
    SetPixelFont(heading, 24, true);
    testList_ = MakeTestList(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(testList_, 1);

    // A click on a test starts it; so does Enter on the current one.
    connect(testList_, &QListWidget::itemClicked, this, [this] { Guard([this] { PickTest(); }); });
    // The keyboard's current entry may be unselected (the list makes its first entry current
    // when Tab brings the focus in); Enter picks the entry it is on.
    connect(testList_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        item->setSelected(true);
        Guard([this] { PickTest(); });
    });
}

void TestChooser::FormShow() {
    ListTests(testList_, ctx_.appDir);
}

void TestChooser::PickTest() {
    const auto name = SelectedTestName(testList_);
    if (!name || !isVisible()) {
        return;
    }
    chosenTestFile_ = *name + QStringLiteral(".tst");
    Leave(Exit::TestPicked);
}

} // namespace ui

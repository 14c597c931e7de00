/*
 * Fills the list with the guide folder's tests each time the chooser is shown. A click or Enter on
 * a selected test records its file name, shows the session window the subclass names and hides the
 * chooser. ShowFrom remembers the opener before showing, and FormClose shows that opener again, or
 * Form6 when none is known.
 */
#include "ui/test_chooser.h"

#include "ui/Unit6.h"
#include "ui/test_list.h"
#include "ui/widget_kit.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace ui {

TestChooser::TestChooser(GuideContext& context, const char* objectName) : GuideForm(context) {
    setObjectName(QLatin1String(objectName));
    setWindowTitle(QStringLiteral("Тесты"));
    resize(520, 480);

    Label1 = new QLabel(QStringLiteral("Тесты"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    SetPixelFont(Label1, 24, true);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    SetPixelFont(ListBox1, 20, true);

    ListBox1->setAccessibleName(QStringLiteral("Тесты"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ListBox1, 1);

    // A click on a test starts it; so does Enter on the current one.
    connect(ListBox1, &QListWidget::itemClicked, this,
            [this] { Guard([this] { ListBox1Click(); }); });
    connect(ListBox1, &QListWidget::itemActivated, this,
            [this] { Guard([this] { ListBox1Click(); }); });
}

void TestChooser::FormShow() {
    ListTests(ListBox1, ctx_.appDir);
}

void TestChooser::ListBox1Click() {
    const auto name = SelectedTestName(ListBox1);
    // Nothing happens without a selection or once the chooser is hidden, so a double click, which
    // can raise both itemClicked and itemActivated, starts the session only once.
    if (!name || !isVisible()) {
        return;
    }
    // For example, the test "Алгебра" becomes "Алгебра.tst".
    ChosenTestFile = *name + QStringLiteral(".tst");
    SessionWindow()->show();
    hide();
}

void TestChooser::ShowFrom(QWidget* opener) {
    opener_ = opener;
    show();
}

void TestChooser::FormClose() {
    // Back to the role window that opened the chooser (the student's when unknown).
    QWidget* back = opener_ ? opener_.data() : static_cast<QWidget*>(ctx_.forms.Form6);
    back->show();
}

} // namespace ui

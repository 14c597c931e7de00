#pragma once
// What the exam and trial choosers share: the list of tests, the chosen file, and the
// way back to the role window that opened the chooser.

#include "ui/guide_form.h"

#include <QPointer>

class QLabel;
class QListWidget;

namespace ui {

class TestChooser : public GuideForm {
    Q_OBJECT
public:
    QLabel* Label1;
    QListWidget* ListBox1;

    /// The chosen TestName + ".tst", read by the session window.
    QString ChosenTestFile;

    /// Shows the chooser, remembering which role window to return to.
    void ShowFrom(QWidget* opener);

    /// A test picked: remember it and start it in the session window.
    void ListBox1Click();

protected:
    TestChooser(GuideContext& context, const char* objectName);

    /// The session window this chooser starts.
    virtual QWidget* SessionWindow() const = 0;

    void FormShow() override;
    void FormClose() override;

private:
    QPointer<QWidget> opener_;
};

} // namespace ui

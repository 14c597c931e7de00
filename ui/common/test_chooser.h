#pragma once
// What the exam and trial choosers share: the list of tests, and the test picked for the
// session window.

#include "ui/common/guide_window.h"

class QListWidget;

namespace ui {

class TestChooser : public GuideWindow {
    Q_OBJECT
public:
    QListWidget* TestList() const { return testList_; }

    /// The picked TestName + ".tst", read by the session window (ChosenTestFile).
    const QString& ChosenTestFile() const { return chosenTestFile_; }

protected:
    TestChooser(GuideContext& context, Navigator& navigator, Screen screen, const char* objectName);

    void FormShow() override;

private:
    /// A test picked: remember it and start it in the session window.
    void PickTest();

    QListWidget* testList_; // ListBox1
    QString chosenTestFile_;
};

} // namespace ui

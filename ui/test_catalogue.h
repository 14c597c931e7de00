#pragma once
// The teacher's test catalogue: lists, adds, installs and deletes tests, and opens the
// options of one.

#include "ui/common/guide_window.h"

class QListWidget;
class QPushButton;

namespace ui {

class TestOptionsWindow;
class ImportReportWindow;

class TestCatalogue final : public GuideWindow {
    Q_OBJECT
public:
    TestCatalogue(GuideContext& context, Navigator& navigator);

    QPushButton* AddTestButton() const { return addTestButton_; }
    QPushButton* AddFromFileButton() const { return addFromFileButton_; }
    QPushButton* DeleteTestButton() const { return deleteTestButton_; }
    QPushButton* OptionsButton() const { return optionsButton_; }
    QListWidget* TestList() const { return testList_; }
    /// The options window; none until "Параметры теста" first opens it.
    TestOptionsWindow* OptionsWindow() const { return optionsWindow_; }
    QPushButton* EditTestButton() const { return editTestButton_; }
    QPushButton* ImportButton() const { return importButton_; }
    QPushButton* ExportButton() const { return exportButton_; }
    ImportReportWindow* ImportReport() const { return importReport_; }

    /// The test "Изменить тест" was pressed for; empty after "Добавить тест".
    const QString& TestToEdit() const { return testToEdit_; }

protected:
    void FormShow() override;

private:
    /// "Удалить тест": the selected test's file goes, and its options with it; its work file
    /// stays.
    void DeleteTest();
    /// "Параметры теста": the options of the selected test, after a message when its
    /// options file is damaged.
    void OpenOptions();
    /// "Добавить из файла": asks for files and a name, then installs the guide's prepared
    /// test whatever was chosen.
    void AddFromFile();

    QPushButton* addTestButton_;     // Button1 "Добавить тест"
    QPushButton* addFromFileButton_; // Button3 "Добавить из файла"
    QPushButton* deleteTestButton_;  // Button2 "Удалить тест"
    QPushButton* optionsButton_;     // Button4 "Параметры теста"
    QListWidget* testList_;          // ListBox1
    TestOptionsWindow* optionsWindow_ = nullptr;
    QPushButton* editTestButton_; // "Изменить тест": the selected test in the wizard
    QPushButton* importButton_;   // "Импорт…": a test from a question bank
    QPushButton* exportButton_;   // "Экспорт…": the selected test to a bank or a PDF
    ImportReportWindow* importReport_;
    QString testToEdit_;
};

} // namespace ui

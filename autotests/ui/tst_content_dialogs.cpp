// The desktop services behind the content commands: the progress window answered as a
// user would, and the commands' open-file filters in the file dialog's form.

#include "core/materials/material_kind.h"
#include "platform/file_filter.h"
#include "platform/progress_qt.h"
#include "platform/scripted/scripted_platform.h"

#include <QApplication>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>

class ContentDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void progress_appearsForLongWorkAndItsCancelButtonCancels();
    void progress_ofADeletionHasNoCancelButton();
    void scriptedProgress_recordsAndCancelsAtTheToldStep();
    void commandFilters_becomeQtFiltersWithEveryPattern_data();
    void commandFilters_becomeQtFiltersWithEveryPattern();
};

namespace {

/// Steps until the window shows (it waits a moment before it appears).
void StepUntilShown(platform::QtProgress& progress) {
    // Each Step must return true, meaning not cancelled. The 5 ms sleeps let pass the time the
    // dialog waits before it shows. A failed check returns only from this helper.
    while (!progress.Dialog()->isVisible()) {
        QVERIFY(progress.Step());
        QThread::msleep(5);
    }
}

} // namespace

void ContentDialogsTest::progress_appearsForLongWorkAndItsCancelButtonCancels() {
    platform::QtProgress progress(QStringLiteral("Копирование папки программы"), true);
    // A total of 1,000,000 keeps the value far from the maximum while stepping until the window
    // shows.
    progress.SetTotal(1'000'000);
    StepUntilShown(progress);
    QProgressDialog* dialog = progress.Dialog();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Электронное учебное пособие"));
    QCOMPARE(dialog->labelText(), QStringLiteral("Копирование папки программы"));
    QVERIFY(dialog->isModal());
    QCOMPARE(dialog->maximum(), 1'000'000);
    // At least one step was counted before the window appeared.
    QVERIFY(dialog->value() > 0);
    // The cancel button is the only push button in this dialog, so findChild with no name finds
    // it.
    auto* cancel = dialog->findChild<QPushButton*>();
    QVERIFY(cancel);
    QVERIFY(!progress.Cancelled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(progress.Cancelled());
    // After the cancel, Step returns false, which tells the caller to stop.
    QVERIFY(!progress.Step());
}

void ContentDialogsTest::progress_ofADeletionHasNoCancelButton() {
    // With false as the second argument there is no cancel button, and without SetTotal the
    // maximum stays 0.
    platform::QtProgress progress(QStringLiteral("Удаление"), false);
    StepUntilShown(progress);
    QVERIFY(!progress.Dialog()->findChild<QPushButton*>());
    // No total: a busy indicator.
    QCOMPARE(progress.Dialog()->maximum(), 0);
}

void ContentDialogsTest::scriptedProgress_recordsAndCancelsAtTheToldStep() {
    platform::ScriptedPlatform desktop;
    // Cancel at step 3: the first two Step calls return true, the third returns false, and the run
    // records 3 steps.
    desktop.CancelProgressAtStep(3);
    {
        auto progress = desktop.StartProgress(QStringLiteral("Копирование"), true);
        progress->SetTotal(10);
        QVERIFY(progress->Step());
        QVERIFY(progress->Step());
        QVERIFY(!progress->Step());
        QVERIFY(progress->Cancelled());
    }
    {
        // The cancel is used up; a window without a cancel button is never cancelled.
        desktop.CancelProgressAtStep(1);
        // The cancel request at step 1 is given to a run without a cancel button, so its Step
        // still returns true.
        auto progress = desktop.StartProgress(QStringLiteral("Удаление"), false);
        QVERIFY(progress->Step());
    }
    // Each StartProgress adds one run. The runs are read after both blocks have ended, and both
    // must be marked closed.
    const auto& runs = desktop.ProgressRuns();
    QCOMPARE(runs.size(), 2);
    QCOMPARE(runs[0].label, QStringLiteral("Копирование"));
    QCOMPARE(runs[0].total, 10);
    QCOMPARE(runs[0].steps, 3);
    QVERIFY(runs[0].cancelled && runs[0].closed);
    QVERIFY(!runs[1].cancelled && runs[1].closed);
    QVERIFY(desktop.Problems().isEmpty());
}

void ContentDialogsTest::commandFilters_becomeQtFiltersWithEveryPattern_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("teacher");
    QTest::addColumn<QString>("qtFilter");
    using K = core::MaterialKind;
    // Builds one data row; the kind is cast to int to match the int column.
    const auto row = [](const char* name, K kind, bool teacher, const char* filter) {
        QTest::newRow(name) << static_cast<int>(kind) << teacher << QString::fromUtf8(filter);
    };
    // Teacher rows may carry a pattern that the assistant's rows lack: HTML adds MHT and video
    // adds MKV, while sound is the same for both.
    row("html teacher", K::Html, true, "файлы HTML (*.html);;файлы HTM (*.htm);;файлы MHT (*.mht)");
    row("html assistant", K::Html, false, "файлы HTML (*.html);;файлы HTM (*.htm)");
    row("program", K::Program, false, "файлы EXE (*.exe)");
    row("pdf", K::Pdf, true, "файлы PDF (*.pdf)");
    row("word", K::Word, false, "файлы DOC (*.doc);;файлы DOCX (*.docx)");
    row("video teacher", K::Video, true, "файлы AVI (*.avi);;файлы MP4 (*.mp4);;файлы MKV (*.mkv)");
    row("video assistant", K::Video, false, "файлы AVI (*.avi);;файлы MP4 (*.mp4)");
    row("sound teacher", K::Sound, true, "файлы WAV (*.wav);;файлы MP3 (*.mp3)");
    row("sound assistant", K::Sound, false, "файлы WAV (*.wav);;файлы MP3 (*.mp3)");
    row("presentation", K::Presentation, true, "файлы PPT (*.ppt);;файлы PPTX (*.pptx)");
}

void ContentDialogsTest::commandFilters_becomeQtFiltersWithEveryPattern() {
    QFETCH(int, kind);
    QFETCH(bool, teacher);
    QFETCH(QString, qtFilter);
    // The window comes from the teacher flag. The filter's bytes are read as UTF-8 using their
    // explicit size.
    const auto filter = core::MaterialFilter(static_cast<core::MaterialKind>(kind),
                                             teacher ? core::ContentWindow::Teacher
                                                     : core::ContentWindow::Assistant);
    // The result must be in Qt's form: entries separated by ";;", each with its pattern in
    // parentheses.
    QCOMPARE(platform::ToQtFileFilter(
                 QString::fromUtf8(filter.data(), static_cast<qsizetype>(filter.size()))),
             qtFilter);
}

// Same entry point as the other test programs, with the moc include for this file's Q_OBJECT
// class.
QTEST_MAIN(ContentDialogsTest)
#include "tst_content_dialogs.moc"

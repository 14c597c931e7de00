// The real Qt dialogs behind the desktop services, answered as a user would.

#include "platform/error_report.h"
#include "platform/file_filter.h"
#include "platform/platform_qt.h"

#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

// Each test arms a handler for the next modal dialog and then calls a QtPlatform method that
// blocks in that dialog until the handler answers it.
class QtDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Every test gets a fresh context object for its pending timers. Deleting it in cleanup
    // cancels a timer that never found a dialog.
    void init() { answering_ = std::make_unique<QObject>(); }
    // A dialog nobody came to answers no other test's dialog.
    void cleanup() { answering_.reset(); }
    void errorReport_hasTitleIconOkAndFullStop();
    void inputQuery_returnsTheTextOnOkAndKeepsTheValueOnCancel();
    void inputBox_givesTheDefaultWhenCancelled();
    void question_saysYesOnlyForYes();
    void fileFilter_isTurnedIntoQtForm();

private:
    /// Runs check on the next modal dialog once it is up; the wait ends with the test.
    void OnNextDialog(std::function<void(QWidget*)> check) {
        // The timer fires inside the dialog's own event loop. Until a modal widget is active, the
        // handler re-arms itself for the next event loop pass.
        QTimer::singleShot(0, answering_.get(), [this, check] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) {
                OnNextDialog(check);
                return;
            }
            check(dialog);
        });
    }
    // Clicks the given button in the dialog's first QDialogButtonBox. On failure, QVERIFY returns
    // from Press only.
    static void Press(QWidget* dialog, QDialogButtonBox::StandardButton which) {
        auto* box = dialog->findChild<QDialogButtonBox*>();
        QVERIFY(box);
        QTest::mouseClick(box->button(which), Qt::LeftButton);
    }

    std::unique_ptr<QObject> answering_;
};

void QtDialogsTest::errorReport_hasTitleIconOkAndFullStop() {
    platform::QtPlatform desktop;
    QString title, text, readOut;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    // The handler is armed before ReportError, because ReportError does not return until the box
    // is closed.
    OnNextDialog([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->buttons().size();
        // What a screen reader reads when the box appears.
        readOut = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description);
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    platform::ReportError(desktop, QStringLiteral("File not found"));
    QCOMPARE(title, QStringLiteral("Электронное учебное пособие"));
    // The report adds a full stop to the given text.
    QCOMPARE(text, QStringLiteral("File not found."));
    // A screen reader's description of the box reads the same text as the box shows.
    QCOMPARE(readOut, text);
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, 1);
}

void QtDialogsTest::inputQuery_returnsTheTextOnOkAndKeepsTheValueOnCancel() {
    platform::QtPlatform desktop;
    QString value = QStringLiteral("прежнее");
    QString caption, prompt;
    int maxLength = 0;
    OnNextDialog([&](QWidget* w) {
        caption = w->windowTitle();
        prompt = w->findChild<QLabel*>()->text();
        auto* edit = w->findChild<QLineEdit*>();
        maxLength = edit->maxLength();
        edit->setText(QStringLiteral("Урок 1"));
        Press(w, QDialogButtonBox::Ok);
    });
    QVERIFY(desktop.InputQuery(QStringLiteral("Создание категории"),
                               QStringLiteral("Введите название папки"), value));
    QCOMPARE(value, QStringLiteral("Урок 1"));
    QCOMPARE(caption, QStringLiteral("Создание категории"));
    QCOMPARE(prompt, QStringLiteral("Введите название папки"));
    // The input line accepts at most 255 characters.
    QCOMPARE(maxLength, 255);

    OnNextDialog([&](QWidget* w) {
        w->findChild<QLineEdit*>()->setText(QStringLiteral("не то"));
        Press(w, QDialogButtonBox::Cancel);
    });
    // Cancel returns false and leaves value unchanged, even though the edit's text was changed
    // before pressing.
    QVERIFY(!desktop.InputQuery(QStringLiteral("Test program"),
                                QStringLiteral("Введите название файла"), value));
    QCOMPARE(value, QStringLiteral("Урок 1"));
}

void QtDialogsTest::inputBox_givesTheDefaultWhenCancelled() {
    platform::QtPlatform desktop;
    OnNextDialog([&](QWidget* w) {
        w->findChild<QLineEdit*>()->setText(QStringLiteral("не то"));
        Press(w, QDialogButtonBox::Cancel);
    });
    // On Cancel, InputBox returns the given default rather than the text that was typed.
    QCOMPARE(desktop.InputBox(QStringLiteral("Электронный учебник"),
                              QStringLiteral("Введите ваше имя"), QStringLiteral("Иванов")),
             QStringLiteral("Иванов"));
}

void QtDialogsTest::question_saysYesOnlyForYes() {
    platform::QtPlatform desktop;
    for (const auto answer : {QMessageBox::Yes, QMessageBox::No}) {
        QString title, text;
        int buttons = 0;
        OnNextDialog([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            buttons = box->buttons().size();
            QTest::mouseClick(box->button(answer), Qt::LeftButton);
        });
        // AskYesNo returns true only for Yes. The text, markup included, reaches the box as given.
        QCOMPARE(desktop.AskYesNo(QStringLiteral("Открыть <b>ссылку</b>?")),
                 answer == QMessageBox::Yes);
        QCOMPARE(title, QStringLiteral("Электронное учебное пособие"));
        QCOMPARE(text, QStringLiteral("Открыть <b>ссылку</b>?"));
        QCOMPARE(buttons, 2);
    }
}

void QtDialogsTest::fileFilter_isTurnedIntoQtForm() {
    // Each description|pattern pair keeps only its description, and pairs are joined with ";;". A
    // description without a pattern in parentheses gets "(*.jpg)" added. A trailing pipe and
    // spaces around a pipe are ignored.
    const std::pair<QString, QString> cases[] = {
        {"Картинки|*.jpg|", "Картинки (*.jpg)"},
        {"файлы PDF (*.pdf)|*.pdf", "файлы PDF (*.pdf)"},
        {"файлы DOC (*.doc)|*.doc|файлы DOCX (*.docx)|*.docx",
         "файлы DOC (*.doc);;файлы DOCX (*.docx)"},
        {"файлы AVI (*.avi)|*.avi | файлы MP4 (*.mp4)|*.mp4",
         "файлы AVI (*.avi);;файлы MP4 (*.mp4)"},
    };
    for (const auto& [in, out] : cases) {
        QCOMPARE(platform::ToQtFileFilter(in), out);
    }
}

QTEST_MAIN(QtDialogsTest)
#include "tst_qt_dialogs.moc"

/*
 * Implements the desktop services on Qt's standard dialogs. Each dialog runs modally over the
 * active modal dialog or, when there is none, the active window. Message boxes show plain text.
 * The two text prompts share one input dialog whose edit is capped at 255 characters; they differ
 * only in what a cancel gives back. File prompts turn the core's filter into Qt's form and start
 * in the home folder when no folder is given. Shell open hands the path to xdg-open.
 */
#include "platform/platform_qt.h"

#include "platform/file_filter.h"
#include "platform/progress_qt.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QWidget>

namespace platform {
namespace {

constexpr int kPromptMaxLength = 255;

QWidget* DialogParent() {
    // Parenting to an open modal dialog keeps the new box above it; when no window is active the
    // box gets no parent.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    return QApplication::activeWindow();
}

void ShowBox(QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::Ok, DialogParent());
    // Without this, Qt would guess rich text from tag-like characters in the message.
    box.setTextFormat(Qt::PlainText);
    // A screen reader reads a dialog's description when the dialog appears.
    box.setAccessibleDescription(text);
    box.exec();
}

/// Runs the input dialog; returns the text when confirmed.
std::optional<QString> AskText(const QString& caption, const QString& prompt,
                               const QString& initial) {
    QInputDialog dialog(DialogParent());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(initial);
    // The line edit is an internal child of QInputDialog; when none is found the length is simply
    // not capped.
    if (auto* edit = dialog.findChild<QLineEdit*>()) {
        edit->setMaxLength(kPromptMaxLength);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.textValue();
}

} // namespace

void QtPlatform::ShowMessage(const QString& text) {
    ShowBox(QMessageBox::NoIcon, text);
}

void QtPlatform::ShowError(const QString& text) {
    ShowBox(QMessageBox::Critical, text);
}

bool QtPlatform::AskYesNo(const QString& question) {
    QMessageBox box(QMessageBox::Question, ApplicationTitle(), question,
                    QMessageBox::Yes | QMessageBox::No, DialogParent());
    box.setTextFormat(Qt::PlainText);
    // No is the default button, so pressing Enter answers no.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString QtPlatform::InputBox(const QString& caption, const QString& prompt,
                             const QString& defaultText) {
    // A cancel yields the default text, so the caller cannot tell it apart from confirming the
    // default unchanged.
    return AskText(caption, prompt, defaultText).value_or(defaultText);
}

bool QtPlatform::InputQuery(const QString& caption, const QString& prompt, QString& value) {
    const auto answer = AskText(caption, prompt, value);
    if (!answer) {
        return false;
    }
    value = *answer;
    return true;
}

std::optional<QString> QtPlatform::PromptOpenFile(const OpenFileRequest& request) {
    QFileDialog dialog(DialogParent(), request.title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A typed name of a file that does not exist is accepted too.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(ToQtFileFilter(request.filter));
    dialog.setDirectory(request.initialFolder.isEmpty() ? QDir::homePath() : request.initialFolder);
    if (!request.initialName.isEmpty()) {
        dialog.selectFile(request.initialName);
    }
    // An accepted dialog with no selected file is treated like a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtPlatform::PromptSaveFile(const OpenFileRequest& request) {
    const QString folder =
        request.initialFolder.isEmpty() ? QDir::homePath() : request.initialFolder;
    // The static dialog takes one starting path, so folder and name are joined: folder /home/a and
    // name x.txt start at /home/a/x.txt.
    const QString start =
        request.initialName.isEmpty() ? folder : QDir(folder).filePath(request.initialName);
    const QString chosen = QFileDialog::getSaveFileName(DialogParent(), request.title, start,
                                                        ToQtFileFilter(request.filter));
    // The static dialog returns an empty string when cancelled.
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return chosen;
}

void QtPlatform::ShellOpen(const QString& path, const QString& workingFolder) {
    // The opener is started detached, so this returns without waiting for it.
    QProcess::startDetached(QStringLiteral("xdg-open"), {path}, workingFolder);
}

std::unique_ptr<Progress> QtPlatform::StartProgress(const QString& label, bool cancellable) {
    return std::make_unique<QtProgress>(label, cancellable);
}

} // namespace platform

#pragma once
// The modal services the windows need from the desktop: message boxes, prompts, the
// open-file prompt, shell open. One real implementation on Qt, one scripted for tests.

#include <QString>

#include <memory>
#include <optional>

namespace platform {

/// What the open-file prompt is given. The filter is in "description|pattern|..." form.
struct OpenFileRequest {
    QString title;
    QString filter;
    QString initialFolder;
    QString initialName;
};

/// The progress window of a long operation (a folder copy, a large deletion). It shows
/// itself only when the work takes longer than a moment, and closes when destroyed.
class Progress {
public:
    virtual ~Progress() = default;
    /// How many steps the work has; 0 (the start) shows a busy indicator instead.
    virtual void SetTotal(qint64 total) = 0;
    /// One more step done. Returns false once the user has cancelled.
    virtual bool Step() = 0;
    virtual bool Cancelled() const = 0;
};

class Platform {
public:
    virtual ~Platform() = default;

    /// A notice or refusal: one OK button, the application title, no icon.
    virtual void ShowMessage(const QString& text) = 0;
    /// The default error report: the application title, the error icon, one OK
    /// button. The text arrives complete (see ReportError for the full-stop rule).
    virtual void ShowError(const QString& text) = 0;
    /// A question with "Да" and "Нет": true when the answer is yes.
    virtual bool AskYesNo(const QString& question) = 0;
    /// Input box: the entered text, or the default text when cancelled.
    virtual QString InputBox(const QString& caption, const QString& prompt,
                             const QString& defaultText) = 0;
    /// Input query: true with value set when confirmed; false with value unchanged.
    virtual bool InputQuery(const QString& caption, const QString& prompt, QString& value) = 0;
    /// Open-file prompt: the chosen full path, or nothing when cancelled.
    virtual std::optional<QString> PromptOpenFile(const OpenFileRequest& request) = 0;
    /// Save-file prompt: the chosen full path, or nothing when cancelled.
    virtual std::optional<QString> PromptSaveFile(const OpenFileRequest& request) = 0;
    /// Opens a document in its associated program, or starts a program. An empty
    /// working folder means none. The result is not awaited.
    virtual void ShellOpen(const QString& path, const QString& workingFolder) = 0;
    /// Starts a progress window with a line of text; with cancellable it carries a
    /// cancel button.
    virtual std::unique_ptr<Progress> StartProgress(const QString& label, bool cancellable) = 0;
};

/// The application title every box carries.
QString ApplicationTitle();

} // namespace platform

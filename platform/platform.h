#pragma once
// The modal services the windows need from the desktop: message boxes, prompts, the
// open-file prompt, shell open. One real implementation on Qt, one scripted for tests.

#include <QString>

#include <optional>

namespace platform {

/// What the open-file prompt is given. The filter is in "description|pattern|..." form.
struct OpenFileRequest {
    QString title;
    QString filter;
    QString initialFolder;
    QString initialName;
};

class Platform {
public:
    virtual ~Platform() = default;

    /// A notice or refusal: one OK button, the application title, no icon.
    virtual void ShowMessage(const QString& text) = 0;
    /// The default error report: the application title, the error icon, one OK
    /// button. The text arrives complete (see ReportError for the full-stop rule).
    virtual void ShowError(const QString& text) = 0;
    /// Input box: the entered text, or the default text when cancelled.
    virtual QString InputBox(const QString& caption, const QString& prompt,
                             const QString& defaultText) = 0;
    /// Input query: true with value set when confirmed; false with value unchanged.
    virtual bool InputQuery(const QString& caption, const QString& prompt, QString& value) = 0;
    /// Open-file prompt: the chosen full path, or nothing when cancelled.
    virtual std::optional<QString> PromptOpenFile(const OpenFileRequest& request) = 0;
    /// Opens a document in its associated program, or starts a program. An empty
    /// working folder means none. The result is not awaited.
    virtual void ShellOpen(const QString& path, const QString& workingFolder) = 0;
};

/// The application title every box carries.
QString ApplicationTitle();

} // namespace platform

/*
 * Declares QtPlatform, the Platform implementation that runs Qt's modal dialogs, starts xdg-open
 * and creates QtProgress windows. It has no fields, so one instance can serve every window.
 */
#pragma once
// The real desktop services on Qt's standard dialogs.

#include "platform/platform.h"

namespace platform {

// Marked final, so other behaviour comes from other Platform implementations rather than from
// subclasses.
class QtPlatform final : public Platform {
public:
    void ShowMessage(const QString& text) override;
    void ShowError(const QString& text) override;
    bool AskYesNo(const QString& question) override;
    QString InputBox(const QString& caption, const QString& prompt,
                     const QString& defaultText) override;
    bool InputQuery(const QString& caption, const QString& prompt, QString& value) override;
    std::optional<QString> PromptOpenFile(const OpenFileRequest& request) override;
    std::optional<QString> PromptSaveFile(const OpenFileRequest& request) override;
    void ShellOpen(const QString& path, const QString& workingFolder) override;
    std::unique_ptr<Progress> StartProgress(const QString& label, bool cancellable) override;
};

} // namespace platform

#pragma once
// A guide in a temporary AppDir with scripted desktop services, for window tests.

#include "core/settings/guide_settings.h"
#include "platform/scripted/scripted_platform.h"
#include "ui/common/guide_context.h"
#include "ui/window_set.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <memory>

namespace testing_support {

/// Settings the tests start from: plain texts and two distinct passwords.
core::GuideSettings SampleSettings();

class GuideFixture {
public:
    /// Lays out a guide folder: prompt.dat from the settings, hello.html, Материалы.
    explicit GuideFixture(const core::GuideSettings& settings = SampleSettings());
    /// A guide folder without prompt.dat.
    static std::unique_ptr<GuideFixture> WithoutSettings();
    ~GuideFixture();

    /// Runs start-up: creates the twelve windows in order and shows the login.
    void Start();

    std::filesystem::path AppDir() const { return context_->appDir; }
    QString AppDirText() const;
    platform::ScriptedPlatform& Desktop() { return desktop_; }
    ui::GuideContext& Context() { return *context_; }
    /// The windows and the road between them; there from the start of Start() on, while
    /// the windows are being created.
    ui::WindowSet& Windows() { return *windows_; }
    /// How often the program was told to end.
    int EndRequests() const { return endRequests_; }

    /// Writes a UTF-8 text file (as bytes) into AppDir.
    void WriteFile(const std::string& relative, const std::string& bytes) const;

    /// Problems of the scripted services, as one text for QVERIFY2.
    QString Problems() const;

private:
    struct NoSettings {};
    explicit GuideFixture(NoSettings);

    QTemporaryDir dir_;
    QTemporaryDir cacheDir_; // the user's cache folder, where the search index lives
    platform::ScriptedPlatform desktop_;
    std::unique_ptr<ui::GuideContext> context_;
    std::unique_ptr<ui::WindowSet> windows_;
    int endRequests_ = 0;
};

/// Clicks a button the way a user does (it must be visible and enabled).
void Click(QAbstractButton* button);

/// Types a password into the login window and presses "Ввод".
void Login(GuideFixture& guide, const QString& password);

/// Clicks a list entry by its text, as a user does.
void ClickEntry(QListWidget* list, const QString& name);

/// The top-level windows now visible, by object name.
QStringList VisibleWindows();

} // namespace testing_support

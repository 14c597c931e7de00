#pragma once
// Desktop services for tests: each call is checked against a queue of expected calls
// and answered from it. A call nobody expected is recorded as a problem; a prompt
// nobody expected also throws, so a prompt loop cannot spin forever.

#include "platform/platform.h"

#include <QList>
#include <QStringList>

#include <deque>
#include <functional>
#include <stdexcept>

namespace platform {

class ScriptedPlatform final : public Platform {
public:
    enum class Kind {
        Message,
        Error,
        Question,
        InputBox,
        InputQuery,
        OpenFile,
        SaveFile,
        ShellOpen
    };

    /// One call as it was made.
    struct Call {
        Kind kind;
        QString text;   ///< message, prompt, open-file title or opened path
        QString detail; ///< caption, working folder, or the initial value of a prompt
        OpenFileRequest request;
    };

    /// Thrown by a prompt that was not expected.
    class UnexpectedDialog : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    void ExpectMessage(const QString& text);
    void ExpectError(const QString& text);
    void ExpectQuestion(const QString& question, bool yes);
    /// An answer of nothing means the user cancels.
    void ExpectInputBox(const QString& prompt, std::optional<QString> answer);
    void ExpectInputQuery(const QString& prompt, std::optional<QString> answer);
    void ExpectOpenFile(const QString& title, std::optional<QString> answer);
    void ExpectSaveFile(const QString& title, std::optional<QString> answer);
    void ExpectShellOpen(const QString& path, const QString& workingFolder);

    /// Every call made so far, in order.
    const QList<Call>& Calls() const { return calls_; }
    /// Calls that were not expected, and expectations still waiting.
    QStringList Problems() const;
    /// Forgets calls, problems and expectations.
    void Reset();

    /// Runs at every call before it is answered (a test looks at the windows then).
    std::function<void(const Call&)> onCall;

    /// One progress window as it went: not one of the expected calls, since it asks
    /// nothing; recorded so tests can see what was shown.
    struct ProgressRun {
        QString label;
        bool cancellable = false;
        qint64 total = 0;
        qint64 steps = 0;
        bool cancelled = false;
        bool closed = false;
    };
    /// The progress windows started so far, in order.
    const QList<ProgressRun>& ProgressRuns() const { return progressRuns_; }
    /// The next progress window to start is cancelled by the user at this step (from 1);
    /// a window without a cancel button ignores it.
    void CancelProgressAtStep(qint64 step) { cancelAtStep_ = step; }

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

private:
    class ScriptedProgress;

    struct Expected {
        Kind kind;
        QString text;
        QString detail;
        QString answer;
        bool cancels = false;
    };

    /// Records the call and takes the matching expectation into taken, if it is next in
    /// the queue; otherwise records a problem and returns false.
    bool Take(const Call& call, Expected& taken);
    bool Take(const Call& call);

    std::deque<Expected> expected_;
    QList<Call> calls_;
    QStringList problems_;
    QList<ProgressRun> progressRuns_;
    std::optional<qint64> cancelAtStep_;
};

QString KindName(ScriptedPlatform::Kind kind);

} // namespace platform

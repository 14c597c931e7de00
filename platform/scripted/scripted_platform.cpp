/*
 * Implements the scripted desktop services. Expect calls queue expectations. Each service call
 * goes through Take, which logs the call, runs the onCall hook and consumes the front of the queue
 * only when kind and text match (for shell open, the working folder too). A mismatch leaves the
 * queue as it is and adds a problem line; the prompts then throw UnexpectedDialog, while messages,
 * errors and shell opens carry on. Each progress start appends a run that its ScriptedProgress
 * updates by index.
 */
#include "platform/scripted/scripted_platform.h"

namespace platform {

QString KindName(ScriptedPlatform::Kind kind) {
    switch (kind) {
    case ScriptedPlatform::Kind::Message:
        return QStringLiteral("message");
    case ScriptedPlatform::Kind::Error:
        return QStringLiteral("error");
    case ScriptedPlatform::Kind::Question:
        return QStringLiteral("question");
    case ScriptedPlatform::Kind::InputBox:
        return QStringLiteral("input box");
    case ScriptedPlatform::Kind::InputQuery:
        return QStringLiteral("input query");
    case ScriptedPlatform::Kind::OpenFile:
        return QStringLiteral("open-file prompt");
    case ScriptedPlatform::Kind::SaveFile:
        return QStringLiteral("save-file prompt");
    case ScriptedPlatform::Kind::ShellOpen:
        return QStringLiteral("shell open");
    }
    // Reached only for a value outside the enumerators, which gets an empty name.
    return {};
}

void ScriptedPlatform::ExpectMessage(const QString& text) {
    expected_.push_back({Kind::Message, text, {}, {}, false});
}
void ScriptedPlatform::ExpectError(const QString& text) {
    expected_.push_back({Kind::Error, text, {}, {}, false});
}
void ScriptedPlatform::ExpectQuestion(const QString& question, bool yes) {
    // The cancels flag stores a no answer, so AskYesNo returns !cancels.
    expected_.push_back({Kind::Question, question, {}, {}, !yes});
}
void ScriptedPlatform::ExpectInputBox(const QString& prompt, std::optional<QString> answer) {
    // A missing answer becomes an empty answer with cancels set, and the prompt then reports a
    // cancel.
    expected_.push_back({Kind::InputBox, prompt, {}, answer.value_or(QString()), !answer});
}
void ScriptedPlatform::ExpectInputQuery(const QString& prompt, std::optional<QString> answer) {
    expected_.push_back({Kind::InputQuery, prompt, {}, answer.value_or(QString()), !answer});
}
void ScriptedPlatform::ExpectOpenFile(const QString& title, std::optional<QString> answer) {
    expected_.push_back({Kind::OpenFile, title, {}, answer.value_or(QString()), !answer});
}
void ScriptedPlatform::ExpectSaveFile(const QString& title, std::optional<QString> answer) {
    expected_.push_back({Kind::SaveFile, title, {}, answer.value_or(QString()), !answer});
}

void ScriptedPlatform::ExpectShellOpen(const QString& path, const QString& workingFolder) {
    expected_.push_back({Kind::ShellOpen, path, workingFolder, {}, false});
}

QStringList ScriptedPlatform::Problems() const {
    QStringList all = problems_;
    for (const auto& e : expected_) {
        // Each expectation still waiting becomes a line such as: expected error "Disk full" never
        // came.
        all << QStringLiteral("expected %1 \"%2\" never came").arg(KindName(e.kind), e.text);
    }
    return all;
}

void ScriptedPlatform::Reset() {
    expected_.clear();
    calls_.clear();
    problems_.clear();
    progressRuns_.clear();
    // Also forgets the progress runs and any pending cancel step.
    cancelAtStep_.reset();
}

bool ScriptedPlatform::Take(const Call& call) {
    Expected ignored;
    return Take(call, ignored);
}

bool ScriptedPlatform::Take(const Call& call, Expected& taken) {
    calls_ << call;
    if (onCall) {
        onCall(call);
    }
    // Only shell open compares detail; captions and filters are recorded but never checked.
    const bool checksDetail = call.kind == Kind::ShellOpen;
    // Matching is strictly in order: a call that arrives early fails even when it is queued
    // further back, and the front expectation stays for the next call.
    if (!expected_.empty() && expected_.front().kind == call.kind &&
        expected_.front().text == call.text &&
        (!checksDetail || expected_.front().detail == call.detail)) {
        taken = expected_.front();
        expected_.pop_front();
        return true;
    }
    QString wanted = expected_.empty()
                         ? QStringLiteral("nothing")
                         : QStringLiteral("%1 \"%2\"")
                               .arg(KindName(expected_.front().kind), expected_.front().text);
    // For example, an unexpected message "Hi" with an empty queue reads: unexpected message "Hi"
    // [] (expected nothing).
    problems_ << QStringLiteral("unexpected %1 \"%2\" [%3] (expected %4)")
                     .arg(KindName(call.kind), call.text, call.detail, wanted);
    return false;
}

void ScriptedPlatform::ShowMessage(const QString& text) {
    Take({Kind::Message, text, {}, {}});
}

void ScriptedPlatform::ShowError(const QString& text) {
    Take({Kind::Error, text, {}, {}});
}

bool ScriptedPlatform::AskYesNo(const QString& question) {
    Expected e;
    if (!Take({Kind::Question, question, {}, {}}, e)) {
        // Without a scripted answer there is nothing to return, so the prompt throws instead of
        // making one up.
        throw UnexpectedDialog("unexpected question: " + question.toStdString());
    }
    return !e.cancels;
}

QString ScriptedPlatform::InputBox(const QString& caption, const QString& prompt,
                                   const QString& defaultText) {
    Expected e;
    if (!Take({Kind::InputBox, prompt, caption, {}}, e)) {
        throw UnexpectedDialog("unexpected input box: " + prompt.toStdString());
    }
    // A cancelled box returns the caller's default, as the Qt implementation does.
    return e.cancels ? defaultText : e.answer;
}

bool ScriptedPlatform::InputQuery(const QString& caption, const QString& prompt, QString& value) {
    Expected e;
    if (!Take({Kind::InputQuery, prompt, caption, {}}, e)) {
        throw UnexpectedDialog("unexpected input query: " + prompt.toStdString());
    }
    if (e.cancels) {
        return false;
    }
    value = e.answer;
    return true;
}

std::optional<QString> ScriptedPlatform::PromptOpenFile(const OpenFileRequest& request) {
    Expected e;
    // The filter goes into detail and the whole request is kept for tests, though only the title
    // is matched.
    if (!Take({Kind::OpenFile, request.title, request.filter, request}, e)) {
        throw UnexpectedDialog("unexpected open-file prompt: " + request.title.toStdString());
    }
    if (e.cancels) {
        return std::nullopt;
    }
    return e.answer;
}

std::optional<QString> ScriptedPlatform::PromptSaveFile(const OpenFileRequest& request) {
    Expected e;
    if (!Take({Kind::SaveFile, request.title, request.filter, request}, e)) {
        throw UnexpectedDialog("unexpected save-file prompt: " + request.title.toStdString());
    }
    if (e.cancels) {
        return std::nullopt;
    }
    return e.answer;
}

void ScriptedPlatform::ShellOpen(const QString& path, const QString& workingFolder) {
    Take({Kind::ShellOpen, path, workingFolder, {}});
}

/// Writes what happens into its run in the platform's list.
class ScriptedPlatform::ScriptedProgress final : public Progress {
public:
    ScriptedProgress(QList<ProgressRun>& runs, std::optional<qint64> cancelAt)
        : runs_(runs), index_(runs.size() - 1), cancelAt_(cancelAt) {}
    // Destruction marks the run closed, as the real window closes when it is destroyed.
    ~ScriptedProgress() override { Run().closed = true; }

    void SetTotal(qint64 total) override { Run().total = total; }
    bool Step() override {
        ProgressRun& run = Run();
        ++run.steps;
        // Once the steps reach the set step, the run stays cancelled: with cancelAt 3, steps 1 and
        // 2 return true and step 3 returns false.
        if (run.cancellable && cancelAt_ && run.steps >= *cancelAt_) {
            run.cancelled = true;
        }
        return !run.cancelled;
    }
    bool Cancelled() const override { return runs_[index_].cancelled; }

private:
    ProgressRun& Run() { return runs_[index_]; }

    QList<ProgressRun>& runs_;
    qsizetype index_;
    std::optional<qint64> cancelAt_;
};

std::unique_ptr<Progress> ScriptedPlatform::StartProgress(const QString& label, bool cancellable) {
    ProgressRun run;
    run.label = label;
    run.cancellable = cancellable;
    progressRuns_ << run;
    // The cancel step applies to one window only: it is taken and cleared, so later windows run to
    // their end.
    const auto cancelAt = cancelAtStep_;
    cancelAtStep_.reset();
    return std::make_unique<ScriptedProgress>(progressRuns_, cancelAt);
}

} // namespace platform

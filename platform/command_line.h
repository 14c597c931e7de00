#pragma once
// The command line: an optional guide folder, --help and --version, told in Russian.
// Read before the application object exists, so --help works without a display.

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

struct CommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, Refuse };
    Action action = Action::Run;
    /// The guide folder named on the command line, as typed.
    std::optional<QString> guideFolder;
    /// The help, the version line or the refusal, ending with a line break.
    QString text;
};

/// Reads the arguments, the program's own name first.
CommandLine ParseCommandLine(const QStringList& arguments, const QString& version);

/// The arguments main() receives, decoded from the locale's encoding.
QStringList ArgumentsOf(int argc, char* argv[]);

} // namespace platform

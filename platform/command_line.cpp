/*
 * Turns the program's arguments into a CommandLine. QCommandLineParser only recognises -h/--help,
 * -v/--version and the positional folder; every message is written out here in Russian. The checks
 * run in a fixed order: a parse error, then help, then version, then the folder count, then an
 * empty folder name. Help therefore wins over version and over extra folders. ArgumentsOf converts
 * argv into the list ParseCommandLine reads.
 */
#include "platform/command_line.h"

#include "platform/platform.h"

#include <QCommandLineParser>

namespace platform {
namespace {

// QCommandLineParser's own help and errors are English until a translator is loaded,
// and loading one needs the application object: the texts here are written out.
QString HelpText() {
    return QStringLiteral(
        "Использование: study-guide [папка]\n"
        "Электронное учебное пособие: уроки и тесты для преподавателя и учеников.\n"
        "\n"
        "Параметры:\n"
        "  -h, --help     Показать эту справку.\n"
        "  -v, --version  Показать версию программы.\n"
        "\n"
        "Аргументы:\n"
        "  папка          Папка пособия. Без неё открывается папка программы, если в ней\n"
        "                 есть файл настроек prompt.dat, иначе папка «Электронное учебное\n"
        "                 пособие» в папке документов (при первом запуске она создаётся\n"
        "                 из демонстрационного пособия).\n");
}

// Every refusal ends with a pointer to --help, which also gives the text the final line break
// CommandLine::text promises.
CommandLine Refusal(const QString& text) {
    return {CommandLine::Action::Refuse, std::nullopt,
            text + QStringLiteral("\nСправка: study-guide --help\n")};
}

} // namespace

CommandLine ParseCommandLine(const QStringList& arguments, const QString& version) {
    QCommandLineParser parser;
    // With compacted short options, "-hv" means -h and -v rather than one option named "hv".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Показать эту справку."));
    const QCommandLineOption versionOption({QStringLiteral("v"), QStringLiteral("version")},
                                           QStringLiteral("Показать версию программы."));
    parser.addOption(help);
    parser.addOption(versionOption);
    parser.addPositionalArgument(QStringLiteral("папка"), QStringLiteral("Папка пособия."));
    // parse, unlike process, neither prints nor exits, so every outcome returns to the caller as a
    // CommandLine.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        // Other parse errors keep the parser's own error text.
        if (unknown.isEmpty()) {
            return Refusal(parser.errorText());
        }
        // The parser keeps the name without its dashes; the user typed them.
        const QString& name = unknown.first();
        // A one-letter name is shown as "-x" and a longer one as "--name", so "--verbose", kept as
        // "verbose", is shown with its two dashes again. Only the first unknown name is reported.
        const QString dashes = name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--");
        return Refusal(QStringLiteral("Неизвестный параметр «%1».").arg(dashes + name));
    }
    if (parser.isSet(help)) {
        // Help and version carry no folder, even when one was typed.
        return {CommandLine::Action::ShowHelp, std::nullopt, HelpText()};
    }
    if (parser.isSet(versionOption)) {
        return {CommandLine::Action::ShowVersion, std::nullopt,
                QStringLiteral("%1 %2\n").arg(ApplicationTitle(), version)};
    }
    const QStringList folders = parser.positionalArguments();
    if (folders.size() > 1) {
        // Two folders, for example, give "... а не 2.".
        return Refusal(QStringLiteral("Укажите одну папку пособия, а не %1.").arg(folders.size()));
    }
    // An empty argument such as "" is refused rather than taken as the default folder.
    if (folders.size() == 1 && folders.first().isEmpty()) {
        return Refusal(QStringLiteral("Имя папки пособия пустое."));
    }
    // The default CommandLine is Action::Run with empty text. guideFolder stays nullopt when no
    // folder is given, which leaves the choice of folder to the caller.
    CommandLine line;
    if (!folders.isEmpty()) {
        line.guideFolder = folders.first();
    }
    return line;
}

QStringList ArgumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        // argv[0] is included because ParseCommandLine expects the program's name first.
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
}

} // namespace platform

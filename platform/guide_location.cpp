/*
 * Carries out the step the core chooses for the start-up guide folder. The folder is either
 * opened, refused, created from the demo guide, or filled from it. The two ask steps first need
 * the demo guide to exist and the user to agree. Every refusal or failed copy shows a message
 * through Platform::ShowMessage and returns nothing. A declined question returns nothing without a
 * message.
 */
#include "platform/guide_location.h"

#include "core/settings/guide_folder.h"
#include "platform/paths.h"

#include <QDir>

namespace platform {
namespace {

// Gives the folder in the platform's separators, for use in messages only.
QString Shown(const std::filesystem::path& folder) {
    return QDir::toNativeSeparators(ToQString(folder));
}

} // namespace

std::optional<QString> OpenGuideFolder(const std::optional<QString>& argument,
                                       const GuidePlaces& places, Platform& desktop,
                                       const Question& ask) {
    std::optional<std::filesystem::path> named;
    if (argument) {
        named = ToPath(*argument);
    }
    // The core weighs the named folder, when one was given, against the program and documents
    // folders.
    const auto choice = core::ChooseGuideFolder(named, ToPath(places.programFolder),
                                                ToPath(places.documentsFolder));
    const QString folder = Shown(choice.folder);
    const std::filesystem::path demo = ToPath(places.demoGuide);
    // Only the two ask steps check this. CreateHome tries the copy anyway and reports a failure.
    const bool haveDemo = !places.demoGuide.isEmpty() && QDir(places.demoGuide).exists();
    switch (choice.step) {
    case core::GuideFolderStep::Open:
        return ToQString(choice.folder);
    case core::GuideFolderStep::RefuseNotFolder:
        desktop.ShowMessage(QStringLiteral("«%1» — это файл, а не папка пособия.").arg(folder));
        return std::nullopt;
    // This folder was not named by the user, so it is made without asking.
    case core::GuideFolderStep::CreateHome:
        if (!core::CreateGuideFromDemo(demo, choice.folder)) {
            desktop.ShowMessage(QStringLiteral("Не удалось создать папку пособия «%1» из "
                                               "демонстрационного пособия «%2».")
                                    .arg(folder, QDir::toNativeSeparators(places.demoGuide)));
            return std::nullopt;
        }
        return ToQString(choice.folder);
    case core::GuideFolderStep::AskToCreate:
        if (!haveDemo) {
            desktop.ShowMessage(QStringLiteral("Папка пособия «%1» не найдена.").arg(folder));
            return std::nullopt;
        }
        // The question is asked only once the demo guide is known to exist. A "no" ends start-up
        // silently.
        if (!ask(QStringLiteral("Папка пособия «%1» не найдена. Создать её и положить в неё "
                                "демонстрационное пособие?")
                     .arg(folder))) {
            return std::nullopt;
        }
        if (!core::CreateGuideFromDemo(demo, choice.folder)) {
            desktop.ShowMessage(
                QStringLiteral("Не удалось создать папку пособия «%1».").arg(folder));
            return std::nullopt;
        }
        return ToQString(choice.folder);
    case core::GuideFolderStep::AskToFill:
        if (!haveDemo) {
            desktop.ShowMessage(
                QStringLiteral("В папке «%1» нет файла настроек пособия prompt.dat: это не "
                               "папка пособия.")
                    .arg(folder));
            return std::nullopt;
        }
        // Filling copies the demo guide into a folder that already exists. The question tells the
        // user that files already there stay as they are.
        if (!ask(QStringLiteral("В папке «%1» нет файла настроек пособия prompt.dat. Положить в "
                                "неё демонстрационное пособие? Файлы, которые в ней уже есть, "
                                "останутся как есть.")
                     .arg(folder))) {
            return std::nullopt;
        }
        if (!core::FillGuideFromDemo(demo, choice.folder)) {
            desktop.ShowMessage(
                QStringLiteral("Не удалось положить демонстрационное пособие в папку «%1».")
                    .arg(folder));
            return std::nullopt;
        }
        return ToQString(choice.folder);
    }
    // Reached only for a step value that none of the cases above handles.
    return std::nullopt;
}

} // namespace platform

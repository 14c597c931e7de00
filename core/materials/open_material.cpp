/*
 * Chooses what a double click does with the selected path from its exact extension, checked in
 * turn against three fixed lists: browser pages, programs started in their own folder, and
 * documents opened by the shell. The folder test comes before any extension, so a folder named
 * "notes.pdf" shows the start page.
 */
#include "core/materials/open_material.h"

#include "core/materials/material_paths.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace core {
namespace {

constexpr std::array<std::string_view, 3> kBrowserPages = {".html", ".htm", ".mht"};
constexpr std::array<std::string_view, 2> kPrograms = {".exe", ".chm"};
constexpr std::array<std::string_view, 11> kDocuments = {
    ".doc", ".xls",  ".pptx", ".ppt", ".docx",          // office documents
    ".avi", ".djvu", ".mp4",  ".wav", ".mp3",  ".pdf"}; // video, sound, print

template <std::size_t N>
bool Listed(const std::array<std::string_view, N>& list, const std::string& extension) {
    return std::find(list.begin(), list.end(), extension) != list.end();
}

} // namespace

std::string MaterialExtension(const std::string& path) {
    // filename(), not extension(): a file named ".htm" has the extension ".htm".
    const std::string name = Utf8Of(PathFromUtf8(path).filename());
    const auto dot = name.rfind('.');
    // For example, "C:\a.b\report.PDF" gives ".PDF", which no list holds, so OpenMaterial returns
    // Nothing.
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

bool IsBrowserPage(const std::string& path) {
    return Listed(kBrowserPages, MaterialExtension(path));
}

MaterialOpening OpenMaterial(const std::string& selectedPath) {
    if (selectedPath.empty()) {
        return {};
    }
    if (IsFolder(PathFromUtf8(selectedPath))) {
        return {OpenAction::ShowStartPage, {}, {}};
    }
    const std::string extension = MaterialExtension(selectedPath);
    if (IsBrowserPage(selectedPath)) {
        return {OpenAction::Navigate, selectedPath, {}};
    }
    if (Listed(kPrograms, extension)) {
        return {OpenAction::ShellOpenInFolder, selectedPath,
                Utf8Of(PathFromUtf8(selectedPath).parent_path())};
    }
    if (Listed(kDocuments, extension)) {
        return {OpenAction::ShellOpen, selectedPath, {}};
    }
    return {};
}

} // namespace core

#pragma once
// What a double click in the materials tree does with the selected entry.

#include <string>

namespace core {

enum class OpenAction {
    Nothing,           ///< unknown or missing extension, letter case differs, nothing selected
    ShowStartPage,     ///< a folder: the browser goes back to the start page
    Navigate,          ///< a web page or web archive: the browser shows it
    ShellOpenInFolder, ///< a program or a help file: started in its own folder
    ShellOpen,         ///< a document, video or sound: opened with no working folder
};

struct MaterialOpening {
    OpenAction action = OpenAction::Nothing;
    std::string target;        ///< the selected path for Navigate and the shell opens
    std::string workingFolder; ///< the selected path's folder for ShellOpenInFolder
};

/// The extension of a path: its last component from the last "." to the end, the dot
/// included; empty when the last component has no dot.
std::string MaterialExtension(const std::string& path);

/// Whether a file is one the browser shows (a web page or web archive), by its exact
/// extension.
bool IsBrowserPage(const std::string& path);

/// Decides how to open the selected entry (a UTF-8 path, empty when nothing is selected).
/// An existing folder shows the start page; files go by their exact extension.
MaterialOpening OpenMaterial(const std::string& selectedPath);

} // namespace core

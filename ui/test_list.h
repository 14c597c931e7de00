#pragma once
// Fills a list box with the tests of the guide folder.

#include <QListWidget>

#include <filesystem>
#include <optional>

namespace ui {

/// Empties the list and adds every TestName of the folder; nothing stays selected.
void ListTests(QListWidget* list, const std::filesystem::path& folder);

/// The TestName selected in the list, or nothing.
std::optional<QString> SelectedTestName(const QListWidget* list);

} // namespace ui

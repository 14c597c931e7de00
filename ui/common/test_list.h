#pragma once
// The list of the guide folder's tests, as the catalogue and the choosers show it.

#include <QListWidget>

#include <filesystem>
#include <optional>

namespace ui {

/// An empty list box in the tests' large bold type (ListBox1).
QListWidget* MakeTestList(QWidget* parent);

/// Empties the list and adds every TestName of the folder; nothing stays selected.
void ListTests(QListWidget* list, const std::filesystem::path& folder);

/// The TestName selected in the list, or nothing.
std::optional<QString> SelectedTestName(const QListWidget* list);

} // namespace ui

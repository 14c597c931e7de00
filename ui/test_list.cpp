/*
 * Fills a list box from core::ListTests and reads back the single selected name.
 */
#include "ui/test_list.h"

#include "core/quiz/listing.h"

namespace ui {

void ListTests(QListWidget* list, const std::filesystem::path& folder) {
    list->clear();
    for (const auto& name : core::ListTests(folder)) {
        list->addItem(QString::fromStdString(name));
    }
    // No current row and no selection, so SelectedTestName gives nothing until the user picks a
    // test.
    list->setCurrentRow(-1);
    list->clearSelection();
}

std::optional<QString> SelectedTestName(const QListWidget* list) {
    const auto selected = list->selectedItems();
    if (selected.isEmpty()) {
        return std::nullopt;
    }
    // With several items selected, only the first is returned.
    return selected.constFirst()->text();
}

} // namespace ui

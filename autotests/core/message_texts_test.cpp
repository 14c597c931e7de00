// The refusals' Russian texts, pinned once letter for letter: the other tests compare the
// messages shown with these constants, so only here would a changed text be noticed.

#include "core/materials/folder_copy.h"
#include "core/materials/material_paths.h"
#include "core/quiz/authoring_wizard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MessageTexts, refusalsReadAsWritten) {
    const std::pair<std::string, std::string> cases[] = {
        {core::kNameLeavesFolder,
         "Название теста не может содержать знаки «/» и «\\» и не может быть «.» или «..». "
         "Введите другое название."},
        {core::kNameRefused,
         "Файл теста с таким названием создать нельзя (название слишком длинное или "
         "недопустимое). Введите другое название."},
        {core::kNameOutsideFolderMessage,
         "Название должно оставаться внутри выбранной папки: уберите \"..\" и косую черту в "
         "начале. Введите название ещё раз"},
        {core::ProgramFolderRefusal("/game.exe").value_or(""),
         "Программа лежит в корневой папке диска, а скопировать можно только папку "
         "программы целиком. Положите программу в отдельную папку и выберите её там"},
    };
    for (const auto& [shown, written] : cases) {
        EXPECT_EQ(shown, written);
    }
}

} // namespace

// The content operations as a command, so a script can time them beside rm and cp:
//   materials_tool tree DIR FOLDERS FILES BYTES   lay out a test tree
//   materials_tool delete DIR                     DeleteFolderTree
//   materials_tool copy SOURCE TARGET_PARENT      the program folder copy

#include "bench/materials_tree_maker.h"
#include "core/materials/delete_material.h"
#include "core/materials/folder_copy.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "tree" && argc == 6) {
        bench_support::MakeMaterialsTree(argv[2], std::atoi(argv[3]), std::atoi(argv[4]),
                                         static_cast<std::size_t>(std::atol(argv[5])));
        return 0;
    }
    if (command == "delete" && argc == 3) {
        core::DeletionSink sink{
            [](const std::string& m) { std::fprintf(stderr, "%s\n", m.c_str()); },
            [](const std::filesystem::path&) {}};
        return core::DeleteFolderTree(argv[2], sink) ? 0 : 1;
    }
    if (command == "copy" && argc == 4) {
        const auto result =
            core::CopyFolderInto(argv[2], argv[3], [](std::size_t, std::size_t) { return true; });
        return result == core::FolderCopyResult::Copied ? 0 : 1;
    }
    std::fprintf(stderr, "usage: materials_tool tree DIR FOLDERS FILES BYTES | delete DIR | "
                         "copy SOURCE TARGET_PARENT\n");
    return 2;
}

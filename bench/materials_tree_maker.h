#pragma once
// Lays out a materials tree for the deletion and copy benchmarks: ten lessons with
// topics below them, every folder holding the same number of small files (every tenth
// one hidden).

#include <filesystem>
#include <fstream>
#include <string>

namespace bench_support {

inline void MakeMaterialsTree(const std::filesystem::path& root, int folders, int filesPerFolder,
                              std::size_t bytesPerFile) {
    const std::string content(bytesPerFile, 'x');
    constexpr int kLessons = 10;
    for (int f = 0; f < folders; ++f) {
        const auto lesson = root / ("Урок " + std::to_string(f % kLessons));
        const auto folder = f < kLessons ? lesson : lesson / ("Тема " + std::to_string(f));
        std::filesystem::create_directories(folder);
        for (int i = 0; i < filesPerFolder; ++i) {
            const std::string name =
                (i % 10 == 0 ? ".hidden " : "page ") + std::to_string(i) + ".htm";
            std::ofstream(folder / name, std::ios::binary) << content;
        }
    }
}

} // namespace bench_support

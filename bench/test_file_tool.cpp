// Loads a test file as a session does, so a script can measure its time and memory:
//   test_file_tool load FILE    prints the number of question records

#include "core/errors/run_error.h"
#include "core/quiz/file_reader.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "load") {
        try {
            const auto index = core::TestFileIndex::Load(argv[2]);
            std::printf("%d\n", index.QuestionCount());
            return 0;
        } catch (const core::RunError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
    }
    std::fprintf(stderr, "usage: test_file_tool load FILE\n");
    return 2;
}

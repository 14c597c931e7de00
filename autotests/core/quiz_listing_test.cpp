/*
 * Checks two folder helpers against a temporary folder: ListTests, which lists the test names
 * found in a folder, and CopyToNewFile, which copies a file only when the destination does not
 * exist yet.
 */
#include "autotests/core/temp_dir.h"
#include "core/io/new_file_copy.h"
#include "core/quiz/listing.h"

#include <gtest/gtest.h>

using testing_support::TempDir;

TEST(ListTests, takesEveryEntryEndingInTstOrderedByNameIgnoringCase) {
    TempDir dir;
    for (const char* name : {"б.tst", "Б2.tst", "a.tst.tst", "Zeta.tst", "alpha.tst", "c.txt",
                             "d.TST", "tst", ".tst"}) {
        dir.Write(name, "x");
    }
    std::filesystem::create_directory(dir / "x.tst");
    // One ".tst" suffix is cut, so ".tst" lists as an empty name and "a.tst.tst" as "a.tst". The
    // folder "x.tst" is listed too, while "d.TST", "c.txt" and "tst" are not. The order ignores
    // case, Cyrillic included, so "x" precedes "Zeta" and "б" precedes "Б2".
    const std::vector<std::string> expected{"", "a.tst", "alpha", "x", "Zeta", "б", "Б2"};
    EXPECT_EQ(core::ListTests(dir.path()), expected);
}

TEST(ListTests, aMissingFolderListsNothing) {
    TempDir dir;
    EXPECT_TRUE(core::ListTests(dir / "missing").empty());
}

TEST(CopyToNewFile, copiesOnceAndNeverReplaces) {
    TempDir dir;
    dir.Write("src", "first");
    EXPECT_TRUE(core::CopyToNewFile(dir / "src", dir / "dst") == core::NewFileCopy::Copied);
    dir.Write("src", "second");
    // The second copy sees dst already there, so dst keeps "first".
    EXPECT_FALSE(core::CopyToNewFile(dir / "src", dir / "dst") == core::NewFileCopy::Copied);
    EXPECT_EQ(dir.Read("dst"), "first");
    EXPECT_FALSE(core::CopyToNewFile(dir / "missing", dir / "other") == core::NewFileCopy::Copied);
    EXPECT_FALSE(std::filesystem::exists(dir / "other"));
    // Only src and dst remain, so the failed copy from a missing source left no file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

// The file layer under bad conditions: a copy that fails never touches what was there,
// a rewrite keeps the old file's permissions, and odd files are refused at once.

#include "autotests/core/temp_dir.h"
#include "core/errors/run_error.h"
#include "core/io/file_io.h"
#include "core/io/new_file_copy.h"
#include "core/quiz/file_reader.h"
#include "core/settings/guide_settings.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

/// Runs work on a thread of its own that has given up the right to read and write any
/// file whatever its permissions (root has it), so permission bits apply there as they
/// do for a user. Returns false when the right could not be given up.
bool RunAsAPlainUser(const std::function<void()>& work) {
    bool dropped = false;
    std::thread thread([&] {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        if (::syscall(SYS_capget, &header, data) != 0) {
            return;
        }
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
            data[cap / 32].effective &= ~(1u << (cap % 32));
        }
        // Capabilities belong to the calling thread alone.
        if (::syscall(SYS_capset, &header, data) != 0) {
            return;
        }
        dropped = true;
        work();
    });
    thread.join();
    return dropped;
}

struct SourceState {
    const char* name;
    std::function<void(const TempDir&, const fs::path& source)> make;
};

void PrintTo(const SourceState& state, std::ostream* out) {
    *out << state.name;
}

class CopyOverAnExistingTarget : public ::testing::TestWithParam<SourceState> {};

TEST_P(CopyOverAnExistingTarget, leavesTheTargetByteForByte) {
    TempDir dir;
    const std::string old("the lesson's own PDF\0\xFF\r\n", 24);
    dir.Write("лекция.pdf", old);
    const fs::path source = dir / "источник.pdf";
    GetParam().make(dir, source);
    core::NewFileCopy result = core::NewFileCopy::Copied;
    const bool asUser =
        RunAsAPlainUser([&] { result = core::CopyToNewFile(source, dir / "лекция.pdf"); });
    if (!asUser) {
        if (::geteuid() == 0 && std::string(GetParam().name) == "unreadable") {
            GTEST_SKIP() << "root here cannot give up reading every file";
        }
        result = core::CopyToNewFile(source, dir / "лекция.pdf");
    }
    EXPECT_NE(result, core::NewFileCopy::Copied);
    EXPECT_EQ(dir.Read("лекция.pdf"), old);
    // Nothing else appeared beside it.
    std::size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        entries += entry.path().filename() != "источник.pdf";
    }
    EXPECT_EQ(entries, 1u);
}

INSTANTIATE_TEST_SUITE_P(
    SourceStates, CopyOverAnExistingTarget,
    ::testing::Values(
        SourceState{"missing", [](const TempDir&, const fs::path&) {}},
        SourceState{"folder", [](const TempDir&, const fs::path& s) { fs::create_directory(s); }},
        SourceState{"fifo", [](const TempDir&, const fs::path& s) { ::mkfifo(s.c_str(), 0644); }},
        SourceState{"unreadable",
                    [](const TempDir& d, const fs::path& s) {
                        d.Write(s.filename().string(), "new");
                        fs::permissions(s, fs::perms::none);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CopyToNewFile, aCopyIntoAFullDiskRemovesOnlyItsOwnFile) {
    TempDir dir;
    dir.Write("src", std::string(1 << 16, 'x'));
    dir.Write("dst", "old");
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = old;
    tiny.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    const auto existing = core::CopyToNewFile(dir / "src", dir / "dst");
    const auto fresh = core::CopyToNewFile(dir / "src", dir / "new");
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(existing, core::NewFileCopy::TargetExists);
    EXPECT_EQ(fresh, core::NewFileCopy::Failed);
    EXPECT_EQ(dir.Read("dst"), "old");
    EXPECT_FALSE(fs::exists(dir / "new"));
}

unsigned Permissions(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0);
    return status.st_mode & 07777;
}

TEST(ReplaceFileWith, keepsTheOldFilesPermissionsFromTheFirstByte) {
    TempDir dir;
    dir.Write("prompt.dat", "old");
    fs::permissions(dir / "prompt.dat", fs::perms::owner_read | fs::perms::owner_write);
    unsigned whileWritten = 0;
    std::size_t filesWhileWritten = 0;
    core::ReplaceFileWith(dir / "prompt.dat", [&](std::FILE* file) {
        // The temporary file is the one entry besides the old file.
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            ++filesWhileWritten;
            if (entry.path().filename() != "prompt.dat") {
                whileWritten = Permissions(entry.path());
            }
        }
        return std::fputs("new", file) >= 0;
    });
    EXPECT_EQ(dir.Read("prompt.dat"), "new");
    EXPECT_EQ(filesWhileWritten, 2u);
    EXPECT_EQ(whileWritten, 0600u);
    EXPECT_EQ(Permissions(dir / "prompt.dat"), 0600u);
}

TEST(ReplaceFileWith, aNewFileGetsWhatTheUmaskLeaves) {
    TempDir dir;
    const mode_t mask = ::umask(027);
    core::WriteFileAtomically(dir / "hello.html", "page");
    ::umask(mask);
    EXPECT_EQ(Permissions(dir / "hello.html"), 0640u);
}

/// Expects loading a FIFO to fail at once rather than wait for a writer. A writer is
/// there all the same, so a loader that reads FIFOs gets a file and fails the test
/// instead of hanging it.
void ExpectAFifoRefused(const fs::path& fifo, const std::function<void()>& load) {
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const auto oldSignal = std::signal(SIGPIPE, SIG_IGN);
    std::thread writer([&] {
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        if (fd >= 0) {
            [[maybe_unused]] const auto n = ::write(fd, "1\r\nq\r\n", 6);
            ::close(fd);
        }
    });
    std::string error;
    try {
        load();
    } catch (const core::RunError& e) {
        error = e.what();
    }
    // A reader lets the writer's open return, however the load went.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    writer.join();
    ::close(reader);
    std::signal(SIGPIPE, oldSignal);
    EXPECT_EQ(error, "Invalid filename") << fifo;
}

TEST(HostileFiles, aFifoIsRefusedWithoutWaitingForAWriter) {
    TempDir dir;
    ExpectAFifoRefused(dir / "x.tst", [&] { core::TestFileIndex::Load(dir / "x.tst"); });
    ExpectAFifoRefused(dir / "prompt.dat", [&] { core::LoadGuideSettings(dir / "prompt.dat"); });
}

std::string ErrorOf(const std::function<void()>& load) {
    try {
        load();
    } catch (const core::RunError& e) {
        return e.what();
    }
    return "no error";
}

TEST(HostileFiles, aFilePastItsLimitIsRefusedBeforeItIsRead) {
    TempDir dir;
    // Sparse files: large on paper, nothing on the disk.
    dir.Write("x.tst", "1\r\n");
    fs::resize_file(dir / "x.tst", (256ull << 20) + 1);
    dir.Write("prompt.dat", "\r\n");
    fs::resize_file(dir / "prompt.dat", (64 << 10) + 1);
    EXPECT_EQ(ErrorOf([&] { core::TestFileIndex::Load(dir / "x.tst"); }),
              "Файл теста слишком велик: программа открывает тесты не больше 256 МБ");
    EXPECT_EQ(ErrorOf([&] { core::LoadGuideSettings(dir / "prompt.dat"); }),
              "Файл настроек prompt.dat слишком велик: в нём семь коротких строк, а не больше "
              "64 КБ");
    // At the limit itself the file is read.
    fs::resize_file(dir / "prompt.dat", 64 << 10);
    EXPECT_EQ(ErrorOf([&] { core::LoadGuideSettings(dir / "prompt.dat"); }), "no error");
}

} // namespace

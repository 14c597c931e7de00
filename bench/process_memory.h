#pragma once
// The memory of a process and all its descendants (the browser engine's helpers among them),
// read from /proc. Linux only, like the benchmarks that use it.

#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace bench {

/// The process and all its descendants.
inline std::set<pid_t> ProcessTree(pid_t top) {
    std::set<pid_t> tree{top};
    bool grew = true;
    while (grew) {
        grew = false;
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            const std::string name = entry.path().filename();
            if (name.find_first_not_of("0123456789") != std::string::npos) {
                continue;
            }
            std::ifstream stat(entry.path() / "stat");
            std::string line;
            std::getline(stat, line);
            const auto close = line.rfind(')');
            if (close == std::string::npos) {
                continue;
            }
            std::istringstream rest(line.substr(close + 2));
            char state;
            pid_t parent = 0;
            rest >> state >> parent;
            const pid_t pid = std::stoi(name);
            if (tree.count(parent) && tree.insert(pid).second) {
                grew = true;
            }
        }
    }
    return tree;
}

/// A field of /proc/PID/smaps_rollup in kB; 0 when the process is gone.
inline long RollupField(pid_t pid, const std::string& field) {
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string key;
    long value = 0;
    while (rollup >> key) {
        if (key == field + ":") {
            rollup >> value;
            return value;
        }
        rollup.ignore(1 << 20, '\n');
    }
    return 0;
}

/// Proportional and resident memory of the process tree in kB.
struct TreeMemory {
    long pssKb = 0;
    long rssKb = 0;
    std::size_t processes = 0;
};

inline TreeMemory MemoryOfTree(pid_t top) {
    TreeMemory memory;
    const auto tree = ProcessTree(top);
    for (pid_t pid : tree) {
        memory.pssKb += RollupField(pid, "Pss");
        memory.rssKb += RollupField(pid, "Rss");
    }
    memory.processes = tree.size();
    return memory;
}

} // namespace bench

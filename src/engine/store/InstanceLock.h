#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace od {

class InstanceLock;

struct LockResult {
    std::unique_ptr<InstanceLock> lock;  // null when refused
    std::string error;                   // one line saying why, when refused
};

// Keeps a second running game off a data folder it already uses: an exclusive flock on the
// folder itself, held for the life of this object and dropped by the kernel if the process
// dies. The lock file beside the settings only names the holder's process.
class InstanceLock {
public:
    static constexpr std::string_view kFileName = "progress.lock";

    static LockResult Acquire(const std::filesystem::path& dataDir);

    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    explicit InstanceLock(int fd) : fd_(fd) {}

    int fd_;
};

}  // namespace od

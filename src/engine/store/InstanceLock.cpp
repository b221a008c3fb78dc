#include "engine/store/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace od {
namespace {

// The holder writes its process id into the file, so a refusal can say who holds it.
std::string HolderOf(int fd) {
    char text[32] = {};
    const ssize_t n = pread(fd, text, sizeof text - 1, 0);
    std::string pid(text, n > 0 ? static_cast<std::size_t>(n) : 0);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) {
        pid.pop_back();
    }
    return pid;
}

}  // namespace

LockResult InstanceLock::Acquire(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / kFileName;
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return {nullptr,
                "cannot create the lock file " + file.string() + ": " + std::strerror(errno)};
    }
    int rc = 0;
    while ((rc = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        const int cause = errno;
        std::string error;
        if (cause == EWOULDBLOCK) {
            const std::string holder = HolderOf(fd);
            error = "another Overdrive is already running on the data folder " + dataDir.string() +
                    (holder.empty() ? "" : " (process " + holder + ")") +
                    "; quit it first or pass --data-dir";
        } else {
            error = "cannot lock " + file.string() + ": " + std::strerror(cause);
        }
        close(fd);
        return {nullptr, error};
    }
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) == 0) {
        // Only a courtesy for the message above; the lock works without it.
        [[maybe_unused]] const ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
    }
    return {std::unique_ptr<InstanceLock>(new InstanceLock(fd)), {}};
}

InstanceLock::~InstanceLock() {
    close(fd_);
}

}  // namespace od

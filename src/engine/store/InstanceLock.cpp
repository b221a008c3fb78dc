#include "engine/store/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace od {
namespace {

// The holder writes its process id into the lock file, so a refusal can say who holds it.
std::string HolderOf(const std::filesystem::path& file) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    char text[32] = {};
    const ssize_t n = pread(fd, text, sizeof text - 1, 0);
    close(fd);
    std::string pid(text, n > 0 ? static_cast<std::size_t>(n) : 0);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) {
        pid.pop_back();
    }
    return pid;
}

}  // namespace

LockResult InstanceLock::Acquire(const std::filesystem::path& dataDir) {
    // The lock is on the folder itself: a lock file could be deleted from under a running game,
    // and the next game would lock a new file of the same name.
    const int fd = open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return {nullptr, "cannot open the data folder " + dataDir.string() + " to lock it: " +
                             std::strerror(errno)};
    }
    int rc = 0;
    while ((rc = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    const std::filesystem::path file = dataDir / kFileName;
    if (rc != 0) {
        const int cause = errno;
        std::string error;
        if (cause == EWOULDBLOCK) {
            const std::string holder = HolderOf(file);
            error = "another Overdrive is already running on the data folder " + dataDir.string() +
                    (holder.empty() ? "" : " (process " + holder + ")") +
                    "; quit it first or pass --data-dir";
        } else {
            error = "cannot lock the data folder " + dataDir.string() + ": " + std::strerror(cause);
        }
        close(fd);
        return {nullptr, error};
    }
    // Only a courtesy for the message above; the lock works without it.
    const std::string pid = std::to_string(getpid()) + "\n";
    const int pidFd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (pidFd >= 0) {
        [[maybe_unused]] const ssize_t written = write(pidFd, pid.data(), pid.size());
        close(pidFd);
    }
    return {std::unique_ptr<InstanceLock>(new InstanceLock(fd)), {}};
}

InstanceLock::~InstanceLock() {
    close(fd_);
}

}  // namespace od

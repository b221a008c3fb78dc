#include "DiskModel.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace od::crash {
namespace {

namespace fs = std::filesystem;

// A file as the model knows it: an inode number, and how often that number was given to a new
// file since watching began.
using FileId = std::pair<ino_t, int>;

struct Model {
    bool watching = false;
    std::string folder;
    Cut cut = Cut::None;
    long at = 0;
    std::string image;
    long operations = 0;
    bool busy = false;                          // the model's own file operations are not counted
    std::map<std::string, FileId> syncedNames;  // the folder's names as of its last sync
    std::map<FileId, std::string> syncedBytes;  // each file as of its last sync
    std::map<ino_t, int> generation;
    std::set<ino_t> gone;  // numbers whose last name was removed: the next file there is new
};

Model& State() {
    static Model model;
    return model;
}

std::string PathOfFd(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t n = readlink(link, target, sizeof target - 1);
    return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
}

std::string PathAt(int dir, const char* path) {
    if (path == nullptr) return {};
    if (path[0] == '/' || dir == AT_FDCWD) return path;
    return PathOfFd(dir) + "/" + path;
}

bool Inside(const std::string& path) {
    const Model& m = State();
    return path == m.folder || (path.size() > m.folder.size() && path.starts_with(m.folder) &&
                                path[m.folder.size()] == '/');
}

FileId IdOf(ino_t inode, nlink_t links) {
    Model& m = State();
    if (links > 0 && m.gone.erase(inode) != 0) ++m.generation[inode];
    return {inode, m.generation[inode]};
}

std::string ReadAll(const std::string& path) {
    std::string bytes;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return bytes;
    char buffer[65536];
    ssize_t n = 0;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    return bytes;
}

// The folder's names as they are now.
std::map<std::string, FileId> NamesNow() {
    std::map<std::string, FileId> names;
    DIR* dir = opendir(State().folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat info {};
        if (lstat((State().folder + "/" + name).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        names[name] = IdOf(info.st_ino, info.st_nlink);
    }
    closedir(dir);
    return names;
}

void WriteImage() {
    const Model& m = State();
    fs::create_directories(m.image);
    for (const auto& [name, id] : m.syncedNames) {
        const auto bytes = m.syncedBytes.find(id);
        const std::string content = bytes != m.syncedBytes.end() ? bytes->second : "";
        const std::string path = m.image + "/" + name;
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) _exit(90);
        if (write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size()))
            _exit(91);
        close(fd);
    }
}

// Counts one operation on the folder, and ends the process if it is the one to cut at.
void Count() {
    Model& m = State();
    ++m.operations;
    if (m.cut == Cut::None || m.operations != m.at) return;
    if (m.cut == Cut::PowerCut) WriteImage();
    kill(getpid(), SIGKILL);
}

// Runs `body` for the model's own bookkeeping, unless the model is off or already inside.
template <class F>
void Guarded(F&& body) {
    Model& m = State();
    if (!m.watching || m.busy) return;
    m.busy = true;
    body();
    m.busy = false;
}

}  // namespace

void Watch(const fs::path& folder, Cut cut, long at, const fs::path& image) {
    Model& m = State();
    m = Model{};
    m.folder = fs::absolute(folder).lexically_normal().string();
    while (m.folder.size() > 1 && m.folder.back() == '/')
        m.folder.pop_back();
    m.cut = cut;
    m.at = at;
    m.image = image.string();
    m.busy = true;
    m.syncedNames = NamesNow();
    for (const auto& [name, id] : m.syncedNames)
        m.syncedBytes[id] = ReadAll(m.folder + "/" + name);
    m.busy = false;
    m.watching = true;
}

long Operations() {
    return State().operations;
}

}  // namespace od::crash

using namespace od::crash;

extern "C" void od_disk_before_fd(int fd) {
    Guarded([&] {
        if (Inside(PathOfFd(fd))) Count();
    });
}

extern "C" void od_disk_before_names(int fromDir, const char* from, int toDir, const char* to) {
    Guarded([&] {
        const std::string source = PathAt(fromDir, from);
        const std::string target = PathAt(toDir, to);
        if (!Inside(source) && !Inside(target)) return;
        Count();
        // The name that disappears (an unlink's, or a rename's target) may free its number.
        const std::string victim = to != nullptr ? target : source;
        struct stat info {};
        if (lstat(victim.c_str(), &info) == 0 && info.st_nlink == 1)
            State().gone.insert(info.st_ino);
    });
}

extern "C" void od_disk_after_sync(int fd) {
    Guarded([&] {
        const std::string path = PathOfFd(fd);
        if (!Inside(path)) return;
        struct stat info {};
        if (fstat(fd, &info) != 0) return;
        Model& m = State();
        if (S_ISDIR(info.st_mode)) {
            m.syncedNames = NamesNow();
        } else {
            char link[64];
            std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
            m.syncedBytes[IdOf(info.st_ino, info.st_nlink)] = ReadAll(link);
        }
    });
}

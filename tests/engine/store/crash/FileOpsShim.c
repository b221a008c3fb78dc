/* The file operations the store's crash test interrupts: each one is passed to the disk model
 * (DiskModel.cpp) before it runs, which may end the process there, and every sync is reported
 * after it ran. Defined in the test program itself, so they stand in front of the C library's
 * own for the program and for SQLite alike. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

/* One operation each: on an open file, or on names (a rename's source and target; an unlink's
 * name with no target). dirfd is AT_FDCWD for plain paths. */
void od_disk_before_fd(int fd);
void od_disk_before_names(int fromDir, const char* from, int toDir, const char* to);
void od_disk_after_sync(int fd);

/* The C library's own, found once; copied as bytes, the way POSIX has a data pointer become a
 * function pointer. */
#define REAL(name)                             \
    static __typeof__(&name) real;             \
    if (!real) {                               \
        void* found = dlsym(RTLD_NEXT, #name); \
        memcpy(&real, &found, sizeof real);    \
    }

ssize_t write(int fd, const void* data, size_t size) {
    REAL(write);
    od_disk_before_fd(fd);
    return real(fd, data, size);
}

ssize_t writev(int fd, const struct iovec* parts, int count) {
    REAL(writev);
    od_disk_before_fd(fd);
    return real(fd, parts, count);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t at) {
    REAL(pwrite);
    od_disk_before_fd(fd);
    return real(fd, data, size, at);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t at) {
    REAL(pwrite64);
    od_disk_before_fd(fd);
    return real(fd, data, size, at);
}

int ftruncate(int fd, off_t size) {
    REAL(ftruncate);
    od_disk_before_fd(fd);
    return real(fd, size);
}

int ftruncate64(int fd, off64_t size) {
    REAL(ftruncate64);
    od_disk_before_fd(fd);
    return real(fd, size);
}

int fsync(int fd) {
    REAL(fsync);
    od_disk_before_fd(fd);
    const int rc = real(fd);
    if (rc == 0) od_disk_after_sync(fd);
    return rc;
}

int fdatasync(int fd) {
    REAL(fdatasync);
    od_disk_before_fd(fd);
    const int rc = real(fd);
    if (rc == 0) od_disk_after_sync(fd);
    return rc;
}

int rename(const char* from, const char* to) {
    REAL(rename);
    od_disk_before_names(AT_FDCWD, from, AT_FDCWD, to);
    return real(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    REAL(renameat);
    od_disk_before_names(fromDir, from, toDir, to);
    return real(fromDir, from, toDir, to);
}

int unlink(const char* path) {
    REAL(unlink);
    od_disk_before_names(AT_FDCWD, path, AT_FDCWD, NULL);
    return real(path);
}

int unlinkat(int dir, const char* path, int flags) {
    REAL(unlinkat);
    od_disk_before_names(dir, path, AT_FDCWD, NULL);
    return real(dir, path, flags);
}

int remove(const char* path) {
    REAL(remove);
    od_disk_before_names(AT_FDCWD, path, AT_FDCWD, NULL);
    return real(path);
}

/*
 * Reads a file's stat fields into a FileIdentity and turns its change time into a system_clock
 * point.
 */
#include "history/FileIdentity.h"

#include <QFile>

#include <sys/stat.h>

namespace history {

std::chrono::system_clock::time_point FileIdentity::changedAt() const
{
    using namespace std::chrono;
    // Seconds and nanoseconds are added, then cast to the system clock's tick, which drops any
    // precision finer than that tick.
    return system_clock::time_point(duration_cast<system_clock::duration>(seconds(changedSeconds) +
                                                                          nanoseconds(changedNanoseconds)));
}

std::optional<FileIdentity> identityOf(const QString& file)
{
    struct stat info {};
    // stat follows symbolic links; an empty name is refused before any system call is made.
    if (file.isEmpty() || ::stat(QFile::encodeName(file).constData(), &info) != 0)
        return std::nullopt;
    return FileIdentity{std::uint64_t(info.st_dev),       std::uint64_t(info.st_ino),     std::int64_t(info.st_size),
                        std::int64_t(info.st_mtim.tv_sec), std::int64_t(info.st_mtim.tv_nsec),
                        std::int64_t(info.st_ctim.tv_sec), std::int64_t(info.st_ctim.tv_nsec)};
}

}  // namespace history

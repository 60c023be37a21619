#pragma once
// What tells one state of a file from another without reading it: which file it is (device and
// inode) and when and how it was last changed. Any write changes the change time (ctime), which
// no user can set back, so a rewrite in place of the same size is noticed too.

#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>

namespace history {

struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedSeconds = 0;
    std::int64_t changedNanoseconds = 0;

    bool operator==(const FileIdentity&) const = default;

    // When the file was last changed (ctime).
    std::chrono::system_clock::time_point changedAt() const;
};

// The identity of `file` as it is now (symbolic links followed); nullopt when it cannot be had.
std::optional<FileIdentity> identityOf(const QString& file);

}  // namespace history

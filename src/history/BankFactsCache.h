#pragma once
// The question bank's items as the study plan needs them, kept in a small file per bank file
// and reused while the bank file stays as it was: reading and hashing every item of a large bank
// takes most of a second, and the bank rarely changes. Only a help: a cache file that is
// missing, damaged, of another format or of another state of the bank is not believed, and a
// failure to read or write one is silent.
//
// A cache file: a magic and format version, the bank file's identity, the items (Q_ID, exam,
// section, fingerprint, little-endian), and a SHA-256 of everything before it.

#include "history/BankItem.h"
#include "history/FileIdentity.h"

#include <QString>

#include <chrono>
#include <optional>
#include <vector>

namespace history {

class BankFactsCache {
public:
    // "bank-facts" in the user's cache folder; empty (no cache) when the system names none.
    static QString standardFolder();

    // How long a bank must have stood unchanged before its items are kept. File times come from
    // a coarse clock, so two writes a few milliseconds apart can leave the same identity; a bank
    // changed this long ago cannot be changed again within the same tick.
    static constexpr std::chrono::milliseconds DefaultSettleTime{2000};

    explicit BankFactsCache(QString folder = standardFolder(),
                            std::chrono::milliseconds settleTime = DefaultSettleTime);

    QString folder() const { return m_folder; }
    // The cache file of `bankFile`, named after a hash of its canonical path; empty when there
    // is no cache folder or no such bank file.
    QString fileFor(const QString& bankFile) const;

    // The items kept for `bankFile` when it had `identity`; nullopt when none are kept for
    // that state of the file, or the cache file cannot be read or is damaged.
    std::optional<std::vector<BankItem>> itemsOf(const QString& bankFile, const FileIdentity& identity) const noexcept;

    // Keeps `items`, read from `bankFile` while it had `identity`, as seen at `seenAt` (taken
    // before the identity was): not when the bank had changed less than the settle time before
    // then. Never throws; a cache file it cannot write stays as it was.
    void keep(const QString& bankFile, const FileIdentity& identity, const std::vector<BankItem>& items,
              std::chrono::system_clock::time_point seenAt) const noexcept;

private:
    QString m_folder;
    std::chrono::milliseconds m_settleTime;
};

}  // namespace history

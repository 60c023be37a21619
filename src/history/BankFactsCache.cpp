/*
 * Saves a bank's item list to a binary cache file and loads it back. encode lays out a header, the
 * items and a trailing SHA-256 digest. decode accepts the bytes only when size, magic, checksum,
 * format version, the bank file's identity and the item count all agree; otherwise it yields
 * nullopt. keep writes through QSaveFile so the file is replaced whole, and itemsOf reads and
 * decodes. Both methods swallow exceptions, so a failing cache never stops the caller.
 */
#include "history/BankFactsCache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtEndian>

#include <cstring>

namespace history {

namespace {

constexpr char Magic[8] = {'Q', 'L', 'B', 'F', 'A', 'C', 'T', 'S'};
// Raised whenever the layout below or the meaning of a fingerprint changes.
constexpr quint32 FormatVersion = 1;
// Seven 8-byte fields (device, inode, size, and the seconds and nanoseconds of the two times), 56
// bytes in all.
constexpr qsizetype IdentityBytes = 7 * 8;
// The magic, the format version, the bank's identity and the item count.
constexpr qsizetype HeaderBytes = qsizetype(sizeof Magic) + 4 + IdentityBytes + 8;
// Per item: an 8-byte id, a 4-byte exam, a 4-byte section and an 8-byte fingerprint, 24 bytes in
// all.
constexpr qsizetype ItemBytes = 8 + 4 + 4 + 8;
// The length of a SHA-256 digest.
constexpr qsizetype ChecksumBytes = 32;
constexpr auto ChecksumKind = QCryptographicHash::Sha256;

// Appends the value's bytes in little-endian order whatever the host order, so a file reads the
// same on any machine.
template <typename T>
void put(QByteArray& bytes, T value)
{
    const T little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
}

// Reads values in turn from bytes whose length was checked beforehand.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : m_at(bytes.constData()) {}
    template <typename T>
    T take()
    {
        T value;
        // memcpy reads from any alignment, which dereferencing a cast pointer into the byte array
        // could not.
        std::memcpy(&value, m_at, sizeof value);
        m_at += sizeof value;
        return qFromLittleEndian(value);
    }
    void skip(std::size_t bytes) { m_at += bytes; }

private:
    const char* m_at;
};

void putIdentity(QByteArray& bytes, const FileIdentity& id)
{
    put<quint64>(bytes, id.device);
    put<quint64>(bytes, id.inode);
    for (const std::int64_t value : {id.size, id.modifiedSeconds, id.modifiedNanoseconds, id.changedSeconds,
                                     id.changedNanoseconds})
        put<qint64>(bytes, value);
}

// Reads the fields in exactly the order putIdentity writes them.
FileIdentity takeIdentity(Reader& in)
{
    FileIdentity id;
    id.device = in.take<quint64>();
    id.inode = in.take<quint64>();
    for (std::int64_t* value : {&id.size, &id.modifiedSeconds, &id.modifiedNanoseconds, &id.changedSeconds,
                                &id.changedNanoseconds})
        *value = in.take<qint64>();
    return id;
}

QByteArray encode(const FileIdentity& identity, const std::vector<BankItem>& items)
{
    QByteArray bytes;
    // Reserves the exact final size; two items take 76 + 2 × 24 + 32 = 156 bytes.
    bytes.reserve(HeaderBytes + qsizetype(items.size()) * ItemBytes + ChecksumBytes);
    bytes.append(Magic, sizeof Magic);
    put<quint32>(bytes, FormatVersion);
    putIdentity(bytes, identity);
    put<quint64>(bytes, quint64(items.size()));
    for (const BankItem& item : items) {
        put<qint64>(bytes, item.id);
        put<qint32>(bytes, item.exam);
        put<qint32>(bytes, item.section);
        put<qint64>(bytes, item.fingerprint);
    }
    // The digest covers everything appended so far, the header and the items.
    bytes.append(QCryptographicHash::hash(bytes, ChecksumKind));
    return bytes;
}

// The items of a cache file's bytes when they are whole and of `identity`.
std::optional<std::vector<BankItem>> decode(const QByteArray& bytes, const FileIdentity& identity)
{
    // The cheap checks come first: bytes too short to hold a header and a digest, or a different
    // magic.
    if (bytes.size() < HeaderBytes + ChecksumBytes || std::memcmp(bytes.constData(), Magic, sizeof Magic) != 0)
        return std::nullopt;
    const qsizetype itemsEnd = bytes.size() - ChecksumBytes;
    // For two items, a 156-byte file gives itemsEnd 124 and (124 − 76) / 24 = 2; any remainder
    // means a partial item. The digest is checked before any field is trusted.
    if ((itemsEnd - HeaderBytes) % ItemBytes != 0 ||
        QCryptographicHash::hash(QByteArrayView(bytes).first(itemsEnd), ChecksumKind) !=
            QByteArrayView(bytes).sliced(itemsEnd))
        return std::nullopt;
    Reader in(bytes);
    in.skip(sizeof Magic);
    if (in.take<quint32>() != FormatVersion || takeIdentity(in) != identity)
        return std::nullopt;
    // The stored count must agree with the item bytes actually present.
    const quint64 count = in.take<quint64>();
    if (count != quint64((itemsEnd - HeaderBytes) / ItemBytes))
        return std::nullopt;
    std::vector<BankItem> items(count);
    for (BankItem& item : items) {
        item.id = in.take<qint64>();
        item.exam = in.take<qint32>();
        item.section = in.take<qint32>();
        item.fingerprint = in.take<qint64>();
    }
    return items;
}

}  // namespace

QString BankFactsCache::standardFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return base.isEmpty() ? QString() : base + QStringLiteral("/bank-facts");
}

BankFactsCache::BankFactsCache(QString folder, std::chrono::milliseconds settleTime)
    : m_folder(std::move(folder)), m_settleTime(settleTime)
{
}

QString BankFactsCache::fileFor(const QString& bankFile) const
{
    // The canonical path resolves links and relative parts, so every name for one bank file maps
    // to one cache file. It is empty when the file does not exist.
    const QString canonical = QFileInfo(bankFile).canonicalFilePath();
    if (m_folder.isEmpty() || canonical.isEmpty())
        return {};
    // The hex SHA-256 of the path gives a fixed-length name made only of hex digits.
    const QByteArray name = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QDir(m_folder).filePath(QString::fromLatin1(name) + QStringLiteral(".facts"));
}

std::optional<std::vector<BankItem>> BankFactsCache::itemsOf(const QString& bankFile,
                                                              const FileIdentity& identity) const noexcept
{
    try {
        QFile file(fileFor(bankFile));
        if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return decode(file.readAll(), identity);
    } catch (...) {
        return std::nullopt;  // out of memory for a file of absurd size: read the bank instead
    }
}

void BankFactsCache::keep(const QString& bankFile, const FileIdentity& identity, const std::vector<BankItem>& items,
                          std::chrono::system_clock::time_point seenAt) const noexcept
{
    // With the 2000 ms default, a bank seen at 10.000 s and changed at 9.000 s gives 9.000 >
    // 8.000, so nothing is kept. A later write within the same clock tick could still leave this
    // identity unchanged.
    if (identity.changedAt() > seenAt - m_settleTime)
        return;
    try {
        const QString path = fileFor(bankFile);
        if (path.isEmpty() || !QDir().mkpath(m_folder))
            return;
        // Written aside and renamed over the old one: a reader never sees half a file.
        QSaveFile file(path);
        // If the write fails, commit is not called and QSaveFile discards its temporary file, so
        // the old cache file stays as it was.
        if (file.open(QIODevice::WriteOnly) && file.write(encode(identity, items)) >= 0)
            file.commit();
    } catch (...) {
        // The facts were read; only keeping them failed.
    }
}

}  // namespace history

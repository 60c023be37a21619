// The bank's facts kept in a cache file beside no bank: reused while the bank file is as it was,
// read afresh after any change to it, never believed when damaged, and never in the way when the
// cache cannot be read or written. Real bank files in a temporary folder; the cache folders are
// the test's own (XDG_CACHE_HOME too, for the calls that take the standard one).

#include "history/BankFactsCache.h"
#include "history/StudyPlan.h"
#include "store/ExamKinds.h"
#include "store/StandaloneTable.h"
#include "store/StoreError.h"
#include "support/FileLocks.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

#include <functional>

using namespace history;
using testsupport::TempDirCwd;

namespace {

// A relative name, so each test's bank lands in the fresh working folder that init makes current.
const QString Bank = QStringLiteral("bank.DAT");
// The bank's items have Q_IDs 1 to 40.
constexpr int BankItems = 40;

// Exams 0 (retired) to 3, sections 1 to 4: 30 asked items.
int examOf(int k)
{
    // With k from 1 to 40, each of exams 0 to 3 gets ten items. Exam 0 is skipped as retired,
    // which leaves the 30 asked items. For example, item 4 falls in exam 0 and item 5 in exam 1.
    return k % 4;
}
int sectionOf(int k)
{
    // Each run of four consecutive k shares a section, cycling 1 to 4. For example, k = 1 to 3
    // give section 1, and k = 5 gives (5 / 4) % 4 + 1 = 2.
    return (k / 4) % 4 + 1;
}

// A cache that keeps a bank's items at once, however recently it changed: the tests wait for the
// file clock themselves where it matters.
BankFactsCache cacheIn(const QString& folder)
{
    // A settle time of zero keeps facts even for a bank written a moment ago.
    return BankFactsCache(folder, std::chrono::milliseconds(0));
}

// The facts read from the bank itself, with no cache at all.
BankFacts freshFacts(const QString& bankFile = Bank)
{
    // An empty folder gives a cache with no folder, so these facts always come from reading the
    // bank itself.
    return bankFactsIn(bankFile, BankFactsCache(QString()));
}

// What two sets of facts say differently, for every Q_ID up to `lastId`; empty when nothing.
QString differences(const BankFacts& a, const BankFacts& b, int lastId = BankItems + 5)
{
    // Compares the exam's shape, the largest exam and each Q_ID's current bank fingerprint. Any
    // UserSet entry at all counts as a difference, since a bank gives none. The default lastId of
    // 45 also covers the appended item 41.
    QStringList found;
    if (a.exam.items != b.exam.items || a.exam.sectionItems != b.exam.sectionItems)
        found << QStringLiteral("exam shape");
    if (a.largestExam != b.largestExam)
        found << QStringLiteral("largest exam %1 vs %2").arg(a.largestExam).arg(b.largestExam);
    for (int id = 0; id <= lastId; ++id) {
        if (a.current(ItemSource::Bank, id) != b.current(ItemSource::Bank, id))
            found << QStringLiteral("item %1").arg(id);
        if (a.current(ItemSource::UserSet, id) || b.current(ItemSource::UserSet, id))
            found << QStringLiteral("user set item %1").arg(id);
    }
    return found.join(QStringLiteral(", "));
}

// A macro rather than a function, so that a failing QVERIFY2 returns from the calling test itself.
#define COMPARE_FACTS(actual, expected)                                                                                \
    do {                                                                                                               \
        const QString differ = differences(actual, expected);                                                          \
        QVERIFY2(differ.isEmpty(), qPrintable(QStringLiteral("facts differ: ") + differ));                            \
    } while (false)

FileIdentity identityNow(const QString& file)
{
    // qFatal ends the whole run, because this helper returns a value and cannot use QVERIFY.
    const std::optional<FileIdentity> identity = identityOf(file);
    if (!identity)
        qFatal("no identity for %s", qPrintable(file));
    return *identity;
}

// Waits until the file clock has moved on from the last change of `file`, so that a write from
// now on gives it another change time.
bool fileClockMovedOnFrom(const QString& file)
{
    // Rewrites a probe file beside `file` until the probe's change time is later than the file's.
    // It gives up after 5 s or if writing fails, and on success reports whether the probe could be
    // removed.
    const auto changed = identityNow(file).changedAt();
    const QString probe = file + QStringLiteral(".clock");
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000) {
        QFile tick(probe);
        if (!tick.open(QIODevice::WriteOnly) || tick.write("x") != 1)
            return false;
        tick.close();
        if (identityNow(probe).changedAt() > changed)
            return QFile::remove(probe);
    }
    return false;
}

void editItem(const QString& bankFile, std::int64_t id, const std::function<void(store::Table&)>& change)
{
    // Opens the bank as its own table, finds the item by key, and then edits, changes and posts
    // it. A missing id ends the run.
    store::StandaloneTable bank(bankFile);
    bank.table.open();
    if (!bank.table.findKey(id))
        qFatal("no item %lld", static_cast<long long>(id));
    bank.table.edit();
    change(bank.table);
    bank.table.post();
}

void appendItem(const QString& bankFile, int exam, int section)
{
    store::StandaloneTable bank(bankFile);
    bank.table.open();
    bank.table.append();
    // The new item takes Q_ID 41, one past the bank's last.
    bank.table.setValue("Q_ID", BankItems + 1);
    bank.table.setValue("Q_EXAM_N", exam);
    bank.table.setValue("Q_SECT", section);
    bank.table.setValue("Q_TEXT", QStringLiteral("A new question"));
    bank.table.post();
}

bool writeFile(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    // True only if the file opened and every byte was written. Truncate leaves none of the old
    // content behind a shorter write.
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
}

// The bank's own items with every fingerprint changed: facts no read of the bank could give.
std::vector<BankItem> itemsNotInTheBank()
{
    // The same ids, exams and sections as the bank's 30 asked items, with exam 0 skipped. The
    // fingerprints are 1000 + k, so facts served from these show that the cache was used.
    std::vector<BankItem> items;
    for (int k = 1; k <= BankItems; ++k)
        if (examOf(k) != 0)
            items.push_back({k, examOf(k), sectionOf(k), Fingerprint(1000 + k)});
    return items;
}

}  // namespace

// The bank is built once in m_made and copied into each test's own working folder.
class TestBankFactsCache : public QObject {
    Q_OBJECT

    QTemporaryDir m_made;  // the bank, made once and copied for each test
    std::unique_ptr<TempDirCwd> m_dir;
    // The cache folder lies inside the test's working folder, so it is removed along with it.
    QString m_cacheFolder;

private slots:
    void initTestCase()
    {
        // Calls that take the standard cache folder never reach the user's.
        static QTemporaryDir cacheHome;
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome.path()));
        QVERIFY(BankFactsCache::standardFolder().startsWith(cacheHome.path()));
        testsupport::makeBank(m_made.filePath(Bank), BankItems, examOf, sectionOf);
    }

    void init()
    {
        m_dir = std::make_unique<TempDirCwd>();
        m_cacheFolder = m_dir->file(QStringLiteral("cache"));
        // Each test gets a fresh copy, so edits made by one test never reach another.
        QVERIFY(QFile::copy(m_made.filePath(Bank), Bank));
    }

    void cleanup() { m_dir.reset(); }

    void keptFactsAreTheBanksOwn()
    {
        const BankFactsCache cache = cacheIn(m_cacheFolder);
        // The first call reads the bank and writes the cache file; the second is served from that
        // file. Both must equal facts read with no cache.
        const BankFacts read = bankFactsIn(Bank, cache);
        QVERIFY(QFile::exists(cache.fileFor(Bank)));
        const BankFacts kept = bankFactsIn(Bank, cache);
        COMPARE_FACTS(kept, freshFacts());
        COMPARE_FACTS(read, freshFacts());
        // Each of exams 1 to 3 has 10 items, so the exam and the largest exam both count 10.
        QCOMPARE(kept.exam.items, 10);
        QCOMPARE(kept.largestExam, 10);
        QVERIFY(!kept.current(ItemSource::Bank, 4));  // exam 0
        QVERIFY(kept.current(ItemSource::Bank, 5));
        // The list kept is the bank's asked items, in Q_ID order.
        const std::optional<std::vector<BankItem>> items = cache.itemsOf(Bank, identityNow(Bank));
        QVERIFY(items);
        QCOMPARE(items->size(), std::size_t(30));
        // The first kept item is Q_ID 1, in exam 1 and section 1, with the bank's own fingerprint
        // for it.
        QCOMPARE(items->front(), (BankItem{1, 1, 1, *freshFacts().current(ItemSource::Bank, 1)}));
        QVERIFY(std::is_sorted(items->begin(), items->end(), [](auto& a, auto& b) { return a.id < b.id; }));
    }

    void keptItemsServeWithoutReadingTheBank()
    {
        const BankFactsCache cache = cacheIn(m_cacheFolder);
        const FileIdentity identity = identityNow(Bank);
        const std::vector<BankItem> kept = itemsNotInTheBank();
        // Stores made-up items under the bank's present identity. Getting them back from
        // bankFactsIn proves the bank itself was not read.
        cache.keep(Bank, identity, kept, std::chrono::system_clock::now());
        COMPARE_FACTS(bankFactsIn(Bank, cache), bankFactsOfItems(kept));
        // The same file by another name shares the cache file.
        QVERIFY(QFile::link(m_dir->file(Bank), QStringLiteral("link.DAT")));
        QCOMPARE(cache.fileFor(QStringLiteral("link.DAT")), cache.fileFor(Bank));
        COMPARE_FACTS(bankFactsIn(QStringLiteral("link.DAT"), cache), bankFactsOfItems(kept));
    }

    void aChangedBankGivesItsNewFacts_data()
    {
        QTest::addColumn<std::function<void()>>("change");
        // The size is checked unchanged, so the cache cannot be telling this change apart by file
        // size alone.
        QTest::newRow("a question reworded in place, the file's size kept") << std::function<void()>([] {
            const qint64 size = QFileInfo(Bank).size();
            editItem(Bank, 5, [](store::Table& t) { t.setValue("Q_TEXT", QStringLiteral("Question X")); });
            QCOMPARE(QFileInfo(Bank).size(), size);
        });
        QTest::newRow("a key moved") << std::function<void()>([] {
            editItem(Bank, 6, [](store::Table& t) {
                t.setValue("A1", false);
                t.setValue("A2", true);
            });
        });
        QTest::newRow("an item retired to exam 0")
            << std::function<void()>([] { editItem(Bank, 7, [](store::Table& t) { t.setValue("Q_EXAM_N", 0); }); });
        QTest::newRow("an item added") << std::function<void()>([] { appendItem(Bank, 2, 3); });
        QTest::newRow("replaced by another file") << std::function<void()>([] {
            // The replacement bank spreads items by k % 3, which gives other exam counts.
            testsupport::makeBank(QStringLiteral("other.DAT"), BankItems, [](int k) { return k % 3; }, sectionOf);
            QVERIFY(QFile::remove(Bank));
            QVERIFY(QFile::rename(QStringLiteral("other.DAT"), Bank));
        });
    }
    void aChangedBankGivesItsNewFacts()
    {
        QFETCH(std::function<void()>, change);
        const BankFactsCache cache = cacheIn(m_cacheFolder);
        const BankFacts before = bankFactsIn(Bank, cache);
        QVERIFY(QFile::exists(cache.fileFor(Bank)));
        // The wait lets the change that follows get a later change time than the cached read.
        QVERIFY(fileClockMovedOnFrom(Bank));
        change();
        // A failed check inside the change lambda returns only from that lambda, so the failure is
        // caught here.
        if (QTest::currentTestFailed())
            return;
        const BankFacts after = freshFacts();
        // A change that alters no facts would let the test pass without the cache ever noticing
        // anything.
        QVERIFY2(!differences(before, after).isEmpty(), "the change changes no facts");
        COMPARE_FACTS(bankFactsIn(Bank, cache), after);
        // ... and the new facts are kept in place of the old.
        const std::optional<std::vector<BankItem>> kept = cache.itemsOf(Bank, identityNow(Bank));
        QVERIFY(kept);
        COMPARE_FACTS(bankFactsOfItems(*kept), after);
    }

    void aBankChangedJustBeforeItWasReadIsNotKept()
    {
        // Within the settle time another write could leave the file the same identity.
        const BankFactsCache cache(m_cacheFolder, std::chrono::hours(1));
        COMPARE_FACTS(bankFactsIn(Bank, cache), freshFacts());
        QVERIFY(!QFile::exists(cache.fileFor(Bank)));
        QVERIFY(!QDir(m_cacheFolder).exists());
    }

    void aDamagedCacheFileIsNotBelievedAndIsReplaced_data()
    {
        QTest::addColumn<std::function<QByteArray(QByteArray)>>("damage");
        using Damage = std::function<QByteArray(QByteArray)>;
        QTest::newRow("empty") << Damage([](QByteArray) { return QByteArray(); });
        QTest::newRow("cut short") << Damage([](QByteArray b) { return b.left(b.size() / 2); });
        // SHA-256 digests are 32 bytes long, so chopping 32 bytes leaves the file without its
        // checksum.
        QTest::newRow("its checksum cut off") << Damage([](QByteArray b) { return b.chopped(32); });
        QTest::newRow("an item's byte flipped") << Damage([](QByteArray b) {
            // The flipped byte lies 40 from the end, before the final 32 checksum bytes.
            b[b.size() - 40] = char(b[b.size() - 40] ^ 0x01);
            return b;
        });
        QTest::newRow("a checksum byte flipped") << Damage([](QByteArray b) {
            b[b.size() - 1] = char(b[b.size() - 1] ^ 0x80);
            return b;
        });
        QTest::newRow("garbage of the same size") << Damage([](QByteArray b) {
            return QByteArray(b.size(), '\x5a');
        });
        QTest::newRow("a text file") << Damage([](QByteArray) { return QByteArray("bank facts\n"); });
        // Whole and checksummed, but written by another version of the program.
        QTest::newRow("another format version") << Damage([](QByteArray b) {
            b[8] = char(b[8] + 1);
            b.chop(32);
            // This row and the next rebuild a valid SHA-256 over the altered bytes, so the
            // checksum alone cannot reject them.
            return b + QCryptographicHash::hash(b, QCryptographicHash::Sha256);
        });
        QTest::newRow("an item more than it counts") << Damage([](QByteArray b) {
            b.chop(32);
            b.append(b.mid(b.size() - 24));
            return b + QCryptographicHash::hash(b, QCryptographicHash::Sha256);
        });
    }
    void aDamagedCacheFileIsNotBelievedAndIsReplaced()
    {
        QFETCH(std::function<QByteArray(QByteArray)>, damage);
        const BankFactsCache cache = cacheIn(m_cacheFolder);
        const FileIdentity identity = identityNow(Bank);
        // Kept facts the bank would not give, so that a believed cache file shows.
        cache.keep(Bank, identity, itemsNotInTheBank(), std::chrono::system_clock::now());
        const QString file = cache.fileFor(Bank);
        QVERIFY(writeFile(file, damage(testsupport::fileBytes(file))));
        // Once damaged, the kept items are refused. bankFactsIn then reads the bank and writes a
        // sound cache file in place of the damaged one.
        QVERIFY(!cache.itemsOf(Bank, identity));
        COMPARE_FACTS(bankFactsIn(Bank, cache), freshFacts());
        const std::optional<std::vector<BankItem>> replaced = cache.itemsOf(Bank, identity);
        QVERIFY(replaced);
        COMPARE_FACTS(bankFactsOfItems(*replaced), freshFacts());
    }

    void aCacheThatCannotBeWrittenStillGivesTheFacts_data()
    {
        QTest::addColumn<std::function<bool(const BankFactsCache&)>>("spoil");
        using Spoil = std::function<bool(const BankFactsCache&)>;
        // This row needs no spoiling: the test picks an empty folder by its data tag instead.
        QTest::newRow("no cache folder known") << Spoil([](const BankFactsCache&) { return true; });
        QTest::newRow("a file where the folder would be") << Spoil([](const BankFactsCache& cache) {
            // A plain file at the folder's path blocks the folder from being created.
            return writeFile(cache.folder(), "not a folder");
        });
        QTest::newRow("a folder where the cache file would be") << Spoil([](const BankFactsCache& cache) {
            return QDir().mkpath(cache.fileFor(Bank));
        });
        QTest::newRow("a folder that cannot be written") << Spoil([](const BankFactsCache& cache) {
            // Returns true only if a write into the read-only folder really fails; otherwise the
            // row is skipped.
            if (!QDir().mkpath(cache.folder()) || !testsupport::makeReadOnly(cache.folder()))
                return false;
            QFile probe(QDir(cache.folder()).filePath("probe"));
            return !probe.open(QIODevice::WriteOnly);
        });
    }
    void aCacheThatCannotBeWrittenStillGivesTheFacts()
    {
        QFETCH(std::function<bool(const BankFactsCache&)>, spoil);
        const bool noFolder = QByteArray(QTest::currentDataTag()).startsWith("no cache");
        const BankFactsCache cache = cacheIn(noFolder ? QString() : m_cacheFolder);
        if (!spoil(cache))
            QSKIP("this file system lets the cache be written whatever its permissions");
        // Gives the folder back write permission when the test ends, so the working folder can be
        // removed.
        const auto writable = qScopeGuard([&] {
            if (QFileInfo(m_cacheFolder).isDir()) {
                testsupport::makeWritable(m_cacheFolder);
                QFile::setPermissions(m_cacheFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            }
        });
        // Two calls are made, and the second must read the bank again since nothing could be kept.
        for (int call = 0; call < 2; ++call)
            COMPARE_FACTS(bankFactsIn(Bank, cache), freshFacts());
        QVERIFY(!cache.itemsOf(Bank, identityNow(Bank)));
    }

    void aBankThatCannotBeReadThrowsWhateverIsKept_data()
    {
        QTest::addColumn<std::function<void()>>("spoil");
        // Each spoiling happens after a cache file has been kept for the bank.
        QTest::newRow("deleted") << std::function<void()>([] { QVERIFY(QFile::remove(Bank)); });
        QTest::newRow("emptied") << std::function<void()>([] { QVERIFY(writeFile(Bank, {})); });
        QTest::newRow("overwritten in place, the same size") << std::function<void()>([] {
            QVERIFY(writeFile(Bank, QByteArray(QFileInfo(Bank).size(), '\x5a')));
        });
    }
    void aBankThatCannotBeReadThrowsWhateverIsKept()
    {
        QFETCH(std::function<void()>, spoil);
        const BankFactsCache cache = cacheIn(m_cacheFolder);
        bankFactsIn(Bank, cache);
        QVERIFY(QFile::exists(cache.fileFor(Bank)));
        const QString keptFile = cache.fileFor(Bank);
        // The wait gives the spoiled bank a new change time, so the kept identity no longer
        // matches.
        QVERIFY(fileClockMovedOnFrom(Bank));
        spoil();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(QFile::exists(keptFile));
        // The kept file is still there, yet bankFactsIn throws StoreError rather than returning
        // the facts it holds.
        QVERIFY_THROWS_EXCEPTION(store::StoreError, bankFactsIn(Bank, cache));
    }

    // bankFactsOf goes to the file only when the table shows just its asked items as saved.
    void aBankTableGivesTheFactsOfWhatItShows()
    {
        const BankFacts file = freshFacts();
        store::StandaloneTable bank(Bank);
        // Filtering to the asked items gives the same facts as reading the whole file.
        bank.table.setFilter(store::AskedItemsFilter);
        bank.table.setFiltered(true);
        bank.table.open();
        COMPARE_FACTS(bankFactsOf(bank.table), file);

        bank.table.setFilter(store::practiceExamFilter(1));
        const BankFacts examOne = bankFactsOf(bank.table);
        // Under the exam 1 filter the largest exam is still 10 and the exam holds 10 bank items.
        // Item 2 belongs to exam 2, so it is not current.
        QCOMPARE(examOne.largestExam, 10);
        QCOMPARE(examOne.exam.bankItems(), 10);
        QVERIFY(!examOne.current(ItemSource::Bank, 2));

        // An item added in a transaction not yet committed is among what the table shows.
        bank.table.setFiltered(false);
        // With the filter off, an item 41 added in exam 1, section 1 within an open transaction
        // shows in the facts. After rollback the facts match the file again.
        bank.table.startTransaction();
        bank.table.append();
        bank.table.setValue("Q_ID", BankItems + 1);
        bank.table.setValue("Q_EXAM_N", 1);
        bank.table.setValue("Q_SECT", 1);
        bank.table.setValue("Q_TEXT", QStringLiteral("Not yet saved"));
        bank.table.post();
        const BankFacts unsaved = bankFactsOf(bank.table);
        QVERIFY(unsaved.current(ItemSource::Bank, BankItems + 1));
        QCOMPARE(unsaved.exam.bankItems(), file.exam.bankItems() + 1);
        bank.table.rollback();
        COMPARE_FACTS(bankFactsOf(bank.table), file);
    }
};

QTEST_GUILESS_MAIN(TestBankFactsCache)
#include "test_bank_facts_cache.moc"

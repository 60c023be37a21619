#include "history/StudyPlan.h"

#include "history/Fingerprint.h"
#include "store/ExamKinds.h"
#include "store/Fields.h"
#include "store/ItemReader.h"
#include "store/Session.h"
#include "store/Table.h"

#include <QDateTime>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>

namespace history {

namespace {

// A pass over a bank: `names` of every item, in Q_ID order.
using ItemWalk = std::function<void(const QStringList& names,
                                    const std::function<void(const std::vector<QVariant>& values)>& visit)>;

// One pass over the bank: each asked item's Q_ID, exam, section and fingerprint.
std::vector<BankItem> askedItemsOfWalk(const ItemWalk& walk)
{
    std::vector<BankItem> items;
    const QStringList names = QStringList{QLatin1String(store::field::Q_ID), QLatin1String(store::field::Q_EXAM_N),
                                          QLatin1String(store::field::Q_SECT)} +
                              fingerprintFields();
    std::vector<QVariant> texts;
    walk(names, [&](const std::vector<QVariant>& row) {
        const int exam = row[1].toInt();
        if (exam == 0)
            return;
        texts.assign(row.begin() + 3, row.end());
        items.push_back({row[0].toLongLong(), exam, row[2].toInt(), fingerprintOfValues(texts)});
    });
    return items;
}

// The file whose asked items, as saved, are just what a walk of `table` gives; empty when the
// table shows something else (another filter, an edit or a transaction under way) or holds the
// file for itself, so that another connection could not read it.
QString savedFileShownBy(const store::Table& table)
{
    const bool askedOnly =
        !table.filtered() || table.filter().isEmpty() || table.filter() == store::AskedItemsFilter;
    const bool programKey = table.session() && table.session()->passwords() == QStringList{store::TablePassword};
    if (!table.isOpen() || table.state() != store::DataSetState::Browse || table.inTransaction() ||
        table.exclusive() || !askedOnly || !programKey)
        return {};
    return table.tableName();
}

}  // namespace

BankFacts bankFactsOfItems(const std::vector<BankItem>& items)
{
    BankFacts facts;
    std::map<int, int> examSizes;
    auto prints = std::make_shared<std::unordered_map<std::int64_t, Fingerprint>>();
    prints->reserve(items.size());
    for (const BankItem& item : items) {
        if (item.exam >= 1 && item.exam <= store::PracticeExamCount)
            ++examSizes[item.exam];
        if (item.section >= 1 && item.section <= 4)
            ++facts.exam.sectionItems[std::size_t(item.section - 1)];
        prints->emplace(item.id, item.fingerprint);
    }
    std::vector<int> sizes;
    for (const auto& [exam, size] : examSizes)
        sizes.push_back(size);
    std::sort(sizes.begin(), sizes.end());
    if (!sizes.empty()) {
        facts.exam.items = sizes[(sizes.size() - 1) / 2];
        facts.largestExam = sizes.back();
    }
    facts.current = [prints](ItemSource source, std::int64_t id) -> std::optional<Fingerprint> {
        if (source != ItemSource::Bank)
            return std::nullopt;
        const auto found = prints->find(id);
        return found == prints->end() ? std::nullopt : std::optional<Fingerprint>(found->second);
    };
    return facts;
}

BankFacts bankFactsOf(store::Table& bank)
{
    if (const QString file = savedFileShownBy(bank); !file.isEmpty())
        return bankFactsIn(file);
    return bankFactsOfItems(
        askedItemsOfWalk([&bank](const QStringList& names, const auto& visit) { bank.walkColumns(names, visit); }));
}

BankFacts bankFactsIn(const QString& bankFile, const BankFactsCache& cache)
{
    const auto seenAt = std::chrono::system_clock::now();
    const std::optional<FileIdentity> before = identityOf(bankFile);
    if (before)
        if (std::optional<std::vector<BankItem>> kept = cache.itemsOf(bankFile, *before))
            return bankFactsOfItems(*kept);
    std::vector<BankItem> items;
    {
        // Plain SQL: opening the file as a table would first load every key.
        store::ItemReader bank(bankFile);
        items = askedItemsOfWalk([&bank](const QStringList& names, const auto& visit) { bank.walk(names, visit); });
    }
    // A bank changed while it was read is not kept under the identity it had before.
    if (before && identityOf(bankFile) == before)
        cache.keep(bankFile, *before, items, seenAt);
    return bankFactsOfItems(items);
}

StudyPlan studyPlanOf(const HistoryStore& history, const BankFacts& bank, std::int64_t now)
{
    StudyPlan plan;
    const std::vector<ItemSummary> items = history.answeredBankSummaries(bank.current, now);
    plan.hasHistory = !items.empty();
    plan.readiness = estimateReadiness(items, bank.exam);
    plan.examDate = history.examDate();
    std::optional<std::int64_t> examAt;
    if (plan.examDate)
        examAt = QDateTime(*plan.examDate, QTime(0, 0)).toMSecsSinceEpoch();
    plan.review = reviewSchedule(items, now, bank.largestExam, examAt);
    return plan;
}

}  // namespace history

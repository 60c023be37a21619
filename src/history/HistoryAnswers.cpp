// The answers the readiness estimate and the review schedule read, and the learner's exam day.

#include "history/AttemptWriter.h"
#include "history/HistoryDatabase.h"
#include "history/HistoryLayout.h"
#include "history/HistoryStore.h"

#include <algorithm>
#include <stdexcept>

namespace history {

namespace {

// Each statement and failure below passes one of these strings to name the operation that went
// wrong.
const QString Reading = QStringLiteral("Cannot read the study history");
const QString SettingDate = QStringLiteral("Cannot keep the exam date in the study history");

}  // namespace

// Gathers every recorded answer, in time order, for each bank question whose kept fingerprint
// matches the bank's current one. The items come out ordered by bank id.
std::vector<AnsweredItem> HistoryStore::answeredBankItems(const CurrentFingerprint& current) const
{
    if (!current)
        throw std::invalid_argument("the bank's current fingerprints are needed");
    std::vector<AnsweredItem> items;
    if (!m_db->openToRead(Reading))
        return items;
    // Row ids are small whole numbers given in turn, so plain arrays indexed by them stand in for
    // maps: a million answers are looked up in them.
    constexpr std::int32_t None = -1;
    // A damaged file could hold ids far beyond its rows: it is told so rather than filling memory.
    for (const char* table : {"questions", "attempts"}) {
        HistoryDatabase::Statement extent(
            *m_db, QStringLiteral("SELECT count(*), coalesce(max(id), 0) FROM %1").arg(QLatin1String(table)), Reading);
        // With 10 rows and ids up to 2,000,000, the bound is 4 × 10 + 1,000,000 = 1,000,040, so
        // the file is reported damaged. Without this check, the arrays below would be sized by
        // those ids.
        if (extent.step() && extent.integer(1) > 4 * extent.integer(0) + 1'000'000)
            m_db->fail(Reading, HistoryError::Reason::Damaged,
                       QStringLiteral("the file is damaged: its %1 have ids up to %2").arg(QLatin1String(table)).arg(extent.integer(1)));
    }
    std::vector<std::int32_t> itemOfQuestion;  // question row id -> index in `items`, or None
    {
        HistoryDatabase::Statement rows(
            *m_db, "SELECT id, source_id, fingerprint, section FROM questions WHERE source = ?1 ORDER BY source_id",
            Reading);
        rows.bind(1, std::int64_t(ItemSource::Bank));
        while (rows.step()) {
            // A question whose kept fingerprint differs from the current one is skipped, and so
            // are its answers.
            if (current(ItemSource::Bank, rows.integer(1)) != rows.integer(2))
                continue;
            const auto id = std::size_t(rows.integer(0));
            // Gaps between ids hold None, so a lookup can tell a skipped or missing question from
            // a real one.
            if (id >= itemOfQuestion.size())
                itemOfQuestion.resize(id + 1, None);
            itemOfQuestion[id] = std::int32_t(items.size());
            items.push_back({rows.integer(1), int(rows.integer(3)), {}});
        }
    }
    if (items.empty())
        return items;
    std::vector<std::int64_t> gradedAt;  // attempt id -> when it was graded; -1 for none
    {
        HistoryDatabase::Statement rows(*m_db, "SELECT id, graded_at FROM attempts", Reading);
        while (rows.step()) {
            const auto id = std::size_t(rows.integer(0));
            // Attempt ids with no row keep -1, which the answer loop treats as missing.
            if (id >= gradedAt.size())
                gradedAt.resize(id + 1, -1);
            gradedAt[id] = rows.integer(1);
        }
    }
    // One pass over every answer in the file's order, into one array; then each item's answers
    // are gathered in time order.
    struct Answer {
        std::int32_t item;
        TimedAnswer answer;
    };
    std::vector<Answer> answers;
    std::vector<std::int32_t> counts(items.size(), 0);
    HistoryDatabase::Statement rows(*m_db, "SELECT attempt_id, question_id, state FROM attempt_items", Reading);
    while (rows.step()) {
        const std::int64_t attempt = rows.integer(0);
        const std::int64_t question = rows.integer(1);
        // Negative ids, or ids beyond the largest row id read, would index outside the arrays, so
        // their answers are skipped.
        if (question < 0 || std::size_t(question) >= itemOfQuestion.size() || attempt < 0 ||
            std::size_t(attempt) >= gradedAt.size())
            continue;
        const std::int32_t item = itemOfQuestion[std::size_t(question)];
        const std::int64_t at = gradedAt[std::size_t(attempt)];
        if (item == None || at < 0)
            continue;
        answers.push_back({item, {at, (rows.integer(2) & CorrectBit) != 0, attempt}});
        ++counts[std::size_t(item)];
    }
    // Counting first lets each item's answer list be reserved at its exact size before the answers
    // are handed out.
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i].answers.reserve(std::size_t(counts[i]));
    for (const Answer& a : answers)
        items[std::size_t(a.item)].answers.push_back(a.answer);
    // In time order as the kept figures count them: by time, then attempt, then position.
    for (AnsweredItem& item : items)
        std::stable_sort(item.answers.begin(), item.answers.end(), [](const TimedAnswer& a, const TimedAnswer& b) {
            // The sort is stable, so answers with equal time and attempt keep the order in which
            // their rows were read.
            return a.at != b.at ? a.at < b.at : a.attempt < b.attempt;
        });
    return items;
}

// Uses the figures kept per question when they hold for asOf; otherwise it rebuilds the summaries
// from every recorded answer.
std::vector<ItemSummary> HistoryStore::answeredBankSummaries(const CurrentFingerprint& current,
                                                             std::int64_t asOf) const
{
    if (!current)
        throw std::invalid_argument("the bank's current fingerprints are needed");
    if (!m_db->openToRead(Reading))
        return {};
    // Kept figures count every answer, so they serve only when the layout is current and no
    // attempt was graded after asOf. An empty attempts table gives NULL and leaves them usable.
    bool kept = m_db->layoutVersion() == layout::CurrentVersion;
    if (kept) {
        HistoryDatabase::Statement newest(*m_db, "SELECT max(graded_at) FROM attempts", Reading);
        kept = !newest.step() || newest.isNull(0) || newest.integer(0) <= asOf;
    }
    if (!kept) {
        std::vector<AnsweredItem> items = answeredBankItems(current);
        // With asOf at 100, answers at 90 and 120 leave only the one at 90. An item whose answers
        // all came after 100 is dropped.
        std::erase_if(items, [asOf](AnsweredItem& item) {
            std::erase_if(item.answers, [asOf](const TimedAnswer& a) { return a.at > asOf; });
            return item.answers.empty();
        });
        return summariesOf(items);
    }
    std::vector<ItemSummary> items;
    HistoryDatabase::Statement rows(
        *m_db,
        QStringLiteral("SELECT source_id, fingerprint, section, %1 FROM questions WHERE source = ?1").arg(QLatin1String(StatsColumns)),
        Reading);
    rows.bind(1, std::int64_t(ItemSource::Bank));
    while (rows.step()) {
        if (current(ItemSource::Bank, rows.integer(0)) != rows.integer(1))
            continue;
        const QuestionStats stats = statsOf(rows, 3);
        // The first answer is rebuilt from the kept first time, first attempt and the correct bit
        // of the first state; the memory state comes from the kept figures.
        items.push_back({rows.integer(0), int(rows.integer(2)),
                         {stats.firstAt, (stats.firstState & CorrectBit) != 0, stats.firstAttempt}, stats.memory()});
    }
    // The query has no ORDER BY, so the result is sorted by bank id here.
    std::sort(items.begin(), items.end(),
              [](const ItemSummary& a, const ItemSummary& b) { return a.bankId < b.bankId; });
    return items;
}

std::optional<QDate> HistoryStore::examDate() const
{
    if (!m_db->openToRead(Reading))
        return std::nullopt;
    // The plan is one row with id 1. No row, a NULL date, or text that is not an ISO date all give
    // nullopt.
    HistoryDatabase::Statement row(*m_db, "SELECT exam_date FROM exam_plan WHERE id = 1", Reading);
    if (!row.step() || row.isNull(0))
        return std::nullopt;
    const QDate day = QDate::fromString(row.text(0), Qt::ISODate);
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

void HistoryStore::setExamDate(std::optional<QDate> day)
{
    // An invalid day or one before today is refused before the file is opened; nullopt is accepted
    // and clears the date.
    if (day && (!day->isValid() || *day < QDate::currentDate()))
        m_db->fail(SettingDate, HistoryError::Reason::PastDate,
                   QStringLiteral("the day %1 has passed").arg(day->toString(Qt::ISODate)));
    try {
        m_db->openToWrite(SettingDate);
        HistoryDatabase::Transaction transaction(*m_db, SettingDate);
        // The layout is made current inside the same transaction, before the exam_plan row is
        // written.
        m_db->makeLayoutCurrent(SettingDate);
        HistoryDatabase::Statement write(
            *m_db, "INSERT OR REPLACE INTO exam_plan (id, exam_date) VALUES (1, ?1)", SettingDate);
        if (day)
            write.bind(1, day->toString(Qt::ISODate));
        else
            write.bindNull(1);
        write.run();
        transaction.commit();
    } catch (const HistoryError&) {
        // On any history failure the database is closed before the error is passed on.
        m_db->close();
        throw;
    }
}

}  // namespace history

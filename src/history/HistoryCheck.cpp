// The check of a history file: SQLite's own integrity check, then whether the figures kept per
// question and per attempt agree with the answers recorded.

#include "history/AttemptWriter.h"
#include "history/HistoryDatabase.h"
#include "history/HistoryLayout.h"
#include "history/HistoryStore.h"

#include <QFileInfo>

#include <map>

namespace history {

namespace {

const QString Checking = QStringLiteral("Cannot check the study history");

// A single figure from `sql`.
std::int64_t figure(HistoryDatabase& db, const char* sql)
{
    HistoryDatabase::Statement statement(db, sql, Checking);
    // A query that yields no row reads as 0, so a figure check with nothing to report adds no
    // fault.
    return statement.step() ? statement.integer(0) : 0;
}

}  // namespace

QStringList HistoryStore::check() const
{
    // `fail` never returns, so a missing file throws here instead of reaching `openToRead`, whose
    // false result would report it as sound.
    if (!QFileInfo::exists(path()))
        m_db->fail(Checking, HistoryError::Reason::Other, QStringLiteral("file not found"));
    QStringList faults;
    // An empty list means sound, so a file without history yet passes.
    if (!m_db->openToRead(Checking))
        return faults;  // a file without history yet
    {
        // A sound file gives the single row "ok"; each other row is one fault, kept as SQLite
        // words it.
        HistoryDatabase::Statement integrity(*m_db, "PRAGMA integrity_check", Checking);
        while (integrity.step())
            if (integrity.text(0) != QLatin1String("ok"))
                faults.append(integrity.text(0));
    }
    // The figure checks run only on a file that passed the integrity check.
    if (!faults.isEmpty())
        return faults;

    if (const auto n = figure(*m_db, "SELECT count(*) FROM attempt_items WHERE attempt_id NOT IN "
                                     "(SELECT id FROM attempts) OR question_id NOT IN (SELECT id FROM questions)"))
        faults.append(QStringLiteral("%1 recorded answers belong to no attempt or no question").arg(n));
    if (const auto n = figure(*m_db, "SELECT count(*) FROM attempts a WHERE items_total <> "
                                     "(SELECT count(*) FROM attempt_items i WHERE i.attempt_id = a.id)"))
        faults.append(QStringLiteral("%1 attempts do not hold the number of items they name").arg(n));

    // A file read as it is (an older layout) keeps fewer figures: the missing ones read as none.
    const bool current = m_db->layoutVersion() == layout::CurrentVersion;
    // Each question's figures are rebuilt by replaying its answers through `QuestionStats::add`;
    // the ORDER BY hands them over in time order, so the memory state follows every answer.
    std::map<std::int64_t, QuestionStats> counted;
    {
        // The join leaves out answers of a missing attempt; those were already counted as faults
        // above.
        HistoryDatabase::Statement answers(*m_db,
                                           "SELECT i.question_id, a.graded_at, a.id, i.state FROM attempt_items i "
                                           "JOIN attempts a ON a.id = i.attempt_id "
                                           "ORDER BY i.question_id, a.graded_at, a.id, i.position",
                                           Checking);
        while (answers.step())
            counted[answers.integer(0)].add(answers.integer(1), answers.integer(2), answers.integer(3));
    }
    HistoryDatabase::Statement kept(
        *m_db,
        QStringLiteral("SELECT id, source_id, %1 FROM questions")
            .arg(current ? QLatin1String(StatsColumns)
                         : QLatin1String("seen, missed, last_right_at, latest_at, latest_attempt, latest_state, "
                                         "0, 0, 0, 0, 0")),
        Checking);
    while (kept.step()) {
        // `operator[]` gives all-zero figures to a question with no answers, so any nonzero kept
        // figure for it is a fault.
        QuestionStats answered = counted[kept.integer(0)];
        // The older query reads the five newer figures as 0; rebuilding from the first six fields
        // leaves them at their zero defaults too, so they always match.
        if (!current)
            answered = QuestionStats{answered.seen, answered.missed, answered.lastRightAt,
                                     answered.latestAt, answered.latestAttempt, answered.latestState};
        if (answered != statsOf(kept, 2))
            faults.append(QStringLiteral("the figures kept for item Q_ID %1 (question %2) do not match its answers")
                              .arg(kept.integer(1))
                              .arg(kept.integer(0)));
    }
    return faults;
}

}  // namespace history

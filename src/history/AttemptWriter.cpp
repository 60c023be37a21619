/*
 * Records a graded attempt and keeps the per-question figures in step with it. write stores the
 * attempt row and its section counts. For a new key it then adds each item's answer to its
 * question's figures; for a key already recorded it rewrites the items and replays, through
 * recount, the figures of every question involved. Questions are matched on source, source id and
 * fingerprint, and a row is created the first time one is seen. The statements used once per item
 * are prepared in the constructor and reused across calls.
 */
#include "history/AttemptWriter.h"

#include <set>

namespace history {

// Packs the item's three flags into one integer. For example, an answered, correct, unmarked item
// gives AnsweredBit | CorrectBit, and an unanswered, unmarked one gives 0.
std::int64_t stateOf(const ItemResult& item)
{
    return (item.answered ? AnsweredBit : 0) | (item.correct ? CorrectBit : 0) | (item.marked ? MarkedBit : 0);
}

// Binds eleven values at first to first+10, in the order statsOf reads them. Inserts start at 6,
// so the values fill ?6 to ?16 after the key and text columns; updates start at 1, leaving ?12 for
// the row id.
void bindStats(HistoryDatabase::Statement& statement, int first, const QuestionStats& stats)
{
    statement.bind(first, stats.seen).bind(first + 1, stats.missed);
    // An unset lastRightAt is stored as SQL NULL, which statsOf turns back into an empty optional.
    if (stats.lastRightAt)
        statement.bind(first + 2, *stats.lastRightAt);
    else
        statement.bindNull(first + 2);
    statement.bind(first + 3, stats.latestAt).bind(first + 4, stats.latestAttempt).bind(first + 5, stats.latestState);
    statement.bind(first + 6, stats.firstAt).bind(first + 7, stats.firstAttempt).bind(first + 8, stats.firstState);
    statement.bindReal(first + 9, stats.stability).bindReal(first + 10, stats.difficulty);
}

// Reads in the same order bindStats binds: column first is seen and first+10 is difficulty. A NULL
// at first+2 leaves lastRightAt empty.
QuestionStats statsOf(const HistoryDatabase::Statement& row, int first)
{
    QuestionStats stats;
    stats.seen = row.integer(first);
    stats.missed = row.integer(first + 1);
    if (!row.isNull(first + 2))
        stats.lastRightAt = row.integer(first + 2);
    stats.latestAt = row.integer(first + 3);
    stats.latestAttempt = row.integer(first + 4);
    stats.latestState = row.integer(first + 5);
    stats.firstAt = row.integer(first + 6);
    stats.firstAttempt = row.integer(first + 7);
    stats.firstState = row.integer(first + 8);
    stats.stability = row.real(first + 9);
    stats.difficulty = row.real(first + 10);
    return stats;
}

// doing is the context each statement reports failures under. The find query returns id in column
// 0 and the figures from column 1, which findQuestion relies on when it calls statsOf(…, 1).
AttemptWriter::AttemptWriter(HistoryDatabase& db, const QString& doing)
    : m_db(db),
      m_doing(doing),
      m_findQuestion(db,
                     QStringLiteral("SELECT id, %1 FROM questions WHERE source = ?1 AND source_id = ?2 AND fingerprint = ?3")
                         .arg(QLatin1String(StatsColumns)),
                     doing),
      m_insertQuestion(db,
                       QStringLiteral("INSERT INTO questions (source, source_id, fingerprint, section, text_start, %1) "
                                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16)")
                           .arg(QLatin1String(StatsColumns)),
                       doing),
      m_updateQuestion(db,
                       "UPDATE questions SET seen = ?1, missed = ?2, last_right_at = ?3, latest_at = ?4, "
                       "latest_attempt = ?5, latest_state = ?6, first_at = ?7, first_attempt = ?8, first_state = ?9, "
                       "stability = ?10, difficulty = ?11 WHERE id = ?12",
                       doing),
      m_insertItem(db, "INSERT INTO attempt_items (attempt_id, position, question_id, state) VALUES (?1, ?2, ?3, ?4)",
                   doing)
{
}

// A stored question matches only when source, source id and fingerprint all agree. Only the first
// row is read, and the statement is reset afterwards so the next call can bind it again.
std::optional<AttemptWriter::Question> AttemptWriter::findQuestion(const ItemResult& item)
{
    m_findQuestion.bind(1, std::int64_t(item.source)).bind(2, item.sourceId).bind(3, item.fingerprint);
    std::optional<Question> found;
    if (m_findQuestion.step())
        found = Question{m_findQuestion.integer(0), statsOf(m_findQuestion, 1)};
    m_findQuestion.reset();
    return found;
}

// text_start holds the first QuestionStartLength characters of the question text after its
// whitespace is simplified. The new row id is taken from the connection right after the insert.
std::int64_t AttemptWriter::insertQuestion(const ItemResult& item, const QuestionStats& stats)
{
    m_insertQuestion.bind(1, std::int64_t(item.source))
        .bind(2, item.sourceId)
        .bind(3, item.fingerprint)
        .bind(4, std::int64_t(item.section))
        .bind(5, item.question.simplified().left(QuestionStartLength));
    bindStats(m_insertQuestion, 6, stats);
    m_insertQuestion.run();
    return m_db.lastInsertId();
}

void AttemptWriter::storeStats(const Question& question)
{
    bindStats(m_updateQuestion, 1, question.stats);
    m_updateQuestion.bind(12, question.id).run();
}

// Gives the attempt recorded under key and the distinct question ids its items point to; a
// question asked twice appears once in the set.
std::optional<AttemptWriter::Previous> AttemptWriter::findPrevious(const QString& key)
{
    HistoryDatabase::Statement find(m_db, "SELECT id FROM attempts WHERE attempt_key = ?1", m_doing);
    find.bind(1, key);
    if (!find.step())
        return std::nullopt;
    Previous previous{find.integer(0), {}};
    HistoryDatabase::Statement asked(m_db, "SELECT question_id FROM attempt_items WHERE attempt_id = ?1", m_doing);
    asked.bind(1, previous.id);
    while (asked.step())
        previous.questions.insert(asked.integer(0));
    return previous;
}

void AttemptWriter::insertItem(AttemptId id, std::int64_t position, std::int64_t questionId, std::int64_t state)
{
    m_insertItem.bind(1, id).bind(2, position).bind(3, questionId).bind(4, state).run();
}

AttemptId AttemptWriter::write(const Attempt& attempt)
{
    // Every answer of this attempt is filed under this one time, in milliseconds since the epoch.
    const std::int64_t gradedAt = attempt.gradedAt.toMSecsSinceEpoch();
    Count items;
    for (const ItemResult& item : attempt.items) {
        ++items.total;
        items.correct += item.correct ? 1 : 0;
    }

    // For a known key the old items and sections are deleted first, so the rows inserted below
    // replace them rather than add to them. The attempt row itself is updated in place and keeps
    // its id.
    const std::optional<Previous> previous = findPrevious(attempt.key);
    if (previous) {
        HistoryDatabase::Statement dropItems(m_db, "DELETE FROM attempt_items WHERE attempt_id = ?1", m_doing);
        dropItems.bind(1, previous->id).run();
        HistoryDatabase::Statement dropSections(m_db, "DELETE FROM attempt_sections WHERE attempt_id = ?1", m_doing);
        dropSections.bind(1, previous->id).run();
    }

    HistoryDatabase::Statement store(
        m_db,
        previous ? "UPDATE attempts SET graded_at = ?2, exam_title = ?3, candidate = ?4, time_limit = ?5, "
                   "time_used = ?6, score = ?7, passing_score = ?8, passed = ?9, items_correct = ?10, "
                   "items_total = ?11, exam_kind = ?12 WHERE attempt_key = ?1"
                 : "INSERT INTO attempts (attempt_key, graded_at, exam_title, candidate, time_limit, time_used, "
                   "score, passing_score, passed, items_correct, items_total, exam_kind) "
                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)",
        m_doing);
    // ?1 is the key in both forms: the INSERT stores it and the UPDATE selects the row by it. An
    // empty exam kind falls back to one derived from the title.
    store.bind(1, attempt.key)
        .bind(2, gradedAt)
        .bind(3, attempt.examTitle)
        .bind(4, attempt.candidateName)
        .bind(5, std::int64_t(attempt.timeLimitSeconds))
        .bind(6, std::int64_t(attempt.timeUsedSeconds))
        .bind(7, std::int64_t(attempt.score))
        .bind(8, std::int64_t(attempt.passingScore))
        .bind(9, std::int64_t(attempt.passed ? 1 : 0))
        .bind(10, std::int64_t(items.correct))
        .bind(11, std::int64_t(items.total))
        .bind(12, attempt.examKindId.isEmpty() ? examKindIdOfTitle(attempt.examTitle) : attempt.examKindId)
        .run();
    // Taken before the section rows below are inserted, since they would become the last inserted
    // rows.
    const AttemptId id = previous ? previous->id : m_db.lastInsertId();

    HistoryDatabase::Statement section(
        m_db, "INSERT INTO attempt_sections (attempt_id, section, correct, total) VALUES (?1, ?2, ?3, ?4)", m_doing);
    for (const SectionResult& s : attempt.sections)
        section.bind(1, id).bind(2, std::int64_t(s.section)).bind(3, std::int64_t(s.count.correct))
            .bind(4, std::int64_t(s.count.total)).run();

    if (previous)
        replaceAnswers(*previous, attempt.items);
    else
        addAnswers(id, attempt.items, gradedAt);
    return id;
}

// Adds each item's answer to its question's figures in place. When add returns false, the answer
// did not come after the question's latest one, so that question is recounted in time order once
// all items are stored.
void AttemptWriter::addAnswers(AttemptId id, const std::vector<ItemResult>& items, std::int64_t gradedAt)
{
    std::set<std::int64_t> recounted;  // answered before their latest answer
    // Positions start at 1 and follow the order of the items.
    std::int64_t position = 0;
    for (const ItemResult& item : items) {
        const std::int64_t state = stateOf(item);
        std::optional<Question> question = findQuestion(item);
        if (question) {
            if (!question->stats.add(gradedAt, id, state))
                recounted.insert(question->id);
            storeStats(*question);
        } else {
            // A question seen for the first time is inserted with figures built from this one
            // answer.
            QuestionStats stats;
            stats.add(gradedAt, id, state);
            question = Question{insertQuestion(item, stats), stats};
        }
        insertItem(id, ++position, question->id, state);
    }
    // Recounting after the loop lets each replay see every item of this attempt, since all of them
    // were inserted above.
    for (std::int64_t questionId : recounted)
        recount(questionId);
}

// A re-grading: every question the attempt asked before or asks now is counted anew from its
// answers, since the memory state of an answer taken out cannot be undone.
void AttemptWriter::replaceAnswers(const Previous& previous, const std::vector<ItemResult>& items)
{
    // Starts from the questions the old version asked. A question dropped from the new version is
    // then still recounted and, with no answers left, deleted.
    std::set<std::int64_t> touched = previous.questions;
    std::int64_t position = 0;
    for (const ItemResult& item : items) {
        const std::optional<Question> found = findQuestion(item);
        // A new question is inserted with empty figures; the recount below fills them from the
        // item inserted for it.
        const std::int64_t questionId = found ? found->id : insertQuestion(item, {});
        touched.insert(questionId);
        insertItem(previous.id, ++position, questionId, stateOf(item));
    }
    for (std::int64_t questionId : touched)
        recount(questionId);  // removes those no attempt asks any more
}

// Rebuilds the figures by replaying every recorded answer in order of grading time, then attempt
// id, then position. The result therefore does not depend on the order in which attempts were
// written.
void AttemptWriter::recount(std::int64_t questionId)
{
    Question question{questionId, {}};
    {
        HistoryDatabase::Statement answers(m_db,
                                           "SELECT a.graded_at, a.id, i.state FROM attempt_items i "
                                           "JOIN attempts a ON a.id = i.attempt_id WHERE i.question_id = ?1 "
                                           "ORDER BY a.graded_at, a.id, i.position",
                                           m_doing);
        answers.bind(1, questionId);
        while (answers.step())
            question.stats.add(answers.integer(0), answers.integer(1), answers.integer(2));
    }
    // When the replay leaves seen at zero, no recorded answer points to the question, and its row
    // is deleted below.
    if (question.stats.seen > 0) {
        storeStats(question);
        return;
    }
    HistoryDatabase::Statement drop(m_db, "DELETE FROM questions WHERE id = ?1", m_doing);
    drop.bind(1, questionId).run();
}

}  // namespace history

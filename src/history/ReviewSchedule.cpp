/*
 * Decides which answered items are due for review at `now`, using each item's MemoryState: an item
 * is due when its latest answer was wrong or its recall drops below ReviewRetention before today
 * ends or before the exam day. reviewSchedule gathers, orders and truncates that list and spreads
 * the count over the days to the exam. nothingDueText turns the schedule's nextDueAt into the
 * message shown when nothing is due.
 */
#include "history/ReviewSchedule.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <limits>

namespace history {

namespace {

constexpr double MsPerDay = 86'400'000.0;

}  // namespace

ReviewSchedule reviewSchedule(const std::vector<ItemSummary>& items, std::int64_t now, int limit,
                              std::optional<std::int64_t> examAt)
{
    ReviewSchedule schedule;
    // What falls due later today is due today.
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(now);
    // Local midnight that starts tomorrow, so an item whose recall crosses ReviewRetention at any
    // time later today counts as due now.
    const std::int64_t dayEnd = QDateTime(local.date().addDays(1), QTime(0, 0)).toMSecsSinceEpoch();
    // Stays at max when every answered item is due; nextDueAt is then left at 0.
    std::int64_t next = std::numeric_limits<std::int64_t>::max();
    for (const ItemSummary& item : items) {
        const MemoryState& memory = item.memory;
        if (memory.answers == 0)
            continue;
        const double recall = memory.recallAt(now);
        const bool dueNow = !memory.lastCorrect || memory.recallAt(dayEnd) < ReviewRetention;
        if (dueNow || (examAt && memory.recallAt(*examAt) < ReviewRetention)) {
            schedule.due.push_back({item.bankId, recall, !memory.lastCorrect});
            // Items brought forward only for the exam date are listed but not counted here.
            schedule.dueToday += dueNow;
        } else {
            next = std::min(next, memory.dueAt(ReviewRetention));
        }
    }
    // Wrong answers first, the longest ago first; then the lowest recall.
    std::sort(schedule.due.begin(), schedule.due.end(), [](const DueItem& a, const DueItem& b) {
        if (a.missed != b.missed)
            return a.missed;
        // The bankId tie-break keeps the order stable between runs when recalls are equal.
        return a.recall != b.recall ? a.recall < b.recall : a.bankId < b.bankId;
    });
    // Taken before truncation, so it counts every due item, beyond the limit too.
    schedule.dueBeforeExam = int(schedule.due.size());
    // A negative limit is treated as 0, which empties the list.
    if (int(schedule.due.size()) > std::max(limit, 0))
        schedule.due.resize(std::size_t(std::max(limit, 0)));
    if (next != std::numeric_limits<std::int64_t>::max())
        schedule.nextDueAt = next;
    if (examAt && *examAt > now) {
        // Partial days round up: with the exam 36 hours ahead, ceil(1.5) gives 2 days, and 7 due
        // items give perDay = ceil(3.5) = 4.
        const double days = std::max(1.0, std::ceil(double(*examAt - now) / MsPerDay));
        schedule.perDay = int(std::ceil(schedule.dueBeforeExam / days));
    }
    return schedule;
}

QString nothingDueText(const ReviewSchedule& schedule, bool hasHistory)
{
    // A zero nextDueAt also covers a history in which every answered item is already due.
    if (!hasHistory || schedule.nextDueAt == 0)
        return QStringLiteral("Nothing to review yet: take a practice exam first.");
    return QStringLiteral("Nothing is due for review today. The next questions fall due on %1.")
        .arg(dayText(QDateTime::fromMSecsSinceEpoch(schedule.nextDueAt).toLocalTime().date()));
}

}  // namespace history

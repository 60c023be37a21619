#pragma once
// The figures the history keeps per question (per item as it was asked): how often it was
// seen and missed, when it was last answered right, its first and its latest answer, and the
// learner's memory of it after every answer. One rule for adding an answer serves both the
// recording of a new attempt and the recount of a question from all its answers.

#include "history/Recall.h"

#include <cstdint>
#include <optional>

namespace history {

// The bits of an item's stored state.
inline constexpr std::int64_t AnsweredBit = 1;
inline constexpr std::int64_t CorrectBit = 2;
inline constexpr std::int64_t MarkedBit = 4;

struct QuestionStats {
    std::int64_t seen = 0;
    std::int64_t missed = 0;
    std::optional<std::int64_t> lastRightAt;  // ms since the epoch
    std::int64_t latestAt = 0;
    std::int64_t latestAttempt = 0;
    std::int64_t latestState = 0;
    // The first answer, the readiness estimate's evidence.
    std::int64_t firstAt = 0;
    std::int64_t firstAttempt = 0;
    std::int64_t firstState = 0;
    // The memory state after every answer in time order (Recall.h).
    double stability = 0;
    double difficulty = 0;

    // One answer of the attempt `attemptId` graded at `gradedAt`. Answers are in time order when
    // each is of the attempt graded last so far (the later attempt when two share a time); the
    // memory state follows only those. False when the answer comes before the latest one: then
    // the memory state is not right until the question is counted anew in time order.
    bool add(std::int64_t gradedAt, std::int64_t attemptId, std::int64_t state)
    {
        const bool inOrder =
            seen == 0 || gradedAt > latestAt || (gradedAt == latestAt && attemptId >= latestAttempt);
        const MemoryState before = memory();
        const bool correct = (state & CorrectBit) != 0;
        if (seen == 0 || gradedAt < firstAt || (gradedAt == firstAt && attemptId < firstAttempt)) {
            firstAt = gradedAt;
            firstAttempt = attemptId;
            firstState = state;
        }
        ++seen;
        if (!correct)
            ++missed;
        else if (!lastRightAt || *lastRightAt < gradedAt)
            lastRightAt = gradedAt;
        if (inOrder) {
            latestAt = gradedAt;
            latestAttempt = attemptId;
            latestState = state;
            const MemoryState after = before.after(gradedAt, correct);
            stability = after.stability;
            difficulty = after.difficulty;
        }
        return inOrder;
    }

    MemoryState memory() const
    {
        MemoryState m;
        m.stability = stability;
        m.difficulty = difficulty;
        m.lastAt = latestAt;
        m.lastCorrect = (latestState & CorrectBit) != 0;
        m.answers = int(seen);
        return m;
    }

    bool operator==(const QuestionStats&) const = default;
};

}  // namespace history

#pragma once
// One item the question bank asks (outside exam 0), as the readiness estimate and the review
// schedule see it.

#include "history/Attempt.h"

#include <cstdint>

namespace history {

struct BankItem {
    std::int64_t id = 0;  // Q_ID
    int exam = 0;         // Q_EXAM_N
    int section = 0;      // Q_SECT
    Fingerprint fingerprint = 0;

    bool operator==(const BankItem&) const = default;
};

}  // namespace history

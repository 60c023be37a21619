#pragma once
// What the study history says about the road ahead, in one place for the Study History window,
// the Due for Review exam and qbank: the readiness estimate and the review schedule, worked out
// from the history and the question bank as they are now.

#include "history/BankFactsCache.h"
#include "history/BankItem.h"
#include "history/HistoryStore.h"
#include "history/Readiness.h"
#include "history/ReviewSchedule.h"


namespace store {
class Table;
}

namespace history {

// What the estimate needs of the question bank: the exam it predicts, the size of the largest
// practice exam (the most Due for Review asks), and the items the bank asks now.
struct BankFacts {
    ExamShape exam;
    int largestExam = 0;
    // The fingerprint of an item the bank asks (outside exam 0); nullopt for any other.
    CurrentFingerprint current;
};

// The facts of a bank whose asked items are `items`.
BankFacts bankFactsOfItems(const std::vector<BankItem>& items);
// The facts of the open bank table `bank`, as its filter shows it (set it to the asked items).
// When what it shows is just the asked items of its file as saved (no other filter, no edit or
// transaction under way, the file not held for this table alone), they come from the file by
// bankFactsIn; otherwise from one pass through the table.
BankFacts bankFactsOf(store::Table& bank);
// The facts of the bank in the file `bankFile`: from `cache` while the file is as it was when
// they were kept there, otherwise read from the file, opened on its own for them, and kept.
// Throws a StoreError when the file cannot be read.
BankFacts bankFactsIn(const QString& bankFile, const BankFactsCache& cache = BankFactsCache());

struct StudyPlan {
    Readiness readiness;
    ReviewSchedule review;
    std::optional<QDate> examDate;
    bool hasHistory = false;  // any bank item answered at all
};

// The plan as of `now` (ms since the epoch), from the attempts graded before then. Throws a
// HistoryError when the history cannot be read.
StudyPlan studyPlanOf(const HistoryStore& history, const BankFacts& bank, std::int64_t now);

}  // namespace history

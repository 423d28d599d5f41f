// Recovering a database from its backup set: the four record files copied, the categories made again.
#pragma once

#include "building/categoriser.h"
#include "building/database_builder.h"
#include "platform/status.h"

#include <QString>

#include <functional>

namespace qiv {

struct AppState;

struct RecoveryInput {
    QString backupDta; // the backup set's ".dta" file, its name ending in "BAK.dta"
    QString destinationDta; // the database made from it
};

struct RecoveryHooks {
    BuildProgress progress; // the bar (every BuildBar is the one bar) and the events
    std::function<void(const QString &)> status; // the status line
    // Shows a message and returns the button pressed; without one every
    // question is answered No.
    std::function<int(const BuildMessage &)> showMessage;
    CategoryLookups lookups;
};

enum class RecoveryOutcome { Recovered, Declined, InUse, InvalidName, Stopped, Failed };

struct RecoveryResult {
    RecoveryOutcome outcome = RecoveryOutcome::Failed;
    Status failure; // why it Failed
};

// Copies the backup set's posting, word, path and information files into a
// temporary folder beside the destination, the information records without
// their category and source numbers (they named records of files the set
// does not hold), categorises that database (the categories, the tree and
// every document's category by its keywords; state.RecoverStop stops it at
// the head of any of its loops), then moves it over the destination's member
// files: a source file the destination had is gone afterwards. A stop or a failure leaves the destination as it was.
// The loaded database is never a destination. Sets CreatePath to the destination once it is recovered.
RecoveryResult RecoverDatabase(AppState &state, const RecoveryInput &input, const RecoveryHooks &hooks);

} // namespace qiv

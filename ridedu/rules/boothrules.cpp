/*
 * Hangs every subsystem's rules on the booth's shared row sets, in a fixed order. Text entry goes
 * on first, on all thirteen row sets. Then each subsystem's rules are installed, most through a
 * Setup that carries the database, the prompter, the working-date callback and the row sets the
 * rules reach. Last, each non-null row set gets the prompter for its conflict messages.
 */
#include "boothrules.h"

#include "accountrules.h"
#include "boothdata.h"
#include "coldstorage.h"
#include "ledgerrules.h"
#include "personrules.h"
#include "producekindrules.h"
#include "rowset.h"
#include "purchaselinerules.h"
#include "scalerules.h"
#include "sentloadrules.h"
#include "settlementstate.h"
#include "textentry.h"
#include "waybillrules.h"

namespace BoothRules
{

void install(BoothData &booth, Prompter &prompter, std::function<QString()> workingDate)
{
    // The lambdas below capture this pointer and run long after install returns, so the booth must
    // outlive the row sets whose rules call them.
    BoothData *b = &booth;
    // First, so every rule after it sees the text as it will be stored.
    for (RowSet *r : {b->waybills, b->ledger, b->scaleLines, b->produceKinds, b->persons,
                      b->accounts, b->users, b->sentLoads, b->purchaseLines, b->gardens,
                      b->coldStores, b->packagings, b->coldStorageLoads})
        TextEntry::install(r, prompter);
    ProduceKindRules::install(b->produceKinds, prompter);
    LedgerRules::install(b->ledger, prompter);
    AccountRules::install(b->accounts, prompter, workingDate);

    PersonRules::Setup persons;
    persons.db = b->db();
    persons.prompter = &prompter;
    persons.workingDate = workingDate;
    // After a person change, the ledger, waybills, scale lines, sent loads and purchase lines are
    // each re-read from the database.
    persons.reopenCopies = [b] {
        for (RowSet *r : {b->ledger, b->waybills, b->scaleLines, b->sentLoads, b->purchaseLines})
            r->requery();
    };
    PersonRules::install(*b->persons, persons);

    WaybillRules::Setup waybills;
    waybills.db = b->db();
    waybills.prompter = &prompter;
    waybills.workingDate = workingDate;
    // Totals are rebuilt under the waybills' current filter, so they cover the same rows the
    // waybills show.
    waybills.rebuildTotals = [b] { b->rebuildWaybillTotals(b->waybills->filter()); };
    waybills.settlementOpen = &SettlementState::commissionOpen;
    WaybillRules::install(b->waybills, waybills);

    ScaleRules::Setup scale;
    scale.db = b->db();
    scale.prompter = &prompter;
    scale.workingDate = workingDate;
    scale.waybills = b->waybills;
    scale.ledger = b->ledger;
    scale.purchases = b->purchaseLines;
    scale.sums = b->loadSums;
    scale.daySums = b->daySums;
    // Besides the scale lines it is installed on, the scale rules get the waybills, ledger and
    // purchase lines, plus the load and day sum row sets.
    ScaleRules::install(b->scaleLines, scale);

    SentLoadRules::Setup sent;
    sent.db = b->db();
    sent.prompter = &prompter;
    sent.workingDate = workingDate;
    sent.loads = b->sentLoads;
    sent.lines = b->purchaseLines;
    SentLoadRules::install(sent);

    PurchaseLineRules::Setup purchases;
    purchases.db = b->db();
    purchases.prompter = &prompter;
    purchases.loads = b->sentLoads;
    purchases.lines = b->purchaseLines;
    PurchaseLineRules::install(purchases);

    // The braces fill Setup in declaration order (db, prompter, workingDate, loads), so reordering
    // the struct's fields would misplace these values.
    ColdStorageRules::install({b->db(), &prompter, workingDate, b->coldStorageLoads});
    CodeLists::install(b->coldStores, CodeLists::List::ColdStores, &prompter);
    CodeLists::install(b->gardens, CodeLists::List::Gardens, &prompter);
    CodeLists::install(b->packagings, CodeLists::List::Packagings, &prompter);

    // A save or delete that finds its row changed at another desk says so at this one.
    for (RowSet *rows : {b->waybills, b->ledger, b->scaleLines, b->produceKinds, b->persons,
                         b->accounts, b->users, b->sentLoads, b->purchaseLines, b->gardens,
                         b->coldStores, b->packagings, b->coldStorageLoads}) {
        // A null row set is skipped here and gets no prompter.
        if (rows)
            rows->setPrompter(&prompter);
    }
}

} // namespace BoothRules

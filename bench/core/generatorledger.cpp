// Receipts, payments, cheques in every state, transfers and freight rows, up to the ledger's
// row count.
#include "generatorparts.h"

#include "vocabulary.h"

namespace
{
// Labels drawn for TypeBank on both received and own cheques, indexed with range(0, 5), one per
// entry.
const char *const kChequeBanks[] = {"ملي", "ملت", "صادرات", "تجارت", "كشاورزي", "سپه"};
}

// Writes one received cheque from a buyer in a state picked by a roll, and returns false as soon
// as a ledger insert fails. Below 35 it stays in the box with the default pass. 35–44 is deposited
// to a bank account, 45–74 clears on its due day, 75–89 is spent to an owner, and 90 and up is
// returned. The spent and returned states write two rows each.
bool GeneratorParts::writeCheque(SolarDay date, const Person &from)
{
    LedgerRow r;
    r.date = date;
    r.person = from.code;
    r.name = from.name;
    r.typePar = Vocab::TypePar::ChequeReceipt;
    // Amounts are multiples of 100000, here from 500000 to 30000000.
    r.bes = qint64(m_rnd.range(5, 300)) * 100000;
    r.checkNo = QString::number(++m_nextCheque);
    r.typeBank = QString::fromUtf8(kChequeBanks[m_rnd.range(0, 5)]);
    r.nameBank = QStringLiteral("مركزي");
    // Due up to 90 days after receipt, so it may fall after m_last.
    SolarDay due = date.plus(m_rnd.range(0, 90));
    const bool dueInYear = due <= m_last;
    const bool roomForTwo = m_ledgerCount + 2 <= m_volume.ledgerRows;
    int state = m_rnd.range(0, 99);
    // Clearing, spending and returning need the due day inside the year, and the two-row states
    // also need room under ledgerRows. Otherwise the cheque drops to state 0 and writes one row.
    // Example: with 9999 of 10000 rows written, a roll of 80 becomes 0.
    if ((state >= 45 && !dueInYear) || (state >= 75 && !roomForTwo))
        state = 0; // still in the box
    r.dateCheck = due.text();
    if (state >= 35 && state < 45) {
        r.hesab = m_banks.at(m_rnd.range(0, m_banks.size() - 1)); // deposited for collection
    } else if (state >= 45 && state < 75) {
        r.hesab = m_banks.at(m_rnd.range(0, m_banks.size() - 1));
        r.pass = Vocab::Pass::Cleared;
        r.dateVosol = due.text();
        r.ch = 0;
    } else if (state >= 75 && state < 90) {
        // Passed on to an owner: the cheque and its spending row point at each other.
        const int cheque = m_nextAuto;
        // The receipt takes key cheque (the current m_nextAuto) and points forward with KhCh
        // cheque + 1, the key its spend row gets next. The spend row points back with -cheque.
        // Example: m_nextAuto 500 gives receipt 500 with KhCh 501, and spend 501 with KhCh -500.
        // No other ledger insert may run between the two calls.
        r.dateVosol = Vocab::Dates::SpentCheque;
        r.khCh = cheque + 1;
        if (!ledger(r))
            return false;
        const Person &payee = pick(m_owners);
        LedgerRow spend;
        // Spent within 20 days, clamped so the row stays inside the year.
        spend.date = clampDay(date.plus(m_rnd.range(0, 20)));
        spend.person = payee.code;
        spend.name = payee.name;
        spend.typePar = Vocab::TypePar::ChequeSpent;
        spend.bed = r.bes;
        spend.checkNo = r.checkNo;
        spend.dateCheck = r.dateCheck;
        spend.khCh = -cheque;
        return ledger(spend) != 0;
    } else if (state >= 90) {
        r.pass = Vocab::Pass::Returned;
        r.ch = 0;
        if (!ledger(r))
            return false;
        // The returned row copies the receipt, moves the amount from Bes to Bed, is dated on the
        // due day and sets ch to 1, while the receipt keeps ch 0.
        LedgerRow back = r;
        back.date = due;
        back.typePar = Vocab::TypePar::ReturnedCheque;
        back.bed = r.bes;
        back.bes = 0;
        back.ch = 1;
        return ledger(back) != 0;
    }
    return ledger(r) != 0;
}

// Writes one cheque paid to an owner from account bank, always as a single row. A roll below 40
// clears it on its due day when that day is in the year, and 90 and up marks it returned. Anything
// else keeps the default pass that ledger fills in.
bool GeneratorParts::writeOwnCheque(SolarDay date, const Person &to, int bank)
{
    LedgerRow r;
    r.date = date;
    r.person = to.code;
    r.name = to.name;
    r.typePar = Vocab::TypePar::ChequePayment;
    r.bed = qint64(m_rnd.range(10, 800)) * 100000;
    r.hesab = bank;
    r.checkNo = QString::number(++m_nextCheque);
    r.typeBank = QString::fromUtf8(kChequeBanks[m_rnd.range(0, 5)]);
    const SolarDay due = date.plus(m_rnd.range(0, 60));
    r.dateCheck = due.text();
    const int state = m_rnd.range(0, 99);
    if (state < 40 && due <= m_last) {
        r.pass = Vocab::Pass::Cleared;
        r.dateVosol = due.text();
    } else if (state >= 90) {
        r.pass = Vocab::Pass::Returned;
        r.ch = 0;
    }
    return ledger(r) != 0;
}

// Adds rows until m_ledgerCount reaches ledgerRows. Rows already written by openings, scale cash
// and the cheque helpers count too, so this loop only tops the ledger up. Rolls map to: 0–29 cash
// receipt, 30–39 transfer receipt, 40–54 received cheque, 55–68 cash payment, 69–76 transfer
// payment, 77–83 own cheque, 84–86 expense, 87 income, 88–89 sundry, 90–93 account transfer, 94–95
// person transfer, 96–99 freight.
bool GeneratorParts::writeLedger()
{
    const Person transfer{Vocab::Code::TransferPerson, QStringLiteral("واريز و برداشت")};
    while (m_ledgerCount < m_volume.ledgerRows) {
        const SolarDay date = randomDay();
        const bool roomForTwo = m_ledgerCount + 2 <= m_volume.ledgerRows;
        int roll = m_rnd.range(0, 99);
        // Rolls of 90 and up can write two rows, so with one row left they become a cash receipt
        // and the count does not pass ledgerRows.
        if (!roomForTwo && roll >= 90)
            roll = 0;
        const int bank = m_banks.at(m_rnd.range(0, m_banks.size() - 1));
        LedgerRow r;
        r.date = date;
        // Fills the person fields of r. The account-transfer branch also uses it, then copies
        // those fields into out.
        auto person = [&r](const Person &p) {
            r.person = p.code;
            r.name = p.name;
        };
        bool ok = true;
        if (roll < 30) {
            person(pick(m_buyers));
            r.typePar = Vocab::TypePar::CashReceipt;
            r.bes = qint64(m_rnd.range(1, 200)) * 100000;
        } else if (roll < 40) {
            person(pick(m_buyers));
            r.typePar = Vocab::TypePar::TransferReceipt;
            r.bes = qint64(m_rnd.range(5, 400)) * 100000;
            r.hesab = bank;
            r.checkNo = QString::number(m_rnd.range(100000, 999999));
        } else if (roll < 55) {
            ok = writeCheque(date, pick(m_buyers));
            // Clearing typePar marks a branch that wrote its own rows, so the shared insert at the
            // end skips r.
            r.typePar.clear();
        } else if (roll < 69) {
            person(pick(m_owners));
            r.typePar = Vocab::TypePar::CashPayment;
            r.bed = qint64(m_rnd.range(5, 500)) * 100000;
        } else if (roll < 77) {
            person(pick(m_owners));
            r.typePar = Vocab::TypePar::TransferPayment;
            r.bed = qint64(m_rnd.range(10, 900)) * 100000;
            r.hesab = bank;
            r.checkNo = QString::number(m_rnd.range(100000, 999999));
        } else if (roll < 84) {
            ok = writeOwnCheque(date, pick(m_owners), bank);
            r.typePar.clear();
        } else if (roll < 87) {
            person(pickEven(m_expensePersons));
            r.typePar = Vocab::TypePar::ExpensePayment;
            r.bed = qint64(m_rnd.range(1, 50)) * 100000;
            if (m_rnd.chance(0.3))
                r.hesab = m_expenseAccounts.at(m_rnd.range(0, m_expenseAccounts.size() - 1));
        } else if (roll < 88) {
            person(pickEven(m_incomePersons));
            r.typePar = Vocab::TypePar::IncomeReceipt;
            r.bes = qint64(m_rnd.range(1, 50)) * 100000;
        } else if (roll < 90) {
            person(m_rnd.chance(0.5) ? pickEven(m_others) : pick(m_buyers));
            r.typePar = Vocab::TypePar::Sundry;
            (m_rnd.chance(0.5) ? r.bed : r.bes) = qint64(m_rnd.range(1, 30)) * 100000;
        } else if (roll < 94) {
            // A transfer between two money accounts: two rows of the transfer person.
            const qint64 amount = qint64(m_rnd.range(10, 500)) * 100000;
            // When toBank is set, the amount leaves the cash box account on the out row and enters
            // the picked bank account on the in row; otherwise it runs the other way. Both rows
            // share the transfer person and page.
            const bool toBank = m_rnd.chance(0.5);
            LedgerRow out;
            out.idPage = Vocab::Code::AccountTransferPage;
            out.date = date;
            person(transfer);
            out.person = r.person;
            out.name = r.name;
            out.typePar = Vocab::TypePar::AccountTransferOut;
            out.bed = amount;
            out.hesab = toBank ? Vocab::Code::CashBoxAccount : bank;
            LedgerRow in = out;
            in.typePar = Vocab::TypePar::AccountTransferIn;
            in.bed = 0;
            in.bes = amount;
            in.hesab = toBank ? bank : Vocab::Code::CashBoxAccount;
            // The in row is tried only after the out row was written.
            ok = ledger(out) && ledger(in);
            r.typePar.clear();
        } else if (roll < 96) {
            // A transfer between two persons.
            const qint64 amount = qint64(m_rnd.range(1, 100)) * 100000;
            person(pick(m_buyers));
            r.idPage = Vocab::Code::PersonTransferPage;
            r.typePar = Vocab::TypePar::Sundry;
            r.bes = amount;
            // The buyer's row carries the amount as Bes, and its copy for an owner carries it as
            // Bed, both on the person-transfer page.
            LedgerRow other = r;
            const Person &to = pick(m_owners);
            other.person = to.code;
            other.name = to.name;
            other.bes = 0;
            other.bed = amount;
            ok = ledger(r) && ledger(other);
            r.typePar.clear();
        } else if (!m_freightLoads.isEmpty()) {
            // Freight paid for an incoming load, on the freight pseudo person.
            const int at = m_rnd.range(0, m_freightLoads.size() - 1);
            // m_freightLoads and m_freightLoadDays are filled in step by writeWaybills, which
            // run() calls first. The row takes the load id as page and the load's day as date.
            r.idPage = m_freightLoads.at(at);
            r.date = m_freightLoadDays.at(at);
            r.person = Vocab::Code::LoadFreightPerson;
            r.name = QStringLiteral("كرايه و هزينه بار");
            r.typePar = Vocab::TypePar::CashPayment;
            r.bed = qint64(m_rnd.range(1, 15)) * 1000000;
        } else {
            // With no freight loads recorded, this roll falls back to a cash receipt.
            person(pick(m_buyers));
            r.typePar = Vocab::TypePar::CashReceipt;
            r.bes = qint64(m_rnd.range(1, 200)) * 100000;
        }
        // Only branches that left typePar set still need r inserted here.
        if (ok && !r.typePar.isEmpty())
            ok = ledger(r) != 0;
        if (!ok)
            return false;
    }
    return true;
}

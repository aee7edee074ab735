/*
 * Hooks the scale register's rules onto a RowSet of Mizan lines through its callbacks, so each new
 * record, edit, save, commit, abandon and delete passes through this object. A save runs in a
 * fixed order. First beforePost checks the line and plans the purchase line (TypeForosh) and cash
 * receipt (TagPar). Then writeLinks writes those inside a TxGuard held in m_tx, and the row set
 * writes the line. Finally commitPending commits, or abandonPending rolls back and restores the
 * old link values. The m_mirror, m_receipt, m_old* and m_wroteLinks fields carry the plan from
 * beforePost to afterPost, which re-reads the ledger, purchase and sum row sets.
 */
#include "scalerules.h"

#include "boothsettings.h"
#include "money.h"
#include "prompter.h"
#include "purchaselines.h"
#include "rowset.h"
#include "scalefields.h"
#include "scaletext.h"
#include "sqlexec.h"
#include "vocabulary.h"
#include "waybillrules.h"
#include "workingdates.h"

#include <QSqlQuery>

namespace
{
// Object name that of() searches for among the row set's children; install relies on it to keep
// one instance per row set.
const char *const kObjectName = "ScaleRules";
} // namespace

using namespace ScaleFields;

// The object is parented to the row set, so it lives exactly as long as the lines it guards.
ScaleRules::ScaleRules(RowSet *lines, Setup setup)
    : QObject(lines), m_rows(lines), m_setup(std::move(setup))
{
    setObjectName(QString::fromLatin1(kObjectName));
    lines->addOnNewRecord([this](RowSet &rows) { onNewRecord(rows); });
    lines->addBeforeEdit([this](RowSet &rows) { return beforeEdit(rows); });
    lines->addBeforePost([this](RowSet &rows) { return beforePost(rows); });
    // The commit and abandon hooks finish the transaction writeLinks may have opened: commit keeps
    // it together with the line, abandon rolls it back when the line is refused.
    lines->addCommit([this](RowSet &) { return commitPending(); });
    lines->addAbandon([this](RowSet &) { abandonPending(); });
    lines->addAfterPost([this](RowSet &rows) { afterPost(rows); });
    lines->addAfterDelete([this](RowSet &) { refreshAfterChange(); });
    lines->addAfterConflict([](RowSet &rows) {
        // A line deleted at another desk took its receipt and purchase line with it: typed
        // again, it gets new ones.
        if (rows.state() == RowSet::State::Insert) {
            rows.setValue(kTagPar, -1);
            rows.setValue(kTypeForosh, QVariant());
        }
    });
    connect(lines, &RowSet::reset, this, [this] {
        // A re-read with a write still open means the line's own write failed on the way.
        abandonPending();
        if (m_windowOpen)
            rememberLastLine();
    });
}

ScaleRules::~ScaleRules() = default;

// When rules already hang on this row set they are returned unchanged, and the new Setup is
// ignored.
ScaleRules *ScaleRules::install(RowSet *lines, Setup setup)
{
    if (ScaleRules *existing = of(lines))
        return existing;
    return new ScaleRules(lines, std::move(setup));
}

// Only direct children are searched, so rules hung on another row set are never returned. A null
// row set gives null.
ScaleRules *ScaleRules::of(const RowSet *lines)
{
    return lines ? lines->findChild<ScaleRules *>(QString::fromLatin1(kObjectName),
                                                  Qt::FindDirectChildrenOnly)
                 : nullptr;
}

void ScaleRules::setWindowOpen(bool open)
{
    m_windowOpen = open;
    if (open)
        rememberLastLine();
}

// A new line being typed at the end is skipped, so the memory comes from the last saved line
// rather than the one in progress.
void ScaleRules::rememberLastLine()
{
    const int last = m_rows->count() - 1;
    if (last < 0 || (m_rows->state() == RowSet::State::Insert && last == m_rows->currentIndex()))
        return;
    m_lastProduce = m_rows->valueAt(last, kCodeKala);
    m_lastPrice = m_rows->valueAt(last, kFi);
}

// True only when a waybill row set exists, is open, has a current row, and that row has a non-null
// IdKamiun.
bool ScaleRules::hasCurrentWaybill() const
{
    return m_setup.waybills && m_setup.waybills->isOpen() &&
           m_setup.waybills->currentIndex() >= 0 && !m_setup.waybills->value(kIdKamiun).isNull();
}

QVariant ScaleRules::currentLoad() const
{
    return hasCurrentWaybill() ? m_setup.waybills->value(kIdKamiun) : QVariant();
}

// A load counts as settled once its Barnameh SumForosh is non-zero.
bool ScaleRules::loadSettled(const QVariant &idKamiun) const
{
    const QVariant sum =
        SqlExec(m_setup.db)
            .scalar(QStringLiteral("select SumForosh from Barnameh where IdKamiun = ?"),
                    {idKamiun});
    return !Money::fromVariant(sum).isZero();
}

void ScaleRules::onNewRecord(RowSet &rows)
{
    // Only a blank IdKamiun is filled, so a load already typed on the line is kept.
    if (hasCurrentWaybill() && isBlank(rows.value(kIdKamiun)))
        rows.setValue(kIdKamiun, currentLoad());
    if (hasCurrentWaybill() && loadSettled(currentLoad()))
        m_setup.prompter->warn(ScaleText::SettledWarning);
}

bool ScaleRules::beforeEdit(RowSet &rows)
{
    // Any transaction left over from an earlier save is rolled back first. The buyer before the
    // edit is kept for beforePost's cash rule.
    abandonPending();
    m_previousBuyer = rows.value(kNoBazar);
    if ((m_windowOpen || m_setup.loadPerLine) && loadSettled(rows.value(kIdKamiun)))
        m_setup.prompter->warn(ScaleText::SettledWarning);
    return true;
}

bool ScaleRules::beforePost(RowSet &rows)
{
    abandonPending();
    m_mirror = m_receipt = Link::None;
    m_wroteLinks = false;
    // The link values from before this save are kept, so abandonPending can put them back if the
    // link writes roll back.
    m_oldTagPar = rows.value(kTagPar);
    m_oldTypeForosh = rows.value(kTypeForosh);
    if (!checkLine(rows) || !planMirror(rows))
        return false;
    // The cash buyer always pays the whole line; a line that leaves him leaves his cash too.
    const Money owed = rows.money(kCost) - rows.money(kTakhfif);
    const int buyer = rows.integer(kNoBazar);
    // Example: a cash-buyer line with Cost 500,000 and Takhfif 20,000 holds NaghdPar 480,000. If
    // it is moved to another buyer while NaghdPar is still 480,000, the cash is set to 0.
    if (rows.state() == RowSet::State::Edit && m_previousBuyer.toInt() == Vocab::Code::CashBuyer &&
        rows.money(kNaghdPar) == owed && buyer != Vocab::Code::CashBuyer)
        rows.setValue(kNaghdPar, 0);
    if (buyer == Vocab::Code::CashBuyer)
        rows.setValue(kNaghdPar, owed.toVariant());
    // A negative buyer code names a sent load, which carries no cash. The cash is cleared after a
    // warning, and the save goes on.
    if (buyer < 0 && !rows.money(kNaghdPar).isZero()) {
        m_setup.prompter->warn(ScaleText::NoCashOnSentLoad);
        rows.setValue(kNaghdPar, 0);
    }
    // planReceipt runs only after NaghdPar is settled, because whether the line has cash decides
    // if the receipt is inserted, updated or deleted.
    if (!planReceipt(rows))
        return false;
    return writeLinks(rows);
}

// Save rules 1 to 11: every refusal and question comes before anything is written.
bool ScaleRules::checkLine(RowSet &rows)
{
    Prompter &p = *m_setup.prompter;
    // Unless each line names its own load, a line can be saved only under an open waybill.
    if (!m_setup.loadPerLine && (!hasCurrentWaybill() || isBlank(rows.value(kIdKamiun)))) {
        p.warn(ScaleText::EnterWaybillFirst);
        return false;
    }
    // A line with no buyer is dropped without a message, which ends the edit.
    if (isBlank(rows.value(kNoBazar))) {
        rows.cancel();
        return false;
    }
    if (m_setup.loadPerLine && !checkLineLoad(rows))
        return false;
    for (const QString &f : {kAmount, kWeighZ, kWeighK}) {
        if (const QString refusal = negativeRefusal(rows, f); !refusal.isEmpty()) {
            p.warn(refusal);
            return false;
        }
    }
    if (!amountsInRange(rows)) {
        p.warn(ScaleText::AmountTooLarge);
        return false;
    }
    if (isBlank(rows.value(kCodeKala))) {
        p.warn(ScaleText::EnterProduceCode);
        return false;
    }
    // The produce name must match the Kala name for its code after trimming. A code with no Kala
    // row fails as well.
    const QVariant kala = SqlExec(m_setup.db)
                              .scalar(QStringLiteral("select Name from Kala where CodeKala = ?"),
                                      {rows.integer(kCodeKala)});
    if (kala.isNull() || kala.toString().trimmed() != rows.text(kTypeKala).trimmed()) {
        p.warn(ScaleText::ProduceNameMismatch);
        return false;
    }
    // Only new lines update the remembered produce. The price is remembered only when the buyer is
    // not the cash buyer.
    if (rows.state() == RowSet::State::Insert) {
        m_lastProduce = rows.value(kCodeKala);
        if (rows.integer(kNoBazar) != Vocab::Code::CashBuyer)
            m_lastPrice = rows.value(kFi);
    }
    const QVariant load = rows.value(kIdKamiun);
    if ((m_windowOpen || m_setup.loadPerLine) && loadSettled(load))
        p.warn(ScaleText::SettledWarning);
    // An undated line takes its load's waybill date when date-by-load is set, and the working date
    // otherwise.
    if (rows.value(kDateR).isNull() || isEmptyDate(rows.value(kDateR).toString())) {
        const QString date =
            m_dateByLoad
                ? SqlExec(m_setup.db)
                      .scalar(QStringLiteral("select DateR from Barnameh where IdKamiun = ?"),
                              {load})
                      .toString()
                : m_setup.workingDate();
        rows.setValue(kDateR, date);
    }
    if (CheckDate(rows.text(kDateR), p) != 4)
        return false;
    // A typed Cost is rounded half-even before it is stored.
    if (!rows.value(kCost).isNull())
        rows.setValue(kCost, rows.money(kCost).roundedHalfEven().toVariant());
    // Null figures become 0, so sums and the money checks made on later saves always see numbers.
    for (const QString &f : {kAmount, kWeighZ, kWeighK, kFi, kTakhfif, kT2, kNaghdPar}) {
        if (rows.value(f).isNull())
            rows.setValue(f, 0);
    }
    if (isBlank(rows.value(kKarGar)))
        rows.setValue(kKarGar, 0);
    // Null TagPar becomes -1, the no-receipt value that planReceipt and deleteLine recognise.
    if (rows.value(kTagPar).isNull())
        rows.setValue(kTagPar, -1);
    // When only Takhfif was typed, T2 takes its value. The reports print and subtract T2 as the
    // discount.
    if (!rows.money(kTakhfif).isZero() && rows.money(kT2).isZero())
        rows.setValue(kT2, rows.value(kTakhfif));
    const int buyer = rows.integer(kNoBazar);
    // Positive buyer codes are looked up in Person, and the line's name must match. Zero and
    // negative codes skip this check.
    if (buyer > 0) {
        const QVariant name =
            SqlExec(m_setup.db)
                .scalar(QStringLiteral("select NameFamily from Person where NoPerson = ?"),
                        {buyer});
        if (name.isNull() || name.toString().trimmed() != rows.text(kName).trimmed()) {
            p.warn(ScaleText::BuyerNameMismatch);
            return false;
        }
    }
    return true;
}

// A line that names its own load: none is 0, any other number must be a waybill.
bool ScaleRules::checkLineLoad(RowSet &rows)
{
    if (isBlank(rows.value(kIdKamiun)))
        rows.setValue(kIdKamiun, 0);
    bool isNumber = false;
    // The load is parsed from text, so a non-numeric entry gives found 0 and is refused without a
    // query.
    const qint64 load = rows.value(kIdKamiun).toString().trimmed().toLongLong(&isNumber);
    if (isNumber && load == 0)
        return true;
    const int found =
        isNumber ? SqlExec(m_setup.db)
                       .scalar(QStringLiteral("select count(*) from Barnameh where IdKamiun = ?"),
                               {load}, 0)
                       .toInt()
                 : 0;
    if (found == 0) {
        m_setup.prompter->error(ScaleText::InvalidLoad, m_setup.invalidLoadTitle);
        return false;
    }
    return true;
}

// Fields other than the three are never refused, and a value of exactly 0 passes.
QString ScaleRules::negativeRefusal(const RowSet &rows, const QString &field)
{
    if (field != kAmount && field != kWeighZ && field != kWeighK)
        return {};
    if (rows.number(field) >= 0)
        return {};
    return field == kAmount ? ScaleText::NegativeCount : ScaleText::NegativeWeight;
}

// The line's amount and what the buyer owes must fit the money columns; a figure past the
// range would otherwise be stored as a wrong number and carried into every total.
bool ScaleRules::amountsInRange(const RowSet &rows)
{
    // With a null Cost, the unrounded Fi times net weight is tested in its place.
    const Money cost = rows.value(kCost).isNull() ? rows.money(kFi) * rows.number(kWeighK)
                                                  : rows.money(kCost);
    const Money product = rows.money(kFi) * rows.number(kWeighK);
    const Money owed = cost - rows.money(kTakhfif) - rows.money(kKarGar) - rows.money(kNaghdPar) -
                       rows.money(kT2);
    // Only overflow is tested; a negative amount owed still passes.
    return !product.isOverflow() && !owed.isOverflow();
}

bool ScaleRules::planMirror(RowSet &rows)
{
    const bool linked = !isBlank(rows.value(kTypeForosh));
    const int buyer = rows.integer(kNoBazar);
    // An ordinary line with no purchase link needs no mirror.
    if (!linked && buyer >= 0)
        return true;
    if (linked && buyer >= 0) {
        // A sent-load line cannot quietly turn into an ordinary sale.
        m_setup.prompter->warn(ScaleText::DeleteThenRetype);
        rows.cancel();
        return false;
    }
    // The sent load's number is the negative of the buyer code, so buyer -57 looks for load 57 in
    // Bar.
    const int sentLoad = -buyer;
    const QVariant found =
        SqlExec(m_setup.db)
            .scalar(QStringLiteral("select count(*) from Bar where IdKamiun = ?"), {sentLoad}, 0);
    if (found.toInt() == 0) {
        m_setup.prompter->warn(ScaleText::InvalidCode);
        return false;
    }
    m_sentLoad = sentLoad;
    // The owner comes from this line's own load and goes into the purchase line's buyer name.
    m_ownerName = SqlExec(m_setup.db)
                      .scalar(QStringLiteral("select NameSaheb from Barnameh where IdKamiun = ?"),
                              {rows.value(kIdKamiun)})
                      .toString()
                      .trimmed();
    // A line that already holds a purchase key updates that line; otherwise a new purchase line is
    // inserted.
    m_mirror = linked ? Link::Update : Link::Insert;
    return true;
}

bool ScaleRules::planReceipt(RowSet &rows)
{
    const QVariant tag = rows.value(kTagPar);
    const bool cash = !rows.money(kNaghdPar).isZero();
    // With no receipt linked, cash inserts a new receipt; no cash means no receipt.
    if (!isReceiptLink(tag)) {
        m_receipt = cash ? Link::Insert : Link::None;
        return true;
    }
    const int found =
        SqlExec(m_setup.db)
            .scalar(QStringLiteral("select count(*) from ParDar where Auto = ?"), {tag.toInt()}, 0)
            .toInt();
    if (found == 0 && m_setup.loadPerLine) {
        // The receipt is gone: the line's cash gets a new one, a line without cash no link.
        m_receipt = cash ? Link::Insert : Link::None;
        if (!cash)
            rows.setValue(kTagPar, -1);
        return true;
    }
    if (found == 0 && rows.state() == RowSet::State::Edit && !lineStored(rows)) {
        // The line went with its receipt at another desk: the line's own write says so.
        m_receipt = Link::None;
        return true;
    }
    if (found == 0) {
        // The line is kept and so is its link, so the clerk sees what to mend.
        m_setup.prompter->warn(ScaleText::ReceiptMissing);
        m_receipt = Link::None;
        return true;
    }
    // A live receipt is updated while the line has cash, and deleted once its cash is 0.
    m_receipt = cash ? Link::Update : Link::Delete;
    return true;
}

bool ScaleRules::lineStored(const RowSet &rows) const
{
    // The count is called with a fallback of 1 where the other counts use 0, so a count that does
    // not come back reads as the line still being stored.
    return SqlExec(m_setup.db)
               .scalar(QStringLiteral("select count(*) from Mizan where Auto = ?"), {rows.key()}, 1)
               .toInt() > 0;
}

bool ScaleRules::writeLinks(RowSet &rows)
{
    // The transaction in m_tx is opened only when something beside the line must be written. It is
    // left open for the row set to write the line into.
    if (m_mirror == Link::None && m_receipt == Link::None)
        return true;
    m_tx = std::make_unique<TxGuard>(m_setup.db);
    m_wroteLinks = true;
    SqlExec sql(m_setup.db);
    // Inside a transaction a window holds, the writes join it.
    bool ok = Transactions::isOpen(m_setup.db);
    if (ok && m_mirror != Link::None) {
        PurchaseLines::Line line;
        line.idKamiun = m_sentLoad;
        line.dateR = rows.value(kDateR);
        line.noBazar = -1;
        // The buyer name of the purchase line is cut to 30 characters.
        line.nameKharidar = (ScaleText::FromBooth + m_ownerName + QStringLiteral(")")).left(30);
        line.codeKala = rows.value(kCodeKala);
        line.typeKala = rows.value(kTypeKala);
        // The piece count is rounded half-even to a whole number: 2.5 becomes 2 and 3.5 becomes 4.
        line.amount = qRound64(WaybillRules::roundHalfEven(rows.number(kAmount)));
        line.weighK = rows.value(kWeighK);
        line.weighZ = rows.value(kWeighZ);
        line.fi = rows.value(kFi);
        line.cost = rows.value(kCost);
        line.takhfif = rows.value(kTakhfif);
        line.comment = rows.value(kComment);
        const QString loadDate =
            sql.scalar(QStringLiteral("select DateR from Bar where IdKamiun = ?"), {m_sentLoad})
                .toString();
        PurchaseLines::applySaveRules(line, loadDate);
        if (m_mirror == Link::Insert) {
            const QVariant key = PurchaseLines::insert(m_setup.db, line);
            // The new purchase key is stored in TypeForosh as text, which is how deleteLine and
            // deleteAll read it back.
            ok = !key.isNull() && rows.setValue(kTypeForosh, key.toString());
        } else {
            ok = PurchaseLines::update(m_setup.db, rows.text(kTypeForosh).trimmed().toInt(), line);
        }
    }
    // A live receipt whose line no longer has cash is deleted, and TagPar returns to -1.
    if (ok && m_receipt == Link::Delete) {
        ok =
            sql.run(QStringLiteral("delete from ParDar where Auto = ?"), {rows.integer(kTagPar)}) &&
            rows.setValue(kTagPar, -1);
    } else if (ok && m_receipt != Link::None) {
        // Receipt values in column order; the line's DateR fills both Datec and DateT. The update
        // below appends the receipt key for its where clause.
        const QVariantList values{rows.integer(kNoBazar),      rows.value(kName),
                                  Vocab::TypePar::ScaleCash,   rows.money(kNaghdPar).toVariant(),
                                  rows.value(kDateR),          rows.value(kDateR),
                                  Vocab::Code::CashBoxAccount, rows.value(kComment)};
        if (m_receipt == Link::Insert) {
            ok = sql.run(QStringLiteral("insert into ParDar (NoPerson, NamePerson, TypePar, Bes, "
                                        "Datec, DateT, HesabNo, Comment) "
                                        "values (?,?,?,?,?,?,?,?)"),
                         values) &&
                 rows.setValue(kTagPar, sql.lastInsertId().toInt());
        } else {
            QVariantList update = values;
            update << rows.integer(kTagPar);
            ok = sql.run(QStringLiteral("update ParDar set NoPerson = ?, NamePerson = ?, "
                                        "TypePar = ?, Bes = ?, Datec = ?, DateT = ?, "
                                        "HesabNo = ?, Comment = ? where Auto = ?"),
                         update);
        }
    }
    // The line itself is written by the row set next, inside the same transaction; when the
    // store refuses it, the abandon hook takes the receipt and purchase line back with it.
    if (!ok)
        abandonPending();
    return ok;
}

void ScaleRules::abandonPending()
{
    // Without an open transaction nothing happens, so repeated calls from the several hooks have
    // no further effect.
    if (!m_tx)
        return;
    m_tx.reset(); // rolls back
    // Only a row still in edit gets its old TagPar and TypeForosh back. After the rollback, the
    // keys writeLinks set would name rows that no longer exist.
    if (m_rows->isEditing()) {
        m_rows->setValue(kTagPar, m_oldTagPar);
        m_rows->setValue(kTypeForosh, m_oldTypeForosh);
    }
    m_wroteLinks = false;
}

bool ScaleRules::commitPending()
{
    if (!m_tx)
        return true;
    const bool committed = m_tx->commit();
    m_tx.reset();
    // A failed commit clears m_wroteLinks, so afterPost does not re-read the ledger and purchases
    // for writes that never happened.
    if (!committed)
        m_wroteLinks = false;
    return committed;
}

void ScaleRules::afterPost(RowSet &rows)
{
    if (m_wroteLinks) {
        if (m_receipt != Link::None)
            requeryQuietly(m_setup.ledger);
        if (m_mirror != Link::None)
            requeryQuietly(m_setup.purchases);
        m_wroteLinks = false;
    }
    refreshAfterChange();
    warnPiecesOver(rows);
}

// A row set being edited is not re-read, so typing in progress there is kept.
void ScaleRules::requeryQuietly(RowSet *rows)
{
    if (rows && rows->isOpen() && !rows->isEditing())
        rows->requery();
}

void ScaleRules::refreshAfterChange()
{
    requeryQuietly(m_setup.sums);
    requeryQuietly(m_setup.daySums);
    // With the network setting on, the lines themselves are re-read as well.
    if (BoothSettings::load().network)
        m_rows->requery();
    emit linesChanged();
}

void ScaleRules::warnPiecesOver(const RowSet &rows)
{
    QVariant load, tedad;
    if (m_setup.loadPerLine) {
        load = rows.value(kIdKamiun);
        tedad =
            SqlExec(m_setup.db)
                .scalar(QStringLiteral("select Tedad from Barnameh where IdKamiun = ?"), {load});
    } else if (m_windowOpen && hasCurrentWaybill()) {
        load = currentLoad();
        tedad = m_setup.waybills->value(QStringLiteral("Tedad"));
    }
    // A null or zero Tedad gives no count to check against.
    if (tedad.isNull() || tedad.toDouble() == 0)
        return;
    WaybillRules::LineSums sums;
    sums.t = SqlExec(m_setup.db)
                 .scalar(QStringLiteral("select coalesce(sum(Amount),0) from Mizan "
                                        "where IdKamiun = ?"),
                         {load}, 0)
                 .toDouble();
    const WaybillRules::Remaining left = WaybillRules::remaining(sums, tedad, {}, {});
    // Only the pieces figure is checked, after half-even rounding. A leftover of -0.3 rounds to 0
    // and gives no message.
    if (!left.pieces.isNull() && WaybillRules::roundHalfEven(left.pieces.toDouble()) < 0)
        m_setup.prompter->error(ScaleText::PiecesOver);
}

bool ScaleRules::save()
{
    // When nothing is being edited, save succeeds whenever the row set is open.
    if (!m_rows->isEditing())
        return m_rows->isOpen();
    if (m_rows->post())
        return true;
    // A failed post rolls back any receipt or purchase line written for it.
    abandonPending();
    return false;
}

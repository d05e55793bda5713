/*
 * Builds the accounting entry of a commercial document from its on-screen fields and rows, sends
 * it to the server and reads posted entries back. Gene_asie drives a save: Asie_arm collects the
 * lines, Asie_fal checks what the entry needs on the server, and Grab_asi sends the packet made by
 * Pqt_asi. While an entry is built, each amount goes through Build::add into Asie_ren, which finds
 * or creates the line and returns the amount in local currency. The running sum of those results
 * is what balances a document's entry at the end. The document must already be saved when
 * Gene_asie runs, because the check looks it up by key.
 */
#include "documents/docform/logic/documentposting.h"

#include "core/literals.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "documents/docform/logic/articlelines.h"
#include "documents/docform/logic/pricing.h"

#include <QDate>

namespace velmor {

namespace {

using docwriters::Cell;

Decimal number(const QString& text) { return Valr_dbl(QVariant(text)); }

// Rounded to cents, a half going to the even cent.
Decimal cents(const Decimal& value)
{
    // The exact half is handled by hand: 2.345 cuts to 2.34 with a rest of 0.005, and 234 is even,
    // so 2.34 stays. 2.355 cuts to 2.35, and 235 is odd, so the ordinary rounding takes it to
    // 2.36. The rest is compared as an absolute value so that negative amounts follow the same
    // rule.
    const Decimal cut = value.truncated(2);
    const Decimal rest = (value - cut).abs();
    static const Decimal half = Decimal::fromUnits(5, 3);
    if (rest != half)
        return value.rounded(2);
    const long long units = (cut * Decimal(100)).toLongLong();
    return units % 2 == 0 ? cut : value.rounded(2);
}

bool actionBuilds(const QString& action) { return QStringLiteral("Nuevo,Abrir,").contains(action); }

// Reduced to -1, 0 or 1, so multiplying by it can turn an amount round but never scale it. Zero
// means the document makes no entry.
int influence(const DocumentView& view) { return int(number(view.field(QStringLiteral("Cont_trb_infl"))).sign()); }

// The document's parity: four decimals; a blank one is the default currency's.
Decimal parityOf(const DocumentView& view)
{
    const QString text = view.field(QStringLiteral("Pari_trb")).trimmed();
    return text.isEmpty() ? Decimal(1) : number(text).rounded(4);
}

// Takes one account out of the several kept in a single cell. For an article row, part 0 takes the
// line's amount, and parts 1 and 2 take the two sides of its cost.
QString account(const QString& accounts, int part) { return Cuen_prt(accounts, part); }

// The grid's last row that holds anything: a spare empty row at its end is no line.
int lastLine(const docwriters::Rows& grid)
{
    // Searches from the bottom, so blank rows in the middle of the grid do not end the search. The
    // result is -1 when no cell holds anything, and the caller must test for that before using it
    // as an index.
    for (int r = int(grid.size()) - 1; r >= 0; --r)
        for (const QString& c : grid.at(r))
            if (!c.trimmed().isEmpty())
                return r;
    return -1;
}

// Carries the entry under construction and what is known about it so far. It holds a reference, so
// the Entry must outlive it, and lines appear in the caller's entry as they are added. The sum is
// in local currency, debits positive and credits negative, so zero means the entry balances.
struct Build {
    Entry& entry;
    bool noGrouping;
    bool quick;
    Decimal sum = {};
    // Once set it stays set. An amount without an account is missing from the sum too, and in a
    // document's entry the balancing line at the end can absorb the difference, so the entry may
    // balance and still be incomplete. This flag is what reveals it.
    bool unaccounted = false; // an amount had no account to go to
    void add(const QString& acct, const QString& centre, const Decimal& amount, const QString& currency,
             const Decimal& parity)
    {
        if (acct.trimmed().isEmpty() && !amount.isZero())
            unaccounted = true;
        // Asie_ren may clear or replace the centre it is given. The copy keeps that change from
        // leaking into the caller's centre, which is used again for the following lines.
        QString c = centre;
        sum += Asie_ren(entry, noGrouping, acct, c, amount, currency, parity, quick);
    }
};

// Value lines of the values list (mode "N") or of the value detail (mode "I").
void valueLines(Build& b, const docwriters::Rows& values, bool counterLines, int magnitude, const QString& centre,
                const QString& currency, const Decimal& parity, const QDate& date, const QString& localCurrency)
{
    for (const QStringList& row : values) {
        // An "I" in the first column adds the amount; anything else there, a blank included,
        // subtracts it. The document's influence plays no part in this sign.
        const int s = Cell(row, 0).trimmed() == QLatin1String("I") ? 1 : -1;
        const QString acct = account(Cell(row, 14), 0);
        const Decimal amount = number(Cell(row, 10));
        const QString own = Cell(row, 9).trimmed();
        if (own == currency) {
            b.add(acct, centre, amount * Decimal(s * magnitude), currency, parity);
            const int cashBox = int(number(Cell(row, 16)).toLongLong());
            // The counter line takes the same amount with the opposite sign, so when both accounts
            // exist the pair leaves the sum unchanged. A row whose cash box reads as 0 gets none.
            if (counterLines && cashBox != 0) {
                const QString counter = Cuen_val(true, Cell(row, 1), cashBox, Cell(row, 2), Cell(row, 3));
                b.add(counter, centre, amount * Decimal(-s * magnitude), currency, parity);
            }
        } else {
            const Decimal rate = Pari_fnc(own, date, localCurrency);
            b.add(acct, centre, amount * rate * Decimal(s * magnitude), currency, parity);
        }
    }
}

} // namespace

QString Cuen_ccte(bool posts, int typeKey, const QString& entityType, const QString& entityCode, int marketKey)
{
    if (!posts)
        return {};
    // The market keeps two accounts, and the entity type decides which column is read. The name is
    // put into the SQL as an identifier, so it must stay one of these two constants and never come
    // from input.
    const QString market = QStringLiteral("PRO,PRA,").contains(entityType.trimmed()) ? QStringLiteral("cuen_rgt_acre")
                                                                                     : QStringLiteral("cuen_rgt_deud");
    // Three places may supply the account, tried in this order: the entity, the document type, the
    // market. The inner joins drop a candidate that has no account, so the first row left is the
    // best one. With an account on the type and on the market but none on the entity, the type's
    // is returned.
    const QString sql =
        QStringLiteral("select cuen_cta from ("
                       "select [CUENTAS_PRIN].cuen_cta, 1 as orden from [ENTIDADE_PRIN] "
                       "inner join [ENTIDADE_DETA] on [ENTIDADE_DETA].enti_rgt=[ENTIDADE_PRIN].enti_rgt "
                       "inner join [CUENTAS_PRIN] on [CUENTAS_PRIN].cuen_rgt=[ENTIDADE_DETA].cuen_rgt "
                       "where [ENTIDADE_PRIN].tent_ent=%1 and [ENTIDADE_PRIN].enti_ent=%2 "
                       "union all "
                       "select [CUENTAS_PRIN].cuen_cta, 2 from [TIPOCOMP_CONT] "
                       "inner join [CUENTAS_PRIN] on [CUENTAS_PRIN].cuen_rgt=[TIPOCOMP_CONT].cuen_rgt "
                       "where [TIPOCOMP_CONT].tcom_rgt=%3 "
                       "union all "
                       "select [CUENTAS_PRIN].cuen_cta, 3 from [MERCADOS_PRIN] "
                       "inner join [CUENTAS_PRIN] on [CUENTAS_PRIN].cuen_rgt=[MERCADOS_PRIN].%4 "
                       "where [MERCADOS_PRIN].merc_rgt=%5) candidatas order by orden")
            .arg(Lite_txt(entityType.trimmed()), Lite_txt(entityCode.trimmed()), Lite_rgt(typeKey), market,
                 Lite_rgt(marketKey));
    Recordset rs = Abre_rst(sql);
    // An empty text means that none of the three places has an account. For a non-zero amount,
    // Build::add then reports it as unaccounted.
    return rs.eof() ? QString() : rs.text(0).trimmed();
}

QString Cuen_art(int articleKey, int marketKey, int typeKey, const QString& source)
{
    return Rspt_sql(QStringLiteral("select ->CuenArti(%1,%2,%3,%4)")
                        .arg(Lite_rgt(articleKey), Lite_rgt(marketKey), Lite_rgt(typeKey), Lite_txt(source)))
        .trimmed();
}

QString Cuen_val(bool posts, const QString& valueType, int cashBox, const QString& entityType,
                 const QString& entityCode)
{
    // A document that does not post gets an empty account without a query to the server.
    if (!posts)
        return {};
    return Rspt_sql(QStringLiteral("select ->CuenValo(%1,%2,%3,%4)")
                        .arg(Lite_txt(valueType.trimmed()), Lite_rgt(cashBox), Lite_txt(entityType.trimmed()),
                             Lite_txt(entityCode.trimmed())))
        .trimmed();
}

QString Ctim_art(int articleKey, int typeKey)
{
    return Rspt_sql(QStringLiteral("select ->CtimArti(%1,%2)").arg(Lite_rgt(articleKey), Lite_rgt(typeKey))).trimmed();
}

Decimal Asie_ren(Entry& entry, bool noGrouping, const QString& account, QString& centre, const Decimal& amount,
                 const QString& currency, const Decimal& parity, bool quick)
{
    const QString acct = account.trimmed();
    // Nothing is added for a blank account or a zero amount, and the zero returned keeps the
    // caller's sum in step with the lines really present.
    if (acct.isEmpty() || amount.isZero())
        return Decimal();
    centre = centre.trimmed();
    if (!centre.isEmpty()) {
        // A centre is kept only if it is linked to this account; otherwise the line goes without
        // it. This comes before the search for an existing line, because the centre is part of
        // what lines are grouped by.
        const QString allowed =
            Rspt_sql(QStringLiteral("select [CENTCONT_PRIN].ccnt_ccn from [CUENTAS_CCNT] "
                                    "inner join [CUENTAS_PRIN] on [CUENTAS_PRIN].cuen_rgt=[CUENTAS_CCNT].cuen_rgt "
                                    "inner join [CENTCONT_PRIN] on [CENTCONT_PRIN].ccnt_rgt=[CUENTAS_CCNT].ccnt_rgt "
                                    "where [CUENTAS_PRIN].cuen_cta=%1 and [CENTCONT_PRIN].ccnt_ccn=%2")
                         .arg(Lite_txt(acct), Lite_txt(centre)));
        if (allowed.trimmed().isEmpty())
            centre.clear();
    }

    // Amounts with the same account, centre and currency share a line. Parity is not compared: the
    // line keeps that of its first amount, while each amount is converted at its own parity before
    // it is added.
    EntryLine* line = nullptr;
    if (!noGrouping)
        for (EntryLine& l : entry)
            if (l.account == acct && l.centre == centre && l.currency == currency) {
                line = &l;
                break;
            }
    if (!line) {
        EntryLine fresh;
        fresh.currency = currency;
        fresh.parity = parity;
        // The quick form stores only the codes, which is all Pqt_asi sends. The other form also
        // looks up keys and the account name, at the cost of further queries for each new line.
        if (quick) {
            fresh.account = acct;
            fresh.centre = centre;
        } else {
            Recordset rs = Abre_rst(QStringLiteral("select cuen_rgt, cuen_cta, nomb_cta, ccnt_rgt from [CUENTAS_PRIN] "
                                                   "where cuen_cta=%1")
                                        .arg(Lite_txt(acct)));
            QString centreKey;
            if (!rs.eof()) {
                fresh.accountKey = rs.text(0);
                fresh.account = rs.text(1).trimmed();
                fresh.name = rs.text(2);
                if (!centre.isEmpty())
                    centreKey = Rspt_sql(
                        QStringLiteral("select [CENTCONT_PRIN].ccnt_rgt from [CUENTAS_CCNT] "
                                       "inner join [CENTCONT_PRIN] on [CENTCONT_PRIN].ccnt_rgt=[CUENTAS_CCNT].ccnt_rgt "
                                       "where [CUENTAS_CCNT].cuen_rgt=%1 and [CENTCONT_PRIN].ccnt_ccn=%2")
                            .arg(Lite_rgt(fresh.accountKey), Lite_txt(centre)));
                // The account's own default centre is used when the requested one gave no key. The
                // code is then read back, and the caller's variable changes with it, so key and
                // code on the line agree.
                const int fallback = int(number(rs.text(3)).toLongLong());
                if (centreKey.isEmpty() && fallback != 0) {
                    centreKey = QString::number(fallback);
                    centre =
                        Rspt_sql(QStringLiteral("select ccnt_ccn from [CENTCONT_PRIN] where ccnt_rgt=%1").arg(fallback))
                            .trimmed();
                }
            }
            fresh.centreKey = centreKey.isEmpty() ? QStringLiteral("0") : centreKey;
            fresh.centre = centre;
        }
        entry << fresh;
        // The pointer is taken after the append, since adding to the list may move its elements.
        // It must not be kept beyond the next append.
        line = &entry.last();
    }

    // The sign of the amount picks the side, and both sides are stored as positive figures for a
    // positive parity. An amount of -100 at parity 1.5 gives -150 locally: the credit grows by
    // 150, the original by -100, and -150 is returned. A grouped line can therefore hold both a
    // debit and a credit.
    const Decimal local = cents(amount * parity);
    if (amount.isNegative())
        line->credit -= local;
    else
        line->debit += local;
    line->original += amount;
    return local;
}

bool Asie_req(const DocumentView& view) { return actionBuilds(view.action()) && influence(view) != 0; }

Entry Asie_arm(const DocumentView& view, EntryMode mode, bool quick, const QString& localCurrency, bool* unaccounted)
{
    Entry entry;
    // Cleared before any early return, so a caller never reads a stale value when no entry is
    // built.
    if (unaccounted)
        *unaccounted = false;
    if (!Asie_req(view))
        return entry;

    const int i = influence(view);
    // The companion's entry mirrors the document's. With influence 1, a total of 121, tax of 21
    // and a subtotal of 100, the document posts 121 to the total's account, -21 to the tax and
    // -100 over the articles; the companion starts from -121 and 21.
    const int f = mode == EntryMode::Document ? i : -i;
    const QString K = view.field(QStringLiteral("Ccnt_cbx")).trimmed();
    const QString C = view.field(QStringLiteral("Mone_cbx")).trimmed();
    const Decimal P = parityOf(view);
    const QDate date =
        QDate::fromString(view.field(QStringLiteral("Fech_trb")).trimmed(), QStringLiteral("dd/MM/yyyy"));
    // A "1" in this field turns grouping off, so each amount gets a line of its own.
    Build b{entry, view.field(QStringLiteral("Cuen_trb_expl")) == QLatin1String("1"), quick};

    b.add(view.field(QStringLiteral("Cuen_trb_tota")), K, number(view.field(QStringLiteral("Tota_trb"))) * Decimal(f),
          C, P);
    for (const QStringList& tax : view.rows(QStringLiteral("Impu_lvw"))) {
        const Decimal amount = number(Cell(tax, 4));
        if (!amount.isZero())
            b.add(Cell(tax, 6), K, amount * Decimal(-f), C, P);
    }
    // What the article lines must add up to in the document's currency: the subtotal less the
    // discount, with the sign opposite to the total's.
    const Decimal expected =
        Decimal(-f) * (number(view.field(QStringLiteral("Subt_trb"))) - number(view.field(QStringLiteral("Desc_trb"))));
    // A companion posts its own value rows without counter lines and ends here: no article lines,
    // no cost and no balancing line.
    if (mode == EntryMode::Companion) {
        valueLines(b, view.rows(QStringLiteral("Vaco_lvw")), false, 1, K, C, P, date, localCurrency);
        if (unaccounted)
            *unaccounted = b.unaccounted;
        return entry;
    }

    // The widest gap, exclusive, that still counts as rounding: a difference of 0.02 is absorbed
    // by an article line, one of 0.03 is not.
    static const Decimal near = Decimal::fromUnits(3, 2);
    const Decimal discount = number(view.field(QStringLiteral("Desc_trb_porc")));
    const docwriters::Rows grid = view.rows(QStringLiteral("Arti_hoj_comp"));
    Decimal running;
    for (const QStringList& row : grid) {
        const Decimal quantity = number(Cell(row, 4));
        const Decimal v =
            (Decimal(-f) * quantity * number(Cell(row, 5)) * (Decimal(1) - *Decimal::divide(discount, Decimal(100), 10))
             * (Decimal(1) - *Decimal::divide(number(Cell(row, 11)), Decimal(100), 10)))
                .rounded(2);
        running += v;
        // Rounding each line can miss the expected total by cents, so the line that comes close
        // enough takes the difference. With -100.00 expected and three lines of -33.33, the
        // running total reaches -99.99 and the third is posted as -33.34.
        const bool closes = (expected - running).abs() < near;
        const Decimal adjustment = closes ? expected - running : Decimal();
        const QString centre = Cell(row, 14).trimmed().isEmpty() ? K : Cell(row, 14).trimmed();
        const QString accounts = Cell(row, 13);
        b.add(account(accounts, 0), centre, v + adjustment, C, P);
        const Decimal cost = number(Cell(row, 12));
        if (!cost.isZero()) {
            // Cost is posted as two equal and opposite lines, so it leaves the balance alone. Both
            // parts need an account, or the entry is marked as unaccounted.
            const Decimal c = (cost * quantity * Decimal(f)).rounded(2);
            b.add(account(accounts, 1), centre, -c, C, P);
            b.add(account(accounts, 2), centre, c, C, P);
        }
        // The adjustment has just been posted, so the running total must include it; otherwise a
        // later row of zero value would post the same cents again.
        if (closes)
            running = expected;
    }
    valueLines(b, view.rows(QStringLiteral("Valo_lvw")), true, 1, K, C, P, date, localCurrency);

    const int last = lastLine(grid);
    // Each amount was rounded to cents after conversion, so the entry can be slightly off even
    // when the document adds up. The whole difference goes to the last article row's first
    // account. The parity is 1 because the sum is already in local currency. With no article row,
    // the difference stays.
    if (!b.sum.isZero() && last >= 0) {
        const QStringList& row = grid.at(last);
        const QString centre = Cell(row, 14).trimmed().isEmpty() ? K : Cell(row, 14).trimmed();
        b.add(account(Cell(row, 13), 0), centre, -b.sum, QStringLiteral("P"), Decimal(1));
    }
    if (unaccounted)
        *unaccounted = b.unaccounted;
    return entry;
}

QString Pqt_asi(const Entry& entry)
{
    QString packet;
    // The order of the cells is what the server procedure receives: account, centre, debit,
    // credit, original amount. Keys, names, currency and parity are not sent.
    for (const EntryLine& l : entry)
        packet += docwriters::Pqt_row({docwriters::Pqt_cel(l.account), docwriters::Pqt_cel(l.centre),
                                       l.debit.toString(2), l.credit.toString(2), l.original.toString(2)});
    return packet;
}

bool Grab_asi(int key, const Entry& entry, const QString& reference, const QString& detail, int assignment,
              int influence, int* entryKey)
{
    // Zeroed first, so a caller can tell an entry that was recorded from one that was empty: both
    // return true, but the empty one leaves the key at 0.
    if (entryKey)
        *entryKey = 0;
    if (entry.isEmpty())
        return true;
    // Bound values: the reference and detail reach the server as typed, apostrophes included.
    QStringList args{QString::number(key), QString::number(assignment), reference, detail, Pqt_asi(entry)};
    // The influence is the last argument and is left out when 0, so the procedure is then called
    // with five arguments instead of six.
    if (influence != 0)
        args << QString::number(influence);
    if (!entryKey)
        return Ejec_lot({{QStringLiteral("ASIENTOS_ACTU"), args}}, nullptr);
    QStringList values;
    if (!Ejec_lot({{QStringLiteral("ASIENTOS_ACTU"), args}}, &values))
        return false;
    *entryKey = int(Valr_dbl(QVariant(values.value(0))).toLongLong());
    return true;
}

int Asie_num(const QString& branch, const QString& entryType, const QString& number, const QString& action)
{
    // The number goes through its numeric reading, so "00000012" is sent as "12".
    QStringList args{branch, entryType, QString::number(Valr_dbl(QVariant(number)).toLongLong()), action};
    return int(Valr_dbl(QVariant(Ejec_ret(QStringLiteral("NUMEASIE_ACTU"), args))).toLongLong());
}

QString Asie_sin() { return QStringLiteral("El Tipo de Comprobante no Genera Asiento Contable !!"); }

QString Asie_inc() { return QStringLiteral("Hay Importes sin Cuenta Contable, No es Posible Generar el Asiento !!"); }

QString Asie_nor(int key)
{
    const QString document =
        Rspt_sql(QStringLiteral("select rtrim(tcom_com) || ' ' || case when coalesce(rtrim(punt_com), "
                                "'') <> '' then rtrim(punt_com) || '-' else '' end || nume_com "
                                "from [COMPROBA_PRIN] where comp_rgt = %1")
                     .arg(key))
            .trimmed();
    return QStringLiteral("No se Registró el Asiento Contable del Comprobante ") + document
           + QStringLiteral(", No se Registró Ningún Cambio !!");
}

bool Gene_asie(const DocumentView& view, int key, EntryMode mode, const QString& localCurrency, Entry* posted,
               QString* refused)
{
    const QString action = view.action();
    const bool saves = action.contains(QLatin1String("Nuevo")) || action.contains(QLatin1String("Abrir"));
    Entry entry;
    bool unaccounted = false;
    // Built in the quick form, since posting needs codes only. With another action or no influence
    // the entry stays empty, and the save goes on without one.
    if (saves && influence(view) != 0)
        entry = Asie_arm(view, mode, true, localCurrency, &unaccounted);
    // Handed over before the checks, so the caller also gets the lines of an entry that is then
    // refused.
    if (posted)
        *posted = entry;
    // An entry that leaves an amount out would not balance the books: the save is refused.
    if (unaccounted) {
        if (refused)
            *refused = Asie_inc();
        return false;
    }
    if (entry.isEmpty())
        return true;
    // The ledgers show an entry of a known entry type and assignment only: one without them
    // would be posted and never seen.
    const int assignment = int(number(view.field(QStringLiteral("Afec_cbx"))).toLongLong());
    const QString missing = Asie_fal(key, assignment);
    if (!missing.isEmpty()) {
        if (refused)
            *refused = missing;
        return false;
    }
    // An entry with lines that the server did not record would leave the books short without a
    // word: the save is refused.
    int entryKey = 0;
    // A failed call returns false without filling the refusal text, unlike the other refusals
    // here, so a caller cannot count on having a message.
    if (!Grab_asi(key, entry, view.field(QStringLiteral("Refe_trb")), view.field(QStringLiteral("Dasi_trb")),
                  assignment, influence(view), &entryKey))
        return false;
    if (entryKey == 0) {
        if (refused)
            *refused = Asie_nor(key);
        return false;
    }
    return true;
}

QString Asie_fal(int key, int assignment)
{
    // Outer joins keep the document's row when something it refers to is absent, and the Null
    // columns then show which link is broken. The key must be the first value supplied: it fills
    // %1, although %2 stands earlier in the text.
    Recordset rs = Abre_rst(
        QStringLiteral("select rtrim([TIPOCOMP_CONT].tasi_tcc), [TIPOASIE_PRIN].tasi_rgt, [AFECTACI_PRIN].afec_rgt "
                       "from [COMPROBA_PRIN] left outer join [TIPOCOMP_CONT] on [TIPOCOMP_CONT].tcom_rgt = "
                       "[COMPROBA_PRIN].tcom_rgt left outer join [TIPOASIE_PRIN] on [TIPOASIE_PRIN].tasi_tas = "
                       "rtrim([TIPOCOMP_CONT].tasi_tcc) left outer join [AFECTACI_PRIN] on "
                       "[AFECTACI_PRIN].afec_rgt = %2 where [COMPROBA_PRIN].comp_rgt = %1")
            .arg(key)
            .arg(assignment));
    // A query that fails gives the same answer as a document that is not there.
    if (!rs.isOpen() || rs.eof())
        return QStringLiteral("Comprobante Inexistente !!");
    const QString entryType = rs.text(0).trimmed();
    // Covers both a type with no accounting row and one whose entry type is blank. It is tested
    // before the next column, which would be Null in these cases too and give a less exact
    // message.
    if (entryType.isEmpty())
        return QStringLiteral("El Tipo de Comprobante no Indica el Tipo de Asiento Contable !!");
    if (rs.field(1).isNull())
        return QStringLiteral("Tipo de Asiento Contable Inexistente (") + entryType + QStringLiteral(") !!");
    if (rs.field(2).isNull())
        return QStringLiteral("Falta la Afectación del Asiento Contable !!");
    return {};
}

PostedEntry Asie_lee(int entryKey)
{
    PostedEntry out;
    Recordset rs =
        Abre_rst(QStringLiteral("select ASIENTOS_VIEW.fech_asi, ASIENTOS_VIEW.refe_asd, ASIENTOS_VIEW.deta_asd, "
                                "ASIENTOS_VIEW.afec_rgt, [ASIENTOS_CUEN].cuen_rgt, [ASIENTOS_CUEN].ccnt_rgt, "
                                "[CUENTAS_PRIN].cuen_cta, [CENTCONT_PRIN].ccnt_ccn, [CUENTAS_PRIN].nomb_cta, "
                                "[ASIENTOS_CUEN].debe_asc, [ASIENTOS_CUEN].habe_asc, [ASIENTOS_CUEN].impo_asc, "
                                "[ASIENTOS_CUEN].mone_asc, [ASIENTOS_CUEN].pari_asc, [ASIENTOS_CUEN].obse_asc "
                                "from ASIENTOS_VIEW "
                                "left outer join [ASIENTOS_CUEN] on [ASIENTOS_CUEN].asie_rgt=ASIENTOS_VIEW.asie_rgx "
                                "left outer join [CUENTAS_PRIN] on [CUENTAS_PRIN].cuen_rgt=[ASIENTOS_CUEN].cuen_rgt "
                                "left outer join [CENTCONT_PRIN] on [CENTCONT_PRIN].ccnt_rgt=[ASIENTOS_CUEN].ccnt_rgt "
                                "where ASIENTOS_VIEW.asie_rgx=%1 order by [ASIENTOS_CUEN].item_asc")
                     .arg(Lite_rgt(entryKey)));
    // Columns are read by position, so the select list and the indexes below must change together.
    // The heading repeats on each row and is taken from the first.
    for (; !rs.eof(); rs.moveNext()) {
        if (!out.found) {
            out.found = true;
            out.date = rs.field(0).toDate().toString(QStringLiteral("dd/MM/yyyy"));
            // A value that does not convert directly to a date is tried as a date with time. If
            // that fails too, the date stays empty.
            if (out.date.isEmpty())
                out.date = rs.field(0).toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
            out.reference = rs.text(1);
            out.detail = rs.text(2);
            out.assignment = rs.text(3);
        }
        // The outer joins give an entry without lines one row with no account. It is skipped here,
        // after the heading was taken, so the entry counts as found with an empty list of lines.
        if (rs.isNull(6))
            continue;
        EntryLine l;
        l.accountKey = rs.text(4);
        l.centreKey = rs.text(5);
        l.account = rs.text(6).trimmed();
        l.centre = rs.text(7).trimmed();
        l.name = rs.text(8);
        l.debit = Decimal::fromVariant(rs.field(9));
        l.credit = Decimal::fromVariant(rs.field(10));
        l.original = Decimal::fromVariant(rs.field(11));
        l.currency = rs.text(12).trimmed();
        l.parity = Decimal::fromVariant(rs.field(13));
        l.detail = rs.text(14);
        out.lines << l;
    }
    return out;
}

} // namespace velmor

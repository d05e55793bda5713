/*
 * Turns the rows a document's entry form holds into the packets and statements that store it, and
 * asks the server whether the document is admissible. The builders write rows as text between
 * braces with bars between fields, and the savers pass those packets with the document's key to
 * server procedures or insert rows directly. Grab_par chains the savers in a fixed order and stops
 * at the first failure, undoing nothing itself. The checks share one form of answer: no value when
 * the query failed, an empty text when all is admitted, otherwise the message for the user.
 */
#include "documents/docform/logic/documentwriters.h"

#include "core/literals.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "documents/docform/logic/articlelines.h"
#include "schema/definitions.h"

#include <algorithm>

namespace velmor::docwriters {

namespace {

QString number(const Decimal& value) { return Lite_num(value.toString()); }

// A text the program takes from another column, as much of it as the value's note holds.
QString asValueNote(const QString& text)
{
    const schema::Table* t = schema::Definitions::instance().table(QStringLiteral("VALORES_DETA"));
    const schema::Column* c = t ? t->column(QStringLiteral("obse_vad")) : nullptr;
    return c && c->parsedType.length > 0 ? text.left(c->parsedType.length) : text;
}

// The packet goes last, after the leading arguments. Nothing to write counts as success without
// calling the procedure, so a section without rows costs no round trip.
bool send(const QString& procedure, const QStringList& leading, const QString& packet)
{
    if (packet.isEmpty())
        return true;
    return Ejec_lot({{procedure, QStringList(leading) << packet}}, nullptr);
}

QString keyDigits(int key) { return QString::number(key); }

// Appends a row and, once the packet has passed the limit, closes it.
void appendSplit(QStringList& packets, QString& packet, const QString& row)
{
    packet += row;
    // Measured after the row is in, so a row is never split between packets and a packet may pass
    // the limit by up to one row.
    if (packet.size() > kPacketLimit) {
        packets << packet;
        packet.clear();
    }
}

} // namespace

QString Cell(const QStringList& row, int column) { return column < row.size() ? row.at(column) : QString(); }

// Left unescaped because Lite_rgt can give the word Null, which the server's reader must see as no
// value; Pqt_cel would turn it into letters to keep.
QString Pqt_rgt(const QString& text) { return Lite_rgt(text); }

QString Pqt_num(const QString& text) { return Lite_num(text); }

QString Pqt_fch(const QDate& date)
{
    // A year before 1900 counts as no date, like an invalid one. Both give an empty field, which
    // Pqt_ven relies on to drop a row without a date.
    if (!date.isValid() || date.year() < 1900)
        return {};
    return date.toString(QStringLiteral("yyyyMMdd"));
}

QString Pqt_fch(const QString& text)
{
    const QString t = text.trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    // Only the first ten characters are tried as an ISO date, so a date followed by a time is
    // accepted and loses the time. A text that fits neither form ends as an empty field.
    if (!d.isValid())
        d = QDate::fromString(t.left(10), Qt::ISODate);
    return Pqt_fch(d);
}

QString Pqt_nrm(const QString& text) { return Pqt_cel(Norm_txt(text, QStringLiteral("S"))); }

// Free text has to pass through here before it enters a row, or a bar typed by the user would
// shift the fields after it. The word null leaves as %6Eull, which is read back as its four
// letters.
QString Pqt_cel(const QString& text)
{
    // The packet's marks and the escape itself are written as "%" and their hexadecimal code,
    // which the server's field reader turns back.
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // The percent sign has to be escaped with the marks, or a typed %7C would come back as a
        // bar: a|b leaves as a%7Cb, and the text %7C as %257C.
        if (c == u'%' || c == u'{' || c == u'|' || c == u'}')
            out += QLatin1Char('%') + QString::number(c.unicode(), 16).toUpper();
        else
            out += c;
    }
    // The reader takes the word null as no value: a text that is that word keeps its letters.
    if (out.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
        out = QLatin1Char('%') + QString::number(out.at(0).unicode(), 16).toUpper() + out.mid(1);
    return out;
}

QString Pqt_trz(const QString& batches)
{
    QString packet;
    for (const QStringList& b : Traz_fil(batches))
        // The quantity as a number, typed with a comma or a point; none stays none.
        packet += Pqt_row({Pqt_cel(b.value(0)), Pqt_cel(b.value(1)),
                           b.value(2).trimmed().isEmpty() ? QString() : Pqt_num(b.value(2))});
    // The lots are a packet inside one field of the line, so the whole is escaped once more: a row
    // {A|B|2} becomes %7BA%7CB%7C2%7D, and a bar inside a cell, already %7C, becomes %257C. The
    // field has to be decoded before it can be split into rows.
    return Pqt_cel(packet);
}

// Joins without escaping, so each field must arrive already made fit for a packet. Empty fields
// keep their place between the bars, because a row carries no names and is read by position.
QString Pqt_row(const QStringList& fields)
{
    return QLatin1Char('{') + fields.join(QLatin1Char('|')) + QLatin1Char('}');
}

// A row of the line writer's packet, each field named; rows are written with designated
// initializers, which the compiler refuses out of this order. The order is the one
// COMPARTI_ACTU reads.
struct LineRow {
    QString article{}, name{}, quantity{}, price{}, bonus{}, date{}, ident{}, note{}, account{}, costCentre{},
        taxCategory{}, related{}, relatedItem{}, voucher{}, voucherItem{}, warehouse{}, place{}, lots{}, cost{};
    QString packed() const
    {
        // This list fixes the order in which the fields travel; a change here has to be matched in
        // COMPARTI_ACTU.
        return Pqt_row({article, name, quantity, price, bonus, date, ident, note, account, costCentre, taxCategory,
                        related, relatedItem, voucher, voucherItem, warehouse, place, lots, cost});
    }
};

// A row of the value writer's packet, in the order COMPVALO_ACTU reads it.
struct ValueRow {
    // Two kinds of rows are built with it: those of the values list, which fill every member, and
    // those Pqt_val derives from articles and taxes, which leave number, ident, issuer, cash
    // boxes, value and sequence empty.
    QString movement{}, type{}, entityType{}, entity{}, number{}, date{}, clearing{}, instalments{}, currency{},
        amount{}, note{}, ident{}, issuer{}, account{}, cashBox{}, cashBoxTo{}, value{};
    QString sequence{}; // the line's, which the writer does not read
    QString packed() const
    {
        return Pqt_row({movement, type, entityType, entity, number, date, clearing, instalments, currency, amount, note,
                        ident, issuer, account, cashBox, cashBoxTo, value, sequence});
    }
};

// Packets follow the order of the lines, and no lines give no packets. That order matters later:
// Grab_exi points at a line by its row number counted from 1.
QStringList Pqt_art(const Rows& articles)
{
    QStringList packets;
    QString packet;
    for (const QStringList& r : articles) {
        // The line by its names, as the panel and the loader of a saved document fill it.
        const ArticleRow l = Arti_lin(r);
        // A line is free text only when it has that type and no article code. Only then does its
        // name travel; otherwise the name field goes empty.
        const bool freeText = l.code.trimmed().isEmpty() && l.type.trimmed() == FreeTextType;
        appendSplit(packets, packet,
                    LineRow{.article = Pqt_cel(l.key),
                            .name = freeText ? Pqt_nrm(l.name) : QString(),
                            .quantity = number(l.quantity),
                            .price = number(l.price),
                            .bonus = number(l.bonus),
                            .date = Pqt_fch(l.date),
                            .ident = Pqt_nrm(l.identifier),
                            .note = Pqt_nrm(l.notes),
                            // The line keeps its direct account; the purchase and cost accounts
                            // are the entry's.
                            .account = Pqt_cel(Cuen_prt(l.account, 0)),
                            .costCentre = Pqt_cel(l.centre),
                            .taxCategory = Pqt_cel(l.taxCategory),
                            .related = Pqt_cel(l.related),
                            .relatedItem = Pqt_cel(l.relatedItem),
                            .voucher = Pqt_cel(l.voucher),
                            .voucherItem = Pqt_cel(l.voucherItem),
                            .warehouse = Pqt_cel(l.mainStore),
                            .place = Pqt_cel(l.location),
                            .lots = Pqt_trz(l.batches),
                            // The cost the line posts, kept so that a later re-save posts it again
                            // whatever its list says by then.
                            .cost = number(l.cost)}
                        .packed());
    }
    if (!packet.isEmpty())
        packets << packet;
    return packets;
}

QStringList Pqt_val(const Rows& values, const QString& area, const QString& entityType, const QString& entityCode,
                    const Rows& articles, const Rows& taxes, const QString& currency)
{
    QStringList packets;
    QString packet;
    for (const QStringList& r : values) {
        appendSplit(packets, packet,
                    ValueRow{.movement = Pqt_cel(Cell(r, 0)),
                             .type = Pqt_cel(Cell(r, 1)),
                             .entityType = Pqt_cel(Cell(r, 2)),
                             .entity = Pqt_cel(Cell(r, 3)),
                             .number = Pqt_cel(Cell(r, 5)),
                             .date = Pqt_fch(Cell(r, 6)),
                             .clearing = Pqt_num(Cell(r, 7)),
                             .instalments = Pqt_num(Cell(r, 8)),
                             .currency = Pqt_cel(Cell(r, 9)),
                             .amount = Pqt_num(Cell(r, 10)),
                             .note = Pqt_nrm(Cell(r, 11)),
                             .ident = Pqt_nrm(Cell(r, 12)),
                             .issuer = Pqt_nrm(Cell(r, 13)),
                             .account = Pqt_cel(Cell(r, 14)),
                             .cashBox = Pqt_rgt(Cell(r, 15)),
                             .cashBoxTo = Pqt_rgt(Cell(r, 16)),
                             .value = Pqt_rgt(Cell(r, 17)),
                             .sequence = Pqt_num(Cell(r, 18))}
                        .packed());
    }
    if (area.trimmed() == QLatin1String("INB")) {
        const QString type = Pqt_cel(entityType), code = Pqt_cel(entityCode), money = Pqt_cel(currency);
        for (const QStringList& r : articles) {
            const Decimal amount = Valr_mon(Cell(r, 4)) * Valr_mon(Cell(r, 5));
            packet += ValueRow{.movement = amount > Decimal() ? QStringLiteral("I") : QStringLiteral("E"),
                               .type = QStringLiteral("IB"),
                               .entityType = type,
                               .entity = code,
                               .date = Pqt_fch(Cell(r, 9)),
                               .clearing = QStringLiteral("0"),
                               .instalments = QStringLiteral("0"),
                               .currency = money,
                               .amount = number(-amount),
                               .note = Pqt_nrm(asValueNote(Cell(r, 3))),
                               .account = Pqt_cel(Cuen_prt(Cell(r, 13), 0))}
                          .packed();
        }
        // The tax rows are given the date of the last article line, or none when there are no
        // lines.
        const QString lastDate = articles.isEmpty() ? QString() : Pqt_fch(Cell(articles.last(), 9));
        for (const QStringList& t : taxes) {
            const Decimal amount = Valr_mon(Cell(t, 4));
            if (amount == Decimal())
                continue;
            packet += ValueRow{.movement = amount > Decimal() ? QStringLiteral("I") : QStringLiteral("E"),
                               .type = QStringLiteral("IB"),
                               .entityType = type,
                               .entity = code,
                               .date = lastDate,
                               .clearing = QStringLiteral("0"),
                               .instalments = QStringLiteral("0"),
                               .currency = money,
                               .amount = number(-amount),
                               .note = Pqt_cel(Cell(t, 1)),
                               .account = Pqt_cel(Cell(t, 6))}
                          .packed();
        }
    }
    if (!packet.isEmpty())
        packets << packet;
    return packets;
}

QString Pqt_ven(const Rows& dueDates, const QString& area, const Rows& values, const QDate& documentDate)
{
    QString packet;
    if (area.trimmed() == QLatin1String("PTJ")) {
        for (const QStringList& v : values) {
            const Decimal instalments = Valr_dbl(Cell(v, 8));
            const long long n = instalments.toLongLong();
            if (n <= 0)
                continue;
            // Twelve decimals, not cents: 100 in 3 instalments gives 33.333333333333 for each.
            const Decimal share = Decimal::divide(Valr_mon(Cell(v, 10)), instalments, 12).value_or(Decimal());
            // The first instalment falls on the document's date. Each later one is counted from
            // that date and not from the one before, so a document of the 31st returns to the 31st
            // after a shorter month.
            for (long long i = 1; i <= n; ++i)
                packet += Pqt_row({number(share), Pqt_fch(documentDate.addMonths(int(i - 1))), Pqt_nrm(Cell(v, 5))});
        }
        return packet;
    }
    for (const QStringList& r : dueDates) {
        const Decimal amount = Valr_mon(Cell(r, 2));
        const QString date = Pqt_fch(Cell(r, 1));
        if (amount == Decimal() || date.isEmpty())
            continue;
        packet += Pqt_row({number(amount), date, Pqt_nrm(Cell(r, 3))});
    }
    return packet;
}

QString Pqt_rel(const Rows& related)
{
    QString packet;
    for (const QStringList& r : related)
        packet += Pqt_row({Pqt_cel(Cell(r, 9)), Pqt_cel(Cell(r, 4)), Pqt_num(Cell(r, 5)), Pqt_num(Cell(r, 6))});
    return packet;
}

QString Pqt_apl(const Rows& applications)
{
    QString packet;
    // The two amount columns travel as one signed figure, column 6 less column 7: 0 and 150 give
    // -150.
    for (const QStringList& r : applications)
        packet +=
            Pqt_row({Pqt_cel(Cell(r, 11)), Pqt_num(Cell(r, 4)), number(Valr_mon(Cell(r, 6)) - Valr_mon(Cell(r, 7)))});
    return packet;
}

QString Pqt_imp(const Rows& taxes)
{
    QString packet;
    for (const QStringList& r : taxes) {
        // Dropped only when columns 2 and 4 are both zero: 100 in the first with 0 in the second
        // is still sent.
        if (Valr_mon(Cell(r, 2)) == Decimal() && Valr_mon(Cell(r, 4)) == Decimal())
            continue;
        packet += Pqt_row({Pqt_cel(Cell(r, 0)), Pqt_num(Cell(r, 2)), Pqt_num(Cell(r, 3)), Pqt_num(Cell(r, 4))});
    }
    return packet;
}

// Each packet is its own call, so a failure in a later one leaves the earlier ones already sent. A
// state that Lite_rgt renders as Null is passed as an empty argument.
bool Grab_art(const Rows& articles, int key, bool updatePrices, const QString& primaryState)
{
    for (const QString& packet : Pqt_art(articles))
        if (!send(QStringLiteral("COMPARTI_ACTU"),
                  {keyDigits(key), Lite_rgt(primaryState) == QLatin1String("Null") ? QString() : Lite_rgt(primaryState),
                   updatePrices ? QStringLiteral("1") : QStringLiteral("0")},
                  packet))
            return false;
    return true;
}

// Writes the other side of the line's stock movement, in the warehouse of column 16 and with the
// secondary state. The lines must be saved first: the statement for lots copies rows the document
// already has in COMPTRAZ_PRIN, found by the line's number, and without them it would copy
// nothing.
bool Grab_exi(const Rows& articles, const QString& primaryState, const QString& secondaryState,
              const QDate& documentDate, int key, int typeKey)
{
    // Without a stock state nothing moves: the type is not even read.
    if (articles.isEmpty() || primaryState.trimmed().isEmpty())
        return true;
    Recordset type =
        Abre_rst(QStringLiteral("select exis_tcx, tipo_tcx_rela from [TIPOCOMP_EXIS] where [TIPOCOMP_EXIS].tcom_rgt=%1")
                     .arg(Lite_rgt(typeKey)));
    if (!type.isOpen())
        return false;
    const int sign = type.eof() ? 0 : type.field(0).toInt();
    const bool explode = !type.eof() && type.text(1).trimmed() == QLatin1String("E");
    if (sign == 0)
        return true;
    // The movements number on from those the document has: only this loop adds to them.
    int item = -1;
    for (int row = 0; row < articles.size(); ++row) {
        const QStringList& r = articles.at(row);
        if (Cell(r, 16).trimmed().isEmpty())
            continue;
        // Asked once, at the first line that has a warehouse, and not at all when no line has one.
        // The insert raises it before use: with 3 as the highest number the first movement is 4,
        // and with none stored it is 1.
        if (item < 0)
            item =
                Rspt_sql(QStringLiteral("select max(Item_coe) from [COMPEXIS_PRIN] where [COMPEXIS_PRIN].comp_rgt=%1")
                             .arg(Lite_rgt(key)))
                    .toInt();
        const Decimal price = Valr_dbl(Cell(r, 5));
        QList<std::pair<QString, Decimal>> moves;
        // An exploded article moves its components in place of itself, as EXPL gives them for the
        // line's quantity and the document's date. If it gives none, the line moves nothing.
        if (explode) {
            Recordset parts = Abre_rst(QStringLiteral("select arti_exe, cant_exe from ->EXPL('N',%1,%2,%3,'X',0)")
                                           .arg(Lite_rgt(Cell(r, 2)), Lite_fhr(documentDate), Lite_num(Cell(r, 4))));
            if (!parts.isOpen())
                return false;
            for (; !parts.eof(); parts.moveNext())
                moves.append({Lite_num(parts.field(0)), Valr_dbl(parts.field(1))});
        } else {
            moves.append({Lite_rgt(Cell(r, 2)), Valr_dbl(Cell(r, 4))});
        }
        for (const auto& [article, quantity] : moves) {
            // The secondary warehouse takes the opposite of the type's sign: 5 units with sign 1
            // move -5, with sign -1 they move 5. The amount is computed from this figure, so it
            // changes sign with it.
            const Decimal moved = quantity * Decimal(-sign);
            if (!Grab_sql(
                    QStringLiteral("insert into [COMPEXIS_PRIN] (comp_rgt, item_coe, arti_rgt, part_coe, cant_coe, "
                                   "impo_coe, alma_rgt, eexi_rgt, item_coe_rela) values "
                                   "(%1,%2,%3,Null,%4,%5,%6,%7,%8)")
                        .arg(Lite_rgt(key), Lite_num(++item), article, number(moved), number(moved * price),
                             Lite_rgt(Cell(r, 16)), Lite_rgt(secondaryState), Lite_num(row + 1))))
                return false;
        }
        // The lots go where the line's quantity goes: the secondary warehouse takes the line's
        // lots with the sign its stock takes, after every lot of the document's lines.
        if (!explode && !Arti_lin(r).batches.isEmpty()
            && !Grab_sql(
                QStringLiteral("insert into [COMPTRAZ_PRIN] (comp_rgt, item_coo, alma_rgt, arti_rgt, traz_rgt, "
                               "cant_coo, item_coo_rela) select t.comp_rgt, (select coalesce(max(o.item_coo), 0) "
                               "from [COMPTRAZ_PRIN] o where o.comp_rgt=%1) + row_number() over (order by "
                               "t.item_coo), %2, t.arti_rgt, t.traz_rgt, -t.cant_coo, t.item_coo_rela from "
                               "[COMPTRAZ_PRIN] t where t.comp_rgt=%1 and t.item_coo_rela=%3")
                    .arg(Lite_rgt(key), Lite_rgt(Cell(r, 16)), Lite_num(row + 1))))
            return false;
    }
    return true;
}

bool Grab_val(const Rows& values, const QString& area, const QString& entityType, const QString& entityCode,
              const Rows& articles, const Rows& taxes, const QString& currency, int key)
{
    for (const QString& packet : Pqt_val(values, area, entityType, entityCode, articles, taxes, currency))
        if (!send(QStringLiteral("COMPVALO_ACTU"), {keyDigits(key)}, packet))
            return false;
    return true;
}

bool Grab_ven(const Rows& dueDates, const QString& area, const Rows& values, const QDate& documentDate, int key)
{
    return send(QStringLiteral("COMPVENC_ACTU"), {keyDigits(key)}, Pqt_ven(dueDates, area, values, documentDate));
}

bool Grab_rel(const Rows& related, int key)
{
    return send(QStringLiteral("COMPRELA_ACTU"), {keyDigits(key)}, Pqt_rel(related));
}

bool Grab_vou(const Rows& vouchers, int key)
{
    for (int i = 0; i < vouchers.size(); ++i)
        if (!Grab_sql(QStringLiteral("insert into [COMPVOUC_PRIN] (comp_rgt, item_cob, vouc_rgt) values (%1,%2,%3)")
                          .arg(Lite_rgt(key), Lite_num(i + 1), Lite_rgt(Cell(vouchers.at(i), 4)))))
            return false;
    return true;
}

// One statement whatever its length: the server adds the document's own application at the
// end of each call.
bool Grab_apl(const Rows& applications, int key)
{
    // With no applications the packet is empty and the procedure is not called, so the server's
    // closing step does not run either.
    return send(QStringLiteral("COMPAPLI_ACTU"), {keyDigits(key)}, Pqt_apl(applications));
}

namespace {

// A document as its refusals name it: type, point and number ("FAC 0001-00000012").
QString documentName(const QString& type, const QString& point, const QString& number)
{
    const QString p = point.trimmed();
    return type.trimmed() + QLatin1Char(' ') + (p.isEmpty() ? QString() : p + QLatin1Char('-')) + number.trimmed();
}

QString amountText(const QVariant& value, const QString& mask)
{
    return formatNumber(Decimal::fromVariant(value), mask);
}

// Ends each refusal of the four checks below and tells the user that nothing was stored, so a
// caller that shows one must not keep the save.
const QString NothingSaved = QStringLiteral(", No se Registró Ningún Cambio !!");

} // namespace

std::optional<QString> Apli_exce(int key, const QString& mask)
{
    // The rule is the server's (ControlaAplicacion): the first item refused, what was pending on
    // it, what the document applies and why, stated with the amounts it compared.
    const Recordset rs = Ejec_rst(QStringLiteral("ControlaAplicacion"), {key});
    if (!rs.isOpen())
        return std::nullopt;
    if (rs.eof())
        return QString();
    const QString document = documentName(rs.text(0), rs.text(1), rs.text(2));
    const QString item = rs.text(3).trimmed();
    const QString pending = amountText(rs.field(4), mask);
    const QString applied = amountText(rs.field(5), mask);
    // The values repeat the codes the server returns in column 6, so their order is fixed.
    enum Reason { Missing = 1, Cancelled, NoItem, OverPending, Unbalanced };
    switch (rs.field(6).toInt()) {
    case Unbalanced:
        return QStringLiteral("No Coincide Debe (%1) con Haber (%2) en la Aplicación").arg(pending, applied)
               + NothingSaved;
    case Missing:
        return QStringLiteral("Un Comprobante Aplicado ya No Existe") + NothingSaved;
    case Cancelled:
        return QStringLiteral("El Comprobante %1 Está Anulado y No Admite una Aplicación de %2").arg(document, applied)
               + NothingSaved;
    case NoItem:
        return QStringLiteral("El Comprobante %1 No Tiene Cuota %2 y No Admite una Aplicación de %3")
                   .arg(document, item, applied)
               + NothingSaved;
    // Covers OverPending, and also any code not listed above, which is then told as an excess over
    // what is pending.
    default:
        return QStringLiteral("El Comprobante %1 (Cuota %2) Tiene Pendiente %3 y No Admite una Aplicación de %4")
                   .arg(document, item, pending, applied)
               + NothingSaved;
    }
}

std::optional<QString> Pend_exce(const Rows& articles, int key, const QString& mask)
{
    // A document that takes no line asks nothing: its save keeps its round trips.
    if (std::none_of(articles.cbegin(), articles.cend(),
                     [](const QStringList& r) { return !Cell(r, ArtiCol::Related).trimmed().isEmpty(); }))
        return QString();
    // The rule is the server's (ControlaPendiente): the first line refused, with the article of the
    // line that takes it when that is another, or what was pending on it and what the document
    // takes of it.
    const Recordset rs = Ejec_rst(QStringLiteral("ControlaPendiente"), {key});
    if (!rs.isOpen())
        return std::nullopt;
    if (rs.eof())
        return QString();
    // An article written in a line's text is told by that text, its code being a mere number.
    const auto article = [&rs](int type) {
        // Type, code and text lie in three consecutive columns from the index given: 3, 4 and 5
        // for the line taken, 8, 9 and 10 for the one that takes it.
        return rs.text(type).trimmed() == QLatin1String("ESC") ? rs.text(type + 2).trimmed()
                                                               : rs.text(type + 1).trimmed();
    };
    const QString document = documentName(rs.text(0), rs.text(1), rs.text(2));
    // Column 9, the code of the taking line's article, is filled only when the two articles
    // differ. That case is told by the articles and leaves the amounts out.
    if (!rs.isNull(9))
        return QStringLiteral("El Comprobante %1 Tiene el Artículo %2 y No Admite Tomarlo como %3")
                   .arg(document, article(3), article(8))
               + NothingSaved;
    return QStringLiteral("El Comprobante %1 Tiene Pendiente %2 del Artículo %3 y No Admite Tomar %4")
               .arg(document, amountText(rs.field(6), mask), article(3), amountText(rs.field(7), mask))
           + NothingSaved;
}

// Judges the document as the target of applications made by others. The join on the highest key of
// another applying document leaves out items that only this document applies to. Of the rest it
// finds the first whose instalment is gone, whose document is annulled, or whose pending amount
// lies outside the range from zero to the instalment's amount, for either sign.
std::optional<QString> Apli_recb(int key, const QString& mask)
{
    // Each item judged by all that is applied to it, its own document's lines included; an
    // application document is named by the collection or payment it belongs to.
    const Recordset rs = Abre_rst(
        QStringLiteral(
            "select d.tcom_com, d.punt_com, d.nume_com, a.item, coalesce(c.impo_coc - c.pend_coc, a.s), "
            "case when d.anul is null then c.impo_coc end, "
            "coalesce(m.tcom_com, o.tcom_com), coalesce(m.punt_com, o.punt_com), coalesce(m.nume_com, o.nume_com), "
            "a.others "
            "from (select comp_rgt_rela as rela, item_cow_rela as item, sum(impo_cow) as s, "
            "max(comp_rgt) filter (where comp_rgt <> %1 and impo_cow <> 0) as other, "
            "count(distinct comp_rgt) filter (where comp_rgt <> %1 and impo_cow <> 0) as others "
            "from [COMPRELA_VENC] where [COMPRELA_VENC].comp_rgt_rela=%1 group by comp_rgt_rela, item_cow_rela) a "
            "inner join [COMPROBA_PRIN] d on d.comp_rgt = a.rela "
            "left join [COMPVENC_PRIN] c on c.comp_rgt = a.rela and c.item_coc = a.item "
            "inner join [COMPROBA_PRIN] o on o.comp_rgt = a.other "
            "left join [COMPROBA_DETA] od on od.comp_rgt_rela = o.comp_rgt and od.comp_rgt <> %1 "
            "left join [COMPROBA_PRIN] m on m.comp_rgt = od.comp_rgt "
            "where c.comp_rgt is null or d.anul is not null or not ((c.impo_coc >= 0 and c.pend_coc between 0 and "
            "c.impo_coc) or (c.impo_coc <= 0 and c.pend_coc between c.impo_coc and 0)) "
            "order by a.item limit 1")
            .arg(Lite_rgt(key)));
    if (!rs.isOpen())
        return std::nullopt;
    if (rs.eof())
        return QString();
    // Applied is the instalment less its pending part: an instalment cut to 80 with 100 applied
    // has -20 pending, so the message reads 100 applied and 80 as the new amount. When the
    // instalment no longer exists the sum of the applications is shown. The last words appear when
    // more than one other document applies to it.
    const QString head = QStringLiteral("La Cuota %1 del Comprobante %2 Tiene Aplicados %3 por el Comprobante %4")
                             .arg(rs.text(3).trimmed(), documentName(rs.text(0), rs.text(1), rs.text(2)),
                                  amountText(rs.field(4), mask), documentName(rs.text(6), rs.text(7), rs.text(8)))
                         + (rs.field(9).toInt() > 1 ? QStringLiteral(" y Otros") : QString());
    if (rs.isNull(5))
        return head + QStringLiteral(" y Dejaría de Existir") + NothingSaved;
    return head + QStringLiteral(" y Sería de %1").arg(amountText(rs.field(5), mask)) + NothingSaved;
}

std::optional<QString> Valo_exce(int key)
{
    const Recordset rs = Ejec_rst(QStringLiteral("ControlaValores"), {key});
    if (!rs.isOpen())
        return std::nullopt;
    if (rs.eof())
        return QString();
    const QString value = rs.text(0).trimmed() + QLatin1Char(' ') + rs.text(1).trimmed();
    const QString mover = rs.isNull(3) ? QString() : documentName(rs.text(3), rs.text(4), rs.text(5));
    enum Reason { NotAdmitted = 1, OutOfPortfolio };
    // Only this reason has its own text; any other code falls to the message below, built on the
    // state in column 2.
    if (rs.field(6).toInt() == OutOfPortfolio)
        return QStringLiteral("El Valor %1 Ya Salió de Cartera por el Comprobante %2").arg(value, mover) + NothingSaved;
    return QStringLiteral("El Valor %1 Está %2%3 y No Admite Este Movimiento")
               .arg(value, rs.text(2).trimmed(),
                    mover.isEmpty() ? QString() : QStringLiteral(" por el Comprobante ") + mover)
           + NothingSaved;
}

bool Grab_imp(const Rows& taxes, int key)
{
    return send(QStringLiteral("COMPIMPU_ACTU"), {keyDigits(key)}, Pqt_imp(taxes));
}

// The chain of conditions is the order of saving, and a false ends it. Lines go before stock,
// which copies their stored lots, and the areas COV and PAC count their applications as done
// without sending them. Taxes are used twice, by the values in their derived rows and by Grab_imp.
bool Grab_par(const DocumentParts& p, int key)
{
    const QString area = p.area.trimmed();
    return Grab_art(p.articles, key, p.updatePrices, p.primaryState)
           && Grab_exi(p.articles, p.primaryState, p.secondaryState, p.date, key, p.typeKey)
           && Grab_val(p.values, area, p.entityType, p.entityCode, p.articles, p.taxes, p.currency, key)
           && Grab_ven(p.dueDates, area, p.values, p.date, key) && Grab_rel(p.related, key) && Grab_vou(p.vouchers, key)
           && (area == QLatin1String("COV") || area == QLatin1String("PAC") || Grab_apl(p.applications, key))
           && Grab_imp(p.taxes, key);
}

// Gives a piece of SQL, not a key: the argument goes in as it stands, so it must be a literal or a
// column of the outer query. It yields 0 when there is no companion or the companion is annulled,
// and as a scalar subquery it allows one live companion at most.
QString Rela_viv(const QString& document)
{
    return QStringLiteral("coalesce((select rd_.comp_rgt_rela from [COMPROBA_DETA] rd_ inner join [COMPROBA_PRIN] "
                          "rp_ on rp_.comp_rgt=rd_.comp_rgt_rela where rd_.comp_rgt=%1 and rp_.anul is null), 0)")
        .arg(document);
}

// Without the flag a failed call and an empty answer look the same, since both return an empty
// text.
QString Borr_comp(const QString& action, int key, bool* failed)
{
    const Recordset rs = Ejec_rst(QStringLiteral("BORRE_COMPROBA"), {action, key});
    if (failed)
        *failed = !rs.isOpen();
    return rs.isOpen() && !rs.eof() ? rs.text(0).trimmed() : QString();
}

bool Baja_comp(const QString& action, int key, const DocumentNumber& number, QString* reasons)
{
    const int related = Rspt_sql(QStringLiteral("select ") + Rela_viv(Lite_rgt(key))).toInt();
    bool failed = false;
    if (related != 0) {
        Borr_comp(action, related, &failed);
        if (failed)
            return false;
    }
    const QString outcome = Borr_comp(action, key, &failed);
    // Success is known only by the ending of the server's text; Borr_comp has trimmed it, so
    // trailing blanks do not matter. An empty outcome counts as a failure.
    const bool done = !failed && outcome.endsWith(QStringLiteral("EXITOSA"));
    if (reasons)
        *reasons = done ? QString() : outcome;
    if (!done || action != QLatin1String("Eliminar"))
        return done;
    // Reached only after a successful deletion. The point stays as text, while number and entity
    // are reduced to plain whole figures: 00000012 goes as 12.
    QStringList args{number.branch,
                     number.type,
                     number.point,
                     QString::number(Valr_dbl(number.number).toLongLong()),
                     QString::number(Valr_dbl(number.entity).toLongLong()),
                     QStringLiteral("E")};
    return Ejec_lot({{QStringLiteral("NUMECOMP_ACTU"), args}}, nullptr);
}

} // namespace velmor::docwriters

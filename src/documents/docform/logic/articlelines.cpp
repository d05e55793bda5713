#include "documents/docform/logic/articlelines.h"

#include "core/literals.h"
#include "core/masks.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "documents/docform/logic/documentcolumns.h"
#include "documents/docform/logic/pricing.h"

namespace velmor {

namespace {

const QChar Tab(9);

// The line keeps its numbers as text: every decimal the value holds is shown, though the mask
// has fewer, so that what is saved is what was typed.
QString masked(const Decimal& value, const QString& mask)
{
    return value.isZero() ? QString() : formatNumber(value, Mask_exa(value, mask));
}

// A code completed on the right with zeros and cut to ten characters, as accounts are kept.
QString accountCode(const QString& typed) { return (typed.trimmed() + QString(10, QLatin1Char('0'))).left(10); }

} // namespace

QString Arti_spec() { return QString::fromUtf8(doccolumns::headings("Arti_hoj_comp")); }

QStringList Arti_cel(const ArticleRow& l, const LineMasks& m)
{
    return {l.type,
            l.code,
            l.key,
            l.name,
            masked(l.quantity, m.quantity),
            masked(l.price, m.price),
            l.identifier,
            l.notes,
            l.location,
            l.date,
            masked(l.pending, m.quantity),
            m.bonus.isEmpty() ? formatNumber(l.bonus, QString()) : masked(l.bonus, m.bonus),
            masked(l.cost, m.price),
            l.account,
            l.centre,
            l.mainStore,
            l.secondStore,
            l.taxCategory,
            l.related,
            l.relatedItem,
            l.sequence,
            l.restrictions,
            l.voucher,
            l.voucherItem,
            l.batches};
}

ArticleRow Arti_lin(const QStringList& c)
{
    const auto at = [&c](int i) { return c.value(i); };
    ArticleRow l;
    l.type = at(ArtiCol::Type);
    l.code = at(ArtiCol::Code);
    l.key = at(ArtiCol::Key);
    l.name = at(ArtiCol::Name);
    l.quantity = Valr_mon(at(ArtiCol::Quantity));
    l.price = Valr_mon(at(ArtiCol::Price));
    l.identifier = at(ArtiCol::Identifier);
    l.notes = at(ArtiCol::Notes);
    l.location = at(ArtiCol::Location);
    l.date = at(ArtiCol::Date);
    l.pending = Valr_mon(at(ArtiCol::Pending));
    l.bonus = Valr_mon(at(ArtiCol::Bonus));
    l.cost = Valr_mon(at(ArtiCol::Cost));
    l.account = at(ArtiCol::Account);
    l.centre = at(ArtiCol::Centre);
    l.mainStore = at(ArtiCol::MainStore);
    l.secondStore = at(ArtiCol::SecondStore);
    l.taxCategory = at(ArtiCol::TaxCategory);
    l.related = at(ArtiCol::Related);
    l.relatedItem = at(ArtiCol::RelatedItem);
    l.sequence = at(ArtiCol::Sequence);
    l.restrictions = at(ArtiCol::Restrictions);
    l.voucher = at(ArtiCol::Voucher);
    l.voucherItem = at(ArtiCol::VoucherItem);
    l.batches = at(ArtiCol::Batches);
    return l;
}

QString Cuen_tri(const QString& direct, const QString& purchase, const QString& cost)
{
    const auto place = [](const QString& a) {
        return a.trimmed().leftJustified(AccountPlaces, QLatin1Char(' '), true);
    };
    QString joined = place(direct) + place(purchase) + place(cost);
    while (joined.endsWith(QLatin1Char(' ')))
        joined.chop(1);
    return joined;
}

QString Cuen_prt(const QString& accounts, int part)
{
    return accounts.mid(part * AccountPlaces, AccountPlaces).trimmed();
}

RowPlace Arti_lug(const QString& mode)
{
    if (mode.isEmpty() || mode == QStringLiteral("Nuevo"))
        return RowPlace::Append;
    return mode == QStringLiteral("Insertar") ? RowPlace::Insert : RowPlace::Over;
}

QString Traz_txt(const QList<QStringList>& rows)
{
    QString text;
    for (const QStringList& r : rows)
        if (!r.value(1).isEmpty())
            text += QLatin1Char('[') + r.value(0) + Tab + r.value(1) + Tab + r.value(2) + QLatin1Char(']');
    return text;
}

QList<QStringList> Traz_fil(const QString& text)
{
    QList<QStringList> rows;
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype end = text.indexOf(QLatin1Char(']'), from);
        if (end < 0)
            break;
        QStringList cells = text.mid(from + 1, end - from - 1).split(Tab);
        while (cells.size() < 3)
            cells << QString();
        rows << cells.mid(0, 3);
        from = end + 1;
    }
    return rows;
}

Decimal Cant_pla(const Decimal& typed, bool quantityShown)
{
    return quantityShown || !typed.isZero() ? typed : Decimal(1);
}

Decimal Cant_esc(const Decimal& typed, bool quantityShown) { return quantityShown ? typed : Decimal(1); }

QString Adic_txt(const Decimal& stock, const QString& location, const Decimal& price, const Decimal& cost,
                 const QString& priceDate, const QString& priceMask)
{
    const double divisor = price.isZero() ? 10000000.0 : price.toDouble();
    const double margin = 100.0 * (price - cost).toDouble() / divisor;
    return QStringLiteral("Ex.:") + formatNumber(stock, QString()) + QStringLiteral("  Ub.:") + location
           + QStringLiteral("  Mr.:") + Form_num(margin, priceMask) + QStringLiteral("  Vg.:") + priceDate;
}

LineLocks Arti_res(const QString& r)
{
    return {.type = r.contains(QStringLiteral("TIP")),
            .code = r.contains(QStringLiteral("CDG")),
            .quantity = r.contains(QStringLiteral("CNT")),
            .price = r.contains(QStringLiteral("PRC"))};
}

TotalsInput Tota_inp(const DocumentView& view, const QString& mode, const QList<bool>& fixedTaxes, bool quantityFixed,
                     const QString& localCurrency)
{
    const bool valueDetail = mode == QStringLiteral("I");
    TotalsInput in;
    in.action = view.action();
    in.mode = valueDetail ? TotalsMode::ValueDetail : TotalsMode::Document;
    if (!valueDetail)
        for (const QStringList& cells : view.rows(QStringLiteral("Arti_hoj_comp")))
            in.lines << TotalsLine{.quantity = Valr_mon(cells.value(ArtiCol::Quantity)),
                                   .price = Valr_mon(cells.value(ArtiCol::Price)),
                                   .bonus = Valr_mon(cells.value(ArtiCol::Bonus)),
                                   .taxCategory = cells.value(ArtiCol::TaxCategory)};
    in.quantityFixed = quantityFixed;
    for (const QStringList& cells : view.rows(valueDetail ? QStringLiteral("Vaco_lvw") : QStringLiteral("Valo_lvw")))
        in.values << TotalsValue{
            .movement = cells.value(0), .currency = cells.value(9), .amount = Valr_mon(cells.value(10))};
    const QList<QStringList> taxes = view.rows(QStringLiteral("Impu_lvw"));
    for (qsizetype i = 0; i < taxes.size(); ++i) {
        const QStringList& t = taxes[i];
        in.taxes << TotalsTax{.code = t.value(0),
                              .fixed = fixedTaxes.value(i),
                              .base = Valr_mon(t.value(2)),
                              .rate = Valr_mon(t.value(3)),
                              .amount = Valr_mon(t.value(4)),
                              .categories = t.value(5),
                              .related = t.value(7),
                              .minimum = Valr_mon(t.value(8))};
    }
    // The boxes as they read when they were left: a text they refused counts as none.
    in.discountPercent = typedNumber(view.field(QStringLiteral("Desc_trb_porc"))).value_or(Decimal());
    in.currency = view.field(QStringLiteral("Mone_cbx"));
    in.localCurrency = localCurrency;
    const Decimal parity = typedNumber(view.field(QStringLiteral("Pari_trb"))).value_or(Decimal());
    in.parity = parity.isZero() ? Decimal(1) : parity;
    const QDate date = QDate::fromString(view.field(QStringLiteral("Fech_trb")), QStringLiteral("dd/MM/yyyy"));
    for (const TotalsValue& v : in.values) {
        const QString currency = v.currency.trimmed();
        if (!currency.isEmpty() && currency != in.currency.trimmed() && currency != localCurrency.trimmed()
            && !in.rates.contains(currency))
            in.rates.insert(currency, Pari_fnc(currency, date, localCurrency));
    }
    in.valueMovement = view.field(QStringLiteral("Tipo_trb_mval"));
    in.currentAccount = int(Valr_dbl(view.field(QStringLiteral("Ccte_trb"))).toLongLong());
    in.defaultValueType = view.tag(QStringLiteral("Deva_frm"));
    in.valueDetailEmpty = view.rows(QStringLiteral("Vaco_lvw")).isEmpty();
    for (const QStringList& due : view.rows(QStringLiteral("Venc_hoj"))) {
        if (due.value(5).trimmed().isEmpty())
            break;
        in.duePercentages << std::optional<Decimal>(Valr_mon(due.value(5)));
    }
    in.shownTotal = Valr_mon(view.field(QStringLiteral("Tota_trb")));
    return in;
}

namespace lines {

QString Tart_alt(const QString& letter)
{
    return Rspt_sql(QStringLiteral("select tart_tar from [TIPOARTI_PRIN] where [TIPOARTI_PRIN].alte_tar=")
                    + Lite_txt(letter));
}

QString Arti_ent(const QString& code, int entity)
{
    return Rspt_sql(QStringLiteral("select ARTICULO_VIEW.arti_art from ARTICULO_VIEW left join [ARTICULO_ENTI] on "
                                   "[ARTICULO_ENTI].arti_rgt=ARTICULO_VIEW.arti_rgx where ARTICULO_VIEW.arti_art=%1 "
                                   "and ([ARTICULO_ENTI].enti_rgt=%2 or ARTICULO_VIEW.enti_rgt_orig=%2) limit 1")
                        .arg(Lite_txt(code), Lite_rgt(entity)));
}

QString Cuen_fin(const QString& typed)
{
    return Rspt_sql(QStringLiteral("select cuen_cta from [CUENTAS_PRIN] where [CUENTAS_PRIN].cuen_cta=%1 and "
                                   "[CUENTAS_PRIN].tipo_cta='F'")
                        .arg(Lite_txt(accountCode(typed))));
}

QString Cuen_lin(const QString& typed)
{
    if (typed.size() <= AccountPlaces)
        return Cuen_fin(typed);
    const QString direct = Cuen_fin(Cuen_prt(typed, 0));
    if (direct.isEmpty())
        return {};
    QStringList others;
    for (int part : {1, 2}) {
        const QString a = Cuen_prt(typed, part);
        others << (a.isEmpty() ? QString() : Cuen_fin(a));
    }
    return Cuen_tri(direct, others.value(0), others.value(1));
}

bool Traz_lin(const QString& article, int docType)
{
    if (Lite_rgt(article) == QLatin1String("Null"))
        return false;
    return Valr_dbl(Rspt_sql(QStringLiteral("select coalesce(d.traz_ard, 0) * coalesce(x.traz_tcx, 0) from "
                                            "[ARTICULO_DETA] d, [TIPOCOMP_EXIS] x where d.arti_rgt=%1 and "
                                            "x.tcom_rgt=%2")
                                 .arg(Lite_rgt(article), Lite_rgt(docType))))
               .toLongLong()
           != 0;
}

QString Ccnt_cue(const QString& centre, const QString& account)
{
    return Rspt_sql(QStringLiteral("select [CENTCONT_PRIN].ccnt_ccn from [CENTCONT_PRIN] inner join [CUENTAS_CCNT] on "
                                   "[CUENTAS_CCNT].ccnt_rgt=[CENTCONT_PRIN].ccnt_rgt inner join [CUENTAS_PRIN] on "
                                   "[CUENTAS_PRIN].cuen_rgt=[CUENTAS_CCNT].cuen_rgt where [CENTCONT_PRIN].ccnt_ccn=%1 "
                                   "and [CUENTAS_PRIN].cuen_cta=%2")
                        .arg(Lite_txt(centre), Lite_txt(accountCode(account))));
}

QString Ctim_cod(const QString& typed)
{
    const Decimal number = Valr_dbl(typed);
    return Rspt_sql(QStringLiteral("select ctim_cti from [CATEIMPO_PRIN] where [CATEIMPO_PRIN].ctim_cti=%1 and "
                                   "[CATEIMPO_PRIN].tcti_cti='A'")
                        .arg(Lite_txt(formatNumber(number, QStringLiteral("0000")))));
}

QString Comp_rel(const QString& branch, const QString& code, int docType)
{
    return Rspt_sql(
        QStringLiteral("select COMPROBA_VIEW.comp_com from COMPROBA_VIEW inner join [TIPOCOMP_RELA] on "
                       "[TIPOCOMP_RELA].tcom_rgt_rela=COMPROBA_VIEW.tcom_rgt where COMPROBA_VIEW.sucu_com=%1 "
                       "and COMPROBA_VIEW.comp_com=%2 and COMPROBA_VIEW.anul is Null and "
                       "[TIPOCOMP_RELA].tcom_rgt=%3")
            .arg(Lite_txt(branch), Lite_txt(code), Lite_rgt(docType)));
}

bool Rela_exi(const QString& branch, const QString& related, const QString& relatedItem, int stockDirection,
              int stockState, int docType)
{
    const QString moved =
        QStringLiteral("select [COMPEXIS_PRIN].alma_rgt from [COMPROBA_PRIN] inner join [COMPEXIS_PRIN] on "
                       "[COMPEXIS_PRIN].comp_rgt=[COMPROBA_PRIN].comp_rgt inner join [TIPOCOMP_EXIS] on "
                       "[TIPOCOMP_EXIS].tcom_rgt=[COMPROBA_PRIN].tcom_rgt where [COMPROBA_PRIN].sucu_com=%1 and "
                       "[COMPROBA_PRIN].comp_com=%2 and [COMPEXIS_PRIN].item_coe_rela=%3 and "
                       "[TIPOCOMP_EXIS].exis_tcx=%4 and [TIPOCOMP_EXIS].eexi_rgt_prin=%5")
            .arg(Lite_txt(branch), Lite_txt(related), Lite_num(relatedItem), Lite_num(stockDirection),
                 Lite_rgt(stockState));
    const QString inhibited = QStringLiteral("select 99 from [COMPROBA_PRIN] inner join [TIPOCOMP_RELA] on "
                                             "[TIPOCOMP_RELA].tcom_rgt_rela=[COMPROBA_PRIN].tcom_rgt where "
                                             "[COMPROBA_PRIN].comp_com=%1 and [TIPOCOMP_RELA].tcom_rgt=%2 and "
                                             "[TIPOCOMP_RELA].inhi_tcr_exis=1")
                                  .arg(Lite_txt(related), Lite_rgt(docType));
    // A warehouse key of 0 or Null still says the line was moved.
    const Recordset rs = Abre_rst(moved + QStringLiteral(" union all ") + inhibited);
    return !rs.eof();
}

QList<Component> Expl_art(int article, const QDate& date, const Decimal& quantity)
{
    QList<Component> parts;
    Recordset rs = Abre_rst(
        QStringLiteral("select ARTICULO_VIEW.tart_tar, ARTICULO_VIEW.arti_art, ARTICULO_VIEW.arti_rgx, "
                       "ARTICULO_VIEW.nomb_art, ARTICULO_VIEW.exis_tar, e.cant_exe from ->EXPL('N',%1,%2,%3,'E',0) "
                       "with ordinality e inner join ARTICULO_VIEW on ARTICULO_VIEW.arti_rgx=e.arti_exe order by "
                       "e.ordinality")
            .arg(Lite_txt(QString::number(article)), Lite_fch(date), Lite_num(QVariant::fromValue(quantity))));
    for (; !rs.eof(); rs.moveNext())
        parts << Component{.type = rs.text(QStringLiteral("tart_tar")),
                           .code = rs.text(QStringLiteral("arti_art")),
                           .key = rs.text(QStringLiteral("arti_rgx")),
                           .name = rs.text(QStringLiteral("nomb_art")),
                           .keepsStock = rs.field(QStringLiteral("exis_tar")).toInt() != 0,
                           .quantity = Valr_mon(rs.field(QStringLiteral("cant_exe")))};
    return parts;
}

int Exis_tcx(int docType)
{
    return Rspt_sql(QStringLiteral("select [TIPOCOMP_EXIS].exis_tcx from [TIPOCOMP_PRIN] inner join [TIPOCOMP_EXIS] on "
                                   "[TIPOCOMP_EXIS].tcom_rgt=[TIPOCOMP_PRIN].tcom_rgt where [TIPOCOMP_PRIN].tcom_rgt=")
                    + Lite_rgt(docType))
        .toInt();
}

int Exis_tar(const QString& articleType)
{
    return Rspt_sql(QStringLiteral("select exis_tar from [TIPOARTI_PRIN] where [TIPOARTI_PRIN].tart_tar=")
                    + Lite_txt(articleType))
        .toInt();
}

bool Rela_mov(const QString& branch, const QString& related, const QString& relatedItem)
{
    const Recordset rs = Abre_rst(
        QStringLiteral("select [COMPEXIS_PRIN].alma_rgt from [COMPROBA_PRIN] inner join [COMPEXIS_PRIN] on "
                       "[COMPEXIS_PRIN].comp_rgt=[COMPROBA_PRIN].comp_rgt where [COMPROBA_PRIN].sucu_com=%1 and "
                       "[COMPROBA_PRIN].comp_com=%2 and [COMPEXIS_PRIN].item_coe_rela=%3")
            .arg(Lite_txt(branch), Lite_txt(related), Lite_num(relatedItem)));
    return !rs.eof();
}

} // namespace lines

} // namespace velmor

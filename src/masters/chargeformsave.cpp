// The save of the charge catalogue: the header and its detail row through their records, the
// mirror article of a new charge, and every detail line written in place so that the columns
// the screen does not show are kept.
#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/richtext.h"
#include "framework/seams.h"
#include "framework/sheet.h"
#include "framework/vocabulary.h"
#include "masters/FrmCARG.h"
#include "masters/logic/charges.h"

#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>

namespace velmor {

namespace {

// A line waiting to be written: its table, its owner's key (the charge's or the article's),
// the line, and how a refusal names it.
struct Pending {
    DetailTable table;
    QString owner;
    DetailLine line;
    QString what;
};

// Only a truly empty text becomes Null. Blanks count as text, so callers normalize or trim the
// value first where blanks may occur.
QVariant nullable(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

// An amount cell: Null when empty (a cleared price is no price); 0 is Null too where the column
// does not keep it (maxima, costs).
QVariant amountOf(const Sheet* sheet, int row, int column)
{
    // The blank test comes before the amount is read, so an empty cell and a typed 0 stay
    // different where the column keeps zeros.
    if (sheet->isBlank(row, column))
        return {};
    const Decimal v = sheet->amount(row, column);
    return v.isZero() && !sheet->column(column).keepsZero ? QVariant() : QVariant::fromValue(v);
}

// Going through amountOf first keeps its Null rules; the conversion to a whole number is made only
// on a real value.
QVariant wholeOf(const Sheet* sheet, int row, int column)
{
    const QVariant v = amountOf(sheet, row, column);
    return v.isNull() ? v : QVariant(Decimal::fromVariant(v).toLongLong());
}

// One value that is not Null is enough to store the line. A 0 that its column keeps counts as a
// value, so a line with nothing but that 0 is stored.
bool holds(const QList<DetailValue>& values)
{
    for (const DetailValue& v : values)
        if (!v.value.isNull())
            return true;
    return false;
}

QString trimmedEnd(const QString& text) { return Norm_txt(text, QStringLiteral("N")); }

// How a refusal names a value: its heading on the screen and the line it stands on.
QString caption(const QString& column, const QString& line)
{
    // The first four letters choose the heading, so impo_cro, impo_crp and impo_crf share one: for
    // the line "X A" the result is "Importe para X A". A column not in the table is named by its
    // own name.
    static const QHash<QString, QString> headings{
        {QStringLiteral("alte"), QStringLiteral("Alternativo")}, {QStringLiteral("impo"), QStringLiteral("Importe")},
        {QStringLiteral("maxm"), QStringLiteral("Max.Mns.")},    {QStringLiteral("maxa"), QStringLiteral("Max.Anl.")},
        {QStringLiteral("porc"), QStringLiteral("% (Porc.)")},   {QStringLiteral("fact"), QStringLiteral("Factor")},
        {QStringLiteral("cant"), QStringLiteral("Cantidad")},    {QStringLiteral("prec"), QStringLiteral("Precio")}};
    return headings.value(column.left(4), column) + QStringLiteral(" para ") + line;
}

// Grab_det indexes this by structure kind, in the order of Tucr_cod, so an added kind needs its
// caption at the same position.
const char* const StructureCaptions[] = {"Honorarios", "Anestesistas", "Ayudantes", "Gastos"};

const QString Inexistent = QStringLiteral(" Inexistente !!");

} // namespace

bool FrmCARG::Grab_frm(const QString& action) { return Grab_crg(action); }

// The header goes first because the details need its key, which a new charge has only once
// Grab_rec has stored it. The article of a new charge comes next, since supplier prices hang from
// it. Actions other than Nuevo and Abrir end after the header. False from a step stops those that
// follow.
bool FrmCARG::Grab_crg(const QString& action)
{
    // A code the user typed over the proposal no longer equals proposed_ and is left alone.
    if (action == Act::Nuevo && supplies() && !proposed_.isEmpty() && Carg_trb->text() == proposed_) {
        // A proposed supply code is taken again here: another workstation may have stored it since.
        proposed_ = Prop_crg(Act::Nuevo);
        Carg_trb->setText(proposed_);
    }
    if (!Grab_rec(prin, action))
        return false;
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    if (action == Act::Nuevo && !Arti_new())
        return false;
    const QString key = QString::number(prin.key());
    // The requirement is also kept as plain text in requ_crd, which Carg_lee falls back on when
    // the formatted one is empty.
    const QString plain = trimmedEnd(plainText(Requ_trb_gene));
    return Grab_sql(
               QStringLiteral("update [CARGOS_DETA] set requ_crd = %1 where carg_rgt = %2").arg(Lite_txt(plain), key))
           && Grab_det(key);
}

// Must run before Grab_det, which finds the new article by the charge's code through Arti_key.
bool FrmCARG::Arti_new()
{
    QString why;
    if (Arti_crg(Norm_txt(Carg_trb->text()), Codi_cbx(Tcrg_cbx).text(), Norm_txt(Nomb_trb->text()),
                 Norm_txt(Obse_trb->text()), seams().now().date(), &why))
        return true;
    // A failed statement has been told already.
    if (!why.isEmpty())
        refuse(why);
    return false;
}

// Works in three passes: it gathers the lines of the detail tables, checks their values, and only
// then runs statements. Every refusal comes before the first statement, so a value that does not
// fit leaves these tables as they were. `key` is the charge's key; the supplier prices use the
// article's instead.
bool FrmCARG::Grab_det(const QString& key)
{
    QList<Pending> lines;
    // Only lines that hold values or held them when read need a statement.
    auto add = [&](const DetailTable& table, const QString& owner, const QStringList& names, DetailLine line,
                   const QString& what) {
        // A line with values is always taken. One without is taken only if it was read from the
        // table, so that its emptied state reaches Deta_sql; a candidate never filled is dropped.
        // `names` must match what the reading put in stored_, in the same order.
        if (!line.store && !stored_.contains(Line_key(table.table, names)))
            return;
        lines.append({table, owner, std::move(line), what});
    };

    const DetailTable obra{QStringLiteral("CARGOS_OBRA"), QStringLiteral("carg_rgt"), {QStringLiteral("auto_cro")}};
    const DetailTable plan{QStringLiteral("CARGOS_PLAN"), QStringLiteral("carg_rgt"), {QStringLiteral("auto_crp")}};
    for (int r = 1; r <= obra_->lines(); ++r) {
        const QString coverage = obra_->text(r, 0), planCode = obra_->text(r, 2);
        // The plan cell is empty on lines of coverages with general fees. It decides the table,
        // the keys and the column suffix together: with a plan the amount goes to impo_crp in
        // CARGOS_PLAN, without one to impo_cro in CARGOS_OBRA.
        const bool perPlan = !planCode.isEmpty();
        const QString s = perPlan ? QStringLiteral("crp") : QStringLiteral("cro");
        DetailLine line;
        line.keys = {{QStringLiteral("obra_rgt"), coverage}};
        if (perPlan)
            line.keys.append({QStringLiteral("plan_crp"), planCode});
        line.values = {{QStringLiteral("alte_") + s, nullable(Norm_txt(obra_->text(r, 4)))},
                       {QStringLiteral("impo_") + s, amountOf(obra_, r, 5)},
                       {QStringLiteral("maxm_") + s, wholeOf(obra_, r, 6)},
                       {QStringLiteral("maxa_") + s, wholeOf(obra_, r, 7)}};
        line.store = holds(line.values);
        const QString what = obra_->text(r, 1) + (perPlan ? QStringLiteral(" ") + planCode : QString());
        add(perPlan ? plan : obra, key, perPlan ? QStringList{coverage, planCode} : QStringList{coverage},
            std::move(line), what);
    }

    const DetailTable paci{QStringLiteral("CARGOS_PACI"), QStringLiteral("carg_rgt"), {}};
    for (int r = 1; r <= paci_->lines(); ++r) {
        DetailLine line{
            {{QStringLiteral("obra_rgt"), paci_->text(r, 0)}, {QStringLiteral("plan_crc"), paci_->text(r, 2)}},
            {{QStringLiteral("impo_crc"), amountOf(paci_, r, 4)}},
            false};
        // The line is built with store as false because the flag depends on its own values, which
        // exist only now.
        line.store = holds(line.values);
        add(paci, key, {paci_->text(r, 0), paci_->text(r, 2)}, std::move(line),
            paci_->text(r, 1) + QStringLiteral(" ") + paci_->text(r, 3));
    }

    const DetailTable prof{QStringLiteral("CARGOS_PROF"), QStringLiteral("carg_rgt"), {QStringLiteral("alte_crf")}};
    for (int r = 1; r <= prof_->lines(); ++r) {
        const QString code = prof_->text(r, 0);
        DetailLine line{{}, {{QStringLiteral("impo_crf"), amountOf(prof_, r, 2)}}, false};
        line.store = holds(line.values);
        // The test that `add` makes is repeated here so that Prof_key is asked only for lines to
        // be written. Without it, a professional whose key is not found would block the save even
        // on an untouched line.
        if (!line.store && !stored_.contains(Line_key(prof.table, {code})))
            continue;
        // The grid keeps the professional's code; the table wants its key.
        const QString professional = Prof_key(code);
        if (professional.isEmpty())
            return refuse(QStringLiteral("Profesional ") + code + Inexistent);
        line.keys = {{QStringLiteral("prof_rgt"), professional.toInt()}};
        add(prof, key, {code}, std::move(line), prof_->text(r, 1));
    }

    const DetailTable cost{QStringLiteral("CARGOS_COST"), QStringLiteral("carg_rgt"), {QStringLiteral("obse_crs")}};
    for (int r = 1; r <= cost_->lines(); ++r) {
        DetailLine line{
            {{QStringLiteral("ccrg_rgt"), cost_->text(r, 0).toInt()}},
            {{QStringLiteral("impo_crs"), amountOf(cost_, r, 2)}, {QStringLiteral("porc_crs"), amountOf(cost_, r, 3)}},
            false};
        // An amount or a percentage alone keeps the line; it counts as empty only when both are
        // Null.
        line.store = holds(line.values);
        add(cost, key, {cost_->text(r, 0)}, std::move(line), cost_->text(r, 1));
    }

    const DetailTable estr{QStringLiteral("CARGOS_ESTR"), QStringLiteral("carg_rgt"), {}};
    // Factor and quantity are never Null here, as an unreadable or empty box gives 0, so holds()
    // would keep every kind. The factor alone decides instead: with factor 0 and quantity 3 the
    // kind is not stored, and a row read before is handled as emptied.
    for (int i = 0; i < StructureKinds; ++i) {
        // As the boxes' checks read them when they were left.
        const Decimal factor = typedNumber(Fact_trb[i]->text()).value_or(Decimal());
        const QString kind = Tucr_cod(i + 1);
        const QString unit = Codi_cbx(Unid_cbx[i]).text();
        DetailLine line{
            {{QStringLiteral("tucr_cre"), kind}},
            {{QStringLiteral("fact_cre"), QVariant::fromValue(factor)},
             {QStringLiteral("cant_cre"), typedNumber(Cant_trb[i]->text()).value_or(Decimal()).toLongLong()},
             {QStringLiteral("ucrg_cre"), nullable(unit)}},
            factor > Decimal(0)};
        add(estr, key, {kind}, std::move(line), QString::fromLatin1(StructureCaptions[i]));
    }

    const DetailTable requ{QStringLiteral("CARGOS_REQU"), QStringLiteral("carg_rgt"), {QStringLiteral("fech_crq")}};
    for (int i = 0; i < Requ_lvw_obra->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = Requ_lvw_obra->topLevelItem(i);
        // The plain text decides for both columns. If nothing is left after trimming, the
        // formatted text is set to Null too, although it may still hold markup.
        const QString text = trimmedEnd(item->text(4));
        DetailLine line{{{QStringLiteral("obra_rgt"), item->text(0)}, {QStringLiteral("plan_crq"), item->text(1)}},
                        {{QStringLiteral("requ_crq"), nullable(text)},
                         {QStringLiteral("requ_crq_rtfs"), text.isEmpty() ? QVariant() : QVariant(item->text(5))}},
                        !text.isEmpty()};
        add(requ, key, {item->text(0), item->text(1)}, std::move(line), QString());
    }

    // The supplier prices belong to the article of the charge's code.
    const QString article = Arti_key(Carg_trb->text());
    const DetailTable prec{QStringLiteral("ARTICULO_PREC"),
                           QStringLiteral("arti_rgt"),
                           {QStringLiteral("mone_ars"), QStringLiteral("marg_ars"), QStringLiteral("boni_ars"),
                            QStringLiteral("fech_ars"), QStringLiteral("obse_ars")}};
    for (int i = 0; i < Prec_lvw->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = Prec_lvw->topLevelItem(i);
        // The price read keeps its exact value until the user types over it.
        const QVariant exact = item->data(1, CellRole::Value);
        // Reading the cell's text would lose the digits the mask hides: under a two-decimal mask,
        // a stored 10.126 would change on a save that never touched it. A zero price is treated as
        // no price.
        const Decimal price = exact.isValid() ? Decimal::fromVariant(exact) : Valr_dbl(item->text(1));
        DetailLine line{{{QStringLiteral("enti_rgt"), item->text(2).toInt()}},
                        {{QStringLiteral("prec_ars"), price.isZero() ? QVariant() : QVariant::fromValue(price)}},
                        !price.isZero()};
        // A missing article matters only when there is a price to store. With no prices typed, the
        // charge is saved and the supplier lines are passed over.
        if (line.store && article.isEmpty())
            return refuse(QStringLiteral("El Cargo no Tiene Artículo Asociado, No se Pueden Registrar Precios por "
                                         "Proveedor !!"));
        if (!article.isEmpty())
            add(prec, article, {item->text(2)}, std::move(line), item->text(0));
    }

    // Lines that are not to be stored are skipped, since their values will not be written. The
    // first misfit ends the save with its reason.
    for (const Pending& p : lines)
        for (const DetailValue& v : p.line.values)
            if (p.line.store)
                if (const QString why = Deta_unfit(p.table.table, v, caption(v.column, p.what)); !why.isEmpty())
                    return refuse(why);
    // Statements run in the order the lines were gathered, and the first failure stops the rest.
    // The start of the text tells a deletion, which goes through Elim_sql, from the others; the
    // comparison heeds case, so it relies on Deta_sql writing "delete" in small letters.
    for (const Pending& p : lines)
        for (const QString& sql : Deta_sql(p.table, p.owner, p.line))
            if (!(sql.startsWith(QLatin1String("delete")) ? Elim_sql(sql) : Grab_sql(sql)))
                return false;
    return true;
}

} // namespace velmor

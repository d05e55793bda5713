/*
 * Reads and prepares what an article form needs around a save, without keeping any state between
 * calls. One group queries the database at once: the server's article check, the lookups by code,
 * the fragments of a structured code and the scripts of a type. The other group only turns an
 * ArticleFields into values or statement texts, which the caller has to run. Arti_why judges the
 * typed numbers that Arti_par and Arti_det later convert, so it belongs before them. Arti_det,
 * Arti_cod and Arti_ren address the article by its key and therefore need one that already exists.
 */
#include "documents/articles/logic/articlerecord.h"

#include "core/decimal.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

#include <QRegularExpression>

namespace velmor {

namespace {

// 'yyyymmdd' as the article procedure takes its dates; "" (Null) for none.
QString dateArg(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString(); }

// A number typed with a decimal comma or point; an empty box is 0.
QString number(const QString& text) { return Lite_num(text.trimmed()); }

// A key typed or chosen; Null for none.
QString keyOf(const QString& code) { return Lite_rgt(code.trimmed()); }

} // namespace

// Blank texts and zero keys go to Arti_fnc as null values, which stand for "not given". The result
// has to be read in two steps: `read` first, since every other member keeps its default when no
// row came back, then `key` and `refusal`.
ArticleCheck Arti_chk(const QString& type, const QString& text, int entity, const QString& userKey, const QDate& today)
{
    ArticleCheck out;
    // A user key that is empty or not a number becomes 0 here and is then sent as Null.
    const int user = userKey.toInt();
    const Recordset rs =
        Ejec_rst(QStringLiteral("Arti_fnc"),
                 {type.trimmed().isEmpty() ? QVariant() : QVariant(type),
                  text.trimmed().isEmpty() ? QVariant() : QVariant(text), entity == 0 ? QVariant() : QVariant(entity),
                  user == 0 ? QVariant() : QVariant(user), today.toString(QStringLiteral("yyyy-MM-dd"))});
    // No result set and an empty one end alike, with `read` false. An article that was not found
    // is another case: a row does come, with a Null key.
    if (!rs.isOpen() || rs.eof())
        return out;
    out.read = true;
    // Arti_rgt, Tart_tar, Arti_art, Nomb_art, Item_arv, Reem_ear, Traz_ard, Erro_art
    out.key = rs.field(0);
    // Columns are taken by position in the order listed above, so a change in what Arti_fnc
    // returns must be followed here. Positions 1 (Tart_tar) and 6 (Traz_ard) are not used.
    out.code = rs.text(2);
    out.name = rs.text(3);
    // Only the presence of Item_arv counts, not its value.
    out.alerts = !rs.isNull(4);
    // A Null converts to 0, so an article without this mark counts as not replaced.
    out.replaced = rs.field(5).toInt() == 1;
    // Trimmed so that a refusal made only of blanks equals "", which means the article can be
    // used.
    out.refusal = rs.text(7).trimmed();
    return out;
}

// ARTICULO_PRIN is joined twice: ORIGINAL_TEMP is the article asked about, found by its code, and
// the plain name is the article that replaces it. Exchanging the two would list the articles that
// this one replaces. A failed query gives an empty list, just like an article without
// replacements.
QList<QPair<QString, QString>> Arti_ree(const QString& code)
{
    QList<QPair<QString, QString>> out;
    Recordset rs = Abre_rst(QStringLiteral("select [ARTICULO_PRIN].arti_art, [ARTICULO_PRIN].nomb_art from "
                                           "([ARTICULO_REEM] inner join [ARTICULO_PRIN] on "
                                           "[ARTICULO_PRIN].arti_rgt=[ARTICULO_REEM].arti_rgt_reem) "
                                           "inner join [ARTICULO_PRIN] as ORIGINAL_TEMP on "
                                           "ORIGINAL_TEMP.arti_rgt=[ARTICULO_REEM].arti_rgt "
                                           "where ORIGINAL_TEMP.arti_art=%1 order by item_arr")
                                .arg(Lite_txt(code)));
    for (; rs.isOpen() && !rs.eof(); rs.moveNext())
        out.append({rs.text(0), rs.text(1)});
    return out;
}

// The outer join keeps articles that no entity has a row for, so that their own alternate code can
// still match. The article whose code is the typed one is left out, and the ordering makes the
// lowest code come first when several match.
QString Arti_alt(const QString& code)
{
    // One literal serves the three places, because a single arg() call replaces every %1 in the
    // text.
    const QString lit = Lite_txt(code);
    return Rspt_sql(
        QStringLiteral("select [ARTICULO_PRIN].arti_art from [ARTICULO_PRIN] "
                       "left outer join [ARTICULO_ENTI] on [ARTICULO_ENTI].arti_rgt=[ARTICULO_PRIN].arti_rgt "
                       "where [ARTICULO_PRIN].arti_art<>%1 and ([ARTICULO_PRIN].alte_art=%1 or "
                       "[ARTICULO_ENTI].alte_are=%1) order by [ARTICULO_PRIN].arti_art")
            .arg(lit));
}

bool Arti_exi(const QString& code)
{
    return !Rspt_sql(QStringLiteral("select [ARTICULO_PRIN].arti_rgt from [ARTICULO_PRIN] where "
                                    "[ARTICULO_PRIN].arti_art=%1")
                         .arg(Lite_nrm(code)))
                .isEmpty();
}

// Each option is read by its own query so that the fragments follow the order of the choices and
// not that of the table. A 0 marks a part with no choice and adds nothing: {7, 0, 3} gives the
// fragment of 7 followed by that of 3.
QString Cart_pro(const QList<int>& options)
{
    QString out;
    for (const int option : options)
        if (option != 0)
            out += Rspt_sql(
                QStringLiteral("select caro_cdo from [CODIARTI_OPCI] where [CODIARTI_OPCI].caro_rgt=%1").arg(option));
    return out;
}

// The scripts are empty both for a missing type and for a type that has none, so `found` is what
// tells the two apart.
ArticleTypeScripts Proc_tar(const QString& type)
{
    ArticleTypeScripts out;
    const Recordset rs = Abre_rst(QStringLiteral("select [TIPOARTI_PRIN].proc_tar_cntr, [TIPOARTI_PRIN].proc_tar_inic, "
                                                 "[TIPOARTI_PRIN].proc_tar_fina from [TIPOARTI_PRIN] where "
                                                 "[TIPOARTI_PRIN].tart_tar=%1")
                                      .arg(Lite_txt(type)));
    if (!rs.isOpen() || rs.eof())
        return out;
    out.found = true;
    out.control = rs.text(0);
    out.initial = rs.text(1);
    out.final = rs.text(2);
    return out;
}

// With key 25, the text `x=@ARTI and y="A"` becomes `x=25 and y='A'`. The pattern has no word
// limit, so a longer name that begins with @arti would have its beginning replaced too.
QString Proc_arti(const QString& script, const QString& keyLiteral)
{
    QString out = script;
    out.replace(QRegularExpression(QStringLiteral("@arti"), QRegularExpression::CaseInsensitiveOption), keyLiteral);
    out.replace(QLatin1Char('"'), QLatin1Char('\''));
    return out;
}

// The procedure takes these by position, so the order must not change; Bien_act fills the same
// fifteen places for fixed assets. They are plain values, not SQL literals, unlike what Arti_det
// writes into its statements. A user key of 0 or one that is not a number is passed as an empty
// text.
QStringList Arti_par(const ArticleFields& f, const QString& action, const QString& userKey)
{
    return {action,
            Norm_txt(f.code),
            Norm_txt(f.type),
            Norm_txt(f.name),
            f.ctim,
            Norm_txt(f.accounts[0]),
            Norm_txt(f.accounts[1]),
            Norm_txt(f.accounts[2]),
            Norm_txt(f.obse),
            Norm_txt(f.deta),
            QString::number(f.mrp1),
            number(f.lead),
            dateArg(f.validFrom),
            dateArg(f.validTo),
            userKey.toInt() == 0 ? QString() : userKey};
}

// Boxes are tested in the order of the table and the first one that fails gives the message, so
// the user sees one problem at a time. The caption at its start names the box.
QString Arti_why(const ArticleFields& f)
{
    // Caption, text, whole digits and decimals the column takes.
    struct Num {
        const char* caption;
        // Points into the caller's ArticleFields, so it is good only during this call.
        const QString* text;
        int whole, decimals;
    };
    // Zero decimals marks the whole-number columns, which take the smallint limit; for them the
    // digit count is not used. The other rows are limited by their whole digits, so 4 allows up to
    // 9999.
    const Num nums[] = {
        {"Neto", &f.weightNet, 10, 2},
        {"Bruto", &f.weightGross, 10, 2},
        {"Cant. x Env.", &f.perPackage, 10, 2},
        {"Exist. Mínima", &f.minimum, 10, 2},
        {"% de Sobrecompra", &f.overbuy, 4, 2},
        {"Lead Time", &f.lead, 5, 0},
        {"Lote", &f.lot, 5, 0},
    };
    for (const Num& n : nums) {
        const QString text = n.text->trimmed();
        // An empty box is acceptable because it is stored as 0.
        if (text.isEmpty())
            continue;
        const QString caption = QString::fromUtf8(n.caption);
        const std::optional<Decimal> value = Decimal::parse(pointDecimalText(text));
        // Normalizing drops the zeros at the end, so a lead time of "5.00" passes as 5 while "5.5"
        // is refused.
        if (!value || (n.decimals == 0 && value->normalized().scale() > 0))
            return caption + QStringLiteral(" no es un Número Válido !!");
        // A smallint holds up to 32767; a decimal its whole digits.
        const Decimal limit = n.decimals == 0 ? Decimal(32767) : Decimal::read(QString(n.whole, QLatin1Char('9')));
        // The absolute value applies the limit to both signs: -40000 in Lote is refused just as
        // 40000 is.
        if (value->abs() > limit)
            return caption + QStringLiteral(" Está Fuera de Rango !!");
    }
    return {};
}

// These are updates only, so the article's rows in the three tables must exist before they run; an
// update that finds no row changes nothing. Each statement gets all its values in one arg() call,
// which does not look for place markers inside the values, so a "%2" typed in a box stays as text.
// Splitting a call into chained ones would lose that.
QStringList Arti_det(const ArticleFields& f, const QString& key)
{
    QStringList out;
    out << QStringLiteral("update [ARTICULO_PRIN] set eart_rgt=%1, alte_art=%2 where arti_rgt=%3")
               .arg(keyOf(f.state), Lite_txt(f.alternate), key);
    // The generic article is held by code on the form but stored by key, hence the inner select; a
    // code that no article has leaves the column Null. Markers and arguments must stay in step,
    // from %1 for the line to %18 for the key.
    out << QStringLiteral(
               "update [ARTICULO_DETA] set line_rgt=%1, arti_rgt_fami=%2, arti_rgt_gene=(select arti_rgt from "
               "[ARTICULO_PRIN] where [ARTICULO_PRIN].arti_art=%3), orig_ard=%4, unid_ard=%5, peso_ard_neto=%6, "
               "peso_ard_brut=%7, cant_ard_enva=%8, mini_ard=%9, traz_ard=%10, masc_ard_traz=%11, lote_ard=%12, "
               "nume_rgt_traz=%13, adua_ard=%14, desp_ard=%15, pais_ard=%16, scom_ard=%17 where arti_rgt=%18")
               .arg(keyOf(f.line), keyOf(f.family), Lite_nrm(f.generic), Lite_txt(f.origin), Lite_txt(f.unit),
                    number(f.weightNet), number(f.weightGross), number(f.perPackage), number(f.minimum),
                    f.traced ? QStringLiteral("1") : QStringLiteral("0"), Lite_txt(f.mask), number(f.lot),
                    keyOf(f.numerator), Lite_txt(f.customs), Lite_txt(f.dispatch), Lite_txt(f.country),
                    number(f.overbuy), key);
    out << QStringLiteral("update [ARTICULO_INGE] set emis_ari=%1, letr_ari=%2, fech_ari_actu=%3, resp_ari_estr=%4, "
                          "deta_ari=%5, anal_ari=%6, ruta_ari=%7, vari_ari=%8 where arti_rgt=%9")
               .arg(Lite_txt(f.issue), Lite_txt(f.letter), Lite_fch(f.updated), Lite_nrm(f.responsible),
                    Lite_nrm(f.engineering), Lite_nrm(f.analysis), Lite_nrm(f.route), Lite_nrm(f.variables), key);
    return out;
}

// Deleting first makes the stored choices equal to the list, including parts that are no longer
// chosen. The order of the statements matters: run last, the delete would remove the new rows.
// With an empty list only the delete remains, which clears the coding.
QStringList Arti_cod(const ArticleFields& f, const QString& key)
{
    QStringList out;
    out << QStringLiteral("delete from [ARTICULO_CODI] where arti_rgt=%1").arg(key);
    for (const auto& [part, option] : f.coding)
        out << QStringLiteral("insert into [ARTICULO_CODI] (arti_rgt, cart_rgt, caro_rgt) values (%1, %2, %3)")
                   .arg(key, Lite_rgt(part), Lite_rgt(option));
    return out;
}

// The row is found by key, so the statement does not depend on the code that it changes. Earlier
// statements that look up an article by code still see the old one.
QString Arti_ren(const ArticleFields& f, const QString& key)
{
    if (f.newCode.trimmed().isEmpty())
        return {};
    return QStringLiteral("update [ARTICULO_PRIN] set arti_art=%1 where arti_rgt=%2").arg(Lite_txt(f.newCode), key);
}

} // namespace velmor

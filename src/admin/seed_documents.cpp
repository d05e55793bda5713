#include "admin/seed_documents.h"

#include "core/connection.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "core/ui.h"

#include <QHash>
#include <QStringList>

namespace velmor {

namespace {

const QString Null = QStringLiteral("Null");

// A reference table without a column the copy reads stops the seeding in order, naming both,
// instead of copying Nulls in its place.
bool Seed_col(const Recordset& rs, const QString& table, const QStringList& columns)
{
    if (!rs.isOpen())
        return false;
    for (const QString& column : columns)
        if (rs.fieldIndex(column) < 0) {
            Mens_box(QStringLiteral("La Tabla de Referencia ") + table + QStringLiteral(" no Tiene la Columna ")
                    + column + QStringLiteral(", No es Posible Continuar con la Generación !!"),
                MB::Critical);
            return false;
        }
    return true;
}

// The first value of a query on the environment, empty when there is no row; false when the
// query failed.
bool Busc_sql(const QString& sql, QString& value)
{
    Recordset rs = Abre_rst(sql);
    if (!rs.isOpen())
        return false;
    value = rs.eof() ? QString() : rs.text(0);
    return true;
}

// Reference keys (as Lite_rgt writes them) and the keys their rows have in the new environment.
// Reference keys may have gaps, so none is copied as it stands.
using KeyMap = QHash<QString, QString>;

// The new key for a reference key, as a key literal: Null when the reference holds none or
// names a row the environment does not have, so that no key points at nothing.
QString Trad_key(const KeyMap& keys, const QVariant& reference)
{
    return Lite_rgt(keys.value(Lite_rgt(reference)));
}

// Rows seeded before: the reference row's code names the row in the environment (table, key
// and code columns have the same names in both).
bool Mapa_cod(KeyMap& keys, const QString& table, const QString& key, const QString& code)
{
    Recordset rs = Abre_rst(QStringLiteral("select * from [") + table + QStringLiteral("]"), false, Cnx_auxi);
    if (!Seed_col(rs, table, { key, code }))
        return false;
    for (; !rs.eof(); rs.moveNext()) {
        const QString reference = Lite_rgt(rs.field(key));
        QString found;
        if (reference == Null)
            continue;
        if (!Busc_sql(QStringLiteral("select ") + key + QStringLiteral(" from [") + table + QStringLiteral("] where ")
                    + code + QStringLiteral("=") + Lite_var(rs.field(code)),
                found))
            return false;
        if (!found.isEmpty())
            keys.insert(reference, found);
    }
    return true;
}

// Rows a later phase copies from the reference into an empty table, in the order of `sql`:
// the n-th row read becomes row n of the environment.
bool Mapa_ord(KeyMap& keys, const QString& sql, const QString& table, const QString& key)
{
    Recordset rs = Abre_rst(sql, false, Cnx_auxi);
    if (!Seed_col(rs, table, { key }))
        return false;
    int n = 0;
    for (; !rs.eof(); rs.moveNext()) {
        ++n;
        const QString reference = Lite_rgt(rs.field(key));
        if (reference != Null && !keys.contains(reference))
            keys.insert(reference, QString::number(n));
    }
    return true;
}

QString txt(const Recordset& rs, const char* column)
{
    return Lite_var(rs.field(QLatin1String(column)));
}
QString num(const Recordset& rs, const char* column)
{
    return Lite_num(rs.field(QLatin1String(column)));
}
QString rgt(const Recordset& rs, const char* column)
{
    return Lite_rgt(rs.field(QLatin1String(column)));
}

// The values separated by ",".
QString list(const QStringList& values)
{
    return values.join(QLatin1Char(','));
}

// A column written by a straight copy: the reference value of the same name (or of `from`) in
// one of the value forms, or the constant `from`.
enum class As { Text, Number, Key, Constant };
struct Col {
    const char* column;
    As as;
    const char* from = nullptr;
};

// Copies every row the query reads into the environment's table of that name, one insert a row.
bool Copi_tbl(const QString& sql, const QString& table, const QList<Col>& columns)
{
    Recordset rs = Abre_rst(sql, false, Cnx_auxi);
    QStringList written, read;
    for (const Col& c : columns) {
        written << QLatin1String(c.column);
        if (c.as != As::Constant)
            read << QLatin1String(c.from ? c.from : c.column);
    }
    if (!Seed_col(rs, table, read))
        return false;
    const QString head = QStringLiteral("insert into [") + table + QStringLiteral("] (")
        + written.join(QStringLiteral(", ")) + QStringLiteral(") values (");
    for (; !rs.eof(); rs.moveNext()) {
        QStringList values;
        for (const Col& c : columns) {
            const char* from = c.from ? c.from : c.column;
            switch (c.as) {
            case As::Text:
                values << txt(rs, from);
                break;
            case As::Number:
                values << num(rs, from);
                break;
            case As::Key:
                values << rgt(rs, from);
                break;
            case As::Constant:
                values << QLatin1String(c.from);
                break;
            }
        }
        if (!Grab_sql(head + list(values) + QStringLiteral(")")))
            return false;
    }
    return true;
}

} // namespace

bool Inco_ecm()
{
    return Copi_tbl(QStringLiteral("select [ESTACOMP_PRIN].* from [ESTACOMP_PRIN] order by [ESTACOMP_PRIN].ecmp_rgt"),
        QStringLiteral("ESTACOMP_PRIN"),
        { { "ecmp_ecm", As::Text }, { "nomb_ecm", As::Text }, { "orde_ecm", As::Number }, { "comp_ecm", As::Number },
            { "fina_ecm", As::Number }, { "impr_ecm", As::Number }, { "rest_ecm", As::Constant, "0" } });
}

bool Inco_num()
{
    static const char* const numerators[][2] = {
        { "VAL", "VALORES (ZERN)" },
        { "ESC", "ESCRITOS (ZERN)" },
        { "CLI", "CLIENTES" },
        { "PRO", "PROVEEDORES" },
        { "CLP", "CLIENTES POTENCIALES" },
        { "DES", "DESTINOS" },
        { "REM", "REMITENTES" },
    };
    for (const auto& n : numerators)
        if (!Grab_sql(QStringLiteral("insert into [NUMERADO_PRIN] (nume_num, nomb_num, ulti_num) values (")
                + Lite_txt(QString::fromUtf8(n[0])) + QStringLiteral(", ") + Lite_txt(QString::fromUtf8(n[1]))
                + QStringLiteral(", 0)")))
            return false;
    return true;
}

bool Inco_tcm()
{
    // Keys the settings hold. States and tax categories are seeded already and are found by
    // code. Assignments, payment conditions and articles are seeded later into empty tables, so
    // a key becomes the place of its row in the order those phases read them, which the queries
    // below repeat. Warehouses have no reference rows: their keys name the environment's own
    // fixed warehouses and are kept.
    KeyMap states, categories, assignments, conditions, articles;
    if (!Mapa_cod(states, QStringLiteral("ESTACOMP_PRIN"), QStringLiteral("ecmp_rgt"), QStringLiteral("ecmp_ecm"))
        || !Mapa_cod(
            categories, QStringLiteral("CATEIMPO_PRIN"), QStringLiteral("ctim_rgt"), QStringLiteral("ctim_cti"))
        || !Mapa_ord(assignments, QStringLiteral("select * from AFECTACI_PRIN order by afec_rgt"),
            QStringLiteral("AFECTACI_PRIN"), QStringLiteral("afec_rgt"))
        || !Mapa_ord(conditions, QStringLiteral("select * from CONDPAGO_PRIN"), QStringLiteral("CONDPAGO_PRIN"),
            QStringLiteral("cond_rgt"))
        || !Mapa_ord(articles,
            QStringLiteral("select [ARTICULO_PRIN].arti_rgt from [ARTICULO_PRIN] inner join [ARTICULO_DETA] "
                           "on [ARTICULO_DETA].arti_rgt=[ARTICULO_PRIN].arti_rgt order by [ARTICULO_PRIN].arti_rgt"),
            QStringLiteral("ARTICULO_PRIN"), QStringLiteral("arti_rgt")))
        return false;

    // The reference key of every type copied, and its new key.
    KeyMap types;
    Recordset rs = Abre_rst(QStringLiteral("select [TIPOCOMP_PRIN].tcom_rgt as tcom_ori, * from (([TIPOCOMP_PRIN] ")
            + QStringLiteral("inner join [TIPOCOMP_DETA] on [TIPOCOMP_DETA].tcom_rgt=[TIPOCOMP_PRIN].tcom_rgt) ")
            + QStringLiteral("inner join [TIPOCOMP_CONT] on [TIPOCOMP_CONT].tcom_rgt=[TIPOCOMP_PRIN].tcom_rgt) ")
            + QStringLiteral("inner join [TIPOCOMP_EXIS] on [TIPOCOMP_EXIS].tcom_rgt=[TIPOCOMP_PRIN].tcom_rgt"),
        false, Cnx_auxi);
    if (!Seed_col(rs, QStringLiteral("TIPOCOMP_PRIN (con TIPOCOMP_DETA, TIPOCOMP_CONT y TIPOCOMP_EXIS)"),
            { "tcom_ori", "tcom_tcm", "nomb_tcm", "atcm_tcm", "ccte_tcm", "cont_tcm_infl", "banc_tcm_infl", "punt_tcm",
                "tart_tcd", "arti_rgt", "tart_tcd_omis", "cond_rgt", "ctim_rgt", "tipo_tcd_movi", "dife_tcd_arti",
                "afec_rgt", "tasi_tcc", "exis_tcx", "alma_rgt_prin", "alma_rgt_secu" }))
        return false;
    for (; !rs.eof(); rs.moveNext()) {
        const QString code = txt(rs, "tcom_tcm");
        if (!Grab_sql(QStringLiteral("insert into [NUMERADO_PRIN] (nume_num, nomb_num, ulti_num) values (") + code
                + QStringLiteral(",") + txt(rs, "nomb_tcm") + QStringLiteral(",0)")))
            return false;
        if (!Grab_sql(QStringLiteral("insert into [TIPOCOMP_PRIN] (tcom_tcm) values (") + code + QStringLiteral(")")))
            return false;
        QString key;
        if (!Busc_sql(
                QStringLiteral("select tcom_rgt from [TIPOCOMP_PRIN] where [TIPOCOMP_PRIN].tcom_tcm=") + code, key))
            return false;
        const QString K = Lite_rgt(key);
        types.insert(rgt(rs, "tcom_ori"), key);

        const bool numbered = rs.field(QStringLiteral("punt_tcm")).toString() == QLatin1String("S");
        if (!Grab_sql(QStringLiteral("update [TIPOCOMP_PRIN] set alte_tcm=") + txt(rs, "tcom_ori")
                + QStringLiteral(",atcm_tcm=") + txt(rs, "atcm_tcm")
                + QStringLiteral(",fide_tcm=0,ccrd_tcm=0,rest_tcm=0") + QStringLiteral(",ccte_tcm=")
                + num(rs, "ccte_tcm") + QStringLiteral(",cont_tcm_infl=") + num(rs, "cont_tcm_infl")
                + QStringLiteral(",banc_tcm_infl=") + num(rs, "banc_tcm_infl") + QStringLiteral(",emis_tcm=")
                + (numbered ? QStringLiteral("1") : QStringLiteral("0")) + QStringLiteral(",nomb_tcm=")
                + txt(rs, "nomb_tcm") + QStringLiteral(",nume_tcm=") + code
                + QStringLiteral(" where [TIPOCOMP_PRIN].tcom_rgt=") + K))
            return false;
        if (!Grab_sql(QStringLiteral("update [TIPOCOMP_DETA] set tart_tcd=") + txt(rs, "tart_tcd")
                + QStringLiteral(",arti_rgt=") + Trad_key(articles, rs.field(QStringLiteral("arti_rgt")))
                + QStringLiteral(",tart_tcd_omis=") + txt(rs, "tart_tcd_omis") + QStringLiteral(",cond_rgt=")
                + Trad_key(conditions, rs.field(QStringLiteral("cond_rgt"))) + QStringLiteral(",ctim_rgt=")
                + Trad_key(categories, rs.field(QStringLiteral("ctim_rgt"))) + QStringLiteral(",tipo_tcd_movi=")
                + txt(rs, "tipo_tcd_movi") + QStringLiteral(",estr_tcd_arti=0") + QStringLiteral(",dife_tcd_arti=")
                + num(rs, "dife_tcd_arti")
                + QStringLiteral(",enti_tcd_arti=0,maxi_tcd_arti=9999,omis_tcd_arti=0,auto_tcd_arti=0"
                                 ",pend_tcd_arti=1,copi_tcd=0,sali_tcd=0")
                + QStringLiteral(" where [TIPOCOMP_DETA].tcom_rgt=") + K))
            return false;
        if (!Grab_sql(QStringLiteral("update [TIPOCOMP_CONT] set afec_rgt=")
                + Trad_key(assignments, rs.field(QStringLiteral("afec_rgt"))) + QStringLiteral(",tasi_tcc=")
                + txt(rs, "tasi_tcc") + QStringLiteral(" where [TIPOCOMP_CONT].tcom_rgt=") + K))
            return false;
        // Stock state 1 is the first stock state, which the seeding writes later.
        if (!Grab_sql(QStringLiteral("update [TIPOCOMP_EXIS] set exis_tcx=") + num(rs, "exis_tcx")
                + QStringLiteral(",eexi_rgt_prin=1") + QStringLiteral(",alma_rgt_prin=") + rgt(rs, "alma_rgt_prin")
                + QStringLiteral(",eexi_rgt_secu=1") + QStringLiteral(",alma_rgt_secu=") + rgt(rs, "alma_rgt_secu")
                + QStringLiteral(",enab_tcx_prin=1,enab_tcx_secu=1,traz_tcx=0,traz_tcx_ingr=0,ubic_tcx=0")
                + QStringLiteral(" where [TIPOCOMP_EXIS].tcom_rgt=") + K))
            return false;
    }
    if (!Grab_sql(
            QStringLiteral("update [TIPOCOMP_DETA] set ival_tcd=0,cond_tcd_forz=0,list_tcd_forz=0,list_tcd_enab=1,"
                           "auto_tcd_impr=0,pend_tcd_arti=1,impo_tcd_maxi=999999,impo_tcd_mini=0"))
        || !Grab_sql(QStringLiteral("update [TIPOCOMP_DETA] set cond_tcd_forz=1 where cond_rgt is not null")))
        return false;

    // Relations between two copied types.
    rs = Abre_rst(QStringLiteral("select * from TIPOCOMP_RELA"), false, Cnx_auxi);
    if (!Seed_col(rs, QStringLiteral("TIPOCOMP_RELA"),
            { "tcom_rgt", "tcom_rgt_rela", "obli_tcr", "requ_tcr_auto", "pend_tcr_arti", "pend_tcr_infl", "pega_tcr",
                "punt_tcr", "enti_tcr", "ecmp_rgt_rela", "tras_tcr_cant", "tras_tcr_prec", "rest_tcr" }))
        return false;
    for (; !rs.eof(); rs.moveNext()) {
        const QString a = Trad_key(types, rs.field(QStringLiteral("tcom_rgt")));
        const QString b = Trad_key(types, rs.field(QStringLiteral("tcom_rgt_rela")));
        if (a == Null || b == Null)
            continue;
        if (!Grab_sql(
                QStringLiteral("insert into [TIPOCOMP_RELA] (tcom_rgt, tcom_rgt_rela, obli_tcr, obli_tcr_exis, "
                               "requ_tcr_auto, pend_tcr_arti, pend_tcr_infl, pega_tcr, punt_tcr, enti_tcr, "
                               "ecmp_rgt_rela, tras_tcr_cant, tras_tcr_prec, inhi_tcr_exis, agre_tcr_rela, rest_tcr) "
                               "values (")
                + list({ a, b, num(rs, "obli_tcr"), QStringLiteral("0"), num(rs, "requ_tcr_auto"),
                    num(rs, "pend_tcr_arti"), num(rs, "pend_tcr_infl"), num(rs, "pega_tcr"), num(rs, "punt_tcr"),
                    num(rs, "enti_tcr"), Trad_key(states, rs.field(QStringLiteral("ecmp_rgt_rela"))),
                    num(rs, "tras_tcr_cant"), num(rs, "tras_tcr_prec"), QStringLiteral("0"), QStringLiteral("0"),
                    txt(rs, "rest_tcr") })
                + QStringLiteral(")")))
            return false;
    }

    // Admitted states and VAT conditions need their type (and the state) in the environment:
    // rows of types the copy left out have nothing to hang on and are passed over.
    rs = Abre_rst(QStringLiteral("select * from TIPOCOMP_ESTA"), false, Cnx_auxi);
    if (!Seed_col(rs, QStringLiteral("TIPOCOMP_ESTA"), { "tcom_rgt", "ecmp_rgt" }))
        return false;
    for (; !rs.eof(); rs.moveNext()) {
        const QString a = Trad_key(types, rs.field(QStringLiteral("tcom_rgt")));
        const QString state = Trad_key(states, rs.field(QStringLiteral("ecmp_rgt")));
        if (a == Null || state == Null)
            continue;
        if (!Grab_sql(QStringLiteral("insert into [TIPOCOMP_ESTA] (tcom_rgt, ecmp_rgt) values (") + a
                + QStringLiteral(",") + state + QStringLiteral(")")))
            return false;
    }

    rs = Abre_rst(QStringLiteral("select * from TIPOCOMP_CIVA"), false, Cnx_auxi);
    if (!Seed_col(rs, QStringLiteral("TIPOCOMP_CIVA"), { "tcom_rgt", "civa_tci", "omis_tci" }))
        return false;
    for (; !rs.eof(); rs.moveNext()) {
        const QString a = Trad_key(types, rs.field(QStringLiteral("tcom_rgt")));
        if (a == Null)
            continue;
        if (!Grab_sql(QStringLiteral("insert into [TIPOCOMP_CIVA] (tcom_rgt, civa_tci, omis_tci) values (")
                + list({ a, txt(rs, "civa_tci"), num(rs, "omis_tci") }) + QStringLiteral(")")))
            return false;
    }
    return true;
}

bool Inco_ten()
{
    return Copi_tbl(QStringLiteral("select [TIPOENTI_PRIN].* from [TIPOENTI_PRIN]"), QStringLiteral("TIPOENTI_PRIN"),
        { { "tent_ten", As::Text }, { "nomb_ten", As::Text }, { "nume_ten", As::Text, "tent_ten" },
            { "ccte_ten", As::Number }, { "audi_ten", As::Constant, "0" } });
}

bool Inco_tli()
{
    // The column number goes as quoted text, which the database reads as its number; the rate
    // mark is 1 or Null, the form in which the liquidation settings store it.
    if (!Copi_tbl(QStringLiteral("select * from [TIPOLIQI_PRIN]"), QStringLiteral("TIPOLIQI_PRIN"),
            { { "tlqi_tli", As::Text }, { "nomb_tli", As::Text }, { "acot_tli", As::Number }, { "nume_tli", As::Text },
                { "reng_tli", As::Number }, { "plnt_tli", As::Text }, { "obse_tli", As::Text } })
        || !Copi_tbl(QStringLiteral("select * from [TIPOLIQI_COLU]"), QStringLiteral("TIPOLIQI_COLU"),
            { { "tlqi_tlc", As::Text }, { "colu_tlc", As::Text }, { "nomb_tlc", As::Text }, { "anch_tlc", As::Number },
                { "inde_tlc", As::Key } })
        || !Copi_tbl(QStringLiteral("select * from [TIPOLIQI_IMPU]"), QStringLiteral("TIPOLIQI_IMPU"),
            { { "tlqi_tlm", As::Text }, { "colu_tlm", As::Text }, { "secu_tlm", As::Text }, { "impu_tlm", As::Text },
                { "cori_tlm", As::Text } }))
        return false;

    // The reference names the document type by its code; a code with no type here is passed over.
    Recordset rs = Abre_rst(QStringLiteral("select * from [TIPOLIQI_TCOM]"), false, Cnx_auxi);
    if (!Seed_col(rs, QStringLiteral("TIPOLIQI_TCOM"), { "tlqi_tlt", "tcom_tlt", "acti_tlt" }))
        return false;
    for (; !rs.eof(); rs.moveNext()) {
        QString key;
        if (!Busc_sql(
                QStringLiteral("select tcom_rgt from [TIPOCOMP_PRIN] where tcom_tcm=") + txt(rs, "tcom_tlt"), key))
            return false;
        if (key.isEmpty())
            continue;
        if (!Grab_sql(QStringLiteral("insert into [TIPOLIQI_TCOM] (tlqi_tlt, tcom_rgt, acti_tlt) values (")
                + list({ txt(rs, "tlqi_tlt"), Lite_rgt(key), num(rs, "acti_tlt") }) + QStringLiteral(")")))
            return false;
    }
    return true;
}

} // namespace velmor

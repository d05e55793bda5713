/*
 * Turns the entry form's view into the calls that save a document, and finds and links the
 * documents that go with it. Head_arg lays out the header procedure's arguments by position,
 * Comp_arg adapts them for a companion, and Grab_cab or Grab_new sends them and gets the new key.
 * That key is what the later steps need: the type's script, the characteristics, the applications
 * and the link between the two documents. Rela_tip and Rela_tcm choose which companion is due, and
 * Comp_new gives it its number and code. The remaining functions read saved documents back by key.
 */
#include "documents/docform/logic/documentaccept.h"

#include "core/literals.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "documents/docform/logic/presavecontrol.h"

namespace velmor::docaccept {

using docwriters::Cell;
using docwriters::Rows;

namespace {

// A combo's code as the readers send it to an int parameter: its digits, or Null.
QString codn(const QString& code)
{
    const QString digits = Lite_rgt(code);
    // Lite_rgt answers with the word Null, meant for SQL text; the argument lists use an empty
    // string for it, which Grab_new binds as Null.
    return digits == QLatin1String("Null") ? QString() : digits;
}

QString number(const QString& text) { return Lite_num(text); }

// A date that cannot be read or lies before 1900 is sent as empty: the last day of 1899 gives
// nothing, the next day gives 19000101.
QString yyyymmdd(const QString& shown)
{
    const QDate d = presave::viewDate(shown);
    return d.isValid() && d.year() >= 1900 ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

// Rows with nothing in them are no lines (a grid may keep a spare one).
Rows filled(const Rows& rows)
{
    Rows out;
    for (const QStringList& r : rows) {
        bool any = false;
        for (const QString& c : r)
            any = any || !c.trimmed().isEmpty();
        if (any)
            out << r;
    }
    // The rows left keep their order but close up, so an index here may differ from the row's
    // place in the grid.
    return out;
}

// Drops the sign and fills with zeros: -45 gives 00000045. The width is a minimum, so a longer
// number is not cut.
QString eight(long long n) { return QStringLiteral("%1").arg(n < 0 ? -n : n, 8, 10, QLatin1Char('0')); }

} // namespace

// The order is a contract: item i is parameter i + 1 of COMPROBA_ACTU, Comp_arg overwrites items
// by index, and Grab_new names $2, $3, $4 and $6 in its SQL and refuses a list that is not 35
// long. An item inserted or removed here must be followed in both. The last item, the key of the
// document itself, is filled only for the action "Abrir".
QStringList Head_arg(const DocumentView& v, const QString& action, const QString& code, const QString& userKey)
{
    const auto f = [&v](const char* name) { return v.field(QLatin1String(name)); };
    const auto nrm = [&f](const char* name) { return Norm_txt(f(name)); };
    return {action,
            f("Sucu_fij"),
            code,
            f("Txxx_cbx"),
            nrm("Emis_trb"),
            nrm("Nume_trb"),
            yyyymmdd(f("Fech_trb")),
            nrm("Tent_trb"),
            nrm("Enti_trb"),
            codn(f("Ecmp_cbx")),
            nrm("Loca_trb"),
            codn(f("Almp_cbx")),
            codn(f("Alms_cbx")),
            codn(f("Merc_cbx")),
            nrm("Carp_trb"),
            f("Mone_cbx"),
            number(f("Pari_trb")),
            nrm("Cuen_trb_tota"),
            codn(f("Cond_cbx")),
            codn(f("Prom_cbx")),
            codn(f("List_cbx")),
            codn(f("Tran_cbx")),
            f("Resp_cbx"),
            number(f("Clea_trb")),
            nrm("Fide_trb"),
            number(f("Subt_trb")),
            number(f("Desc_trb_porc")),
            number(f("Desc_trb")),
            number(f("Tota_trb")),
            number(f("Punt_trb")),
            nrm("Idtr_trb"),
            nrm("Obse_trb"),
            nrm("Deta_trb"),
            Lite_rgt(userKey) == QLatin1String("Null") ? QString() : Lite_rgt(userKey),
            action == QLatin1String("Abrir") ? codn(f("Comp_rgx")) : QString()};
}

// Tells whether the key still stands for the document the form shows. Missing covers an unset key,
// a query that fails and a row that is gone; Other means the row exists under another branch or
// code.
Loaded Comp_abi(int loadedKey, const QString& branch, const QString& code)
{
    if (loadedKey <= 0)
        return Loaded::Missing;
    const Recordset rs =
        Abre_rst(QStringLiteral("select sucu_com, comp_com from [COMPROBA_PRIN] where [COMPROBA_PRIN].comp_rgt=%1")
                     .arg(Lite_rgt(loadedKey)));
    if (!rs.isOpen() || rs.eof())
        return Loaded::Missing;
    // Both sides are trimmed so that blanks padding a fixed-width column do not make equal codes
    // differ.
    return rs.text(0).trimmed() == branch.trimmed() && rs.text(1).trimmed() == code.trimmed() ? Loaded::Named
                                                                                              : Loaded::Other;
}

QStringList Comp_arg(const DocumentView& v, const Companion& c, bool withTotals, const QString& userKey)
{
    // Starting from the main document's header lets the companion inherit what is not overwritten
    // below, such as date, currency and rate. The action "Nuevo" also leaves the last item, the
    // document key, empty.
    QStringList args = Head_arg(v, QStringLiteral("Nuevo"), c.code, userKey);
    const auto f = [&v](const char* name) { return v.field(QLatin1String(name)); };
    args[3] = c.type;
    args[4] = c.point;
    args[5] = c.number;
    args[7] = f("Tent_trb");
    args[8] = f("Enti_trb");
    // These combo codes go as trimmed text, replacing the digits Head_arg took through codn.
    for (const auto& [index, name] : {std::pair{9, "Ecmp_cbx"}, {11, "Almp_cbx"}, {12, "Alms_cbx"}, {13, "Merc_cbx"}})
        args[index] = f(name).trimmed();
    args[14] = f("Carp_trb");
    args[17] = f("Cuen_trb_tota");
    args[24] = f("Fide_trb");
    // Items 25 to 29 are the subtotal, the two discount figures, the total and Punt_trb; a
    // companion without totals sends "0" for each rather than the main document's amounts.
    for (int i = 25; i <= 29; ++i)
        if (!withTotals)
            args[i] = QStringLiteral("0");
    args[33] = userKey;
    return args;
}

int Grab_cab(const QStringList& args)
{
    // Ejec_ret is given a copy because the caller's list is const.
    QStringList copy = args;
    return int(Valr_dbl(Ejec_ret(QStringLiteral("COMPROBA_ACTU"), copy)).toLongLong());
}

// With a draw, the server draws the number and builds the code around it; without one, number and
// code are used as they stand in args. The result carries the number used, the key written and
// whether the code was already in use.
NewHeader Grab_new(const QStringList& args, const Draw* draw)
{
    // The number, the check of the code and the write are one statement, planned once per
    // connection: it travels with the lock's request, and a taken code writes nothing. A drawn
    // number is eight digits at least, as Nume_drw gives it.
    static const QString sql = [] {
        // Gives "$1, $2, k.comp, $4, $5, k.nume, $7" and so on to $35: the procedure receives the
        // code and number settled in the statement, while $3 and $6 serve only as their raw
        // material.
        QString head;
        for (int i = 1; i <= 35; ++i)
            head += i == 3   ? QStringLiteral(", k.comp")
                    : i == 6 ? QStringLiteral(", k.nume")
                             : (i > 1 ? QStringLiteral(", $") : QStringLiteral("$")) + QString::number(i);
        // After the 35 header items come $36 the draw flag, $37 the point, $38 the entity key, $39
        // the text that follows the number in the code and $40 the greatest length of the number.
        // lpad would cut a longer text to 8, hence the greatest(): 123 becomes 00000123 and
        // 123456789 stays whole. A number that is too long or a code already present falls through
        // the case without else, so the key comes back Null.
        return QStringLiteral(
                   "with n as (select case when $36::int = 1 then abs(->NUMECOMP_ACTU($2::varchar, $4::varchar, $37::varchar, 0, $38::int, 'S'))::text "
                   "end as v), "
                   "d as (select case when $36::int = 1 then lpad(n.v, greatest(8, length(n.v)), '0') else $6::text "
                   "end as nume from n), "
                   "k as (select d.nume, case when $36::int = 1 then coalesce($3::text, '') || d.nume || coalesce($39::text, '') else $3::text "
                   "end as comp from d) "
                   "select k.nume, case when ($36::int = 0 or length(k.nume) <= $40::int) and not exists "
                   "(select 1 from [COMPROBA_PRIN] where [COMPROBA_PRIN].sucu_com = $2::varchar::bpchar and "
                   "[COMPROBA_PRIN].comp_com = k.comp) then ->COMPROBA_ACTU(")
               + head + QStringLiteral(") end from k");
    }();
    NewHeader out;
    // The statement has fixed places for 35 items; another count would shift the five draw
    // parameters that follow.
    if (args.size() != 35)
        return out;
    QList<QVariant> params;
    params.reserve(40);
    // As a function call takes them: an empty value or the word "Null" is Null.
    const auto bound = [](const QString& a) {
        return a.isEmpty() || a == QLatin1String("Null") ? QVariant() : QVariant(a);
    };
    for (const QString& a : args)
        params << bound(a);
    // These must stay in the order $36 to $40. Without a draw the flag is 0, and the statement
    // then skips the length test, so the width of 0 has no effect.
    params << QVariant(draw ? 1 : 0) << bound(draw ? draw->point : QString())
           << bound(draw ? codn(draw->entityKey) : QString()) << QVariant(draw ? draw->codeAfter : QString())
           << QVariant(draw ? draw->width : 0);
    // The statement is prepared under this name, so its text has to be the same on each call; what
    // varies goes in the parameters.
    const Recordset rs = Abre_prp(QStringLiteral("velmor_cabecera"), sql, params);
    if (!rs.isOpen() || rs.eof())
        return out;
    out.number = rs.text(0);
    out.key = int(Valr_dbl(rs.text(1)).toLongLong());
    // No key has two readings, told apart by the length: with a width of 8, a drawn number of 9
    // digits was too long and is not reported as taken, while one of 8 digits is.
    out.taken = out.key <= 0 && (!draw || out.number.size() <= draw->width);
    return out;
}

QString Proc_txt(const QString& script, int key)
{
    // The key is a number the header call returned: its digits are all that enter the text.
    QString text = script;
    // The match is case-sensitive, so "@comp" stays as written.
    text.replace(QStringLiteral("@COMP"), Lite_rgt(key), Qt::CaseSensitive);
    // Scripts may write their texts in double quotes, which SQL reads as identifiers; they become
    // single quotes here. With key 42, a="X" where b=@COMP becomes a='X' where b=42.
    return text.replace(QLatin1Char('"'), QLatin1Char('\''));
}

// A blank script is tested before the key, so having nothing to run is a success even without a
// key; a script that lacks its key is not run and fails.
bool Proc_run(const QString& script, int key)
{
    if (script.trimmed().isEmpty())
        return true;
    if (key <= 0)
        return false;
    return Grab_sql(Proc_txt(script, key));
}

// Every grid goes through filled, so the writers get no blank spare rows. The date may be invalid
// and the type key is 0 when its field holds no number.
docwriters::DocumentParts Part_doc(const DocumentView& v)
{
    docwriters::DocumentParts p;
    p.articles = filled(v.rows(QStringLiteral("Arti_hoj_comp")));
    p.values = filled(v.rows(QStringLiteral("Valo_lvw")));
    p.dueDates = filled(v.rows(QStringLiteral("Venc_hoj")));
    p.related = filled(v.rows(QStringLiteral("Rela_lvw")));
    p.vouchers = filled(v.rows(QStringLiteral("Vouc_lvw")));
    p.applications = filled(v.rows(QStringLiteral("Apli_lvw")));
    p.taxes = filled(v.rows(QStringLiteral("Impu_lvw")));
    // Only the exact text "1" asks for the prices to be updated.
    p.updatePrices = v.field(QStringLiteral("Prec_trb_Actu")) == QLatin1String("1");
    p.primaryState = v.field(QStringLiteral("Eexp_cbx"));
    p.secondaryState = v.field(QStringLiteral("Eexs_cbx"));
    p.area = v.field(QStringLiteral("Atcm_fij"));
    p.entityType = v.field(QStringLiteral("Tent_trb"));
    p.entityCode = v.field(QStringLiteral("Enti_trb"));
    p.currency = v.field(QStringLiteral("Mone_cbx"));
    p.date = presave::viewDate(v.field(QStringLiteral("Fech_trb")));
    p.typeKey = v.field(QStringLiteral("Tcom_rgx")).toInt();
    return p;
}

// One insert per characteristic, stopping at the first that fails. The rows already inserted are
// not undone here, so that is left to the caller. An empty list succeeds.
bool Grab_car(int key, const QList<Characteristic>& chosen)
{
    for (const Characteristic& c : chosen)
        if (!Grab_sql(QStringLiteral("insert into [COMPROBA_CARA] (comp_rgt, scar_rgt, deta_coz) values (%1,%2,%3)")
                          .arg(Lite_rgt(key), Lite_rgt(c.option), Lite_nrm(c.text))))
            return false;
    return true;
}

// The two groups of areas do not overlap, so at most one companion is due. Area "MNV" with 2 spot
// values gives Cash only if their detail is shown; "COV" with 1 application gives Applications.
Related Rela_tip(const QString& area, int spotValues, bool spotDetailShown, int applications)
{
    const QString a = area.trimmed();
    if ((a == QLatin1String("MNV") || a == QLatin1String("PRV") || a == QLatin1String("MNC")) && spotValues > 0
        && spotDetailShown)
        return Related::Cash;
    if ((a == QLatin1String("COV") || a == QLatin1String("PAC")) && applications > 0)
        return Related::Applications;
    return Related::None;
}

QString Rela_tcm(Related kind, const QString& area, const QString& movement)
{
    switch (kind) {
    case Related::Cash:
        return movement.trimmed() == QLatin1String("I") ? QStringLiteral("COC") : QStringLiteral("PAC");
    case Related::Applications:
        // Rela_tip gives Applications for "COV" and "PAC" only, so the second code serves "PAC".
        return area.trimmed() == QLatin1String("COV") ? QStringLiteral("APV") : QStringLiteral("APC");
    case Related::None:
        break;
    }
    return {};
}

bool Tipo_exi(const QString& type)
{
    return !Rspt_sql(QStringLiteral("select [TIPOCOMP_PRIN].tcom_rgt from [TIPOCOMP_PRIN] where "
                                    "[TIPOCOMP_PRIN].tcom_tcm=%1")
                         .arg(Lite_txt(type)))
                .isEmpty();
}

// Sends the same "S" mode as the draw inside Grab_new, here as a call of its own. The answer's
// sign is dropped by eight, and an empty answer stays empty instead of turning into 00000000.
QString Nume_drw(const QString& branch, const QString& type, const QString& point, const QString& entityKey)
{
    QStringList args{branch, type, point, QStringLiteral("0"), codn(entityKey), QStringLiteral("S")};
    const QString drawn = Ejec_ret(QStringLiteral("NUMECOMP_ACTU"), args);
    if (drawn.isEmpty())
        return {};
    return eight(Valr_dbl(drawn).toLongLong());
}

// Unlike Nume_drw it calls with mode "C" and works out the following number itself.
QString Nume_sig(const QString& branch, const QString& type, const QString& point, const QString& entityKey)
{
    QStringList args{branch, type, point, QStringLiteral("0"), codn(entityKey), QStringLiteral("C")};
    const QString highest = Ejec_ret(QStringLiteral("NUMECOMP_ACTU"), args);
    if (highest.isEmpty())
        return {};
    const long long n = Valr_dbl(highest).toLongLong();
    // The highest number is expected as zero or negative: -41 gives 00000042 and 0 gives 00000001.
    // A positive answer yields no proposal.
    return n > 0 ? QString() : eight(-n + 1);
}

// The main document's point passes to the companion only when the type's emis_tcm is 1; otherwise
// the point is empty, and so is the end of the companion's code.
QString Punt_rel(const QString& type, const QString& mainPoint)
{
    const QString emis = Rspt_sql(
        QStringLiteral("select [TIPOCOMP_PRIN].emis_tcm from [TIPOCOMP_PRIN] where [TIPOCOMP_PRIN].tcom_tcm=%1")
            .arg(Lite_txt(type)));
    return Valr_dbl(emis) == Decimal(1) ? mainPoint : QString();
}

// The point comes first because the number is drawn for it, and the code last because it joins all
// three: "PAC", 00000012 and "0001" give "PAC000000120001". If no number is drawn, the number
// stays empty and the code holds just type and point.
Companion Comp_new(const QString& branch, const QString& type, const QString& mainPoint, const QString& entityKey)
{
    Companion c;
    c.type = type;
    c.point = Punt_rel(type, mainPoint);
    c.number = Nume_drw(branch, type, c.point, entityKey);
    c.code = c.type + c.number + c.point;
    return c;
}

// Reads ccte_tcm, the column Cred_ctr signs pending amounts with; 0 marks a type that stays off
// the current account.
int Tipo_cte(const QString& type)
{
    return int(Valr_dbl(Rspt_sql(QStringLiteral("select [TIPOCOMP_PRIN].ccte_tcm from [TIPOCOMP_PRIN] where "
                                                "[TIPOCOMP_PRIN].tcom_tcm=%1")
                                     .arg(Lite_txt(type))))
                   .toLongLong());
}

// Returns the companion's row first, then the main document's, both for the same amount. Cell 6
// holds a debit, cell 7 a credit and cell 11 the document key. With companion sign -1, main sign 1
// and 500 applied, the companion has 500 in cell 7 and the main document 500 in cell 6.
Rows Apli_cmp(const QString& companionType, const QString& mainType, const QString& applied, int companionKey,
              int mainKey, int companionSign, int mainSign)
{
    // A type off the account applies nothing whatever its side: it takes the other one's opposite.
    const bool mainDebit = mainSign != 0 ? mainSign > 0 : companionSign < 0;
    // Relies on mainDebit being settled first. With both signs 0 the main document falls on the
    // credit side and the companion on the debit side.
    const bool ownDebit = companionSign != 0 ? companionSign > 0 : !mainDebit;
    QStringList own(12), main(12);
    own[0] = companionType;
    main[0] = mainType;
    own[4] = main[4] = QStringLiteral("1");
    (ownDebit ? own[6] : own[7]) = applied;
    (mainDebit ? main[6] : main[7]) = applied;
    own[11] = QString::number(companionKey);
    main[11] = QString::number(mainKey);
    return {own, main};
}

Rows Apli_doc(Rows applications, int mainKey)
{
    for (QStringList& r : applications) {
        // Rows from the grid can be shorter than 12 cells; padding them makes cell 11 exist before
        // it is read.
        while (r.size() < 12)
            r << QString();
        // A row without a document key stands for the document being saved and takes its new key;
        // a row that already names a document keeps it.
        if (Valr_dbl(r[11]).isZero())
            r[11] = QString::number(mainKey);
    }
    return applications;
}

// The counterpart of Comp_new for a companion already saved: the parts come from its row. If the
// row is missing or the query fails, the Companion is returned as constructed.
Companion Comp_sav(int key)
{
    Companion c;
    const Recordset rs = Abre_rst(QStringLiteral("select tcom_com, punt_com, nume_com, comp_com from [COMPROBA_PRIN] "
                                                 "where [COMPROBA_PRIN].comp_rgt=%1")
                                      .arg(Lite_rgt(key)));
    if (rs.isOpen() && !rs.eof()) {
        c.type = rs.text(0).trimmed();
        c.point = rs.text(1).trimmed();
        c.number = rs.text(2).trimmed();
        c.code = rs.text(3).trimmed();
    }
    return c;
}

// The link is kept in the main document's detail row and points to the related one, so swapping
// the keys would record it the other way round.
bool Rela_grb(int mainKey, int relatedKey)
{
    return Grab_sql(QStringLiteral("update [COMPROBA_DETA] set comp_rgt_rela=%1 where [COMPROBA_DETA].comp_rgt=%2")
                        .arg(Lite_rgt(relatedKey), Lite_rgt(mainKey)));
}

int Rela_key(int key)
{
    return int(Valr_dbl(Rspt_sql(QStringLiteral("select ") + docwriters::Rela_viv(Lite_rgt(key)))).toLongLong());
}

// Uses the same Rela_viv expression as Rela_key, so that the code and the key refer to the same
// related document.
QString Rela_cod(int key)
{
    return Rspt_sql(QStringLiteral("select COMPROBA_VIEW.comp_com from COMPROBA_VIEW where COMPROBA_VIEW.comp_rgx=")
                    + docwriters::Rela_viv(Lite_rgt(key)));
}

docwriters::DocumentNumber Nume_doc(int key)
{
    docwriters::DocumentNumber n;
    const Recordset rs = Abre_rst(QStringLiteral("select sucu_com, tcom_com, punt_com, nume_com, enti_rgt from "
                                                 "[COMPROBA_PRIN] where [COMPROBA_PRIN].comp_rgt=%1")
                                      .arg(Lite_rgt(key)));
    if (rs.isOpen() && !rs.eof()) {
        n.branch = rs.text(0).trimmed();
        n.type = rs.text(1).trimmed();
        n.point = rs.text(2).trimmed();
        n.number = rs.text(3).trimmed();
        // Null is tested first because its conversion would give "0", which would read as an
        // entity key.
        n.entity = rs.isNull(4) ? QString() : QString::number(rs.field(4).toLongLong());
    }
    return n;
}

bool Comp_exi(int key)
{
    // A key of 0 or less is answered without a query.
    return key > 0
           && !Rspt_sql(QStringLiteral("select comp_rgt from [COMPROBA_PRIN] where [COMPROBA_PRIN].comp_rgt=%1")
                            .arg(Lite_rgt(key)))
                   .isEmpty();
}

} // namespace velmor::docaccept

/*
 * Reads the results of a study request, saves or deletes them, and gathers what their printed
 * sheet needs. Concurrent editing is handled by comparison, not by locking rows: Resu_vis takes
 * fingerprints of the stored results, and the writers Prot_prc, Resu_grb and Resu_eli take them
 * again and compare before touching anything that differs. The request's own results are compared
 * as a whole, the practices one by one through Prac_per. The writers run several statements and
 * open no transaction themselves, so after a false return it is the caller who has to undo those
 * already run.
 */
#include "clinical/studies/logic/studyresults.h"

#include "clinical/patients/logic/patients.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

#include <QHash>

namespace velmor {

namespace {

// A smalldatetime written by the server holds the minute.
const QString Now = QStringLiteral("date_trunc('minute', localtimestamp)");

QString key(int request) { return Lite_rgt(request); }

// The lookups by number all go through here, so that they compare the same form of the number.
QString requestOf(const QString& number) { return Lite_txt(Estu_num(number)); }

// The practices' fingerprints: what a writer saw of each result, plain and rich.
const QString PracticePrints =
    QStringLiteral("select secu_esp, md5(coalesce(resu_esp, '') || chr(1) || coalesce(resu_esp_rtfs, '')) "
                   "from [ESTUDIOS_PRAC] where [ESTUDIOS_PRAC].estu_rgt = %1 order by secu_esp");

// The request's own results: the model, the general result, the values and the images.
const QString OwnPrint = QStringLiteral(
    "select md5(coalesce((select coalesce(mres_esd, '') || chr(1) || coalesce(resu_esd, '') || chr(1) "
    "|| coalesce(resu_esd_rtfs, '') from [ESTUDIOS_DETA] where [ESTUDIOS_DETA].estu_rgt = %1), '') || chr(2) "
    "|| coalesce((select string_agg(para_esr || chr(1) || coalesce(text_esr, ''), chr(1) order by para_esr) "
    "from [ESTUDIOS_RESU] where [ESTUDIOS_RESU].estu_rgt = %1), '') || chr(2) "
    "|| coalesce((select string_agg(secu_esi || ':' || md5(coalesce(imag_esi, ''::bytea)) || ':' "
    "|| coalesce(arch_esi, ''), chr(1) order by secu_esi) from [ESTUDIOS_IMAG] "
    "where [ESTUDIOS_IMAG].estu_rgt = %1), ''))");

// Shared by the writers for every fingerprint conflict, over a practice or over the request's own
// results.
QString changedElsewhere()
{
    return QStringLiteral("Los Resultados del Estudio Fueron Modificados por Otro Usuario Mientras se Editaban, "
                          "Vuelva a Abrirlo !!");
}

// Lets a writer set the message and leave in one statement. The pointer may be null. A writer that
// returns false without coming through here leaves the message untouched, which is how a failed
// statement differs from a refusal.
bool refused(QString* refusal, const QString& why)
{
    if (refusal)
        *refusal = why;
    return false;
}

} // namespace

// The detail, professional and patient are inner joins: a request lacking any of them comes back
// with found false, just as an unknown number or a query that did not open does.
StudyRequest Resu_est(const QString& number)
{
    StudyRequest r;
    Recordset rs = Abre_rst(
        QStringLiteral("select e.estu_rgt, e.estu_est, e.fech_est, f.prof_prf, f.nomb_prf, p.paci_rgt, p.paci_pac, "
                       "p.nomb_pac, d.mres_esd, d.resu_esd, d.resu_esd_rtfs from [ESTUDIOS_PRIN] e "
                       "inner join [ESTUDIOS_DETA] d on d.estu_rgt = e.estu_rgt "
                       "inner join [PROFESIO_PRIN] f on f.prof_rgt = e.prof_rgt "
                       "inner join [PACIENTE_PRIN] p on p.paci_rgt = e.paci_rgt where e.estu_est = %1")
            .arg(requestOf(number)));
    if (!rs.isOpen() || rs.eof())
        return r;
    r.found = true;
    r.key = rs.field(0).toInt();
    r.number = rs.field(1).toString().trimmed();
    r.date = rs.field(2).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    r.professionalCode = rs.field(3).toString();
    r.professionalName = rs.field(4).toString();
    r.patientKey = rs.field(5).toInt();
    r.patientCode = rs.field(6).toString();
    r.patientName = rs.field(7).toString();
    r.model = rs.field(8).toString();
    r.result = rs.field(9).toString();
    r.richText = rs.field(10).toString();
    return r;
}

// A practice line whose code is no longer in the practices table is still listed, with its own
// detail text as the whole name.
QList<ResultPractice> Resu_prc(const QString& number)
{
    QList<ResultPractice> list;
    Recordset rs = Abre_rst(QStringLiteral("select p.secu_esp, p.prac_esp, coalesce(r.nomb_pra, '') || "
                                           "coalesce(p.deta_esp, ''), p.resu_esp_rtfs from [ESTUDIOS_PRIN] e "
                                           "inner join [ESTUDIOS_PRAC] p on p.estu_rgt = e.estu_rgt "
                                           "left outer join [PRACTICA_PRIN] r on r.prac_pra = p.prac_esp "
                                           "where e.estu_est = %1 order by p.secu_esp")
                                .arg(requestOf(number)));
    for (; rs.isOpen() && !rs.eof(); rs.moveNext())
        list.append({rs.field(0).toInt(), rs.field(1).toString(), rs.field(2).toString(), rs.field(3).toString()});
    return list;
}

// Starts from the model's parameters and hangs the request's values on them. The conditions on the
// values belong to the join and not to the "where", so a parameter without a stored value is
// listed with an empty one. Values stored under a different model do not match and are left out.
QList<ModelValue> Resu_par(const QString& number, const QString& model)
{
    QList<ModelValue> list;
    if (model.isEmpty())
        return list;
    Recordset rs = Abre_rst(QStringLiteral("select m.para_mrp, m.nomb_mrp, r.text_esr from [MODEREST_PARA] m "
                                           "left outer join [ESTUDIOS_RESU] r on r.mres_esr = m.mres_mrp "
                                           "and r.para_esr = m.para_mrp and r.estu_rgt = (select estu_rgt "
                                           "from [ESTUDIOS_PRIN] where [ESTUDIOS_PRIN].estu_est = %2) "
                                           "where m.mres_mrp = %1 order by m.orde_mrp, m.para_mrp")
                                .arg(Lite_txt(model), requestOf(number)));
    for (; rs.isOpen() && !rs.eof(); rs.moveNext())
        list.append({rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString()});
    return list;
}

QList<StudyImage> Resu_img(int request)
{
    QList<StudyImage> images;
    Recordset rs = Abre_rst(QStringLiteral("select secu_esi, arch_esi, nomb_esi, imag_esi from [ESTUDIOS_IMAG] "
                                           "where [ESTUDIOS_IMAG].estu_rgt = %1 order by secu_esi")
                                .arg(key(request)));
    for (; rs.isOpen() && !rs.eof(); rs.moveNext())
        images.append({rs.field(0).toInt(), rs.field(1).toString(), rs.field(2).toString(), rs.field(3).toByteArray()});
    return images;
}

// Fingerprints belong with the texts the user is shown. Taken after those texts were read, they
// would already include a change made in between, and the later comparison could not notice it.
// The control characters placed between the hashed parts keep a text moved from one field to the
// next from giving the same print.
ResultsSeen Resu_vis(int request)
{
    ResultsSeen seen;
    seen.request = request;
    for (Recordset rs = Abre_rst(PracticePrints.arg(key(request))); rs.isOpen() && !rs.eof(); rs.moveNext())
        seen.practices.insert(rs.field(0).toInt(), rs.field(1).toString());
    // One print covers the model, the general result, the values and the images, so a change in
    // any of them counts as a change of all.
    seen.own = Rspt_sql(OwnPrint.arg(key(request)));
    return seen;
}

// Walks the practices that exist now. One added since the reading has no earlier print and is
// reported as changed; one removed since is not reported.
QList<int> Resu_cmb(const ResultsSeen& seen)
{
    const ResultsSeen now = Resu_vis(seen.request);
    QList<int> changed;
    for (auto it = now.practices.cbegin(); it != now.practices.cend(); ++it)
        if (seen.practices.value(it.key()) != it.value())
            changed.append(it.key());
    return changed;
}

// Decides for one practice row what a writer may do. With the same print then and now the answer
// is Write. With "aa" seen and "bb" stored it is Refuse if the user edited the row, as one of the
// two texts would be lost, and Keep if he did not. A row missing from either reading is treated as
// changed.
PracticeWrite Prac_per(const ResultsSeen& seen, const ResultsSeen& now, int sequence, bool changedHere)
{
    // A practice added to the request after the reading was never seen: it is another's.
    const bool untouched = seen.practices.contains(sequence) && now.practices.contains(sequence)
                           && now.practices.value(sequence) == seen.practices.value(sequence);
    if (untouched)
        return PracticeWrite::Write;
    return changedHere ? PracticeWrite::Refuse : PracticeWrite::Keep;
}

// Copies the protocol's results into the plain text of the chosen practices. The rows are all
// checked before the first is written, so a conflict on the last one leaves the others as they
// were.
bool Prot_prc(const ResultsSeen& seen, const QStringList& practices, const QList<ProtocolLine>& lines, QString* refusal)
{
    const QString k = key(seen.request);
    // Kept by sequence and not by code alone: a practice requested twice has two rows, and both
    // receive the same text.
    QList<QPair<int, QString>> rows; // sequence, practice code
    for (Recordset rs = Abre_rst(QStringLiteral("select secu_esp, prac_esp from [ESTUDIOS_PRAC] "
                                                "where [ESTUDIOS_PRAC].estu_rgt = %1 order by secu_esp")
                                     .arg(k));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        if (practices.contains(rs.field(1).toString()))
            rows.append({rs.field(0).toInt(), rs.field(1).toString()});
    const ResultsSeen now = Resu_vis(seen.request);
    // Passing true makes any difference a refusal: the protocol is about to replace the text, so
    // there is no row to leave quietly alone.
    for (const auto& [sequence, code] : rows)
        if (Prac_per(seen, now, sequence, true) != PracticeWrite::Write)
            return refused(refusal, changedElsewhere());
    for (const auto& [sequence, code] : rows) {
        // Every line starts with its own break, so the text opens with one:
        // "\r\nUrea:30\r\nGlucosa:90".
        QString text;
        for (const ProtocolLine& l : lines)
            if (l.practice == code)
                text += QStringLiteral("\r\n") + l.name + QLatin1Char(':') + l.result;
        // The empty text (not Null) marks a practice the protocol holds without results.
        const QString literal = text.isEmpty() ? QStringLiteral("''") : Lite_txt(text);
        // The rich text stays as it is, but the fingerprint covers both texts. A form that read
        // the practice before this update will therefore find it changed if its user edited that
        // same practice.
        if (!Grab_sql(QStringLiteral("update [ESTUDIOS_PRAC] set resu_esp = %3 "
                                     "where [ESTUDIOS_PRAC].estu_rgt = %1 and [ESTUDIOS_PRAC].secu_esp = %2")
                          .arg(k, Lite_num(sequence), literal)))
            return false;
    }
    return true;
}

// Gives the message of the first text that is too long, or an empty one when all fit; 255
// characters pass and 256 do not. Resu_grb does not call it, so it has to be asked before the
// save.
QString Resu_ref(const StudyResults& results)
{
    for (const ModelValue& v : results.values)
        if (v.value.size() > 255)
            return QStringLiteral("El Valor del Parámetro ") + v.name
                   + QStringLiteral(" no Puede Tener Más de 255 "
                                    "Caracteres !!");
    for (const StudyImage& i : results.images)
        if (i.path.size() > 255)
            return QStringLiteral("La Ruta de la Imagen %1 no Puede Tener Más de 255 Caracteres !!").arg(i.slot);
    return QString();
}

// Saves everything the results form holds. The checks of the request's own results and of the
// model's parameters come before the first update, but a practice can still refuse after the
// detail row has been written, so any false return calls for the whole save to be undone.
bool Resu_grb(const StudyResults& results, const ResultsSeen& seen, const QString& user, QString* refusal)
{
    const QString k = key(results.request);
    const ResultsSeen now = Resu_vis(results.request);
    // Checked even if the user edited nothing but a practice, because the general result, the
    // values and the images are rewritten below from what the form holds and would put old
    // contents back over newer ones.
    if (now.own != seen.own)
        return refused(refusal, changedElsewhere());
    // The values go in under their parameters' codes: a model renumbered since the grid was
    // filled would file them under parameters that now mean something else.
    if (!results.values.isEmpty()) {
        Recordset rs = Abre_rst(QStringLiteral("select para_mrp, nomb_mrp from [MODEREST_PARA] "
                                               "where [MODEREST_PARA].mres_mrp = ")
                                + Lite_txt(results.model));
        // Without the list of parameters the check cannot be made. This leaves without a message,
        // so that the user is not told of a change nobody established.
        if (!rs.isOpen())
            return false;
        QHash<QString, QString> names;
        for (; !rs.eof(); rs.moveNext())
            names.insert(rs.field(0).toString().trimmed(), rs.field(1).toString().trimmed());
        // Code and name must both match: if code "02" was "Urea" in the grid and is "Glucosa" now,
        // the save is refused. A parameter merely added to the model does not stop it, as the
        // check covers just the values handed in.
        for (const ModelValue& v : results.values)
            if (const auto it = names.constFind(v.code.trimmed()); it == names.cend() || *it != v.name.trimmed())
                return refused(refusal,
                               QStringLiteral("Los Parámetros del Modelo de Resultado Fueron Modificados por "
                                              "Otro Usuario Mientras se Editaban, Vuelva a Abrir el Estudio !!"));
    }
    // Used for the detail row and again for every value, so that the two name the same model;
    // Resu_par finds the values by it.
    const QString model = Lite_txt(results.model);
    if (!Grab_sql(
            QStringLiteral("update [ESTUDIOS_DETA] set mres_esd = %2, resu_esd = %3, resu_esd_rtfs = %4 "
                           "where [ESTUDIOS_DETA].estu_rgt = %1")
                .arg(k, model, Lite_txt(Norm_txt(results.plain, QStringLiteral("xxNxx"))), Lite_txt(results.richText))))
        return false;
    for (const PracticeResult& p : results.practices) {
        // A result the user did not touch is not written again: the laboratory protocol may have
        // copied its results into the practice's plain text, which rewriting it would undo.
        if (!p.changed)
            continue;
        // A row another writer changed since it was read keeps what that writer stored.
        const PracticeWrite how = Prac_per(seen, now, p.sequence, p.changed);
        // The user's text and the other writer's cannot both be kept, so the save stops here
        // instead of choosing one.
        if (how == PracticeWrite::Refuse)
            return refused(refusal, changedElsewhere());
        if (how == PracticeWrite::Keep)
            continue;
        // The user and the time are stamped per practice, so a row passed over above keeps the
        // name of whoever entered its result.
        if (!Grab_sql(QStringLiteral("update [ESTUDIOS_PRAC] set resu_esp = %3, resu_esp_rtfs = %4, "
                                     "usua_esp_resu = %5, fech_esp_resu = %6 "
                                     "where [ESTUDIOS_PRAC].estu_rgt = %1 and [ESTUDIOS_PRAC].secu_esp = %2")
                          .arg(k, Lite_num(p.sequence), Lite_txt(Norm_txt(p.plain, QStringLiteral("xxNxx"))),
                               Lite_txt(p.richText), Lite_txt(user), Now)))
            return false;
    }
    // The values are replaced as a set. Deleting without regard to the model also clears those
    // left from one chosen earlier, and an empty list leaves the request with no values.
    if (!Elim_sql(QStringLiteral("delete from [ESTUDIOS_RESU] where [ESTUDIOS_RESU].estu_rgt = ") + k))
        return false;
    for (const ModelValue& v : results.values)
        if (!Grab_sql(QStringLiteral("insert into [ESTUDIOS_RESU] (estu_rgt, mres_esr, para_esr, text_esr) "
                                     "values (%1, %2, %3, %4)")
                          .arg(k, model, Lite_txt(v.code), Lite_nrm(v.value))))
            return false;
    // The images are replaced as a set too: the list has to carry each picture that is to remain,
    // bytes included, even those the user did not touch.
    if (!Elim_sql(QStringLiteral("delete from [ESTUDIOS_IMAG] where [ESTUDIOS_IMAG].estu_rgt = ") + k))
        return false;
    // The bytes travel as a bound parameter, with no need to be written out as a literal in the
    // statement. An empty path or name is stored as Null.
    for (const StudyImage& i : results.images)
        if (!Grab_prm(QStringLiteral("insert into [ESTUDIOS_IMAG] (estu_rgt, secu_esi, arch_esi, nomb_esi, imag_esi) "
                                     "values ($1, $2, $3, $4, $5)"),
                      {results.request, i.slot, i.path.isEmpty() ? QVariant() : QVariant(i.path),
                       i.name.isEmpty() ? QVariant() : QVariant(i.name), i.bytes}))
            return false;
    // Who entered the results and when stay theirs through a save that changed none of them.
    if (Rspt_sql(OwnPrint.arg(k)) == now.own)
        return true;
    // Reached when the print differs after the rewriting, which is why the comparison has to
    // follow the last insert. Practices are not part of that print: a save that changed one
    // practice alone stamps its row and leaves this stamp as it was.
    return Grab_sql(QStringLiteral("update [ESTUDIOS_DETA] set usua_esd_resu = %2, fech_esd_resu = %3 "
                                   "where [ESTUDIOS_DETA].estu_rgt = %1")
                        .arg(k, Lite_txt(user), Now));
}

// Empties the results but keeps the request, its practice rows and the chosen model. A change in
// the request's own results refuses the whole deletion, whereas a changed practice is merely
// passed over.
bool Resu_eli(const ResultsSeen& seen, QString* refusal)
{
    const QString k = key(seen.request);
    const ResultsSeen now = Resu_vis(seen.request);
    if (now.own != seen.own)
        return refused(refusal, changedElsewhere());
    if (!Grab_sql(QStringLiteral("update [ESTUDIOS_DETA] set resu_esd = Null, resu_esd_rtfs = Null, "
                                 "usua_esd_resu = Null, fech_esd_resu = Null where [ESTUDIOS_DETA].estu_rgt = ")
                  + k))
        return false;
    // Only the practices' results the user saw go: one stored meanwhile by another writer stays.
    for (auto it = seen.practices.cbegin(); it != seen.practices.cend(); ++it) {
        // With false as the last argument a conflict answers Keep, never Refuse, so one practice
        // changed elsewhere does not stop the rest. Practices added since the reading are not in
        // the list walked here and are left alone.
        if (Prac_per(seen, now, it.key(), false) != PracticeWrite::Write)
            continue;
        if (!Grab_sql(QStringLiteral("update [ESTUDIOS_PRAC] set resu_esp = Null, resu_esp_rtfs = Null, "
                                     "usua_esp_resu = Null, fech_esp_resu = Null "
                                     "where [ESTUDIOS_PRAC].estu_rgt = %1 and [ESTUDIOS_PRAC].secu_esp = %2")
                          .arg(k, Lite_num(it.key()))))
            return false;
    }
    // The images are deleted only once the values are gone; a failure of either makes the result
    // false.
    return Elim_sql(QStringLiteral("delete from [ESTUDIOS_RESU] where [ESTUDIOS_RESU].estu_rgt = ") + k)
           && Elim_sql(QStringLiteral("delete from [ESTUDIOS_IMAG] where [ESTUDIOS_IMAG].estu_rgt = ") + k);
}

// Fetches the sheet in one row and shares it out by column position: 0 to 10 describe the request,
// 11 to 34 the patient, 35 is the model and 36 the template's bytes. A column added to or taken
// from the select moves every index after it, here and in whatever reads the two lists by
// position.
ResultSheet Resu_hoj(const QString& number, const QDate& today)
{
    ResultSheet s;
    // A request whose user or patient detail is gone still prints what it has.
    Recordset rs = Abre_rst(
        QStringLiteral(
            "select e.estu_est, e.fech_est, f.prof_prf, f.nomb_prf, u.usua_usu, u.nomb_usu, g.diag_dia, g.nomb_dia, "
            "e.diag_est_pres, d.deta_esd, d.deta_esd_rtfs, "
            "p.paci_pac, p.nomb_pac, pd.fech_pad_cons, pd.dire_pad, pd.cpos_pad, pd.loca_pad, pd.pcia_pad, "
            "pd.mail_pad, pd.tele_pad, pd.cont_pad, o.obra_obr, o.nomb_obr, pl.plan_obp, pl.nomb_obp, p.afil_pac, "
            "t.tdoc_tdc, t.nomb_tdc, p.ndoc_pac, pd.fech_pad_naci, pd.sexo_pad, c.esta_civ, c.nomb_civ, "
            "pd.ocup_pad, pd.obse_pad, d.mres_esd, m.xlts_mre "
            "from [ESTUDIOS_PRIN] e inner join [ESTUDIOS_DETA] d on d.estu_rgt = e.estu_rgt "
            "inner join [PACIENTE_PRIN] p on p.paci_rgt = e.paci_rgt "
            "left outer join [PACIENTE_DETA] pd on pd.paci_rgt = p.paci_rgt "
            "left outer join [MODEREST_PRIN] m on m.mres_mre = d.mres_esd "
            "left outer join [OBRASOCI_PRIN] o on o.obra_rgt = p.obra_rgt "
            "left outer join [OBRASOCI_PLAN] pl on pl.obra_rgt = p.obra_rgt and pl.plan_obp = p.plan_pac "
            "left outer join [TIPODOCU_PRIN] t on t.tdoc_tdc = p.tdoc_pac "
            "left outer join [ESTCIVIL_PRIN] c on c.esta_civ = pd.esta_pad "
            "left outer join [DIAGNOST_PRIN] g on g.diag_rgt = e.diag_rgt "
            "inner join [PROFESIO_PRIN] f on f.prof_rgt = e.prof_rgt "
            "left outer join [USUARIOS_PRIN] u on u.usua_usu = e.usua_est where e.estu_est = %1")
            .arg(requestOf(number)));
    if (!rs.isOpen() || rs.eof())
        return s;
    s.found = true;
    for (int i = 0; i <= 10; ++i)
        s.request << rs.text(i);
    for (int i = 11; i <= 34; ++i) {
        // Inserted just ahead of column 30, so the patient's list has 25 entries for 24 columns:
        // the birth date is at 18, the age at 19, and the rest sit one place further on than their
        // columns suggest. The date comes from the caller, so the sheet can be made for a day
        // other than the current one.
        if (i == 30) // after the birth date: the age at today
            s.patient << QVariant(Edad_fnc(rs.text(29).left(10), today));
        s.patient << QVariant(rs.text(i));
    }
    s.model = rs.field(35).toString();
    s.templateBytes = rs.field(36).toByteArray();
    // A second query, made with the model just read; a request without a model gets no parameters.
    for (const ModelValue& v : Resu_par(number, s.model))
        s.parameters.append({v.code, v.name, v.value});
    return s;
}

// True only for a stored value that reads exactly "1"; any other answer counts as no.
bool Prof_imp(const QString& professional)
{
    return Rspt_sql(QStringLiteral("select impr_prf_estu from [PROFESIO_PRIN] where [PROFESIO_PRIN].prof_prf = ")
                    + Lite_txt(professional))
           == QStringLiteral("1");
}

} // namespace velmor

/*
 * Decides whether a document may be confirmed. Comp_ctr packs the form's lists into text, sends
 * them with the header fields to the server's ControlaComprobante, and shows the refusal it
 * answers. A refusal for lack of authorisation can be lifted through Soli_aut, which waits for
 * another user's grant. A new document then passes the stock, repeated value, application and
 * credit checks in turn, each run only while the verdict is still true. The activity window opened
 * on the way is closed on both exits.
 */
#include "documents/docform/logic/presavecontrol.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "documents/docform/logic/creditcheck.h"
#include "documents/docform/logic/documentposting.h"

namespace velmor::presave {

using docwriters::Cell;
using docwriters::Pqt_cel;
using docwriters::Pqt_num;
using docwriters::Pqt_row;
using docwriters::Rows;

namespace {

// The numeric reading of a code as the combo readers give it: digits, or Null for none.
QVariant codn(const QString& code)
{
    // Lite_rgt writes a blank code as the word "Null" for use in SQL text; as a procedure argument
    // it has to be a real null, not that word.
    const QString digits = Lite_rgt(code);
    return digits == QLatin1String("Null") ? QVariant() : QVariant(digits);
}

QVariant textOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

QVariant keyOrNull(const QString& text) { return codn(text); }

constexpr int StockPacketLimit = 1960;

} // namespace

// Without an activity hook installed the call does nothing, so the checks also run where there is
// no window.
void activity(const QString& mode, const QString& line)
{
    if (frameHooks().activity)
        frameHooks().activity(mode, line);
}

QDate viewDate(const QString& text)
{
    const auto reading = readDate(text.trimmed());
    return reading ? reading->date : QDate();
}

QString Pqt_venc(const Rows& dueDates)
{
    QString packet;
    // A row whose date does not read is left out, which also drops the grid's empty rows and a
    // heading.
    for (const QStringList& r : dueDates)
        if (viewDate(Cell(r, 1)).isValid())
            packet += Pqt_row({Pqt_num(Cell(r, 2))});
    return packet;
}

QString Pqt_tval(const Rows& values, const Rows& spotValues)
{
    QString packet;
    // Both lists feed one packet, so a type used in the two of them is sent once.
    for (const Rows* list : {&values, &spotValues})
        for (const QStringList& r : *list) {
            const QString entry = Pqt_row({Pqt_cel(Cell(r, 1))});
            // Whole entries are compared: a type must not hide behind a longer one that holds it.
            if (!Cell(r, 1).isEmpty() && !packet.contains(entry))
                packet += entry;
        }
    return packet;
}

QString Pqt_vaco(const Rows& spotValues)
{
    QString packet;
    for (const QStringList& r : spotValues)
        packet += Pqt_row({Pqt_num(Cell(r, 10))});
    return packet;
}

QString Pqt_rela(const Rows& related)
{
    QString packet;
    for (const QStringList& r : related)
        packet += Pqt_row({Pqt_cel(Cell(r, 9))});
    return packet;
}

QString Pqt_vouc(const Rows& vouchers)
{
    QString packet;
    for (const QStringList& r : vouchers)
        packet += Pqt_row({Pqt_cel(Cell(r, 4))});
    return packet;
}

QString Pqt_cuen(const Rows& entryLines)
{
    QString packet;
    for (const QStringList& r : entryLines) {
        // Each side is rounded to cents before subtracting, so the net is the difference of the
        // amounts in cents: 10.004 and 0.006 give 10.00 - 0.01 = 9.99, while rounding only the
        // difference 9.998 would give 10.00.
        const Decimal net = Valr_mon(Cell(r, 5)).rounded(2) - Valr_mon(Cell(r, 6)).rounded(2);
        packet += Pqt_row({Pqt_cel(Cell(r, 2)), Pqt_num(net.toString())});
    }
    return packet;
}

// A row counts once when at least one of its cells holds more than spaces, so the grid's spare
// rows add nothing.
int Arti_cnt(const Rows& articles)
{
    int count = 0;
    for (const QStringList& r : articles) {
        bool filled = false;
        for (const QString& cell : r)
            filled = filled || !cell.trimmed().isEmpty();
        count += filled ? 1 : 0;
    }
    return count;
}

// Writes the request, then one AUTORIZA_USUA row with its message for each authoriser, and finally
// polls the request's grant date. The grant is recognised by that date being filled, whoever sets
// it.
bool Soli_aut(const QString& authorisersSql, const QString& subject, const QString& detail, const Context& context)
{
    const int request = Rspt_sql(QStringLiteral("insert into [AUTORIZA_PRIN] (usua_rgt_soli, fech_aut_soli) "
                                                "values (%1, now()) returning auto_rgt")
                                     .arg(Lite_rgt(context.userKey)))
                            .toInt();
    // Without a key there is no request to tie the recipients to or to poll.
    if (request == 0)
        return false;
    for (Recordset rs = Abre_rst(authorisersSql); !rs.eof(); rs.moveNext()) {
        const int recipient = rs.field(QStringLiteral("usua_rgt")).toInt();
        // The message goes first because its key is stored in the recipient's row; without a
        // message function the row is still written, with key 0.
        const int message = context.message ? context.message(recipient, subject, detail, request) : 0;
        if (!Grab_sql(QStringLiteral("insert into [AUTORIZA_USUA] (auto_rgt, usua_rgt, mens_rgt) values (%1, %2, %3)")
                          .arg(Lite_num(request), Lite_rgt(recipient), Lite_num(message))))
            return false;
    }
    const QString granted = QStringLiteral("select [AUTORIZA_PRIN].fech_aut_auto from [AUTORIZA_PRIN] "
                                           "where [AUTORIZA_PRIN].auto_rgt=%1")
                                .arg(Lite_num(request));
    // The read comes before each question: a grant made meanwhile is seen at the next read.
    bool found = false;
    int answer = Answer::Ok;
    do {
        found = !Rspt_sql(granted).isEmpty();
        answer = Mens_box(QStringLiteral("Desea Chequear el Estado de su Solicitud ??"), MB::OkCancel);
    } while (answer == Answer::Ok && !found);
    // This last read decides, not `found` or the button pressed: a grant made while the final
    // question was open counts even when the user cancels.
    return !Rspt_sql(granted).isEmpty();
}

QStringList Pqt_exis(const Rows& articles, const QString& primaryState, const QString& secondaryState)
{
    // Splits the article lines into several packets between rows, never inside one, so each packet
    // can be checked by its own server call.
    QStringList packets;
    QString packet;
    for (const QStringList& r : articles) {
        // A line with neither of the two cells filled has no stock to check and is not sent.
        if (Cell(r, 15).trimmed().isEmpty() && Cell(r, 16).trimmed().isEmpty())
            continue;
        packet += Pqt_row({Pqt_cel(Cell(r, 2)), Pqt_num(Cell(r, 4)), Pqt_cel(Cell(r, 15)), Pqt_cel(primaryState),
                           Pqt_cel(Cell(r, 16)), Pqt_cel(secondaryState), docwriters::Pqt_trz(Cell(r, 24))});
        // The size is tested after the row is added, so a packet may pass the limit by part of its
        // last row: 1950 characters plus a row of 60 is closed at 2010.
        if (packet.size() > StockPacketLimit) {
            packets << packet;
            packet.clear();
        }
    }
    // The last packet rarely reaches the limit and would be lost without this; an empty one is not
    // sent.
    if (!packet.isEmpty())
        packets << packet;
    return packets;
}

// Silence from the server means approval. The answers of all packets are joined before anything is
// shown, so the user gets one message for the whole document rather than one per packet.
bool Exis_ctr(int typeKey, const QDate& date, const Rows& articles, const QString& primaryState,
              const QString& secondaryState)
{
    activity(QString(), QStringLiteral("Existencias"));
    QString answers;
    for (const QString& packet : Pqt_exis(articles, primaryState, secondaryState)) {
        QStringList args{Lite_rgt(typeKey), date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString(),
                         packet};
        answers += Ejec_ret(QStringLiteral("ExisCntr"), args);
    }
    if (answers.isEmpty())
        return true;
    Mens_box(answers, MB::Critical);
    return false;
}

bool Repe_ctr(const Rows& values)
{
    activity(QString(), QStringLiteral("Valores"));
    // Keys are framed by commas so that only whole ones match: after type "CH" with number "123"
    // the text is ",CH123,", and a search for ",CH12," finds nothing.
    QString seen = QStringLiteral(",");
    bool result = true;
    for (const QStringList& r : values) {
        // Values without a number cannot be told apart, so several of them are not a repetition.
        if (Cell(r, 5).isEmpty())
            continue;
        const QString key = Cell(r, 1) + Cell(r, 5);
        if (seen.contains(QLatin1Char(',') + key + QLatin1Char(','))) {
            Mens_box(Cell(r, 1) + QLatin1Char(' ') + Cell(r, 5) + QStringLiteral(" Se Encuentra Repetido !!"),
                     MB::Critical);
            // The walk goes on after a repetition so that the remaining ones are shown as well.
            result = false;
        }
        seen += key + QLatin1Char(',');
    }
    return result;
}

// Runs the server's check for every action and the local checks for new documents only. The
// verdict starts true and can be restored once, by a granted authorisation; after that the local
// checks can only turn it false.
bool Comp_ctr(DocumentView& view, const QString& action, const Context& context)
{
    bool verdict = true;
    // The window opens while the server checks: showing it costs about as much as the check. An
    // entry rebuilt first looks its accounts up line by line, and the window is open for that.
    const auto open = [] {
        activity(QStringLiteral("I"), QStringLiteral("Control Previo a la Incorporación del Comprobante"));
    };
    const bool openFirst = context.rebuildEntry && Asie_req(view);
    if (openFirst)
        open();
    const QString venc = Pqt_venc(view.rows(QStringLiteral("Venc_hoj")));
    const QString tval = Pqt_tval(view.rows(QStringLiteral("Valo_lvw")), view.rows(QStringLiteral("Vaco_lvw")));
    const QString vaco = Pqt_vaco(view.rows(QStringLiteral("Vaco_lvw")));
    const QString rela = Pqt_rela(view.rows(QStringLiteral("Rela_lvw")));
    const QString vouc = Pqt_vouc(view.rows(QStringLiteral("Vouc_lvw")));
    // The entry lines are packed after this call because it fills "Cuen_lvw"; read any earlier,
    // they would be those of the previous entry.
    if (context.rebuildEntry)
        context.rebuildEntry(view);
    const QString cuen = Pqt_cuen(view.rows(QStringLiteral("Cuen_lvw")));

    const QDate date = viewDate(view.field(QStringLiteral("Fech_trb")));
    // The arguments go by position, so their order is part of the agreement with the procedure.
    // Blank fields and empty packets go as null, and the date as yyyy-MM-dd whatever the form
    // shows.
    const QList<QVariant> args{action,
                               keyOrNull(view.field(QStringLiteral("Comp_rgx"))),
                               keyOrNull(view.field(QStringLiteral("Tcom_rgx"))),
                               textOrNull(view.field(QStringLiteral("Emis_trb"))),
                               textOrNull(view.field(QStringLiteral("Nume_trb"))),
                               textOrNull(view.field(QStringLiteral("Tent_trb"))),
                               keyOrNull(view.field(QStringLiteral("Enti_rgx"))),
                               date.isValid() ? QVariant(date.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant(),
                               Lite_num(view.field(QStringLiteral("Tota_trb"))),
                               codn(view.field(QStringLiteral("List_cbx"))),
                               codn(view.field(QStringLiteral("Cond_cbx"))),
                               textOrNull(view.field(QStringLiteral("Mone_cbx"))),
                               codn(view.field(QStringLiteral("Almp_cbx"))),
                               codn(view.field(QStringLiteral("Alms_cbx"))),
                               textOrNull(venc),
                               textOrNull(tval),
                               textOrNull(vaco),
                               textOrNull(rela),
                               textOrNull(vouc),
                               textOrNull(cuen),
                               QString::number(Arti_cnt(view.rows(QStringLiteral("Arti_hoj_comp")))),
                               keyOrNull(context.userKey)};
    // The callback opens the window unless it was already opened for the rebuilding, so it opens
    // once in either case.
    const Recordset check = Ejec_rst(QStringLiteral("ControlaComprobante"), args, [&] {
        if (!openFirst)
            open();
    });
    // A check that could not run counts as a refusal. This exit skips the end of the method, so it
    // closes the window itself.
    if (!check.isOpen()) {
        activity(QStringLiteral("F"), QString());
        return false;
    }
    // The first column carries the refusal text; no row or an empty text means the document is
    // accepted.
    const QString error = check.eof() ? QString() : check.text(0);
    if (!error.isEmpty()) {
        Mens_box(error, MB::Critical);
        verdict = false;
    }
    // Only a refusal holding this exact wording can be lifted by an authoriser, so the match
    // depends on the server's text, capitals included. Other refusals stand.
    if (error.contains(QLatin1String("No Autorizado"))) {
        const QString authorisers =
            QStringLiteral("select [USUARIOS_PRIN].usua_rgt, [USUARIOS_PRIN].usua_usu from [TIPOCOMP_USUA] inner "
                           "join [USUARIOS_PRIN] on [USUARIOS_PRIN].usua_rgt=[TIPOCOMP_USUA].usua_rgt where "
                           "[TIPOCOMP_USUA].tcom_rgt=%1")
                .arg(Lite_rgt(view.field(QStringLiteral("Tcom_rgx"))));
        const QString detail = QLatin1Char('(') + view.field(QStringLiteral("Enti_trb")) + QStringLiteral(") ")
                               + view.field(QStringLiteral("Nomb_trb_enti")) + QStringLiteral("\r\nNúmero : ")
                               + view.field(QStringLiteral("Nume_trb")) + QStringLiteral("\r\nImporte : ")
                               + view.field(QStringLiteral("Tota_trb"));
        // A grant only lifts the server's refusal; a new document still has to pass the checks
        // below.
        if (Soli_aut(authorisers, QStringLiteral("Autorización de Acceso a Tipo de Comprobante"), detail, context))
            verdict = true;
    }

    if (view.action() == QLatin1String("Nuevo")) {
        // The stock check runs only when "Exis_trb" holds a value other than zero, which spares
        // the server calls for documents that do not ask for it.
        if (verdict && !Valr_dbl(view.field(QStringLiteral("Exis_trb"))).isZero())
            verdict = Exis_ctr(view.field(QStringLiteral("Tcom_rgx")).toInt(), date,
                               view.rows(QStringLiteral("Arti_hoj_comp")), view.field(QStringLiteral("Eexp_cbx")),
                               view.field(QStringLiteral("Eexs_cbx")));
        if (verdict)
            verdict = Repe_ctr(view.rows(QStringLiteral("Valo_lvw")));
        if (verdict)
            verdict = Repe_ctr(view.rows(QStringLiteral("Vaco_lvw")));
        if (verdict) {
            activity(QString(), QStringLiteral("Aplicación"));
            const QString debit = formatNumber(Valr_mon(view.field(QStringLiteral("Apli_trb_debe"))), context.mask);
            const QString credit = formatNumber(Valr_mon(view.field(QStringLiteral("Apli_trb_habe"))), context.mask);
            // The two sides are compared as the mask shows them, so a difference too small to be
            // displayed does not block the document: with two decimals, 10.001 and 10.002 both
            // read 10.00. The comparison counts only when "Pant_fij" lists "VAL,".
            if (view.field(QStringLiteral("Pant_fij")).contains(QLatin1String("VAL,")) && debit != credit) {
                Mens_box(QStringLiteral("No Coincide Debe con Haber en la Aplicación"), MB::Critical);
                verdict = false;
            }
        }
        // Credit comes last, once nothing else has refused the document, and only for a label that
        // has a tag and reads "ACTIVO".
        if (verdict && !view.tag(QStringLiteral("Ccrd_lbl")).isEmpty()
            && view.field(QStringLiteral("Ccrd_lbl")) == QLatin1String("ACTIVO"))
            verdict = credit::Cred_ctr(view, context);
    }
    activity(QStringLiteral("F"), QString());
    return verdict;
}

} // namespace velmor::presave

/*
 * Builds the card of the responsibles and keeps its weekly hours beside the record. Plain columns
 * are bound to rec, while the address box and the hour scheme are filled by Resp_lee each time a
 * code is read. On saving, Grab_frm checks the hours first, then writes the record, then the hours
 * under the same code. The code in Resp_trb is what links the two tables, both in reading and in
 * writing.
 */
#include "documents/masters/FrmRESP.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "documents/masters/logic/commercialmasters.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/vocabulary.h"
#include "lookups/FrmTDAT.h"
#include "lookups/logic/address.h"
#include "lookups/logic/codes.h"
#include "masters/addressparts.h"
#include "masters/schemepanel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace velmor {

namespace {

// The five columns behind the single address box. Domi_add gets this list when the box is built
// and Domi_lee when a row is shown, so a change here reaches both.
const QStringList Address{QStringLiteral("dire_rsp"), QStringLiteral("cpos_rsp"), QStringLiteral("loca_rsp"),
                          QStringLiteral("pcia_rsp"), QStringLiteral("cont_rsp")};

// A commission box with its "%" sign; the share is checked on leaving it.
QLineEdit* commission(Form* form, Record& rec, QGroupBox* frame, const QString& name, const QString& label,
                      const QString& column)
{
    QLineEdit* box = rec.bind(Narr_box(form->addText(frame, name, label), 9), column);
    auto* sign = new QLabel(QStringLiteral("%"), frame);
    sign->setObjectName(name + QStringLiteral("_lbl"));
    // The box is also the context of the connection, so the handler ends with it. Setting the text
    // from code does not emit editingFinished, so the handler does not call itself again.
    QObject::connect(box, &QLineEdit::editingFinished, box, [box] {
        LineField field(box);
        box->setText(Vali_por(field));
    });
    return box;
}

// Checks the upper limit only: 100 passes and 101 does not. Text that typedNumber gives no value
// for, counts as 0 and passes.
bool withinHundred(const QLineEdit* box)
{
    return typedNumber(box->text(), PercentDecimals).value_or(Decimal()) <= Decimal(100);
}

} // namespace

FrmRESP::FrmRESP() : Form(QStringLiteral("FrmRESP"), QStringLiteral("RESPONSABLES"))
{
    Arma_bar({Act::ABM});
    Resp_trb = rec.key(addCode(QStringLiteral("Resp_frm"), QStringLiteral("Resp_trb")), QStringLiteral("resp_rsp"),
                       QStringLiteral("Responsable"));
    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_rsp"), {0, 0}, Bind::Required);
    Area_cbx = grid.field<QComboBox>(rec, QStringLiteral("Area_cbx"), QStringLiteral("Área de Competencia"),
                                     QStringLiteral("area_rsp"), {0, 1});
    FrmTDAT::Llen_tdat(Area_cbx, QStringLiteral("RSP"), QStringLiteral("<TODAS>"));
    Domi_trb = Domi_add(this, rec, grid.frame(QStringLiteral("Domi_frm"), QStringLiteral("Domicilio"), 1, 0), Address);
    QGroupBox* comu = grid.frame(QStringLiteral("Comu_frm"), QStringLiteral("Medios de Comunicación"), 1, 1);
    Comu_trb_tele = rec.bind(addText(comu, QStringLiteral("Comu_trb_tele"), QStringLiteral("Teléfonos :")),
                             QStringLiteral("tele_rsp"));
    Comu_trb_mail = rec.bind(addText(comu, QStringLiteral("Comu_trb_mail"), QStringLiteral("e-Mail :")),
                             QStringLiteral("mail_rsp"), Bind::AsTyped);

    // A bare widget across both columns, in which the panel builds its grid. The hours are not
    // bound to rec: they come in through Resp_lee and go out through Grab_frm.
    auto* hora = new QWidget(Datos());
    grid.put(hora, 2, 0, 1, 2);
    scheme = new SchemePanel(*this, hora, nullptr,
                             {.caption = QStringLiteral("Esquema Horario"),
                              .headings = QStringLiteral("^Hora    |^Dom|^Lun|^Mar|^Mie|^Jue|^Vie|^Sab"),
                              .button = QStringLiteral("Gene_acc_ok"),
                              .dayTwips = 400});

    QGroupBox* comi = grid.frame(QStringLiteral("Comi_frm"), QStringLiteral("Comisiones"), 3, 0);
    Comi_trb_vent = commission(this, rec, comi, QStringLiteral("Comi_trb_vent"), QStringLiteral("Ventas :"),
                               QStringLiteral("comi_rsp_vent"));
    Comi_trb_cobr = commission(this, rec, comi, QStringLiteral("Comi_trb_cobr"), QStringLiteral("Cobranzas :"),
                               QStringLiteral("comi_rsp_cobr"));
    Usua_cbx = grid.field<QComboBox>(rec, QStringLiteral("Usua_cbx"), QStringLiteral("Usuario Relacionado"),
                                     QStringLiteral("usua_rsp"), {3, 1});
    Llen_mae(Usua_cbx, QStringLiteral("USUARIOS_PRIN"), QStringLiteral("<NINGUNO>"), false,
             QStringLiteral("tipo_usu = 'U'"));
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_rsp"), {4, 0, 1, 2});
    grid.stretch(0);
    grid.stretch(1);

    // Documents, their states and entities keep the responsible by its code; its hours go with it.
    rec.rule(QStringLiteral("[RESPONSA_PRIN].resp_rsp,[RESPONSA_HORA].resp_rsh"),
             QStringLiteral("[COMPROBA_DETA].resp_cod,[COMPROBA_ESTA].resp_cos,[ENTIDADE_DETA].resp_end"));
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    // Resp_lee takes the place of the record's own fill step, so it has to call rec.read itself
    // for the bound boxes to be filled.
    read.fill = [this](const Recordset* row) { Resp_lee(row); };
    setCodeRead(read);
    Sele_foc(Resp_trb);
    setLookup(Resp_trb, [this] { Busq_abr(QStringLiteral("RESP"), Resp_trb, QString()); });
    QList<QWidget*> order{Resp_trb, Nomb_trb, Area_cbx, Domi_trb, Comu_trb_tele, Comu_trb_mail};
    // The panel's own widgets are put between the contact boxes and the commissions, as they stand
    // on the card.
    order << scheme->tabOrder();
    order << QList<QWidget*>{Comi_trb_vent, Comi_trb_cobr, Usua_cbx, Obse_trb};
    Tabi_ord(order);
    resize(680, 720);
}

void FrmRESP::actionSet(const QString& action)
{
    // With no action the code box is left as it is.
    if (action.isEmpty())
        return;
    Prop_trb(Resp_trb, Prop_tab(QStringLiteral("RESPONSA_PRIN"), QStringLiteral("resp_rsp"), action));
    // With the whole code selected, the first key typed replaces it.
    Resp_trb->selectAll();
}

void FrmRESP::Resp_lee(const Recordset* row)
{
    // One grid row per stored hour, its days marked.
    QList<HourLine> lines;
    // The hours are looked up by the code in the box, not through the row, so this also runs when
    // row is null. A query that does not open leaves the scheme empty.
    for (Recordset rs = Abre_rst(QStringLiteral("select hora_rsh, dias_rsh from [RESPONSA_HORA] where resp_rsh = %1 "
                                                "order by hora_rsh, dias_rsh")
                                     .arg(Lite_nrm(Resp_trb->text())));
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        // Only the last line is compared, so the query must be ordered by hour. For instance, rows
        // (08:00, 2), (08:00, 4) and (09:00, 2) give two lines, the first with days 2 and 4
        // marked.
        if (lines.isEmpty() || lines.last().hour != rs.text(0))
            lines.append({rs.text(0), {}});
        // Text that is no number becomes 0 and fails the range test below: the day is skipped, but
        // the line of its hour stays. Days are used as the index as they are, counted from 1.
        const int day = rs.text(1).toInt();
        if (day >= 1 && day <= Weekdays)
            lines.last().marked.at(day) = true;
    }
    scheme->setHours(lines);
    rec.read(row);
    // The address is put together here from its columns; with no row the box is emptied.
    Domi_trb->setText(row ? Domi_lee(row, Address) : QString());
}

bool FrmRESP::Vali_frm(const QString& action)
{
    // Both results are worked out before they are joined, so that the checks of Form run even when
    // a commission is over 100.
    const bool shares = withinHundred(Comi_trb_vent) && withinHundred(Comi_trb_cobr);
    const bool base = Form::Vali_frm(action);
    return shares && base;
}

bool FrmRESP::Grab_frm(const QString& action)
{
    // Other actions do not store the scheme, so they are not held up by an error in it.
    if (action == Act::Nuevo || action == Act::Abrir) {
        // The scheme is checked before anything is written: an hour that is no time, or one
        // given on two rows, would not be stored as seen.
        const SchemeGrids grids = scheme->grids();
        if (const QString why = scheme->refusal(); !why.isEmpty())
            return refuse(why, MB::Exclamation);
        QStringList hours;
        for (const HourLine& line : grids.hours)
            hours << line.hour;
        // Hora_dup gives back the repeated hour, which the message names; an empty answer lets the
        // save go on.
        if (const QString twice = Hora_dup(hours); !twice.isEmpty())
            return refuse(QStringLiteral("La Hora ") + twice
                              + QStringLiteral(" Figura Más de una Vez en el Esquema Horario !!"),
                          MB::Exclamation);
    }
    // If the record is not saved, the hours are left untouched.
    if (!Grab_rec(rec, action))
        return false;
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    // The hours are written under the code as Lite_nrm gives it, the same form Resp_lee searches
    // by. If this write fails, the whole save is reported as failed.
    return Esqu_grb({QStringLiteral("RESPONSA_HORA"), QStringLiteral("resp_rsh"), QStringLiteral("dias_rsh"),
                     QStringLiteral("hora_rsh"), QStringLiteral("usua_rsh"), QString()},
                    Lite_nrm(Resp_trb->text()), Esqu_fil(scheme->grids()));
}

bool FrmRESP::eventFilter(QObject* watched, QEvent* e)
{
    // Domi_foc sees each event first. When it returns true the event is taken and Form does not
    // get it.
    return Domi_foc(this, Domi_trb, Comu_trb_tele, watched, e) || Form::eventFilter(watched, e);
}

} // namespace velmor

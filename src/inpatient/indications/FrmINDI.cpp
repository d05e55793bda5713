/*
 * Enters, shows, cancels, deletes and prints a medical indication with its schedule of executions.
 * The constructor builds the boxes and connects them; a code read ends in Indi_lee, which either
 * fills them from the stored rows or proposes a new indication. Mode, count, interval and second
 * execution feed one another through Moda_cho, Cant_cho and Ulti_cal, and loading_ holds those
 * proposals back during a read. Grab_frm stores the boxes and leaves printKey_ and printLine_ for
 * the handler of the confirmed signal, which prints after the save.
 */
#include "inpatient/indications/FrmINDI.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/output.h"
#include "framework/required.h"
#include "framework/richtext.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"
#include "inpatient/beds/logic/reservations.h"
#include "inpatient/detailtext.h"
#include "inpatient/indications/logic/indications.h"
#include "inpatient/numberbox.h"
#include "inpatient/opening.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>

#include <functional>

namespace velmor {

namespace {

const QString TimeShape = QStringLiteral("HH:mm");
const QString Code = QStringLiteral("FrmINDI");
const QString Exhausted = QStringLiteral("Se Agotó la Numeración de Indicaciones !!");

// Runs after the box's own leave check (installed before it, so called after it).
class LeaveHook final : public QObject {
public:
    // The box is the hook's parent and deletes it, so the bare `new` at the places of use leaks
    // nothing.
    LeaveHook(QLineEdit* box, std::function<void()> run) : QObject(box), run_(std::move(run))
    {
        box->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The result is false in every case, so the box still receives the event and finishes its
        // own focus handling.
        if (e->type() == QEvent::FocusOut && leftByUser(e))
            run_();
        return false;
    }

private:
    std::function<void()> run_;
};

// `length` sets both the typing limit and the least width: 5 reserves room for "00000", enough for
// "23:59".
QLineEdit* boxIn(Grid& grid, const QString& name, int row, int column, int length)
{
    auto* box = grid.add<QLineEdit>(name, row, column);
    Long_txt(box, length);
    // The schedule frame shares its row with the repetition frames: a date or time is never cut.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(length, QLatin1Char('0'))) + 12);
    Colr_fnd(box, normalColor());
    return box;
}

void label(Grid& grid, const QString& text, int row, int column) { grid.add<QLabel>(QString(), text, row, column); }

QList<workbook::Value> cells(const QVariantList& values)
{
    QList<workbook::Value> out;
    for (const QVariant& v : values)
        out << cellValue(v);
    return out;
}

// The numeric value of the leading digits ("7a" is 7), 0 for none.
int leadingNumber(const QString& text)
{
    QString digits;
    for (const QChar c : text.trimmed()) {
        if (!c.isDigit())
            break;
        digits += c;
    }
    // toInt also gives 0 when the digits are too many for an int, so such text counts as no
    // number.
    return digits.toInt();
}

// The inner joins leave out a patient without a current stay or without a bed. The code comes
// first and the shown text second; Indi_lee builds the same "name     (bed)" text for a stored
// indication.
QString patientsAdmitted()
{
    return QStringLiteral("select p.paci_pac, p.nomb_pac || '     (' || b.nomb_pla || ')' from [PACIENTE_PRIN] p "
                          "inner join [INTERNAC_PRIN] i on i.inte_rgt = p.inte_rgt "
                          "inner join [PLAZAS_PRIN] b on b.plaz_rgt = p.plaz_rgt order by p.nomb_pac");
}

} // namespace

FrmINDI::FrmINDI() : Form(Code, QStringLiteral("INDICACIONES MÉDICAS"))
{
    Arma_bar({Act::Nuevo, Act::Abrir, Act::Ver, Act::Sep, Act::Anular, Act::Eliminar, Act::Sep, Act::Imprimir, Act::Sep,
              Act::Aceptar});
    Indi_trb = rec.key(addCode(QStringLiteral("Indi_frm"), QStringLiteral("Indi_trb"), QStringLiteral("Nº Indic.")),
                       QStringLiteral("indi_ini"), QStringLiteral("Indicación"));
    Busq_box(Indi_trb, QStringLiteral("INDI"));

    Grid grid(Datos());
    QGroupBox* prof = grid.frame(QStringLiteral("Prof_frm"), QStringLiteral("Profesional"), 0, 0);
    auto* profRow = new QHBoxLayout(prof);
    Prof_trb = Ctrl_new<QLineEdit>(prof, QStringLiteral("Prof_trb"));
    Long_txt(Prof_trb, 4);
    Prof_trb->setMaximumWidth(70);
    Nomb_prf = Ctrl_new<QLineEdit>(prof, QStringLiteral("Nomb_prf"));
    Long_txt(Nomb_prf, 64);
    // The name is never typed: it follows the code when Prof_trb is left, or comes with the
    // record.
    Nomb_prf->setReadOnly(true);
    profRow->setStretch(1, 1);
    Fech_trb = Fech_box(grid.field<QLineEdit>(QStringLiteral("Fech_trb"), QStringLiteral("Fecha"), {0, 1}), true);
    QGroupBox* paci = grid.frame(QStringLiteral("Paci_frm"), QStringLiteral("Paciente"), 1, 0, 1, 2);
    auto* paciRow = new QHBoxLayout(paci);
    Paci_cbx = Ctrl_new<QComboBox>(paci, QStringLiteral("Paci_cbx"));
    Paci_acc = Ctrl_new<QPushButton>(paci, QStringLiteral("Paci_acc"));
    Paci_acc->setIcon(actionIcon(Act::Ver));
    Paci_acc->setToolTip(QStringLiteral("Ver Datos del Paciente"));
    paciRow->setStretch(0, 1);

    auto* Detalle = grid.add<QTabWidget>(QStringLiteral("Detalle"), 2, 0, 1, 2);
    Grid main(Page_add(Detalle, QStringLiteral("Prin_tab"), QStringLiteral("P&rincipal")));
    Deta_trb_ = Deta_add(main, 0, 0, 3);
    // Deta_add returns the text box alone, so its frame is reached as the parent to replace the
    // general title.
    qobject_cast<QGroupBox*>(Deta_trb_->parentWidget())->setTitle(QStringLiteral("Detalle de la Indicación"));

    QGroupBox* fechas = main.frame(QStringLiteral("Fech_frm_indi"), QStringLiteral("Fechas"), 1, 0);
    Grid fechGrid(fechas);
    label(fechGrid, QStringLiteral("Primera :"), 0, 0);
    Fech_trb_prim = boxIn(fechGrid, QStringLiteral("Fech_trb_prim"), 0, 1, 10);
    Hora_trb_prim = boxIn(fechGrid, QStringLiteral("Hora_trb_prim"), 0, 2, 5);
    auto* repe1 = fechGrid.put(Fram_new(fechas, QStringLiteral("Repe_frm(1)"), QString()), 1, 0, 1, 3);
    Grid repeGrid(repe1);
    label(repeGrid, QStringLiteral("Segunda :"), 0, 0);
    Fech_trb_segu = boxIn(repeGrid, QStringLiteral("Fech_trb_segu"), 0, 1, 10);
    Hora_trb_segu = boxIn(repeGrid, QStringLiteral("Hora_trb_segu"), 0, 2, 5);
    label(repeGrid, QStringLiteral("Última :"), 1, 0);
    Fech_trb_ulti = boxIn(repeGrid, QStringLiteral("Fech_trb_ulti"), 1, 1, 10);
    Hora_trb_ulti = boxIn(repeGrid, QStringLiteral("Hora_trb_ulti"), 1, 2, 5);
    // Kept so that Moda_cho can show or hide the second and last executions as one block.
    Repe_frm_1 = repe1;
    // The last execution follows the second once its own check has run.
    for (QLineEdit* second : {Fech_trb_segu, Hora_trb_segu})
        new LeaveHook(second, [this] {
            // Without an interval there is nothing to calculate from, and the last execution stays
            // as it is.
            if (!Inte_trb->text().trimmed().isEmpty())
                Ulti_cal();
        });
    // These calls must stay below the hooks. Qt runs the event filter installed last first, so
    // each box's own check comes before Ulti_cal reads it.
    Fech_box(Fech_trb_prim, true);
    Hora_box(Hora_trb_prim, true);
    Fech_box(Fech_trb_segu);
    Hora_box(Hora_trb_segu);
    Fech_box(Fech_trb_ulti);
    Hora_box(Hora_trb_ulti);

    Moda_trb =
        main.put(new OptionGroup(nullptr, QStringLiteral("Moda_frm"), QStringLiteral("Modalidad de Aplicación"),
                                 {{QStringLiteral("Moda_trb(0)"), QStringLiteral("Simple"), QStringLiteral("S")},
                                  {QStringLiteral("Moda_trb(1)"), QStringLiteral("Repetitiva"), QStringLiteral("R")}}),
                 1, 1);
    // Count and interval sit inside the mode group but in a frame of their own, so that the simple
    // mode can hide them and keep the two buttons visible.
    auto* repe0 = Fram_new(Moda_trb, QStringLiteral("Repe_frm(0)"), QString());
    rowLayout(Moda_trb)->addWidget(repe0);
    Grid cantGrid(repe0);
    label(cantGrid, QStringLiteral("Cantidad :"), 0, 0);
    Cant_cbx = cantGrid.add<QComboBox>(QStringLiteral("Cant_cbx"), 0, 1);
    label(cantGrid, QStringLiteral("Intervalo :"), 1, 0);
    Inte_trb = boxIn(cantGrid, QStringLiteral("Inte_trb"), 1, 1, 5);
    label(cantGrid, QStringLiteral("HH:mm"), 1, 2);
    Repe_frm_0 = repe0;
    new LeaveHook(Inte_trb, [this] { Ulti_cal(); });

    QGroupBox* posi = main.frame(QStringLiteral("Posi_frm"), QStringLiteral("Pos. de Impresión"), 1, 2);
    // A line of the sheet: two figures, though its column is a smallint.
    Posi_trb = Narr_box(addText(posi, QStringLiteral("Posi_trb"), QStringLiteral("Renglón Inicial :")), 2);
    // Leaves a plain number in the box: "7a" becomes 7 and an empty box 0, which stands for no
    // print line.
    new LeaveHook(Posi_trb, [this] { Posi_trb->setText(QString::number(leadingNumber(Posi_trb->text()))); });
    main.stretch(0);

    Grid more(Page_add(Detalle, QStringLiteral("Adic_tab"), QStringLiteral("A&dicionales")));
    QGroupBox* cump = more.frame(QStringLiteral("Cump_frm"), QStringLiteral("Cumplimiento"), 0, 0, 1, 2);
    Cump_lvw = Ctrl_new<QTreeWidget>(cump, QStringLiteral("Cump_lvw"));
    // The list needs a layout to follow the size of its frame; one is made just when the frame
    // came without it.
    if (!cump->layout()) {
        auto* l = new QHBoxLayout(cump);
        l->addWidget(Cump_lvw);
    }
    // The columns are in the order in which Cump_lle adds its cells, so both have to change
    // together.
    Cols_lvw(Cump_lvw, QStringLiteral("     |<Fecha Indicada|<Efector      |<Fecha Efección|Novedades del Efector"
                                      "                                "));
    QGroupBox* actu = more.frame(QStringLiteral("Actu_frm"), QStringLiteral("Actualización"), 1, 0);
    Actu_trb_fech = addText(actu, QStringLiteral("Actu_trb_fech"), QStringLiteral("Fecha :"));
    Actu_trb_usua = addText(actu, QStringLiteral("Actu_trb_usua"), QStringLiteral("Usuario :"));
    for (QLineEdit* shown : {Actu_trb_fech, Actu_trb_usua})
        shown->setReadOnly(true);
    QGroupBox* access = more.frame(QStringLiteral("Acce_frm"), QStringLiteral("Accesos Directos"), 1, 1);
    Hist_acc = Row_add<QPushButton>(access, QStringLiteral("Hist_acc"), QStringLiteral("Historia Clínica"));
    more.stretch(0);

    // The count list: the day numbers of the calendar.
    Llen_cbx(Cant_cbx,
             QStringLiteral("select distinct extract(day from dias_cal)::int, extract(day from dias_cal)::int "
                            "from [CALENDAR_PRIN] order by 1"),
             QString());
    Cant_cbx->setCurrentIndex(-1);

    Moda_trb->onChange([this](const QString& mode) { Moda_cho(mode); });
    // Qt emits activated for a choice of the user and not for one set by code, which is why
    // Moda_cho calls Cant_cho itself.
    connect(Cant_cbx, &QComboBox::activated, this, [this] { Cant_cho(); });
    for (QLineEdit* whole : {Inte_trb, Fech_trb_prim, Hora_trb_prim, Fech_trb_segu, Hora_trb_segu, Posi_trb})
        Sele_foc(whole);
    keepCase(Deta_trb_);
    connect(Paci_acc, &QPushButton::clicked, this, [this] {
        if (!Codi_cbx(Paci_cbx).isEmpty())
            Abre_frm(QStringLiteral("FrmPACI"), QStringLiteral("Paci_trb"), Codi_cbx(Paci_cbx).text(), Act::Ver);
    });
    connect(Hist_acc, &QPushButton::clicked, this, [this] {
        if (!Codi_cbx(Paci_cbx).isEmpty())
            Abre_frm(QStringLiteral("FrmCHIS"), QStringLiteral("Paci_trb"), Codi_cbx(Paci_cbx).text(), Act::Ver);
    });
    // The code is normalised before the query, so the name is looked up for exactly the code the
    // box then shows. An emptied code clears the name without a query.
    new LeaveHook(Prof_trb, [this] {
        Prof_trb->setText(Norm_txt(Prof_trb->text()));
        Nomb_prf->setText(Prof_trb->text().isEmpty()
                              ? QString()
                              : Rspt_sql(QStringLiteral("select nomb_prf from [PROFESIO_PRIN] where prof_prf = %1")
                                             .arg(Lite_txt(Prof_trb->text()))));
    });
    connect(this, &Form::confirmed, this, [this](const QString& action) {
        // The key is taken and reset before printing, so a later confirmation cannot print the
        // same indication again. The result of Impr_ind is not used: the indication is already
        // saved, and declining the print does not undo that.
        const int key = printKey_;
        printKey_ = 0;
        if (key && (action == Act::Nuevo || action == Act::Abrir))
            Impr_ind(key, printLine_);
    });
    Indi_trb->installEventFilter(this);

    setRecord(rec, Paci_cbx);
    // The form reads the indication itself: the code read only finds it.
    rec.readAlso(QStringLiteral("[INTEINDI_PRIN].indi_rgt"));
    CodeRead read = rec.codeRead(Paci_cbx);
    // Typed numbers are brought to the eight digits before the search: "12" looks for 00000012.
    read.normalise = [](const QString& typed) { return Nume_och(typed); };
    // A null row means that the code was not found; Indi_lee then sets up a new indication.
    read.fill = [this](const Recordset* row) { Indi_lee(row); };
    setCodeRead(read);
    Tabi_ord({Indi_trb, Paci_cbx, Fech_trb, Moda_trb->buttons().at(0), Moda_trb->buttons().at(1), Cant_cbx, Inte_trb,
              Fech_trb_prim, Hora_trb_prim, Fech_trb_segu, Hora_trb_segu, Fech_trb_ulti, Hora_trb_ulti, Posi_trb,
              Deta_trb_});
    // Starts in simple mode with the repetition frames hidden. It comes after the count list is
    // filled, because Moda_cho selects an entry of it.
    Moda_cho(QStringLiteral("S"));
    // Wide enough for the repetitive schedule beside the print position.
    resize(830, 620);
}

// No choice gives 0, so callers that need a real count raise it with qMax.
int FrmINDI::count() const { return Codi_cbx(Cant_cbx).text().toInt(); }

// Half a moment counts as none: a missing or unreadable date or time gives an invalid QDateTime,
// which callers test with isValid.
QDateTime FrmINDI::moment(QLineEdit* date, QLineEdit* time) const
{
    const QDate d = typedDate(date);
    const QTime t = QTime::fromString(time->text().trimmed(), TimeShape);
    return d.isValid() && t.isValid() ? QDateTime(d, t) : QDateTime();
}

// The reverse of moment(): an invalid moment empties both boxes, so no old date stays beside an
// empty time.
void FrmINDI::showMoment(const QDateTime& at, QLineEdit* date, QLineEdit* time)
{
    date->setText(at.isValid() ? at.date().toString(DateShape) : QString());
    time->setText(at.isValid() ? at.time().toString(TimeShape) : QString());
}

void FrmINDI::Moda_cho(const QString& mode)
{
    const bool repeated = mode == QLatin1String("R");
    Repe_frm_0->setVisible(repeated);
    Repe_frm_1->setVisible(repeated);
    // Two is the smallest count that repeats. Cant_cho reads the count, so this has to come before
    // it.
    Sele_cbx(Cant_cbx, repeated ? QStringLiteral("2") : QStringLiteral("1"));
    Cant_cho();
    // With the group disabled the schedule boxes keep their text, so changing the mode from code
    // does not wipe them.
    if (!repeated && Moda_trb->isEnabled())
        for (QLineEdit* box : {Inte_trb, Fech_trb_segu, Hora_trb_segu, Fech_trb_ulti, Hora_trb_ulti})
            box->clear();
}

void FrmINDI::Cant_cho()
{
    // While a record is read the stored boxes follow: nothing is proposed from a first execution
    // not read yet.
    if (loading_)
        return;
    // A proposal for an empty interval only; a typed one is kept. With a first execution at 08:00
    // the interval becomes 06:00 and the second execution 14:00. With the first incomplete, just
    // the interval is proposed.
    if (count() > 1 && Inte_trb->text().trimmed().isEmpty() && Cant_cbx->isEnabled()) {
        Inte_trb->setText(QStringLiteral("06:00"));
        const QDateTime first = moment(Fech_trb_prim, Hora_trb_prim);
        if (first.isValid())
            showMoment(first.addSecs(6 * 3600), Fech_trb_segu, Hora_trb_segu);
    }
    // Also reached when the interval was there before, so that a new count moves the last
    // execution.
    if (!Inte_trb->text().trimmed().isEmpty())
        Ulti_cal();
}

// Derives the last execution from the second, the count and the interval. If the interval fails
// its check or the second execution is incomplete, it returns early and leaves the last one as
// shown.
void FrmINDI::Ulti_cal()
{
    LineField interval(Inte_trb);
    if (!Vali_hor(interval, QStringLiteral("O")))
        return;
    const QDateTime second = moment(Fech_trb_segu, Hora_trb_segu);
    if (!second.isValid())
        return;
    // With fewer than two executions the last is the second itself, never before it.
    showMoment(Indi_ulti(second, qMax(2, count()), Inte_trb->text()), Fech_trb_ulti, Hora_trb_ulti);
}

// Rebuilds the list of executions from the number in the box, so Indi_trb must already hold the
// indication being read.
void FrmINDI::Cump_lle()
{
    Cump_lvw->clear();
    const QString shape = QStringLiteral("dd/MM/yyyy HH:mm");
    for (const Execution& e : Ejec_lee(Indi_key(Indi_trb->text()))) {
        QString news = e.note;
        // An annulled execution stays in the list, with the user who annulled it added to its
        // note.
        if (e.annulled)
            news += QStringLiteral("ANULADO POR ") + e.annulledBy;
        // An execution without a valid doneAt shows an empty date in that column.
        Agre_lvw(Cump_lvw, {QString(), e.due.toString(shape), e.doneBy,
                            e.doneAt.isValid() ? e.doneAt.toString(shape) : QString(), news});
    }
}

// `found` is used just to tell whether the code exists; the values come from the wider query
// below. Both ways out must reset loading_, or Cant_cho would stop proposing and recalculating.
void FrmINDI::Indi_lee(const Recordset* found)
{
    loading_ = true;
    Cump_lle();
    Paci_cbx->clear();
    Recordset rs;
    if (found)
        rs = Abre_rst(QStringLiteral("select i.fech_ini, f.prof_prf, f.nomb_prf, p.paci_pac, p.nomb_pac, b.nomb_pla, "
                                     "d.moda_iid, d.cant_iid, d.inte_iid, d.fech_iid_prim, d.fech_iid_segu, "
                                     "d.fech_iid_ulti, d.posi_iid_impr, d.deta_iid, d.deta_iid_rtfs, i.altabaja, "
                                     "i.alta from [INTEINDI_PRIN] i "
                                     "inner join [INTEINDI_DETA] d on d.indi_rgt = i.indi_rgt "
                                     "left join [PROFESIO_PRIN] f on f.prof_rgt = i.prof_rgt "
                                     "inner join [PACIENTE_PRIN] p on p.paci_rgt = i.paci_rgt "
                                     "left join [PLAZAS_PRIN] b on b.plaz_rgt = p.plaz_rgt "
                                     "where i.indi_ini = %1")
                          .arg(Lite_txt(Indi_trb->text())));
    // Detail and patient are inner joins, so an indication lacking either is treated as not
    // stored. Professional and bed are left joins and may be missing.
    const bool stored = found && rs.isOpen() && !rs.eof();
    if (!stored) {
        // A new indication can be given to admitted patients, and none is chosen beforehand.
        Llen_cbx(Paci_cbx, patientsAdmitted(), QString());
        Paci_cbx->setCurrentIndex(-1);
        const QDateTime now = seams().now();
        Fech_trb->setText(now.date().toString(DateShape));
        // Proposes the professional linked to the current user. A user without one gives no row,
        // and both boxes stay empty.
        Recordset own = Abre_rst(QStringLiteral("select f.prof_prf, f.nomb_prf from [USUARIOS_PRIN] u "
                                                "inner join [PROFESIO_PRIN] f on f.prof_rgt = u.prof_rgt "
                                                "where u.usua_rgt = %1")
                                     .arg(par().Urgt_par));
        const bool professional = own.isOpen() && !own.eof();
        Prof_trb->setText(professional ? own.field(0).toString() : QString());
        Nomb_prf->setText(professional ? own.field(1).toString() : QString());
        Moda_trb->setCode(QStringLiteral("S"));
        Moda_cho(QStringLiteral("S"));
        Sele_cbx(Cant_cbx, QStringLiteral("1"));
        // Emptied here as well, because Moda_cho leaves these boxes alone while the mode group is
        // disabled.
        Inte_trb->clear();
        showMoment(now, Fech_trb_prim, Hora_trb_prim);
        showMoment({}, Fech_trb_segu, Hora_trb_segu);
        showMoment({}, Fech_trb_ulti, Hora_trb_ulti);
        Posi_trb->setText(QStringLiteral("0"));
        Deta_trb_->clear();
        Actu_trb_usua->clear();
        Actu_trb_fech->clear();
        loading_ = false;
        return;
    }
    // This is the bed the patient has now, not the one at the time of the indication; without a
    // bed the name stands alone.
    const QString bed = rs.field(5).toString();
    // The list was cleared above and receives this one patient, so a stored indication offers no
    // other to choose.
    Agre_cbx(Paci_cbx, rs.field(4).toString() + (bed.isEmpty() ? QString() : QStringLiteral("     (") + bed + ')'),
             rs.field(3).toString());
    Sele_cbx(Paci_cbx, rs.field(3).toString());
    Fech_trb->setText(rs.field(0).toDateTime().date().toString(DateShape));
    Prof_trb->setText(rs.field(1).toString());
    Nomb_prf->setText(rs.field(2).toString());
    // Any stored mode other than "R" is shown as simple.
    const QString mode = rs.field(6).toString() == QLatin1String("R") ? QStringLiteral("R") : QStringLiteral("S");
    Moda_trb->setCode(mode);
    // Has to come before the stored values: it selects a count of 1 or 2 and may clear the
    // schedule boxes. For a stored count of 5 in mode "R", it selects 2 and the next line then
    // sets 5.
    Moda_cho(mode);
    Sele_cbx(Cant_cbx, QString::number(rs.field(7).toInt()));
    Inte_trb->setText(rs.field(8).toString());
    showMoment(rs.field(9).toDateTime(), Fech_trb_prim, Hora_trb_prim);
    showMoment(rs.field(10).toDateTime(), Fech_trb_segu, Hora_trb_segu);
    showMoment(rs.field(11).toDateTime(), Fech_trb_ulti, Hora_trb_ulti);
    Posi_trb->setText(QString::number(rs.field(12).toInt()));
    const QString rich = rs.field(14).toString();
    // The formatted text is preferred; a row that has none shows its plain text.
    if (rich.isEmpty())
        Deta_trb_->setPlainText(rs.field(13).toString());
    else
        setRichText(Deta_trb_, rich);
    Actu_trb_usua->setText(rs.field(15).toString());
    const QDateTime saved = rs.field(16).toDateTime();
    Actu_trb_fech->setText(saved.isValid() ? saved.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString());
    loading_ = false;
}

// The number put in the box is provisional for a new indication, since Grab_frm asks for the next
// one again when it saves.
void FrmINDI::actionSet(const QString& action)
{
    Nume_prp(this, Indi_trb, action, Exhausted, [](int step) { return Indi_ult(step); });
}

bool FrmINDI::eventFilter(QObject* watched, QEvent* e)
{
    // Selects the whole number on entry, so that typing replaces it. The event still goes on to
    // the base class.
    if (watched == Indi_trb && e->type() == QEvent::FocusIn)
        Sele_txt(Indi_trb);
    return Form::eventFilter(watched, e);
}

QStringList FrmINDI::confirmedActions() const
{
    return {Act::Nuevo, Act::Abrir, Act::Anular, Act::Eliminar, Act::Imprimir};
}

bool FrmINDI::Vali_frm(const QString& action)
{
    // Every check runs, each telling its own field.
    bool valid = Form::Vali_frm(action);
    // The new check stands to the left of `&& valid` in these lines, so it runs even after an
    // earlier one failed. Turned round, the first failure would skip the later checks.
    valid = !plainText(Deta_trb_).trimmed().isEmpty() && valid;
    valid = Cbx_req(Paci_cbx) && valid;
    LineField firstTime(Hora_trb_prim), firstDate(Fech_trb_prim);
    valid = Vali_hor(firstTime, QStringLiteral("O")) && valid;
    valid = Vali_fch(firstDate, QStringLiteral("O")) && valid;
    // The rows after the first are due from the second execution on, at the interval.
    if (count() > 1 && (action == Act::Nuevo || action == Act::Abrir)) {
        // A simple indication leaves these boxes empty, so they are checked just for a count above
        // 1, and not when cancelling, deleting or printing.
        LineField interval(Inte_trb), secondTime(Hora_trb_segu), secondDate(Fech_trb_segu);
        valid = Vali_hor(interval, QStringLiteral("O")) && valid;
        valid = Vali_hor(secondTime, QStringLiteral("O")) && valid;
        valid = Vali_fch(secondDate, QStringLiteral("O")) && valid;
    }
    return valid;
}

bool FrmINDI::Guar_frm(const QString& action)
{
    if (action != Act::Imprimir)
        return true;
    // "Imprimir" is confirmed only once the indication was printed.
    const int key = Indi_key(Indi_trb->text());
    // A line of 0, or text with no leading digits, means that no place on the sheet was given.
    if (leadingNumber(Posi_trb->text()) <= 0) {
        Mens_box(QStringLiteral("La Indicación No Tiene Renglón Inicial de Impresión, No se Imprimió !!"),
                 MB::Exclamation);
        return false;
    }
    // A key of 0 means that the number is not stored, and then nothing is sent to the printer.
    return key && Impr_ind(key, leadingNumber(Posi_trb->text()));
}

// Describes the record in one line: number, patient code and the patient's text as the list shows
// it.
QString FrmINDI::Deta_trb(const QString&) const
{
    return Indi_trb->text() + QStringLiteral(" - ") + Codi_cbx(Paci_cbx).text() + QStringLiteral("  ")
           + Text_cbx(Paci_cbx);
}

bool FrmINDI::Grab_frm(const QString& action)
{
    // Reset before anything can fail, so that a refused save or another action leaves no key of an
    // earlier one to print.
    printKey_ = 0;
    // The printing was done in Guar_frm and there is nothing to store.
    if (action == Act::Imprimir)
        return true;
    if (action == Act::Nuevo) {
        if (const QString why = Indi_why(Codi_cbx(Paci_cbx).text()); !why.isEmpty())
            return refuse(why, MB::Exclamation);
        // The number is taken anew at the moment of saving, because the one shown may have been
        // used since the form proposed it. The patient is checked first, so a refusal changes
        // nothing in the box.
        const QString next = Indi_ult(1);
        if (next.isEmpty())
            return refuse(Exhausted);
        Indi_trb->setText(next);
    }
    // A new indication gets its main row, and so its key, here; the other actions look up the key
    // of an existing one. Everything below works by key.
    const int key = action == Act::Nuevo ? Indi_nue(Indi_trb->text()) : Indi_key(Indi_trb->text());
    if (!key)
        return action == Act::Nuevo ? false : refuse(QStringLiteral("Indicación Inexistente !!"), MB::Exclamation);
    if (action == Act::Anular)
        return Indi_anu(key);
    if (action == Act::Eliminar) {
        // What the nursing sheet recorded as given stays; the indication can still be cancelled.
        if (Indi_apl(key))
            return refuse(QStringLiteral("La Indicación Tiene Dosis ya Aplicadas: No es Posible Eliminarla, Puede "
                                         "Anularla !!"));
        return Indi_eli(key);
    }
    Indication i;
    i.key = key;
    i.number = Indi_trb->text();
    i.patient = Codi_cbx(Paci_cbx).text();
    i.professional = Prof_trb->text();
    // Mode and count fall back to "S" and 1 when nothing is chosen.
    i.mode = Moda_trb->code().isEmpty() ? QStringLiteral("S") : Moda_trb->code();
    i.count = qMax(1, count());
    i.interval = Inte_trb->text();
    i.first = moment(Fech_trb_prim, Hora_trb_prim);
    i.second = moment(Fech_trb_segu, Hora_trb_segu);
    i.last = moment(Fech_trb_ulti, Hora_trb_ulti);
    // The leading digits are read again, since the box may be saved without its leave hook having
    // run.
    i.line = leadingNumber(Posi_trb->text());
    i.plain = plainText(Deta_trb_);
    // The text is stored in both forms; Indi_lee falls back on the plain one when the rich one is
    // empty.
    i.rich = richText(Deta_trb_);
    if (!Indi_grb(i, action == Act::Nuevo, par().Usua_par))
        return false;
    // Set after the save has succeeded. The printing itself waits for the confirmed signal, and a
    // line of 0 leaves printKey_ at 0, so nothing is printed.
    if (i.line > 0)
        printKey_ = key;
    printLine_ = i.line;
    return true;
}

// Prints the indication from its template, starting at the given line of the sheet. False means
// that the user declined or a template did not open.
bool FrmINDI::Impr_ind(int key, int line)
{
    if (Mens_box(QStringLiteral("Disponga la Impresora para Impresión de Indicación !!"),
                 MB::OkCancel | MB::Exclamation)
        != Answer::Ok)
        return false;
    // The output target is shared with the rest of the program. It is switched to the printer for
    // this job, and from here on there is no early return, so that it is put back on success and
    // on failure alike.
    const OutputTarget kept = salida().target;
    const QString keptText = inicio().Sali_par;
    OutputTarget printer;
    printer.kind = OutputTarget::Kind::Printer;
    printer.text = QStringLiteral("IMPRESORA");
    setTarget(printer);
    bool printed = true;
    if (line == 1) {
        const IndicationSheet sheet = Indi_hoj(key, seams().now().date());
        printed = Abre_pln(par().Plan_par, Code, 0);
        if (printed) {
            // Page 3 receives the data and page 1 is the one selected for output; when no data is
            // found, page 1 is still printed.
            if (sheet.found()) {
                Sele_hoj(3);
                Llen_rng(cells(sheet.record), QStringLiteral("A:G"), 1);
                Llen_rng(cells(sheet.patient), QStringLiteral("A:Y"), 2);
            }
            Sele_hoj(1);
            Ejec_mac(QStringLiteral("ZERN"));
            Sali_pln(QString(), 0);
            // The lines go on the same paper in a second pass, so the user has to feed it in again
            // before going on.
            Mens_box(QStringLiteral("Reingrese la Hoja en la Impresora para Continuar con la Impresión !!"));
        }
    }
    // The template is opened afresh for the lines. A failed heading skips this pass, and so the
    // whole print counts as failed.
    if (printed && Abre_pln(par().Plan_par, Code, 0)) {
        Sele_hoj(2);
        int row = line + 1;
        for (const QString& text : Indi_lin(key))
            Llen_rng(cellValue(text), QStringLiteral("B:B"), ++row);
        Ejec_mac(QStringLiteral("ZERN"));
        Sali_pln(QString(), 0);
    } else {
        printed = false;
    }
    salida().target = kept;
    inicio().Sali_par = keptText;
    return printed;
}

} // namespace velmor

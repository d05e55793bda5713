/*
 * Creates, shows, edits, annuls and deletes a laboratory protocol built from a study request.
 * Reading a number goes through Prot_lee, which empties the form and fills it from the stored
 * protocol or, when there is none, with the requests on offer; picking one of those runs
 * Estu_cbx_Click. On saving, Vali_frm commits open edits and checks required boxes, Guar_frm
 * applies the refusals, and Grab_frm writes. These share read_, the header last read, which ties
 * changes to the protocol on screen, and seen_, recorded when results are loaded and returned with
 * the save.
 */
#include "clinical/protocols/FrmPROT.h"

#include "admin/dispatch.h"
#include "clinical/opening.h"
#include "clinical/patients/FrmPACI.h"
#include "clinical/protocols/protimages.h"
#include "clinical/protocols/protresults.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "framework/FrmMDIS.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/required.h"
#include "framework/seams.h"
#include "framework/sheet.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"
#include "masters/chargesframe.h"
#include "masters/chargesgrid.h"
#include "masters/logic/tariff.h"
#include "masters/logic/vouchercharges.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace velmor {

namespace {

const QString Exhausted = QStringLiteral("Se Agotó la Numeración de Protocolos !!");

// Pads a heading with trailing blanks for the column text given to Form_hoj; a count of 5 adds
// five spaces after the heading.
QString blanks(const QString& heading, int count) { return heading + QString(count, QLatin1Char(' ')); }

QDate today() { return seams().now().date(); }

// An invalid date becomes an empty text, so a protocol without a sample date shows an empty box.
QString shown(const QDate& d) { return d.isValid() ? d.toString(DateShape) : QString(); }

} // namespace

// Builds the pages first and connects signals afterwards, so filling the coverage list and
// clearing its selection reach none of this form's handlers.
FrmPROT::FrmPROT() : Form(QStringLiteral("FrmPROT"), QStringLiteral("PROTOCOLOS"))
{
    Arma_bar({Act::ABM});
    setStretch(QStringLiteral("VH"));
    Prot_trb = Long_box(addCode(QStringLiteral("Prot_frm"), QStringLiteral("Prot_trb"), QStringLiteral("Nº Protoc.")),
                        QStringLiteral("PROTOCOL_PRIN"), QStringLiteral("prot_prt"));
    Busq_box(Prot_trb, QStringLiteral("PROT"));
    Prot_trb->installEventFilter(this);

    Grid grid(Datos());
    QGroupBox* estu = grid.frame(QStringLiteral("Estu_frm"), QStringLiteral("Solicitud"), {0, 0, 1, 2}, Lay::Row);
    Paci_cbx = Ctrl_new<QComboBox>(estu, QStringLiteral("Paci_cbx"));
    Estu_cbx = Ctrl_new<QComboBox>(estu, QStringLiteral("Estu_cbx"));
    Estu_acc = Row_add<QPushButton>(estu, QStringLiteral("Estu_acc"), QString());
    Estu_acc->setIcon(actionIcon(Act::Ver));
    Estu_acc->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Estu_acc->setToolTip(QStringLiteral("Ver Solicitud de Estudios"));
    QGroupBox* prof = grid.frame(QStringLiteral("Prof_frm"), QStringLiteral("Profesional"), 1, 0);
    Prof_trb = Row_add<QLineEdit>(prof, QStringLiteral("Prof_trb"), QString());
    Nomb_prf = Row_add<QLineEdit>(prof, QStringLiteral("Nomb_prf"), QString());
    Prof_trb->setReadOnly(true);
    Nomb_prf->setReadOnly(true);
    Prof_trb->setMaximumWidth(80);
    Fech_trb = Fech_box(grid.field<QLineEdit>(QStringLiteral("Fech_trb"), QStringLiteral("Fecha"), {1, 1}), true);
    Fech_trb->setMaximumWidth(100);

    Detalle = grid.add<QTabWidget>(QStringLiteral("Detalle"), 2, 0, 1, 2);
    QWidget* dete = Page_add(Detalle, QStringLiteral("Detalle(0)"), QStringLiteral("Determinaciones"));
    Prac_hoj = Ctrl_new<QTableWidget>(dete, QStringLiteral("Prac_hoj"));
    Form_hoj(Prac_hoj, QStringLiteral("|") + blanks(QStringLiteral("<Práctica"), 5) + QLatin1Char('|')
                           + blanks(QStringLiteral("<Detalle"), 57));
    Prac_hoj->verticalHeader()->hide();
    // The practices come from the protocol or its request and cannot be typed over. toSave reads
    // them back from these cells.
    Prac_hoj->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Prac_hoj->setMaximumHeight(120);
    // Both arguments are callbacks and not values, because the action and the patient change
    // during the life of the form and must be read when needed.
    results_ = new ProtResults(
        dete, [this] { return action(); }, [this] { return Codi_cbx(Paci_cbx).text(); });

    QWidget* images = Page_add(Detalle, QStringLiteral("Detalle(1)"), QStringLiteral("Imágenes"));
    images_ = new ProtImages(images, [this] { return Datos()->isEnabled(); });

    QWidget* adic = Page_add(Detalle, QStringLiteral("Detalle(2)"), QStringLiteral("Adicionales"));
    Grid more(adic);
    QGroupBox* mues = more.frame(QStringLiteral("Mues_frm"), QStringLiteral("Muestras"), 0, 0);
    Mues_trb = addText(mues, QStringLiteral("Mues_trb"), QStringLiteral("Nº ID. :"),
                       Long_col(QStringLiteral("PROTOCOL_PRIN"), QStringLiteral("mues_prt")));
    Fech_trb_mues = Fech_box(addText(mues, QStringLiteral("Fech_trb_mues"), QStringLiteral("Fecha :")));
    QGroupBox* actu = more.frame(QStringLiteral("Actu_frm"), QStringLiteral("Actualización"), 0, 1);
    Actu_trb_fech = addText(actu, QStringLiteral("Actu_trb_fech"), QStringLiteral("Fecha :"));
    Actu_trb_usua = addText(actu, QStringLiteral("Actu_trb_usua"), QStringLiteral("Usuario :"));
    Actu_trb_fech->setEnabled(false);
    Actu_trb_usua->setEnabled(false);
    Soli_trb = more.field<QLineEdit>(QStringLiteral("Soli_trb"), QStringLiteral("Solicitante"), {1, 0});
    Soli_trb->setMaxLength(Long_col(QStringLiteral("PROTOCOL_PRIN"), QStringLiteral("soli_prt")));
    Obse_trb = more.field<QLineEdit>(QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"), {1, 1});
    Obse_trb->setMaxLength(Long_col(QStringLiteral("PROTOCOL_PRIN"), QStringLiteral("obse_prt")));
    Esta_frm = new OptionGroup(adic, QStringLiteral("Esta_frm"), QStringLiteral("Estado"),
                               {{QStringLiteral("Esta_trb(0)"), QStringLiteral("En Proceso"), QStringLiteral("P")},
                                {QStringLiteral("Esta_trb(1)"), QStringLiteral("Finalizado"), QStringLiteral("F")}});
    more.put(Esta_frm, 2, 0);
    Obra_cbx = more.field<QComboBox>(QStringLiteral("Obra_cbx"), QStringLiteral("Cobertura Médica"), {2, 1});
    Plan_cbx = more.field<QComboBox>(QStringLiteral("Plan_cbx"), QStringLiteral("Plan de Cobertura"), {3, 1});
    QGroupBox* acce = more.frame(QStringLiteral("Acce_frm"), QStringLiteral("Accesos Directos"), 3, 0);
    Turn_acc = Row_add<QPushButton>(acce, QStringLiteral("Turn_acc"), QStringLiteral("Turnos"));
    Hist_acc = Row_add<QPushButton>(acce, QStringLiteral("Hist_acc"), QStringLiteral("Historia Clínica"));
    Carg_frm = more.frame(QStringLiteral("Carg_frm"), QStringLiteral("Cargos a Liquidar"), 4, 0, 1, 2);
    auto* cargos = new QVBoxLayout(Carg_frm);
    // The charges work on the same coverage and plan combos as the form, and ask for the
    // professional through a callback, so there is no second copy to keep in step.
    charges_ = new ChargesFrame(Carg_frm, Obra_cbx, Plan_cbx, [this] { return Prof_trb->text(); });
    cargos->addWidget(charges_->tabs());
    cargos->addWidget(charges_->grid());
    more.stretch(1);
    grid.stretch(1);

    Llen_mae(Obra_cbx, QStringLiteral("OBRASOCI_PRIN"), QString(), true);
    Obra_cbx->setCurrentIndex(-1);
    // Unlike the combo signals below, this can also answer a change made by code; loading_ exists
    // to tell the two apart.
    Esta_frm->onChange([this](const QString& code) { Esta_trb_Click(code); });
    // QComboBox emits activated for a choice by the user and not for setCurrentIndex. Prot_lee can
    // therefore fill the combos without setting off these handlers; currentIndexChanged would
    // overwrite what was just read.
    connect(Estu_cbx, &QComboBox::activated, this, [this] { Estu_cbx_Click(); });
    connect(Estu_acc, &QPushButton::clicked, this, [this] { Estu_acc_Click(); });
    connect(Hist_acc, &QPushButton::clicked, this, [this] { Hist_acc_Click(); });
    connect(Turn_acc, &QPushButton::clicked, this, [this] { Turn_acc_Click(); });
    connect(Obra_cbx, &QComboBox::activated, this, [this] { Obra_cbx_Click(); });
    connect(Plan_cbx, &QComboBox::activated, this, [this] { charges_->stampPlan(); });

    // Describes how the typed number is turned into a read: its normal form, the statement, and
    // the method that receives the row. The lambdas look up the action and user when they run, so
    // one description serves all actions.
    CodeRead read;
    read.code = Prot_trb;
    read.kind = QStringLiteral("Protocolo");
    read.first = Estu_cbx;
    read.normalise = [](const QString& typed) { return Prot_num(typed); };
    read.sql = [this](const QString& number) { return Prot_sql(number, action() == Act::Ver, par().Usua_par); };
    read.fill = [this](const Recordset* row) { Prot_lee(row); };
    setCodeRead(read);
    setEntry(Inicial_frm(), Prot_trb);
    connect(this, &Form::confirmed, this, [this] { Limp_prt(); });

    Tabi_ord({Prot_trb, Paci_cbx, Fech_trb, results_->text(), results_->grid(), Plan_cbx, Obra_cbx, Fech_trb_mues,
              Mues_trb, Soli_trb, Obse_trb});
    resize(820, 640);
}

// ---- opening ----

void FrmPROT::actionSet(const QString& action)
{
    // Drops the protocol read under the previous action, so the new action cannot be applied to it
    // without another read.
    Limp_prt();
    // A form opened empty holds a number before its first action only when another form wrote it
    // there to show that protocol: it is kept, not replaced by a proposal.
    if (!std::exchange(started_, true) && action != Act::Nuevo && !Prot_trb->text().isEmpty())
        return;
    // The number shown is only a proposal: a new protocol takes the next one inside the lock.
    if (action == Act::Nuevo) {
        // An empty answer means there is no number left. The checks that follow leaving the box
        // run only when there is a number to check.
        Prot_trb->setText(Prot_ult(1));
        if (Prot_trb->text().isEmpty())
            Mens_box(Exhausted, MB::Critical);
        else
            leaveChecks();
        return;
    }
    Prot_trb->setText(Prot_ult(0));
    // The suggested number is selected, so typing replaces it at once.
    Prot_trb->selectAll();
}

// Forgets the protocol but leaves the number box alone, which Prot_lee counts on. With read_
// reset, found is false and Guar_frm refuses anything but a new protocol until the next read. The
// plain text boxes are not touched here; Prot_lee overwrites them.
void FrmPROT::Limp_prt()
{
    read_ = {};
    seen_ = {};
    Prac_hoj->setRowCount(0);
    results_->clear();
    charges_->clear();
    Paci_cbx->clear();
    Estu_cbx->clear();
    images_->clear();
}

void FrmPROT::Prot_lee(const Recordset* row)
{
    // The number is copied and the form emptied before anything is loaded, since the practice rows
    // below are appended to what the grid holds.
    const QString number = Prot_trb->text();
    Limp_prt();
    // The grids are read whatever the service: the outcome is decided afterwards.
    for (const ProtocolPractice& p : Prot_prc_lee(number)) {
        const int r = Prac_hoj->rowCount();
        Prac_hoj->insertRow(r);
        Prac_hoj->setItem(r, 0, new QTableWidgetItem(QString::number(p.sequence)));
        Prac_hoj->setItem(r, 1, new QTableWidgetItem(p.code));
        Prac_hoj->setItem(r, 2, new QTableWidgetItem(p.name));
    }
    results_->show(Prot_res(number));
    read_ = Prot_cab(row);
    const ProtocolHeader& h = read_;
    if (h.found) {
        // A stored protocol offers exactly its own request and patient, both selected, so neither
        // can be exchanged for another.
        Agre_cbx(Estu_cbx, h.requestText, QString::number(h.request));
        Estu_cbx->setCurrentIndex(0);
        Agre_cbx(Paci_cbx, h.patientName, h.patientCode);
        Paci_cbx->setCurrentIndex(0);
        seen_ = Resu_vis(h.request);
    } else {
        // With nothing stored, the user's available requests are listed and none is selected; the
        // patient stays empty until one is picked.
        for (const OfferedRequest& o : Estu_ofr(par().Usua_par))
            Agre_cbx(Estu_cbx, o.text, QString::number(o.key));
        Estu_cbx->setCurrentIndex(-1);
    }
    Prof_trb->setText(h.professionalCode);
    Nomb_prf->setText(h.professionalName);
    // Cleared first, so a header without coverage (0) does not keep the selection of the protocol
    // shown before.
    Obra_cbx->setCurrentIndex(-1);
    if (h.coverage)
        Sele_cbx(Obra_cbx, QString::number(h.coverage));
    // The plan list is built from the selected coverage. The coverage must therefore be chosen
    // before this call and the plan after it; in another order the plan would be searched in the
    // wrong list.
    FrmPACI::Plan_lle(Plan_cbx, Obra_cbx);
    Plan_cbx->setCurrentIndex(-1);
    Sele_cbx(Plan_cbx, h.plan);
    Mues_trb->setText(h.sample);
    Soli_trb->setText(h.requester);
    Obse_trb->setText(h.observation);
    Actu_trb_usua->setText(h.updatedBy);
    Actu_trb_fech->setText(h.updatedAt.isValid() ? h.updatedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                                                 : QString());
    Fech_trb->setText(shown(h.found ? h.date : today()));
    Fech_trb_mues->setText(shown(h.sampleDate));
    const bool finished = h.state == QLatin1String("F");
    // A stored protocol shows the charges it was saved with; only the user's choice of the
    // state rebuilds them from the practices.
    loading_ = true;
    // Any state other than "F" is shown as in process, including the empty one of a protocol not
    // found.
    Esta_frm->setCode(finished ? QStringLiteral("F") : QStringLiteral("P"));
    loading_ = false;
    // Set directly as well, so the frame is right even if setting the code did not call the
    // handler.
    Carg_frm->setHidden(!finished);
    // Charges are loaded whatever the state. If the frame is hidden they are left out by toSave.
    if (h.found)
        charges_->load(ProtocolOrigin, h.key);
    if (h.found)
        images_->load(Prot_img(h.key));
}

void FrmPROT::Estu_cbx_Click()
{
    // Only a new protocol may take its data from a request; under other actions the stored data
    // stays.
    if (action() != Act::Nuevo || Codi_cbx(Estu_cbx).isEmpty())
        return;
    const int request = Codi_cbx(Estu_cbx).text().toInt();
    const RequestLoad r = Estu_car(request);
    // A request that can no longer be loaded leaves the form exactly as it was.
    if (!r.found)
        return;
    Paci_cbx->clear();
    Agre_cbx(Paci_cbx, r.patientName, r.patientCode);
    Paci_cbx->setCurrentIndex(0);
    Prof_trb->setText(r.professionalCode);
    Nomb_prf->setText(r.professionalName);
    Obra_cbx->setCurrentIndex(-1);
    if (r.coverage)
        Sele_cbx(Obra_cbx, QString::number(r.coverage));
    FrmPACI::Plan_lle(Plan_cbx, Obra_cbx);
    Plan_cbx->setCurrentIndex(-1);
    Sele_cbx(Plan_cbx, r.plan);
    Soli_trb->setText(r.requester);
    Prac_hoj->setRowCount(0);
    for (const ProtocolPractice& p : r.practices) {
        const int row = Prac_hoj->rowCount();
        Prac_hoj->insertRow(row);
        Prac_hoj->setItem(row, 0, new QTableWidgetItem(QString::number(p.sequence)));
        Prac_hoj->setItem(row, 1, new QTableWidgetItem(p.code));
        Prac_hoj->setItem(row, 2, new QTableWidgetItem(p.name));
    }
    results_->show(r.rows);
    // Taken again for the request just chosen, because the earlier record belongs to another
    // request or to none.
    seen_ = Resu_vis(request);
    // Other practices: the charges of a finished protocol follow them.
    if (Esta_frm->code() == QLatin1String("F"))
        Esta_trb_Click(QStringLiteral("F"));
}

void FrmPROT::Estu_acc_Click()
{
    if (Codi_cbx(Estu_cbx).isEmpty())
        return;
    // The combo holds the request's key, while the other form is opened by its number, hence the
    // lookup.
    const QString number = Rspt_sql(QStringLiteral("select estu_est from [ESTUDIOS_PRIN] where estu_rgt = %1")
                                        .arg(Lite_rgt(Codi_cbx(Estu_cbx).text().toInt())));
    if (Form* f = newForm(QStringLiteral("FrmESTU")))
        f->Ver_cod(number);
}

void FrmPROT::Hist_acc_Click()
{
    if (Codi_cbx(Paci_cbx).isEmpty())
        return;
    Abre_frm(QStringLiteral("FrmCHIS"), QStringLiteral("Paci_trb"), Codi_cbx(Paci_cbx).text(), Act::Ver);
}

void FrmPROT::Turn_acc_Click()
{
    Form* f = newForm(QStringLiteral("FrmTURN"));
    if (!f)
        return;
    // The other form's controls are reached by object name and filled before it is shown. Each is
    // tested for null, so one that is missing is skipped and the form still opens.
    if (auto* paci = f->findChild<QLineEdit*>(QStringLiteral("Paci_trb")))
        paci->setText(Codi_cbx(Paci_cbx).text());
    if (auto* prof = f->findChild<QComboBox*>(QStringLiteral("Prof_cbx")))
        Sele_cbx(prof, Prof_trb->text());
    for (const char* frame : {"Paci_frm", "Efec_frm"})
        if (auto* w = f->findChild<QWidget*>(QLatin1String(frame)))
            w->hide();
    Most_frm(f, QStringLiteral("0"), QString(), false, Act::Ver);
    Turn_acc->setEnabled(false);
}

// ---- charges ----

void FrmPROT::Obra_cbx_Click()
{
    // Plans depend on the coverage, so the list is rebuilt and the old choice dropped before the
    // charges are stamped; at that point no plan of the former coverage is selected.
    FrmPACI::Plan_lle(Plan_cbx, Obra_cbx);
    Plan_cbx->setCurrentIndex(-1);
    charges_->stampCoverage();
}

// Shows the charges for "F" and hides them for other states. On a real change to "F" it also
// rebuilds them, replacing what the grid held; while loading_ is set it stops after the
// visibility. Estu_cbx_Click calls it directly to rebuild without a change of state.
void FrmPROT::Esta_trb_Click(const QString& state)
{
    Carg_frm->setHidden(state != QLatin1String("F"));
    if (loading_ || state != QLatin1String("F"))
        return;
    QList<ChargeRow> rows = Prot_crg(Codi_cbx(Estu_cbx).text().toInt());
    for (ChargeRow& r : rows) {
        // Each row takes the coverage, plan and professional on screen now, which the user may
        // have changed since the request was loaded. With no coverage selected the value is 0.
        r.coverage = Codi_cbx(Obra_cbx).text().toInt();
        r.plan = Codi_cbx(Plan_cbx).text();
        r.professional = Prof_trb->text();
    }
    charges_->show(rows);
}

bool FrmPROT::eventFilter(QObject* watched, QEvent* e)
{
    const QEvent::Type t = e->type();
    // Selects the whole number when the box gains focus, so a new one can be typed straight over
    // it. The event still goes on to Form.
    if (watched == Prot_trb && t == QEvent::FocusIn)
        Sele_txt(Prot_trb);
    return Form::eventFilter(watched, e);
}

// ---- saving ----

ProtocolSave FrmPROT::toSave() const
{
    // Takes a snapshot of the controls. Guar_frm and Grab_frm each build their own, so both depend
    // on the edits Vali_frm has already committed.
    ProtocolSave s;
    s.number = Prot_trb->text();
    s.request = Codi_cbx(Estu_cbx).text().toInt();
    s.patientCode = Codi_cbx(Paci_cbx).text();
    s.professionalCode = Prof_trb->text();
    s.state = Esta_frm->code();
    s.date = typedDate(Fech_trb);
    s.observation = Obse_trb->text();
    s.requester = Soli_trb->text();
    s.sample = Mues_trb->text();
    s.sampleDate = typedDate(Fech_trb_mues);
    // The cells are used without a null test. That holds because both places that add rows set
    // every cell; a new one must do the same. The name is left empty, as the sequence and code
    // identify the practice.
    for (int r = 0; r < Prac_hoj->rowCount(); ++r)
        s.practices.append({Prac_hoj->item(r, 0)->text().toInt(), Prac_hoj->item(r, 1)->text(), QString()});
    s.results = results_->lines();
    s.images = images_->images();
    // isHidden reports only whether the frame itself was hidden. isVisible would also be false
    // while another tab is in front, and the charges of a finished protocol would then be lost on
    // saving.
    s.charges = !Carg_frm->isHidden();
    if (s.charges)
        s.lines = charges_->lines();
    s.seen = seen_;
    return s;
}

bool FrmPROT::Vali_frm(const QString&)
{
    // A cell still being edited has not reached its grid's data yet. Committing both first lets
    // the later checks and the save see the last thing typed.
    charges_->commit();
    results_->commit();
    // All three are checked, each painting its own box.
    const bool patient = Cbx_req(Paci_cbx);
    const bool request = Cbx_req(Estu_cbx);
    const bool number = !Codi_req(Prot_trb).isEmpty();
    return patient && request && number;
}

// Holds the refusals that come before any writing, from cheap to costly: a missing number, a
// protocol not read, the reasons from Prot_ref, the charge limits and finally settled charges. The
// first that applies stops the rest.
bool FrmPROT::Guar_frm(const QString& action)
{
    if (Prot_trb->text().trimmed().isEmpty())
        return false;
    // "Abrir", "Anular" and "Eliminar" act on the protocol that was read.
    if (action != Act::Nuevo && !read_.found) {
        Exis_msg(QStringLiteral("Protocolo"), true);
        return false;
    }
    const bool writes = action == Act::Nuevo || action == Act::Abrir;
    if (writes) {
        // Prot_ref answers with the reason for refusing, and an empty text means it has none.
        if (const QString why = Prot_ref(toSave()); !why.isEmpty()) {
            Mens_box(why, MB::Exclamation);
            return false;
        }
        if (!Carg_frm->isHidden()) {
            // An edited protocol may already have charges stored, and their key is passed along
            // with the check; a new one has none and passes 0.
            const int own = action == Act::Abrir ? Aran_key(ProtocolOrigin, read_.key) : 0;
            // True means refused. No message is added here.
            if (Limi_ctr(action, Codi_cbx(Paci_cbx).text(), charges_->grid(), typedDate(Fech_trb), own))
                return false;
        }
    }
    // Applies to annulling and deleting too, not just to saving, so it stands outside the block
    // above.
    if (Liqu_ctr(action, ProtocolOrigin, Prot_trb->text())) {
        Mens_box(QStringLiteral("Existen Cargos Liquidados !!"), MB::Critical);
        return false;
    }
    return true;
}

bool FrmPROT::Grab_frm(const QString& action)
{
    if (action == Act::Nuevo || action == Act::Abrir) {
        ProtocolSave s = toSave();
        QString why;
        // A failure with a reason is reported through refuse; one without a reason returns a plain
        // false.
        if (!Prot_grb(s, action, par().Usua_par, &why))
            return why.isEmpty() ? false : refuse(why);
        // The number stored can differ from the one proposed. If 1520 was shown but another
        // workstation took it first, s.number may come back as 1521, and the box must show that
        // one.
        Prot_trb->setText(s.number);
        return true;
    }
    // The key is looked up again because the protocol may have gone, or the number changed, since
    // it was read. A result of 0, or a key other than the one read, stops an annulment or deletion
    // from hitting a different protocol.
    const int key = Prot_key(Prot_trb->text());
    if (!key || key != read_.key)
        return refuse(QStringLiteral("Protocolo Inexistente !!"));
    if (action == Act::Anular)
        return Prot_anu(key);
    if (action == Act::Eliminar)
        return Prot_eli(key);
    // Other actions have nothing to write and count as done.
    return true;
}

// Gives the number, the patient's code and the name, whatever the action: number 1520 and patient
// 307 produce "1520 - 307", two spaces and the name.
QString FrmPROT::Deta_trb(const QString&) const
{
    return Prot_trb->text() + QStringLiteral(" - ") + Codi_cbx(Paci_cbx).text() + QStringLiteral("  ")
           + Text_cbx(Paci_cbx);
}

} // namespace velmor

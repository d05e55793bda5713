/*
 * Runs the document query window for one area, which is read from Atcm_fij and set up once, when
 * the window shows with an area in it. filter() gathers the controls, the option buttons and the
 * caption of the second one give the view, and Cons_cmp turns the resulting lines into rows with
 * the document key in column 0. shown_ remembers the view those rows belong to and returns to
 * View::None when clearList empties them. A change of state goes through a panel that keeps its
 * document in stateDocument_ from Ecmp_abr until Ecmp_cer closes it.
 */
#include "docqueries/FrmCCOM.h"

#include "admin/dispatch.h"
#include "admin/grantstree.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "docqueries/logic/documentstates.h"
#include "docqueries/queryoutput.h"
#include "documents/articleopener.h"
#include "documents/logic/valuelines.h"
#include "documents/recordopening.h"
#include "framework/FrmMDIS.h"
#include "framework/activity.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/queryframes.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/timerange.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "framework/worklog.h"
#include "lookups/branchcombo.h"
#include "lookups/logic/pick.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor {

namespace {

using ccom::View;

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

QVariantMap listIcons()
{
    // Adds to the common icons the one named "Estado", the name that Cons_cmp and Ecmp_ok pass to
    // Icrp_lvw for a document with a state.
    QVariantMap icons = Chic_ico();
    icons.insert(QStringLiteral("Estado"),
                 QVariant::fromValue(QApplication::style()->standardIcon(QStyle::SP_FileDialogInfoView)));
    return icons;
}

QAction* barAction(QToolBar* bar, const QString& word)
{
    // Each action carries its word in data(). A word that is not on the bar gives null, which the
    // caller has to test.
    for (QAction* a : bar->actions())
        if (a->data().toString() == word)
            return a;
    return nullptr;
}

} // namespace

FrmCCOM::FrmCCOM() : Form(QStringLiteral("FrmCCOM"), QStringLiteral("CONSULTA DE COMPROBANTES"))
{
    setStretch(QStringLiteral("VH"));
    setRightsFree(true);
    Arma_bar({});

    const QueryFrames frames = Arma_prm(this);
    Atcm_fij = frames.Area_fij;
    Atcm_fij->setObjectName(QStringLiteral("Atcm_fij"));
    Parametros = frames.Parametros;
    Grid filters(Parametros);

    QGroupBox* Peri_frm = filters.frame(QStringLiteral("Peri_frm"), QStringLiteral("Período"), 0, 0, 2, 1);
    const Period period = Peri_add(this, Peri_frm);
    Fini_trb = period.from;
    Ffin_trb = period.to;
    Hora_trb_inic = Hora_box(Ctrl_new<QLineEdit>(Peri_frm, QStringLiteral("Hora_trb_inic")));
    Hora_trb_fina = Hora_box(Ctrl_new<QLineEdit>(Peri_frm, QStringLiteral("Hora_trb_fina")));
    Peri_acc = Ctrl_new<QPushButton>(Peri_frm, QStringLiteral("Peri_acc"), QStringLiteral(">"));
    // Both time boxes start hidden and Peri_acc hands them to Hora_rng; filter() reads their texts
    // whether they show or not.
    Hora_trb_inic->hide();
    Hora_trb_fina->hide();

    Sucu_frm = filters.frame(QStringLiteral("Sucu_frm"), QStringLiteral("Sucursal"), {0, 1}, Lay::Stack);
    Sucu_cbx = Ctrl_new<QComboBox>(Sucu_frm, QStringLiteral("Sucu_cbx"));
    Emis_frm = filters.frame(QStringLiteral("Emis_frm"), QStringLiteral("Emisión"), {0, 2}, Lay::Stack);
    Emis_cbx = Ctrl_new<QComboBox>(Emis_frm, QStringLiteral("Emis_cbx"));
    QGroupBox* Esta_frm = filters.frame(QStringLiteral("Esta_frm"), QStringLiteral("Estado"), {0, 3}, Lay::Stack);
    Esta_cbx = Ctrl_new<QComboBox>(Esta_frm, QStringLiteral("Esta_cbx"));

    QGroupBox* Pint_frm = filters.frame(QStringLiteral("Pint_frm"), QStringLiteral("Pintados"), {1, 1, 1, 3}, Lay::Row);
    Pint_tcm = Row_add<QPushButton>(Pint_frm, QStringLiteral("Pint_tcm"), QStringLiteral("Tipo Compr."));
    Pint_ten = Row_add<QPushButton>(Pint_frm, QStringLiteral("Pint_ten"), QStringLiteral("Tipo Entidad"));
    Pint_ent = Row_add<QPushButton>(Pint_frm, QStringLiteral("Pint_ent"), QStringLiteral("Entidades"));
    Pint_tar = Row_add<QPushButton>(Pint_frm, QStringLiteral("Pint_tar"), QStringLiteral("Tipo Artículo"));
    Pint_mer = Row_add<QPushButton>(Pint_frm, QStringLiteral("Pint_mer"), QStringLiteral("Mercados"));
    Ccte_trb = Row_add<QCheckBox>(Pint_frm, QStringLiteral("Ccte_trb"), QStringLiteral("Aplic. C.Cte."));

    // The captions are more than display text: chooseView and Ver_lin compare the second one with
    // the ccom constants, view() passes it to viewOf, and Atcm_fij_Change replaces it according to
    // the area. Changing a caption therefore changes which query runs.
    Deta_frm = filters.put(new OptionGroup(Parametros, QStringLiteral("Deta_frm"), QStringLiteral("Exhibición"),
                                           {{QStringLiteral("Deta_trb_comp"), ccom::Comprobantes, QStringLiteral("C")},
                                            {QStringLiteral("Deta_trb_arti"), ccom::Articulos, QStringLiteral("A")}}),
                           0, 4, 2, 1);
    Deta_trb_comp = Deta_frm->button(QStringLiteral("C"));
    Deta_trb_arti = Deta_frm->button(QStringLiteral("A"));
    Pend_trb = Row_add<QCheckBox>(Deta_frm, QStringLiteral("Pend_trb"), QStringLiteral("Pendientes"));
    Repi_trb = Row_add<QCheckBox>(Deta_frm, QStringLiteral("Repi_trb"), QStringLiteral("Rpt.Encab."));
    filters.stretch(5);

    const Results results =
        Arma_res(QStringLiteral("Detalle"),
                 {Act::Actualizar, Act::Sep, Act::VerComprobante, Act::Ver, Act::Sep, Act::CambiarEstado, Act::Sep,
                  Act::VistaPreliminar, Act::Imprimir, Act::Guardar, Act::Publicar, Act::Enviar},
                 [this](const QString& word) { command(word); });
    Anal_bar = results.bar;
    Anal_lvw = results.list;
    Anal_lvw->setRootIsDecorated(false);
    // Several rows can be selected at once, so Ecmp_abr has to refuse a multiple selection itself.
    Anal_lvw->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Anal_lvw->setProperty("ImageList", listIcons());

    Ecmp_frm = Fram_new(this, QStringLiteral("Ecmp_frm"), QStringLiteral("Nuevo Estado"));
    layOut(Ecmp_frm, Lay::Stack);
    addToBody(Ecmp_frm);
    Ecmp_cbx = Ctrl_new<QComboBox>(Ecmp_frm, QStringLiteral("Ecmp_cbx"));
    Ecmp_lvw = Ctrl_new<QTreeWidget>(Ecmp_frm, QStringLiteral("Ecmp_lvw"));
    Ecmp_lvw->setRootIsDecorated(false);
    Ecmp_acc_ok = Ctrl_new<QPushButton>(Ecmp_frm, QStringLiteral("Ecmp_acc_ok"), QStringLiteral(" V"));
    Ecmp_acc_nok = Ctrl_new<QPushButton>(Ecmp_frm, QStringLiteral("Ecmp_acc_nok"), QStringLiteral("X"));
    Ecmp_frm->hide();

    // Atcm_fij_Change later shows the buttons for document types, entity types and entities, and
    // chooseView shows the article controls. Ccte_trb is hidden as well, yet its check still
    // reaches filter() as signedAmounts.
    for (QWidget* w :
         {static_cast<QWidget*>(Ccte_trb), static_cast<QWidget*>(Pend_trb), static_cast<QWidget*>(Repi_trb),
          static_cast<QWidget*>(Pint_tcm), static_cast<QWidget*>(Pint_ten), static_cast<QWidget*>(Pint_ent),
          static_cast<QWidget*>(Pint_tar)})
        w->hide();
    // Each tag is a set, "##", a label and "##", the form that Filt_sel and Text_sel read. The set
    // "not ('')" stands for everything, so a query run before any pick is not narrowed; the set
    // for markets lists the number 0 in place of an empty text.
    const QList<QPair<QPushButton*, QString>> tags = {{Pint_tcm, QStringLiteral("not ('')##tcom_tcm##")},
                                                      {Pint_ten, QStringLiteral("not ('')##nomb_ten##")},
                                                      {Pint_ent, QStringLiteral("not ('')##nomb_ent##")},
                                                      {Pint_tar, QStringLiteral("not ('')##nomb_tar##")},
                                                      {Pint_mer, QStringLiteral("not (0)##nomb_mer##")}};
    for (const auto& [button, tag] : tags) {
        button->setProperty("Tag", tag);
        // Before "::" only namespaces and types are looked up, so pick::AllColor finds the
        // namespace although the class has a method called pick.
        Colr_fnd(button, pick::AllColor);
        // The button is copied into b because a structured binding cannot be captured by its own
        // name before C++20; a reference to it would not outlive the loop.
        connect(button, &QPushButton::clicked, this, [this, b = button] { pick(b); });
    }

    // Attached once the bar and the list exist, as chooseView works on both and setCode below may
    // run it.
    Deta_frm->onChange([this](const QString&) { chooseView(); });
    connect(Peri_acc, &QPushButton::clicked, this, [this] { Hora_rng(Hora_trb_inic, Hora_trb_fina); });
    // activated is sent only for a choice made by the user, so filling the combos below does not
    // call clearList. A new choice empties the list, whose rows answered the former one.
    for (QComboBox* c : {Sucu_cbx, Emis_cbx, Esta_cbx})
        connect(c, &QComboBox::activated, this, [this] { clearList(); });
    connect(Ecmp_acc_ok, &QPushButton::clicked, this, [this] { Ecmp_ok(); });
    connect(Ecmp_acc_nok, &QPushButton::clicked, this, [this] { Ecmp_cer(); });
    Dblc_lvw(Anal_lvw, [this] { openDocument(); });
    Anal_lvw->installEventFilter(this);

    Tabi_ord({Fini_trb, Hora_trb_inic, Ffin_trb, Hora_trb_fina, Deta_trb_comp, Deta_trb_arti, Pint_tcm, Pint_tar,
              Pint_ten, Pint_ent, Pint_mer, Ccte_trb, Esta_cbx, Emis_cbx, Ecmp_cbx, Ecmp_acc_ok, Ecmp_acc_nok,
              Anal_lvw});
    Deta_frm->setCode(QStringLiteral("C"));
    // The headings of View::None stand until the first query sets those of its own view.
    Cols_lvw(Anal_lvw, ccom::Cols_spec(View::None));
    // The closing bar leaves a fifth entry without a title; Ecmp_abr adds five values to each row.
    Cols_lvw(Ecmp_lvw,
             QStringLiteral("<Estado") + blanks(35) + QStringLiteral("|<Fecha Comp.|<Fecha Cmpl.|<Responsable|"));

    // The branches the user may not use: any of them takes "<TODAS>" away.
    Sucu_llen(Sucu_cbx, inicio().Sucu_par);
    Llen_cbx(Esta_cbx,
             QStringLiteral("select ecmp_rgt, nomb_ecm from [ESTACOMP_PRIN] where anul is Null order by orde_ecm, "
                            "nomb_ecm"),
             QString(), QStringLiteral("<TODOS>"));
    Llen_mae(Emis_cbx, QStringLiteral("PUNTVENT_PRIN"), QStringLiteral("<TODOS>"));
    // Acce_par is compared as text, so "6" and "7" show the frame and "5" hides it. A hidden frame
    // does not take the branch out of the query: filter() still asks Sucu_scp for it.
    Sucu_frm->setVisible(par().Acce_par >= QLatin1String("6"));
    Tips_ctl({{Anal_lvw, QStringLiteral("Hoja de Resultados de la Consulta")}});
    resize(twipsToPx(11400), twipsToPx(7200));
}

bool FrmCCOM::running() const { return !Parametros->isEnabled(); }

void FrmCCOM::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    // Done on showing rather than in the constructor, so an opener can write the area into
    // Atcm_fij after making the form. It runs at each show, and setUp_ keeps later ones from
    // resetting the filters.
    Atcm_fij_Change();
}

void FrmCCOM::Atcm_fij_Change()
{
    // An area left in the tag wins over the text and is cleared once taken, so it is applied a
    // single time.
    const QString tag = Atcm_fij->property("Tag").toString();
    if (!tag.isEmpty()) {
        Atcm_fij->setText(tag);
        Atcm_fij->setProperty("Tag", QString());
    }
    const QString area = Atcm_fij->text().trimmed();
    // A blank area returns before setUp_ is set, so a later show can still do the setup.
    if (setUp_ || area.isEmpty())
        return;
    setUp_ = true;
    setWindowTitle(
        Capt_mod(QStringLiteral("CONSULTA DE COMPROBANTES ")
                 + Rspt_sql(QStringLiteral("select nomb_atc from [AREATCOM_PRIN] where atcm_atc=") + Lite_txt(area))));
    for (QPushButton* b : {Pint_tcm, Pint_ten, Pint_ent})
        b->show();
    const ccom::AreaSetup s = ccom::Area_cfg(
        area, Rspt_sql(QStringLiteral("select tent_atc_habi from [AREATCOM_PRIN] where atcm_atc=") + Lite_txt(area)));
    // This caption decides what the second option lists, so it has to be in place before view() is
    // asked for that option.
    Deta_trb_arti->setText(s.second);
    // When Area_cfg names no entity types, the tag from the constructor stays and takes them all.
    if (!s.entityTypes.isEmpty())
        Pint_ten->setProperty("Tag", s.entityTypes);
    const QDate today = seams().now().date();
    Ffin_trb->setDate(today);
    Ccte_trb->setChecked(ccom::Ccte_area(area));
    // The period runs from the first of the month to today: on the 17th it covers the 1st to the
    // 17th, and on the 1st both dates are the same.
    Fini_trb->setDate(QDate(today.year(), today.month(), 1));
}

View FrmCCOM::view() const
{
    return ccom::viewOf(Deta_trb_comp->isChecked(), Deta_trb_arti->isChecked(), Deta_trb_arti->text());
}

void FrmCCOM::chooseView()
{
    // The second button also stands for other lists, such as ccom::Valores, so being checked is
    // not enough: the article controls need its caption to be ccom::Articulos too.
    const bool articles = Deta_trb_arti->isChecked() && Deta_trb_arti->text() == ccom::Articulos;
    for (QWidget* w :
         {static_cast<QWidget*>(Pint_tar), static_cast<QWidget*>(Pend_trb), static_cast<QWidget*>(Repi_trb)})
        w->setVisible(articles);
    // Ver depends on the button alone, because Ver_lin handles both article and value lines.
    if (QAction* ver = barAction(Anal_bar, Act::Ver))
        ver->setVisible(Deta_trb_arti->isChecked());
    clearList();
}

void FrmCCOM::clearList()
{
    Anal_lvw->clear();
    // Has to go with the clearing: Expo_cmp and Ecmp_ok take shown_ as the view of the rows in the
    // list.
    shown_ = View::None;
}

bool FrmCCOM::hasData() const
{
    // A row with the key "0" stands for no document. A list holding nothing but such rows counts
    // as empty, and command answers it with the "HV" message.
    for (int i = 0; i < Anal_lvw->topLevelItemCount(); ++i)
        if (Anal_lvw->topLevelItem(i)->text(0) != QLatin1String("0"))
            return true;
    return false;
}

bool FrmCCOM::eventFilter(QObject* watched, QEvent* e)
{
    // running() keeps a second query from starting while Cons_eje holds Parametros disabled; the
    // event is passed on to Form in any case.
    if (Tecl_act(this, watched, e) && !running())
        Cons_cmp();
    return Form::eventFilter(watched, e);
}

void FrmCCOM::pick(QPushButton* button)
{
    // Only the list of document types is limited to the area.
    const QString area = Lite_txt(Atcm_fij->text().trimmed());
    // The entities offered depend on the types held by Pint_ten: a tag "('A','B')##x##" adds " in
    // ('A','B')" after tent_ent. The tag is read into a temporary, so the const overload of
    // Filt_sel runs and the button keeps its label. An entity is identified by its type and code
    // joined, here and in the set that filter() passes on.
    if (button == Pint_tcm)
        Pint_lst(button,
                 QStringLiteral("select tcom_tcm as col1, nomb_tcm as col2 from [TIPOCOMP_PRIN] where atcm_tcm=")
                     + area,
                 QStringLiteral("tcom_tcm"), QStringLiteral("nomb_tcm"), QString());
    else if (button == Pint_ten)
        Pint_lst(button,
                 QStringLiteral("select tent_ten as col1, nomb_ten as col2 from [TIPOENTI_PRIN] where anul is Null"),
                 QStringLiteral("tent_ten"), QStringLiteral("nomb_ten"), QString());
    else if (button == Pint_ent)
        Pint_lst(
            button,
            QStringLiteral("select tent_ent||enti_ent as col1, nomb_ent as col2 from [ENTIDADE_PRIN] where tent_ent")
                + Filt_sel(Pint_ten->property("Tag").toString()),
            QStringLiteral("tent_ent||enti_ent"), QStringLiteral("nomb_ent"),
            QStringLiteral("<Código") + blanks(10) + QStringLiteral("|<Razón Social") + blanks(46));
    else if (button == Pint_tar)
        Pint_lst(button, QStringLiteral("select tart_tar as col1, nomb_tar as col2 from [TIPOARTI_PRIN]"),
                 QStringLiteral("tart_tar"), QStringLiteral("nomb_tar"), QString());
    else
        Pint_lst(button, QStringLiteral("select merc_rgt as col1, nomb_mer as col2 from [MERCADOS_PRIN]"),
                 QStringLiteral("merc_rgt"), QStringLiteral("nomb_mer"), QStringLiteral("|<Mercado") + blanks(67));
}

ccom::QueryFilter FrmCCOM::filter() const
{
    ccom::QueryFilter f;
    f.area = Atcm_fij->text().trimmed();
    f.branch = Sucu_scp(Sucu_cbx);
    f.point = Codi_cbx(Emis_cbx).text();
    f.state = Codi_cbx(Esta_cbx).text();
    // The tags go in whole, marks and label included, so whoever builds the query has to cut each
    // one to its set.
    f.types = Pint_tcm->property("Tag").toString();
    f.entityTypes = Pint_ten->property("Tag").toString();
    f.entities = Pint_ent->property("Tag").toString();
    f.articleTypes = Pint_tar->property("Tag").toString();
    f.markets = Pint_mer->property("Tag").toString();
    f.from = Fini_trb->date();
    f.to = Ffin_trb->date();
    f.timeFrom = Hora_trb_inic->text();
    f.timeTo = Hora_trb_fina->text();
    f.signedAmounts = Ccte_trb->isChecked();
    // The article controls keep their values while chooseView hides them, so these fields and
    // articleTypes can be filled in for a view that does not show them.
    f.pending = Pend_trb->isChecked();
    f.repeatHeader = Repi_trb->isChecked();
    f.userKey = par().Urgt_par;
    f.quantityMask = inicio().Fecn_par;
    f.priceMask = inicio().Fepr_par;
    return f;
}

void FrmCCOM::Cons_cmp()
{
    Cons_eje(Parametros, Anal_bar, [this] {
        Agre_trb(this, QStringLiteral("Consulta"),
                 Fini_trb->date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ")
                     + Ffin_trb->date().toString(QStringLiteral("dd/MM/yyyy")));
        // Taken once, so that the headings, the query and shown_ agree. With View::None the list
        // and shown_ stay as they were.
        const View v = view();
        if (v == View::None)
            return;
        Cols_lvw(Anal_lvw, ccom::Cols_spec(v));
        const QList<ccom::QueryLine> lines = ccom::Cons_cmp(v, filter());
        Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
        Anal_lvw->clear();
        const QColor blue(0, 0, 255);
        for (const ccom::QueryLine& l : lines) {
            // The key takes column 0, so cells[0] lands in column 1 and cells[5] in column 6.
            // Ver_lin reads its values by these column numbers, so a cell added or moved in a view
            // has to be followed there.
            QList<QVariant> values{l.key};
            for (const QString& c : l.cells)
                values << c;
            QTreeWidgetItem* item = Agre_lvw(Anal_lvw, values);
            if (l.authorised)
                Icrp_lvw(item, QStringLiteral("Autorizado"), 9);
            if (l.stated)
                Icrp_lvw(item, QStringLiteral("Estado"), 10);
            // Colouring starts at column 1 and leaves out the key.
            if (l.blue)
                for (int c = 1; c < Anal_lvw->columnCount(); ++c)
                    item->setForeground(c, blue);
        }
        // Set last, when the rows of this view are in the list.
        shown_ = v;
    });
}

void FrmCCOM::openDocument()
{
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    // A filled list without a current row opens nothing and gives no message.
    if (const QTreeWidgetItem* item = Anal_lvw->currentItem())
        Comp_abr(item->text(0));
}

void FrmCCOM::command(const QString& word)
{
    if (word == Act::Actualizar) {
        Cons_cmp();
        return;
    }
    // Refreshing is handled above this test, since otherwise an empty list could never be filled.
    // From here on at least one row has a real key, though the current row may still be one with
    // "0".
    if (!hasData()) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (isOutput(word)) {
        // Kept and put back around the output, whether or not it goes ahead.
        const QString caption = windowTitle();
        const QString tag = Comm_bar()->tag();
        if (Sali_cns(this, word))
            Expo_cmp();
        setWindowTitle(caption);
        Comm_bar()->setTag(tag);
        return;
    }
    if (word == Act::VerComprobante)
        openDocument();
    else if (word == Act::Ver)
        Ver_lin();
    else if (word == Act::CambiarEstado)
        Ecmp_abr();
}

void FrmCCOM::Ver_lin()
{
    const QTreeWidgetItem* item = Anal_lvw->currentItem();
    if (!item || !Deta_trb_arti->isChecked())
        return;
    // The caption tells what the columns hold: for articles, column 6 goes to Arti_abr; for
    // values, columns 7, 8 and 10 fill the form of values. With another caption nothing opens.
    if (Deta_trb_arti->text() == ccom::Articulos) {
        Arti_abr(item->text(6));
    } else if (Deta_trb_arti->text() == ccom::Valores) {
        Form* values = newForm(QStringLiteral("FrmCVAL"));
        if (!values) {
            showNotice(notAvailableText(QStringLiteral("EBDA")));
            return;
        }
        // The form is filled before Most_frm shows it. Each control is looked up by name and
        // passed over when the form has none of that name, so a renamed control would just stay
        // unfilled.
        if (auto* mode = values->findChild<QLabel*>(QStringLiteral("Tcns_fij")))
            mode->setProperty("Tag", QStringLiteral("PNT"));
        if (auto* type = values->findChild<QComboBox*>(QStringLiteral("Tval_cbx")))
            Sele_cbx(type, Tval_key(item->text(7)));
        if (auto* entity = values->findChild<QLineEdit*>(QStringLiteral("Enti_trb")))
            entity->setText(item->text(8));
        if (auto* number = values->findChild<QLineEdit*>(QStringLiteral("Nume_trb")))
            number->setText(item->text(10));
        Most_frm(values, QStringLiteral("EBDA"), QString(), true, QString());
    }
}

void FrmCCOM::Expo_cmp()
{
    // The view of the rows in the list comes first; the option buttons decide only when shown_
    // holds none.
    const View v = shown_ == View::None ? view() : shown_;
    Expo_lst(Anal_bar, Anal_lvw, QStringLiteral("FrmCCOM"), queryLayout(v), Fini_trb->date(), Ffin_trb->date(), true);
}

void FrmCCOM::Ecmp_abr()
{
    const QTreeWidgetItem* item = Anal_lvw->currentItem();
    // Without a current row the document is 0, as it is for a key that does not read as a number.
    const int document = item ? item->text(0).toInt() : 0;
    // Filled before the checks because the count below tells whether this user has any state to
    // assign; the document's present state is passed as the one to select.
    Llen_cbx(Ecmp_cbx, ecmp::Esta_sql(document, par().Urgt_par), QString::number(ecmp::Esta_act(document)));
    // The change applies to the current row alone, so a multiple selection is refused rather than
    // changing one of its documents.
    if (Mult_lvw(Anal_lvw)) {
        Mens_box(QStringLiteral("No se Admite Selección Múltiple !!"), MB::Critical);
        return;
    }
    if (Ecmp_cbx->count() == 0) {
        Mens_box(QStringLiteral("No Dispone de Estados para Asignar !!"), MB::Critical);
        return;
    }
    // Kept apart from the current row, so Ecmp_ok saves to the document the panel was opened for.
    // A refused opening does not get this far.
    stateDocument_ = document;
    Ecmp_lvw->clear();
    for (Recordset rs = Abre_rst(ecmp::Hist_sql(document)); !rs.eof(); rs.moveNext())
        Agre_lvw(Ecmp_lvw, {rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.text(4)});
    Ecmp_frm->show();
    Ecmp_cbx->setFocus();
    // Datos() stays disabled while the panel is open; Ecmp_cer enables it again, and both buttons
    // of the panel end there.
    Datos()->setEnabled(false);
}

void FrmCCOM::Ecmp_ok()
{
    const QString chosen = Codi_cbx(Ecmp_cbx).text();
    // A blank choice saves nothing. The state is saved whatever the view, while the icon is added
    // only after a successful save and when the list shows documents.
    if (!chosen.isEmpty() && ecmp::Esta_grb(this, process(), stateDocument_, chosen.toInt(), par().Usua_par)
        && shown_ == View::Documents) {
        // Marks the row in place with the same icon arguments as Cons_cmp, so the list need not be
        // queried again.
        const QString key = QString::number(stateDocument_);
        for (int i = 0; i < Anal_lvw->topLevelItemCount(); ++i)
            if (QTreeWidgetItem* item = Anal_lvw->topLevelItem(i); item->text(0) == key)
                Icrp_lvw(item, QStringLiteral("Estado"), 10);
    }
    // The panel closes even when nothing was saved. This comes last because it resets
    // stateDocument_, which the loop above needs.
    Ecmp_cer();
}

void FrmCCOM::Ecmp_cer()
{
    Ecmp_frm->hide();
    Datos()->setEnabled(true);
    stateDocument_ = 0;
}

} // namespace velmor

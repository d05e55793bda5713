/*
 * Runs five queries on payment values in one window: the movements of one value, and lists by
 * state, postdated, by origin or by destination. The constructor builds the controls for all
 * kinds; Tcns_ini then reads the kind when the form is shown, reveals what it needs and sets the
 * columns. Refreshing leads to Cons_val, which gathers the controls through query() and fills
 * Anal_lvw. Opening a document, the movements or the holder frame reads the current row by fixed
 * column numbers, so these and columns() must change together. Annulment and change of holder are
 * saved through Grab_exc.
 */
#include "treasury/FrmCVAL.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/savelock.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "documents/docform/logic/valuelines.h"
#include "documents/docform/recordopening.h"
#include "documents/entitylookup.h"
#include "framework/FrmMDIS.h"
#include "framework/activity.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/progress.h"
#include "framework/queryframes.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "framework/timerange.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "framework/worklog.h"
#include "lookups/masters.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace velmor {

namespace {

using namespace cval;

// Used for CVE whatever the start parameters say, and for the other kinds with amounts when
// Fevl_par is empty.
const QString StateMask = QStringLiteral("###,###,##0.00");

// One column of a list: its heading, alignment and width in twips (an empty heading is hidden).
QString col(const char* heading, int twips, bool right = false)
{
    const QString h = QString::fromUtf8(heading);
    // An empty heading still takes its place between the separators, so a hidden column keeps its
    // index and its cells can be read by number.
    if (h.isEmpty())
        return {};
    // A heading character counts as 110 twips and a blank as 45; the blanks fill what the heading
    // leaves of the width. "Fecha" at 1045 leaves 1045 - 550 = 495, hence 11 blanks, and a heading
    // wider than its column gets none. Lengths are taken after fromUtf8, so "Número" counts as 6
    // characters, not 7 bytes.
    const int blanks = std::max(0, int((twips - 110 * h.size()) / 45));
    return (right ? QStringLiteral(">") : QStringLiteral("<")) + h + QString(blanks, QLatin1Char(' '));
}

// The order here is a contract: totalColumn, amountColumn, documentColumn, valueColumn, Ver_pnt,
// Tene_grb and Expo_val all address these columns by number. CVP has no hidden column in front, so
// its date is column 0 and its amount column 5, against 1 and 6 in the other lists with amounts.
QString columns(const QString& kind)
{
    QStringList c;
    if (kind == PNT)
        c = {col("", 0),
             col("Mov.", 440),
             col("Fecha", 1045),
             col("T.Cmp.", 705),
             col("Número", 1110, true),
             col("Ent.", 575),
             col("Nombre", 2145),
             col("Observaciones", 2420),
             col("Ocur.", 595, true),
             col("Item", 485, true)};
    else if (kind == CVE)
        c = {col("", 0),
             col("Fecha", 1045),
             col("Ent.", 575),
             col("Nombre", 1200),
             col("T.V.", 485),
             col("Número", 1020, true),
             col("Importe", 1085, true),
             col("Observación", 1615),
             col("T.Rm.", 550),
             col("Remi.", 550),
             col("Remitente", 1350),
             col("T.Ds.", 550),
             col("Dest.", 550),
             col("Destino", 1400),
             col("Acumulado", 1035, true),
             col("Tenedor", 950),
             col("Caja", 755),
             col("Nº Inter.", 990)};
    else if (kind == CVP)
        c = {col("Fecha", 1045),
             col("Ent.", 575),
             col("Nombre", 1200),
             col("T.V.", 485),
             col("Número", 1020, true),
             col("Importe", 1085, true),
             col("Observación", 1615),
             col("T.Ds.", 550),
             col("Dest.", 550),
             col("Destino", 1400),
             col("Acumulado", 1035, true),
             col("", 0),
             col("", 0),
             col("", 0)};
    else
        c = {col("", 0),
             col("Fecha", 1045),
             col("Ent.", 575),
             col("Nombre", 1200),
             col("T.V.", 485),
             col("Número", 1020, true),
             col("Importe", 1085, true),
             col("Observación", 1615),
             col(kind == CVO ? "T.Ds." : "T.Rm.", 550),
             col(kind == CVO ? "Dest." : "Remi.", 550),
             col("Razón Social", 1545),
             col("Acumulado", 1035, true),
             col("", 0),
             col("", 0)};
    return c.join(QLatin1Char('|'));
}

// Where the kind's list keeps the running total and the amount (-1: none).
int totalColumn(const QString& kind) { return kind == CVE ? 14 : kind == CVP ? 10 : kind == PNT ? -1 : 11; }
int amountColumn(const QString& kind) { return kind == CVP ? 5 : kind == PNT ? -1 : 6; }

// A time of exactly midnight is taken as a date without time and shown as the date alone. Other
// types go through their text, trimmed, so a null field becomes an empty cell.
QString plain(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) {
        const QDateTime t = v.toDateTime();
        return t.time() == QTime(0, 0) ? t.date().toString(DateShape)
                                       : t.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    return v.toString().trimmed();
}

} // namespace

// The frames of every kind are built here and left hidden except the period, because the kind is
// not known until the form is shown. Nothing here may depend on kind_, which is still empty.
FrmCVAL::FrmCVAL() : Form(QStringLiteral("FrmCVAL"), QStringLiteral("VALORES"))
{
    setStretch(QStringLiteral("VH"));
    setRightsFree(true);
    Arma_bar({});
    const QueryFrames frames = Arma_prm(this);
    Parametros = frames.Parametros;
    Tcns_fij = Ctrl_new<QLabel>(frames.Area_fij->parentWidget(), QStringLiteral("Tcns_fij"));
    Tcns_fij->hide();
    auto* row = new QHBoxLayout(Parametros);
    const auto frame = [&](const char* name, const char* caption, Lay lay = Lay::Row) {
        QGroupBox* f = Fram_add(Parametros, QLatin1String(name), QString::fromUtf8(caption), lay);
        row->addWidget(f);
        f->hide();
        return f;
    };
    Peri_frm = frame("Peri_frm", "Período", Lay::Rows);
    const Period period = Peri_add(this, Peri_frm);
    Fini_trb = period.from;
    Ffin_trb = period.to;
    Peri_ord(Fini_trb, Ffin_trb);
    Hora_trb_inic = Hora_box(Row_add<QLineEdit>(Peri_frm, QStringLiteral("Hora_trb_inic"), QString()));
    Hora_trb_fina = Hora_box(Row_add<QLineEdit>(Peri_frm, QStringLiteral("Hora_trb_fina"), QString()));
    Peri_acc = Row_add<QPushButton>(Peri_frm, QStringLiteral("Peri_acc"), QStringLiteral(">"));
    Hora_trb_inic->hide();
    Hora_trb_fina->hide();
    Peri_acc->hide();
    connect(Peri_acc, &QPushButton::clicked, this, [this] { Hora_rng(Hora_trb_inic, Hora_trb_fina); });
    Esta_frm = frame("Esta_frm", "Estado");
    Eval_cbx = Ctrl_new<QComboBox>(Esta_frm, QStringLiteral("Eval_cbx"));
    Pint_frm = frame("Pint_frm", "Pintados");
    Pint_ent = Ctrl_new<QPushButton>(Pint_frm, QStringLiteral("Pint_ent"), QStringLiteral("Entidades"));
    Pint_tvl = Ctrl_new<QPushButton>(Pint_frm, QStringLiteral("Pint_tvl"), QStringLiteral("Tipos de Valor"));
    // The tags hold the selections of types and entities: query() copies them and Cons_val tests
    // them with Vali_sel. CVO and CVD never show these buttons, so for them the types keep the tag
    // set here.
    Pint_tvl->setProperty("Tag", QStringLiteral("not (0)##nomb_tvl##"));
    Pint_ent->setProperty("Tag", QStringLiteral("not ('')##nomb_ent##"));
    Pint_tvl->hide();
    Pint_ent->hide();
    Usua_frm = frame("Usua_frm", "Tenedor");
    Usua_cbx = Ctrl_new<QComboBox>(Usua_frm, QStringLiteral("Usua_cbx"));
    Tval_frm = frame("Tval_frm", "Tipo de Valor");
    Tval_cbx = Ctrl_new<QComboBox>(Tval_frm, QStringLiteral("Tval_cbx"));
    Tent_frm = frame("Tent_frm", "Tipo de Entidad");
    Tent_cbx = Ctrl_new<QComboBox>(Tent_frm, QStringLiteral("Tent_cbx"));
    Enti_frm = frame("Enti_frm", "Entidad");
    Enti_trb = Long_box(Ctrl_new<QLineEdit>(Enti_frm, QStringLiteral("Enti_trb")), QStringLiteral("ENTIDADE_PRIN"),
                        QStringLiteral("enti_ent"));
    Nomb_trb_enti = Nomb_enti_box(Show_box(Ctrl_new<QLineEdit>(Enti_frm, QStringLiteral("Nomb_trb_enti"))));
    Caja_frm = frame("Caja_frm", "Caja");
    Caja_cbx = Ctrl_new<QComboBox>(Caja_frm, QStringLiteral("Caja_cbx"));
    Nume_frm = frame("Nume_frm", "Número");
    Nume_trb = Long_box(Ctrl_new<QLineEdit>(Nume_frm, QStringLiteral("Nume_trb")), QStringLiteral("VALORES_PRIN"),
                        QStringLiteral("nume_val"));
    Valo_acc = Aler_img(Nume_frm, [this] { Valo_det(); });
    Valo_acc->setObjectName(QStringLiteral("Valo_acc"));
    Valo_acc->setToolTip(QStringLiteral("Ver Detalles del Valor"));
    row->addStretch(1);
    Peri_frm->show();

    const Results results =
        Arma_res(QString(),
                 {Act::Actualizar, Act::Sep, Act::VerComprobante, Act::Ver, Act::Entidades, Act::Sep,
                  Act::VistaPreliminar, Act::Imprimir, Act::Guardar, Act::Publicar, Act::Enviar},
                 [this](const QString& word) { command(word); });
    Anal_bar = results.bar;
    Anal_lvw = results.list;
    Anal_lvw->setRootIsDecorated(false);
    Anal_lvw->installEventFilter(this);
    connect(Anal_lvw, &QTreeWidget::itemDoubleClicked, this, [this] { Abre_cmp(); });

    // The detail of one value, over the list.
    Deta_frm = Fram_add(Datos(), QStringLiteral("Deta_frm(0)"), QStringLiteral("Detalles del Valor"), Lay::Row);
    // Each box is appended to detail_ as it is created, so the order of the groups and of their
    // boxes is the order in which Valo_det lays out the fields of Deta_val. Inserting a box shifts
    // the later ones, including detail_[14], which Anul_val writes.
    const auto group = [this](int i, const char* caption,
                              std::initializer_list<std::pair<const char*, const char*>> boxes) {
        QGroupBox* g = Fram_add(Deta_frm, QStringLiteral("Deta_frm(%1)").arg(i), QString::fromUtf8(caption), Lay::Rows);
        for (const auto& [label, name] : boxes)
            detail_.append(Show_box(addText(g, QLatin1String(name), QString::fromUtf8(label))));
        return g;
    };
    group(1, "Identificación",
          {{"Registro :", "Deta_trb_regi"},
           {"Tipo :", "Deta_trb_tipo"},
           {"Número :", "Deta_trb_nume"},
           {"Emisor :", "Deta_trb_emis"}});
    group(2, "Valorización",
          {{"Importe :", "Deta_trb_impo"}, {"Moneda :", "Deta_trb_mone"}, {"Paridad :", "Deta_trb_pari"}});
    group(3, "Fechas",
          {{"Emisión :", "Deta_trb_femi"},
           {"Exhibida :", "Deta_trb_exhi"},
           {"Acredit. :", "Deta_trb_acre"},
           {"Clearing :", "Deta_trb_clea"}});
    // This group is kept in a variable because the annulment button is added to it below, under
    // its boxes.
    QGroupBox* situation = group(4, "Situación",
                                 {{"Caja :", "Deta_trb_caja"},
                                  {"Estado :", "Deta_trb_esta"},
                                  {"Cant. Movim. :", "Deta_trb_cmov"},
                                  {"Anulación :", "Deta_trb_anul"},
                                  {"Observac. :", "Deta_trb_obse"}});
    Anul_acc = Aler_img(situation, [this] { Anul_val(); });
    Anul_acc->setObjectName(QStringLiteral("Anul_acc"));
    Anul_acc->setToolTip(QStringLiteral("Anulación de Valor"));
    Anul_acc->setIcon(actionIcon(Act::Anular));
    formLayoutOf(situation)->addRow(Anul_acc);
    group(5, "Entidades Relacionadas",
          {{"Emisor :", "Deta_trb_banc"}, {"Origen :", "Deta_trb_orig"}, {"Destino :", "Deta_trb_dest"}});
    Deta_acc_nok = Ctrl_new<QPushButton>(Deta_frm, QStringLiteral("Deta_acc_nok"), QStringLiteral("X"));
    connect(Deta_acc_nok, &QPushButton::clicked, Deta_frm, &QWidget::hide);
    results.layout->addWidget(Deta_frm);
    Deta_frm->hide();

    // The holder of a value, changed from the state query.
    Tene_frm = Fram_new(this, QStringLiteral("Tene_frm"), QStringLiteral("Tenedor"));
    layOut(Tene_frm, Lay::Row);
    Tene_cbx = Ctrl_new<QComboBox>(Tene_frm, QStringLiteral("Tene_cbx"));
    Tene_acc_ok = Ctrl_new<QPushButton>(Tene_frm, QStringLiteral("Tene_acc_ok"), QStringLiteral(" V"));
    Tene_acc_nok = Ctrl_new<QPushButton>(Tene_frm, QStringLiteral("Tene_acc_nok"), QStringLiteral("X"));
    connect(Tene_acc_ok, &QPushButton::clicked, this, [this] { Tene_grb(true); });
    connect(Tene_acc_nok, &QPushButton::clicked, this, [this] { Tene_grb(false); });
    addToBody(Tene_frm);
    Tene_frm->hide();

    // The combos are filled and given their first choice before the signals are connected below,
    // so these choices run neither Tval_clk nor the period handler. Tcns_ini calls Tval_clk itself
    // where the kind needs it.
    Llen_mae(Tval_cbx, QStringLiteral("TIPOVALO_PRIN"), {}, true, QStringLiteral("nume_tvl_soli = 1"));
    Tval_cbx->setCurrentIndex(-1);
    Llen_mae(Tent_cbx, QStringLiteral("TIPOENTI_PRIN"));
    Tent_cbx->setCurrentIndex(-1);
    Llen_mae(Eval_cbx, QStringLiteral("ESTAVALO_PRIN"), {}, true);
    Sele_cbx(Eval_cbx, Eval_key(QStringLiteral("C")));
    Llen_mae(Caja_cbx, QStringLiteral("CAJAS_PRIN"), QStringLiteral("<TODAS>"), true);
    Sele_cbx(Caja_cbx, inicio().Caja_par);
    Llen_mae(Usua_cbx, QStringLiteral("USUARIOS_PRIN"), QStringLiteral("<TODOS>"), true,
             QStringLiteral("tipo_usu = 'U'"));
    Llen_mae(Tene_cbx, QStringLiteral("USUARIOS_PRIN"), {}, true, QStringLiteral("tipo_usu = 'U'"));
    Tene_cbx->setCurrentIndex(-1);

    connect(Tval_cbx, &QComboBox::currentIndexChanged, this, [this] { Tval_clk(); });
    // Under CVE the state "Q" is queried without a period. Hiding the frame is enough to drop it,
    // since query() takes its period flag from the frame's visibility.
    connect(Eval_cbx, &QComboBox::currentIndexChanged, this, [this] {
        if (kind_ == CVE)
            Peri_frm->setVisible(Eval_cod(Codi_cbx(Eval_cbx).text()) != QLatin1String("Q"));
    });
    setLookup(Enti_trb, [this] { Busq_abr(QStringLiteral("ENTI"), Enti_trb, Codi_cbx(Tent_cbx).text()); });
    // The enabled test skips the lookup when the box loses focus because its frame is being
    // disabled, as opposed to the user leaving it. An empty code is not looked up, and the name
    // box then keeps its text.
    connect(Enti_trb, &QLineEdit::editingFinished, this, [this] {
        if (Enti_trb->isEnabledTo(this) && !Enti_trb->text().isEmpty())
            Nomb_trb_enti->setText(Enti_fnc(Enti_trb, Codi_cbx(Tent_cbx).text(), QStringLiteral("O"), QString(), true));
    });
    connect(Nume_trb, &QLineEdit::editingFinished, this, [this] {
        if (Nume_trb->text().trimmed().isEmpty() || !Nume_trb->isEnabledTo(this))
            return;
        // Valo_exi may give no answer at all; the message appears only for a definite "does not
        // exist", not when the optional is empty.
        if (const std::optional<bool> found = Valo_exi(Codn_cbx(Tval_cbx).toInt(), Nume_trb->text()); found && !*found)
            Mens_box(QStringLiteral("Valor Inexistente !!"), MB::Critical);
    });
    connect(Pint_tvl, &QPushButton::clicked, this, [this] {
        Pint_lst(Pint_tvl, Tval_pnt(), QStringLiteral("tval_rgt"), QStringLiteral("nomb_tvl"),
                 QStringLiteral("|<Descripción") + QString(52, QLatin1Char(' ')));
    });
    connect(Pint_ent, &QPushButton::clicked, this, [this] {
        Pint_lst(Pint_ent, Enti_pnt(Codi_cbx(Tent_cbx).text()), QStringLiteral("enti_ent"), QStringLiteral("nomb_ent"),
                 QStringLiteral("<Código|<Razón Social") + QString(46, QLatin1Char(' ')));
    });
    Tips_ctl({{Anal_lvw, QStringLiteral("Hoja de Resultados de la Consulta")}});
    for (QAction* a : Anal_bar->actions())
        if (a->data().toString() == Act::Entidades)
            a->setToolTip(QStringLiteral("Tenedor"));
    Tabi_ord({Fini_trb, Hora_trb_inic, Ffin_trb, Hora_trb_fina, Eval_cbx, Pint_ent, Pint_tvl, Usua_cbx, Tval_cbx,
              Tent_cbx, Enti_trb, Caja_cbx, Nume_trb, Anal_lvw, Tene_cbx, Tene_acc_ok, Tene_acc_nok});
    resize(twipsToPx(14000), twipsToPx(7600));
}

// There is no separate flag: a query counts as running while Parametros is disabled, and Cons_eje
// is handed that frame. Disabling Parametros for another reason would therefore block Cons_val
// too.
bool FrmCVAL::running() const { return !Parametros->isEnabled(); }

void FrmCVAL::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    // Shows may repeat, and Tcns_ini returns at once when the kind is already set, so later shows
    // keep the user's choices.
    Tcns_ini();
}

// Once, however the kind came: an opener writes it into the Tag, the menu into the caption.
void FrmCVAL::Tcns_ini()
{
    if (!kind_.isEmpty())
        return;
    // The Tag wins over the caption when both are filled. With neither, the form stays without a
    // kind, Cons_val does nothing, and the next show tries again.
    QString k = Tcns_fij->property("Tag").toString();
    if (k.isEmpty())
        k = Tcns_fij->text();
    if (k.isEmpty())
        return;
    Tcns_fij->setText(k);
    Tcns_fij->setProperty("Tag", QString());
    // Set before the branches below because Tval_clk, called for PNT, tests it.
    kind_ = k;
    const QDate today = seams().now().date();
    QString caption;
    QString title = QStringLiteral("Detalle de Valores");
    const auto show = [this](const char* action, bool on) {
        for (QAction* a : Anal_bar->actions())
            if (a->data().toString() == QLatin1String(action))
                a->setVisible(on);
    };
    show("Entidades", k == CVE);
    if (k == PNT) {
        caption = QStringLiteral("SEGUIMIENTO DE VALORES");
        title = QStringLiteral("Detalle de Movimientos");
        Peri_frm->hide();
        Tval_frm->show();
        Nume_frm->show();
        // Brings the entity frame into line with the type already chosen, which Ver_pnt may have
        // set before the form was shown.
        Tval_clk();
    } else if (k == CVE) {
        caption = QStringLiteral("CONSULTA DE VALORES SEGÚN ESTADO");
        Fini_trb->setDate(today);
        Ffin_trb->setDate(today);
        Peri_acc->show();
        Pint_frm->show();
        Pint_tvl->show();
        for (QGroupBox* f : {Esta_frm, Usua_frm, Caja_frm})
            f->show();
    } else if (k == CVP) {
        caption = QStringLiteral("CONSULTA DE VALORES POSDATADOS");
        Fini_trb->setDate(today);
        Ffin_trb->setDate(today.addMonths(3));
        Pint_frm->show();
        Pint_ent->show();
        Pint_tvl->show();
        // The entity type frame stays hidden for CVP, but its combo still matters: Pint_ent lists
        // the entities of the type chosen here.
        Sele_cbx(Tent_cbx, QStringLiteral("CUE"));
    } else if (k == CVO || k == CVD) {
        caption = QStringLiteral("CONSULTA DE VALORES SEGÚN ")
                  + (k == CVO ? QStringLiteral("ORIGEN") : QStringLiteral("DESTINO"));
        Fini_trb->setDate(today);
        Ffin_trb->setDate(today.addMonths(3));
        Tent_frm->show();
        Enti_frm->show();
        Sele_cbx(Tent_cbx, k == CVO ? QStringLiteral("CLI") : QStringLiteral("PRO"));
    }
    Datos()->setTitle(title);
    // Must come before the first query, because Cons_val takes the number of cells in a row from
    // the list's column count.
    Cols_lvw(Anal_lvw, columns(k));
    setWindowTitle(Capt_mod(caption));
}

// The issuer's kind of the chosen type: a type without one asks for no entity.
void FrmCVAL::Tval_clk()
{
    // An empty kind is let through on purpose: Ver_pnt chooses the type in a new form before its
    // kind is read. In the four list kinds the entity type is set by Tcns_ini, and a change of
    // value type must not overwrite it.
    if (kind_ != PNT && !kind_.isEmpty())
        return;
    Sele_cbx(Tent_cbx, Tval_ten(Codi_cbx(Tval_cbx).text()));
    Enti_frm->setVisible(!Codi_cbx(Tent_cbx).text().isEmpty());
}

// Copies the controls as they stand, including those of hidden frames; byIssuer and period tell
// whether their frames are in use. isVisibleTo(this) asks whether a frame is hidden within the
// form, so the answer holds even when the window itself is not on screen.
ValueQuery FrmCVAL::query() const
{
    ValueQuery q;
    q.kind = kind_;
    q.type = Codn_cbx(Tval_cbx).toInt();
    q.number = Nume_trb->text();
    q.byIssuer = Enti_frm->isVisibleTo(this);
    q.entityType = Codi_cbx(Tent_cbx).text();
    q.entityCode = Enti_trb->text();
    q.period = Peri_frm->isVisibleTo(this);
    q.from = Fini_trb->date();
    q.to = Ffin_trb->date();
    q.fromTime = Hora_trb_inic->text();
    // An empty end time becomes 23:59, so that the last day is not cut off at its start; the
    // initial time is passed as typed, even when empty.
    q.toTime = Hora_trb_fina->text().isEmpty() ? QStringLiteral("23:59") : Hora_trb_fina->text();
    q.state = Codn_cbx(Eval_cbx).toInt();
    q.box = Codn_cbx(Caja_cbx).toInt();
    q.holder = Codn_cbx(Usua_cbx).toInt();
    q.types = Pint_tvl->property("Tag").toString();
    q.entities = Pint_ent->property("Tag").toString();
    return q;
}

// Checks that the kind's required choices are made, then runs the query and refills the list. PNT
// needs a number, CVE the types, CVP types and entities, CVO and CVD an entity code and the types.
// A refused query leaves the earlier list untouched.
void FrmCVAL::Cons_val()
{
    if (kind_.isEmpty() || running())
        return;
    const ValueQuery q = query();
    bool enough = true;
    if (kind_ == PNT)
        enough = !q.number.trimmed().isEmpty();
    else if (kind_ == CVE)
        enough = Vali_sel(q.types);
    else if (kind_ == CVP)
        enough = Vali_sel(q.types) && Vali_sel(q.entities);
    else
        enough = !q.entityCode.trimmed().isEmpty() && Vali_sel(q.types);
    if (!enough) {
        Mens_box(QStringLiteral("FI"));
        return;
    }
    // The lambda holds q by reference, so the work has to end before Cons_val returns.
    Cons_eje(Parametros, Anal_bar, [this, &q] {
        // Logged as it runs: a query refused by its choices is none.
        if (kind_ == CVE)
            Agre_trb(this, QStringLiteral("Consulta"),
                     QStringLiteral("(") + q.from.toString(DateShape) + u'-' + q.to.toString(DateShape)
                         + QStringLiteral(") ") + Text_cbx(Eval_cbx));
        Recordset rs = Abre_rst(Cval_sql(q), true);
        Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
        Anal_lvw->clear();
        const int total = totalColumn(kind_);
        const int amount = amountColumn(kind_);
        const QString mask = kind_ == CVE || inicio().Fevl_par.isEmpty() ? StateMask : inicio().Fevl_par;
        const int count = Anal_lvw->columnCount();
        Decimal sum;
        // A recordset that did not open skips the loop, and the list stays empty because it has
        // already been cleared.
        for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
            QList<QVariant> cells;
            for (int c = 0, field = 0; c < count; ++c) {
                // The running total is not a field of the query, so field does not advance here
                // and every later column reads one field back: in CVE the total is column 14 and
                // column 15 takes field 14. The empty cell is filled below.
                if (c == total) {
                    cells << QString();
                    continue;
                }
                cells << (field < rs.fieldCount() ? plain(rs.field(field)) : QString());
                ++field;
            }
            QTreeWidgetItem* item = Agre_lvw(Anal_lvw, cells);
            if (amount >= 0) {
                // The amount stands before the total in every layout, so its column and field
                // numbers are equal. Two rows of 100 and 250 show totals of 100 and 350, in the
                // order in which the query returns them.
                const int field = amount;
                const Decimal value = Valr_mon(rs.field(field));
                sum = sum + value;
                setCell(item, amount, QVariant::fromValue(value), mask);
                setCell(item, total, QVariant::fromValue(sum), mask);
            }
        }
    });
}

// Holds the key that Abre_cmp passes to Comp_abr. It is a column without heading in each kind: the
// first one in PNT and CVE, and one behind the running total in the others.
int FrmCVAL::documentColumn() const { return kind_ == CVP || kind_ == CVO || kind_ == CVD ? 12 : 0; }

// The holder frame is opened from CVE alone, where this is the last column, "Nº Inter."; PNT has
// no such column.
int FrmCVAL::valueColumn() const { return kind_ == CVE ? 17 : kind_ == CVP ? 11 : kind_ == PNT ? -1 : 0; }

void FrmCVAL::command(const QString& word)
{
    // Handled before the test for an empty list, since the first query always starts from one.
    if (word == Act::Actualizar) {
        Cons_val();
        return;
    }
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (word == Act::VerComprobante)
        Abre_cmp();
    else if (word == Act::Ver)
        Ver_pnt();
    else if (word == Act::Entidades && kind_ == CVE)
        Tene_abr();
    else if (isOutput(word) && Sali_cns(this, word))
        Expo_val();
}

// The list into the kind's sheet of the template, below its title rows.
void FrmCVAL::Expo_val()
{
    // The position in this list selects the template's sheet, counted from 1: PNT is sheet 1, CVE
    // sheet 2 and CVD sheet 5. Reordering it would send a kind to another kind's sheet.
    static const QStringList kinds{PNT, CVE, CVP, CVO, CVD};
    QList<int> columns;
    QString header = Fini_trb->text() + QStringLiteral("  <>  ") + Ffin_trb->text();
    if (kind_ == PNT) {
        columns = {1, 2, 3, 4, 5, 6, 7};
        header = Text_cbx(Tval_cbx) + QString(7, QLatin1Char(' ')) + Nume_trb->text();
    } else if (kind_ == CVE) {
        // Leaves out the hidden column 0, the holder (15) and the internal number (17), so the
        // box, column 16 of the list, lands in the fifteenth column of the sheet.
        columns = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16};
    } else if (kind_ == CVP) {
        columns = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    } else {
        // The eleven columns shown, from the date to the running total.
        columns = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        header = Enti_trb->text() + u' ' + Nomb_trb_enti->text() + QString(7, QLatin1Char(' ')) + header;
    }
    const int count = Anal_lvw->topLevelItemCount();
    Expo_cns(
        Anal_bar, count,
        [&] { return openListingSheet(par().Plan_par, QStringLiteral("FrmCVAL"), int(kinds.indexOf(kind_)) + 1); },
        [&] {
            // The header goes one row above the row Fila_tit gives and the values start one row
            // below it. With t = 5 the header is in row 4 and three values fill rows 6 to 8; t
            // ends at 8, where the bottom border is drawn.
            int t = Fila_tit();
            Llen_rng(workbook::Value(header), QStringLiteral("A:A"), t - 1);
            for (int i = 0; i < count; ++i) {
                Avan_prg(QStringLiteral("A"));
                const QTreeWidgetItem* item = Anal_lvw->topLevelItem(i);
                QList<workbook::Value> values;
                for (int c : std::as_const(columns))
                    values << workbook::Value(item->text(c));
                Llen_rng(values, QStringLiteral("A:") + Colu_xls(int(columns.size())), ++t);
            }
            Bord_inf(t, int(columns.size()));
        });
}

void FrmCVAL::Abre_cmp()
{
    // Repeated from command() because a double click and the Enter key come here directly. A row
    // with no document key does nothing.
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    const QTreeWidgetItem* row = Anal_lvw->currentItem();
    if (row && !row->text(documentColumn()).trimmed().isEmpty())
        Comp_abr(row->text(documentColumn()).trimmed());
}

// The movements of the listed value, in a form of their own.
void FrmCVAL::Ver_pnt()
{
    // In these three kinds columns 2 to 5 hold the entity, its name, the type and the number. CVP
    // has them one column to the left, so the reads below would not fit it.
    if (kind_ != CVE && kind_ != CVO && kind_ != CVD)
        return;
    const QTreeWidgetItem* row = Anal_lvw->currentItem();
    if (!row)
        return;
    auto* f = new FrmCVAL;
    // Has to be written before the form is shown, since showing it is what makes Tcns_ini read the
    // Tag.
    f->Tcns_fij->setProperty("Tag", PNT);
    Sele_cbx(f->Tval_cbx, Tval_key(row->text(4)));
    f->Enti_trb->setText(row->text(2));
    // Copied as well because setText does not emit editingFinished, so filling in the code does
    // not look up the name.
    f->Nomb_trb_enti->setText(row->text(3));
    f->Nume_trb->setText(row->text(5));
    Most_frm(f, QStringLiteral("REBDA"), QString(), true, QString());
}

// Looks the value up by type and number, passing the entity too, with a flag for whether its frame
// is in use. A result with fewer fields than there are boxes leaves the remaining boxes empty.
void FrmCVAL::Valo_det()
{
    if (Nume_trb->text().trimmed().isEmpty())
        return;
    const std::optional<QList<QVariant>> value =
        Deta_val(Codn_cbx(Tval_cbx).toInt(), Nume_trb->text(), Enti_frm->isVisibleTo(this), Codi_cbx(Tent_cbx).text(),
                 Enti_trb->text());
    // No value: the boxes are emptied rather than left showing another one.
    for (int i = 0; i < detail_.size(); ++i)
        detail_[i]->setText(value && i < value->size() ? plain(value->at(i)) : QString());
    Deta_frm->show();
}

void FrmCVAL::Anul_val()
{
    // The key comes from the first detail box, so the value annulled is the one displayed, even if
    // the number typed above has changed since.
    const QString key = detail_[0]->text().trimmed();
    if (!Anul_vok(key)) {
        Mens_box(QStringLiteral("No es Posible Anularlo !!"), MB::Critical);
        return;
    }
    if (Mens_box(QStringLiteral("Realmente Desea Anular el Valor ??"), MB::OkCancel | MB::Question) != Answer::Ok)
        return;
    // A toggle: an annulled value is restored. Logged and serialised like every save.
    QString stamp;
    const SaveResult saved = Grab_exc(this, process().toUpper(), [&] {
        Agre_trb(this, Act::Anular, detail_[1]->text() + QStringLiteral(" - ") + detail_[2]->text());
        const std::optional<QVariant> annulled = Anul_tgl(key.toInt());
        // This tests whether the change succeeded, not what it returned: a result that holds a
        // null value is still a success, and leaves the stamp empty.
        if (!annulled)
            return false;
        stamp = plain(*annulled);
        return true;
    });
    // Box 14 is "Anulación": the first three groups take 4 + 3 + 4 = 11 boxes, and it is the
    // fourth of the next one. It is written only after the commit, so it does not show a change
    // that was not saved. A refusal ends quietly here, while other failures go to Mens_fal.
    if (saved == SaveResult::Committed)
        detail_[14]->setText(stamp);
    else if (saved != SaveResult::Refused)
        Mens_fal();
}

void FrmCVAL::Tene_abr()
{
    const QTreeWidgetItem* row = Anal_lvw->currentItem();
    if (!row)
        return;
    // The current holder is shown chosen.
    Sele_cbx(Tene_cbx, Tene_val(row->text(valueColumn()).trimmed()));
    Tene_frm->show();
    // Keeps the rest of the data area out of use until Tene_grb closes the frame; every path that
    // hides the frame must enable it again.
    Datos()->setEnabled(false);
}

// Saves the chosen holder, or just closes the frame when cancelled or when there is no current
// row. Answering no to the question returns without closing, so another holder can still be
// chosen.
void FrmCVAL::Tene_grb(bool ok)
{
    QTreeWidgetItem* row = Anal_lvw->currentItem();
    const auto close = [this] {
        Datos()->setEnabled(true);
        Tene_frm->hide();
    };
    if (!ok || !row) {
        close();
        return;
    }
    const QString holder = Codi_cbx(Tene_cbx).text();
    const QString question = holder.isEmpty() ? QStringLiteral("Realmente Desea Quitar el Tenedor del Valor ??")
                                              : QStringLiteral("Realmente Desea Cambiar el Tenedor del Valor ??");
    if (Mens_box(question, MB::OkCancel | MB::Question) != Answer::Ok)
        return;
    const int value = row->text(valueColumn()).trimmed().toInt();
    QString login;
    const SaveResult saved = Grab_exc(this, process().toUpper(), [&] {
        Agre_trb(this, QStringLiteral("Tenedor"),
                 row->text(4) + QStringLiteral(" - ") + row->text(5) + QStringLiteral(" - ") + Text_cbx(Tene_cbx));
        // An empty choice is sent as no holder, which removes the present one; a code such as "7"
        // is sent as the number 7.
        const std::optional<QVariant> held =
            Tene_cmb(value, holder.isEmpty() ? std::nullopt : std::optional<int>(holder.toInt()));
        if (!held)
            return false;
        login = plain(*held);
        return true;
    });
    // Updates the holder's cell in place with what Tene_cmb returned, so the list need not be
    // queried again. The frame closes after a failure as well, and the row then keeps its old
    // holder.
    if (saved == SaveResult::Committed)
        row->setText(15, login);
    else if (saved != SaveResult::Refused)
        Mens_fal();
    close();
}

bool FrmCVAL::eventFilter(QObject* watched, QEvent* e)
{
    // While a query runs, the refresh key is not taken here and the event goes on to the tests
    // below.
    if (Tecl_act(this, watched, e) && !running()) {
        Cons_val();
        return true;
    }
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Escape is consumed only while the detail is open; otherwise it goes on to Form, which
        // keeps its own handling of the key.
        if (k == Qt::Key_Escape && Deta_frm->isVisible()) {
            Deta_frm->hide();
            return true;
        }
        if (watched == Anal_lvw && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
            Abre_cmp();
            return true;
        }
    }
    return Form::eventFilter(watched, e);
}

} // namespace velmor

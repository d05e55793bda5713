/*
 * Edits the whole definition of a special report: heading, SQL steps, parameters, permitted users,
 * help, macros, columns and Excel template. Reading a code runs Info_lee, which fills the widgets
 * from the database; edits then stay in the widgets until Grab_frm gathers them and hands them to
 * Info_grb. Steps, parameters and columns each have a toolbar, a list and an entry panel, and the
 * order of the boxes must match the order of the list's columns. A template change waits as a
 * property of Plnt_trb until the save.
 */
#include "reports/FrmINFO.h"

#include "clinical/opening.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "framework/actions.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/panels.h"
#include "framework/richtext.h"
#include "framework/seams.h"
#include "framework/twips.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"
#include "lookups/logic/codes.h"
#include "reports/logic/definitions.h"
#include "reports/logic/reportsql.h"

#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

// Blank rows that Info_lee adds below the stored macros, so there is room to type new ones.
constexpr int MacroRows = 4;

// A panel box in a captioned frame of its own inside the panel.
template <class W = QLineEdit>
W* panelBox(QGroupBox* panel, const QString& name, const QString& caption)
{
    return Ctrl_new<W>(Fram_add(panel, name + QStringLiteral("_frm"), caption), name);
}

// The whole number a panel box holds, read whole as it is left; nothing for a text that is not
// one, which stays as typed, refused and told (once: a box refused already is not told again).
std::optional<long long> wholeNumber(QLineEdit* box, const QString& caption, bool leaving)
{
    // An OK button calls with leaving false and gets nothing back for a box already refused,
    // without a second message. Leaving the box passes true, so the text is read again after each
    // edit.
    if (!leaving && !refusalOf(box).isEmpty())
        return std::nullopt;
    LineField field(box);
    const std::optional<Decimal> n = Valr_box(field, caption, 0);
    return n ? std::optional<long long>(n->toLongLong()) : std::nullopt;
}

} // namespace

FrmINFO::FrmINFO() : Form(QStringLiteral("FrmINFO"), QStringLiteral("INFORMES ESPECIALES"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({Act::ABM});
    Info_trb = rec.key(addCode(QStringLiteral("Info_frm"), QStringLiteral("Info_trb")), QStringLiteral("info_inf"),
                       QStringLiteral("Informe"));

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_inf"), {0, 0}, Bind::Required);
    Acce_opt =
        rec.bind(grid.put(new OptionGroup(Datos(), QStringLiteral("Acce_frm"), QStringLiteral("Accesibilidad"),
                                          {{"Acce_trb_iact", "Interactivo", "0"}, {"Acce_trb_iado", "Integrado", "1"}}),
                          0, 1),
                 QStringLiteral("acce_inf"));
    Detalle = grid.add<QTabWidget>(QStringLiteral("Detalle"), 1, 0, 1, 2);
    grid.stretch(0);
    grid.stretchRow(1);

    // Tab 1: the steps.
    QWidget* proc = Page_add(Detalle, QStringLiteral("Deta_frm_proc"), QStringLiteral("Procesos"));
    // The toolbar's words go to the shared list helper along with the panel and its boxes. It is
    // the same call that eventFilter makes for the keyboard.
    Proc_bar = Tool_new(proc, QStringLiteral("Proc_bar"), {Act::Nuevo, Act::Abrir, Act::Eliminar},
                        [this](const QString& word) { Itex_lvw(word, Proc_bar, Proc_lvw, Proc_act, procEntry()); });
    Proc_lvw = Ctrl_new<QTreeWidget>(proc, QStringLiteral("Proc_lvw"));
    Proc_lvw->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Order, sheet and statement: Info_lee adds its values in this order, procEntry lists the
    // boxes in it, and Grab_frm reads the cells back by position.
    Cols_lvw(Proc_lvw, QStringLiteral("<Ord.  |>Hoja  |<Instrucción SQL") + QString(201, QLatin1Char(' ')));
    Proc_act = Fram_add(proc, QStringLiteral("Proc_act"), QString(), Lay::Row);
    Proc_dat_orde = Long_box(panelBox(Proc_act, QStringLiteral("Proc_dat_orde"), QStringLiteral("Nº Orden :")),
                             QStringLiteral("INFORMES_PROC"), QStringLiteral("secu_ini"));
    // Sheets 1 to 9: one figure, fewer than the column holds.
    Proc_dat_hoja =
        Narr_box(panelBox(Proc_act, QStringLiteral("Proc_dat_hoja"), QStringLiteral("Hoja de Trabajo :")), 1);
    Proc_dat_inst = panelBox<QPlainTextEdit>(Proc_act, QStringLiteral("Proc_dat_inst"), QStringLiteral("Instrucc. :"));
    Proc_dat_inst->setFont(QFont(QStringLiteral("Liberation Mono")));
    auto* procOk = Ctrl_new<QPushButton>(Proc_act, QStringLiteral("Proc_acc_ok"), QStringLiteral(" V"));
    auto* procNok = Ctrl_new<QPushButton>(Proc_act, QStringLiteral("Proc_acc_nok"), QStringLiteral("X"));
    Proc_act->hide();
    // The statement is normalised first, so that the text checked is the text stored. The step is
    // accepted only with an order number, a nonblank statement and a sheet other than 0; the
    // result goes to Itex_lvw_ok as its last argument.
    connect(procOk, &QPushButton::clicked, this, [this] {
        Proc_dat_inst->setPlainText(Norm_txt(Proc_dat_inst->toPlainText()));
        const std::optional<long long> sheet = wholeNumber(Proc_dat_hoja, QStringLiteral("Hoja de Trabajo"), false);
        Itex_lvw_ok(Proc_bar, Proc_lvw, Proc_act, procEntry(),
                    sheet && *sheet != 0 && !Proc_dat_inst->toPlainText().trimmed().isEmpty()
                        && !Proc_dat_orde->text().trimmed().isEmpty());
    });
    connect(procNok, &QPushButton::clicked, this, [this] { Item_lvw_nok(Proc_bar, Proc_lvw, Proc_act); });
    // Brings a typed order number to the form codes take. An empty box is left empty, and
    // eventFilter proposes a number when it is entered again.
    connect(Proc_dat_orde, &QLineEdit::editingFinished, this, [this] {
        if (!Proc_dat_orde->text().trimmed().isEmpty())
            Proc_dat_orde->setText(Codi_dig(Proc_dat_orde->text()));
    });
    // A number below 1 is raised to 1 when the box is left, so 0 becomes 1. A text that is no
    // number stays as typed.
    connect(Proc_dat_hoja, &QLineEdit::editingFinished, this, [this] {
        if (const std::optional<long long> sheet = wholeNumber(Proc_dat_hoja, QStringLiteral("Hoja de Trabajo"), true))
            Proc_dat_hoja->setText(QString::number(std::max(1LL, *sheet)));
    });
    // Needed for the order number proposed when this box receives the focus.
    Proc_dat_orde->installEventFilter(this);

    // Tab 2: the parameters and who may run the report.
    QWidget* para = Page_add(Detalle, QStringLiteral("Deta_frm_para"), QStringLiteral("Parámetros y Usuarios"));
    Para_bar = Tool_new(para, QStringLiteral("Para_bar"), {Act::Nuevo, Act::Abrir, Act::Eliminar},
                        [this](const QString& word) { Itex_lvw(word, Para_bar, Para_lvw, Para_act, paraEntry()); });
    Para_lvw = Ctrl_new<QTreeWidget>(para, QStringLiteral("Para_lvw"));
    Para_lvw->setSelectionMode(QAbstractItemView::ExtendedSelection);
    const auto pad = [](int n) { return QString(n, QLatin1Char(' ')); };
    // Eleven columns in the order of paraEntry. Info_lee picks out the fourth and fifth by
    // position, and Grab_frm counts on eleven, so adding or moving a column means changing those
    // places too.
    Cols_lvw(Para_lvw, QStringLiteral("<Nombre") + pad(42) + QStringLiteral("|<Tipo|<Anch.|>Contenido") + pad(25)
                           + QStringLiteral("|<Sentencia") + pad(70)
                           + QStringLiteral("|<1º Orden|<2º Orden|<Titulo del Pintado") + pad(24)
                           + QStringLiteral("|<Tp.") + pad(5) + QStringLiteral("|<Filtro") + pad(51)
                           + QStringLiteral("|<Sentencia de Búsqueda") + pad(36));
    Para_act = Fram_add(para, QStringLiteral("Para_act"), QString(), Lay::Rows);
    const QString table = QStringLiteral("INFORMES_PARA");
    // Thirty-two typed characters; a longer name its column holds (an imported one) is kept.
    Para_dat_nomb = Narr_box(Long_box(panelBox(Para_act, QStringLiteral("Para_dat_nomb"), QStringLiteral("Nombre :")),
                                      table, QStringLiteral("nomb_inp")),
                             32);
    Para_dat_tipo = Long_box(panelBox(Para_act, QStringLiteral("Para_dat_tipo"), QStringLiteral("Tipo de Dato :")),
                             table, QStringLiteral("tipo_inp"));
    Para_dat_anch = Long_box(panelBox(Para_act, QStringLiteral("Para_dat_anch"), QStringLiteral("Ancho en Módulos :")),
                             table, QStringLiteral("anch_inp"));
    Para_dat_inic = Long_box(panelBox(Para_act, QStringLiteral("Para_dat_inic"), QStringLiteral("Cont. Inicial :")),
                             table, QStringLiteral("cont_inp"));
    // The boxes are split by the kind of parameter: this frame serves kind P and Busq_frm serves
    // kind D. Both start hidden, and Para_dat_tipo_LostFocus decides which one appears.
    Pint_frm = Fram_add(Para_act, QStringLiteral("Pint_frm"), QString(), Lay::Row);
    Para_dat_sent = panelBox(Pint_frm, QStringLiteral("Para_dat_sent"), QStringLiteral("Sentencia :"));
    Para_dat_ordp = Narr_box(Long_box(panelBox(Pint_frm, QStringLiteral("Para_dat_ordp"), QStringLiteral("Orden 1º :")),
                                      table, QStringLiteral("pint_inp_pord")),
                             16);
    Para_dat_ords = Narr_box(Long_box(panelBox(Pint_frm, QStringLiteral("Para_dat_ords"), QStringLiteral("Orden 2º :")),
                                      table, QStringLiteral("pint_inp_sord")),
                             16);
    Para_dat_titu = panelBox(Pint_frm, QStringLiteral("Para_dat_titu"), QStringLiteral("Títulos :"));
    Busq_frm = Fram_add(Para_act, QStringLiteral("Busq_frm"), QString(), Lay::Row);
    Para_dat_tbus = Long_box(panelBox(Busq_frm, QStringLiteral("Para_dat_tbus"), QStringLiteral("Tipo :")), table,
                             QStringLiteral("busq_inp_tipo"));
    Para_dat_fbus = panelBox(Busq_frm, QStringLiteral("Para_dat_fbus"), QStringLiteral("Filtro :"));
    Para_dat_sbus = panelBox(Busq_frm, QStringLiteral("Para_dat_sbus"), QStringLiteral("Sentencia :"));
    for (QLineEdit* box : {Para_dat_sent, Para_dat_titu, Para_dat_fbus, Para_dat_sbus})
        Long_box(box, table, QStringLiteral("pint_inp_sent"));
    auto* paraOk = Ctrl_new<QPushButton>(Para_act, QStringLiteral("Para_acc_ok"), QStringLiteral(" V"));
    auto* paraNok = Ctrl_new<QPushButton>(Para_act, QStringLiteral("Para_acc_nok"), QStringLiteral("X"));
    Para_act->hide();
    Pint_frm->hide();
    Busq_frm->hide();
    connect(paraOk, &QPushButton::clicked, this, [this] {
        // A text longer than its box is told before the type is read.
        if (!Long_ent(Para_lvw, paraEntry()))
            return;
        // Called directly so that the type is checked and upper-cased before the tests below, even
        // if its box still has the focus. A wrong type is emptied there, and the empty type then
        // fails the test.
        Para_dat_tipo_LostFocus();
        // The width counts as valid if it reads as a whole number; 0 passes here, unlike the sheet
        // of a step, because only the presence of a value is tested.
        Itex_lvw_ok(Para_bar, Para_lvw, Para_act, paraEntry(),
                    !Para_dat_tipo->text().isEmpty() && !Para_dat_nomb->text().trimmed().isEmpty()
                        && wholeNumber(Para_dat_anch, QStringLiteral("Ancho en Módulos"), false));
    });
    connect(paraNok, &QPushButton::clicked, this, [this] { Item_lvw_nok(Para_bar, Para_lvw, Para_act); });
    // Name and statements are normalised as their boxes are left, so the list receives them in
    // that form.
    for (QLineEdit* box : {Para_dat_nomb, Para_dat_sent, Para_dat_fbus, Para_dat_sbus})
        connect(box, &QLineEdit::editingFinished, this, [box] { box->setText(Norm_txt(box->text())); });
    connect(Para_dat_anch, &QLineEdit::editingFinished, this, [this] {
        if (const std::optional<long long> width = wholeNumber(Para_dat_anch, QStringLiteral("Ancho en Módulos"), true))
            Para_dat_anch->setText(QString::number(*width));
    });
    connect(Para_dat_tipo, &QLineEdit::editingFinished, this, [this] { Para_dat_tipo_LostFocus(); });

    // Authorising and forbidding only tick or untick rows; nothing is stored until the report is
    // saved.
    Usua_bar = Tool_new(para, QStringLiteral("Usua_bar"), {Act::Autorizar, Act::Prohibir, Act::Sep, Act::Ver},
                        [this](const QString& word) { Usua_itm(word); });
    Usua_lvw = Ctrl_new<QTreeWidget>(para, QStringLiteral("Usua_lvw"));
    Usua_lvw->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Cols_lvw(Usua_lvw, QStringLiteral("<Usuario") + pad(48));

    // Tab 3: help, macros, columns, length, template and printer.
    QWidget* info = Page_add(Detalle, QStringLiteral("Deta_frm_info"), QStringLiteral("Información Adcional"));
    Grid more(info);
    QGroupBox* help = more.frame(QStringLiteral("Deta_frm"), QStringLiteral("Detalles"), 0, 0, 3, 1, Lay::Stack);
    // The toolbar has to exist first, because Rich_box takes it as an argument.
    Deta_bar = Ctrl_new<QToolBar>(help, QStringLiteral("Deta_bar"));
    Deta_trb = deta.bind(Rich_box(help, QStringLiteral("Deta_trb"), Deta_bar), QStringLiteral("deta_ind_rtfs"));
    QGroupBox* macros = more.frame(QStringLiteral("Macr_frm"), QStringLiteral("Macros"), 0, 1, 1, 1, Lay::Stack);
    Macr_lvw = Ctrl_new<QTreeWidget>(macros, QStringLiteral("Macr_lvw"));
    Cols_lvw(Macr_lvw, QStringLiteral("<Nombre") + pad(37));
    // Macro names have no entry panel: eventFilter writes the typed characters straight into the
    // current row.
    Macr_lvw->installEventFilter(this);
    QGroupBox* obse = more.frame(QStringLiteral("Obse_frm"), QStringLiteral("Observaciones"), 1, 1, 1, 1, Lay::Stack);
    Obse_trb = deta.bind(Ctrl_new<QLineEdit>(obse, QStringLiteral("Obse_trb")), QStringLiteral("obse_ind"));
    Long_opt = deta.bind(
        more.put(new OptionGroup(info, QStringLiteral("Long_frm"), QStringLiteral("Longitud Total"),
                                 {{"Long_trb_tota(0)", "Automática", "A"}, {"Long_trb_tota(1)", "Manual", "M"}}),
                 2, 1),
        QStringLiteral("long_ind_tota"));
    QGroupBox* cols = more.frame(QStringLiteral("Colu_frm"), QStringLiteral("Columnas"), 3, 0, 1, 2, Lay::Stack);
    Colu_bar = Tool_new(cols, QStringLiteral("Colu_bar"), {Act::Nuevo, Act::Insertar, Act::Abrir, Act::Eliminar},
                        [this](const QString& word) { Item_hoj(word, Colu_bar, Colu_hoj, Colu_act, coluEntry()); });
    Colu_hoj = Ctrl_new<QTableWidget>(cols, QStringLiteral("Colu_hoj"));
    // Row 0 holds the headings, so the data starts at row 1 when the grid is filled and when it is
    // saved.
    Form_hoj(Colu_hoj, QStringLiteral("<Clm.|<Título") + pad(61) + QStringLiteral("|<Tipo|<Aln.|>Ancho"));
    Colu_act = Fram_add(cols, QStringLiteral("Colu_act"), QString(), Lay::Row);
    const QStringList colCaptions{QStringLiteral("Columna :"), QStringLiteral("Título :"), QStringLiteral("Tipo :"),
                                  QStringLiteral("Alineación :"), QStringLiteral("Ancho :")};
    const QStringList colColumns{QStringLiteral("colu_inc"), QStringLiteral("nomb_inc"), QStringLiteral("tipo_inc"),
                                 QStringLiteral("alin_inc"), QStringLiteral("anch_inc")};
    // The index ties the box, its caption and its database column to the same grid column.
    // Elsewhere Colu_dat[0] is used as the column's letter and Colu_dat[4] as its width, so the
    // order cannot change on its own.
    for (int i = 0; i < 5; ++i)
        Colu_dat << Long_box(panelBox(Colu_act, QStringLiteral("Colu_dat(%1)").arg(i), colCaptions[i]),
                             QStringLiteral("INFORMES_COLU"), colColumns[i]);
    auto* coluOk = Ctrl_new<QPushButton>(Colu_act, QStringLiteral("Colu_acc_ok"), QStringLiteral(" V"));
    auto* coluNok = Ctrl_new<QPushButton>(Colu_act, QStringLiteral("Colu_acc_nok"), QStringLiteral("X"));
    Colu_act->hide();
    // The column is normalised before the test and must not be blank. The width only has to read
    // as a whole number, so 0 is accepted.
    connect(coluOk, &QPushButton::clicked, this, [this] {
        Colu_dat[0]->setText(Norm_txt(Colu_dat[0]->text()));
        Item_hoj_ok(Colu_bar, Colu_hoj, Colu_act, coluEntry(),
                    !Colu_dat[0]->text().trimmed().isEmpty()
                        && wholeNumber(Colu_dat[4], QStringLiteral("Ancho"), false));
    });
    // The width is written as the number it reads, for the save to store that number.
    connect(Colu_dat[4], &QLineEdit::editingFinished, this, [this] {
        QLineEdit* width = Colu_dat[4];
        // An empty width is left empty and not turned into a figure.
        if (const std::optional<long long> n = wholeNumber(width, QStringLiteral("Ancho"), true);
            n && !width->text().trimmed().isEmpty())
            width->setText(QString::number(*n));
    });
    connect(coluNok, &QPushButton::clicked, this, [this] { Item_hoj_nok(Colu_bar, Colu_hoj, Colu_act); });
    QGroupBox* plnt = more.frame(QStringLiteral("Plnt_frm"), QStringLiteral("Plantilla"), 4, 0, 1, 1, Lay::Row);
    // This label holds the template's pending state as well as its icon. An empty Tag means no
    // change, the word of Act::Eliminar means remove, and any other text is the path of the file
    // to store.
    Plnt_trb = Ctrl_new<QLabel>(plnt, QStringLiteral("Plnt_trb"), QString());
    Plnt_trb->setToolTip(QStringLiteral("Presione Doble Click para Seleccionar Plantilla"));
    Plnt_trb->setMinimumSize(36, 36);
    Plnt_trb->installEventFilter(this);
    Plnt_acc = Ctrl_new<QPushButton>(plnt, QStringLiteral("Plnt_acc"), QString());
    Plnt_acc->setToolTip(QStringLiteral("Eliminar Plantilla"));
    Plnt_acc->setIcon(actionIcon(Act::Eliminar));
    connect(Plnt_acc, &QPushButton::clicked, this, [this] { Plnt_acc_Click(); });
    QGroupBox* impr =
        more.frame(QStringLiteral("Impr_frm"), QStringLiteral("Impresora por Omisión"), 4, 1, 1, 1, Lay::Stack);
    Impr_trb =
        Narr_box(deta.bind(Ctrl_new<QLineEdit>(impr, QStringLiteral("Impr_trb")), QStringLiteral("impr_ind")), 16);
    more.stretch(0);

    // Ties the detail record to the report by its code, so the help, remarks, length and printer
    // bound to deta belong to the report being edited.
    rec.joinByCode(deta, QStringLiteral("info_ind"));
    // A report's rows in every table of the definition; links from areas and types stay and
    // are ignored once the report is gone.
    rec.rule(QStringLiteral("[INFORMES_PRIN].info_inf,[INFORMES_DETA].info_ind,[INFORMES_PROC].info_ini,"
                            "[INFORMES_PARA].info_inp,[INFORMES_USUA].info_inu,[INFORMES_MACR].info_inm,"
                            "[INFORMES_COLU].info_inc,"),
             QString());
    setRecord(rec, Nomb_trb);
    // A typed code is first normalised by Codi_dig and then looked up; the row found, or null,
    // goes to Info_lee, which fills the rest of the form.
    CodeRead read = rec.codeRead(Nomb_trb);
    read.normalise = Codi_dig;
    read.fill = [this](const Recordset* row) { Info_lee(row); };
    setCodeRead(read);
    Sele_foc(Info_trb);
    setLookup(Info_trb, [this] { Busq_abr(QString(), Info_trb, Info_bus()); });
    // Modal, so that the kind picked is checked when the box is left, as a typed one is.
    setLookup(Para_dat_tipo,
              [this] { Busq_tec(KeyPlusMain, QStringLiteral("TDAT"), Para_dat_tipo, QStringLiteral("TDT")); });
    // Once the action is confirmed the template choice is spent. If it stayed, the next report
    // saved would receive the same file or lose its own template.
    connect(this, &Form::confirmed, this, [this] {
        Plnt_trb->setProperty("Tag", QString());
        showTemplate(false);
    });

    QList<QWidget*> order{Info_trb, Nomb_trb};
    order << Acce_opt->buttons()[0] << Acce_opt->buttons()[1] << procEntry() << procOk << procNok << Proc_lvw
          << paraEntry() << paraOk << paraNok << Para_lvw << Usua_lvw << Long_opt->buttons()[0] << Obse_trb
          << coluEntry() << coluOk << coluNok << Colu_hoj << Deta_trb;
    Tabi_ord(order);
    resize(twipsToPx(11400), twipsToPx(8400));
}

QList<QWidget*> FrmINFO::procEntry() const { return {Proc_dat_orde, Proc_dat_hoja, Proc_dat_inst}; }

// Positions count: these boxes are matched with the parameter list column by column, from the name
// to the search statement.
QList<QWidget*> FrmINFO::paraEntry() const
{
    return {Para_dat_nomb, Para_dat_tipo, Para_dat_anch, Para_dat_inic, Para_dat_sent, Para_dat_ordp,
            Para_dat_ords, Para_dat_titu, Para_dat_tbus, Para_dat_fbus, Para_dat_sbus};
}

QList<QWidget*> FrmINFO::coluEntry() const { return {Colu_dat[0], Colu_dat[1], Colu_dat[2], Colu_dat[3], Colu_dat[4]}; }

void FrmINFO::actionSet(const QString& action)
{
    if (action.isEmpty())
        return;
    // Proposes a code for the action and selects it whole, so that typing replaces it.
    Prop_trb(Info_trb, Prop_tab(QStringLiteral("INFORMES_PRIN"), QStringLiteral("info_inf"), action));
    Info_trb->selectAll();
}

// Shows a generic spreadsheet icon or nothing; the template itself is not opened. The pending
// change in Tag is not touched, so callers set that separately.
void FrmINFO::showTemplate(bool has)
{
    if (has)
        Plnt_trb->setPixmap(QIcon::fromTheme(QStringLiteral("x-office-spreadsheet")).pixmap(32, 32));
    else
        Plnt_trb->clear();
    Plnt_trb->setProperty("Plantilla", has);
}

void FrmINFO::Plnt_trb_DblClick()
{
    const QString file =
        seams().openFile(QString(), par().Plan_par, QStringLiteral("Plantillas de Excel (*.xltx *.xlsx *.xlt)"));
    // A cancelled dialog leaves an earlier choice or a pending removal as it was.
    if (file.isEmpty())
        return;
    // Only the path is kept. The file is read at the save, so it must still be there by then.
    // Choosing a file also overrides a removal asked for before.
    Plnt_trb->setProperty("Tag", file);
    showTemplate(true);
}

// Nothing is deleted yet: the mark tells Grab_frm to ask for the removal, and it takes the place
// of a file chosen earlier.
void FrmINFO::Plnt_acc_Click()
{
    Plnt_trb->setProperty("Tag", QString(Act::Eliminar));
    showTemplate(false);
}

void FrmINFO::Para_dat_tipo_LostFocus()
{
    // With the box disabled no parameter is being edited, so the type and the frames are left
    // alone.
    if (!Para_dat_tipo->isEnabled())
        return;
    const QString kind = Para_dat_tipo->text().trimmed().toUpper();
    // The length test is needed because contains accepts an empty text and also longer runs such
    // as "CD". So "d" becomes "D", while "cd" and "X" leave the box empty.
    Para_dat_tipo->setText(kind.size() == 1 && QStringLiteral("CDFNP").contains(kind) ? kind : QString());
    // A choice parameter with no content gets a sample to start from. If the content is already
    // filled, none of the five boxes is touched, so reopening a parameter does not overwrite it.
    if (Para_dat_tipo->text() == QLatin1String("P") && Vaci_val(Para_dat_inic->text())) {
        const ChoiceTemplate choice = Para_pla();
        setEntryText(Para_dat_inic, choice.content);
        setEntryText(Para_dat_sent, choice.statement);
        setEntryText(Para_dat_ordp, choice.order1);
        setEntryText(Para_dat_ords, choice.order2);
        setEntryText(Para_dat_titu, choice.headings);
    }
    Pint_frm->setVisible(Para_dat_tipo->text() == QLatin1String("P"));
    Busq_frm->setVisible(Para_dat_tipo->text() == QLatin1String("D"));
}

// Acts on the selected rows. The two permission words change ticks, which Grab_frm later reads;
// "Ver" opens the user form for each selected row with the key stored in it.
void FrmINFO::Usua_itm(const QString& word)
{
    const QList<QTreeWidgetItem*> picked = Usua_lvw->selectedItems();
    if (word == Act::Autorizar || word == Act::Prohibir) {
        for (QTreeWidgetItem* item : picked)
            item->setCheckState(0, word == Act::Autorizar ? Qt::Checked : Qt::Unchecked);
    } else if (word == Act::Ver) {
        for (const QTreeWidgetItem* item : picked)
            Abre_frm(QStringLiteral("FrmUSUA"), QStringLiteral("Usua_trb"), item->data(0, Qt::UserRole).toString(),
                     Act::Ver, true);
    }
}

// Fills the form for the code in Info_trb. The row is null when no report has that code; the lists
// are then still cleared and queried, and the options fall back to their presets. The bound fields
// are read after the lists and before the presets, which depend on what was read.
void FrmINFO::Info_lee(const Recordset* row)
{
    const QString code = Info_trb->text();
    Proc_lvw->clear();
    // A failed reading of the steps is treated as no steps at all, so the list simply stays empty.
    for (const ReportStep& step : Info_pro(code).value_or(QList<ReportStep>()))
        Agre_lvw(Proc_lvw, {step.order, QString::number(step.sheet), Sent_inf(step.stored)});
    Para_lvw->clear();
    for (const QStringList& fields : Info_par(code)) {
        QList<QVariant> values;
        // Fields 3 and 4, the content and the picker statement, are the ones converted from their
        // stored form; the others are shown as they come.
        for (int i = 0; i < fields.size(); ++i)
            values << ((i == 3 || i == 4) ? Sent_inf(fields[i]) : fields[i]);
        Agre_lvw(Para_lvw, values);
    }
    Usua_lvw->clear();
    for (const ReportGrant& grant : Info_usu(code)) {
        QTreeWidgetItem* item = Agre_lvw(Usua_lvw, {grant.name});
        // The key travels hidden in the row because only the name is displayed; saving and opening
        // the user both depend on it.
        item->setData(0, Qt::UserRole, grant.user);
        item->setCheckState(0, grant.granted ? Qt::Checked : Qt::Unchecked);
        Icsm_lvw(item, grant.isUser ? QStringLiteral("Usuario") : QStringLiteral("Grupo"));
    }
    Macr_lvw->clear();
    for (const QString& name : Info_mac(code))
        Agre_lvw(Macr_lvw, {name});
    for (int i = 0; i < MacroRows; ++i)
        Agre_lvw(Macr_lvw, {QString()});
    // Cuts the grid back to its heading row, which drops the columns of the report shown before.
    Colu_hoj->setRowCount(1);
    for (const ReportColumn& column : Info_col(code)) {
        const int r = Colu_hoj->rowCount();
        Colu_hoj->setRowCount(r + 1);
        const QStringList cells{column.column, column.heading.toString(), column.kind, column.align,
                                column.width.toString()};
        for (int c = 0; c < 5; ++c)
            Colu_hoj->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    rec.read(row);
    // A report seeded with its plain help alone keeps it: the next save writes both columns.
    if (row && plainText(Deta_trb).trimmed().isEmpty())
        setRichText(Deta_trb, Deta_inf(QString(), Info_ayu(code)));
    // This must follow rec.read, which would otherwise overwrite it. A new report, or one stored
    // without a value, becomes interactive; the length below is set to automatic in the same way.
    if (!row || Acce_opt->code().isEmpty())
        Acce_opt->setCode(QStringLiteral("0"));
    if (!row || Long_opt->code().isEmpty())
        Long_opt->setCode(QStringLiteral("A"));
    // The icon appears only if the report exists and has a stored template.
    showTemplate(row && Info_pla(code));
}

// Saves the bound fields first, then turns lists and template into plain data for Info_grb.
// Actions other than creating or editing end after the first step, since they have no lists to
// write.
bool FrmINFO::Grab_frm(const QString& action)
{
    if (!Grab_rec(rec, action))
        return false;
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    // Translates the mark left on the label: empty keeps the stored template, the removal word
    // deletes it, and a path replaces it with the file's bytes.
    const QString pending = Plnt_trb->property("Tag").toString();
    TemplateChange change = TemplateChange::Keep;
    QByteArray bytes;
    if (pending == QString(Act::Eliminar)) {
        change = TemplateChange::Remove;
    } else if (!pending.isEmpty()) {
        QFile file(pending);
        // A file that cannot be read refuses the save with its path in the message, and Info_grb
        // is not called.
        if (!file.open(QIODevice::ReadOnly))
            return refuse(QStringLiteral("No se Puede Leer la Plantilla Elegida (") + pending + QStringLiteral(") !!"));
        change = TemplateChange::Replace;
        bytes = file.readAll();
    }
    ReportLists lists;
    // Takes the cells of a row from left to right, so the position in the result is the column's
    // position in the list.
    const auto texts = [](const QTreeWidgetItem* item) {
        QStringList out;
        for (int c = 0; c < item->columnCount(); ++c)
            out << item->text(c);
        return out;
    };
    for (int i = 0; i < Proc_lvw->topLevelItemCount(); ++i)
        lists.steps << texts(Proc_lvw->topLevelItem(i));
    for (int i = 0; i < Para_lvw->topLevelItemCount(); ++i) {
        QStringList fields = texts(Para_lvw->topLevelItem(i));
        // A tree item counts only the columns it has been given, so a row may come out short.
        // Padding to eleven keeps each field in its place: a row with 8 texts gets 3 empty ones.
        while (fields.size() < 11)
            fields << QString();
        lists.params << fields;
    }
    // Only ticked users are handed over, by key. An unticked row is left out of the grants, which
    // is how a permission is withdrawn.
    for (int i = 0; i < Usua_lvw->topLevelItemCount(); ++i)
        if (const QTreeWidgetItem* item = Usua_lvw->topLevelItem(i); item->checkState(0) == Qt::Checked)
            lists.grants << item->data(0, Qt::UserRole);
    // The spare blank rows are passed on too, as empty names.
    for (int i = 0; i < Macr_lvw->topLevelItemCount(); ++i)
        lists.macros << Macr_lvw->topLevelItem(i)->text(0);
    // Starts at 1 to leave out the headings.
    for (int r = 1; r < Colu_hoj->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 5; ++c)
            cells << cellText(Colu_hoj, r, c);
        lists.columns << cells;
    }
    // The help goes in twice: its rich form is bound to deta, and its plain text is passed here.
    return Info_grb(Info_trb->text(), plainText(Deta_trb), change, bytes, lists);
}

// Gathers the form's mouse and keyboard shortcuts. A branch that returns true consumes the event;
// the rest goes on to Form. The order matters: the macro list takes its keys first, so Delete
// there clears a name and does not reach the list commands.
bool FrmINFO::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Plnt_trb && e->type() == QEvent::MouseButtonDblClick) {
        Plnt_trb_DblClick();
        return true;
    }
    // Proposes the next order number in an empty box, with four figures: four steps in the list
    // give 0005. The event is not consumed, because the box still has to receive the focus.
    if (watched == Proc_dat_orde && e->type() == QEvent::FocusIn && Proc_dat_orde->text().trimmed().isEmpty())
        Proc_dat_orde->setText(QStringLiteral("%1").arg(Proc_lvw->topLevelItemCount() + 1, 4, 10, QLatin1Char('0')));
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (watched == Macr_lvw && Macr_lvw->currentItem()) {
            QTreeWidgetItem* item = Macr_lvw->currentItem();
            const QString t = Mayu_tec(k->text());
            if (k->key() == Qt::Key_Backspace) {
                // An empty name has nothing to cut, so zero characters are removed; chopping one
                // from an empty string is not allowed.
                item->setText(0, item->text(0).chopped(item->text(0).isEmpty() ? 0 : 1));
                return true;
            }
            if (k->key() == Qt::Key_Delete) {
                item->setText(0, QString());
                return true;
            }
            // Accepts one character at a time, after Mayu_tec has treated it, if it falls in the
            // range given to typeable. Consuming the key also keeps the list from using it to jump
            // to another row.
            if (t.size() == 1 && typeable(t[0], u'0', u'Z')) {
                item->setText(0, item->text(0) + t);
                return true;
            }
        }
        // Insert, Enter and Delete in a list are "Nuevo", "Abrir" and "Eliminar" of its panel.
        const bool plain = (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        // The keypad flag is ignored in the test above, so the keypad's Enter works like the main
        // one. Any other modifier rules these keys out.
        const QString listWord = k->key() == Qt::Key_Insert                                ? QString(Act::Nuevo)
                                 : k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ? QString(Act::Abrir)
                                 : k->key() == Qt::Key_Delete                              ? QString(Act::Eliminar)
                                                                                           : QString();
        if (plain && !listWord.isEmpty() && watched == Proc_lvw) {
            Itex_lvw(listWord, Proc_bar, Proc_lvw, Proc_act, procEntry());
            return true;
        }
        if (plain && !listWord.isEmpty() && watched == Para_lvw) {
            Itex_lvw(listWord, Para_bar, Para_lvw, Para_act, paraEntry());
            return true;
        }
        // Ctrl+N, Ctrl+A and Ctrl+E on the statements' tab, while its list is at rest.
        const QString ctrlWord = k->key() == Qt::Key_N   ? QString(Act::Nuevo)
                                 : k->key() == Qt::Key_A ? QString(Act::Abrir)
                                 : k->key() == Qt::Key_E ? QString(Act::Eliminar)
                                                         : QString();
        // While the entry panel is open these keys keep their usual meaning, such as Ctrl+A for
        // selecting text. With the panel closed they work from any watched widget, as long as the
        // first tab is showing and enabled.
        if (k->modifiers() == Qt::ControlModifier && !ctrlWord.isEmpty() && Detalle->currentIndex() == 0
            && Detalle->isEnabled() && Proc_act->isHidden()) {
            Itex_lvw(ctrlWord, Proc_bar, Proc_lvw, Proc_act, procEntry());
            return true;
        }
        // Escape and F12 cancel the entry panel open on the current tab. A panel left open on
        // another tab is not touched, and with none open here the key goes on to Form. isHidden
        // looks at the panel's own state, whatever its parents show.
        if (k->key() == Qt::Key_Escape || k->key() == Qt::Key_F12) {
            const int tab = Detalle->currentIndex();
            if (tab == 0 && !Proc_act->isHidden()) {
                Item_lvw_nok(Proc_bar, Proc_lvw, Proc_act);
                return true;
            }
            if (tab == 1 && !Para_act->isHidden()) {
                Item_lvw_nok(Para_bar, Para_lvw, Para_act);
                return true;
            }
            if (tab == 2 && !Colu_act->isHidden()) {
                Item_hoj_nok(Colu_bar, Colu_hoj, Colu_act);
                return true;
            }
        }
    }
    return Form::eventFilter(watched, e);
}

} // namespace velmor

// The command-bar administration of a live form: rights, alerts, layout overrides and the
// process's statements, each saved here and seen again when the form is reopened.
#include "admin/FrmACCE.h"
#include "admin/objectgrid.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "support/fixtures.h"
#include "support/formtest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// A small master form with the kinds of control the overrides grid meets: a frame, a label, a
// control array, a line, an image, a toolbar of its own and a control whose name is too long
// for the stored rows.
class FrmMUES final : public Form {
public:
    FrmMUES() : Form(QStringLiteral("FrmMUES"), QStringLiteral("MUESTRAS"))
    {
        Arma_bar({QStringLiteral("&Nuevo"), QStringLiteral("&Abrir"), QStringLiteral("&Ver"),
                  QStringLiteral("E&xistencias"), QStringLiteral("|"), QStringLiteral("Ace&ptar")});
        code = rec.key(addText(Inicial_frm(), QStringLiteral("Espe_trb"), QStringLiteral("Código :")),
                       QStringLiteral("espe_esp"), QStringLiteral("Especialidad"));
        name = rec.bind(addText(Datos(), QStringLiteral("Nomb_trb"), QStringLiteral("Nombre :")),
                        QStringLiteral("nomb_esp"), Bind::Required);
        for (int i = 0; i < 3; ++i)
            addCheck(Datos(), QStringLiteral("Opci_chk(%1)").arg(i), QStringLiteral("Opción %1").arg(i));
        auto* label = new QLabel(QStringLiteral("Leyenda"), this);
        label->setObjectName(QStringLiteral("Leye_lbl"));
        addToBody(label);
        auto* line = new QFrame(this);
        line->setObjectName(QStringLiteral("Line_lin"));
        line->setFrameShape(QFrame::HLine);
        addToBody(line);
        auto* image = new QLabel(this);
        image->setObjectName(QStringLiteral("Foto_img"));
        QPixmap px(8, 8);
        px.fill(Qt::red);
        image->setPixmap(px);
        addToBody(image);
        auto* tools = new QToolBar(this);
        tools->setObjectName(QStringLiteral("Herr_bar"));
        addToBody(tools);
        auto* longName = new QLineEdit(this);
        longName->setObjectName(QStringLiteral("Nombre_muy_largo_trb"));
        addToBody(longName);
        setRecord(rec, name);
        resize(520, 420);
    }
    Record rec{QStringLiteral("ESPECIAL_PRIN")};
    QLineEdit* code;
    QLineEdit* name;
};

class Acce : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        for (const char* t : {"ESPECIAL_PRIN", "TRABAJOS_PRIN", "PROCESOS_USUA", "PROCESOS_OBJE", "PROCESOS_AVIS",
                              "PROCESOS_PRIN", "USUARIOS_DETA", "USUARIOS_PRIN"})
            Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
        fixture::group(QStringLiteral("CAJA"), QStringLiteral("CAJEROS"), QStringLiteral("6"));
        perez = logIn(QStringLiteral("PEREZ"), QStringLiteral("6"), QStringLiteral("CAJA"));
        Grab_sql(QStringLiteral("update [USUARIOS_PRIN] set nomb_usu = 'PEREZ JUAN' where usua_rgt = %1").arg(perez));
        admin = logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    }
    void TearDown() override
    {
        delete acce.data();
        FormTest::TearDown();
    }

    // The administration of the form, shown as the toolbox shows it.
    FrmACCE* administer(Form* target)
    {
        acce = FrmACCE::create(target);
        acce->setAttribute(Qt::WA_DeleteOnClose);
        acce->show();
        QApplication::setActiveWindow(acce);
        EXPECT_TRUE(QTest::qWaitForWindowActive(acce));
        pump();
        return acce;
    }
    // Logs in as an existing user.
    void become(int key, const QString& level)
    {
        par().Urgt_par = QString::number(key);
        par().Usua_par = Rspt_sql(QStringLiteral("select usua_usu from [USUARIOS_PRIN] where usua_rgt = %1").arg(key));
        par().Acce_par = level;
    }
    static QTreeWidgetItem* row(QTreeWidget* list, const QString& text)
    {
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            if (list->topLevelItem(r)->text(0) == text)
                return list->topLevelItem(r);
        ADD_FAILURE() << "no row " << text.toStdString();
        return nullptr;
    }
    static void selectOnly(QTreeWidget* list, const QStringList& texts)
    {
        list->clearSelection();
        for (const QString& t : texts)
            row(list, t)->setSelected(true);
    }
    static int column(QTreeWidget* list, const QString& heading)
    {
        for (int c = 0; c < list->columnCount(); ++c)
            if (list->headerItem()->text(c) == heading)
                return c;
        ADD_FAILURE() << "no column " << heading.toStdString();
        return -1;
    }
    static void clickHeading(QTreeWidget* list, const QString& heading)
    {
        emit list->header()->sectionClicked(column(list, heading));
    }
    static void press(QToolBar* bar, const QString& word)
    {
        for (QAction* a : bar->actions())
            if (a->data().toString() == word) {
                a->trigger();
                return;
            }
        ADD_FAILURE() << "no button " << word.toStdString();
    }
    static QString icon(QTreeWidgetItem* r, int c) { return r->data(c, CellRole::IconKey).toString(); }
    static int gridRow(ObjectGrid* g, const QString& object)
    {
        for (int r = 0; r < g->rowCount(); ++r)
            if (cellText(g, r, ObjectGrid::Object) == object)
                return r;
        ADD_FAILURE() << "no grid row " << object.toStdString();
        return -1;
    }
    // Types into a grid cell as the user does: the cell made current, then key by key.
    void typeCell(ObjectGrid* g, const QString& object, int c, const QString& text)
    {
        g->setCurrentCell(gridRow(g, object), c);
        type(acce, QStringLiteral("Obje_hoj"), text);
    }
    void gridKey(ObjectGrid* g, const QString& object, int c, Qt::Key k)
    {
        g->setCurrentCell(gridRow(g, object), c);
        g->setFocus();
        key(acce, k);
    }
    void accept()
    {
        choose(acce, QStringLiteral("Aceptar"));
        pump();
    }
    QString sql(const QString& s) { return Rspt_sql(s); }

    int perez = 0;
    int admin = 0;
    QPointer<FrmACCE> acce;
};

// The window the administration opens in is as wide as the form: its title is not cut.
TEST_F(Acce, TheAdministrationWindowHoldsItsTitle)
{
    auto* target = open(new FrmMUES);
    par().Acce_par = QStringLiteral("9");
    int width = 0;
    QString title;
    scriptedSeams().duringModal = [&](QDialog* d) {
        width = d->width();
        title = d->windowTitle();
    };
    scriptedSeams().expect(QStringLiteral("modal"), QStringLiteral("0"));
    FrmACCE::administer(target);
    // Shown, the window names the form it administers too.
    title += QStringLiteral(" FRMMUES");
    EXPECT_GE(width, QFontMetrics(QApplication::font()).horizontalAdvance(title) * 3 / 2) << title.toStdString();
}

TEST_F(Acce, OpensWithTheFormsEnabledActionsAndItsUsersAndGroups)
{
    fixture::user({.code = QStringLiteral("BAJA"), .name = QStringLiteral("ANULADO"), .cancelled = true});
    Grab_sql(
        QStringLiteral("insert into [PROCESOS_USUA] (proc_pcu, usua_pcu, acti_pcu) values "
                       "('FRMMUES', 'PEREZ', 'Ver,Otra,'), ('FRMMUES', 'BAJA', 'Ver,'), ('FRMMUES', 'NADIE', 'Ver,')"));
    auto* target = open(new FrmMUES);
    par().Usua_par = QStringLiteral("admin");
    FrmACCE* f = administer(target);
    // "Aceptar" is disabled at rest: it is no column.
    EXPECT_EQ(find<QLineEdit>(f, "Acci_trb")->text(), QStringLiteral("|Nuevo|Abrir|Ver|Existencias"));
    EXPECT_EQ(find<QLineEdit>(f, "Orig_trb")->text(), QStringLiteral("FRMMUES"));
    EXPECT_EQ(f->windowTitle(),
              QStringLiteral("ADMINISTRACIÓN DE BARRA DE COMANDOS FRMMUES (") + par().Base_par + QLatin1Char(')'));

    QTreeWidget* cadm = find<QTreeWidget>(f, "Cadm_lvw");
    ASSERT_EQ(cadm->columnCount(), 8);
    // Groups first, then users by name; the cancelled user shows nowhere.
    QStringList order;
    for (int r = 0; r < cadm->topLevelItemCount(); ++r)
        order << cadm->topLevelItem(r)->text(0);
    EXPECT_EQ(order, (QStringList{QStringLiteral("CAJA"), QStringLiteral("ADMIN"), QStringLiteral("PEREZ")}));
    EXPECT_EQ(row(cadm, QStringLiteral("CAJA"))->data(0, CellRole::IconKey).toString(), QStringLiteral("Grupo"));
    QTreeWidgetItem* p = row(cadm, QStringLiteral("PEREZ"));
    EXPECT_EQ(p->text(1), QStringLiteral("PEREZ JUAN"));
    EXPECT_EQ(p->text(3), QStringLiteral("Ver,Otra,"));
    EXPECT_EQ(icon(p, column(cadm, QStringLiteral("Ver"))), QStringLiteral("Autorizado"));
    EXPECT_EQ(icon(p, column(cadm, QStringLiteral("Nuevo"))), QStringLiteral("Blanco"));
    // The alert list is keyed by the user's key.
    EXPECT_EQ(row(find<QTreeWidget>(f, "Acti_lvw"), QString::number(perez))->text(1), QStringLiteral("PEREZ JUAN"));
    // The logged user is chosen by key, whatever case the code was typed in.
    EXPECT_EQ(Codi_cbx(find<QComboBox>(f, "Usua_cbx")).text(), QStringLiteral("ADMIN"));
}

// The rights and alerts saved here rule the form's bar the next time the user opens it: the
// user's list and the group's list together.
TEST_F(Acce, GrantsToUserAndGroupRuleTheBarOnReopen)
{
    auto* target = open(new FrmMUES);
    FrmACCE* f = administer(target);
    QTreeWidget* cadm = find<QTreeWidget>(f, "Cadm_lvw");
    selectOnly(cadm, {QStringLiteral("PEREZ")});
    clickHeading(cadm, QStringLiteral("Nuevo"));
    selectOnly(cadm, {QStringLiteral("CAJA")});
    clickHeading(cadm, QStringLiteral("Ver"));
    selectOnly(find<QTreeWidget>(f, "Acti_lvw"), {QString::number(perez)});
    press(find<QToolBar>(f, "Acti_bar"), QStringLiteral("Autorizar"));
    accept();
    EXPECT_TRUE(acce.isNull() || acce->isHidden());

    EXPECT_EQ(sql("select string_agg(usua_pcu || '=' || acti_pcu, ' ' order by usua_pcu) from [PROCESOS_USUA] "
                  "where proc_pcu = 'FRMMUES'"),
              QStringLiteral("CAJA=Ver, PEREZ=Nuevo,"));
    EXPECT_EQ(sql("select usua_rgt || '=' || acti_pcv from [PROCESOS_AVIS] where proc_pcv = 'FRMMUES'"),
              QStringLiteral("%1=Nuevo,Abrir,Ver,Existencias,").arg(perez));
    EXPECT_EQ(sql("select count(*) from [PROCESOS_PRIN] where proc_pcs = 'FRMMUES' and nota_pcs is null "
                  "and proc_pcs_inic is null"),
              QStringLiteral("1"));
    // This window writes no work-log entry of its own when the statements stay as they were.
    EXPECT_EQ(sql("select count(*) from [TRABAJOS_PRIN]"), QStringLiteral("0"));

    target->Cier_frm();
    become(perez, QStringLiteral("6"));
    auto* again = open(new FrmMUES);
    CommandBar* bar = again->Comm_bar();
    EXPECT_TRUE(bar->isEnabled(QStringLiteral("Nuevo")));
    EXPECT_TRUE(bar->isEnabled(QStringLiteral("Ver")));
    EXPECT_FALSE(bar->isEnabled(QStringLiteral("Abrir")));
    EXPECT_FALSE(bar->isEnabled(QStringLiteral("Existencias")));
}

// A heading click toggles one whole word on every selected row and leaves the other words of the
// stored list alone; "Autorizar" grants exactly the columns, "Prohibir" empties the list.
TEST_F(Acce, ListEditingKeepsWholeWords)
{
    Grab_sql(QStringLiteral("insert into [PROCESOS_USUA] (proc_pcu, usua_pcu, acti_pcu) values "
                            "('FRMMUES', 'PEREZ', 'PegarExistencias,'), ('FRMMUES', 'ADMIN', 'existencias,Ver,')"));
    auto* target = open(new FrmMUES);
    FrmACCE* f = administer(target);
    QTreeWidget* cadm = find<QTreeWidget>(f, "Cadm_lvw");
    const int ex = column(cadm, QStringLiteral("Existencias"));
    QTreeWidgetItem* p = row(cadm, QStringLiteral("PEREZ"));
    QTreeWidgetItem* a = row(cadm, QStringLiteral("ADMIN"));
    EXPECT_EQ(icon(p, ex), QStringLiteral("Blanco"));

    selectOnly(cadm, {QStringLiteral("PEREZ"), QStringLiteral("ADMIN")});
    clickHeading(cadm, QStringLiteral("Existencias"));
    EXPECT_EQ(p->text(3), QStringLiteral("PegarExistencias,Existencias,"));
    EXPECT_EQ(a->text(3), QStringLiteral("Ver,"));
    EXPECT_EQ(icon(p, ex), QStringLiteral("Autorizado"));
    EXPECT_EQ(icon(a, ex), QStringLiteral("Blanco"));

    selectOnly(cadm, {QStringLiteral("PEREZ")});
    clickHeading(cadm, QStringLiteral("Existencias"));
    EXPECT_EQ(p->text(3), QStringLiteral("PegarExistencias,"));

    selectOnly(cadm, {QStringLiteral("CAJA")});
    press(find<QToolBar>(f, "Cadm_bar"), QStringLiteral("Autorizar"));
    EXPECT_EQ(row(cadm, QStringLiteral("CAJA"))->text(3), QStringLiteral("Nuevo,Abrir,Ver,Existencias,"));
    selectOnly(cadm, {QStringLiteral("PEREZ")});
    press(find<QToolBar>(f, "Cadm_bar"), QStringLiteral("Prohibir"));
    EXPECT_EQ(p->text(3), QString());
    accept();
    // An empty list is never stored.
    EXPECT_EQ(sql("select string_agg(usua_pcu, ' ' order by usua_pcu) from [PROCESOS_USUA]"),
              QStringLiteral("ADMIN CAJA"));
}

// The grid shows the live form's controls and the chosen group's stored overrides; what is
// marked is saved for that group and laid out when a member opens the form.
TEST_F(Acce, LayoutOverrideOfTheGroupAppliesOnReopen)
{
    Grab_sql(QStringLiteral("insert into [PROCESOS_OBJE] (proc_pco, obje_pco, usua_pco, widt_pco) values "
                            "('FRMMUES', 'NOMB_TRB', 'CAJA', 2400), ('FRMMUES', 'YA_NO_ESTA', 'CAJA', 10)"));
    auto* target = open(new FrmMUES);
    FrmACCE* f = administer(target);
    Sele_cbx(find<QComboBox>(f, "Usua_cbx"), QStringLiteral("CAJA"));
    ObjectGrid* g = find<ObjectGrid>(f, "Obje_hoj");

    QStringList objects;
    for (int r = 0; r < g->rowCount(); ++r)
        objects << cellText(g, r, ObjectGrid::Object);
    for (const char* gone : {"COMM_BAR", "COMM_MEN", "HERR_BAR", "LINE_LIN", "FOTO_IMG", "YA_NO_ESTA"})
        EXPECT_FALSE(objects.contains(QLatin1String(gone))) << gone;
    EXPECT_TRUE(objects.contains(QStringLiteral("ME")));
    const int opt0 = gridRow(g, QStringLiteral("OPCI_CHK(0)"));
    const int opt2 = gridRow(g, QStringLiteral("OPCI_CHK(2)"));
    EXPECT_EQ(opt2, opt0 + 2); // the sort keeps an array's members together
    EXPECT_EQ(cellText(g, opt0, ObjectGrid::Key), QStringLiteral("OPCI_CHK"));
    EXPECT_EQ(cellText(g, opt0, ObjectGrid::Index), QStringLiteral("0"));
    EXPECT_EQ(cellText(g, opt0, ObjectGrid::Container), QStringLiteral("DATOS"));
    EXPECT_EQ(cellText(g, opt0, ObjectGrid::Caption), QStringLiteral("Opción 0"));
    const int nomb = gridRow(g, QStringLiteral("NOMB_TRB"));
    EXPECT_EQ(cellText(g, nomb, ObjectGrid::Width), QStringLiteral("2400"));
    EXPECT_TRUE(g->isOverride(nomb, ObjectGrid::Width));
    EXPECT_TRUE(cellText(g, nomb, ObjectGrid::Caption).isEmpty()); // a text box has no caption

    typeCell(g, QStringLiteral("DATOS"), ObjectGrid::Caption, QStringLiteral("datos del niño"));
    typeCell(g, QStringLiteral("OPCI_CHK(1)"), ObjectGrid::Visible, QStringLiteral("S"));
    typeCell(g, QStringLiteral("OPCI_CHK(2)"), ObjectGrid::Visible, QStringLiteral("n"));
    // A marked cell takes further keys at its end: Delete first gives a fresh value.
    gridKey(g, QStringLiteral("NOMB_TRB"), ObjectGrid::Width, Qt::Key_Delete);
    typeCell(g, QStringLiteral("NOMB_TRB"), ObjectGrid::Width, QStringLiteral("3000"));
    const QString left = cellText(g, gridRow(g, QStringLiteral("LEYE_LBL")), ObjectGrid::Left);
    gridKey(g, QStringLiteral("LEYE_LBL"), ObjectGrid::Left, Qt::Key_Return); // marks the current value
    accept();

    EXPECT_EQ(
        sql("select string_agg(obje_pco || ':' || coalesce(capt_pco, '-') || ':' || coalesce(visi_pco::text, '-') "
            "|| ':' || coalesce(widt_pco::text, '-') || ':' || coalesce(left_pco::text, '-'), ' ' order by obje_pco) "
            "from [PROCESOS_OBJE] where proc_pco = 'FRMMUES' and usua_pco = 'CAJA'"),
        QStringLiteral("DATOS:Datos del niño:-:-:- LEYE_LBL:-:-:-:%1 NOMB_TRB:-:-:3000:- OPCI_CHK:-:0:-:-").arg(left));

    target->Cier_frm();
    become(perez, QStringLiteral("6"));
    auto* again = open(new FrmMUES);
    EXPECT_EQ(again->Datos()->title(), QStringLiteral("Datos del niño"));
    EXPECT_EQ(again->name->width(), twipsToPx(3000));
    // Of an array only the first member found takes the values.
    EXPECT_TRUE(again->findChild<QCheckBox*>(QStringLiteral("Opci_chk(0)"))->isHidden());
    EXPECT_FALSE(again->findChild<QCheckBox*>(QStringLiteral("Opci_chk(2)"))->isHidden());
}

// Grid editing: the first key replaces an unmarked value, further keys extend it; Backspace and
// Delete keep the mark; Enter switches it; every Spanish letter is taken and upper-cased.
TEST_F(Acce, GridTypingTakesSpanishLetters)
{
    auto* target = open(new FrmMUES);
    FrmACCE* f = administer(target);
    ObjectGrid* g = find<ObjectGrid>(f, "Obje_hoj");
    const int leye = gridRow(g, QStringLiteral("LEYE_LBL"));
    typeCell(g, QStringLiteral("LEYE_LBL"), ObjectGrid::Caption, QStringLiteral("ñandú"));
    EXPECT_EQ(cellText(g, leye, ObjectGrid::Caption), QStringLiteral("ÑANDÚ"));
    EXPECT_TRUE(g->isOverride(leye, ObjectGrid::Caption));
    type(f, QStringLiteral("Obje_hoj"), QStringLiteral(" óü"));
    EXPECT_EQ(cellText(g, leye, ObjectGrid::Caption), QStringLiteral("ÑANDÚ ÓÜ"));
    gridKey(g, QStringLiteral("LEYE_LBL"), ObjectGrid::Caption, Qt::Key_Backspace);
    EXPECT_EQ(cellText(g, leye, ObjectGrid::Caption), QStringLiteral("ÑANDÚ Ó"));
    EXPECT_TRUE(g->isOverride(leye, ObjectGrid::Caption));

    const int datos = gridRow(g, QStringLiteral("DATOS"));
    gridKey(g, QStringLiteral("DATOS"), ObjectGrid::Caption, Qt::Key_Delete);
    EXPECT_TRUE(cellText(g, datos, ObjectGrid::Caption).isEmpty());
    EXPECT_FALSE(g->isOverride(datos, ObjectGrid::Caption));
    gridKey(g, QStringLiteral("DATOS"), ObjectGrid::Top, Qt::Key_Return);
    gridKey(g, QStringLiteral("DATOS"), ObjectGrid::Top, Qt::Key_Return);
    EXPECT_FALSE(g->isOverride(datos, ObjectGrid::Top));
    // Keys outside the editable columns change nothing.
    typeCell(g, QStringLiteral("DATOS"), ObjectGrid::Container, QStringLiteral("X"));
    EXPECT_EQ(cellText(g, datos, ObjectGrid::Container), QStringLiteral("FRMMUES"));

    accept();
    EXPECT_EQ(sql("select string_agg(obje_pco || '=' || capt_pco, ' ') from [PROCESOS_OBJE] where usua_pco = 'ADMIN'"),
              QStringLiteral("LEYE_LBL=Ñandú ó"));
}

// The statements that run inside every save of the process: below level 9 they cannot change
// (and the whole save is refused, writing nothing); at level 9 each change is logged, stored in
// upper case, and the next save of the form runs it.
TEST_F(Acce, StartStatementsNeedTheHighestLevelAndAreLogged)
{
    become(admin, QStringLiteral("8"));
    auto* target = open(new FrmMUES);
    FrmACCE* f = administer(target);
    EXPECT_TRUE(find<QPlainTextEdit>(f, "Proc_trb_inic")->isReadOnly());
    EXPECT_TRUE(find<QPlainTextEdit>(f, "Proc_trb_fina")->isReadOnly());
    EXPECT_FALSE(find<QPlainTextEdit>(f, "Proc_trb_cntr")->isReadOnly());
    selectOnly(find<QTreeWidget>(f, "Cadm_lvw"), {QStringLiteral("PEREZ")});
    press(find<QToolBar>(f, "Cadm_bar"), QStringLiteral("Autorizar"));
    find<QPlainTextEdit>(f, "Proc_trb_fina")->setPlainText(QStringLiteral("delete from [ESPECIAL_PRIN]"));
    scriptedUi().expect(QStringLiteral("Sólo el Nivel de Acceso 9 Puede Modificar los Procesos Inicial y Final !!"));
    accept();
    EXPECT_FALSE(f->isHidden());
    EXPECT_EQ(sql("select count(*) from [PROCESOS_PRIN]"), QStringLiteral("0"));
    EXPECT_EQ(sql("select count(*) from [PROCESOS_USUA]"), QStringLiteral("0"));
    f->close();
    pump();

    become(admin, QStringLiteral("9"));
    f = administer(target);
    EXPECT_FALSE(find<QPlainTextEdit>(f, "Proc_trb_inic")->isReadOnly());
    type(f, QStringLiteral("Proc_trb_inic"),
         QStringLiteral("insert into [ESPECIAL_PRIN] (espe_esp, nomb_esp) values ('ini', 'año')"));
    type(f, QStringLiteral("Nota_trb"), QStringLiteral("Ver el 'manual'"));
    accept();
    const QString stored = QStringLiteral("INSERT INTO [ESPECIAL_PRIN] (ESPE_ESP, NOMB_ESP) VALUES ('INI', 'AÑO')");
    EXPECT_EQ(sql("select proc_pcs_inic from [PROCESOS_PRIN] where proc_pcs = 'FRMMUES'"), stored);
    EXPECT_EQ(sql("select nota_pcs from [PROCESOS_PRIN] where proc_pcs = 'FRMMUES'"),
              QStringLiteral("Ver el 'manual'"));
    EXPECT_EQ(sql("select acci_trb || '|' || deta_trb from [TRABAJOS_PRIN]"),
              QStringLiteral("Aceptar|FRMMUES - Inicial: ") + stored);

    // The form's next save runs it inside the save lock.
    settle(target);
    choose(target, QStringLiteral("Nuevo"));
    type(target, QStringLiteral("Espe_trb"), QStringLiteral("CAR"));
    key(target, Qt::Key_Return);
    type(target, QStringLiteral("Nomb_trb"), QStringLiteral("CARDIO"));
    choose(target, QStringLiteral("Aceptar"));
    EXPECT_EQ(sql("select string_agg(espe_esp || '=' || nomb_esp, ' ' order by espe_esp) from [ESPECIAL_PRIN]"),
              QStringLiteral("CAR=CARDIO INI=AÑO"));

    // Reopened, the notes and the statement show as saved.
    f = administer(target);
    EXPECT_EQ(find<QTextEdit>(f, "Nota_trb")->toPlainText(), QStringLiteral("Ver el 'manual'"));
    EXPECT_EQ(find<QPlainTextEdit>(f, "Proc_trb_inic")->toPlainText(), stored);
}

// Values that do not fit their columns are refused before anything is written.
TEST_F(Acce, UnfitOverrideRefusesTheWholeSave)
{
    auto* target = open(new FrmMUES);
    FrmACCE* f = administer(target);
    selectOnly(find<QTreeWidget>(f, "Cadm_lvw"), {QStringLiteral("PEREZ")});
    press(find<QToolBar>(f, "Cadm_bar"), QStringLiteral("Autorizar"));
    ObjectGrid* g = find<ObjectGrid>(f, "Obje_hoj");
    struct Case {
        const char* object;
        int column;
        const char* value;
        const char* message;
    } cases[] = {
        {"NOMBRE_MUY_LARGO_TRB", ObjectGrid::Width, "100",
         "El Nombre del Objeto NOMBRE_MUY_LARGO_TRB Excede los 16 Caracteres, No Admite Modificaciones !!"},
        {"LEYE_LBL", ObjectGrid::Caption, "",
         "El Valor de Caption para LEYE_LBL Excede los 64 Caracteres Admitidos !!"},
        {"NOMB_TRB", ObjectGrid::Left, "99999999999", "El Valor de Left para NOMB_TRB Está Fuera de Rango !!"},
    };
    for (const Case& c : cases) {
        const int r = gridRow(g, QLatin1String(c.object));
        const QString value = *c.value ? QString::fromLatin1(c.value) : QString(65, QLatin1Char('A'));
        setCell(g, r, c.column, value);
        g->setOverride(r, c.column, true);
        scriptedUi().expect(QString::fromUtf8(c.message));
        accept();
        EXPECT_FALSE(f->isHidden()) << c.object;
        g->setOverride(r, c.column, false);
    }
    // With no user or group chosen the grid shows the live values, and a mark has no owner.
    find<QComboBox>(f, "Usua_cbx")->setCurrentIndex(-1);
    const int leye = gridRow(g, QStringLiteral("LEYE_LBL"));
    g->setOverride(leye, ObjectGrid::Left, true);
    scriptedUi().expect(QStringLiteral("Indique el Usuario o Grupo de la Situación de Objetos !!"));
    accept();
    EXPECT_EQ(sql("select count(*) from [PROCESOS_USUA]"), QStringLiteral("0"));
    EXPECT_EQ(sql("select count(*) from [PROCESOS_PRIN]"), QStringLiteral("0"));
    g->setOverride(leye, ObjectGrid::Left, false);
    accept();
    EXPECT_EQ(sql("select count(*) from [PROCESOS_USUA]"), QStringLiteral("1"));
}

// The "Configuracion" tool opens the window only for the bar right or level 8 or more, read by
// the user's key.
TEST_F(Acce, ConfigurationToolChecksTheRight)
{
    auto* target = open(new FrmMUES);
    become(perez, QStringLiteral("6"));
    scriptedUi().expect(QStringLiteral("No Posee Suficientes Derechos para Acceder a Esta Prestación !!"));
    FrmACCE::administer(target);

    Grab_sql(QStringLiteral("update [USUARIOS_DETA] set barr_usd = 1 where usua_rgt = %1").arg(perez));
    scriptedSeams().expect(QStringLiteral("modal"), QStringLiteral("0"));
    FrmACCE::administer(target);
    EXPECT_TRUE(scriptedSeams().allUsed());
}

} // namespace
} // namespace velmor::test
